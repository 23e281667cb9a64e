// The base of everything that lies on a canvas: it has a place, paints itself and can be selected.
#pragma once

#include "drawing/objects/EditableParams.h"

#include <QRectF>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace mirvala {

class SkretchObject;

/// Shared, because listeners delete objects while the event that lists them is still being delivered.
using SkretchObjectPtr = std::shared_ptr<SkretchObject>;
using SkretchObjects = std::vector<SkretchObjectPtr>;

/// What an object tells the one that keeps it.
class SkretchObjectOwner {
public:
    virtual void objectNeedsRepaint(const QRectF& area) = 0;
    virtual void objectEditingChanges(const SkretchObjectPtr& object, bool editing) = 0;
    virtual void removeObject(const SkretchObjectPtr& object) = 0;

protected:
    ~SkretchObjectOwner() = default;
};

/// Objects are plain records that one layer paints, not items of the scene: a board holds thousands.
class SkretchObject : public std::enable_shared_from_this<SkretchObject> {
public:
    static constexpr int SELECTED_COLOR = 0xFF0000;
    static constexpr int EDIT_COLOR = 0xFFCC00;

    virtual ~SkretchObject() = default;

    void setOwner(SkretchObjectOwner* owner) { m_owner = owner; }

    QPointF position() const { return m_position; }
    void setPosition(QPointF position);

    bool selected() const { return m_selected; }
    void setSelected(bool selected);

    bool showSelectionRectangle() const { return m_showSelectionRectangle; }
    void setShowSelectionRectangle(bool show);

    /// Only text boxes can be edited; for the others the setter does nothing.
    virtual bool editing() const { return false; }
    virtual void setEditing(bool) {}

    /// Has the owner forget the object.
    void deleteSelf();

    /// The box of what the object draws, in canvas pixels.
    QRectF bounds() const { return contentBounds().translated(m_position); }

    /// The box in which the object and its selection mark can colour pixels, in canvas pixels.
    QRectF paintedArea() const;

    /// Whether the drawn shape itself, not merely its box, lies under a point of the canvas.
    bool covers(QPointF point) const { return contentCovers(point - m_position); }

    void paint(QPainter& painter) const;

    /// The value by which this object counts when a property is compared across a selection.
    virtual std::optional<SettingValue> comparedSetting(EditableParams key) const = 0;

    /// Takes the change when it concerns this kind of object.
    virtual void applySetting(const SettingChange& change) = 0;

protected:
    // These work in the object's own coordinates.
    virtual QRectF contentBounds() const = 0;
    virtual bool contentCovers(QPointF point) const = 0;
    virtual void paintContent(QPainter& painter) const = 0;

    /// How far paint can reach beyond the content's bounds.
    virtual double overhang() const { return 0; }

    /// Call before and after anything that changes the look or the extent.
    void repaint() const;

    SkretchObjectOwner* owner() const { return m_owner; }

private:
    SkretchObjectOwner* m_owner = nullptr;
    QPointF m_position;
    bool m_selected = false;
    bool m_showSelectionRectangle = true;
};

} // namespace mirvala
