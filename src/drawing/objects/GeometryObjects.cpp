/*
 * Connects the definitions of shapes, lines and brush marks to the marks that paint them. A
 * constructor or a setting change updates the definition first and then passes a newly built Mark
 * to render, which also refreshes the cached bounds and asks for repaints. Settings are read back
 * from the definition, never from the mark.
 */
#include "drawing/objects/GeometryObjects.h"

namespace mirvala {

namespace {

// Shapes and lines name their stroke alike.

template <typename Definition>
std::optional<SettingValue> strokeSetting(const Definition& definition, EditableParams key)
{
    // A key without a stroke meaning gives no value, and the object is then skipped when a
    // selection is compared. Colours become double because SettingValue holds every number that
    // way.
    switch (key) {
    case EditableParams::STROKE_COLOR:
        return double(definition.strokeColor);
    case EditableParams::STROKE_ALPHA:
        return definition.strokeAlpha;
    case EditableParams::STROKE_SIZE:
        return definition.strokeSize;
    default:
        return std::nullopt;
    }
}

template <typename Definition>
void applyStrokeSetting(Definition& definition, const SettingChange& change)
{
    // Other keys change nothing. Sizes lose their fraction here, so 2.7 is stored as 2, while
    // alphas keep theirs.
    if (change.key == EditableParams::STROKE_COLOR)
        definition.strokeColor = change.whole();
    else if (change.key == EditableParams::STROKE_ALPHA)
        definition.strokeAlpha = change.number();
    else if (change.key == EditableParams::STROKE_SIZE)
        definition.strokeSize = change.whole();
}

} // namespace

void GeometryObject::render(Mark mark)
{
    // The first call reports the area of the old mark, the second that of the new one. Without the
    // first, a mark that shrinks would leave its old edges on the canvas.
    repaint();
    m_mark = std::move(mark);
    m_bounds = m_mark.bounds();
    repaint();
}

ShapeObject::ShapeObject(ShapeDefinition definition) : m_definition(std::move(definition))
{
    // No owner is set during construction, so the repaints asked for here and in render go
    // nowhere; the manager reports the area once the object is added.
    setPosition(m_definition.position);
    render(Mark::of(m_definition));
}

std::optional<SettingValue> ShapeObject::comparedSetting(EditableParams key) const
{
    // A shape without a fill counts as NO_COLOR, that is -1, and so differs from any filled shape
    // in the selection.
    if (key == EditableParams::FILL_TEXT_COLOR)
        return double(m_definition.fillColor);
    if (key == EditableParams::FILL_ALPHA)
        return m_definition.fillAlpha;
    return strokeSetting(m_definition, key);
}

void ShapeObject::applySetting(const SettingChange& change)
{
    if (change.key == EditableParams::FILL_TEXT_COLOR)
        m_definition.fillColor = change.whole();
    else if (change.key == EditableParams::FILL_ALPHA)
        m_definition.fillAlpha = change.number();
    else
        applyStrokeSetting(m_definition, change);
    // The mark holds copies of the colours and widths, so it must be rebuilt for a change to show.
    render(Mark::of(m_definition));
}

LineObject::LineObject(LineDefinition definition) : m_definition(std::move(definition))
{
    setPosition(m_definition.position);
    render(Mark::of(m_definition));
}

std::optional<SettingValue> LineObject::comparedSetting(EditableParams key) const
{
    return strokeSetting(m_definition, key);
}

void LineObject::applySetting(const SettingChange& change)
{
    applyStrokeSetting(m_definition, change);
    render(Mark::of(m_definition));
}

BrushObject::BrushObject(BrushDefinition definition) : m_definition(std::move(definition))
{
    setPosition(m_definition.position);
    render(Mark::of(m_definition));
}

std::optional<SettingValue> BrushObject::comparedSetting(EditableParams key) const
{
    if (key == EditableParams::FILL_TEXT_COLOR)
        return double(m_definition.color);
    if (key == EditableParams::FILL_ALPHA)
        return m_definition.alpha;
    return std::nullopt;
}

void BrushObject::applySetting(const SettingChange& change)
{
    if (change.key == EditableParams::STROKE_COLOR)
        m_definition.color = change.whole();
    else if (change.key == EditableParams::FILL_ALPHA)
        m_definition.alpha = change.number();
    render(Mark::of(m_definition));
}

} // namespace mirvala
