#include "classroom/chat/ChatMediator.h"
#include "classroom/chat/ChatFlow.h"
#include "classroom/chat/ChatModeRecord.h"
#include "classroom/chat/RCChat.h"
#include "devserver/portal/ChatArchive.h"
#include "foundation/LogUploader.h"
#include "foundation/Settings.h"
#include "meeting/ScriptedClass.h"
#include "meeting/record/RecordData.h"
#include "runtime/DeviceProfile.h"
#include "runtime/Texts.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace mirvala::test {
namespace {

class Chatting : public ScriptedClass {
protected:
    Chatting() { facade.registerMediator(std::make_unique<ChatMediator>(ChatMediator::NAME, panel)); }

    std::optional<RCChatSendDataRequestPdu> say(const QString& text)
    {
        panel->send(RCChatEvent::SEND_MESSAGE, text);
        const QList<RCSendDataPdu> envelopes = sent();
        if (envelopes.isEmpty())
            return {};
        return decodePdu<RCChatSendDataRequestPdu>(envelopes.first().data);
    }

    /// The message as the panel shows it, if it does.
    std::optional<ChatEntry> hear(int from, int to, const QByteArray& data = utf("hi"))
    {
        const qsizetype before = panel->msgHistoryArray().size();
        facade.send(notify::CHAT_MESSAGE, {.data = {._initiator = from, ._peer = to, ._data = data}});
        Clock::advance(100ms);
        if (panel->msgHistoryArray().size() == before)
            return {};
        return panel->msgHistoryArray().last();
    }

    QString modesAfter(const QByteArray& row)
    {
        reportRow(UPDATE, CHAT_OBJ_TABLE_ID, 0, row);
        return panel->mode() + ' ' + panel->chatMode();
    }

    RCChat* panel = makeView<RCChat>(this);
};

TEST_F(Chatting, SendsTheTextWithoutOneFinalLineFeed)
{
    enterAs("host");
    const auto message = say("你好\n\n").value();
    EXPECT_EQ(message.userData, utf("你好\n"));
    EXPECT_EQ(message.fromName, utf("Me"));
    EXPECT_EQ(std::tuple(message.initiator, message.peer, message.isPublic, message.fromRole),
              std::tuple(SELF, 0, true, 1));
    EXPECT_EQ(say("  ").value().userData, utf("  "));
    EXPECT_FALSE(say("\n"));
}

TEST_F(Chatting, TheAddresseeFollowsModeRoleAndDevice)
{
    enterAs("normal");
    EXPECT_EQ(say("hi").value().peer, HOST);

    facade.send(notify::PRIVATE_CHAT, {PUPIL, "Pupil"});
    EXPECT_EQ(say("hi").value().peer, HOST) << "a phone has no private chat";
    device() = *DeviceProfile::named("desktop");
    EXPECT_EQ(say("hi").value().peer, PUPIL);

    panel->setChatMode(RCChatEvent::FREE_CHAT);
    EXPECT_EQ(say("hi").value().peer, 0);
    panel->setChatMode(RCChatEvent::HOST_CHAT);
    EXPECT_EQ(say("hi").value().peer, HOST);
    reportDeparture(HOST);
    EXPECT_EQ(say("hi").value().peer, 0);
}

// The microphone rule travels in the same row as the chat mode; a teacher who changes it alone has not changed whom
// a pupil may write to, so the line meant for one classmate stays with her. A new chat mode starts the addressees
// afresh.
TEST_F(Chatting, APrivateConversationOutlastsAChangeOfTheMicrophoneRuleAlone)
{
    enterAs("normal");
    device() = *DeviceProfile::named("desktop");
    panel->setMode(RCChatEvent::HOST_MODE);
    const QByteArray freeChat = hex("00000007 00000000 01 00000002");
    EXPECT_EQ(modesAfter(utf("host") + freeChat), "host freechat");
    facade.send(notify::PRIVATE_CHAT, {PUPIL, "Pupil"});
    ASSERT_EQ(say("hi").value().peer, PUPIL);

    EXPECT_EQ(modesAfter(utf("free") + freeChat), "free freechat");
    EXPECT_EQ(say("hi").value().peer, PUPIL) << "pupils may open their own microphones now; the line stays private";
    EXPECT_EQ(modesAfter(utf("host") + freeChat), "host freechat");
    EXPECT_EQ(say("hi").value().peer, PUPIL);
    EXPECT_EQ(panel->addresseeNames(), (QStringList{"Everybody", "Pupil"}));

    EXPECT_EQ(modesAfter(utf("host") + hex("00000007 00000000 01 00000001")), "host hostchat");
    EXPECT_EQ(say("hi").value().peer, HOST) << "a new chat mode ends the conversation";
}

TEST_F(Chatting, WhatCannotBeSentIsVetoed)
{
    EXPECT_TRUE(panel->send(RCChatEvent::SEND_MESSAGE, "not yet connected").vetoed);
    enterAs("normal");
    EXPECT_TRUE(panel->send(RCChatEvent::SEND_MESSAGE, QString(30000, u'长')).vetoed);
    EXPECT_FALSE(panel->send(RCChatEvent::SEND_MESSAGE, "fine").vetoed);
}

TEST_F(Chatting, OnlyStaffSeeOtherPeoplesPrivateMessages)
{
    enterAs("normal");
    Recorder marks(facade, notify::SHOW_MESSAGE);
    EXPECT_FALSE(hear(PUPIL, HOST));
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(hear(PUPIL, 0) && hear(PUPIL, SELF) && hear(SELF, HOST));

    for (const char* role : {"host", "presenter", "assistant"}) {
        config().userRole = role;
        EXPECT_EQ(hear(PUPIL, PRESENTER).value().header(), "Pupil to Presenter") << role;
    }
    EXPECT_EQ(marks.size(), 6);
}

// The teacher's log goes to the document server: what the class says may be in it, what two people say to each other
// may not.
TEST_F(Chatting, TheTeachersLogKeepsWhatTheClassSaysAndNoPrivateLine)
{
    enterAs("host");
    device() = *DeviceProfile::named("desktop");
    const auto logged = [](const char* words) { return LogUploader::instance().pendingText().contains(words); };

    say("said to the class");
    hear(PUPIL, 0, utf("heard by the class"));
    EXPECT_TRUE(logged("send chat:said to the class") && logged("receive chat:heard by the class"));

    facade.send(notify::PRIVATE_CHAT, {PUPIL, "Pupil"});
    ASSERT_EQ(say("for the pupil alone").value().peer, PUPIL);
    ASSERT_TRUE(hear(PUPIL, SELF, utf("for the teacher alone")));
    ASSERT_TRUE(hear(PUPIL, PRESENTER, utf("between two others")));
    for (const char* words : {"for the pupil alone", "for the teacher alone", "between two others"})
        EXPECT_FALSE(logged(words)) << words;
    EXPECT_TRUE(logged(qPrintable(QString("receive private chat, from:%1, to:%2").arg(PUPIL).arg(SELF))));
}

TEST_F(Chatting, AHeaderReadsInItsOwnOrderWhateverTheNamesAreWrittenIn)
{
    enterAs("host");
    reportNodes({{.nodeId = 77, .name = "محمد علي", .role = NR_NORMAL},
                 {.nodeId = 78, .name = "דנה", .role = NR_NORMAL},
                 {.nodeId = 79, .name = "\u202EBob", .role = NR_NORMAL}});
    // "to" is drawn left to right, and to the right of every letter of the sender's name.
    const auto toFollowsTheSender = [](const QString& header) {
        QTextLayout layout(header);
        layout.beginLayout();
        const QTextLine line = layout.createLine();
        layout.endLayout();
        const qsizetype to = header.indexOf(' ' + localized("SendTo") + ' ') + 1;
        for (qsizetype at = 0; at < to; ++at)
            if (header[at].isLetter() && line.cursorToX(at) >= line.cursorToX(to))
                return false;
        return line.cursorToX(to + 1) > line.cursorToX(to);
    };
    for (const auto& [from, to, words] :
         {std::tuple(77, SELF, " to me"), std::tuple(77, 0, " to everybody"), std::tuple(78, 77, " to "),
          std::tuple(PUPIL, 78, "Pupil to "), std::tuple(79, SELF, " to me")}) {
        const QString header = hear(from, to).value().header();
        const QTextDocument shown(header);
        EXPECT_EQ(shown.firstBlock().textDirection(), Qt::LeftToRight) << header.toStdString();
        EXPECT_TRUE(header.contains(words)) << header.toStdString();
        EXPECT_TRUE(toFollowsTheSender(header)) << header.toStdString();
    }
    EXPECT_EQ(hear(PUPIL, HOST).value().header(), "Pupil to Host");
}

TEST_F(Chatting, ReadsBareTextsAndSendersWhoHaveLeft)
{
    enterAs("normal");
    const ChatEntry entry = hear(99, 0, "no length in front").value();
    EXPECT_EQ(entry.msgText, "no length in front");
    EXPECT_EQ(entry.fromUserName, "99");
}

// The link comes back as a new node while the server still lists the lost one, so the others go on writing to it for
// a while: those lines are this user's, as they were before the break.
TEST_F(Chatting, ALineToTheNodeLostWithTheLinkIsStillForThisUser)
{
    enterAs("normal");
    server.close();
    ASSERT_EVENTUALLY(config().nodeID != SELF);
    Clock::advance(Millis(config().connectTimeout));
    server.admit();
    reportNodes({{.nodeId = SELF, .name = "Me", .role = NR_NORMAL},
                 {.nodeId = PUPIL, .name = "Pupil", .role = NR_NORMAL},
                 {.nodeId = config().nodeID, .name = "Me", .role = NR_NORMAL}});

    const std::optional<ChatEntry> told = hear(PUPIL, SELF);
    ASSERT_TRUE(told) << "a private line to this user was hidden from it";
    EXPECT_EQ(told->header(), "Pupil to me");
    EXPECT_FALSE(hear(PUPIL, HOST)) << "a line for somebody else stays hidden";
}

// A link that dies without a word is found dead only by its silence. What was said meanwhile never came back from the
// server, and the user is told so once, with those lines back in the empty field; a line that came back is not among
// them. The field holds one line and shows no line feed, so the lines come back with a space between, not run together.
TEST_F(Chatting, LinesThatALinkDeadWithoutAWordNeverRelayedAreReportedAndGivenBack)
{
    enterAs("normal");
    say("heard");
    hear(SELF, HOST, utf("heard"));
    say("lost");
    say("lost too");
    const auto failures = [this] {
        const QList<ChatParagraph>& rows = static_cast<ChatFlow*>(panel->history())->rows();
        return std::ranges::count(rows, localized("SendFailedNetError"), &ChatParagraph::text);
    };
    ASSERT_EQ(failures(), 0);

    server.close();
    ASSERT_EVENTUALLY(config().nodeID != SELF);
    Clock::advance(100ms);
    EXPECT_EQ(failures(), 1);
    EXPECT_EQ(panel->draft(), "lost lost too");

    panel->setDraft("");
    Clock::advance(Millis(config().connectTimeout) * 2);
    EXPECT_EQ(failures(), 1) << "the next attempts of the lost link reported the lines again";
    EXPECT_EQ(panel->draft(), "");
}

// A recording's node ids belong to the class it was made in, and may be anybody's in this one.
TEST_F(Chatting, ARecordingNamesItsSendersAsTheClassSawThem)
{
    enterAs("host");
    const auto shownName = [&](bool replayed, const QString& carried) {
        facade.send(notify::CHAT_MESSAGE, {.data = {._initiator = PUPIL,
                                                    ._is_public = true,
                                                    ._data = utf("hi"),
                                                    ._userName = carried.isNull() ? QByteArray() : utf(carried),
                                                    ._replayed = replayed}});
        Clock::advance(100ms);
        return panel->msgHistoryArray().last().fromUserName;
    };
    EXPECT_EQ(shownName(true, "Dora"), "Dora");
    EXPECT_EQ(shownName(true, {}), "Pupil") << "a recording without the name";
    EXPECT_EQ(shownName(false, "Dora"), "Pupil") << "a live sender is named by the roster, not by itself";
}

// Replayed as live, a recording's messages are shown to the host alone: the portal's chat of this class gets only what
// is said in it.
TEST_F(Chatting, AHostReplayingARecordingAsLiveRecordsOnlyWhatTheClassSays)
{
    settings().signingSecret = "s3cret";
    HttpServer portal;
    ASSERT_TRUE(portal.listen());
    const ChatArchive archive(portal);
    enterAs("host");
    config().addChatRecordUrl = portal.url(ChatArchive::PATH).toString();
    config().isOpenShamLive = true;

    meeting->onReceivedRecordData(
        RecordData::chatMessage({._initiator = PUPIL, ._data = utf("from the recording")}, "Dora"));
    Clock::advance(100ms);
    ASSERT_TRUE(hear(PUPIL, 0, utf("said now")));
    ASSERT_EQ(panel->msgHistoryArray().size(), 2);
    panel->saveMsg();
    ASSERT_EVENTUALLY(!archive.records().isEmpty());
    EXPECT_EQ(archive.messages(), QStringList{"said now"});
}

// A recording replayed as live plays in a class that keeps the modes its teacher set. Taken from the recording, they
// would show the teacher modes the class does not have, and the next change in the settings would write them into it.
TEST_F(Chatting, ARecordingsChatModeRulesItsPlaybackAloneNotALiveClass)
{
    enterAs("host");
    QStringList told;
    QObject frame;
    panel->listen(RCChatEvent::RECEIVED_CHANGE_MODE_EVENT, &frame, [&told](const QString& mode) { told << mode; });
    const amf::Object freeChat = RecordData::chatRow(
        {RCChatApe::NT_CHAT_UPDATE, 0, packChatData({._is_public = true, ._type = "free", ._chatType = 2})});

    config().isOpenShamLive = true;
    meeting->onReceivedRecordData(freeChat);
    EXPECT_EQ(panel->mode() + ' ' + panel->chatMode(), "host hostchat");
    EXPECT_EQ(told, QStringList()) << "the settings and the participant list keep the class's modes";

    config().isOpenShamLive = false;
    config().clientType = Config::CT_RECORDPLAYER;
    meeting->onReceivedRecordData(freeChat);
    EXPECT_EQ(panel->mode() + ' ' + panel->chatMode(), "free freechat") << "a recording played back shows its modes";
}

TEST_F(Chatting, TheModesTravelInOneRow)
{
    enterAs("host");
    const QByteArray withoutChatMode = hex("0004 66726565 00000007 00000000 01");
    panel->send(RCChatEvent::CHANGE_MODE_EVENT, {"free", ChatModeChange::TO_FREE_CHAT});
    const Rows rows = written();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (WrittenRow{UPDATE, CHAT_OBJ_TABLE_ID, 0, rows[0].owner, withoutChatMode + hex("00000002")}));
    EXPECT_EQ(panel->mode(), "host") << "the panel waits for the table";

    EXPECT_EQ(modesAfter(withoutChatMode), "free hostchat");
    EXPECT_EQ(modesAfter(utf("other") + hex("00000007 00000000 01 00000002")), "free freechat");
    EXPECT_EQ(modesAfter(utf("host") + hex("00000007 00000000 01 00000009")), "host freechat");
    EXPECT_EQ(modesAfter(utf("free") + hex("0000")), "host freechat");
}

TEST_F(Chatting, GiftsGoToTheHostUntilTheRelease)
{
    enterAs("normal");
    panel->eggGiftClickHandler();
    facade.send(notify::RELEASE_MEETING_RESOURCE);
    panel->flowerGiftClickHandler();

    const QList<RCSendDataPdu> envelopes = sent();
    ASSERT_EQ(envelopes.size(), 1);
    EXPECT_EQ(commandIn(envelopes[0]), (SentCommand{HOST, NT_SEND_EGG_Gift, "send.egg"}));
}

} // namespace
} // namespace mirvala::test
