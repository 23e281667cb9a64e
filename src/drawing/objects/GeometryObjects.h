// The drawn objects that consist of one path: shapes, lines and brush marks.
#pragma once

#include "drawing/objects/Mark.h"
#include "drawing/objects/SkretchObject.h"

namespace mirvala {

// Implements the content functions of SkretchObject on top of one Mark, so that a derived class
// only has to keep its definition, translate settings and call render. The mark and its bounds are
// derived data in the object's own coordinates. Moving the object changes neither of them.
class GeometryObject : public SkretchObject {
protected:
    void render(Mark mark);

private:
    QRectF contentBounds() const override { return m_bounds; }
    bool contentCovers(QPointF point) const override { return m_mark.covers(point); }
    void paintContent(QPainter& painter) const override { m_mark.paint(painter); }
    double overhang() const override { return m_mark.reach(); }

    Mark m_mark;
    // Always the bounds of m_mark, kept because working them out walks the whole path; only render
    // may change either of the two.
    QRectF m_bounds;
};

class ShapeObject final : public GeometryObject {
public:
    explicit ShapeObject(ShapeDefinition definition);

    // The position in the definition stays the one given at construction. After a move, position()
    // is the current one.
    const ShapeDefinition& shapeDefinition() const { return m_definition; }

    std::optional<SettingValue> comparedSetting(EditableParams key) const override;
    void applySetting(const SettingChange& change) override;

private:
    ShapeDefinition m_definition;
};

class LineObject final : public GeometryObject {
public:
    explicit LineObject(LineDefinition definition);

    const LineDefinition& lineDefinition() const { return m_definition; }

    std::optional<SettingValue> comparedSetting(EditableParams key) const override;
    void applySetting(const SettingChange& change) override;

private:
    LineDefinition m_definition;
};

// Size and blur stay as they were made, since no setting reaches them.
class BrushObject final : public GeometryObject {
public:
    explicit BrushObject(BrushDefinition definition);

    const BrushDefinition& brushDefinition() const { return m_definition; }

    std::optional<SettingValue> comparedSetting(EditableParams key) const override;
    void applySetting(const SettingChange& change) override;

private:
    BrushDefinition m_definition;
};

} // namespace mirvala
