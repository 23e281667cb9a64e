// The document view of a presentation or a movie: it holds the player's item and turns page commands into events.
#pragma once

#include "classroom/documents/IRCDocView.h"
#include "foundation/Log.h"

namespace mirvala {

class RCSwfView : public IRCDocView {
    Q_OBJECT

public:
    static constexpr Topic<> NEXT_STEP{"ppt.next.step"};
    static constexpr Topic<> PREVIOUS_PAGE{"ppt.previous.step"};
    /// The user has clicked the view.
    static constexpr Topic<> SYNC_Timestamp{"ppt.sync.timestamp"};

    RCSwfView();

    void iNextPage() override { send(NEXT_STEP); }
    void iPreviousPage() override { send(PREVIOUS_PAGE); }
    void iGotoPage(int page) override;
    QString iCurrPage() const override { return QString::number(_curPage); }
    QString iNumPages() const override { return QString::number(_numPages); }
    bool swallowsClicks() const override;

    // For the mediator.
    /// The item fills the view and keeps its owner.
    void addElement(QQuickItem* player);
    void onDocumentLoading(const LoadProgress& progress) { send(RCDocSharingEvent::PROGRESS, progress); }
    void onDocumentLoaded() { send(DOCUMENT_LOADED); }
    void onCurrPageChanged() { send(RCDocSharingEvent::PAGE_CHANGED, _curPage); }
    void prepareForQuit() { setAcceptedMouseButtons(Qt::NoButton); }

    int _numPages = 0;
    int _curPage = 0; ///< 0 until the player has reported a slide

protected:
    void geometryChange(const QRectF& geometry, const QRectF& previous) override;
    void mousePressEvent(QMouseEvent* event) override { m_pressedAt = event->position(); }
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Log m_log{"RCSwfView"};
    QPointer<QQuickItem> m_player;
    QPointF m_pressedAt;
};

} // namespace mirvala
