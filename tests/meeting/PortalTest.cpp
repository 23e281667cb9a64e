// The model's HTTP requests, against the portal and document stand-ins.
#include "HeadlessNode.h"
#include "foundation/XMLUtil.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "meeting/record/RecordData.h"
#include "runtime/LocalStore.h"
#include "runtime/SavedFile.h"
#include "runtime/Xml.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/ProgramInTheTurn.h"
#include "support/Testing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLockFile>
#include <QTemporaryDir>

namespace mirvala::test {
namespace {

constexpr char UPLOAD[] = "/DocSharing/xmlStream";
constexpr char DESCRIPTION[] = "/DocSharing/data/100001/100001_2_noon.xml";

class Http : public testing::Test, public HeadlessNode {
protected:
    Http()
    {
        servers.configureFor(UserType::Host, "Ann");
        config().streamNameOfRecord = "100001_2_noon";
        Clock::setFrozen(true);
    }

    ~Http() override { delete &RCRecordXmlUpload::getInstance(); }

    /// Lets the waits between attempts pass while the requests take their real time.
    bool skipWaitsUntil(const std::function<bool()>& condition)
    {
        return waitUntil([&] {
            Clock::advance(250ms);
            return condition();
        });
    }

    /// The actions of the recording's description at `path` of the document server, as a replay reads them; empty
    /// when none could be read.
    std::vector<const XmlElement*> replayedActions(const QString& path = DESCRIPTION)
    {
        loaded.clear();
        meeting->portal().getShamLiveInformation(documents.url(path).toString());
        if (!skipWaitsUntil([&] { return !loaded.empty(); }))
            return {};
        return config().recordContent->child("content")->childrenNamed("action");
    }

    LocalServers servers;
    HttpServer& portal = servers.portal().http();
    HttpServer& documents = servers.documents().http();
    Recorder<RecordDocument> loaded{facade, notify::RECORDSEEK_NETXML_CALL};
};

TEST_F(Http, CreatesAMeetingAndEncodesEveryValue)
{
    Recorder results(facade, notify::CREATE_PORTAL_MEETING_RESULT);
    Recorder invitations(facade, notify::SEND_MEETING_INVITE_RESULT);
    meeting->portal().createPortalMeeting({.createUser = "李 & co", .meetingName = "a+b=c&meeting.meetingNumber=1"});
    ASSERT_EVENTUALLY(!invitations.empty());

    const RCPortalMeetingInfo_T& created = results.at(0).value();
    EXPECT_EQ(created.meetingNumber, "200001");
    EXPECT_EQ(created.meetingName, "a+b=c&meeting.meetingNumber=1");
    EXPECT_EQ(created.meetingKey, Portal::DEMO_HOST_KEY);
    EXPECT_EQ(config().confID, "200001");
    EXPECT_EQ(servers.portal().find("200001")->teacher, "李 & co");
}

TEST_F(Http, AnErrorPageIsNoMeetingNumber)
{
    portal.route("/qz/meeting/getMeetingNumber.do", [](const HttpRequest&) { return HttpReply{200, "<html>Oops"}; });
    Recorder results(facade, notify::CREATE_PORTAL_MEETING_RESULT);
    meeting->portal().createPortalMeeting({});
    ASSERT_EVENTUALLY(!results.empty());
    EXPECT_FALSE(results[0]);
    EXPECT_EQ(config().confID, Portal::DEMO_CLASS);
}

TEST_F(Http, FeedbackNeedsAText)
{
    Recorder replies(facade, notify::SEND_FEEDBACK_MAIL_RESULT);
    meeting->portal().sendFeedbackMail("help@example.org", "");
    meeting->portal().sendFeedbackMail("help+app@example.org", "100% & more");
    ASSERT_EVENTUALLY(!replies.empty());
    const auto mails = portal.requests("/qz/meeting/sendFeedbackMail.do");
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].field("meeting.feedbackMail"), "help+app@example.org");
    EXPECT_EQ(mails[0].field("meeting.feedbackContent"), "100% & more");
}

TEST_F(Http, TheListOfRecordingsArrivesOnTheSixthAttempt)
{
    const QString path = "/qz/meeting/findMeetingDescById.do";
    servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, "Noon", "100001_2_noon.xml"};
    portal.failNext(path, 5);
    Recorder available(facade, notify::SHAMLIVE_CONNECTTED);
    meeting->getShamLiveList(portal.url(path).toString() + '?');

    ASSERT_TRUE(skipWaitsUntil([&] { return !available.empty(); }));
    EXPECT_EQ(loaded.at(0), RecordDocument::List);
    EXPECT_EQ(portal.requests(path).last().field("device"), "flashplayer");
    EXPECT_TRUE(config().recordListContents);
}

TEST_F(Http, ADescriptionFailsAfterSixAttempts)
{
    Recorder failures(facade, notify::RECORDSEEK_NETERROR_CALL);
    meeting->portal().getShamLiveInformation(documents.url(DESCRIPTION).toString());
    ASSERT_TRUE(skipWaitsUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(documents.requests(DESCRIPTION).size(), 6);
    EXPECT_TRUE(loaded.empty());

    // and then nothing more
    for (int second = 0; second < 5; ++second) {
        Clock::advance(1s);
        settle(20ms);
    }
    EXPECT_EQ(documents.requests(DESCRIPTION).size(), 6);
    EXPECT_EQ(failures.size(), 1u);
}

// A school's filter answers with a page of its own, well-formed enough to read as XML. Read as the list, it would be
// a list without recordings, which ends the class's replay; read as a description, a recording without a class.
TEST_F(Http, AFiltersPageIsNeitherTheListOfRecordingsNorADescription)
{
    const HttpReply page{200, "<html><head><title>Blocked</title></head><body><p>Not here.</p></body></html>",
                         "text/html"};
    const QString list = "/qz/meeting/findMeetingDescById.do";
    servers.portal().recordings() << PortalRecording{Portal::DEMO_CLASS, "Noon", "100001_2_noon.xml"};
    portal.answerNext(list, page, 2);
    Recorder available(facade, notify::SHAMLIVE_CONNECTTED);
    meeting->getShamLiveList(portal.url(list).toString() + '?');
    ASSERT_TRUE(skipWaitsUntil([&] { return !available.empty(); }));
    EXPECT_EQ(portal.requests(list).size(), 3);
    EXPECT_EQ(loaded, std::vector{RecordDocument::List});
    EXPECT_TRUE(config().recordListContents->child("recordingMeetingList"));

    documents.answerNext(DESCRIPTION, page, 6);
    Recorder failures(facade, notify::RECORDSEEK_NETERROR_CALL);
    meeting->portal().getShamLiveInformation(documents.url(DESCRIPTION).toString());
    ASSERT_TRUE(skipWaitsUntil([&] { return !failures.empty(); }));
    EXPECT_EQ(documents.requests(DESCRIPTION).size(), 6);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(Http, ALateDescriptionDoesNotReplaceANewerOne)
{
    HttpServer::Respond answerOld;
    documents.routeDeferred("/old", [&](const HttpRequest&, HttpServer::Respond respond) { answerOld = respond; });
    documents.route("/new", [](const HttpRequest&) { return HttpReply::xml("<new/>"); });

    meeting->portal().getShamLiveInformation(documents.url("/old").toString());
    ASSERT_TRUE(skipWaitsUntil([&] { return bool(answerOld); }));
    meeting->portal().getShamLiveInformation(documents.url("/new").toString());
    ASSERT_TRUE(skipWaitsUntil([&] { return !loaded.empty(); }));
    answerOld(HttpReply::xml("<old/>"));
    settle(100ms);
    EXPECT_EQ(config().recordContent->name, "new");
}

TEST_F(Http, RecordedActionsReachTheDescriptionInOrderDespiteFailures)
{
    // The first action is given up after six attempts; the second needs three.
    documents.failNext(UPLOAD, 8);
    for (const int tab : {1, 2, 3})
        meeting->SendXMLRecordData(RecordData::drawing(tab, "<Surface><content>a &amp; b</content></Surface>"));
    config().recordEndTime = "one o'clock";
    meeting->SendXMLRecordData(RecordData::deletedTab(3));
    ASSERT_TRUE(skipWaitsUntil([] { return RCRecordXmlUpload::getInstance().isIdle(); }));

    const auto actions = replayedActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(config().recordContent->value("endTime"), "one o'clock");
    EXPECT_EQ(actions[0]->value("param2"), "2");
    EXPECT_EQ(actions[1]->child("param3")->child("Surface")->value("content"), "a & b");
    EXPECT_EQ(actions[2]->value("type"), "tabbar.delete");
}

// The server adds each post to the recording: the description is sent again only when it does not have it as it is.
TEST_F(Http, TheDescriptionIsSentAgainOnlyWhenTheServerLacksIt)
{
    RCRecordXmlUpload& upload = RCRecordXmlUpload::getInstance();
    const auto idle = [&] { return upload.isIdle(); };
    meeting->SendXMLRecordData(RecordData::deletedTab(1));
    upload.uploadRecordXMLFileUnlessSent();
    ASSERT_TRUE(skipWaitsUntil(idle));
    upload.uploadRecordXMLFileUnlessSent();
    ASSERT_TRUE(skipWaitsUntil(idle));
    EXPECT_EQ(documents.requests(UPLOAD).size(), 1);

    config().recordEndTime = "one o'clock";
    upload.uploadRecordXMLFileUnlessSent();
    ASSERT_TRUE(skipWaitsUntil(idle));
    EXPECT_EQ(documents.requests(UPLOAD).size(), 2) << "a new head goes out";

    documents.failNext(UPLOAD, RCRecordXmlUpload::MAX_ATTEMPTS);
    meeting->SendXMLRecordData(RecordData::deletedTab(2));
    ASSERT_TRUE(skipWaitsUntil(idle));
    upload.uploadRecordXMLFileUnlessSent();
    ASSERT_TRUE(skipWaitsUntil(idle));
    EXPECT_EQ(documents.requests(UPLOAD).size(), 3 + RCRecordXmlUpload::MAX_ATTEMPTS)
        << "what never arrived goes again";
}

// The recording's end is posted by the camera and again by the frame; while the first post is still being retried
// the repeat does not go out, but it must not cost the end the chances its own post would have had.
TEST_F(Http, TheEndsRepeatKeepsItsChancesWhileTheFirstPostIsRetried)
{
    RCRecordXmlUpload& upload = RCRecordXmlUpload::getInstance();
    documents.failNext(UPLOAD, 2 * RCRecordXmlUpload::MAX_ATTEMPTS - 1);
    meeting->SendXMLRecordData(RecordData::deletedTab(4));
    upload.uploadRecordXMLFileUnlessSent();
    ASSERT_TRUE(skipWaitsUntil([&] { return upload.isIdle(); }));
    EXPECT_EQ(documents.requests(UPLOAD).size(), 2 * RCRecordXmlUpload::MAX_ATTEMPTS) << "one post, twice the tries";

    const auto actions = replayedActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->value("type"), "tabbar.delete");
}

// A document server out of reach for a minute, as while a school's network comes back, gets every action afterwards,
// in order: they wait for it, where a server that answers with an error has them given up.
TEST_F(Http, ActionsWaitForADocumentServerOutOfReach)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    const quint16 port = documents.port();
    documents.stop();
    for (const int tab : {1, 2, 3})
        meeting->SendXMLRecordData(RecordData::drawing(tab, "<Surface/>"));
    const Millis outage = Clock::elapsed() + 60s;
    ASSERT_TRUE(skipWaitsUntil([&] { return Clock::elapsed() > outage; }));
    EXPECT_FALSE(idle());
    ASSERT_TRUE(documents.listen(port));
    ASSERT_TRUE(skipWaitsUntil(idle));

    const auto actions = replayedActions();
    ASSERT_EQ(actions.size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(actions[i]->value("param2"), QString::number(i + 1));
}

// A gateway in front of the document server answers for it while it is out of reach or starting again: the actions
// wait for the server as they do when nothing answers, and reach it in order.
TEST_F(Http, ActionsWaitForADocumentServerThatItsGatewayCannotReach)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    for (const int status : {502, 503, 504}) {
        SCOPED_TRACE(status);
        const QString name = QString("100001_%1_noon").arg(status);
        config().streamNameOfRecord = name;
        documents.answerNext(UPLOAD, {status}, 3 * RCRecordXmlUpload::MAX_ATTEMPTS + 2);
        for (const int tab : {1, 2, 3})
            meeting->SendXMLRecordData(RecordData::drawing(tab, "<Surface/>"));
        ASSERT_TRUE(skipWaitsUntil(idle));

        const auto actions = replayedActions("/DocSharing/data/100001/" + name + ".xml");
        ASSERT_EQ(actions.size(), 3u);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(actions[i]->value("param2"), QString::number(i + 1));
    }
}

// A class recorded later in the same program, whose document server is another, gets its actions there while the
// earlier class's server is still out of reach; the earlier class's actions still reach theirs when it is back.
TEST_F(Http, AnotherDocumentServerDoesNotWaitBehindOneOutOfReach)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    const quint16 port = documents.port();
    documents.stop();
    for (const int tab : {1, 2})
        meeting->SendXMLRecordData(RecordData::drawing(tab, "<Surface/>"));

    const QTemporaryDir folder;
    DocumentServer next(folder.path());
    ASSERT_TRUE(next.http().listen());
    config().docServerPort = next.http().port();
    config().streamNameOfRecord = "100001_3_evening";
    meeting->SendXMLRecordData(RecordData::drawing(3, "<Surface/>"));
    meeting->SendXMLRecordData(RecordData::deletedTab(3));
    ASSERT_TRUE(skipWaitsUntil([&] { return next.http().requests(UPLOAD).size() == 2; }));
    EXPECT_FALSE(idle());

    loaded.clear();
    meeting->portal().getShamLiveInformation(
        next.http().url("/DocSharing/data/100001/100001_3_evening.xml").toString());
    ASSERT_TRUE(skipWaitsUntil([&] { return !loaded.empty(); }));
    const auto later = config().recordContent->child("content")->childrenNamed("action");
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[0]->value("param2"), "3");
    EXPECT_EQ(later[1]->value("type"), "tabbar.delete");

    ASSERT_TRUE(documents.listen(port));
    ASSERT_TRUE(skipWaitsUntil(idle));
    const auto earlier = replayedActions();
    ASSERT_EQ(earlier.size(), 2u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(earlier[i]->value("param2"), QString::number(i + 1));
}

// A program that ends while its document server is away leaves what waits on this computer: the next program that
// enters a class of that server sends it, in order, end and all, and a program after that sends none of it again.
TEST_F(Http, ActionsLeftByAProgramThatEndedReachTheirServerFromTheNext)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    const quint16 port = documents.port();
    documents.stop();
    for (const int tab : {1, 2})
        meeting->SendXMLRecordData(RecordData::drawing(tab, "<Surface>三角形</Surface>"));
    config().recordEndTime = "one o'clock";
    meeting->SendXMLRecordData(RecordData::deletedTab(2));
    const Millis outage = Clock::elapsed() + 20s;
    ASSERT_TRUE(skipWaitsUntil([&] { return Clock::elapsed() > outage; }));
    delete &RCRecordXmlUpload::getInstance();

    ASSERT_TRUE(documents.listen(port));
    config().recordEndTime.clear();
    RCRecordXmlUpload::getInstance().sendThoseLeft();
    ASSERT_TRUE(skipWaitsUntil(idle));
    EXPECT_EQ(documents.requests(UPLOAD).size(), 3);
    const auto actions = replayedActions();
    ASSERT_EQ(actions.size(), 3u);
    EXPECT_EQ(config().recordContent->value("endTime"), "one o'clock");
    EXPECT_EQ(actions[0]->value("param2"), "1");
    EXPECT_EQ(actions[1]->child("param3")->value("Surface"), "三角形");
    EXPECT_EQ(actions[2]->value("type"), "tabbar.delete");

    delete &RCRecordXmlUpload::getInstance();
    RCRecordXmlUpload::getInstance().sendThoseLeft();
    ASSERT_TRUE(skipWaitsUntil(idle));
    EXPECT_EQ(documents.requests(UPLOAD).size(), 3) << "nothing is sent twice";
}

// What another program still running keeps is its own to send, on this computer or on another one that shares the home
// folder through a network share that carries its locks; what one left for another document server waits for a class
// of that server.
TEST_F(Http, ActionsKeptByARunningProgramOrForAnotherServerAreLeftAlone)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    const auto description = [](const QString& stream) {
        config().streamNameOfRecord = stream;
        return XMLUtil::recordXML();
    };
    const auto post = [&](const QString& stream, quint16 port) {
        QUrl address = config().docServerUrl(UPLOAD);
        address.setPort(port);
        return QJsonObject{{"address", address.toString()}, {"description", description(stream)}};
    };
    LocalStore store("unsentRecordActions");
    store.set("4242-running", QJsonObject{{"posts", QJsonArray{post("100001_4_running", documents.port())}}});
    store.set("4243-ended", QJsonObject{{"posts", QJsonArray{post("100001_5_ended", documents.port()),
                                                             post("100001_6_elsewhere", 9)}}});
    store.set("4244-room-b", QJsonObject{{"posts", QJsonArray{post("100001_7_room_b", documents.port())}}});
    ASSERT_TRUE(store.save());
    const auto lockPath = [](const QByteArray& key) {
        const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32);
        return QDir(LocalStore::folder()).filePath("unsentRecordActions-" + digest + ".lock");
    };
    QLockFile running(lockPath("4242-running"));
    ASSERT_TRUE(running.tryLock(0));
    // The other computer's lock names that computer.
    QLockFile runningElsewhere(lockPath("4244-room-b"));
    ASSERT_TRUE(runningElsewhere.tryLock(0));
    {
        QFile lock(runningElsewhere.fileName());
        ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = lock.readAll().split('\n');
        lock.close();
        ASSERT_GE(lines.size(), 3);
        lines[2] = "room-b";
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
        lock.write(lines.join('\n'));
    }

    RCRecordXmlUpload::getInstance().sendThoseLeft();
    ASSERT_TRUE(skipWaitsUntil(idle));
    const auto posted = documents.requests(UPLOAD);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_TRUE(posted[0].body.contains("100001_5_ended"));
    const LocalStore after("unsentRecordActions");
    EXPECT_TRUE(after.contains("4242-running"));
    EXPECT_TRUE(after.contains("4244-room-b"));
    const QJsonArray waiting = after.object("4243-ended").value("posts").toArray();
    ASSERT_EQ(waiting.size(), 1);
    EXPECT_TRUE(waiting[0].toObject().value("description").toString().contains("100001_6_elsewhere"));
}

// A disk that takes nothing, full or read-only, cannot keep that the posts of an ended program were taken: sent all the
// same, they would go out again from the next program, and from every one after for as long as the disk refuses. They
// wait instead, and go out once, from the first program that can keep it.
TEST_F(Http, ActionsLeftWaitWhileTheDiskCannotKeepThatTheyWereTaken)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    const auto onDisk = [] {
        const QByteArray kept = readFile(QDir(LocalStore::folder()).filePath("unsentRecordActions.json"));
        return QJsonDocument::fromJson(kept).object().contains("4243-ended");
    };
    LocalStore store("unsentRecordActions");
    store.set("4243-ended", QJsonObject{{"posts", QJsonArray{QJsonObject{
                                                      {"address", config().docServerUrl(UPLOAD).toString()},
                                                      {"description", XMLUtil::recordXML()},
                                                  }}}});
    ASSERT_TRUE(store.save());
    // The server's own disk is not this computer's.
    documents.route(UPLOAD, [](const HttpRequest&) { return HttpReply{200}; });

    {
        const FullDisk full;
        RCRecordXmlUpload::getInstance().sendThoseLeft();
        settle(300ms);
        ASSERT_TRUE(skipWaitsUntil(idle));
        delete &RCRecordXmlUpload::getInstance();
    }
    ASSERT_TRUE(onDisk());
    EXPECT_TRUE(documents.requests(UPLOAD).isEmpty()) << "sent while the disk still holds it as waiting";

    RCRecordXmlUpload::getInstance().sendThoseLeft();
    ASSERT_TRUE(skipWaitsUntil(idle));
    finishSaving();
    EXPECT_EQ(documents.requests(UPLOAD).size(), 1);
    EXPECT_FALSE(onDisk());
}

// Two programs that start at the same moment both find the posts of one that ended. The one that takes them first
// holds the turn of the store's folder from its reading to its writing: the other finds them gone once the turn is its
// own, and the recording gets them once.
TEST_F(Http, ActionsThatAnotherProgramTakesAtTheSameMomentGoOutOnce)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    LocalStore store("unsentRecordActions");
    store.set("4243-ended", QJsonObject{{"posts", QJsonArray{QJsonObject{
                                                      {"address", config().docServerUrl(UPLOAD).toString()},
                                                      {"description", XMLUtil::recordXML()},
                                                  }}}});
    ASSERT_TRUE(store.save());
    {
        // The other program, which has read the posts and writes that it took them.
        ProgramInTheTurn other(LocalStore::folder(), QDir(LocalStore::folder()).filePath("unsentRecordActions.json"),
                               "{}", 300ms);
        ASSERT_TRUE(other.holds());
        RCRecordXmlUpload::getInstance().sendThoseLeft();
        ASSERT_TRUE(other.wrote());
    }
    ASSERT_TRUE(skipWaitsUntil(idle));
    settle(100ms);
    EXPECT_TRUE(documents.requests(UPLOAD).isEmpty()) << "sent by both programs";
}

// A document server whose disk fills during a recording keeps the actions stored before, for the replay.
TEST_F(Http, ADescriptionThatCannotGrowKeepsWhatItHeld)
{
    const auto idle = [] { return RCRecordXmlUpload::getInstance().isIdle(); };
    meeting->SendXMLRecordData(RecordData::drawing(1, "<Surface/>"));
    ASSERT_TRUE(skipWaitsUntil(idle));
    {
        const FullDisk full;
        meeting->SendXMLRecordData(RecordData::drawing(2, "<Surface/>"));
        ASSERT_TRUE(skipWaitsUntil(idle));
    }
    EXPECT_EQ(documents.requests(UPLOAD).size(), 7) << "the second action is tried six times";

    const auto actions = replayedActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->value("param2"), "1");
}

} // namespace
} // namespace mirvala::test
