#include "drawing/canvas/SkretchCanvas.h"

#include "drawing/canvas/BitmapLayer.h"
#include "drawing/canvas/DrawingLayer.h"
#include "drawing/canvas/FloodFill.h"
#include "drawing/canvas/ObjectLayer.h"
#include "drawing/input/CanvasKeys.h"
#include "drawing/input/CanvasPointer.h"
#include "drawing/input/TextBoxEditor.h"
#include "drawing/objects/TextObject.h"
#include "drawing/tools/BrushTool.h"
#include "drawing/tools/PointerTools.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>

namespace mirvala {
namespace {

/// Where the preview of a bitmap tool lies among the layers, counted from the bottom.
constexpr qsizetype BITMAP_PREVIEW_POSITION = 2;

/// Percent to pixels: a hundredth of a whole number of pixels, so the three decimals that every client keeps lose
/// nothing.
double roundedFactor(double factor)
{
    return toNumber(toFixed(factor, 3));
}

bool atSamePlace(QPointF one, QPointF other)
{
    // Percent and the factors' three decimals lose far less than a pixel.
    const QPointF offset = one - other;
    return std::abs(offset.x()) < 1 && std::abs(offset.y()) < 1;
}

// A text that is being typed into stays on the board when a drawing arrives. The drawing may hold the same text as
// this box showed the class before, where the writer left it or where a classmate has moved it since: loaded too, it
// would lie beside the one being typed into and go back to the class with it, twice. The one being typed into takes
// its place among what lies above and below it instead, and where a classmate has moved it, it goes there: the move is
// the classmate's and the keys are this user's, so both are kept. A text that this box never showed the class is a
// classmate's, and so is one lying where a text of its own words lay here before: both stay.
std::unordered_map<const SkretchObject*, SkretchObjectPtr>
laterVersions(const SkretchObjects& received, const SkretchObjects& typedInto, const std::vector<PlacedText>& before)
{
    std::unordered_map<const SkretchObject*, SkretchObjectPtr> later;
    const auto earlier = [&](const SkretchObjectPtr& object, const SkretchObjectPtr& typed) {
        const auto* text = dynamic_cast<const TextObject*>(object.get());
        return text && !later.contains(text) &&
               static_cast<const TextObject&>(*typed).versionsWhileEditing().contains(text->text());
    };

    SkretchObjects moved;
    for (const SkretchObjectPtr& typed : typedInto) {
        const auto found = std::find_if(received.begin(), received.end(), [&](const SkretchObjectPtr& object) {
            return earlier(object, typed) && atSamePlace(object->position(), typed->position());
        });
        if (found != received.end())
            later[found->get()] = typed;
        else
            moved.push_back(typed);
    }
    for (const SkretchObjectPtr& typed : moved) {
        SkretchObjects candidates;
        std::copy_if(
            received.begin(), received.end(), std::back_inserter(candidates), [&](const SkretchObjectPtr& object) {
                // earlier() only holds for a text: the words of a stroke or a shape are never read.
                return earlier(object, typed) && std::none_of(before.begin(), before.end(), [&](const PlacedText& lay) {
                           return lay.text == static_cast<const TextObject&>(*object).text() &&
                                  atSamePlace(lay.position, object->position());
                       });
            });
        if (candidates.size() == 1)
            later[candidates.front().get()] = typed;
    }
    return later;
}

bool isEmptyText(const SkretchObject& object)
{
    const auto* text = dynamic_cast<const TextObject*>(&object);
    return text && text->text().isEmpty();
}

} // namespace

SkretchCanvas::SkretchCanvas(QSize size, int historyLevels, QQuickItem* parent)
    : QQuickItem(parent), m_history(historyLevels),
      m_tool(std::make_shared<BrushTool>(16, 0x000000, 1, 0, BrushType::DIAMOND))
{
    setObjectName("canvas");
    setClip(true);
    m_viewport.setSize(size);

    m_bitmap = new BitmapLayer(m_viewport.size(), this);
    m_drawingLayer = new DrawingLayer(this);
    m_objectLayer = new ObjectLayer(m_objectManager, this);
    m_layers = {m_bitmap, m_drawingLayer, m_objectLayer};

    m_pointer = std::make_unique<CanvasPointer>(*this);
    m_keys = std::make_unique<CanvasKeys>(*this);
    m_keys->observe(window());

    relayObjectEvents();
    setSize(m_viewport.size());
    writeToHistory();
}

// The object layer must not outlive the manager that it paints.
SkretchCanvas::~SkretchCanvas()
{
    qDeleteAll(m_layers);
}

void SkretchCanvas::relayObjectEvents()
{
    using namespace SkretchObjectEvent;
    Dispatcher& source = m_objectManager;

    for (const auto topic : {SELECT, MOVE})
        source.listen(topic, this, [this, topic](const SkretchObjects& objects) { send(topic, objects); });
    source.listen(ENTER_EDIT, this, [this](const SkretchObjects& objects) {
        textEditor().open(std::static_pointer_cast<TextObject>(objects.front()));
        send(ENTER_EDIT, objects);
    });
    source.listen(EXIT_EDIT, this, [this](const SkretchObjects& objects) {
        textEditor().close(*objects.front());
        send(DRAWN);
    });
    source.listen(DESELECT, this, [this](const SkretchObjects& objects) {
        if (isEmptyText(*objects.front()))
            objects.front()->deleteSelf();
        else
            send(DESELECT, objects);
    });
    source.listen(DELETE, this, [this](const SkretchObjects& objects) {
        for (const SkretchObjectPtr& object : objects)
            object->deleteSelf();
        send(DELETE, objects);
    });
}

void SkretchCanvas::setObjectData(const XmlElement& document)
{
    if (m_viewport.size().isEmpty())
        return;
    const double gx = roundedFactor(canvasWidth() / 100.0);
    const double gy = roundedFactor(canvasHeight() / 100.0);
    const SkretchObjects typedInto = textsBeingEdited();
    const SkretchObjects received = ShapemlConverter::from(document, gx, gy);
    const auto later = laterVersions(received, typedInto, std::exchange(m_textsBeforeClearing, {}));
    for (const SkretchObjectPtr& object : received) {
        if (const auto typed = later.find(object.get()); typed != later.end()) {
            m_objectManager.bringToTop(typed->second);
            if (!atSamePlace(object->position(), typed->second->position()))
                typed->second->setPosition(object->position());
        } else
            m_objectManager.addObject(object);
    }

    // A text that is being typed into goes on taking the keys: only what else is selected is let go.
    if (typedInto.empty()) {
        m_objectManager.deselectAll();
        return;
    }
    for (const SkretchObjectPtr& object : SkretchObjects(m_objectManager.objectList())) {
        if (object->selected() && !object->editing())
            m_objectManager.removeFromSelection(object);
    }
}

SkretchObjects SkretchCanvas::textsBeingEdited() const
{
    SkretchObjects texts;
    for (const SkretchObjectPtr& object : m_objectManager.objectList()) {
        if (object && object->editing() && dynamic_cast<const TextObject*>(object.get()))
            texts.push_back(object);
    }
    return texts;
}

QString SkretchCanvas::getObjectData() const
{
    if (m_viewport.size().isEmpty())
        return {};
    // Once the board goes out as it stands, what a clearing took earlier no longer lay here for the class: kept, it
    // would hold back a classmate's move of the text being typed into onto its place.
    m_textsBeforeClearing.clear();
    // What goes out of a text being typed into may come back in a classmate's drawing.
    for (const SkretchObjectPtr& object : m_objectManager.objectList()) {
        if (auto* text = dynamic_cast<TextObject*>(object.get()))
            text->rememberWrittenVersion();
    }
    // Pixels to percent unrounded: a factor cut to three decimals would not undo the loading, and every board that
    // loads a drawing and writes it out again with its next stroke would move it all towards its top left corner.
    return ShapemlConverter::to(m_objectManager.objectList(), 100.0 / canvasWidth(), 100.0 / canvasHeight());
}

QImage SkretchCanvas::drawing(SnapshotOptions options)
{
    m_objectManager.deselectAll();
    QImage image = BitmapLayer::blankImage(m_viewport.size());
    if (image.isNull())
        return image;
    if (!options.transparentBackground)
        image.fill(Qt::white);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const CanvasLayer* layer : std::as_const(m_layers)) {
        const bool hidden = (layer == m_overlay && !options.overlay) || (layer == m_underlay && !options.underlay) ||
                            (layer == m_objectLayer && !options.objects);
        if (!hidden)
            layer->paintContent(painter, image.rect());
    }
    painter.end();
    return image;
}

void SkretchCanvas::clearCanvas()
{
    for (const SkretchObjectPtr& object : m_objectManager.objectList()) {
        if (const auto* text = dynamic_cast<const TextObject*>(object.get()); text && !text->editing())
            m_textsBeforeClearing.push_back({text->text(), text->position()});
    }
    m_bitmap->clear();
    m_objectManager.selectAll();
    m_objectManager.deleteSelected();
    writeToHistory();
}

void SkretchCanvas::clearObjectLayer()
{
    m_objectManager.exitEditAll();
    while (!m_objectManager.objectList().empty())
        m_objectManager.removeObject(m_objectManager.objectList().back());
}

void SkretchCanvas::setActiveTool(ToolPtr tool)
{
    m_tool = std::move(tool);
    if (!m_tool || m_tool->layerType() != LayerType::OBJECT_LAYER)
        m_objectManager.deselectAll();
    else if (dynamic_cast<SelectionTool*>(m_tool.get()))
        m_objectManager.exitEditAll();
}

void SkretchCanvas::setMouseDrag(bool drag)
{
    if (drag)
        m_objectManager.deselectAll();
    m_mouseDrag = drag;
}

void SkretchCanvas::finishGesture()
{
    m_pointer->finish();
}

void SkretchCanvas::setCanvasEnabled(bool enabled)
{
    m_canvasEnabled = enabled;
    if (enabled)
        return;
    m_pointer->cancel();
    m_keys->stopNudging();
    m_objectManager.deselectAll();
}

void SkretchCanvas::setCanvasSize(QSize size)
{
    m_viewport.setSize(size);
    if (zoom() > maxZoom())
        setZoom(maxZoom());
    m_bitmap->resizeBitmap(m_viewport.size());
    updateView();
}

void SkretchCanvas::setZoom(double zoom)
{
    if (!(zoom >= minZoom() && zoom <= maxZoom()))
        return;
    m_viewport.setZoom(zoom, extent());
    updateView();
    send(CanvasEvent::ZOOM, viewState());
}

void SkretchCanvas::setCanvasPos(QPointF position)
{
    m_viewport.setPan(position, extent());
    updateView();
}

QSizeF SkretchCanvas::extent() const
{
    QRectF all(QPointF(), m_viewport.size());
    for (const SkretchObjectPtr& object : m_objectManager.objectList())
        all |= object->bounds();
    return all.size();
}

void SkretchCanvas::setOverlay(const QImage& picture)
{
    replacePicture(m_overlay, "overlay", picture);
    restack(m_overlay, m_layers.size() - 1);
}

void SkretchCanvas::setUnderlay(const QImage& picture)
{
    replacePicture(m_underlay, "underlay", picture);
    restack(m_underlay, 0);
}

void SkretchCanvas::replacePicture(CanvasLayer*& slot, const QString& name, const QImage& picture)
{
    m_layers.removeOne(slot);
    delete slot;
    slot = new PictureLayer(name, picture, this);
    slot->setView(size(), canvasToItem());
}

void SkretchCanvas::restack(CanvasLayer* layer, qsizetype position)
{
    m_layers.removeOne(layer);
    m_layers.insert(std::min(position, m_layers.size()), layer);

    // Negative, so that all layers lie beneath the text editor.
    for (qsizetype index = 0; index < m_layers.size(); ++index)
        m_layers[index]->setZ(double(index - m_layers.size()));
}

DrawingLayer& SkretchCanvas::drawingLayerFor(LayerType layerType)
{
    restack(m_drawingLayer, layerType == LayerType::OBJECT_LAYER ? m_layers.size() : BITMAP_PREVIEW_POSITION);
    return *m_drawingLayer;
}

void SkretchCanvas::burnPreview(ToolMode mode)
{
    m_bitmap->edit([&](QPainter& painter) {
        if (mode == ToolMode::ERASE)
            painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        m_drawingLayer->paintContent(painter, {});
    });
}

void SkretchCanvas::fill(QPointF point, QRgb color, bool wholeCanvas, bool smooth, int smoothStrength)
{
    const std::optional<QPoint> start = pixelAt(point);
    if (!start)
        return;
    if (qAlpha(color) == 0)
        color |= 0xFF000000;

    const QImage source = wholeCanvas ? drawing({.transparentBackground = true, .objects = false}) : m_bitmap->image();
    drawToCanvas(floodFillPaint(source, *start, color, smooth ? std::optional(smoothStrength) : std::nullopt));
}

QRgb SkretchCanvas::getColorAtPoint(QPointF point, bool wholeCanvas)
{
    const std::optional<QPoint> pixel = pixelAt(point);
    if (!pixel)
        return 0;
    return wholeCanvas ? drawing().pixel(*pixel) : m_bitmap->pixel(*pixel);
}

std::optional<QPoint> SkretchCanvas::pixelAt(QPointF point) const
{
    if (point.x() >= 0 && point.x() < canvasWidth() && point.y() >= 0 && point.y() < canvasHeight())
        return QPoint(int(point.x()), int(point.y()));
    return {};
}

void SkretchCanvas::drawToCanvas(const QImage& picture)
{
    m_bitmap->edit([&](QPainter& painter) { painter.drawImage(0, 0, picture); });
    writeToHistory();
}

void SkretchCanvas::writeToHistory()
{
    if (m_history.write(m_bitmap->pixels()))
        send(HISTORY_LENGTH_CHANGE);
}

void SkretchCanvas::restoreFromHistory(int steps)
{
    if (const QImage* snapshot = m_history.step(steps))
        m_bitmap->setPixels(*snapshot);
}

void SkretchCanvas::clearHistory()
{
    m_history.clear();
    send(HISTORY_LENGTH_CHANGE);
}

void SkretchCanvas::updateView()
{
    for (CanvasLayer* layer : std::as_const(m_layers))
        layer->setView(size(), canvasToItem());
    if (m_textEditor)
        m_textEditor->follow();
}

TextBoxEditor& SkretchCanvas::textEditor()
{
    if (!m_textEditor)
        m_textEditor.reset(makeView<TextBoxEditor>(nullptr, *this));
    return *m_textEditor;
}

void SkretchCanvas::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        updateView();
}

void SkretchCanvas::itemChange(ItemChange change, const ItemChangeData& data)
{
    QQuickItem::itemChange(change, data);
    if (m_keys && (change == ItemSceneChange || change == ItemVisibleHasChanged))
        m_keys->observe(change == ItemSceneChange ? data.window : window());
}

// A canvas that goes out of sight loses the pointer before its release: the gesture ends there as the release would
// have ended it, since the hand that drew it meant it. Taken away for any other reason, it is abandoned.
void SkretchCanvas::mouseUngrabEvent()
{
    if (isVisible())
        m_pointer->cancel();
    else
        m_pointer->finish();
}

void SkretchCanvas::touchUngrabEvent()
{
    mouseUngrabEvent();
}

} // namespace mirvala
