/*
 * Gives the phone's screens their title gap, the swipe that goes back, and the reason why a class
 * entry failed.
 */
#include "phone/screens/PhoneScreen.h"

#include "foundation/Util.h"
#include "phone/screens/ClassEntry.h"
#include "toolkit/GestureArea.h"

namespace mirvala {

int PhoneScreen::titleGap()
{
    return !Util::isiPhone5UpPlatform() ? 0 : Util::isPadPlatform() ? 80 : 40;
}

// A ClassLeft result decides alone: without a failure in it the answer is null, and a plain
// EntryFailure is not looked for.
const EntryFailure* PhoneScreen::entryFailure() const
{
    if (const auto* left = result<ClassLeft>())
        return left->failure ? &*left->failure : nullptr;
    return result<EntryFailure>();
}

void PhoneScreen::goBackOnSwipe()
{
    listen(GESTURE, this, [this](const Gesture& gesture) {
        if (gesture.type == Gesture::Tap || gesture.type == Gesture::DoubleTap)
            return;
        m_log.info(gesture.toString());
        if (gesture.type == Gesture::Swipe && gesture.offset.x() > 0)
            back_clickHandler();
    });
}

} // namespace mirvala
