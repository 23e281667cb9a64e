/*
 * Builds the class's prompts from rows of data, so that most constructors only pass a row to
 * RCPromptBase and wire the buttons that the prompt handles itself. Buttons left unwired here are
 * for the owner to listen to. Rows whose text depends on the role come from functions, which read
 * the configuration when the prompt is made. RCClassPrompt adds a countdown, which runs only in
 * its ten-minute variant.
 */
#include "classroom/dialogs/prompts/ClassPrompts.h"
#include "classroom/dialogs/prompts/LeavePrompts.h"
#include "foundation/Config.h"
#include "runtime/Sleep.h"

namespace mirvala {
namespace {

constexpr char MAIN_COMMAND[] = "shared/QuizPublishPollButtonSkin";
constexpr char SECOND_COMMAND[] = "shared/QuizFlieControlButtonSkin";
constexpr char ALERT_PICTURE[] = "glyph:warning_amber";

// The small prompts differ only in these rows.
const PromptRow LOGOUT_CONFORM{
    .size = {380, 172},
    .picture = "glyph:exit_to_app",
    .texts = {"MainFrameLogoutHint"},
    .centred = false,
    .buttons = {{"cancelButton", "MainFrameLogoutCancel", SECOND_COMMAND},
                {"conformButton", "MainFrameLogoutConform", MAIN_COMMAND}},
};
const PromptRow LOG_OUT_ALERT{
    .size = {380, 172},
    .picture = ALERT_PICTURE,
    .texts = {"logOutLabelNormal"},
    .centred = false,
    .buttons = {{"continueButton", "logOutContinue", MAIN_COMMAND}, {"exitButton", "logOutExitNormal", SECOND_COMMAND}},
};
const PromptRow LOG_OUT_ALERT_HOST{
    .size = {380, 172},
    .picture = ALERT_PICTURE,
    .texts = {"logOutLabelHost"},
    .centred = false,
    .buttons = {{"closeClassButton", "logOutExitCloseClass", SECOND_COMMAND, {86, 32}, "logOutLabelPromptHost"},
                {"exitButton", "logOutExitHost", MAIN_COMMAND, {151, 32}}},
};
const PromptRow FINISH_CLASS{
    .size = {260, 165},
    .texts = {"finishClassPrompt"},
    .textWidth = 250,
    .buttons = {{"continueButton", "confirmFinishClass", MAIN_COMMAND}, {"cancelButton", "TitleBack", MAIN_COMMAND}},
};
// Shared by the two prompts that can show it, so both offer the same confirm button.
const PromptButton::Row CLASS_OVER_CONFIRM_BUTTON{"confirmButton", "logOutExitConfirm", MAIN_COMMAND};

PromptRow classOverConfirm(bool accountStays)
{
    return {
        .size = {260, 155},
        .texts = {config().isHost() || accountStays ? "exitClassSucceed" : "classPromptOver"},
        .buttons = {CLASS_OVER_CONFIRM_BUTTON},
    };
}

// Both buttons stand in the row whatever the variant; classPromptButtons() names the ones that
// apply. Only the host's class-over prompt comes out with closable false.
PromptRow classPrompt(bool isClassOver)
{
    const bool isHost = config().isHost();
    return {
        .size = {260, 155},
        .texts = {!isClassOver ? "classPromptTen"
                  : isHost     ? "classPromptOverHost"
                               : "classPromptOver"},
        .buttons = {{"classOverButton", "logOutExitCloseClass", MAIN_COMMAND}, CLASS_OVER_CONFIRM_BUTTON},
        .closable = !(isClassOver && isHost),
    };
}

QStringList classPromptButtons(bool isClassOver)
{
    if (!isClassOver)
        return {};
    if (config().isHost())
        return {"classOverButton"};
    // Without an address to go back to, another user gets no button, but classPrompt() keeps that
    // prompt closable.
    return config().backUrl.isEmpty() ? QStringList() : QStringList{"confirmButton"};
}

const PromptRow CHOSE_UPLOAD_STYLE{
    .size = {340, 195},
    .texts = {"MediaSharingPrompt1", "MediaSharingPrompt2"},
    .centred = false,
    .buttons = {{"normalUpload", "MediaNormalUpload", "shared/MediashareMenubarOpenButtonSkin", {132, 40}},
                {"fastUpload", "MediaFastUpload", "annotation/DocShareMenubarSpeedShareButtonSkin", {132, 40}}},
    .buttonsFirst = true,
};

} // namespace

RCLogoutConform::RCLogoutConform() : RCPromptBase(LOGOUT_CONFORM)
{
    // The name must be the one given in the row, here and in the other constructors that look up a
    // button.
    closesOnClick("cancelButton");
    button("conformButton")->listen(PromptButton::CLICK, this, [this] {
        m_log.info("logout confirmed");
        send(LOGOUT_YES);
    });
}

RCLogOutAlertWindow::RCLogOutAlertWindow() : RCPromptBase(LOG_OUT_ALERT)
{
    closesOnClick("continueButton");
}

RCLogOutAlertWindowHost::RCLogOutAlertWindowHost() : RCPromptBase(LOG_OUT_ALERT_HOST) {}

RCFinishClassPrompt::RCFinishClassPrompt() : RCPromptBase(FINISH_CLASS)
{
    closesOnClick("cancelButton");
}

RCClassOverConfirm::RCClassOverConfirm(bool accountStays) : RCPromptBase(classOverConfirm(accountStays)) {}

// The base is built before m_lastMinutes is set, so the parameter is compared here and
// isClassOver() is used only in the body. The countdown starts with construction, not when the
// prompt opens.
RCClassPrompt::RCClassPrompt(double lastMinutes)
    : RCPromptBase(classPrompt(lastMinutes == 0), classPromptButtons(lastMinutes == 0)), m_lastMinutes(lastMinutes),
      m_asleepAtLastTick(Sleep::total()), m_hideTimer(1s, Timer::Repeating, [this] { tick(); })
{
    if (!isClassOver())
        m_hideTimer.start();
}

// A computer that was held up or slept through some of the seconds counts them all in one tick.
void RCClassPrompt::tick()
{
    // Only whole seconds of sleep are counted, and the mark moves on by just those, so the
    // fraction is kept for a later tick. With 20 seconds left, one timer period and 3.4 seconds
    // asleep, slept is 3, the count drops to 16 and 0.4 seconds carry over.
    const auto slept = std::chrono::floor<std::chrono::seconds>(Sleep::total() - m_asleepAtLastTick);
    m_asleepAtLastTick += slept;
    // The floor of 0 keeps a long sleep from showing a negative number in the footnote.
    m_seconds = int(std::max<qint64>(m_seconds - m_hideTimer.periods() - slept.count(), 0));
    setFootnote(QString::number(m_seconds));
    if (m_seconds <= 0) {
        m_hideTimer.stop();
        hideThis();
    }
}

void RCClassPrompt::closeButtonClickHandler()
{
    // Stopped first, so that no later tick hides a prompt that the user has already dismissed.
    m_hideTimer.stop();
    hideThis();
}

RCChoseUploadStyle::RCChoseUploadStyle() : RCPromptBase(CHOSE_UPLOAD_STYLE) {}

} // namespace mirvala
