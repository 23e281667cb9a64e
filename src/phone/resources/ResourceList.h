// A list of resources from the portal: the catalogue on the first screen, or the entries of one of its links.
#pragma once

#include "foundation/Log.h"
#include "runtime/Http.h"
#include "toolkit/RowModel.h"
#include "toolkit/View.h"

namespace mirvala {

struct XmlElement;

struct Resource {
    // The two kinds.
    static constexpr char liveRecordResource[] = "recordFilesLink";
    static constexpr char videoRecordResource[] = "videoFilesLink";

    QString title;
    QString type;
    QString link;   ///< in the catalogue: the address of a further list
    QString stream; ///< in a further list: the address of the recording or the video
};

namespace RCListItemEvent {
/// Bubbles.
inline constexpr Topic<Resource> ITEM_CLICKED{"file.item.clicked"};
} // namespace RCListItemEvent

class ResourceList : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* files READ files CONSTANT)
    /// Shown in place of rows.
    Q_PROPERTY(QString status MEMBER m_status NOTIFY statusChanged)
    /// The portal did not answer the last request.
    Q_PROPERTY(bool failed MEMBER m_failed NOTIFY statusChanged)

public:
    QAbstractItemModel* files() { return &m_files; }

    void loadCatalogue();
    void getPlayList(const Resource& catalogueRow);
    Q_INVOKABLE void choose(int index) { bubble(RCListItemEvent::ITEM_CLICKED, Resource(m_files.rows().at(index))); }

signals:
    void statusChanged();

protected:
    QString layoutFile() const override { return "Phone/ResourceListLayout.qml"; }

private:
    using RowReader = std::function<std::optional<Resource>(const XmlElement&)>;

    void load(const QUrl& address, const http::Form& form, RowReader read);
    void setStatus(const QString& status, bool failed = false);

    Log m_log{"ResourceSubView"};
    RowModel<Resource> m_files{{"title", &Resource::title}};
    QString m_status;
    bool m_failed = false;
    http::Handle m_request;
};

} // namespace mirvala
