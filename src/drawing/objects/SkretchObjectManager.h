// Keeps the drawn objects of one canvas in stacking order, and their selection.
#pragma once

#include "drawing/objects/SkretchObjectEvent.h"

namespace mirvala {

/// Raises every SkretchObjectEvent, and APPEARANCE_CHANGED.
class SkretchObjectManager final : public Dispatcher, private SkretchObjectOwner {
public:
    /// Carries the area of the canvas that no longer shows the objects as they are.
    static constexpr Topic<QRectF> APPEARANCE_CHANGED{"object.appearance.changed"};

    SkretchObjectManager() = default;
    ~SkretchObjectManager();

    /// The objects, bottom first.
    const SkretchObjects& objectList() const { return m_objects; }

    /// The topmost object whose drawn shape covers the point, or null.
    SkretchObjectPtr objectAt(QPointF point) const;

    /// Puts an object on top.
    void addObject(const SkretchObjectPtr& object);
    void removeObject(const SkretchObjectPtr& object) override;
    /// Puts a managed object above all the others.
    void bringToTop(const SkretchObjectPtr& object);

    bool showSelectionRectangle() const { return m_showSelectionRectangle; }
    void setShowSelectionRectangle(bool show);

    void addToSelection(const SkretchObjectPtr& object);
    void removeFromSelection(const SkretchObjectPtr& object);
    void setSelection(SkretchObjects objects);
    /// Selects exactly the objects that lie wholly inside the rectangle.
    void setSelectionByRectangle(const QRectF& rectangle);
    void selectAll();
    /// Also ends the editing of what was selected.
    void deselectAll();
    void exitEditAll();

    void moveSelectedObjects(double dx, double dy);
    /// Asks for the deletion of every selected object that is not being edited.
    void deleteSelected();
    void changeSettingsForSelectedObjects(const SettingChange& change);

    int numberSelectedObjects() const { return int(m_selectedObjects.size()); }
    bool areObjectsSelected() const { return !m_selectedObjects.empty(); }
    bool areMultipleObjectsSelected() const { return m_selectedObjects.size() > 1; }
    bool areMultipleObjectTypesSelected() const;
    bool areMultipleValuesInSelection(EditableParams key) const;
    bool areObjectsBeingEdited() const;

private:
    void objectNeedsRepaint(const QRectF& area) override;
    void objectEditingChanges(const SkretchObjectPtr& object, bool editing) override;

    /// Takes the list by value, since listeners change the selection while they hear of it.
    void announce(Topic<SkretchObjects> topic, SkretchObjects objects);

    SkretchObjects m_objects;
    SkretchObjects m_selectedObjects;
    bool m_showSelectionRectangle = true;
};

} // namespace mirvala
