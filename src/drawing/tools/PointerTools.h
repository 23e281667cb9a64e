// The tools that draw no path of their own: selection, eraser, text and fill bucket.
#pragma once

#include "drawing/objects/TextSettings.h"
#include "drawing/tools/ITool.h"

#include <QRgb>

#include <optional>

namespace mirvala {

class SelectionTool : public ITool {
public:
    LayerType layerType() const override { return LayerType::OBJECT_LAYER; }
    ToolRenderType renderType() const override { return ToolRenderType::CLICK_DRAG; }

    /// Starts a rubber band, or with no point says that the press landed on an object.
    void setStartSelectionPoint(std::optional<QPointF> start)
    {
        m_start = start;
        m_end = start.value_or(QPointF());
    }

    void setEndSelectionPoint(QPointF end) { m_end = end; }

    std::optional<QRectF> selectionRectangle() const
    {
        if (!m_start)
            return std::nullopt;
        return QRectF(*m_start, m_end).normalized();
    }

private:
    std::optional<QPointF> m_start = QPointF();
    QPointF m_end;
};

/// The eraser. It selects like any selection tool; the drawing area deletes whatever it selects.
class DeleteTool final : public SelectionTool {};

class TextTool final : public ITool {
public:
    explicit TextTool(const TextSettings& settings) : textSettings(settings) {}

    LayerType layerType() const override { return LayerType::OBJECT_LAYER; }
    ToolRenderType renderType() const override { return ToolRenderType::SINGLE_CLICK; }

    TextSettings textSettings;
};

class FillBucketTool final : public ITool {
public:
    LayerType layerType() const override { return LayerType::DRAWING_LAYER; }
    ToolRenderType renderType() const override { return ToolRenderType::SINGLE_CLICK; }

    /// 0xAARRGGBB; an alpha of 0 counts as opaque.
    QRgb fillColor = 0;
    bool useEntireCanvas = false;
    bool useAdvancedFill = true;
    int smoothStrength = 8;
};

} // namespace mirvala
