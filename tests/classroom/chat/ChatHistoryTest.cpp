/*
 * Checks the chat history popup: its paging, the direction its text is set in, and how it relates
 * to the chat panel it is opened from. A message fills two rows of the popup's model, a header
 * with sender and addressee and then the body, and the row counts below rest on that. The fixture
 * opens a popup on the stage for tests that fill it by setHistoryArray() and showMessage(). Tests
 * that start from a panel close that popup first and open another through the panel.
 */
#include "classroom/chat/RCChatHistory.h"
#include "classroom/chat/RCChatNew.h"
#include "foundation/ColorConfig.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/XDesktop.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"

#include <QScopeGuard>

namespace mirvala::test {
namespace {

constexpr int SELF = 7, PUPIL = 22;

QList<ChatEntry> messages(int count)
{
    QList<ChatEntry> entries;
    for (int number = 1; number <= count; ++number)
        entries.append({PUPIL, "Ann", 0, "", QDateTime({2026, 3, 1}, {9, 0}), QString("line %1").arg(number)});
    return entries;
}

// The members are initialised in order and before the constructor's body: opened() needs ui to
// exist already, and the popup is open by the time nodeID is set.
class ChatHistory : public testing::Test {
protected:
    ChatHistory()
    {
        Clock::setFrozen(true);
        config().nodeID = SELF;
    }

    // Reads the rows of the current page only, headers at even indexes and bodies at odd ones.
    QStringList shown() const
    {
        QStringList texts;
        for (int row = 0; row < history->history()->rowCount(); ++row)
            texts.append(history->history()->index(row, 0).data(Qt::UserRole).toString());
        return texts;
    }

    Ui ui{"desktop"};
    RCChatHistory* history = opened();

    RCChatHistory* opened()
    {
        auto* popup = makeView<RCChatHistory>(&ui.stage());
        popup->open();
        Clock::advance(1s);
        return popup;
    }
};

TEST_F(ChatHistory, PagesThirtyMessagesAtATime)
{
    // An empty history still counts as one page, 30 messages fill one exactly, the 31st starts a
    // second, and 61 make 30, 30 and 1.
    for (const auto& [count, pages] : {std::pair{0, 1}, {30, 1}, {31, 2}, {61, 3}}) {
        history->setHistoryArray(messages(count));
        history->showMessage();
        EXPECT_EQ(history->totalPage(), pages) << count;
        // The title counts all the messages, not those of the page on show, and sets the number in
        // full-width brackets.
        EXPECT_EQ(history->property("title").toString(),
                  localized("ChatHistory") + " （" + QString::number(count) + "）");
        EXPECT_EQ(history->property("backEnabled").toBool(), false);
        EXPECT_EQ(history->property("nextEnabled").toBool(), pages > 1);
        // Two rows to a message, thirty messages at most: 31 messages give 60 rows on the first
        // page.
        EXPECT_EQ(shown().size(), 2 * std::min(count, 30));
    }
    history->onPageChange(2);
    EXPECT_EQ(shown(), (QStringList{"Ann " + localized("SendTo") + " " + localized("AllPeaple"), "line 61"}));
    // On the last page a further step forward changes nothing.
    history->nextPage();
    EXPECT_EQ(history->page(), 3);
    EXPECT_FALSE(history->property("nextEnabled").toBool());

    history->backPage();
    EXPECT_EQ(history->page(), 2);
    EXPECT_EQ(shown().size(), 60);
    EXPECT_EQ(shown()[1], "line 31");
    // The first step goes from page 2 to page 1, and the second has nowhere to go and stays there.
    history->backPage();
    history->backPage();
    EXPECT_EQ(history->page(), 1);
}

// As in the panel, a message of figures and signs reads as it was written on a Persian computer.
TEST_F(ChatHistory, AMessageOfFiguresReadsAsWrittenOnAComputerThatTypesFromTheRight)
{
    if (!isInMachineLocale("fa_IR.UTF-8"))
        return;
    const QDateTime at({2026, 3, 1}, {9, 0});
    // The first body has only digits and signs, none of which fixes a direction; the second has
    // Persian letters and must keep its own direction, which shows that the rule does not reach
    // ordinary text.
    history->setHistoryArray({{PUPIL, "Ann", 0, "", at, "12:30 - 3,5"}, {PUPIL, "Ann", 0, "", at, "اتاق 1 - 2"}});
    history->showMessage();

    QQuickItem* figures = waitForTextEnding("paragraph", "12:30 - 3,5");
    QQuickItem* persian = waitForTextEnding("paragraph", "اتاق 1 - 2");
    ASSERT_TRUE(figures && persian);
    EXPECT_TRUE(setsFiguresFromTheLeft(figures));
    EXPECT_FALSE(setsFiguresFromTheLeft(persian));
}

// As in the panel, every line starts at the left edge, a message or a name in Arabic or Hebrew too: a body set from
// the right would stand apart from its header and read as another's.
TEST_F(ChatHistory, EveryLineStartsAtTheLeftInAnyScript)
{
    const QDateTime at({2026, 3, 1}, {9, 0});
    history->setHistoryArray({{PUPIL, "Ann", 0, "", at, "مرحبا بالجميع"},
                              {PUPIL, "سلمى", SELF, "Me", at, "hello"},
                              {PUPIL, "Ann", 0, "", at, "שלום לכולם"}});
    history->showMessage();
    // Three messages make six paragraphs. Waiting for all of them also keeps the loop below from
    // passing over an empty list.
    ASSERT_EVENTUALLY(findItems("paragraph").size() == 6);
    // The effective alignment is the one left after any mirroring, so it shows where the line
    // really stands.
    for (QQuickItem* line : findItems("paragraph"))
        EXPECT_EQ(line->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft))
            << qPrintable(line->property("text").toString());
}

TEST_F(ChatHistory, TheNewPanelsButtonOpensAFreshCountOfWhatWasShown)
{
    history->close();
    auto& chat = ui.show<RCChatNew>();
    chat.receiveMsgSava({SELF, "Me", PUPIL, "Ann", QDateTime({2026, 3, 1}, {9, 0}), "hello"});
    Clock::advance(100ms);
    ui.tap("chatHistory");
    Clock::advance(1s);
    EXPECT_TRUE(ui.shows(localized("ChatHistory") + " （1）"));
    // Gathers the rows of the open popups under the panel. A closed popup adds nothing, so the
    // result is the same whether the button reuses a popup or makes another.
    const auto pagesShown = [&] {
        const QList<RCChatHistory*> opened = chat.findChildren<RCChatHistory*>();
        QStringList texts;
        for (RCChatHistory* popup : opened) {
            for (int row = 0; popup->isOpen() && row < popup->history()->rowCount(); ++row)
                texts.append(popup->history()->index(row, 0).data(Qt::UserRole).toString());
        }
        return texts;
    };
    // Two rows for one message: the time line that the panel shows above it is not part of the
    // history.
    EXPECT_EQ(pagesShown(), (QStringList{localized("MySelf") + " " + localized("SendTo") + " Ann", "hello"}));
    ui.screenshot("desktop-chat-history");

    chat.receiveMsgSava({PUPIL, "Ann", 0, "", QDateTime({2026, 3, 1}, {9, 1}), "later"});
    Clock::advance(100ms);
    // An open popup keeps the messages it was opened with; only another tap on the button brings
    // in the later one.
    EXPECT_FALSE(pagesShown().contains("later"));
    ui.tap("chatHistory");
    Clock::advance(1s);
    // Two messages at two rows each. Had the earlier popup stayed open beside a new one, its two
    // rows would make this 6.
    EXPECT_EQ(pagesShown().size(), 4);
    EXPECT_TRUE(pagesShown().contains("later"));
}

// A lost link comes back as a new node: what this user wrote or was told before still reads as "me", in the pages
// and in the new panel's own colour, as it did in the chat.
TEST_F(ChatHistory, TheUsersOwnMessagesStillReadAsItsOwnAfterTheLinkCameBackAsAnotherNode)
{
    history->close();
    ColorConfig& colours = ColorConfig::instance();
    const quint32 usual = colours.value("chatSelfFontColor");
    colours.setValue("chatSelfFontColor", 0x05BBA5);
    // A failing ASSERT leaves the test at once, and the guard puts the shared colour back even
    // then.
    const auto restore = qScopeGuard([&] { colours.setValue("chatSelfFontColor", usual); });
    auto& chat = ui.show<RCChatNew>();
    const QDateTime at({2026, 3, 1}, {9, 0});
    chat.receiveMsgSava({SELF, "Me", 0, "", at, "said before"});
    Clock::advance(100ms);
    // The second one waits for its turn while the link goes down and comes back.
    chat.receiveMsgSava({PUPIL, "Ann", SELF, "Me", at, "told before"});
    config().nodeID = SELF + 1000;
    Clock::advance(100ms);

    const QString said = localized("MySelf") + " " + localized("SendTo") + " " + localized("AllPeaple");
    const QString told = "Ann " + localized("SendTo") + " " + localized("MySelf");
    const QList<ChatParagraph>& lines = static_cast<ChatFlow*>(chat.history())->rows();
    // One time line and two messages of two rows each, so the headers are at 1 and 3. In the
    // popup's pages, which have no time line, the same headers are at 0 and 2.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[1].text, said);
    EXPECT_EQ(lines[1].color, QColor(0x05BBA5));
    EXPECT_EQ(lines[3].text, told);

    QPointer<RCChatHistory> shown;
    QAbstractItemModel* pages = RCChatHistory::openFor(chat, shown)->history();
    ASSERT_EQ(pages->rowCount(), 4);
    EXPECT_EQ(pages->index(0, 0).data(Qt::UserRole).toString(), said);
    EXPECT_EQ(pages->index(2, 0).data(Qt::UserRole).toString(), told);
}

} // namespace
} // namespace mirvala::test
