// The first screen: the portal's live classes, its resources, and the door for launch links.
#pragma once

#include "phone/resources/ResourceList.h"
#include "phone/screens/PhoneScreen.h"
#include "phone/screens/RCAppVersionManager.h"

namespace mirvala {

namespace RCLiveListItemEvent {
/// The body is the meeting number.
inline constexpr Topic<QString> ITEM_CLICKED{"meeting.item.clicked"};
} // namespace RCLiveListItemEvent

class LiveListView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QAbstractItemModel* classes READ classes CONSTANT)
    /// Null until the resources are first shown.
    Q_PROPERTY(QQuickItem* resources READ resources NOTIFY changed)
    Q_PROPERTY(Outcome outcome MEMBER m_outcome NOTIFY changed)
    Q_PROPERTY(bool loading MEMBER m_loading NOTIFY changed)
    Q_PROPERTY(bool justLoaded READ justLoaded NOTIFY changed)
    Q_PROPERTY(bool releaseHintShown MEMBER m_releaseHintShown NOTIFY changed)
    Q_PROPERTY(bool showsResources MEMBER m_showsResources NOTIFY changed)
    Q_PROPERTY(int selectedIndex MEMBER m_selectedIndex NOTIFY changed)

public:
    enum Outcome { Listed, Empty, Offline };
    Q_ENUM(Outcome)

    struct LiveClass {
        QString meetingName, createUser, meetingNumber, beginTime, imageUrl;
        int status = 0;

        QString timeLine() const;
    };

    /// The portal's list in order of beginning, up to its first null entry; none if the reply is no list.
    static std::optional<QList<LiveClass>> readClasses(const QByteArray& json);

    QAbstractItemModel* classes() { return &m_classes; }
    QQuickItem* resources() const { return m_resources; }
    bool justLoaded() const { return m_loadedTimer.isRunning(); }

    Q_INVOKABLE void reload();
    Q_INVOKABLE void openClass(int index);
    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void showResources(bool shown);
    /// The list's scroll position, which is negative while it is pulled down.
    Q_INVOKABLE void listScrolled(qreal position);
    Q_INVOKABLE void listReleased();

signals:
    void changed();

protected:
    LiveListView();
    QString layoutFile() const override { return "Phone/LiveListViewLayout.qml"; }
    void init() override;
    void creationComplete() override;
    void destroy() override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void getLiveList();
    void takeLiveList(const http::Response& response);
    void onInvoke(const QStringList& arguments);

    RowModel<LiveClass> m_classes;
    /// Made when its tab is first chosen: its layout would otherwise cost the first screen a seventh of its start.
    ResourceList* m_resources = nullptr;
    RCAppVersionManager m_versionManager;
    http::Handle m_request;
    Timer m_loadedTimer{1s, Timer::Once, [this] { emit changed(); }};

    Outcome m_outcome = Listed;
    bool m_loading = false;
    bool m_releaseHintShown = false;
    bool m_showsResources = false;
    int m_selectedIndex = -1;
    qreal m_scrollPosition = 0;
};

} // namespace mirvala
