/*
 * Builds the row for a kind of recording conflict and hands it to the base, which makes the texts
 * and buttons.
 */
#include "classroom/dialogs/prompts/RCStopRecordPrompt.h"

#include "runtime/Texts.h"

namespace mirvala {
namespace {

constexpr char BUTTON_SKIN[] = "shared/QuizPublishPollButtonSkin";

PromptRow rowOf(int type)
{
    static const char* const MESSAGES[] = {"closeCameraPrompt", "ShamLiveRunning", "NoShamLive",
                                           "CannotOpenDeviceAnyMore", "OpenShamLivePrompt"};
    // A type outside the table, such as 5 or -1, gives a prompt with no text and just the cancel
    // button.
    const bool known = type >= 0 && type < int(std::size(MESSAGES));
    PromptRow row{.size = {260, 165}, .textWidth = 250};
    if (known)
        row.texts = {MESSAGES[type]};
    if (type == RCStopRecordPrompt::CLOSE_RECORDED_DEVICE || type == RCStopRecordPrompt::OWN_DEVICES_OPEN)
        row.buttons.append({"continueButton", "continue", BUTTON_SKIN});
    // Added for every type, because cancelButton() dereferences the lookup unchecked.
    row.buttons.append({"cancelButton", "LoginCancel", BUTTON_SKIN});
    return row;
}

} // namespace

RCStopRecordPrompt::RCStopRecordPrompt(int type) : RCPromptBase(rowOf(type)), m_type(type)
{
    setTitle(localized("MainFrameLogoutTitle"));
}

} // namespace mirvala
