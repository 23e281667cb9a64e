// Keeps the class on the sharer's page, scroll position and zoom, and shares the annotations and the laser pen.
#pragma once

#include "classroom/documents/mediators/DocViewerMediator.h"
#include "classroom/documents/mediators/PageState.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {

class RCPagrelViewer;

/// The sharer is whoever's tab is enabled; everybody else may look around, and sends nothing.
class PgViewerMediator : public DocViewerMediator {
public:
    static constexpr char preName[] = "PG_";

    PgViewerMediator(int tabID, RCPagrelViewer& view);

    void load(const QString& url, int startPage = 1);
    /// Sends no page change.
    void gotoPage(int page);
    /// What this document's zoom or fit buttons chose; it goes out with every state.
    void setScaleMode(int mode) { m_scaleMode = mode; }

    void onMessage(const QString& kind, const RCDocData_T& record) override;
    void disable(bool off) override;
    void syncWithHost() override;
    void initRecordData() override;
    void syncCurrentPage() override { sendState(true); }
    void syncToAll() override { sendState(false); }

private:
    void Release() override;

    void onDocumentLoaded();
    void onDocumentLoadedError(const QString& reason);
    void reload();

    void onCurrPageChanged();
    void sendState(bool pageChanged);
    int sentScaleMode() const;
    void follow(const PageState& state);

    void onAnnotationDrawn(int page);
    void sendDrawnAnnotation();
    void sendAnnotation(int page);
    void showHeldAnnotation(int page);
    void sendLaserPen(const QString& position);
    void showLaserPen(const LaserPenMove& move);
    void activateTool(const ToolChoice& tool);

    QPointer<RCPagrelViewer> m_view;
    bool m_isDisabled = false;
    bool m_isLoaded = false;
    bool m_hearsPageChanges = false;
    int m_hostPage = 1;
    int m_currentPage = 1;
    // Of this document, not the user's last in any: a document opened after another was fitted loads unfitted, and
    // the class would fit a page that its sharer does not.
    int m_scaleMode = 0;
    /// The fit that another sharer gave the class, or none; a phone passes it on while it keeps a fit of its own.
    int m_othersFit = -1;
    /// The page whose annotations wait for the repaint timer.
    int m_drawnPage = 0;
    Millis m_repaintDelay = 200ms;

    Timer m_pageListeningTimer;
    Timer m_repaintTimer{m_repaintDelay, Timer::Once, [this] { sendDrawnAnnotation(); }};
    Timer m_positionTimer{10ms, Timer::Once, [this] { syncToAll(); }};
    Timer m_reloadTimer{1000ms, Timer::Once, [this] { reload(); }};
};

} // namespace mirvala
