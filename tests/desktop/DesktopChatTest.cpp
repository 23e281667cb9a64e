// A burst of chat between desktop clients: how the host's panel shows it, pages it and keeps it for the portal.
#include "DesktopLesson.h"
#include "foundation/PortalSignature.h"
#include "runtime/Texts.h"

#include <QElapsedTimer>

namespace mirvala::test {
namespace {

class DesktopChat : public DesktopLesson {
protected:
    /// The customer of the newer frame, whose chat has the history button.
    static constexpr char NEWER_FRAME[] = "";

    static QString line(int number) { return QString("Dora %1").arg(number, 3, 10, QChar('0')); }

    /// An English host of the newer frame in a window of 1440 x 900, whose history has slid in beside the chat.
    Client& hostWithTheHistoryBesideTheChat()
    {
        setTextLocale("en_US");
        Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
        host.resizeWindow({1440, 900});
        host.tap("chatContainer/chatHistory");
        EXPECT_EVENTUALLY(host.has("RCChatHistory/nextPage"));
        host.call("wait", {{"ms", 1200}});
        return host;
    }

    QStringList archived() { return servers.portal().chats().messages(); }

    /// Three lines from `writer` while `reader`'s chat is out of sight: her badge counts them, and a click on it brings
    /// the chat back with the last of them.
    static void expectTheBadgeToCountThreeLinesAndOpenTheChat(Client& writer, Client& reader)
    {
        writer.type("chatContainer/chatInput", "New one\nNew two\nNew three\n");
        EXPECT_EVENTUALLY(reader.texts("chatMsgPop/messageLabel") == QStringList{"3"})
            << reader.texts("chatMsgPop/messageLabel").join(' ').toStdString();

        reader.tap("chatMsgPop/messageBg");
        EXPECT_EVENTUALLY(!reader.has("chatMsgPop"));
        EXPECT_EVENTUALLY(reader.shows("New three", "chatContainer/history"));
    }
    QList<HttpRequest> posts() { return servers.portal().http().requests(ChatArchive::PATH); }
};

TEST_F(DesktopChat, ABurstShowsOneLineAtATimeIsPagedAndReachesThePortalThroughAnOutage)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
    Client& pupil = enterDesktop("normal", "Dora", NEWER_FRAME);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    servers.portal().http().failNext(ChatArchive::PATH, 1000);

    // 120 lines leave the pupil's window as fast as its Enter key goes.
    QStringList lines;
    for (int number = 1; number <= 120; ++number)
        lines.append(line(number));
    // Each look at the host's panel is a round trip to its process, which a busy machine can make long, so the
    // span is measured from the start of the typing, or of the last look that found the panel still empty, to the end
    // of the look that finds the last line: never shorter than the panel really took. The first line itself may have
    // scrolled out of sight by the first look.
    QElapsedTimer shown;
    shown.start();
    pupil.type("chatContainer/chatInput", lines.join('\n') + '\n');

    // The host's panel takes them in at once and shows one each 100 ms: the 120th comes 119 steps after the first.
    qint64 lastMiss = 0;
    ASSERT_EVENTUALLY([&] {
        const qint64 looked = shown.elapsed();
        if (host.property("chatContainer/history", "count").toInt() > 0)
            return true;
        lastMiss = looked;
        return false;
    }());
    ASSERT_TRUE(waitUntil([&] { return host.shows(line(120), "chatContainer/history"); }, 60s));
    EXPECT_GE(shown.elapsed() - lastMiss, 11500);
    EXPECT_EQ(host.property("chatContainer/history", "count").toInt(), 99);
    host.screenshot("desktop-chat-burst");

    // The history pages all of them, thirty to a page, newest last.
    host.tap("chatContainer/chatHistory");
    ASSERT_EVENTUALLY(host.has("RCChatHistory/history"));
    // It slides in over a second; its buttons are pressed once it stands.
    host.call("wait", {{"ms", 1200}});
    EXPECT_TRUE(host.shows(localized("ChatHistory") + " （120）", "RCChatHistory"));
    EXPECT_EQ(host.property("RCChatHistory/pageList", "model").toList().size(), 4);
    EXPECT_TRUE(host.shows(line(1), "RCChatHistory/history"));
    EXPECT_FALSE(host.property("RCChatHistory/backPage", "enabled").toBool());
    for (int turn = 0; turn < 3; ++turn)
        host.tap("RCChatHistory/nextPage");
    EXPECT_EVENTUALLY(host.shows(line(91), "RCChatHistory/history"));
    EXPECT_FALSE(host.shows(line(90), "RCChatHistory/history"));
    EXPECT_EQ(host.property("RCChatHistory/history", "count").toInt(), 60);
    EXPECT_FALSE(host.property("RCChatHistory/nextPage", "enabled").toBool());
    host.tap("RCChatHistory/backPage");
    EXPECT_EVENTUALLY(host.shows(line(61), "RCChatHistory/history"));
    EXPECT_TRUE(host.property("RCChatHistory/nextPage", "enabled").toBool());
    host.screenshot("desktop-chat-history");
    host.tap("RCChatHistory/pageList");
    host.tap("entry#0");
    EXPECT_EVENTUALLY(host.shows(line(1), "RCChatHistory/history"));
    EXPECT_FALSE(host.property("RCChatHistory/backPage", "enabled").toBool());

    // The portal was down throughout: the host's client tried, signed, and kept every line.
    EXPECT_TRUE(archived().isEmpty());
    ASSERT_FALSE(posts().isEmpty());
    for (const HttpRequest& post : posts())
        EXPECT_EQ(post.field("authId"), portalSignature({post.field("siteId"), post.field("timestamp")}));

    // Once it is back, the next line brings the whole queue, once and in order.
    servers.portal().http().failNext(ChatArchive::PATH, 0);
    pupil.type("chatContainer/chatInput", line(121) + '\n');
    EXPECT_EVENTUALLY(archived() == lines + QStringList{line(121)});

    // The class may end with a list open: the window closes on it cleanly.
    host.tap("RCChatHistory/pageList");
    ASSERT_TRUE(host.has("pageList_list"));
}

TEST_F(DesktopChat, InHostChatStaffHearThePupilsAndAModeChangeEndsAPrivateTalk)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& presenter = enterDesktop("presenter", "Pete");
    Client& assistant = enterDesktop("assistant", "Asa");
    Client& dora = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 5);
    ASSERT_EVENTUALLY(host.has("row:Dora"));

    // In host chat a pupil's line goes to the teachers and the assistant, and no other pupil sees it.
    dora.type("chatContainer/chatInput", "Dora asks\n");
    for (Client* staff : {&host, &presenter, &assistant})
        EXPECT_EVENTUALLY(staff->shows("Dora asks", "chatContainer/history"));
    phone.tap("chatTab");
    EXPECT_FALSE(phone.shows("Dora asks"));

    // The host talks to Dora alone; the phone, a pupil, does not see it.
    host.doubleTap("row:Dora/userName");
    EXPECT_EVENTUALLY(host.shows("Dora", "speakTo"));
    host.type("chatContainer/chatInput", "Only for Dora\n");
    EXPECT_EVENTUALLY(dora.shows("Only for Dora", "chatContainer/history"));
    EXPECT_FALSE(phone.shows("Only for Dora"));

    // Freeing the chat ends the private talk: the host writes to everybody again, and everybody reads it.
    freeTheChat(host);
    EXPECT_EVENTUALLY(host.shows(localized("Chatlabel2"), "speakTo"));
    EXPECT_FALSE(host.shows("Dora", "speakTo"));
    host.type("chatContainer/chatInput", "Now to all\n");
    for (Driver* each : std::initializer_list<Driver*>{&presenter, &assistant, &dora, &phone})
        EXPECT_EVENTUALLY(each->shows("Now to all"));
    host.screenshot("desktop-chat-free-after-private");
}

// In free chat a pupil talks to the teacher alone, and raises her hand meanwhile: her next line is still for him only.
TEST_F(DesktopChat, APupilWhoRaisesHerHandGoesOnTalkingPrivately)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    freeTheChat(host);
    ASSERT_EVENTUALLY(dora.shows(localized("Chatlabel2"), "speakTo"));

    dora.doubleTap("row:Teacher/userName");
    ASSERT_EVENTUALLY(dora.shows("Teacher", "speakTo"));
    dora.tap("handup");
    ASSERT_EVENTUALLY(host.has("row:Dora/hand"));
    settle(500ms);
    EXPECT_TRUE(dora.shows("Teacher", "speakTo")) << dora.texts("speakTo").join(", ").toStdString();

    dora.type("chatContainer/chatInput", "Only for you\n");
    EXPECT_EVENTUALLY(host.shows("Only for you", "chatContainer/history"));
    phone.tap("chatTab");
    settle(1s);
    EXPECT_FALSE(phone.shows("Only for you")) << "a raised hand made the line public";
}

// In host chat a pupil writes to the teacher; with no host in the class the line goes to everybody, and the chat
// says so until a host comes back.
TEST_F(DesktopChat, APupilsChatNamesTheTeacherOnlyWhileThereIsOne)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    EXPECT_EVENTUALLY(dora.shows(localized("Chatlabel4"), "speakTo"));

    closeDesktop(host);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    EXPECT_EVENTUALLY(dora.shows(localized("Chatlabel2"), "speakTo") && !dora.shows(localized("Chatlabel4"), "speakTo"))
        << dora.texts("speakTo").join(", ").toStdString();
    dora.screenshot("desktop-chat-without-a-host");
    dora.type("chatContainer/chatInput", "Anybody here?\n");
    EXPECT_EVENTUALLY(dora.shows("Anybody here?", "chatContainer/history"));
    phone.tap("chatTab");
    EXPECT_EVENTUALLY(phone.shows("Anybody here?")) << "the line went to everybody, as the chat said";

    enterDesktop("host", "Teacher");
    EXPECT_EVENTUALLY(dora.shows(localized("Chatlabel4"), "speakTo"));
}

// A pupil who talks to the teacher alone, whose link then drops: her line reaches nobody, and not the whole class.
TEST_F(DesktopChat, APrivateLineToATeacherWhoHasGoneIsNotSentToTheClass)
{
    setTextLocale("en_US");
    const auto enterTeacher = [this]() -> Client& {
        Client& teacher =
            launchDesktop({.role = "host", .userName = "Teacher", .customer = "classic", .userId = "3001"});
        teacher.waitFor("middleGroup");
        teacher.skipDeviceGuide();
        return teacher;
    };
    Client* host = &enterTeacher();
    Client& dora = enterDesktop("normal", "Dora");
    Member& phone = enterPupil("Pia");
    EXPECT_EVENTUALLY(conference().memberCount() == 3);
    ASSERT_EVENTUALLY(dora.has("row:Teacher"));
    dora.doubleTap("row:Teacher/userName");
    ASSERT_EVENTUALLY(dora.property("chatContainer/RCChatEx", "addresseeIndex").toInt() == 1);

    closeDesktop(*host);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);
    settle(500ms);
    dora.type("chatContainer/chatInput", "I feel unwell\n");
    EXPECT_EVENTUALLY(dora.shows(localized("SendFailedAddresseeLeft"), "chatContainer/history"));
    phone.tap("chatTab");
    settle(1s);
    EXPECT_FALSE(phone.shows("I feel unwell")) << "the private line went to the class";

    // The teacher comes back, and the talk goes on with him.
    host = &enterTeacher();
    ASSERT_EVENTUALLY(dora.has("row:Teacher"));
    dora.tap("send");
    EXPECT_EVENTUALLY(host->shows("I feel unwell", "chatContainer/history"));
    EXPECT_FALSE(phone.shows("I feel unwell"));
}

// Whoever works in the settings popup takes the text cursor out of the chat, whose input has it after a send.
TEST_F(DesktopChat, ClicksInTheSettingsTakeTheCursorOutOfTheChat)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher");
    host.type("chatContainer/chatInput", "Hello\n");
    settle(500ms);
    ASSERT_TRUE(host.property("chatContainer/chatInput", "activeFocus").toBool());

    host.tap("setting");
    host.tap("cameraButton");
    host.tap("micButton");
    settle(500ms);
    EXPECT_FALSE(host.property("chatContainer/chatInput", "activeFocus").toBool()) << "the chat keeps the cursor";
    host.typeText("x");
    host.back();
    EXPECT_EQ(host.property("chatContainer/chatInput", "text").toString(), "") << "typing reached the chat";
}

// A private line to a pupil who has left reaches nobody he is talking to: the host is told, and keeps what he typed.
TEST_F(DesktopChat, APrivateLineToAPupilWhoHasLeftIsNotSent)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
    Client& dora = enterDesktop("normal", "Dora", NEWER_FRAME);
    Client& eve = enterDesktop("normal", "Eve", NEWER_FRAME);
    ASSERT_EVENTUALLY(host.has("row:Dora") && host.has("row:Eve"));
    host.doubleTap("row:Dora/userName");
    EXPECT_EVENTUALLY(host.shows("Dora", "speakTo"));
    host.type("chatContainer/chatInput", "Only for Dora\n");
    EXPECT_EVENTUALLY(dora.shows("Only for Dora", "chatContainer/history"));

    closeDesktop(dora);
    ASSERT_EVENTUALLY(!host.has("row:Dora"));
    host.type("chatContainer/chatInput", "Are you still there?\n");
    EXPECT_EVENTUALLY(host.shows(localized("SendFailedAddresseeLeft"), "chatContainer/history"));
    EXPECT_FALSE(host.shows("Are you still there?", "chatContainer/history"));
    EXPECT_EQ(host.property("chatContainer/chatInput", "text").toString(), "Are you still there?");

    // Another pupil's row starts a talk that goes through as before.
    host.doubleTap("row:Eve/userName");
    EXPECT_EVENTUALLY(host.shows("Eve", "speakTo"));
    host.type("chatContainer/chatInput", "Are you still there?\n");
    EXPECT_EVENTUALLY(eve.shows("Are you still there?", "chatContainer/history"));
}

// A pupil who leaves and comes back under her own account is the one the host was talking to: the talk goes on with
// her. Somebody else of the same name is not her.
TEST_F(DesktopChat, APrivateTalkGoesOnWithAPupilWhoComesBack)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
    const auto enterAs = [this](const QString& userId) -> Client& {
        Client& pupil = launchDesktop({.role = "normal", .userName = "Dora", .userId = userId});
        pupil.waitFor("middleGroup");
        pupil.skipDeviceGuide();
        return pupil;
    };
    Client* dora = &enterAs("2001");
    ASSERT_EVENTUALLY(host.has("row:Dora"));
    host.doubleTap("row:Dora/userName");
    EXPECT_EVENTUALLY(host.shows("Dora", "speakTo"));
    host.type("chatContainer/chatInput", "Before you go\n");
    EXPECT_EVENTUALLY(dora->shows("Before you go", "chatContainer/history"));
    closeDesktop(*dora);
    ASSERT_EVENTUALLY(!host.has("row:Dora"));

    Client& namesake = enterAs("2002");
    ASSERT_EVENTUALLY(host.has("row:Dora"));
    host.type("chatContainer/chatInput", "Are you back?\n");
    EXPECT_EVENTUALLY(host.shows(localized("SendFailedAddresseeLeft"), "chatContainer/history"));
    settle(1s);
    EXPECT_FALSE(namesake.shows("Are you back?", "chatContainer/history")) << "another account is not her";
    closeDesktop(namesake);
    ASSERT_EVENTUALLY(!host.has("row:Dora"));

    dora = &enterAs("2001");
    ASSERT_EVENTUALLY(host.has("row:Dora"));
    host.type("chatContainer/chatInput", "Welcome back\n");
    EXPECT_EVENTUALLY(dora->shows("Welcome back", "chatContainer/history"));
    EXPECT_EQ(host.property("chatContainer/chatInput", "text").toString(), "");
    EXPECT_EQ(host.texts("speakTo"), QStringList{"Dora"});
    const QStringList addressees = host.property("chatContainer/RCChatNew", "addressees").toStringList();
    EXPECT_EQ(addressees.count("Dora"), 1) << addressees.join(", ").toStdString();
}

// The history keeps its page buttons in the window and beside the panel while the window changes size under it, and
// leaves the row with the history button and the addressee uncovered, so that both can still be reached.
TEST_F(DesktopChat, TheHistoryFollowsTheWindowWhenItChangesSize)
{
    Client& host = hostWithTheHistoryBesideTheChat();
    EXPECT_FALSE(host.bounds("RCChatHistory").intersects(host.bounds("chatContainer/speakTo")));
    for (const QSize size : {QSize(1024, 640), QSize(1440, 900), QSize(1100, 700)}) {
        SCOPED_TRACE(size.width());
        host.resizeWindow(size);
        EXPECT_EVENTUALLY(host.bounds("titleGroup").width() == size.width());
        const QRectF window({0, 0}, size);
        const QRectF panel = host.bounds("chatContainer");
        // As high as the panel less 120, or less when that would reach over the strip under the messages.
        EXPECT_EVENTUALLY(
            std::abs(host.bounds("RCChatHistory").bottom() - host.bounds("chatContainer/inputPanel").top()) < 1.5);
        EXPECT_LE(host.bounds("RCChatHistory").height(), panel.height() - 120 + 1);
        const QRectF history = host.bounds("RCChatHistory");
        EXPECT_TRUE(window.contains(history));
        EXPECT_TRUE(window.contains(host.bounds("RCChatHistory/nextPage")));
        EXPECT_FALSE(history.intersects(host.bounds("chatContainer/speakTo")));
        EXPECT_FALSE(history.intersects(host.bounds("chatContainer/chatHistory")));
        EXPECT_NEAR(history.left(), 0, 1);
    }

    // Folding the column of the chat takes its history away too, which would otherwise hang over the board and
    // cover the handle that unfolds the column.
    host.tap("hideLeft");
    EXPECT_EVENTUALLY(!host.has("RCChatHistory"));
    host.call("wait", {{"ms", 600}});
    host.tap("hideLeft");
    EXPECT_EVENTUALLY(host.bounds("chatContainer").width() > 200);
}

// A teacher who folds the chat's column away while writing in it no longer writes there: the rest of what she types,
// and the Enter after it, would go to the class from a field that she cannot see. Unfolded, the chat holds what she
// wrote before, and sends it when she picks the field again. Nor does a folded chat take the keys when it asks for
// them.
TEST_F(DesktopChat, WhatIsTypedAfterTheChatsColumnFoldsAwayStaysOutOfTheChat)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
    Client& dora = enterDesktop("normal", "Dora", NEWER_FRAME);
    ASSERT_EVENTUALLY(host.has("row:Dora"));
    host.type("chatContainer/chatInput", "Seen");
    host.tap("hideLeft");
    host.call("wait", {{"ms", 600}});
    ASSERT_FALSE(host.shows("Seen"));
    host.typeText(" unseen\n");

    host.tap("hideLeft");
    host.call("wait", {{"ms", 600}});
    host.tap("chatContainer/chatInput");
    host.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(dora.shows("Seen", "chatContainer/history"));
    EXPECT_FALSE(dora.shows("unseen", "chatContainer/history"));
    EXPECT_FALSE(host.shows("unseen", "chatContainer/history"));

    // A pupil's chat asks for the keys again when the teacher changes the chat's mode: folded away, it does not get
    // them, and what she types next goes nowhere.
    dora.tap("hideLeft");
    dora.call("wait", {{"ms", 600}});
    freeTheChat(host);
    dora.call("wait", {{"ms", 600}});
    dora.typeText("Leak\n");
    dora.tap("hideLeft");
    dora.call("wait", {{"ms", 600}});
    dora.type("chatContainer/chatInput", "After\n");
    EXPECT_EVENTUALLY(host.shows("After", "chatContainer/history"));
    EXPECT_FALSE(host.shows("Leak", "chatContainer/history")) << "a folded chat sent what was typed";
}

// Once it stands beside the chat, the history goes where its title bar is dragged and stays there, at its height.
TEST_F(DesktopChat, TheHistoryIsDraggedAsideByItsTitleBar)
{
    Client& host = hostWithTheHistoryBesideTheChat();
    const QRectF before = host.bounds("RCChatHistory");
    const QRectF title = host.bounds("RCChatHistory/titleBar");
    const QPointF by(300, 60);
    host.drag("RCChatHistory/titleBar", {{0.3, 0.5},
                                         {0.3 + by.x() / title.width() / 2, 0.5 + by.y() / title.height() / 2},
                                         {0.3 + by.x() / title.width(), 0.5 + by.y() / title.height()}});
    host.call("wait", {{"ms", 300}});
    const QRectF after = host.bounds("RCChatHistory");
    // The pointer's first step only picks it up.
    EXPECT_NEAR(after.left(), before.left() + by.x(), by.x() / 8);
    EXPECT_NEAR(after.top(), before.top() + by.y(), by.y() / 8);
    EXPECT_NEAR(after.height(), before.height(), 1);
}

// With one camera the chat is in the right column, and its history slides in from the window's right edge: it comes
// to rest against that edge, whole, over the chat, whatever the window's width.
TEST_F(DesktopChat, TheHistoryOfAChatOnTheRightComesToRestBesideTheWindowsEdge)
{
    setTextLocale("en_US");
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("maxVideoChannels", "1");
    Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
    for (const QSize size : {QSize(1440, 900), QSize(1024, 640)}) {
        SCOPED_TRACE(size.width());
        host.resizeWindow(size);
        EXPECT_EVENTUALLY(host.bounds("titleGroup").width() == size.width());
        host.tap("chatContainer/chatHistory");
        ASSERT_EVENTUALLY(host.has("RCChatHistory/nextPage"));
        host.call("wait", {{"ms", 1200}});
        const QRectF history = host.bounds("RCChatHistory");
        EXPECT_NEAR(history.right(), size.width(), 0.5);
        EXPECT_NEAR(history.width(), 260, 0.5);
        EXPECT_GE(history.left(), host.bounds("chatContainer").left() - 1);
        EXPECT_FALSE(history.intersects(host.bounds("chatContainer/speakTo")));
        host.tap("RCChatHistory/closeButton");
        EXPECT_EVENTUALLY(!host.has("RCChatHistory"));
    }
}

// What a pupil pastes is sent whole or, when it is longer than a message can carry, refused whole with the reason; it
// is never cut, and never in the middle of a character.
TEST_F(DesktopChat, APastedLineArrivesWholeOrIsRefusedWhole)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", NEWER_FRAME);
    Client& pupil = enterDesktop("normal", "Dora", NEWER_FRAME);
    EXPECT_EVENTUALLY(conference().memberCount() == 2);

    // Longer than a field holds by default, with a face made of two halves and a joined family at the end.
    const QString pasted = QString(32766, 'a') + QString::fromUtf8("😀 👨‍👩‍👧 end");
    pupil.setClipboard(pasted);
    pupil.tap("chatContainer/chatInput");
    pupil.press(Qt::Key_V, Qt::ControlModifier);
    pupil.press(Qt::Key_Return);
    ASSERT_EVENTUALLY(host.shows(QString::fromUtf8("👨‍👩‍👧 end"), "chatContainer/history"))
        << qPrintable(host.texts("chatContainer/history").join('\n').right(40));
    EXPECT_TRUE(host.texts("chatContainer/history").contains(pasted));

    // A paste of more bytes than a message carries goes nowhere, says so, and stays in the field to be shortened; so
    // does one that the field cuts between the halves of a face.
    const int room = pupil.property("chatContainer/RCChatNew", "draftLimit").toInt();
    const QString tooLong = QString(room - 1, 'b') + QString::fromUtf8("😀");
    pupil.setClipboard(tooLong);
    pupil.tap("chatContainer/chatInput");
    pupil.press(Qt::Key_V, Qt::ControlModifier);
    pupil.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(pupil.shows(localized("SendFailedTooLong"), "chatContainer/history"));
    EXPECT_TRUE(pupil.property("chatContainer/chatInput", "text").toString().startsWith("bbbb"));
    pupil.type("chatContainer/chatInput", "short\n");
    EXPECT_EVENTUALLY(host.shows("short", "chatContainer/history"));
    EXPECT_FALSE(host.shows("bbbb", "chatContainer/history")) << "a part of the long paste was sent";

    // Nor when the field's room ends inside a face joined from several: the part before the face would fit a message.
    pupil.setClipboard(QString(room - 7, 'c') + QString::fromUtf8("👨‍👩‍👧"));
    pupil.tap("chatContainer/chatInput");
    pupil.press(Qt::Key_A, Qt::ControlModifier);
    pupil.press(Qt::Key_V, Qt::ControlModifier);
    pupil.press(Qt::Key_Return);
    EXPECT_EVENTUALLY(pupil.texts("chatContainer/history").filter(localized("SendFailedTooLong")).size() == 2);
    pupil.press(Qt::Key_A, Qt::ControlModifier);
    pupil.type("chatContainer/chatInput", "shorter\n");
    EXPECT_EVENTUALLY(host.shows("shorter", "chatContainer/history"));
    EXPECT_FALSE(host.shows("cccc", "chatContainer/history")) << "a part of the long paste was sent";
}

// A class without cameras keeps its chat in the right column, as one with a single camera does: folding the column
// hides the chat, and the badge then counts the lines that came since, not those read before.
TEST_F(DesktopChat, AClassicBadgeCountsOnlyTheLinesThatCameWhileTheChatWasFolded)
{
    setTextLocale("en_US");
    servers.portal().find(Portal::DEMO_CLASS)->setParameter("maxVideoChannels", "0");
    Client& host = enterDesktop("host", "Teacher");
    Client& dora = enterDesktop("normal", "Dora");
    dora.type("chatContainer/chatInput", "Read one\nRead two\n");
    EXPECT_EVENTUALLY(host.shows("Read two", "chatContainer/history"));

    host.tap("hideRight");
    EXPECT_EVENTUALLY(!host.shows("Read two", "chatContainer/history"));
    EXPECT_FALSE(host.has("chatMsgPop")) << "with no camera the badge waits for a line before it shows";
    expectTheBadgeToCountThreeLinesAndOpenTheChat(dora, host);
}

// A Quobel student's column holds the chat whatever the number of cameras: folded, it hides the chat, and the badge
// tells her of the lines that came since.
TEST_F(DesktopChat, AQuobelStudentsBadgeCountsTheLinesThatCameWhileHerColumnWasFolded)
{
    setTextLocale("en_US");
    Client& host = enterDesktop("host", "Teacher", "quobel");
    Client& dora = enterDesktop("normal", "Dora", "quobel");
    host.type("chatContainer/chatInput", "Read one\n");
    EXPECT_EVENTUALLY(dora.shows("Read one", "chatContainer/history"));

    dora.tap("rightStrip/hideRight");
    EXPECT_EVENTUALLY(!dora.shows("Read one", "chatContainer/history"));
    expectTheBadgeToCountThreeLinesAndOpenTheChat(host, dora);
}

} // namespace
} // namespace mirvala::test
