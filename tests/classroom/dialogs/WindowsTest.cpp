/*
 * Drives the classroom's small windows as a user would, by typing, tapping and pressing keys, and
 * reads the results from the screen, the events the windows send, the clipboard, the opened links,
 * saved files and the pending log. A shared fixture makes each window, opens it and lets the test
 * clock run before the test goes on. Configuration and settings are set before the step that
 * should pick them up, so their order matters. Tests that need a portal start local servers and
 * wait for their answers, since these come asynchronously.
 */
#include "classroom/dialogs/prompts/PlugInPrompt.h"
#include "classroom/dialogs/windows/AboutFeedback.h"
#include "classroom/dialogs/windows/RCClassNote.h"
#include "classroom/dialogs/windows/RCGrabHost.h"
#include "classroom/dialogs/windows/RCInviting.h"
#include "classroom/dialogs/windows/SeekHelp.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "foundation/Config.h"
#include "foundation/LogUploader.h"
#include "foundation/Settings.h"
#include "runtime/Texts.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/ui/Ui.h"

#include "ContactSheet.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrlQuery>

namespace mirvala::test {
namespace {

class Windows : public testing::Test {
protected:
    // Makes a new window on each call. To see what a window kept or forgot, a test must call
    // open() on the window it already holds; a second call here would give it a fresh one.
    template <class T>
    T& open()
    {
        T* window = makeView<T>(&owner);
        window->center();
        window->open();
        // Reopening a window through its own open() skips this wait, so tests that look at the
        // screen right after reopening advance the clock themselves.
        ui.advanceClock(500ms);
        return *window;
    }

    Ui ui{"desktop"};
    // Declared after ui and so destroyed before it: whatever ends with the owner ends while ui
    // still exists.
    QObject owner;
};

TEST_F(Windows, FeedbackSendsTheRemarkAndTheContactAndForgetsThem)
{
    auto& feedback = open<RCFeedback>();
    Recorder sent(feedback, RCFeedbackEvent::NAME);
    ui.type("contactArea", "anna@school.example");
    ui.tap("RCFeedback/closeButton");
    feedback.open();
    EXPECT_EQ(ui.property("contactArea", "text"), "anna@school.example") << "closing keeps what was typed";

    ui.tap("inputArea");
    ui.typeText("The sound");
    // Return writes a line break into the remark and does not commit the form, as the newline in
    // the sent text shows.
    ui.press(Qt::Key_Return);
    ui.typeText("breaks up");
    ui.tap("commitButton");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], "The sound\nbreaks up,联系方式：anna@school.example");
    EXPECT_FALSE(feedback.isOpen());

    feedback.open();
    EXPECT_EQ(ui.property("contactArea", "text"), "");
    // Both fields are empty now, yet the event still goes out: what remains is the comma and the
    // contact label with nothing around them.
    ui.tap("commitButton");
    EXPECT_EQ(sent.at(1), ",联系方式：");
}

// Tab leaves the remark for the contact, as in any form, and Shift+Tab comes back: neither writes a tab into the
// remark, where the contact typed next would otherwise go.
TEST_F(Windows, TabGoesBetweenTheFeedbacksFieldsAndWritesNoTab)
{
    auto& feedback = open<RCFeedback>();
    Recorder sent(feedback, RCFeedbackEvent::NAME);
    ui.tap("inputArea");
    ui.typeText("声音断断续续");
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.property("contactArea", "activeFocus").toBool());
    ui.typeText("anna@school.example");
    ui.press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(ui.property("inputArea", "activeFocus").toBool());
    // The mark must land right behind the Chinese words. A tab written on the way out, or a caret
    // put back at the start, would show up in the sent text.
    ui.typeText("!");
    ui.tap("commitButton");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0], "声音断断续续!,联系方式：anna@school.example");
}

TEST_F(Windows, AboutShowsTheBuild)
{
    open<RCAbout>();
    // The label and its value are looked for as one text, so the value has to follow the label
    // directly.
    EXPECT_TRUE(ui.shows(localized("publishVersion") + config().publishVersion, "RCAbout"));
    EXPECT_TRUE(ui.shows(localized("svnLastChangeRev") + config().svnLastChangeRev, "RCAbout"));
}

TEST_F(Windows, TheInvitationShowsTheLinksOfTheMomentAndCopiesThem)
{
    auto& inviting = open<RCInviting>();
    EXPECT_EQ(ui.property("normalRow/address", "text"), "") << "nothing before the first join";
    inviting.close();

    // The links change while the window is closed, so the copies below match only if the window
    // takes them up after it was made. The escaped %26 must reach the clipboard as it stands:
    // decoded to &, it would cut the password short in the query.
    config().hostURL = "http://portal.example/qz/attend.do?meetingNumber=100001&userRole=host&password=a%26b";
    config().normalURL = "http://portal.example/qz/attend.do?meetingNumber=100001&userRole=normal&password=";
    inviting.open();
    ui.tap("hostRow/copyButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), config().hostURL);
    ui.tap("normalRow/copyButton");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), config().normalURL);
    EXPECT_FALSE(ui.has("mailSection"));
    inviting.generateQRCode(config().normalURL);
    // The smallest QR code is 21 modules wide, so a narrower picture could not hold one.
    EXPECT_GE(inviting.qrCode().width(), 21);

    config().customer = Config::customerPellux;
    open<RCInviting>();
    // The first window is still open and was made before the customer changed. The count runs over
    // both windows, so one row means that the second has none.
    EXPECT_EQ(ui.count("RCInviting/hostRow"), 1) << "only the first one has it";
}

TEST_F(Windows, TheMailListTakesSixAddressesAndTheEntry)
{
    auto& inviting = open<RCInviting>();
    Recorder sent(inviting, RCInviteEvent::NAME);
    inviting.setEntry("nobody");
    inviting.addAddress();
    EXPECT_EQ(inviting.entryPrompt(), localized("EmailAddressInvalid"));
    // Seven tries for six places: the bare @school.example is accepted first, p1 to p5 fill the
    // list, and p6 is refused with the prompt about the maximum.
    for (int n = 0; n < 7; ++n) {
        inviting.setEntry(n ? QString("p%1@school.example").arg(n) : "@school.example");
        inviting.addAddress();
    }
    EXPECT_EQ(inviting.addresses().size(), RCInviting::MAX_INVITE_ADDRESS);
    EXPECT_EQ(inviting.entryPrompt(), localized("EmailMAXNum"));
    // Takes out the bare @school.example at the head, which leaves p1 to p5. The same text then
    // goes into the entry, to show that sending leaves it out there.
    inviting.removeAddress(0);
    inviting.setEntry("@school.example");
    inviting.sendInvitation();
    // A semicolon follows each address, the last one included.
    EXPECT_EQ(sent.at(0), "p1@school.example;p2@school.example;p3@school.example;p4@school.example;p5@school.example;")
        << "an entry that begins with @ is not sent";
    EXPECT_FALSE(inviting.isOpen());
}

TEST_F(Windows, TheClassNoteSavesUtf8WhereTheUserChoosesAndLogsNoContent)
{
    // The parts of the date and time are joined without padding: 2026, 7, 4, 9, 5 and 3 give
    // 202674953, and a second of zero still writes its 0.
    for (const auto& [at, name] : {std::pair(QDateTime({2026, 7, 4}, {9, 5, 3}), "202674953.txt"),
                                   std::pair(QDateTime({2026, 12, 31}, {23, 59, 0}), "2026123123590.txt")}) {
        EXPECT_EQ(RCClassNote::fileName(at), name);
    }

    auto& note = open<RCClassNote>();
    note.setSize({600, 400});
    ui.tap("saveButton");
    EXPECT_TRUE(ui.has("RCClassNote")) << "an empty note asks nothing";

    // A press anywhere on the empty page, not only on its first line, is where the writing starts.
    const QString secret = "Pythagoras: a²+b²=c² 勾股定理";
    ui.tap("RCClassNote", {0.5, 0.6});
    ui.typeText(secret);
    // No file has been chosen through willChooseFile yet, so this save counts as the cancelled
    // one.
    ui.tap("saveButton");
    EXPECT_EQ(note.note(), secret) << "cancelling keeps the note";

    const QString path = scratchPath("note.txt");
    // Has to come before the tap, which opens the save dialog that this answers.
    ui.willChooseFile(path);
    ui.tap("saveButton");
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), secret);
    EXPECT_EQ(note.note(), secret) << "saving keeps the note";
    // Looks for one word and not for the whole note, so that a note logged in part is caught too.
    EXPECT_FALSE(LogUploader::instance().pendingText().contains("Pythagoras"));
    // The same wait after the failed save below is long enough for the notice to appear, which
    // gives its absence here a meaning.
    ui.advanceClock(1s);
    EXPECT_FALSE(ui.shows(localized("ClassNoteNotSaved")));

    // Saved again where the disk is full, the note keeps the file saved before, the log tells no completion, and the
    // user, whose save dialog closed as after any save, is told that the note is not in the file.
    ui.typeText(" more");
    {
        // Lives for this block alone, so the disk has room again before the file is read back.
        const FullDisk full;
        ui.willChooseFile(path);
        ui.tap("saveButton");
    }
    EXPECT_EQ(QString::fromUtf8(readFile(path)), secret);
    EXPECT_EQ(note.note(), secret + " more");
    ui.advanceClock(1s);
    EXPECT_TRUE(ui.shows(localized("ClassNoteNotSaved")));
    EXPECT_TRUE(note.holdsUnsavedText());
    // The log is counted over the whole test: one completion from the good save and one error from
    // the full disk. The empty note and the cancelled dialog add nothing to either.
    EXPECT_EQ(LogUploader::instance().pendingText().count("onSaveComplete"), 1);
    EXPECT_EQ(LogUploader::instance().pendingText().count("onSaveIoError"), 1);
}

TEST_F(Windows, TheHostPasswordIsCheckedByThePortal)
{
    LocalServers servers;
    servers.configureFor(UserType::Attendee, "Anna");
    config().hostKey.reset();
    auto& dialog = open<RCGrabHost>();
    Recorder accepted(dialog, RCGrabHost::PASSWORD_CORRECT);

    for (const char* wrong : {"teacher", ""}) {
        ui.type("passwordInput", wrong);
        ui.press(Qt::Key_Return);
        // The portal answers over HTTP, so the outcome is read after the check has ended. A
        // refusal empties the field, unlike a check without an answer, which keeps the text.
        EXPECT_EVENTUALLY(!dialog.isChecking());
        EXPECT_EQ(dialog.password(), "");
        EXPECT_TRUE(dialog.isOpen());
        EXPECT_FALSE(ui.has("RCGrabHost/hint")) << "a refusal says nothing";
    }
    EXPECT_TRUE(accepted.empty());

    ui.type("passwordInput", Portal::DEMO_HOST_KEY);
    ui.tap("conformButton");
    EXPECT_EVENTUALLY(!dialog.isOpen());
    EXPECT_EQ(accepted.size(), 1);
    EXPECT_FALSE(LogUploader::instance().pendingText().contains(Portal::DEMO_HOST_KEY));

    servers.portal().http().stop();
    dialog.open();
    // The portal accepts this text once it is back, so the retry further down succeeds without any
    // new typing.
    ui.type("passwordInput", "teach");
    ui.tap("conformButton");
    EXPECT_EVENTUALLY(!dialog.isChecking());
    EXPECT_EQ(dialog.password(), "teach") << "without an answer the text stays for another try";
    EXPECT_TRUE(ui.shows(localized("GrabHostNotChecked"), "RCGrabHost/hint"))
        << "a check that could not be made is not left looking like a button that does nothing";
    EXPECT_EQ(accepted.size(), 1);

    // Listens on the port it had before, so that the address the dialog already uses reaches it
    // again.
    ASSERT_TRUE(servers.portal().http().listen(servers.portal().http().port()));
    ui.tap("conformButton");
    // Read right after the tap without waiting: the hint must go when the try starts, not when its
    // answer comes.
    EXPECT_FALSE(ui.has("RCGrabHost/hint")) << "the next try clears the hint";
    EXPECT_EVENTUALLY(!dialog.isOpen());
    EXPECT_EQ(accepted.size(), 2);
}

// The participant rows of every edition open the host application from an entry: it says what the entry said.
TEST_F(Windows, TheHostApplicationIsTitledAsTheEntriesThatOpenIt)
{
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        auto& dialog = open<RCGrabHost>();
        const QString title = dialog.property("title").toString();
        // The window title and the entries take their words from separate text keys. Changing the
        // translation of one key alone, in either language, fails here.
        EXPECT_EQ(title, localized("userListGrabHost")) << locale;
        EXPECT_EQ(title, localized("GrabHostClass")) << locale;
        dialog.discard();
    }
    setTextLocale("zh_CN");
}

// The owner vetoes an accepted password while the class is out of reach. Once it is back, the dialog opened again
// must not still say that there is no connection, nor that the last password could not be checked.
TEST_F(Windows, AHostApplicationOpenedAgainStartsWithoutTheLastTrysHint)
{
    LocalServers servers;
    servers.configureFor(UserType::Attendee, "Anna");
    auto& dialog = open<RCGrabHost>();
    bool classInReach = false;
    // The reply is worked out anew for each accepted password, since classInReach is captured by
    // reference. A veto leaves the dialog open with the network hint.
    dialog.listen(RCGrabHost::PASSWORD_CORRECT, &owner, [&] { return classInReach ? Reply::Pass : Reply::Veto; });

    // An ASSERT that fails in here leaves this lambda and not the test, and it compiles only
    // because the lambda returns nothing.
    const auto failAndReopen = [&](const QString& hint) {
        ui.type("passwordInput", Portal::DEMO_HOST_KEY);
        ui.press(Qt::Key_Return);
        EXPECT_EVENTUALLY(ui.shows(hint, "RCGrabHost/hint"));
        ui.tap("RCGrabHost/closeButton");
        ASSERT_FALSE(dialog.isOpen());
        dialog.open();
        ui.advanceClock(500ms);
        EXPECT_FALSE(ui.has("RCGrabHost/hint")) << hint.toStdString();
        EXPECT_EQ(dialog.password(), Portal::DEMO_HOST_KEY) << "what was typed stays for the next application";
    };
    // Here the portal accepts the password and the owner vetoes it. In the second round the portal
    // is stopped, so the check itself fails and a different hint appears. Both must be gone on
    // reopening.
    failAndReopen(localized("SendFailedNetError"));
    servers.portal().http().stop();
    failAndReopen(localized("GrabHostNotChecked"));

    ASSERT_TRUE(servers.portal().http().listen(servers.portal().http().port()));
    classInReach = true;
    ui.tap("RCGrabHost/conformButton");
    EXPECT_EVENTUALLY(!dialog.isOpen());
}

// A slow portal must not make host, long after, someone who had closed the dialog and so given up applying.
TEST_F(Windows, AHostApplicationClosedBeforeThePortalAnswersIsWithdrawn)
{
    LocalServers servers;
    servers.configureFor(UserType::Attendee, "Anna");
    // Holds the portal's answers until the test gives them, which lets the dialog close while a
    // check is under way.
    std::vector<HttpServer::Respond> held;
    servers.portal().http().routeDeferred(
        HostPasswordCheck::PATH,
        [&](const HttpRequest&, HttpServer::Respond respond) { held.push_back(std::move(respond)); });
    auto& dialog = open<RCGrabHost>();
    Recorder accepted(dialog, RCGrabHost::PASSWORD_CORRECT);

    ui.type("passwordInput", Portal::DEMO_HOST_KEY);
    ui.press(Qt::Key_Return);
    // The request must have arrived before the dialog closes, or there would be no late answer to
    // give.
    EXPECT_EVENTUALLY(held.size() == 1);
    ui.tap("RCGrabHost/closeButton");
    ASSERT_FALSE(dialog.isOpen());
    held.back()(HttpReply::json(R"({"flag":"true"})"));
    EXPECT_EVENTUALLY(!dialog.isChecking());
    EXPECT_TRUE(accepted.empty()) << "the application was withdrawn";
    EXPECT_FALSE(dialog.isOpen());

    dialog.open();
    ui.advanceClock(500ms);
    EXPECT_EQ(dialog.password(), Portal::DEMO_HOST_KEY) << "what was typed stays for the next application";
    ui.tap("RCGrabHost/conformButton");
    // A second request shows that the approval given to the withdrawn application is not used for
    // the new one.
    EXPECT_EVENTUALLY(held.size() == 2) << "the dialog opened again asks anew";
    held.back()(HttpReply::json(R"({"flag":"true"})"));
    EXPECT_EVENTUALLY(!dialog.isOpen());
    EXPECT_EQ(accepted.size(), 1);
}

TEST_F(Windows, HelpNumbersTheWaysThatThereAreAndCallsTheMessenger)
{
    settings().messenger = "https://im.example/";
    settings().messengerSite = "Mirvala";
    config().helpMail = "help@school.example";
    // The blanks around the number are deliberate: the link below must carry uin=10001 without
    // them.
    config().qqNumber = {" 10001 "};
    config().phoneNumber = {"400-100-200"};
    auto& help = open<RCSeekHelp>();
    std::vector<QString> order;
    help.listen(RCInviteEvent::NAME, &owner, [&](const QString& mail) {
        order.push_back(mail);
        // Notes how many links had been opened when the event came. The 0 expected below proves
        // that the event ran before the link was opened.
        order.push_back(QString::number(ui.openedLinks().size()));
    });
    EXPECT_TRUE(ui.shows("1.", "RCSeekHelp") && ui.shows("2.", "RCSeekHelp"));
    EXPECT_EQ(ui.texts("phoneNumber"), QStringList{"400-100-200"});
    ui.tap("qqButton2");
    EXPECT_EQ(order, (std::vector<QString>{"help@school.example", "0"})) << "the invitation goes before the link";
    const QUrl link(ui.openedLinks().value(0));
    EXPECT_EQ(link.path(), "/Message/");
    EXPECT_EQ(QUrlQuery(link).query(), "uin=10001&websiteName=Mirvala&Menu=yes");

    settings().messengerSite.clear();
    // Without a site name the parameter stays in the query with an empty value; it is not dropped.
    EXPECT_EQ(ContactLinks::messengerChat("7").query(), "uin=7&websiteName=&Menu=yes");
    settings().messenger = "tencent://";
    ui.tap("qqButton1");
    EXPECT_EQ(ui.openedLinks().size(), 1) << "only http and https open";

    // With no messenger number left, the telephone moves up from 2 to 1, so the numbers shown
    // never start with a gap.
    config().qqNumber.clear();
    help.close();
    open<RCSeekHelp>();
    EXPECT_EQ(ui.count("qqButton1"), 0);
    EXPECT_TRUE(ui.shows("1.", "RCSeekHelp"));
    EXPECT_FALSE(ui.shows("2.", "RCSeekHelp"));
}

// A school that names no messenger page, as a default install does, has numbers in its class but nowhere to call them:
// the help offers the telephone alone, not two buttons that open nothing.
TEST_F(Windows, HelpOffersNoMessengerWhereNoMessengerPageIsSet)
{
    settings().messenger.clear();
    config().qqNumber = {"10001"};
    config().phoneNumber = {"400-100-200"};
    open<RCSeekHelp>();
    EXPECT_EQ(ui.count("qqButton1"), 0);
    EXPECT_FALSE(ui.shows(localized("outsideHelp1"), "RCSeekHelp"));
    EXPECT_TRUE(ui.shows("1.", "RCSeekHelp"));
    EXPECT_FALSE(ui.shows("2.", "RCSeekHelp"));
    EXPECT_EQ(ui.texts("phoneNumber"), QStringList{"400-100-200"});
}

// On a computer without a browser a click on a link opens nothing: the user is told so instead of being left waiting
// for a page, and tries again once there is a browser.
TEST_F(Windows, ALinkThatTheSystemHasNoBrowserForIsSaidSo)
{
    settings().messenger = "https://im.example/";
    config().qqNumber = {"10001"};
    config().loadSpeedSite = "https://plugin.example/setup";
    QQuickItem frame;
    PlugInDownloadOffer plugIn(frame, [](const QString&) {});
    const QString chat = ContactLinks::messengerChat("10001").toString();
    // Each case names the step that brings its button up. The help needs none, as it is opened
    // once before the loop and stays open, while the plug-in offer has to be made again for each
    // tap.
    const struct {
        const char* name;
        std::function<void()> show;
        const char* button;
        QString link;
    } links[] = {
        {"help's messenger", [] {}, "RCSeekHelp/qqButton1", chat},
        {"plug-in download", [&] { plugIn.offer("screen"); }, "RCPlugInDownLoadWindow/confirmButton",
         config().loadSpeedSite},
    };
    auto& help = open<RCSeekHelp>();
    for (const auto& link : links) {
        SCOPED_TRACE(link.name);
        // The opened links pile up over the cases, so each case compares against the count it
        // started with.
        const qsizetype opened = ui.openedLinks().size();
        ui.setBrowser(false);
        link.show();
        ui.tap(link.button);
        ASSERT_EVENTUALLY(ui.shows(localized("webNoBrowser").arg(link.link), "Alert"));
        EXPECT_EQ(ui.openedLinks().size(), opened);
        ui.tap("Alert/ok");
        // The first alert must be gone before the retry, because the last check of the pass
        // expects none on the screen.
        ASSERT_EVENTUALLY(!ui.has("Alert"));

        ui.setBrowser(true);
        link.show();
        ui.tap(link.button);
        EXPECT_EQ(ui.openedLinks().mid(opened), QStringList{link.link});
        ui.advanceClock(100ms);
        EXPECT_FALSE(ui.has("Alert"));
    }
    EXPECT_TRUE(help.isOpen());
}

// The box keeps its size whatever the fonts of the machine: the words before the number give way, never the number.
TEST_F(Windows, HelpShowsTheWholeTelephoneNumberInsideItsBox)
{
    setTextLocale("en_US");
    config().language = Config::LANGUAGE_EN;
    config().qqNumber = {"10001"};
    // A short and a long number in the same box: the long one shows whether the words in front of
    // it give up their room.
    for (const QString number : {"400-100-200", "+86 (010) 4001-0020-0088"}) {
        config().phoneNumber = {number};
        auto& help = open<RCSeekHelp>();
        const QRectF box = ui.bounds("RCSeekHelp");
        const QRectF shown = ui.bounds("phoneNumber");
        EXPECT_EQ(ui.texts("phoneNumber"), QStringList{number});
        EXPECT_FALSE(ui.property("phoneNumber", "truncated").toBool()) << qPrintable(number);
        EXPECT_LE(shown.right(), box.right()) << qPrintable(number);
        // The words must end before the number begins, so giving way means getting narrower and
        // not running underneath it.
        EXPECT_LE(ui.bounds("phoneHelp").right(), shown.left()) << qPrintable(number);
        EXPECT_EQ(ui.bounds("RCSeekHelp/titleBar").width(), box.width()) << qPrintable(number);
        // The next pass finds its items by name and expects a single number, so this window has to
        // go first.
        help.discard();
    }
}

TEST_F(Windows, LookRightInBothLanguages)
{
    config().qqNumber = {"10001"};
    config().phoneNumber = {"400-100-200"};
    config().normalURL = "http://portal.example/qz/attend.do?meetingNumber=100001&userRole=normal&password=1234";
    config().hostURL = "http://portal.example/qz/attend.do?meetingNumber=100001&userRole=host&password=teach";
    for (const char* locale : {"zh_CN", "en_US"}) {
        setTextLocale(locale);
        config().language = QString(locale) == "zh_CN" ? Config::LANGUAGE_CN : Config::LANGUAGE_EN;
        auto& note = open<RCClassNote>();
        note.setSize({500, 300});
        note.setNote("勾股定理 a²+b²=c²");
        // The note is already open with a size and text of its own, so it joins the list as it is
        // while the other windows are opened here.
        QList<Popup*> windows{&open<RCAbout>(),    &open<RCFeedback>(), &open<RCInviting>(), &note,
                              &open<RCGrabHost>(), &open<RCSeekHelp>()};
        QList<QImage> pictures;
        for (Popup* window : windows) {
            // Hides the other windows so that none of them covers the one being pictured.
            for (QQuickItem* other : windows)
                other->setVisible(other == window);
            // The class name comes with its namespaces; the part behind the last :: names the
            // picture.
            const QString name = QString(window->metaObject()->className()).section("::", -1);
            pictures << ui.grab(name);
        }
        // No expectation compares the pictures. They are gathered into one sheet per language for
        // a person to look at.
        saveContactSheet(pictures, QString("windows-%1").arg(locale));
        for (Popup* window : windows)
            window->discard();
    }
}

} // namespace
} // namespace mirvala::test
