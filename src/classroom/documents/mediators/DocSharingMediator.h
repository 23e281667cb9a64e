// The mediator of one document tab: it picks the viewer, announces an upload, and hands on what the class sends.
#pragma once

#include "classroom/documents/mediators/DocViewerMediator.h"
#include "classroom/sharing/RCIMediator.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {

struct ConvertedDocument;
class RCDocSharing;

class DocSharingMediator : public RCIMediator {
public:
    DocSharingMediator(int tabID, RCDocSharing& view);
    ~DocSharingMediator() override;

    /// The name that the document server has coded into a converted document's address.
    static QString parseTitle(const QString& path);

    RCDocSharing& view() const { return m_view; }

    /// Shows a document. The viewer is made once; after that a paged one only goes to the page.
    void loadViewer(const QString& url, const QString& type, const QString& name = {}, int page = 1);
    /// Announces the shown document to the class.
    void notifyOtherDownload();
    /// Announces it again, with the page shown, to those who heard of it before its tab existed and so dropped it.
    void announceOpened();

private:
    void Release() override;

    /// The documents of all tabs that are loading, and whether their loading holds the replay.
    struct ReplayHold {
        QSet<const DocSharingMediator*> loading;
        bool held = false;
    };
    static ReplayHold& replayHold();
    /// Takes this tab out of the loading ones; true when no other tab is still loading.
    bool leaveReplayHold();

    void listenToView();
    void listenToClass();
    template <class TabViewerMediator, class Viewer>
    TabViewerMediator& host(Viewer* viewer);
    void makeViewer(const QString& url, const QString& type, const QString& name, int page);

    void setDisabled(bool disabled);
    void onConverted(const ConvertedDocument& document);
    void onRecord(const RowChange& change);
    void onUpdate(const RCDocData_T& record);
    void onAnnotation(const DrawingChange& change);

    RCDocSharing& m_view;
    QPointer<DocViewerMediator> m_viewer;
    bool m_isDisabled = false;
    /// A phone's menu takes its pen out when the tab appears, which is before there is a viewer.
    bool m_isPenOut = false;
    /// An upload that ended while the link was down is announced again once the class is joined.
    bool m_announcesWhenBack = false;
    /// Its list holds the annotations that have come before the viewer.
    RCDocData_T m_annotationCache;
    Log m_log{"DocSharingMediator"};
};

} // namespace mirvala
