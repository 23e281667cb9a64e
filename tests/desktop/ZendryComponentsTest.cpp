// The two-person classroom's own components on a stage of their own: the bubble chat, the microphone meter, the
// document picker and the video and sharing groups.
#include "classroom/chat/ChatInputPage.h"
#include "classroom/documents/RCDocSharing.h"
#include "classroom/sharing/RCDocumentEvent.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "classroom/video/groups/VideoBox.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "desktop/zendry/RCChatZendry.h"
#include "desktop/zendry/RCDocument.h"
#include "desktop/zendry/RCMicLevelLine.h"
#include "desktop/zendry/ZendryGroups.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "support/XDesktop.h"
#include "support/ui/Items.h"
#include "support/ui/Ui.h"

namespace mirvala::test {
namespace {

// The two node IDs must differ, because a message whose sender is config().nodeID goes to the
// user's own side and one from a different sender goes to the other side.
constexpr int SELF = 7, HOST = 20;

// Stands in for the page that holds the input field. A test writes into typed what a user would
// have entered, then reads back which page was loaded and how often the field was emptied.
class TypedPage : public ChatInputPage {
public:
    void load(const QString& page, const QString&) override { source = page; }
    // Answers at once, within the call, and hands over a copy. The receiver may therefore call
    // cleanMessage() while it still holds the text, and that text does not go empty under its
    // reference.
    void getMessage(std::function<void(const QString&)> answer) override { answer(QString(typed)); }
    void cleanMessage() override
    {
        typed.clear();
        ++cleaned;
    }
    void changePlaceholder(const QString&) override {}

    QString source;
    QString typed;
    int cleaned = 0;
};

// Sets up the customer's two-person class for each test. The tests share one configuration through
// config(), so the IDs and the role are written anew every time; one test below turns userRole to
// "invisible", and the next test must not start with that.
class ZendryComponents : public testing::Test {
protected:
    ZendryComponents()
    {
        // With the clock frozen, time moves in the steps the tests ask for through
        // Clock::advance(), so queued bubbles, meter samples and fades come at known moments.
        Clock::setFrozen(true);
        config().customer = Config::customerZendry;
        config().nodeID = SELF;
        config().hostID = HOST;
        config().userRole = "normal";
    }
    // This body runs before the member ui is destroyed, so the configuration is already reset
    // while the components on the stage are being taken down.
    ~ZendryComponents() override
    {
        config().customer.clear();
        config().clientType = Config::CT_LIVEEDUCATION;
    }

    // As a member it is built before the constructor's body runs, so it exists before the clock is
    // frozen and the customer is set. Components that depend on those settings are put on it
    // later, in the tests.
    Ui ui{"desktop"};
};

// ---- The bubble chat ----

QDateTime at(int minute, int second = 0)
{
    // Minutes and seconds count from nine o'clock and must stay within 0 to 59, as QTime takes no
    // others. Longer spans are therefore made with addSecs().
    return QDateTime({2026, 3, 1}, {9, minute, second});
}

// The expected rows follow from the gaps. The first message brings a time line, a name and a
// bubble. The second comes 30 seconds later and brings only a name and a bubble. The third comes
// 61 seconds after that and gets a time line again: 3 + 2 + 3 = 8 rows.
TEST_F(ZendryComponents, BubblesGoLeftForOwnMessagesRightForOthersWithATimeLineAfterEachPause)
{
    auto& chat = ui.show<RCChatZendry>();
    EXPECT_EQ(chat.backgroundSkin(), "zendry/ChatBgSkin");
    chat.receiveMsgSava({SELF, "Me", 0, "", at(0), "mine"});
    // The third and fourth values are the recipient's ID and name, here set for a private message;
    // the messages to the whole class carry 0 and an empty name.
    chat.receiveMsgSava({HOST, "Teacher", SELF, "Me", at(0, 30), "theirs"});
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(1, 31), "later"});
    // Messages do not become rows at the moment they are received. They wait for their turn on the
    // clock, so it has to move on before the rows are read.
    Clock::advance(500ms);
    using K = BubbleRow;
    const QList<BubbleRow>& rows = chat.rows();
    // The count is asserted, not merely expected, because the loop below indexes eight rows and
    // would read past the end of a shorter list.
    ASSERT_EQ(rows.size(), 8);
    const BubbleRow::Kind kinds[] = {K::TimeLine,    K::OwnName,  K::OwnBubble, K::OtherName,
                                     K::OtherBubble, K::TimeLine, K::OtherName, K::OtherBubble};
    for (int each = 0; each < 8; ++each)
        EXPECT_EQ(rows[each].kind, kinds[each]) << each;
    EXPECT_EQ(rows[3].text, "Teacher") << "a private message names no recipient";
    EXPECT_EQ(chat.backgroundSkin(), "zendry/ChatBgWithoutImgSkin");
    EXPECT_EVENTUALLY(ui.shows(localized("MySelf")));
    EXPECT_TRUE(ui.has("ownBubble"));
    EXPECT_TRUE(ui.has("otherBubble"));
    EXPECT_LT(ui.bounds("ownBubble").left(), ui.bounds("otherBubble").left());
    // Each tail points out of its plate to the speaker's side, in the plate's colour.
    const QImage own = ui.grab("ownBubble");
    // The sample points mirror each other: x = 3 from the left for the own bubble and width - 4,
    // the fourth pixel from the right, for the other. In an image 100 pixels wide these are
    // columns 3 and 96.
    const QImage other = ui.grab("otherBubble");
    EXPECT_EQ(own.pixelColor(3, 10), own.pixelColor(own.width() / 2, 6));
    EXPECT_EQ(other.pixelColor(other.width() - 4, 10), other.pixelColor(other.width() / 2, 6));

    // A notice shows nothing, but counts as the last message's time.
    chat.appInfo({AppInfo::APP_EVENT_PROMPT, "status"});
    Clock::advance(300ms);
    EXPECT_EQ(chat.rows().size(), 8);
}

// The computer's clock is set back by an hour between two messages: the later one is marked with its time of day.
TEST_F(ZendryComponents, AClockSetBackMarksTheTimeOfTheNextBubble)
{
    auto& chat = ui.show<RCChatZendry>();
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(30), "before"});
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(30).addSecs(-3600), "after"});
    // This is 8:30:30, half an hour past the hour that was set back and 30 seconds after the
    // message before it. It gets no time line, which shows that the pause is measured from the
    // latest message and not from the latest time seen, 9:30:00.
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(30).addSecs(-3570), "soon after"});
    Clock::advance(500ms);
    QList<BubbleRow::Kind> kinds;
    for (const BubbleRow& row : chat.rows())
        kinds << row.kind;
    using K = BubbleRow;
    EXPECT_EQ(kinds, (QList<BubbleRow::Kind>{K::TimeLine, K::OtherName, K::OtherBubble, K::TimeLine, K::OtherName,
                                             K::OtherBubble, K::OtherName, K::OtherBubble}));
}

// A lost link comes back as another node; a message of this user's that waited for its turn meanwhile is still its own.
TEST_F(ZendryComponents, AnOwnMessageShownAfterTheLinkCameBackAsAnotherNodeStaysOnTheOwnSide)
{
    auto& chat = ui.show<RCChatZendry>();
    chat.receiveMsgSava({SELF, "Me", 0, "", at(0), "mine"});
    // The clock has not moved since the message came in, so it is still waiting. Its side has to
    // be settled by the ID at its arrival: compared only when shown, sender 7 would meet node 1007
    // and land among the others.
    config().nodeID = SELF + 1000;
    Clock::advance(100ms);
    ASSERT_EQ(chat.rows().size(), 3);
    EXPECT_EQ(chat.rows()[2].kind, BubbleRow::OwnBubble);
}

// As the panel's history does: a bubble of figures and signs reads as it was written on a Persian computer too.
TEST_F(ZendryComponents, ABubbleOfFiguresReadsAsWrittenOnAComputerThatTypesFromTheRight)
{
    // When this answers false the test ends here with nothing checked, since the direction at
    // stake depends on the computer's locale.
    if (!isInMachineLocale("fa_IR.UTF-8"))
        return;
    auto& chat = ui.show<RCChatZendry>();
    chat.receiveMsgSava({SELF, "Me", 0, "", at(0), "12:30 - 3,5"});
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(0, 1), "اتاق 1 - 2"});
    Clock::advance(500ms);

    QQuickItem* own = waitForTextEnding("ownBubble/msgLabel", "12:30 - 3,5");
    QQuickItem* other = waitForTextEnding("otherBubble/msgLabel", "اتاق 1 - 2");
    ASSERT_TRUE(own && other);
    // Digits and signs have no strong direction of their own, so in a Persian locale they would be
    // laid out from the right unless told otherwise. The other message begins with Persian
    // letters, which do set a direction, and must keep it.
    EXPECT_TRUE(setsFiguresFromTheLeft(own));
    EXPECT_FALSE(setsFiguresFromTheLeft(other));
}

// A bubble's words start at its left edge, in Arabic or Hebrew too, as in every other bubble: set from the right, a
// short message would stand apart from the tail it comes out of.
TEST_F(ZendryComponents, EveryBubbleStartsAtTheLeftInAnyScript)
{
    auto& chat = ui.show<RCChatZendry>();
    chat.receiveMsgSava({SELF, "Me", 0, "", at(0), "مرحبا"});
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(0, 1), "שלום"});
    // The sender's name is Arabic while the words are Latin, so this also covers a name and a text
    // that run in different directions.
    chat.receiveMsgSava({HOST, "سلمى", 0, "", at(0, 2), "hello"});
    Clock::advance(500ms);
    // Waiting for exactly three labels matters, as the loop below would pass without checking
    // anything if none were found.
    ASSERT_EVENTUALLY(findItems("msgLabel").size() == 3);
    for (QQuickItem* label : findItems("msgLabel"))
        EXPECT_EQ(label->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignLeft))
            << qPrintable(label->property("text").toString());
}

// Messages 61 seconds apart each bring a time line, a name and a bubble, so 33 of them fill the
// list exactly: 33 * 3 = 99. The limit counts rows, not messages.
TEST_F(ZendryComponents, TheListKeepsNinetyNineElementsAndPushesOutTheOldestOneByOne)
{
    auto& chat = ui.show<RCChatZendry>();
    for (int message = 0; message < 33; ++message)
        chat.receiveMsgSava({HOST, "Teacher", 0, "", at(0).addSecs(61 * message), QString::number(message)});
    Clock::advance(5s);
    ASSERT_EQ(chat.rows().size(), 99);
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(0).addSecs(61 * 40), "last"});
    Clock::advance(200ms);
    ASSERT_EQ(chat.rows().size(), 99);
    // Its time line, name line and bubble each pushed out the oldest element of its own.
    EXPECT_EQ(chat.rows().first().kind, BubbleRow::TimeLine);
    // The new message added three rows and took three from the front, which were those of message
    // "0". Index 2, where the bubble of "0" stood, now holds the bubble of "1".
    EXPECT_EQ(chat.rows()[2].text, "1");
    EXPECT_EQ(chat.rows().last().text, "last");
}

// A recording played again from its start brings its messages again: the bubbles of the first run go, and the first
// message once more gets its time line.
TEST_F(ZendryComponents, ARecordingPlayedAgainShowsItsBubblesOnce)
{
    auto& chat = ui.show<RCChatZendry>();
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(0), "Hello"});
    chat.receiveMsgSava({SELF, "Me", 0, "", at(0, 20), "Hi"});
    Clock::advance(500ms);
    // The second message follows after 20 seconds and gets no time line, hence 3 + 2 rows.
    ASSERT_EQ(chat.rows().size(), 5);

    chat.clearMessages();
    EXPECT_TRUE(chat.rows().isEmpty());
    EXPECT_EVENTUALLY(!ui.has("otherBubble") && !ui.has("ownBubble"));
    // The same message as at the start, with a time earlier than the last one shown before the
    // clearing. It must come out as in the first run, with time line, name and bubble.
    chat.receiveMsgSava({HOST, "Teacher", 0, "", at(0), "Hello"});
    Clock::advance(200ms);
    ASSERT_EQ(chat.rows().size(), 3);
    EXPECT_EQ(chat.rows().first().kind, BubbleRow::TimeLine);
    EXPECT_EVENTUALLY(ui.has("otherBubble/msgLabel:Hello"));
}

TEST_F(ZendryComponents, TheSendButtonTakesThePagesTextAsItIsAndAnObserverCannotSend)
{
    auto& chat = ui.show<RCChatZendry>();
    Recorder<QString> sent(chat, RCChatEvent::SEND_MESSAGE);
    auto* page = makeView<TypedPage>(&chat);
    // Attaching the page already calls its cleanMessage(), so text put into typed before this line
    // would be lost.
    chat.setInputPage(page);
    EXPECT_EQ(page->source, "msgZendryIFrame.html");
    page->typed = " hello ";
    ui.tap("send");
    page->typed = "";
    ui.tap("send");
    // With a page attached the text goes out untouched: the spaces around it stay, and even an
    // empty text is sent. The plain field in the next test holds back a text of spaces only.
    EXPECT_EQ(sent, (std::vector<QString>{" hello ", ""}));
    EXPECT_EQ(page->cleaned, 3) << "once when built, once after each send";

    config().userRole = "invisible";
    auto& observer = ui.show<RCChatZendry>();
    EXPECT_FALSE(ui.has("inputPanel"));
    Recorder<QString> observed(observer, RCChatEvent::SEND_MESSAGE);
    // The draft is filled so that an empty text cannot be the reason for nothing being sent. The
    // handler is called directly because an observer has no input panel with a button to tap.
    observer.setDraft("psst");
    observer.sendchatClickHandler();
    EXPECT_TRUE(observed.empty());
}

// Return and the button both send the draft. The text of three spaces is not sent, yet the draft
// is empty afterwards as well.
TEST_F(ZendryComponents, ThePlainFieldSendsWhatIsTypedAndClearsItself)
{
    auto& chat = ui.show<RCChatZendry>();
    Recorder<QString> sent(chat, RCChatEvent::SEND_MESSAGE);
    ui.type("chatInput", "hello");
    ui.press(Qt::Key_Return);
    ui.type("chatInput", "   ");
    ui.tap("send");
    EXPECT_EQ(sent, (std::vector<QString>{"hello"}));
    EXPECT_EQ(chat.draft(), "");
}

// ---- The microphone meter ----

TEST_F(ZendryComponents, TheMeterLightsTwoBarsAStep)
{
    // A step spans 20 units and includes its lower bound: 80 gives 5, while 79.9 still gives 4.
    // The bottom step is reached at 1, 0.5 counts as silence, and a negative level gives 0 too.
    const std::pair<double, int> steps[] = {{80, 5},   {100, 5}, {79.9, 4}, {60, 4}, {40, 3}, {20, 2},
                                            {19.9, 1}, {1, 1},   {0.5, 0},  {0, 0},  {-1, 0}};
    for (const auto& [level, step] : steps)
        EXPECT_EQ(RCMicLevelLine::stepOf(level), step) << level;

    auto& meter = ui.show<RCMicLevelLine>();
    meter.startUpdataMicLevel();
    // Level 65 lies between 60 and 80, which is step 4, and two bars a step make eight lit bars.
    config().micLevelChainTable.add({SELF, 65});
    Clock::advance(200ms);
    EXPECT_EQ(meter.shownLevel(), 4);
    // The lowest eight of the ten bars are drawn lit, in a pupil's colours.
    for (int bar = 1; bar <= RCMicLevelLine::BARS; ++bar) {
        // Bars are numbered from the top, so the lit ones are 3 to 10 and the two dark ones are 1
        // and 2.
        const QColor drawn = ui.property("micLevel" + QString::number(bar), "color").value<QColor>();
        EXPECT_EQ(drawn, QColor(bar >= 3 ? 0xbac4cc : 0x6f9aca)) << bar;
    }
    meter.stopUpdataMicLevel();
    EXPECT_EQ(meter.shownLevel(), 0);
}

TEST_F(ZendryComponents, FiftySilentSamplesOfTheUserRaiseOneReportAndASoundStartsTheCountAgain)
{
    auto& meter = ui.show<RCMicLevelLine>();
    Recorder<NoBody> reports(meter, RCMainFrameEvent::NO_VOICE_ZENDRY);
    // Feeds one sample per turn and moves the clock by 200 ms, so that the meter takes it before
    // the next one is added. The host's loud level comes along each time: if it counted, no run of
    // silence would ever build up.
    const auto samples = [&](int count, int level) {
        for (int each = 0; each < count; ++each) {
            config().micLevelChainTable.add({HOST, 90}); // the others' are passed over
            config().micLevelChainTable.add({SELF, level});
            Clock::advance(200ms);
        }
    };
    meter.startUpdataMicLevel();
    samples(49, 0);
    // One audible sample after 49 silent ones sets the count back to zero. The next 49 therefore
    // raise no report, and the one after them is the fiftieth.
    samples(1, 30);
    samples(49, 0);
    EXPECT_TRUE(reports.empty());
    samples(1, 0);
    EXPECT_EQ(reports.size(), 1);
    // A report also starts the count anew. These 30 silent samples are the first part of the
    // second run of 50.
    samples(30, 0);
    // Stopped, it takes nothing; started again, it goes on counting.
    meter.stopUpdataMicLevel();
    samples(10, 0);
    meter.startUpdataMicLevel();
    // The count stands at 30 + 19 = 49 here. Had the ten samples added during the stop been
    // counted, it would have passed 50 and a second report would already be there.
    samples(19, 0);
    EXPECT_EQ(reports.size(), 1);
    samples(1, 0);
    EXPECT_EQ(reports.size(), 2);
}

// ---- The document picker ----

class ZendryPicker : public ZendryComponents {
protected:
    RCDocSharing& document(int tabID, const QString& name, qint64 size = 0)
    {
        auto* doc = makeView<RCDocSharing>(&ui.stage());
        doc->setTabID(tabID);
        doc->docName = name;
        doc->docSize = size;
        doc->docUploadDate = "2026-12-29 09:05:00";
        return *doc;
    }
    // Builds and opens the picker on the first call and hands out the same one afterwards. The
    // clock is moved past the fade-in, so the picker is fully open when a test taps on it. A later
    // call does not reopen a picker that has been closed.
    RCDocument& picker()
    {
        if (!m_picker) {
            m_picker = makeView<RCDocument>(&ui.stage());
            m_picker->open(Popup::Modal);
            Clock::advance(RCDocument::FADE_IN);
        }
        return *m_picker;
    }

private:
    QPointer<RCDocument> m_picker;
};

TEST_F(ZendryPicker, ListsPageByFive)
{
    struct Case {
        int documents;
        QList<int> rowsPerPage;
    };
    // The length of each list is the number of pages expected. No documents still make one page,
    // with no rows on it; twelve make three pages of 5, 5 and 2.
    const Case cases[] = {{0, {0}}, {5, {5}}, {6, {5, 1}}, {12, {5, 5, 2}}};
    for (const Case& each : cases) {
        QList<DocumentEntry> entries;
        for (int number = 0; number < each.documents; ++number)
            entries << DocumentEntry{.tabID = QString::number(number), .docName = QString::number(number)};
        auto* shown = makeView<RCDocumentList>(&ui.stage());
        shown->setDocArrayList(entries);
        shown->createDocList();
        QList<int> pages{int(shown->items().size())};
        // Starts at 1 because the rows of the first page were already read from the freshly built
        // list.
        for (int page = 1; page < each.rowsPerPage.size(); ++page) {
            shown->nextPage();
            pages << int(shown->items().size());
        }
        EXPECT_EQ(pages, each.rowsPerPage) << each.documents;
        const int last = shown->currentPage();
        shown->nextPage();
        EXPECT_EQ(shown->currentPage(), last) << "next on the last page";
        // Walks back to the first page, where one more step back must change nothing, just as a
        // step beyond the last page did.
        while (shown->currentPage() > 1)
            shown->prePage();
        shown->prePage();
        EXPECT_EQ(shown->currentPage(), 1);
        EXPECT_EQ(shown->items().size(), std::min(each.documents, 5));
        shown->discard();
    }
}

TEST_F(ZendryPicker, SizesShowInMegabytesWithTwoDecimals)
{
    // A megabyte here is 1024 * 1024 bytes: 1572864 / 1048576 = 1.5. Sizes too small for two
    // decimals, such as 1023 bytes, show as zero rather than in a smaller unit.
    const std::pair<qint64, const char*> sizes[] = {{1572864, "1.50M"}, {0, "0.00M"}, {1023, "0.00M"}};
    for (const auto& [bytes, shown] : sizes)
        EXPECT_EQ(DocumentEntry{.docSize = bytes}.sizeText(), shown);
}

TEST_F(ZendryPicker, ProgressShowsOnlyOnTheUploadTabAndAnAddedDocumentEndsIt)
{
    RCDocument& files = picker();
    files.showDocProcess(42, "upload.process");
    EXPECT_TRUE(ui.shows(localized("DocSharingUpProgressingZendry") + "42%"));
    files.showDocProcess(60, RCDocumentEvent::SERVER_PROCESSING);
    EXPECT_TRUE(ui.shows(localized("DocSharingProcessingZendry") + "60%"));

    ui.tap("myFilesTab");
    // A report that comes while another tab is open neither switches the tab nor shows the
    // progress there, but it is remembered and appears once the upload tab is opened.
    files.showDocProcess(70, RCDocumentEvent::SERVER_PROCESSING);
    EXPECT_EQ(files.viewKind(), RCDocument::MYDOC_VIEW);
    EXPECT_FALSE(ui.has("progressDisplay"));
    ui.tap("uploadTab");
    EXPECT_TRUE(ui.has("progressDisplay")) << "the flag stayed";
    files.showDocProcess(100, RCDocumentEvent::LOAD_PROCESSING);
    EXPECT_FALSE(files.progressShown());
    EXPECT_TRUE(ui.has("choseFile"));

    // Progress is started once more so that the added document, and not the finished loading
    // above, is what ends it.
    files.showDocProcess(10, "upload.process");
    files.addDocument(&document(11, "lesson.pdf", 1572864), RCDocument::DOC_TYPE_MY);
    EXPECT_FALSE(files.progressShown());
    ui.tap("myFilesTab");
    EXPECT_TRUE(ui.shows("lesson.pdf"));
    EXPECT_TRUE(ui.shows("1.50M"));
    EXPECT_TRUE(ui.shows("2026-12-29 09:05:00"));
}

TEST_F(ZendryPicker, MyFilesKeepEachTabOnceAndAwayFromTheClassesFiles)
{
    RCDocument& files = picker();
    RCDocSharing& prepared = document(5, "prepared.pdf");
    files.addDocument(&prepared, RCDocument::DOC_TYPE_SYSTEM);
    files.addDocument(&prepared, RCDocument::DOC_TYPE_SYSTEM);
    // The document is already among the class's files under tab 5, so it is not taken into the
    // user's own. The order matters: the class's entry has to be there first.
    files.addDocument(&prepared, RCDocument::DOC_TYPE_MY);
    RCDocSharing& own = document(6, "own.pdf");
    files.addDocument(&own, RCDocument::DOC_TYPE_MY);
    files.addDocument(&own, RCDocument::DOC_TYPE_MY);
    EXPECT_EQ(files.systemFiles().size(), 2) << "the class's files are listed as often as they come";
    ASSERT_EQ(files.myFiles().size(), 1);
    EXPECT_EQ(files.myFiles().first().docName, "own.pdf");
    // A document that comes in while a list is read leaves that list on the screen.
    ui.tap("systemFilesTab");
    files.addDocument(&document(7, "later.pdf"), RCDocument::DOC_TYPE_MY);
    EXPECT_EQ(files.viewKind(), RCDocument::SYSDOC_VIEW);
    EXPECT_TRUE(ui.has("documentList/documentItem/docName:prepared.pdf"));
    EXPECT_FALSE(ui.has("choseFile"));
}

TEST_F(ZendryPicker, ARefusedUploadLeavesMyFiles)
{
    RCDocument& files = picker();
    RCDocSharing& refused = document(8, "huge.exe");
    files.addDocument(&refused, RCDocument::DOC_TYPE_MY);
    ASSERT_EQ(files.myFiles().size(), 1);
    // The document's own view sends the error, not the picker. The picker has to react to the
    // views it lists and take out the matching entry.
    refused.send(RCDocumentEvent::UPLOAD_ERROR);
    EXPECT_TRUE(files.myFiles().isEmpty());
}

TEST_F(ZendryPicker, ChoosingADocumentClosesThePickerFirst)
{
    RCDocument& files = picker();
    RCDocSharing& doc = document(9, "chosen.pdf");
    files.addDocument(&doc, RCDocument::DOC_TYPE_MY);
    // Starts as true, so the final check holds only if the listener ran and found the picker
    // closed. The state is read inside the listener because, after the tap, the order of closing
    // and announcing could no longer be told.
    bool openWhenChosen = true;
    RCSharingBase* chosen = nullptr;
    files.listen(RCDocumentEvent::OPEN_DOCUMENT, &ui.stage(), [&](RCSharingBase* view) {
        openWhenChosen = files.isOpen();
        chosen = view;
    });
    ui.tap("myFilesTab");
    ui.tap("documentItem/openButton");
    EXPECT_EQ(chosen, &doc);
    EXPECT_FALSE(openWhenChosen);
    // The picker is opened directly, as picker() would only return the existing one without
    // opening it.
    files.open(Popup::Modal);
    Clock::advance(RCDocument::FADE_IN);
    EXPECT_EQ(files.viewKind(), RCDocument::MYDOC_VIEW) << "it opens again on the tab it was on";

    // At the class's end the views that no tab holds go.
    files.release(nullptr);
    Clock::advance(10ms);
    // The entry itself stays in the list; only its pointer to the view becomes null. Code that
    // reads an entry after the release must check for that.
    EXPECT_EVENTUALLY(files.myFiles().first().doc.isNull());
}

// ---- The groups ----

TEST_F(ZendryComponents, TheVideoGroupHasTwoSlotsTheOtherAboveTheUsersOwn)
{
    auto& group = ui.show<RCVideoGroupWebZendry>();
    group.setSize({320, 485});
    // Laying out twice must not add the slots again, so the count below stays at two.
    group.normalLayout();
    group.normalLayout();
    EXPECT_EQ(group.groupBox().count(), 2);
    EXPECT_EQ(group.groupBox().indexOf(&group.otherVideo()), 0);
    EXPECT_EQ(group.otherVideo().size(), QSizeF(320, 240));
    // The upper slot ends at its y + 240, and the user's own may begin right there or lower. Two
    // slots of 240 fit into the height of 485 with 5 to spare.
    EXPECT_LT(group.otherVideo().y() + 240, group.myVideo().y() + 1);
    EXPECT_EQ(mediaSettings().camWidth, 320);
}

TEST_F(ZendryComponents, ASharingGroupShowsNoBarAndRemovingAHiddenViewKeepsTheShownOne)
{
    auto& group = ui.show<RCSharingGroupWebZendry>(SharingComType::whiteboard);
    EXPECT_FALSE(group.isTitleBarShown());
    RCSharingBase* first = makeView<RCDocSharing>(&ui.stage());
    // Held through a QPointer, which turns null if the view is destroyed, so the last check can
    // tell a removed view from a deleted one.
    QPointer<RCSharingBase> second = makeView<RCDocSharing>(&ui.stage());
    first->setTabID(1);
    second->setTabID(2);
    group.addItem(first, "first");
    group.addItem(second, "second");
    EXPECT_EQ(group.shownView(), first) << "a view that is not marked to show is only listed";
    // The number is not a zero-based index: 2 removes the second view, whose tab ID is 2, and 3
    // matches no view, so the call answers false and the list stays as it was.
    EXPECT_FALSE(group.removeItemAt(3));
    EXPECT_TRUE(group.removeItemAt(2));
    EXPECT_EQ(group.shownView(), first);
    EXPECT_NE(second->parentItem(), first->parentItem()) << "nothing stands beside the shown view";
    EXPECT_FALSE(group.isTitleBarShown());
    EXPECT_FALSE(second.isNull()) << "a removed view is kept for the picker";
}

} // namespace
} // namespace mirvala::test
