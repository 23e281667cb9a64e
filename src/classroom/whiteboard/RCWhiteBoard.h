// The view of one whiteboard tab: a drawing area with its toolbar.
#pragma once

#include "classroom/sharing/RCSharingBase.h"
#include "drawing/area/RCDrawingArea.h"

namespace mirvala {

class RCWhiteBoard : public RCSharingBase, public IRCDrawingCallback {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* drawingArea READ drawingArea CONSTANT)

public:
    /// A drawing action has finished, or the board was cleared.
    static constexpr Topic<> CHANGED{"whiteboard.changed"};
    /// The user asks for another whiteboard.
    static constexpr Topic<> NEW{"whiteboard.open.file"};

    RCDrawingArea* drawingArea() const { return m_drawingArea; }

    void disableSharingControl(bool locked) override;
    void setToolBarVisible(bool visible) override;
    void onChanged() override { send(CHANGED); }

    void activeMobileTool(const QString& name) { m_drawingArea->onActivateMobileTool(name); }
    void clearAll() { m_drawingArea->clearAll(); }
    void prepareForQuit();

protected:
    void init() override;
    QString layoutFile() const override { return "Whiteboard/RCWhiteBoardLayout.qml"; }
    void addedToStage() override;

private:
    void prepareToolBar();
    void saveImage();

    RCPalette* m_palette = nullptr;
    RCDrawingArea* m_drawingArea = nullptr;
};

} // namespace mirvala
