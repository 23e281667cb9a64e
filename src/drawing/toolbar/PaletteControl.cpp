/*
 * Turns what the user does in the QML into a change of a control's state, followed by a call of
 * the owner's callback, if one is set. The state changes first, so the callback reads the new one.
 * Setters such as setSelected() and select() leave the callbacks alone, so an owner can use them
 * inside a callback without being called again.
 */
#include "drawing/toolbar/PaletteControl.h"

#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr QRgb SWATCH_COLORS[] = {0xF1C40F, 0x27AE60, 0x16A085, 0x3498DB, 0xD35400, 0x2980B9};

int rgbOf(const QColor& color)
{
    return int(color.rgb() & RGB_MASK);
}

} // namespace

PaletteControl::PaletteControl(QObject* palette, const QString& name) : QObject(palette)
{
    setObjectName(name);
}

void PaletteControl::setPresent(bool present)
{
    change(m_visible, present);
    change(m_includeInLayout, present);
}

void PaletteControl::enter()
{
    if (onEnter)
        onEnter();
}

PaletteButton::PaletteButton(QObject* palette, const QString& name, Kind kind, const char* titleKey)
    : PaletteControl(palette, name), m_kind(kind), m_titleKey(titleKey)
{
}

QString PaletteButton::title() const
{
    return localized(m_titleKey);
}

void PaletteButton::click()
{
    if (m_kind == Toggle)
        setSelected(!m_selected);
    if (onClick)
        onClick();
}

void PaletteButton::tap()
{
    if (onTap)
        onTap();
}

void PaletteList::setEntries(std::vector<Entry> entries, int selectedIndex)
{
    m_entries = std::move(entries);
    // selectedIndex() still gives the old index while listeners hear of the new labels.
    emit entriesChanged();
    change(m_selectedIndex, selectedIndex);
}

QStringList PaletteList::labels() const
{
    QStringList labels;
    for (const Entry& entry : m_entries)
        labels << entry.key;
    return labels;
}

void PaletteList::select(const SettingValue& value)
{
    // Type and value must both match exactly; a value that is not in the list leaves the selection
    // as it was.
    const auto entry = std::ranges::find(m_entries, value, &Entry::value);
    if (entry != m_entries.end())
        change(m_selectedIndex, int(entry - m_entries.begin()));
}

void PaletteList::choose(int index)
{
    change(m_selectedIndex, index);
    // selectedValue() looks the index up with at(), so with a callback set an index outside the
    // entries, such as -1, throws.
    if (onChoose)
        onChoose(selectedValue());
}

PalettePicker::PalettePicker(QObject* palette, const QString& name, int color)
    : PaletteControl(palette, name), m_color(color)
{
}

void PalettePicker::choose(const QColor& color)
{
    setSelectedColor(rgbOf(color));
    if (onChoose)
        onChoose(m_color);
}

PaletteSwatches::PaletteSwatches(QObject* palette, const QString& name, QList<int> numbers)
    : PaletteControl(palette, name), m_numbers(std::move(numbers))
{
}

QColor PaletteSwatches::colorOf(int number)
{
    // Numbers start at 1 and indexes at 0: number 4 gives 0x3498DB at index 3, while 0 is taken as
    // 1 and 9 as 6.
    return QColor::fromRgb(SWATCH_COLORS[std::clamp(number, 1, int(std::size(SWATCH_COLORS))) - 1]);
}

void PaletteSwatches::choose(int number)
{
    change(m_selectedNumber, number);
    if (onChoose)
        onChoose(rgbOf(colorOf(number)));
}

} // namespace mirvala
