#include "drawing/area/RCDrawingArea.h"

#include "drawing/area/DrawingCursors.h"
#include "drawing/area/LaserDot.h"
#include "drawing/area/SelectionFollower.h"
#include "drawing/objects/GeometryObjects.h"
#include "drawing/toolbar/RCPalette.h"
#include "foundation/Log.h"

#include <algorithm>
#include <unordered_set>

namespace mirvala {
namespace {

const Log logger("DrawingArea");

} // namespace

RCDrawingArea::RCDrawingArea(QQuickItem* parent)
    : QQuickItem(parent), m_loadTimer(0ms, Timer::Once, [this] { loadReceivedDrawing(); }),
      m_laserThrottle([this](QPointF position) { sendLaser(position); }), m_laserDot(new LaserDot(this))
{
    setObjectName("drawingArea");
}

RCPalette* RCDrawingArea::toolBar() const
{
    return m_palette;
}

void RCDrawingArea::setToolBar(RCPalette* palette)
{
    if (m_palette)
        m_palette->unlisten(this);
    m_palette = palette;
    if (!palette)
        return;
    palette->listen(RCToolBarEvent::ACTIVATE_TOOL, this, &RCDrawingArea::activateTool);
    palette->listen(RCToolBarEvent::CHANGE_SETTINGS, this, &RCDrawingArea::changeSettings);
}

void RCDrawingArea::Main(IRCDrawingCallback* callback)
{
    logger.debug("Main");
    m_callback = callback;
    m_started = true;
    makeCanvas();
}

void RCDrawingArea::makeCanvas()
{
    const QSize pixels{int(width()), int(height())};
    if (m_canvas || !m_started || pixels.isEmpty())
        return;

    m_canvas = new SkretchCanvas(pixels, 0, this);
    m_canvas->setSize(size());
    m_canvas->setActiveTool(nullptr);
    listenToCanvas();
    disable(m_disabled);

    if (m_received) {
        logger.info(QString("RCDrawingArea::Main, action.length = %1").arg(m_history.size()));
        m_loadTimer.start();
    }
}

void RCDrawingArea::listenToCanvas()
{
    Dispatcher& canvas = *m_canvas;
    canvas.listen(SkretchCanvas::DRAWN, this, &RCDrawingArea::reportChange);
    canvas.listen(SkretchCanvas::CHANGED_BY_KEY, this, &RCDrawingArea::reportChange);
    canvas.listen(SkretchObjectEvent::SELECT, this, &RCDrawingArea::onSelect);
    canvas.listen(SkretchObjectEvent::ENTER_EDIT, this, &RCDrawingArea::onEnterEdit);
    canvas.listen(SkretchCanvas::POINTER_OVER, this, &RCDrawingArea::updateCursor);
    canvas.listen(SkretchCanvas::POINTER_MOVE, this, [this](QPointF point) {
        m_laserThrottle.pointerMoved({point.x() * (100 / width()), point.y() * (100 / height())});
    });
}

void RCDrawingArea::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_canvas)
        m_canvas->setSize(newGeometry.size());
    else
        makeCanvas();
}

void RCDrawingArea::disable(bool disabled)
{
    logger.debug("disable");

    // First, so that a text that is being typed is still reported.
    if (m_canvas)
        m_canvas->setCanvasEnabled(!disabled);
    m_disabled = disabled;

    if (disabled)
        m_laserThrottle.stop();
    activateTool(m_palette ? m_palette->activeTool : nullptr);
    updateCursor();
}

void RCDrawingArea::destroy()
{
    logger.debug("destroy");
    m_callback = nullptr;
    disable(true);
    m_loadTimer.stop();
    m_notSent.clear();
    setToolBar(nullptr);
}

void RCDrawingArea::activateTool(const ToolPtr& tool)
{
    if (m_canvas && !m_disabled)
        m_canvas->setActiveTool(tool ? tool : m_penTool);
}

void RCDrawingArea::onActivateMobileTool(const QString& name)
{
    if (name != PEN_COMMAND && !name.isEmpty())
        return;
    m_penTool = name == PEN_COMMAND ? BrushTool::makePen() : nullptr;
    if (m_canvas)
        m_canvas->setActiveTool(m_penTool);
}

void RCDrawingArea::changeSettings(const SettingChange& change)
{
    if (!m_canvas || !m_canvas->objectManager().areObjectsSelected())
        return;
    if (change.key == EditableParams::FILL_TEXT_COLOR)
        giveEmptyShapesTheFillOpacity();
    m_canvas->objectManager().changeSettingsForSelectedObjects(change);
    reportChange();
}

void RCDrawingArea::giveEmptyShapesTheFillOpacity()
{
    // A shape without a fill, drawn so or read so, has no opacity worth keeping for one: read back, it has none at
    // all. The fill that it gets now is as translucent as the toolbar's next filled shape.
    const PaletteTools* tools = m_palette ? m_palette->tools() : nullptr;
    if (!tools)
        return;
    for (const SkretchObjectPtr& object : m_canvas->objectManager().objectList()) {
        auto* shape = dynamic_cast<ShapeObject*>(object.get());
        if (shape && shape->selected() && shape->shapeDefinition().fillColor == NO_COLOR)
            shape->applySetting({EditableParams::FILL_ALPHA, tools->rectangle->fillAlpha});
    }
}

void RCDrawingArea::onSelect(const SkretchObjects& objects)
{
    if (m_disabled)
        return;
    if (dynamic_cast<DeleteTool*>(m_canvas->activeTool().get()))
        m_canvas->deleteSelected();
    else if (m_palette)
        followSelection(*m_palette, *m_canvas, *objects.front());
}

void RCDrawingArea::onEnterEdit()
{
    if (m_palette && !dynamic_cast<TextTool*>(m_canvas->activeTool().get()))
        m_palette->chooseTool(m_palette->text_button);
}

void RCDrawingArea::reportChange()
{
    if (!m_disabled && m_callback)
        m_callback->onChanged();
}

OptionalText RCDrawingArea::checkChange()
{
    if (m_received)
        return {};
    const QString text = getWhiteBoardData();
    if (text.isEmpty())
        return {};
    rememberShown();
    if (text == m_history)
        return {};
    m_history = text;
    return text;
}

void RCDrawingArea::rememberShown()
{
    m_shown.clear();
    for (const SkretchObjectPtr& object : m_canvas->objectManager().objectList()) {
        if (object)
            m_shown.push_back({object, textOf(object)});
    }
    m_takenAway.clear();
}

// The object alone, as the class has it: one text for one object wherever it lies in the list.
QString RCDrawingArea::textOf(const SkretchObjectPtr& object) const
{
    return ShapemlConverter::to({object}, 100.0 / m_canvas->canvasWidth(), 100.0 / m_canvas->canvasHeight());
}

QString RCDrawingArea::getWhiteBoardData() const
{
    // Until a received drawing is loaded, the canvas does not hold it: between the clearing and the load, and on a
    // board that has not been shown yet. A recording that starts meanwhile must hold it all the same, or its replay
    // would show such a board empty once the class turns to it.
    if (m_received)
        return m_history;
    return m_canvas ? m_canvas->getObjectData() : QString();
}

void RCDrawingArea::applyChange(const QString& text)
{
    logger.debug(QString("applyChange action.length = %1").arg(text.size()));
    if (text == m_history)
        return;
    std::optional<XmlElement> document = XmlElement::parse(text);
    if (!document) {
        logger.error("applyChange, the drawing is not well-formed");
        return;
    }

    m_history = text;
    m_received = std::move(document);
    if (m_canvas) {
        // A board that reports nothing would keep it to itself for good.
        if (!m_disabled && m_callback)
            setAsideWhatWasNotSent();
        m_canvas->clearCanvas();
        m_loadTimer.start();
    }
}

// The classmate who sent the drawing never saw what was drawn here since the last text went out or came in, so the
// drawing cannot mean to take it away. It goes back above the drawing and out with the next check. A text being typed
// into stays on the board anyway. Nor can the drawing mean to bring back what was taken away or changed here since:
// that is taken out of it again. A pupil's board shows what waits for the teacher's video just before it goes out,
// so whatever she did to the board since it last went out meets the teacher's drawing here.
void RCDrawingArea::setAsideWhatWasNotSent()
{
    SkretchObjectManager& manager = m_canvas->objectManager();
    const SkretchObjects& present = manager.objectList();
    // Only live objects are looked up, so no address here can be that of one that is gone.
    std::unordered_set<const SkretchObject*> shown;
    for (const ShownObject& one : std::exchange(m_shown, {})) {
        const SkretchObjectPtr object = one.object.lock();
        if (object && object->editing())
            continue;
        if (object && std::ranges::find(present, object) != present.end() && textOf(object) == one.text)
            shown.insert(object.get());
        else
            m_takenAway.push_back(one.text);
    }
    for (const SkretchObjectPtr& object : SkretchObjects(manager.objectList())) {
        if (shown.contains(object.get()) || object->editing())
            continue;
        manager.removeFromSelection(object);
        manager.removeObject(object);
        m_notSent.push_back(object);
    }
}

void RCDrawingArea::loadReceivedDrawing()
{
    const auto document = std::exchange(m_received, std::nullopt);
    if (!document)
        return;
    SkretchObjectManager& manager = m_canvas->objectManager();
    const std::unordered_set<SkretchObjectPtr> before(manager.objectList().begin(), manager.objectList().end());
    m_canvas->setObjectData(*document);

    // What was finished here meanwhile was not in the drawing either.
    m_shown.clear();
    QStringList takenAway = std::exchange(m_takenAway, {});
    bool changedHere = false;
    for (const SkretchObjectPtr& object : SkretchObjects(manager.objectList())) {
        if (!object || before.contains(object))
            continue;
        QString text = textOf(object);
        if (takenAway.removeOne(text)) {
            manager.removeFromSelection(object);
            manager.removeObject(object);
            changedHere = true;
        } else {
            m_shown.push_back({object, std::move(text)});
        }
    }
    const SkretchObjects notSent = std::exchange(m_notSent, {});
    for (const SkretchObjectPtr& object : notSent)
        manager.addObject(object);
    if (changedHere || !notSent.empty())
        reportChange();
}

void RCDrawingArea::clearAll()
{
    if (!m_canvas)
        return;
    m_received.reset();
    m_notSent.clear();
    m_canvas->clearCanvas();
    m_canvas->clearObjectLayer();
    reportChange();
}

void RCDrawingArea::sendLaser(QPointF position)
{
    if (!m_palette || !m_palette->selection_button.selected() || !isVisible() || !window())
        return;
    m_laserDot->setVisible(false);
    send(RCToolBarEvent::LASER_PEN, laserMessage(position));
}

void RCDrawingArea::setLaserPenPosition(QPointF position, std::optional<int> holder)
{
    m_laserDot->showAt(position, holder);
}

void RCDrawingArea::updateCursor()
{
    if (!m_canvas)
        return;
    if (const auto cursor = m_palette && !m_disabled ? drawingCursorFor(*m_palette) : std::nullopt)
        m_canvas->setCursor(*cursor);
    else
        m_canvas->unsetCursor();
}

} // namespace mirvala
