#include "classroom/chat/ChatInputPage.h"
#include "classroom/chat/RCChat.h"
#include "classroom/chat/RCChatMessage.h"
#include "foundation/Config.h"
#include "runtime/Bytes.h"
#include "runtime/Texts.h"
#include "support/XDesktop.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"
#include "toolkit/Stage.h"

#include <QClipboard>
#include <QInputMethod>
#include <QQmlComponent>
#include <QTest>

#include <limits>

namespace mirvala::test {
namespace {

constexpr int SELF = 7, HOST = 20, PUPIL = 22;

class TypedPage : public ChatInputPage {
public:
    void load(const QString&, const QString&) override {}
    void getMessage(std::function<void(const QString&)> answer) override { answer(QString(typed)); }
    void cleanMessage() override { typed.clear(); }
    void changePlaceholder(const QString&) override {}

    QString typed;
};

class ChatPanel : public testing::Test {
protected:
    RCChat& open(const QString& role = "normal")
    {
        Clock::setFrozen(true);
        config().userRole = role;
        config().nodeID = SELF;
        config().hostID = HOST;
        return *(chat = &ui.show<RCChat>());
    }

    void arrive(const QString& text, int second = 0, int from = PUPIL, int to = 0)
    {
        chat->receiveMsgSava({from, "Ann", to, "Bo", QDateTime({2026, 3, 1}, {9, 0}).addSecs(second), text});
    }

    const QList<ChatParagraph>& paragraphs() { return static_cast<ChatFlow*>(chat->history())->rows(); }

    QStringList history()
    {
        QStringList texts;
        std::ranges::transform(paragraphs(), std::back_inserter(texts), &ChatParagraph::text);
        return texts;
    }

    Ui ui{"desktop"};
    RCChat* chat = nullptr;
};

TEST_F(ChatPanel, ShowsOneMessageForEachTickWithTimeLinesAfterPauses)
{
    open();
    arrive("<b>one</b>", 0, SELF);
    arrive("two", 60, HOST, SELF);
    arrive("three", 121, PUPIL, HOST);

    Clock::advance(100ms);
    EXPECT_EQ(chat->msgHistoryArray().size(), 1);
    Clock::advance(200ms);
    EXPECT_EQ(history(), (QStringList{"09:00:00", "me to everybody", "<b>one</b>", "Ann to me", "two", "09:02:01",
                                      "Ann to Bo", "three"}));
    EXPECT_EQ(paragraphs()[3].color, QColor(0xD0A614));
    EXPECT_EQ(paragraphs()[6].color, QColor(0x3398DA));
    EXPECT_EVENTUALLY(ui.shows("<b>one</b>"));
    ui.screenshot("desktop-chat");
}

// A computer whose clock ran hours fast is set right during the class: the history goes on marking the time of day,
// from the first message after the change, instead of waiting until the clock has caught up with the last line.
TEST_F(ChatPanel, AClockSetBackDuringTheClassMarksTheTimeOfTheNextMessage)
{
    open();
    arrive("before", 0);
    arrive("set right", -2 * 3600);
    arrive("soon after", -2 * 3600 + 30);
    arrive("a pause later", -2 * 3600 + 95);
    Clock::advance(500ms);
    EXPECT_EQ(history(),
              (QStringList{"09:00:00", "Ann to everybody", "before", "07:00:00", "Ann to everybody", "set right",
                           "Ann to everybody", "soon after", "07:01:35", "Ann to everybody", "a pause later"}));
}

TEST_F(ChatPanel, KeepsTheNewestParagraphsInSightAndEveryMessageInTheHistory)
{
    open();
    for (int number = 1; number <= 120; ++number)
        arrive(QString("line %1").arg(number));
    Clock::advance(12s);

    EXPECT_EQ(history().size(), 99);
    EXPECT_EQ(chat->msgHistoryArray().size(), 120);
    EXPECT_EVENTUALLY(ui.shows("line 120"));
}

TEST_F(ChatPanel, ABusyComputerShowsTheMessagesItsLateTicksStoodFor)
{
    open();
    for (int number = 1; number <= 30; ++number)
        arrive(QString("line %1").arg(number));

    // The thread is held up for a second, and then for a third of a second before each tick.
    Clock::stall(1s);
    settle();
    EXPECT_EQ(chat->msgHistoryArray().size(), 10);
    for (int round = 0; round < 6; ++round) {
        Clock::stall(300ms);
        settle();
    }
    ASSERT_EQ(chat->msgHistoryArray().size(), 28);
    EXPECT_EQ(chat->msgHistoryArray()[27].msgText, "line 28");
    Clock::advance(200ms);
    EXPECT_EQ(chat->msgHistoryArray().size(), 30);
}

TEST_F(ChatPanel, AComputerStoppedForMinutesShowsItsBacklogASecondsWorthAtATime)
{
    open();
    for (int number = 1; number <= 200; ++number)
        arrive(QString("line %1").arg(number));

    // Five minutes stand for three thousand ticks, but the panel makes up one second of them and then keeps its
    // pace, so that each message still passes through the panel instead of all but the last fifty being pushed out
    // of it at once.
    Clock::stall(5min);
    settle();
    ASSERT_EQ(chat->msgHistoryArray().size(), 10);
    EXPECT_TRUE(history().contains("line 1"));
    EXPECT_TRUE(history().contains("line 10"));
    Clock::advance(100ms);
    ASSERT_EQ(chat->msgHistoryArray().size(), 11);
    EXPECT_EQ(history().last(), "line 11");

    Clock::advance(19s);
    ASSERT_EQ(chat->msgHistoryArray().size(), 200);
    for (int index = 0; index < 200; ++index)
        EXPECT_EQ(chat->msgHistoryArray()[index].msgText, QString("line %1").arg(index + 1));
}

// Lines wait for their turn while the class's teacher changes: the host hands the class over to a pupil, or comes back
// as another node after a lost link. Each line keeps the colour of what its writer was when it was said.
TEST_F(ChatPanel, ALineWaitingToBeShownKeepsTheColourOfWhoSaidItWhenTheTeacherChanges)
{
    open();
    for (const int nextHost : {PUPIL, HOST + 1000}) {
        SCOPED_TRACE(nextHost);
        config().hostID = HOST;
        arrive("teacher's", 0, HOST);
        arrive("pupil's", 0, PUPIL);
        config().hostID = nextHost;
        Clock::advance(200ms);

        const QList<ChatParagraph> shown = paragraphs().mid(paragraphs().size() - 4);
        ASSERT_EQ(shown.size(), 4);
        EXPECT_EQ(shown[1].text, "teacher's");
        EXPECT_EQ(shown[0].color, QColor(0xD0A614));
        EXPECT_EQ(shown[3].text, "pupil's");
        EXPECT_EQ(shown[2].color, QColor(0x3398DA));
    }
}

TEST_F(ChatPanel, OnlyPromptsBecomeStatusLines)
{
    open();
    chat->appInfo({AppInfo::APP_EVENT_INFO, "quiet"});
    chat->socketDown({SELF, "socket.IO.Error"});
    chat->appInfo({AppInfo::APP_EVENT_PROMPT, "loud"});

    EXPECT_EQ(history().mid(1), QStringList{"loud"});
    EXPECT_EQ(paragraphs().last().color, QColor(Qt::red));
}

TEST_F(ChatPanel, SendsAsTypedDropsBlanksAndKeepsWhatCouldNotBeSent)
{
    Recorder sent(open(), RCChatEvent::SEND_MESSAGE);
    ui.type("chatInput", " hello ");
    ui.press(Qt::Key_Return);
    ui.type("chatInput", "   ");
    ui.tap("send");
    EXPECT_EQ(sent, std::vector<QString>{" hello "});
    EXPECT_EQ(ui.property("chatInput", "text"), "");

    chat->listen(RCChatEvent::SEND_MESSAGE, chat, [] { return Reply::Veto; });
    ui.type("chatInput", "again");
    ui.tap("send");
    EXPECT_EQ(ui.property("chatInput", "text"), "again");
}

TEST_F(ChatPanel, AChangeOfModeLeavesWhatIsBeingTyped)
{
    open().setMode("host");
    ui.type("chatInput", "half a sent");
    chat->setChatMode("freechat");
    Clock::advance(1s);
    EXPECT_EQ(ui.property("chatInput", "text"), "half a sent");
}

// The class note and the host password are dialogs that take the keys at once, and the host may change the chat mode
// while they are being written in: the rest of the text stays in the dialog, and Enter does not send it to the class.
// So does a field of the classroom itself, such as a document's page number, that the user has just clicked into when
// the mode changes or a new role lays the panel out again: the figures typed next are not sent as a message.
TEST_F(ChatPanel, AChangeOfModeOrRoleLeavesTheKeysWithAnotherFieldThatHasThem)
{
    const std::function<void(RCChat&)> changeMode = [](RCChat& chat) { chat.setChatMode("freechat"); };
    const std::function<void(RCChat&)> newRole = [](RCChat& chat) {
        config().userRole = "presenter";
        chat.presenterViewPort();
    };
    const struct {
        const char* where;
        bool inDialog;
        std::function<void(RCChat&)> change;
    } cases[] = {
        {"a dialog's field, the mode changing", true, changeMode},
        {"the classroom's field, the mode changing", false, changeMode},
        {"the classroom's field, the role changing", false, newRole},
    };
    RCChat& panel = open();
    panel.setMode("host");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        config().userRole = "normal";
        panel.setChatMode("hostchat");
        panel.normalViewPort();
        Clock::advance(1s);
        QQmlComponent component(&View::engine());
        component.setData(R"(import Mirvala.Toolkit
            InputField { objectName: "otherField"; width: 200; height: 40; z: 100 })",
                          {});
        const std::unique_ptr<QQuickItem> field(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_TRUE(field) << qPrintable(component.errorString());
        field->setParentItem(each.inDialog ? ui.stage().popupLayer() : ui.stage().contentItem());
        ui.tap("otherField");
        ui.typeText("my no");
        each.change(panel);
        Clock::advance(1s);
        ui.typeText("te");
        EXPECT_EQ(field->property("text"), "my note");
        EXPECT_EQ(ui.property("chatInput", "text"), "");

        field->setParentItem(nullptr);
        panel.setChatMode(panel.chatMode() == "hostchat" ? "freechat" : "hostchat");
        Clock::advance(1s);
        ui.typeText("hi");
        EXPECT_EQ(ui.property("chatInput", "text"), "hi") << "without another field the chat takes the keys";
        ui.type("chatInput", "");
    }
}

TEST_F(ChatPanel, AChangeOfModeEndsAPrivateConversation)
{
    Recorder chosen(open(), RCChatEvent::SPEAK_TO);
    Recorder modes(*chat, RCChatEvent::RECEIVED_CHANGE_MODE_EVENT);
    chat->setMode("host");
    chat->speakTo(57, "Ann");
    chat->speakTo(57, "Anna");
    EXPECT_EQ(chat->addresseeNames(), (QStringList{"Teacher", "Anna"}));
    EXPECT_TRUE(ui.shows("Anna", "speakTo"));

    ui.tap("speakTo");
    ui.tap("addressee:Teacher");
    chat->setChatMode("unheard of");
    EXPECT_EQ(chat->addresseeNames().size(), 2);
    chat->setChatMode("freechat");

    EXPECT_EQ(chat->addresseeNames(), QStringList{"Everybody"});
    EXPECT_EQ(chosen, (std::vector<Addressee>{{"Teacher", -1}, {"Teacher", -1}, {"Everybody", 0}}));
    EXPECT_EQ(modes, (std::vector<QString>{"host", "freechat"}));
}

// The class mode is the rule for the pupils' microphones; the addressees follow the chat mode and the role alone.
TEST_F(ChatPanel, AChangeOfTheClassModeAloneLeavesAPrivateConversationAsItIs)
{
    for (const auto& [chatMode, first] :
         {std::pair{"hostchat", Addressee{"Teacher", -1}}, std::pair{"freechat", Addressee{"Everybody", 0}}}) {
        SCOPED_TRACE(chatMode);
        RCChat& panel = open();
        Recorder chosen(panel, RCChatEvent::SPEAK_TO);
        Recorder modes(panel, RCChatEvent::RECEIVED_CHANGE_MODE_EVENT);
        panel.setMode("host");
        panel.setChatMode(chatMode);
        panel.speakTo(57, "Ann");
        const size_t reported = chosen.size();
        panel.setMode("free");
        panel.setChatMode(chatMode);
        panel.setMode("host");

        EXPECT_EQ(panel.addresseeNames(), (QStringList{first.name, "Ann"}));
        EXPECT_TRUE(ui.shows("Ann", "speakTo"));
        EXPECT_EQ(chosen.size(), reported) << "no other addressee was reported";
        EXPECT_EQ(chosen.back(), first);
        EXPECT_EQ(std::ranges::count(modes, QString("free")), 1) << "the frames still learn of the new rule";
    }
}

// The frame lays the panel out again whenever the user's own roster row changes, her raised hand too.
TEST_F(ChatPanel, APrivateConversationLastsUntilTheRoleChanges)
{
    Recorder chosen(open(), RCChatEvent::SPEAK_TO);
    chat->setMode("host");
    chat->normalViewPort();
    chat->speakTo(57, "Ann");
    chat->normalViewPort();
    EXPECT_EQ(chat->addresseeNames(), (QStringList{"Teacher", "Ann"}));
    EXPECT_TRUE(ui.shows("Ann", "speakTo"));

    config().userRole = "presenter";
    chat->presenterViewPort();
    chat->speakTo(57, "Ann");
    config().userRole = "normal";
    chat->normalViewPort();
    EXPECT_EQ(chat->addresseeNames(), QStringList{"Teacher"});
    EXPECT_EQ(chosen, (std::vector<Addressee>{{"Teacher", -1}, {"Teacher", -1}, {"Everybody", 0}, {"Teacher", -1}}));
}

// In host chat a pupil's line goes to the teacher, or to everybody while there is none; a private one stays private.
TEST_F(ChatPanel, ATeacherWhoComesAndGoesLeavesAPrivateConversationAsItIs)
{
    Recorder chosen(open(), RCChatEvent::SPEAK_TO);
    chat->setMode("host");
    chat->speakTo(HOST, "Tom");
    chat->setTeacherPresent(false);
    EXPECT_EQ(chat->addresseeNames(), (QStringList{"Everybody", "Tom"}));
    EXPECT_TRUE(ui.shows("Tom", "speakTo"));
    chat->setTeacherPresent(true);
    EXPECT_EQ(chat->addresseeNames(), (QStringList{"Teacher", "Tom"}));

    ui.tap("speakTo");
    ui.tap("addressee:Teacher");
    chat->setTeacherPresent(false);
    EXPECT_TRUE(ui.shows("Everybody", "speakTo"));
    EXPECT_EQ(chosen, (std::vector<Addressee>{{"Teacher", -1}, {"Teacher", -1}, {"Everybody", 0}}));
}

// As every drop-down of the frame: the turn that closes the list scrolls nothing, so the history stays where it was.
TEST_F(ChatPanel, AWheelOutsideTheOpenAddresseeListClosesItAndLeavesTheHistoryWhereItWas)
{
    open().setMode("host");
    chat->speakTo(57, "Ann");
    for (int number = 1; number <= 60; ++number)
        arrive(QString("line %1").arg(number), number);
    Clock::advance(7s);
    EXPECT_EVENTUALLY(ui.shows("line 60"));
    const double newest = ui.property("history", "contentY").toDouble();

    ui.tap("speakTo");
    ASSERT_TRUE(ui.has("addressee:Ann"));
    ui.wheel("addressee:Ann", 3);
    QTest::qWait(300);
    EXPECT_TRUE(ui.has("addressee:Ann")) << "a wheel over the list leaves it open";
    ui.wheel("history", 3);
    EXPECT_EVENTUALLY(!ui.has("addressee:Ann")) << "a wheel outside closes the list, as a press there does";
    QTest::qWait(300);
    EXPECT_EQ(ui.property("history", "contentY").toDouble(), newest) << "the turn that closed the list scrolls nothing";

    ui.wheel("history", 3);
    EXPECT_EVENTUALLY(ui.property("history", "contentY").toDouble() < newest) << "closed, the list is no obstacle";
}

// A reader who takes the history back, by the wheel or by its scroll bar, stays where she took it: the list's
// estimate of its length changes as rows of other heights come into sight, and that is no new line.
TEST_F(ChatPanel, AReaderWhoScrollsBackStaysThere)
{
    open();
    for (int number = 1; number <= 60; ++number)
        arrive(QString("line %1 ").arg(number).repeated(1 + number * 7 % 13), number);
    Clock::advance(7s);
    EXPECT_EVENTUALLY(ui.shows("line 60"));
    QTest::qWait(300);
    const double newest = ui.property("history", "contentY").toDouble();

    const std::pair<const char*, std::function<void()>> readers[] = {
        {"scroll bar",
         [&] {
             ui.drag("history", {{0.995, 0.97}, {0.995, 0.8}, {0.995, 0.5}, {0.995, 0.3}});
         }},
        {"wheel",
         [&] {
             for (int turn = 0; turn < 4; ++turn) {
                 ui.wheel("history", 3);
                 QTest::qWait(150);
             }
         }},
    };
    for (const auto& [by, scroll] : readers) {
        SCOPED_TRACE(by);
        // Each new width wraps the rows anew, and the list holds its end through that.
        chat->setWidth(chat->width() - 1);
        EXPECT_EVENTUALLY(ui.shows("line 60"));
        scroll();
        QTest::qWait(600);
        const double read = ui.property("history", "contentY").toDouble();
        EXPECT_LT(read, newest - 100);
        QTest::qWait(600);
        EXPECT_EQ(ui.property("history", "contentY").toDouble(), read);
        EXPECT_FALSE(ui.shows("line 60"));
    }
}

TEST_F(ChatPanel, OnlyParticipantsHaveGifts)
{
    config().enableGift = true;
    Recorder flowers(open(), RCChatEvent::SEND_FLOWER);
    ui.tap("flowerGift");
    EXPECT_EQ(flowers.size(), 1);

    chat->presenterViewPort();
    EXPECT_FALSE(ui.has("flowerGift"));
    chat->normalViewPort();
    EXPECT_TRUE(ui.has("eggGift"));

    open("host").normalViewPort();
    EXPECT_FALSE(ui.has("eggGift"));
}

TEST_F(ChatPanel, TheInputPageObeysTheChatInterval)
{
    config().chatInterval = 3;
    Recorder sent(open(), RCChatEvent::SEND_MESSAGE);
    auto* page = makeView<TypedPage>(chat);
    chat->setInputPage(page);

    for (const auto& [pause, text] : {std::pair{0s, "first"}, {1s, "too soon"}, {2s, "in time"}}) {
        Clock::advance(pause);
        page->typed = text;
        ui.tap("send");
        EXPECT_EQ(page->typed, "");
    }
    EXPECT_EQ(sent, (std::vector<QString>{"first", "in time"}));
    EXPECT_EQ(history().last(), localized("SendMsgWait") + "3" + localized("Second"));
}

// The portal may ask for an interval too long to count in milliseconds ("Infinity", or ten million years): the next
// message still waits, as it would for any long interval, and does not go at once.
TEST_F(ChatPanel, AnIntervalTooLongToCountStillHoldsBackTheNextMessage)
{
    for (const double interval : {std::numeric_limits<double>::infinity(), 1e16, 1e300}) {
        config().chatInterval = interval;
        Recorder sent(open(), RCChatEvent::SEND_MESSAGE);
        auto* page = makeView<TypedPage>(chat);
        chat->setInputPage(page);
        for (const char* text : {"first", "a day later"}) {
            page->typed = text;
            ui.tap("send");
            Clock::advance(24h);
        }
        EXPECT_EQ(sent, std::vector<QString>{"first"}) << interval;
    }
}

// The notice names the interval as a bare figure, so its words must read right for one second, a fraction and many.
TEST_F(ChatPanel, TheWaitNoticeReadsRightForAnyInterval)
{
    for (const auto& [interval, notice] : {std::pair{1.0, "Messages must be at least 1 s apart"},
                                           {0.5, "Messages must be at least 0.5 s apart"},
                                           {3.0, "Messages must be at least 3 s apart"}}) {
        config().chatInterval = interval;
        open();
        auto* page = makeView<TypedPage>(chat);
        chat->setInputPage(page);
        for (const char* text : {"first", "too soon"}) {
            page->typed = text;
            ui.tap("send");
        }
        EXPECT_EQ(history().last(), QString(notice));
    }
}

// A text editor lays out a paragraph without letters in the direction in which the computer types, and an Arabic or a
// Persian computer types from the right: there a message "12:30 - 3,5" read "3,5 - 12:30". Only the programs of an X
// display take that direction from the locale, so the test runs a copy of itself on one, in a Persian locale.
TEST_F(ChatPanel, AMessageOfFiguresReadsAsWrittenOnAComputerThatTypesFromTheRight)
{
    if (!isInMachineLocale("fa_IR.UTF-8"))
        return;
    ASSERT_EQ(QGuiApplication::inputMethod()->inputDirection(), Qt::RightToLeft);
    open();
    // The first figure of each, then the last; a message in Persian still reads from the right.
    const struct {
        QString text;
        bool fromTheLeft;
    } messages[] = {{"12:30 - 3,5", true}, {"(1) 2", true}, {"Room 1 - 2", true}, {"اتاق 1 - 2", false}};
    for (const auto& message : messages)
        arrive(message.text);
    Clock::advance(1s);

    for (const auto& message : messages) {
        QQuickItem* shown = waitForTextEnding("paragraph", message.text);
        ASSERT_TRUE(shown) << message.text.toStdString();
        EXPECT_EQ(setsFiguresFromTheLeft(shown), message.fromTheLeft) << message.text.toStdString();
    }
}

// The mark that keeps such a message in order on the screen stays there: a class number or a password copied out of the
// chat, by keys or by selecting it for the middle button, goes into a field, or back into the chat, as it was written.
// Only a desktop's clipboard knows what this program put there, so the test runs on one.
TEST_F(ChatPanel, AMessageCopiedOutOfTheHistoryIsTheMessageAsWritten)
{
    if (!isInMachineLocale("fa_IR.UTF-8"))
        return;
    open();
    // The last was led with the mark by its writer's own program, and keeps it.
    const QString mark(QChar(0x200E));
    const QStringList messages{"4711 2580", "12:30 - 3,5", "Room 1 - 2", "اتاق 1 - 2", mark + "12:30"};
    for (const QString& message : messages)
        arrive(message);
    Clock::advance(1s);

    QClipboard& clipboard = *QGuiApplication::clipboard();
    for (const QString& message : messages) {
        QQuickItem* shown = waitForTextEnding("paragraph", message);
        ASSERT_TRUE(shown) << message.toStdString();
        shown->forceActiveFocus();
        QMetaObject::invokeMethod(shown, "selectAll");
        ui.press(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard.text(), message);

        const qreal middle = shown->height() / 2;
        const QPoint from = shown->mapToScene({1, middle}).toPoint(),
                     to = shown->mapToScene({shown->width() - 1, middle}).toPoint();
        QQuickWindow* window = shown->window();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, {}, to);
        EXPECT_EQ(clipboard.text(QClipboard::Selection), message);
    }
}

TEST(ChatMessage, SurvivesItsTextForm)
{
    RCChatMessage_T message;
    message.fromName = "李 & Co";
    message.message = "a < b";
    message._time = QDateTime({2026, 3, 1}, {21, 5, 7});

    const RCChatMessage_T copy(message.toString());
    EXPECT_EQ(copy.fromName + copy.message + copy.time(), "李 & Coa < b21:05:07");
    EXPECT_THROW(RCChatMessage_T("rubbish"), DecodeError);
}

} // namespace
} // namespace mirvala::test
