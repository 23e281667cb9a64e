// The state of the toolbar's buttons, lists, colour pickers and menus. Owners change it; the QML only shows it.
#pragma once

#include "drawing/objects/EditableParams.h"

#include <QColor>
#include <QObject>
#include <QtQml/qqml.h>

#include <functional>

namespace mirvala {

class PaletteControl : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls belong to an RCPalette")
    Q_PROPERTY(bool visible READ visible NOTIFY changed)
    Q_PROPERTY(bool includeInLayout READ includeInLayout NOTIFY changed)
    Q_PROPERTY(QString skin READ skin NOTIFY changed)

public:
    PaletteControl(QObject* palette, const QString& name);

    /// A control that is not visible keeps its place as long as it is included in the layout.
    bool visible() const { return m_visible; }
    void setVisible(bool visible) { change(m_visible, visible); }
    bool includeInLayout() const { return m_includeInLayout; }
    /// Sets both: whether the control is seen and whether it takes room.
    void setPresent(bool present);

    /// Replaces the skin that the layout gives the control, unless it is empty.
    const QString& skin() const { return m_skin; }
    void setSkin(const QString& skin) { change(m_skin, skin); }

    /// The pointer entered the control.
    Q_INVOKABLE void enter();
    std::function<void()> onEnter;

signals:
    void changed();

protected:
    template <class Value>
    void change(Value& member, const Value& value)
    {
        if (std::exchange(member, value) != value)
            emit changed();
    }

private:
    bool m_visible = true;
    bool m_includeInLayout = true;
    QString m_skin;
};

class PaletteButton : public PaletteControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls belong to an RCPalette")
    Q_PROPERTY(bool selected READ selected NOTIFY changed)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(bool mergesQuickClicks READ mergesQuickClicks NOTIFY changed)

public:
    enum Kind { Push, Toggle };

    PaletteButton(QObject* palette, const QString& name, Kind kind, const char* titleKey);

    bool selected() const { return m_selected; }
    void setSelected(bool selected) { change(m_selected, selected); }

    /// The tooltip and the accessible name.
    QString title() const;
    /// A text that the button shows beside its picture, where its skin has room for one.
    const QString& label() const { return m_label; }
    void setLabel(const QString& label) { change(m_label, label); }
    /// A double click is one click: for a button whose click brings a new toolbar with its like in the same spot.
    bool mergesQuickClicks() const { return m_mergesQuickClicks; }
    void setMergesQuickClicks(bool merges) { change(m_mergesQuickClicks, merges); }

    /// The user's click. A toggle flips before the toolbar hears of it.
    Q_INVOKABLE void click();
    std::function<void()> onClick;
    /// A finger's tap, after its click. A finger has no hover, so the menus that the pointer opens open on a tap.
    Q_INVOKABLE void tap();
    std::function<void()> onTap;

private:
    Kind m_kind;
    const char* m_titleKey;
    QString m_label;
    bool m_selected = false;
    bool m_mergesQuickClicks = false;
};

/// A drop-down list.
class PaletteList : public PaletteControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls belong to an RCPalette")
    Q_PROPERTY(QStringList labels READ labels NOTIFY entriesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed)

public:
    struct Entry {
        QString key;
        SettingValue value;
    };

    using PaletteControl::PaletteControl;

    void setEntries(std::vector<Entry> entries, int selectedIndex);
    QStringList labels() const;

    int selectedIndex() const { return m_selectedIndex; }
    const SettingValue& selectedValue() const { return m_entries.at(size_t(m_selectedIndex)).value; }
    /// Shows the first entry of that value, if there is one.
    void select(const SettingValue& value);

    /// The user's choice.
    Q_INVOKABLE void choose(int index);
    std::function<void(const SettingValue&)> onChoose;

signals:
    void entriesChanged();

private:
    std::vector<Entry> m_entries;
    int m_selectedIndex = -1;
};

/// A colour picker.
class PalettePicker : public PaletteControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls belong to an RCPalette")
    Q_PROPERTY(QColor color READ color NOTIFY changed)

public:
    PalettePicker(QObject* palette, const QString& name, int color);

    int selectedColor() const { return m_color; }
    void setSelectedColor(int color) { change(m_color, color); }
    QColor color() const { return QColor::fromRgb(QRgb(m_color)); }

    /// The user's choice.
    Q_INVOKABLE void choose(const QColor& color);
    std::function<void(int)> onChoose;

private:
    int m_color;
};

/// A row of colour swatches, of which the one clicked last is selected. They are known by their numbers, 1 to 6.
class PaletteSwatches : public PaletteControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls belong to an RCPalette")
    Q_PROPERTY(QList<int> numbers MEMBER m_numbers CONSTANT)
    Q_PROPERTY(int selectedNumber MEMBER m_selectedNumber NOTIFY changed)

public:
    PaletteSwatches(QObject* palette, const QString& name, QList<int> numbers);

    Q_INVOKABLE static QColor colorOf(int number);

    /// The user's click, also on the swatch that is selected already.
    Q_INVOKABLE void choose(int number);
    std::function<void(int)> onChoose;

private:
    QList<int> m_numbers;
    int m_selectedNumber = 0;
};

/// A drop-down menu, or a pane of settings inside one.
class PaletteMenu : public PaletteControl {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls belong to an RCPalette")
    Q_PROPERTY(bool open READ isOpen WRITE setOpen NOTIFY changed)

public:
    using PaletteControl::PaletteControl;

    bool isOpen() const { return m_open; }
    void setOpen(bool open) { change(m_open, open); }

private:
    bool m_open = false;
};

} // namespace mirvala
