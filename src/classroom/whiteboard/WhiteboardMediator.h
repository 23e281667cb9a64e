// Keeps one whiteboard tab equal on all nodes. The whole drawing travels with each change, and the last one wins.
#pragma once

#include "classroom/sharing/RCIMediator.h"
#include "classroom/whiteboard/RCWhiteBoard.h"
#include "meeting/facade/Notifications.h"

namespace mirvala {

class WhiteboardMediator final : public RCIMediator {
public:
    WhiteboardMediator(int tabID, RCWhiteBoard& view);

private:
    void Release() override;

    void sendChange();
    void sendWholeDrawing();
    void request(int action, const QString& text);
    void applyChange(const DrawingChange& change);
    void showLaserPen(const LaserPenMove& move);
    void activateTool(const ToolChoice& choice);

    QPointer<RCWhiteBoard> m_view;

    /// Runs from the first change on, so that all changes of one interval leave as one.
    Timer m_dirtyCheck;
};

} // namespace mirvala
