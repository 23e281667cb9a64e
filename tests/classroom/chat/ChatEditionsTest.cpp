/*
 * Opens several chat panels on a simulated desktop and checks the events they send, the controls
 * they show and the colours of their lines. A panel usually comes from the fixture's open(), gets
 * a Recorder or a listener, and is then tapped, typed into or called directly. Behaviour hangs on
 * config() and mediaSettings(), so values are written before the step that depends on them, and a
 * test puts back at its end what the fixture's constructor does not set. Two template helpers run
 * the same script against both one-line panels.
 */
#include "classroom/chat/ChatInputPage.h"
#include "classroom/chat/RCChatLive.h"
#include "classroom/chat/RCChatNew.h"
#include "classroom/chat/RCChatP2P.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

constexpr int SELF = 7, HOST = 20, PUPIL = 22;

// Takes the place of the hosting page's input: a test writes typed, and the panel fetches and
// clears it through the ChatInputPage calls, all without waiting.
class TypedPage : public ChatInputPage {
public:
    void load(const QString& page, const QString&) override { source = page; }
    // Passes a copy because the callback takes a reference and sending ends in cleanMessage(),
    // which would otherwise empty the text while it is still in use.
    void getMessage(std::function<void(const QString&)> answer) override { answer(QString(typed)); }
    void cleanMessage() override { typed.clear(); }
    void changePlaceholder(const QString&) override {}

    QString source;
    QString typed;
};

// The ui member is built before the constructor's body runs, so the ids and the role are set after
// the stage exists but before a test makes its panel.
class ChatEditions : public testing::Test {
protected:
    ChatEditions()
    {
        Clock::setFrozen(true);
        config().nodeID = SELF;
        config().hostID = HOST;
        config().userRole = "normal";
    }

    // Writes the role before the panel is made. The default argument also returns the role to
    // "normal" when a test opens a second panel.
    template <class Panel>
    Panel& open(const QString& role = "normal")
    {
        config().userRole = role;
        return ui.show<Panel>();
    }

    Ui ui{"desktop"};
};

TEST_F(ChatEditions, TheSettingsAskForModesThatComeBackThroughTheClass)
{
    auto& chat = open<RCChatEx>();
    Recorder<ChatModeChange> asked(chat, RCChatEvent::CHANGE_MODE_EVENT);
    // Pairs of modeChat and chatMode. The first, -1 and 1, must ask for "free" with id 2; 0 and 0
    // ask for "host" with id 1; 1 and 5 ask for "free" but leave the chat mode UNCHANGED, since 5
    // matches neither chat mode.
    for (const auto& [modeChat, chatMode] : {std::pair{-1, 1}, {0, 0}, {1, 5}}) {
        mediaSettings().modeChat = modeChat;
        config().chatMode = chatMode;
        chat.updateSettings();
    }
    ASSERT_EQ(asked.size(), 3);
    for (int each = 0; each < 3; ++each) {
        const ChatModeChange expected[] = {{"free", 2}, {"host", 1}, {"free", ChatModeChange::UNCHANGED}};
        EXPECT_EQ(asked[each].mode, expected[each].mode);
        EXPECT_EQ(asked[each].id, expected[each].id);
    }
    // The last request was for "free", yet the panel still says "host": updateSettings() only asks
    // and does not switch the panel itself.
    EXPECT_EQ(chat.mode(), "host");
    mediaSettings().modeChat = -1;
    config().chatMode = 0;
}

TEST_F(ChatEditions, TheNewPanelHasAFlowerAndAHistoryButtonButNoEgg)
{
    config().enableGift = true;
    int flowers = 0;
    open<RCChatNew>().listen(RCChatEvent::SEND_FLOWER, &ui.stage(), [&] { ++flowers; });
    EXPECT_FALSE(ui.has("eggGift"));
    ui.tap("flowerGift");
    EXPECT_EQ(flowers, 1);
    EXPECT_TRUE(ui.has("chatHistory"));

    // Gifts are still enabled here, so it is the host's role alone that takes the flower away.
    open<RCChatNew>("host");
    EXPECT_FALSE(ui.has("flowerGift"));
    EXPECT_FALSE(ui.has("eggGift"));
    config().enableGift = false;
}

// The frame makes its panel before the class's parameters come, and the role layout shows the flower before the
// panel is on the screen: it stands beside the history button, and each sends its own.
TEST_F(ChatEditions, TheNewPanelsFlowerComesWithTheClassesGiftsBesideTheHistoryButton)
{
    config().userRole = "normal";
    RCChatNew& chat = *makeView<RCChatNew>(&ui.stage());
    // Switched on only after the panel was made, so normalViewPort() has to go by the value at the
    // time of its call, not one kept from construction.
    config().enableGift = true;
    chat.normalViewPort();
    ui.stage().setContent(&chat);
    int flowers = 0, histories = 0;
    chat.listen(RCChatEvent::SEND_FLOWER, &ui.stage(), [&] { ++flowers; });
    chat.listen(RCChat::SHOW_HISTORY, &ui.stage(), [&] { ++histories; });
    // If the two buttons overlapped, one could take the other's tap; the separate counters then
    // confirm that each tap raised its own event.
    EXPECT_FALSE(ui.bounds("flowerGift").intersects(ui.bounds("chatHistory")));
    ui.tap("flowerGift");
    ui.tap("chatHistory");
    EXPECT_EQ(flowers, 1);
    EXPECT_EQ(histories, 1);
    config().enableGift = false;
}

TEST_F(ChatEditions, TheNewPanelsButtonSendsAtOnceAndTheHostingPagesEnterKeepsTheInterval)
{
    config().chatInterval = 3;
    config().customer = Config::customerQuobel;
    auto& chat = open<RCChatNew>();
    Recorder<QString> sent(chat, RCChatEvent::SEND_MESSAGE);
    auto* page = makeView<TypedPage>(&chat);
    chat.setInputPage(page);
    // The customer was set before the panel was made, and setInputPage() has already loaded the
    // page when it returns.
    EXPECT_EQ(page->source, "msgQuobelStdIFrame.html");

    for (const char* text : {"one", "two"}) {
        page->typed = text;
        ui.tap("send");
    }
    // sendMsg() is the path of the page's Enter key. With an interval of 3, "three" goes out
    // although the button has just sent "two", and "four", following "three" directly, is held
    // back.
    for (const char* text : {"three", "four"}) {
        page->typed = text;
        chat.sendMsg();
    }
    EXPECT_EQ(sent, (std::vector<QString>{"one", "two", "three"}));
    // The refused "four" is gone from the page too: the input is cleared whether or not the line
    // was sent.
    EXPECT_EQ(page->typed, "");
    config().chatInterval = 0;
    config().customer.clear();
}

// Without its hosting page the new panel sends from the plain field, which sends no line of only spaces.
TEST_F(ChatEditions, TheNewPanelsPlainFieldSendsNoBlankLine)
{
    auto& chat = open<RCChatNew>();
    Recorder<QString> sent(chat, RCChatEvent::SEND_MESSAGE);
    for (const char* text : {"   ", "\u3000", " hi "}) {
        ui.type("chatInput", text);
        ui.press(Qt::Key_Return);
        EXPECT_EQ(ui.property("chatInput", "text"), "");
    }
    EXPECT_EQ(sent, std::vector<QString>{" hi "});
}

TEST_F(ChatEditions, TheNewPanelColoursByTheEditionsSet)
{
    auto& chat = open<RCChatNew>();
    chat.receiveMsgSava({SELF, "Me", 0, "", QDateTime({2026, 3, 1}, {9, 0}), "mine"});
    chat.receiveMsgSava({HOST, "Teacher", 0, "", QDateTime({2026, 3, 1}, {9, 0}), "theirs"});
    // Lets both messages reach the history before the status prompt, so that the prompt's rows
    // come after theirs.
    Clock::advance(300ms);
    chat.appInfo({AppInfo::APP_EVENT_PROMPT, "status"});

    const QList<ChatParagraph>& shown = static_cast<ChatFlow*>(chat.history())->rows();
    ASSERT_GE(shown.size(), 6);
    // Rows 0 to 4 are the time line and two messages of a header and a body each; both carry the
    // same time, so one time line serves them. The loop takes row 5 up to the last but one: with 8
    // rows, rows 5 and 6.
    for (const ChatParagraph& line : shown.mid(5, shown.size() - 6))
        EXPECT_EQ(line.color, QColor(0xA0A0A4));
    // The QColor constructor for a QRgb ignores alpha, so a stored value without an alpha byte
    // still compares as an opaque colour.
    const auto edition = [](const char* name) { return QColor(QRgb(ColorConfig::instance().value(name))); };
    EXPECT_EQ(shown[0].color, QColor(0xA0A0A4)); // the time line
    EXPECT_EQ(shown[1].color, edition("chatSelfFontColor"));
    EXPECT_EQ(shown[2].color, edition("chatMessageFontColor"));
    EXPECT_EQ(shown[3].color, edition("chatTeacherFontColor"));
}

template <class Panel>
void sendsFromItsPlainFieldAndFollowsTheModesUnseen(Ui& ui, Panel& chat)
{
    Recorder<QString> sent(chat, RCChatEvent::SEND_MESSAGE);
    Recorder<Addressee> chosen(chat, RCChatEvent::SPEAK_TO);
    auto* page = makeView<TypedPage>(&chat);
    // A page is offered on purpose: these panels must keep their plain field all the same.
    chat.setInputPage(page);
    EXPECT_TRUE(chat.hasPlainInput());
    EXPECT_FALSE(ui.has("speakTo"));
    EXPECT_FALSE(ui.has("flowerGift"));

    ui.type("chatInput", "hello");
    ui.tap("send");
    ui.type("chatInput", "   ");
    ui.press(Qt::Key_Return);
    // The line of spaces is not sent, but Return still empties the field.
    EXPECT_EQ(sent, std::vector<QString>{"hello"});
    EXPECT_EQ(ui.property("chatInput", "text"), "");

    chat.setChatMode("hostchat");
    // With no addressee list on the screen, the change of chat mode is still announced, with
    // BY_CHAT_MODE in place of a person's id.
    EXPECT_EQ(chosen.back().nodeID, Addressee::BY_CHAT_MODE);
}

TEST_F(ChatEditions, TheOneLinePanelsSendFromTheirPlainField)
{
    // With gifts enabled, the missing flower is a trait of these panels and not an effect of the
    // setting.
    config().enableGift = true;
    sendsFromItsPlainFieldAndFollowsTheModesUnseen(ui, open<RCChatP2P>());
    sendsFromItsPlainFieldAndFollowsTheModesUnseen(ui, open<RCChatLive>());
    ui.screenshot("desktop-chat-live");
    config().enableGift = false;
}

// The participant list can make one person the addressee of these panels too. From then on they show whom a line
// goes to, and the way back to everybody.
template <class Panel>
void showsAPrivateAddresseeAndLeadsBackToEverybody(Ui& ui, Panel& chat)
{
    Recorder<Addressee> chosen(chat, RCChatEvent::SPEAK_TO);
    chat.setMode("host");
    EXPECT_FALSE(ui.has("speakTo")) << "the modes alone choose the addressee";

    // Naming a person is what brings up the list; the mode set before did not.
    chat.speakTo(PUPIL, "Anna");
    EXPECT_TRUE(ui.shows("Anna", "speakTo"));
    ui.tap("speakTo");
    ui.tap("addressee:Everybody");
    EXPECT_EQ(chosen.back(), (Addressee{"Everybody", Addressee::EVERYBODY}));
    EXPECT_TRUE(ui.shows("Everybody", "speakTo")) << "Anna stays listed, to be chosen again";

    chat.setChatMode("freechat");
    EXPECT_FALSE(ui.has("speakTo")) << "a new chat mode ends the conversation, and the list goes with it";
}

TEST_F(ChatEditions, TheOneLinePanelsShowAPrivateAddresseeAndLeadBackToEverybody)
{
    showsAPrivateAddresseeAndLeadsBackToEverybody(ui, open<RCChatP2P>("host"));
    ui.screenshot("desktop-chat-p2p-private");
    showsAPrivateAddresseeAndLeadsBackToEverybody(ui, open<RCChatLive>("host"));
}

} // namespace
} // namespace mirvala::test
