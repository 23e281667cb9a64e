/*
 * Keeps the objects of a canvas in painting order, the last one on top, and a second list of the
 * selected ones in the order of their selection. An object's selected flag and its place in that
 * second list must change together, as the flag is what the tests for membership look at. The
 * objects report repaints and editing to the manager as their owner, and it passes these on as
 * events, along with its own about selection, moves and deletion.
 */
#include "drawing/objects/SkretchObjectManager.h"

#include "foundation/Log.h"

#include <algorithm>
#include <unordered_set>

namespace mirvala {
namespace {

const Log logger("DrawingObjectManager");

/// Searches from the end, where a clearing finds each of its thousands of objects at once.
void eraseObject(SkretchObjects& objects, const SkretchObjectPtr& object)
{
    // The base of a reverse iterator lies one element further on, hence the step before the
    // conversion. An object that is not in the list is ignored.
    const auto found = std::find(objects.rbegin(), objects.rend(), object);
    if (found != objects.rend())
        objects.erase(std::next(found).base());
}

SkretchObjects reversed(const SkretchObjects& objects)
{
    return {objects.rbegin(), objects.rend()};
}

/// Unlike QRectF::contains, this includes the edges and boxes without width or height.
bool encloses(const QRectF& outer, const QRectF& inner)
{
    return outer.left() <= inner.left() && inner.right() <= outer.right() && outer.top() <= inner.top() &&
           inner.bottom() <= outer.bottom();
}

/// A size or an alpha of -1 or less says nothing about the objects that follow it; colours and fonts always do.
bool comparesWithNext(EditableParams key, const SettingValue& value)
{
    switch (key) {
    case EditableParams::TEXT_SIZE:
    case EditableParams::FILL_ALPHA:
    case EditableParams::STROKE_ALPHA:
    case EditableParams::STROKE_SIZE:
        // Only keys whose value is a number may get here, because std::get throws for a font.
        return std::get<double>(value) > -1;
    default:
        return true;
    }
}

} // namespace

SkretchObjectManager::~SkretchObjectManager()
{
    // Listeners and event lists may hold objects longer than the manager lives, and these must not
    // call back into it.
    for (const SkretchObjectPtr& object : m_objects)
        object->setOwner(nullptr);
}

SkretchObjectPtr SkretchObjectManager::objectAt(QPointF point) const
{
    // Goes from the top downwards, so of several overlapping objects the one that is seen is
    // found.
    const auto found = std::find_if(m_objects.rbegin(), m_objects.rend(),
                                    [point](const auto& object) { return object->covers(point); });
    return found == m_objects.rend() ? nullptr : *found;
}

void SkretchObjectManager::addObject(const SkretchObjectPtr& object)
{
    logger.debug("addObject");
    // Set before the owner, so that adding an object reports its area only once.
    object->setShowSelectionRectangle(m_showSelectionRectangle);
    object->setOwner(this);
    m_objects.push_back(object);
    objectNeedsRepaint(object->paintedArea());
}

void SkretchObjectManager::removeObject(const SkretchObjectPtr& object)
{
    logger.debug("removeObject");
    const SkretchObjectPtr leaving = object; // the argument may be an element of one of the lists
    // From here on the object can no longer report to the manager, whose own call at the end
    // clears the place it leaves. No DESELECT is sent, even if the object was selected.
    leaving->setOwner(nullptr);
    eraseObject(m_objects, leaving);
    eraseObject(m_selectedObjects, leaving);
    objectNeedsRepaint(leaving->paintedArea());
}

void SkretchObjectManager::bringToTop(const SkretchObjectPtr& object)
{
    // The argument may refer to an element of m_objects. With A and B in the list and a reference
    // to A, erasing A would move B into its place, and B would be added a second time. The object
    // must already be in the list, as no owner is set here.
    const SkretchObjectPtr rising = object;
    eraseObject(m_objects, rising);
    m_objects.push_back(rising);
    objectNeedsRepaint(rising->paintedArea());
}

void SkretchObjectManager::setShowSelectionRectangle(bool show)
{
    // Remembered for the objects that are added later.
    m_showSelectionRectangle = show;
    for (const SkretchObjectPtr& object : m_objects)
        object->setShowSelectionRectangle(show);
}

void SkretchObjectManager::addToSelection(const SkretchObjectPtr& object)
{
    // Keeps an object from entering the list twice and spares listeners an event without a change.
    if (object->selected())
        return;
    object->setSelected(true);
    m_selectedObjects.push_back(object);
    announce(SkretchObjectEvent::SELECT, m_selectedObjects);
}

void SkretchObjectManager::removeFromSelection(const SkretchObjectPtr& object)
{
    if (!object->selected())
        return;
    object->setSelected(false);
    eraseObject(m_selectedObjects, object);
    announce(SkretchObjectEvent::DESELECT, {object});
}

void SkretchObjectManager::setSelection(SkretchObjects objects)
{
    // Must be filled before the list is moved away below. A set keeps the comparison quick when
    // thousands of objects are selected. The list itself is stored as given, so each object should
    // be in it only once.
    const std::unordered_set<SkretchObjectPtr> wanted(objects.begin(), objects.end());
    const SkretchObjects before = std::exchange(m_selectedObjects, std::move(objects));
    for (const SkretchObjectPtr& object : m_selectedObjects)
        object->setSelected(true);
    // Runs over the old list, held locally, because ending an edit can send events whose listeners
    // change the selection. Objects that drop out get no DESELECT; the SELECT below lists what is
    // selected now.
    for (const SkretchObjectPtr& object : before) {
        if (!wanted.contains(object)) {
            object->setSelected(false);
            object->setEditing(false);
        }
    }
    announce(SkretchObjectEvent::SELECT, m_selectedObjects);
}

void SkretchObjectManager::setSelectionByRectangle(const QRectF& rectangle)
{
    SkretchObjects deselected;
    bool selectedAnother = false;
    // With A, B and C from bottom to top, B selected and a rectangle around A and C, the selection
    // grows to B, C, A and is then reduced to C, A. DESELECT lists B and SELECT lists C, A.
    for (const SkretchObjectPtr& object : reversed(m_objects)) {
        // A rectangle without width and height, as from a mere click, encloses nothing and so
        // clears the selection.
        const bool inside = !rectangle.isNull() && encloses(rectangle, object->bounds());
        if (inside == object->selected())
            continue;
        object->setSelected(inside);
        (inside ? m_selectedObjects : deselected).push_back(object);
        selectedAnother |= inside;
    }
    // Objects deselected in the loop are still in the list until here; removing them in one sweep
    // avoids a search for each.
    std::erase_if(m_selectedObjects, [](const SkretchObjectPtr& object) { return !object->selected(); });

    announce(SkretchObjectEvent::DESELECT, deselected);
    if (selectedAnother)
        announce(SkretchObjectEvent::SELECT, m_selectedObjects);
}

void SkretchObjectManager::selectAll()
{
    setSelection(m_objects);
}

void SkretchObjectManager::deselectAll()
{
    // The selection is already empty when the first object ends its editing, so listeners to that
    // event see the new state and cannot disturb the loop.
    const SkretchObjects deselected = std::exchange(m_selectedObjects, {});
    for (const SkretchObjectPtr& object : deselected) {
        object->setSelected(false);
        object->setEditing(false);
    }
    announce(SkretchObjectEvent::DESELECT, deselected);
}

void SkretchObjectManager::exitEditAll()
{
    // The reversed copy also protects the loop from listeners that remove objects when an edit
    // ends.
    for (const SkretchObjectPtr& object : reversed(m_objects))
        object->setEditing(false);
}

void SkretchObjectManager::moveSelectedObjects(double dx, double dy)
{
    for (const SkretchObjectPtr& object : m_selectedObjects)
        object->setPosition(object->position() + QPointF(dx, dy));
    // Sent once, after all the objects have moved, so listeners find every position up to date.
    announce(SkretchObjectEvent::MOVE, m_selectedObjects);
}

void SkretchObjectManager::deleteSelected()
{
    // Starting with the last one selected lets eraseObject find each object at the end of the
    // selection when the request is carried out. Nothing is removed here.
    SkretchObjects doomed = reversed(m_selectedObjects);
    // Text that is being edited is left out, so the box stays while the user works in it.
    std::erase_if(doomed, [](const SkretchObjectPtr& object) { return object->editing(); });
    announce(SkretchObjectEvent::DELETE, std::move(doomed));
}

void SkretchObjectManager::changeSettingsForSelectedObjects(const SettingChange& change)
{
    // Each object picks out the keys that concern it, so a mixed selection can take any change.
    for (const SkretchObjectPtr& object : m_selectedObjects)
        object->applySetting(change);
}

bool SkretchObjectManager::areMultipleObjectTypesSelected() const
{
    // The reference makes typeid give the actual class. Squares and ovals are therefore the same
    // kind, as both are ShapeObject. With nothing selected the test never runs, so front() is not
    // called on an empty list.
    const auto kindOf = [](const SkretchObject& object) -> const std::type_info& { return typeid(object); };
    return std::ranges::any_of(m_selectedObjects, [&](const SkretchObjectPtr& object) {
        return kindOf(*object) != kindOf(*m_selectedObjects.front());
    });
}

bool SkretchObjectManager::areMultipleValuesInSelection(EditableParams key) const
{
    std::optional<SettingValue> previous;
    for (const SkretchObjectPtr& object : m_selectedObjects) {
        const std::optional<SettingValue> value = object->comparedSetting(key);
        if (!value)
            continue;
        // Each value is compared with the last one before it, in the order of selection; objects
        // without the property are passed over. Stroke sizes 2, 2, 5 give true at the third. Sizes
        // -1, 3 give false, because -1 is not compared with what follows, but 3, -1 give true.
        if (previous && comparesWithNext(key, *previous) && previous != value)
            return true;
        previous = value;
    }
    return false;
}

bool SkretchObjectManager::areObjectsBeingEdited() const
{
    return std::ranges::any_of(m_objects, &SkretchObject::editing);
}

void SkretchObjectManager::objectNeedsRepaint(const QRectF& area)
{
    send(APPEARANCE_CHANGED, area);
}

void SkretchObjectManager::objectEditingChanges(const SkretchObjectPtr& object, bool editing)
{
    announce(editing ? SkretchObjectEvent::ENTER_EDIT : SkretchObjectEvent::EXIT_EDIT, {object});
}

// Takes the list by value, so that a listener can change the selection while the event is being
// delivered. An empty list sends nothing, which lets callers pass one without checking.
void SkretchObjectManager::announce(Topic<SkretchObjects> topic, SkretchObjects objects)
{
    if (!objects.empty())
        send(topic, objects);
}

} // namespace mirvala
