/*
 * Opens the class's prompts in a desktop scene, taps their buttons and checks which of them close,
 * which events go out and what the texts say. The tests' clock is moved by hand, so countdowns and
 * fades are checked at exact times. Role, back address and language are read from shared settings,
 * which a test therefore sets before it makes the prompts. The last test photographs the prompts
 * in both languages and puts the pictures on one contact sheet for each.
 */
#include "ContactSheet.h"
#include "classroom/dialogs/prompts/ClassControl.h"
#include "classroom/dialogs/prompts/ClassPrompts.h"
#include "classroom/dialogs/prompts/LeavePrompts.h"
#include "classroom/dialogs/prompts/PlugInPrompt.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "runtime/Sleep.h"
#include "runtime/Texts.h"
#include "support/ui/Ui.h"

#include <QRegularExpression>

namespace mirvala::test {
namespace {

class Prompts : public testing::Test {
protected:
    // Makes a prompt under the fixture's owner and shows it as a modal popup in the centre. The
    // half second that passes here is part of the prompt's running time, which the countdown test
    // has to add to its own steps.
    template <class T, class... Arguments>
    T& open(Arguments&&... arguments)
    {
        T* prompt = makeView<T>(&owner, std::forward<Arguments>(arguments)...);
        prompt->center();
        prompt->open(Popup::Modal);
        ui.advanceClock(500ms);
        return *prompt;
    }

    Ui ui{"desktop"};
    // Declared after ui and so destroyed before it, along with whatever still belongs to it.
    QObject owner;
};

TEST_F(Prompts, CloseThemselvesOnlyWithTheirOwnButtonsAndLeaveTheRestToTheOwner)
{
    auto& conform = open<RCLogoutConform>();
    Recorder yes(conform, RCLogoutConform::LOGOUT_YES);
    Recorder no(conform, RCLogoutConform::LOGOUT_NO);
    ui.tap("RCLogoutConform/conformButton");
    EXPECT_EQ(yes.size(), 1);
    EXPECT_TRUE(conform.isOpen()) << "the owner decides what follows";
    ui.tap("RCLogoutConform/cancelButton");
    EXPECT_FALSE(conform.isOpen());
    // Cancelling closes the prompt without sending LOGOUT_NO, so an owner cannot rely on that
    // event to learn of it.
    EXPECT_EQ(std::tuple(yes.size(), no.size()), std::tuple(1, 0));

    auto& normal = open<RCLogOutAlertWindow>();
    int exits = 0;
    normal.exitButton().listen(PromptButton::CLICK, &owner, [&] { ++exits; });
    ui.tap("RCLogOutAlertWindow/continueButton");
    EXPECT_FALSE(normal.isOpen());
    // Closing does not destroy the prompt: the same object opens again, with its listener still in
    // place.
    normal.open(Popup::Modal);
    ui.tap("RCLogOutAlertWindow/exitButton");
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(normal.isOpen());

    auto& host = open<RCLogOutAlertWindowHost>();
    int closings = 0;
    host.closeClassButton().listen(PromptButton::CLICK, &owner, [&] { ++closings; });
    host.exitButton().listen(PromptButton::CLICK, &owner, [&] { ++exits; });
    EXPECT_FALSE(ui.has("RCLogOutAlertWindowHost/continueButton"));
    EXPECT_EQ(ui.bounds("RCLogOutAlertWindowHost/exitButton").width(), 151) << "drawn in desktop pixels";
    ui.tap("RCLogOutAlertWindowHost/closeButton");
    EXPECT_FALSE(host.isOpen());
    // The count of exits is shared with the prompt before, whose one tap it still holds. Closing
    // the host's prompt added neither an exit nor a closing.
    EXPECT_EQ(std::tuple(closings, exits), std::tuple(0, 1));
    host.open(Popup::Modal);
    ui.tap("RCLogOutAlertWindowHost/closeClassButton");
    EXPECT_EQ(closings, 1);

    auto& finish = open<RCFinishClassPrompt>();
    int finishes = 0;
    finish.continueButton().listen(PromptButton::CLICK, &owner, [&] { ++finishes; });
    EXPECT_EQ(finish.size(), QSizeF(260, 165));
    ui.tap("RCFinishClassPrompt/cancelButton");
    EXPECT_FALSE(finish.isOpen());
    EXPECT_EQ(finishes, 0);
}

TEST_F(Prompts, TheTenMinutePromptCountsDownAndGoes)
{
    // The count runs down from 20 once a second. After the 500 ms in open() the footnote is still
    // empty. Another 500 ms complete the first second and show 19, 18 s more show 1, and the next
    // second shows 0 and starts the fade.
    auto& prompt = open<RCClassPrompt>(10);
    EXPECT_TRUE(ui.shows(localized("classPromptTen")));
    EXPECT_EQ(prompt.footnote(), "");
    ui.advanceClock(500ms);
    EXPECT_EQ(prompt.footnote(), "19");
    ui.advanceClock(18s);
    EXPECT_EQ(prompt.footnote(), "1");
    ui.advanceClock(1s);
    EXPECT_EQ(prompt.footnote(), "0");
    EXPECT_TRUE(prompt.isOpen()) << "it fades out first";
    ui.advanceClock(300ms);
    EXPECT_FALSE(prompt.isOpen());

    auto& dismissed = open<RCClassPrompt>(5);
    // With the half second from open() this makes 3.5 s, so three ticks have come and the footnote
    // stands at 20 - 3 = 17.
    ui.advanceClock(3s);
    ui.tap("RCClassPrompt/closeButton");
    ui.advanceClock(300ms);
    EXPECT_FALSE(dismissed.isOpen());
    ui.advanceClock(30s);
    EXPECT_EQ(dismissed.footnote(), "17") << "no tick after the close";

    // Seconds that a computer held up missed are not counted down again once it goes on.
    Clock::setFrozen(true);
    auto& slept = open<RCClassPrompt>(10);
    ui.advanceClock(2s);
    // After 2.5 s this is 18, so the stall of 15 s has to bring the footnote to 3 at once and not
    // tick by tick.
    const int before = slept.footnote().toInt();
    Clock::stall(15s);
    EXPECT_EVENTUALLY(slept.footnote().toInt() == before - 15) << slept.footnote().toStdString();
    // The stall is far longer than what is left, and the count must stop at 0 and not go below it.
    Clock::stall(1min);
    EXPECT_EVENTUALLY(slept.footnote() == "0") << slept.footnote().toStdString();
    ui.advanceClock(300ms);
    EXPECT_FALSE(slept.isOpen());

    // A computer that slept wakes with its clock and timers where they stood: the seconds asleep count all the same.
    auto& woken = open<RCClassPrompt>(10);
    // The footnote is at 18 here. The 15 s asleep and the second after waking take 16 from it,
    // which leaves 2.
    ui.advanceClock(2s);
    Sleep::pass(15s);
    ui.advanceClock(1s);
    EXPECT_EQ(woken.footnote(), "2");
    Sleep::pass(1min);
    ui.advanceClock(1s);
    EXPECT_EQ(woken.footnote(), "0");
    ui.advanceClock(300ms);
    EXPECT_FALSE(woken.isOpen());
}

TEST_F(Prompts, TheClassOverNoticesFollowTheRoleAndTheBackAddress)
{
    // One kind of user and the class-over prompt expected for it: the text's key, the buttons in
    // the order they are looked up below, and whether it has a close button.
    struct Case {
        const char* role;
        const char* backUrl;
        const char* text;
        QStringList buttons;
        bool closable;
    };
    // The host gets a button to act on and no close button. Others can close the prompt, and get a
    // confirm button only when there is a back address.
    for (const Case& each : {Case{"host", "", "classPromptOverHost", {"classOverButton"}, false},
                             Case{"normal", "", "classPromptOver", {}, true},
                             Case{"normal", "http://school.example/", "classPromptOver", {"confirmButton"}, true}}) {
        config().userRole = each.role;
        config().backUrl = each.backUrl;
        auto& prompt = open<RCClassPrompt>(0);
        EXPECT_TRUE(ui.shows(localized(each.text), "RCClassPrompt")) << each.role;
        QStringList shown;
        for (const char* name : {"classOverButton", "confirmButton"}) {
            if (ui.has(QString("RCClassPrompt/") + name))
                shown << name;
        }
        EXPECT_EQ(shown, each.buttons) << each.role << " " << each.backUrl;
        EXPECT_EQ(ui.has("RCClassPrompt/closeButton"), each.closable);
        // Longer than the 20 s after which a counting prompt goes.
        ui.advanceClock(30s);
        EXPECT_TRUE(prompt.isOpen()) << "the class-over prompt stays";
        // The next case looks its buttons up by the same names, so this prompt must be gone first
        // or its buttons could be found in place of the new ones.
        prompt.discard();
    }

    for (const auto& [role, text] :
         {std::pair("host", "exitClassSucceed"), std::pair("assistant", "classPromptOver")}) {
        config().userRole = role;
        auto& notice = open<RCClassOverConfirm>();
        int confirms = 0;
        notice.confirmButton().listen(PromptButton::CLICK, &owner, [&] { ++confirms; });
        EXPECT_TRUE(ui.shows(localized(text), "RCClassOverConfirm"));
        ui.tap("RCClassOverConfirm/closeButton");
        // The notice fades before it closes: still open 150 ms after the tap, closed at 300 ms.
        ui.advanceClock(150ms);
        EXPECT_TRUE(notice.isOpen());
        ui.advanceClock(150ms);
        EXPECT_FALSE(notice.isOpen());
        EXPECT_EQ(confirms, 0);
        notice.discard();
    }
}

TEST_F(Prompts, TheClassControlKeepsTheStateOfTheClass)
{
    auto& control = open<RCDropdownBorderContainer>();
    std::vector<std::string_view> events;
    for (const Topic<> topic :
         {RCMainFrameEvent::START_CLASS, RCMainFrameEvent::PAUSE_CLASS, RCMainFrameEvent::CLOSE_CLASS}) {
        // The topic is captured by value, because the loop variable is gone by the time the
        // listener runs.
        control.listen(topic, &owner, [&events, topic] { events.push_back(topic.name); });
    }
    EXPECT_FALSE(ui.property("paussClassButton", "enabled").toBool());
    ui.tap("closeClassButton");
    ui.tap("paussClassButton");
    EXPECT_TRUE(events.empty()) << "only start works before the class";

    // Once the class has started, the pause button turns into the continue button and back. The
    // taps give start, pause, close, start (by continuing) and pause. The last tap, on the start
    // button, adds nothing, as a paused class is continued with the other button.
    ui.tap("startClassButton");
    ui.tap("paussClassButton");
    EXPECT_TRUE(ui.shows(localized("MainFrameContinueClass")));
    ui.tap("closeClassButton");
    ui.tap("paussClassButton");
    ui.tap("paussClassButton");
    ui.tap("startClassButton");
    EXPECT_EQ(events, (std::vector<std::string_view>{"start.class", "pause.class", "close.class", "start.class",
                                                     "pause.class"}));
    EXPECT_TRUE(control.isPausing()) << "closing changes no state";
}

// It stays open over the sharing area while the host works on: a click on its margins or on a button that is off
// must not turn a page or draw beneath it.
TEST_F(Prompts, NothingBeneathTheClassControlTakesAClickOnIt)
{
    // Counts the clicks that reach it, so one that falls through the control shows up as a number.
    QQuickItem& beneath =
        ui.showQml(R"(SkinnedButton { objectName: "beneath"; property int clicks; onClicked: ++clicks })");
    auto* control = makeView<RCDropdownBorderContainer>(&owner);
    control->center();
    control->open();
    ui.advanceClock(500ms);
    for (const QPointF at : {QPointF(0.5, 0.03), QPointF(0.97, 0.5), QPointF(0.5, 0.97)})
        ui.tap("RCDropdownBorderContainer", at);
    ui.tap("paussClassButton");
    ui.tap("closeClassButton");
    // Pause and close were off for the two taps above. Starting the class turns the start button
    // off instead, so the next tap also lands on a button that is off.
    control->startClass();
    ui.tap("startClassButton");
    EXPECT_EQ(beneath.property("clicks"), 0);
    control->close();
    // With the control closed the same button does take a click, which shows that the zero above
    // was the control's doing.
    ui.tap("beneath");
    EXPECT_EQ(beneath.property("clicks"), 1);
}

TEST_F(Prompts, CancellingThePlugInOfferEndsOnlyTheAttemptsThatAskedForIt)
{
    config().loadSpeedSite = "https://plugin.example/setup";
    QQuickItem over;
    QStringList cancelled;
    PlugInDownloadOffer offer(over, [&](const QString& asker) { cancelled << asker; });
    offer.offer("tab 7");
    offer.offer("screen");
    // The same asker again, while the window is still waiting: there is one window for all of
    // them, and "tab 7" is reported once, in the place of its first offer.
    offer.offer("tab 7");
    ui.waitFor("RCPlugInDownLoadWindow");
    EXPECT_EQ(ui.count("RCPlugInDownLoadWindow"), 1);
    EXPECT_FALSE(ui.has("RCPlugInDownLoadWindow/closeButton"));
    ui.tap("cancelButton");
    EXPECT_EQ(cancelled, (QStringList{"tab 7", "screen"}));
    EXPECT_FALSE(ui.has("RCPlugInDownLoadWindow"));

    // Confirming opens the set-up page and forgets "tab 8". The cancel that follows therefore
    // reports "tab 9" alone.
    offer.offer("tab 8");
    ui.tap("confirmButton");
    EXPECT_EQ(ui.openedLinks(), QStringList{"https://plugin.example/setup"});
    offer.offer("tab 9");
    ui.tap("cancelButton");
    EXPECT_EQ(cancelled, (QStringList{"tab 7", "screen", "tab 9"})) << "a confirmed attempt is not cancelled later";
}

TEST_F(Prompts, LookRightInBothLanguages)
{
    config().userRole = "host";
    for (const char* locale : {"zh_CN", "en_US"}) {
        // The language has to be set before the prompts are made, which is why each pass makes new
        // ones.
        setTextLocale(locale);
        config().language = QString(locale) == "zh_CN" ? Config::LANGUAGE_CN : Config::LANGUAGE_EN;
        QList<Popup*> prompts{&open<RCLogoutConform>(),         &open<RCLogOutAlertWindow>(),
                              &open<RCLogOutAlertWindowHost>(), &open<RCFinishClassPrompt>(),
                              &open<RCClassOverConfirm>(),      &open<RCClassPrompt>(0),
                              &open<RCClassPrompt>(10),         &open<RCChoseUploadStyle>(),
                              &open<RCClassPausingPrompt>(),    &open<RCPlugInDownLoadWindow>()};
        auto& control = open<RCDropdownBorderContainer>();
        control.startClass();
        prompts << &control;
        // The counting prompt has by now run for 4.5 s: five openings of half a second, its own
        // included, and these two. That is well under its 20 s, so it is still open for its
        // picture.
        ui.advanceClock(2s);
        QList<QImage> pictures;
        // The prompts all lie centred on one another, so only the one being photographed is left
        // visible.
        for (Popup* prompt : prompts) {
            for (QQuickItem* other : prompts)
                other->setVisible(other == prompt);
            // Drops the namespaces from the class name, as the scene knows the prompts by the bare
            // name.
            const QString name = QString(prompt->metaObject()->className()).section("::", -1);
            pictures << ui.grab(name);
            // A single word with a capital after small letters, such as "classPromptTen", is the
            // key of a text and not the text, so its translation is missing in this language.
            for (const QString& text : ui.texts(name))
                EXPECT_FALSE(!text.contains(' ') && text.contains(QRegularExpression("^[a-z]+[A-Z]")))
                    << qPrintable(text);
        }
        saveContactSheet(pictures, QString("prompts-%1").arg(locale));
        for (Popup* prompt : prompts)
            prompt->discard();
    }
}

} // namespace
} // namespace mirvala::test
