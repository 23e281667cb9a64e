/*
 * Joins a toolbar and a drawing area into one board. init makes the palette first, since the area
 * is handed it, but the area's canvas starts only after the view has entered a window. Before the
 * area is destroyed, prepareForQuit has to cut the links that could still call into it.
 */
#include "classroom/whiteboard/RCWhiteBoard.h"

#include "drawing/toolbar/RCPalette.h"
#include "foundation/Config.h"
#include "foundation/Util.h"

#include <QQuickWindow>

namespace mirvala {

void RCWhiteBoard::init()
{
    m_palette = makeView<RCPalette>(this);
    prepareToolBar();
    m_palette->listen(RCToolBarEvent::OPEN, this, [this] { send(NEW); });
    m_palette->listen(RCToolBarEvent::SAVE_IMAGE, this, &RCWhiteBoard::saveImage);

    m_drawingArea = new RCDrawingArea(this);
    m_drawingArea->setToolBar(m_palette);
}

void RCWhiteBoard::prepareToolBar()
{
    m_palette->open_button.setSkin("annotation/WhiteboardMenubarOpenButtonSkin");
    m_palette->save_image_button.setSkin("annotation/WhiteboardMenubarSaveButtonSkin");
    m_palette->drag_button.setVisible(false);
    m_palette->fast_button.setPresent(false);
    m_palette->open_down.setPresent(!m_palette->isNewSkin());
    // The new board comes with its own New under the pointer, often before a double click's second press.
    m_palette->open_button.setMergesQuickClicks(true);
    m_palette->new_open_button.setMergesQuickClicks(true);

    m_palette->setHeight(Config::ToolBarHeight());
    m_palette->setVisible(config().customer != Config::customerZendry);
    setToolBar(m_palette);
}

// The canvas keeps the size that it starts with, so it waits until the next frame has been laid out.
void RCWhiteBoard::addedToStage()
{
    connect(
        window(), &QQuickWindow::afterAnimating, this, [this] { m_drawingArea->Main(this); }, Qt::SingleShotConnection);
    // Asks for a frame, since an idle window might draw none and the canvas would then never
    // start.
    window()->update();
}

void RCWhiteBoard::disableSharingControl(bool locked)
{
    m_drawingArea->disable(locked);
    send(locked ? DISABLE : ENABLE);
}

void RCWhiteBoard::setToolBarVisible(bool visible)
{
    // The platform is tested first, so on a mobile one the role plays no part. Elsewhere a false
    // `visible` outranks the role: even a host then gets the attendee's view.
    const bool everybodyDraws = config().customer == Config::customerZendry && !config().isInvisible();
    if (Util::isMobilePlatform()) {
        m_palette->mobileView(visible);
        m_palette->chooseTool(m_palette->brush_button);
    } else if (!visible) {
        m_palette->attendeeView();
        m_palette->buttonMouseOver();
    } else if (config().isHost() || config().isPresenter() || everybodyDraws) {
        m_palette->hostView();
    } else {
        m_palette->attendeeView();
    }
}

void RCWhiteBoard::saveImage()
{
    // Without a canvas there is no drawing yet, and the press does nothing.
    if (SkretchCanvas* canvas = m_drawingArea->canvas())
        m_palette->saveImage(canvas->drawing());
}

void RCWhiteBoard::prepareForQuit()
{
    // Drops a start that still waits for its frame, which would otherwise call Main on an area
    // that the mediator destroys right after this.
    if (window())
        window()->disconnect(this);
    m_palette->unlisten(this);
    // Takes the palette off the display only; a visual parent is not the QObject owner.
    m_palette->setParentItem(nullptr);
}

} // namespace mirvala
