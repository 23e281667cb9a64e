// The drawing surface: a fixed area of pixels with its layers and objects, stretched over the item's size.
#pragma once

#include "drawing/canvas/BitmapHistory.h"
#include "drawing/canvas/CanvasViewport.h"
#include "drawing/objects/SkretchObjectManager.h"
#include "drawing/tools/ITool.h"
#include "drawing/xml/ShapemlConverter.h"

#include <QQuickItem>

namespace mirvala {

class BitmapLayer;
class CanvasKeys;
class CanvasLayer;
class CanvasPointer;
class DrawingLayer;
class TextBoxEditor;

struct CanvasEvent {
    static constexpr Topic<CanvasEvent> ZOOM{"zoom"};
    static constexpr Topic<CanvasEvent> DRAG{"drag"};

    double zoom;
    int canvasWidth;
    int canvasHeight;
    QRectF viewableRect;
};

/// What a snapshot of the canvas shows.
struct SnapshotOptions {
    bool transparentBackground = false;
    bool overlay = true;
    bool underlay = true;
    bool objects = true;
};

/// The words of a text and where they lay.
struct PlacedText {
    QString text;
    QPointF position;
};

/// Raises the topics below, CanvasEvent's, and every SkretchObjectEvent but EXIT_EDIT.
class SkretchCanvas : public QQuickItem, public Dispatcher {
public:
    /// The canvas took a press.
    static constexpr Topic<> DRAWING{"canvas.drawing"};
    /// A gesture or the editing of a text ended.
    static constexpr Topic<> DRAWN{"canvas.drawn"};
    /// A key moved or deleted objects.
    static constexpr Topic<> CHANGED_BY_KEY{"canvas.changed.by.key"};
    static constexpr Topic<> HISTORY_LENGTH_CHANGE{"historyLengthChange"};
    /// Carries the point in canvas pixels.
    static constexpr Topic<QPointF> DOUBLE_CLICK{"doubleClick"};
    static constexpr Topic<> POINTER_OVER{"pointer.over"};
    /// Pressed or not. Carries the point in the item's coordinates.
    static constexpr Topic<QPointF> POINTER_MOVE{"pointer.move"};

    explicit SkretchCanvas(QSize size = {100, 100}, int historyLevels = 0, QQuickItem* parent = nullptr);
    ~SkretchCanvas() override;

    SkretchObjectManager& objectManager() { return m_objectManager; }

    /// Adds the objects of a drawing above those that are there.
    void setObjectData(const XmlElement& document);
    /// The drawing XML of the objects; empty for a canvas without width or height.
    QString getObjectData() const;

    /// A snapshot in canvas pixels. It deselects everything first, so that no marks are in it.
    QImage drawing(SnapshotOptions options = {});

    /// Clears the bitmap and deletes every object that is not being edited.
    void clearCanvas();
    void deleteSelected() { m_objectManager.deleteSelected(); }
    /// Drops every object, without asking.
    void clearObjectLayer();

    const ToolPtr& activeTool() const { return m_tool; }
    void setActiveTool(ToolPtr tool);

    /// In drag mode a press pans the zoomed canvas instead of using the tool.
    bool mouseDrag() const { return m_mouseDrag; }
    void setMouseDrag(bool drag);

    /// Ends the gesture in progress as its release would, where the pointer last was.
    void finishGesture();

    /// Disabling abandons the gesture in progress and ends nudging, editing and the selection.
    bool canvasEnabled() const { return m_canvasEnabled; }
    void setCanvasEnabled(bool enabled);

    int canvasWidth() const { return m_viewport.size().width(); }
    int canvasHeight() const { return m_viewport.size().height(); }
    void setCanvasSize(QSize size);

    double zoom() const { return m_viewport.zoom(); }
    int minZoom() const { return CanvasViewport::MIN_ZOOM; }
    int maxZoom() const { return m_viewport.maxZoom(); }
    /// A value out of range is ignored.
    void setZoom(double zoom);
    QPointF canvasPos() const { return m_viewport.pan(); }
    void setCanvasPos(QPointF position);
    QRectF getViewableRect() const { return m_viewport.viewableRect(); }
    CanvasEvent viewState() const { return {zoom(), canvasWidth(), canvasHeight(), getViewableRect()}; }

    /// From canvas pixels to the item's coordinates.
    QTransform canvasToItem() const { return m_viewport.toItem(size()); }

    void setOverlay(const QImage& picture);
    void setUnderlay(const QImage& picture);

    // The bitmap and its history. Colours are 0xAARRGGBB.
    void fill(QPointF point, QRgb color, bool wholeCanvas = false, bool smooth = true, int smoothStrength = 8);
    QRgb getColorAtPoint(QPointF point, bool wholeCanvas = false);
    void drawToCanvas(const QImage& picture);
    int historyLength() const { return m_history.length(); }
    int maxHistoryLength() const { return m_history.maxLength(); }
    int historyPosition() const { return m_history.position(); }
    void prevHistory() { restoreFromHistory(-1); }
    void nextHistory() { restoreFromHistory(+1); }
    void clearHistory();

    // For gestures.
    /// The layer for previews, moved to where the results of such a tool will lie.
    DrawingLayer& drawingLayerFor(LayerType layerType);
    /// Paints the preview into the bitmap.
    void burnPreview(ToolMode mode);
    void writeToHistory();
    TextBoxEditor& textEditor();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void mouseUngrabEvent() override;
    void touchUngrabEvent() override;

private:
    SkretchObjects textsBeingEdited() const;
    void relayObjectEvents();
    void replacePicture(CanvasLayer*& slot, const QString& name, const QImage& picture);
    void restack(CanvasLayer* layer, qsizetype position);
    void updateView();
    QSizeF extent() const;
    std::optional<QPoint> pixelAt(QPointF point) const;
    void restoreFromHistory(int steps);

    SkretchObjectManager m_objectManager;
    /// The texts that clearing took, until the next drawing is loaded or this board is written out.
    mutable std::vector<PlacedText> m_textsBeforeClearing;
    CanvasViewport m_viewport;
    BitmapHistory m_history;
    ToolPtr m_tool;
    bool m_mouseDrag = false;
    bool m_canvasEnabled = true;

    /// Bottom first.
    QList<CanvasLayer*> m_layers;
    BitmapLayer* m_bitmap = nullptr;
    DrawingLayer* m_drawingLayer = nullptr;
    CanvasLayer* m_objectLayer = nullptr;
    CanvasLayer* m_overlay = nullptr;
    CanvasLayer* m_underlay = nullptr;

    /// Made when it is first needed.
    std::unique_ptr<TextBoxEditor> m_textEditor;
    std::unique_ptr<CanvasPointer> m_pointer;
    std::unique_ptr<CanvasKeys> m_keys;
};

} // namespace mirvala
