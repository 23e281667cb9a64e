// Reading a recording's description, replaying its key points, and the playback bar's controls.
#include "classroom/recording/RCRecordPlayer.h"
#include "classroom/recording/RCRecordProcessHslider.h"
#include "classroom/recording/RCRecordSeekPoints.h"
#include "classroom/recording/RecordProcessHsliderMediator.h"
#include "classroom/recording/RecordSeekMediator.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "foundation/Config.h"
#include "foundation/MobileValue.h"
#include "foundation/XMLUtil.h"
#include "meeting/HeadlessNode.h"
#include "meeting/record/RCRecordXmlUpload.h"
#include "meeting/record/RecordData.h"
#include "meeting/values/RCShareDataPack.h"
#include "runtime/LocalStore.h"
#include "runtime/SavedFile.h"
#include "runtime/Texts.h"
#include "support/Heap.h"
#include "support/LocalServers.h"
#include "support/Testing.h"
#include "support/ui/Ui.h"

#include <QtEndian>

namespace mirvala::test {
namespace {

QString action(const QString& type, const QString& time, const QString& extra = {})
{
    return QString("<action><type>%1</type><timestamp>%2</timestamp>%3</action>").arg(type, time, extra);
}

/// A page of a document as the document sharing records it.
QString documentPage(const QString& name, int page, const QString& operation = "notify.doc.open")
{
    RCDocData_T record{.id = 3, .type = "doc", .name = name};
    if (page > 0) {
        record.status.resize(4);
        qToBigEndian<qint32>(page, record.status.data());
    }
    const QString bytes = RecordData::convertByteArrayToString(RCShareDataPack::packDocData(record));
    return QString("<param1>%1</param1><param2>3</param2><param3>%2</param3><subType>true</subType>")
        .arg(operation, bytes);
}

XmlElement description(const QStringList& actions, bool withVersion = true)
{
    return *XmlElement::parse(QString("<param><fileName>812_2_x.xml</fileName>%1<content>%2</content></param>")
                                  .arg(withVersion ? "<version>2</version>" : "", actions.join("")));
}

QStringList times(const QList<amf::Object>& points)
{
    QStringList all;
    for (const amf::Object& point : points)
        all << point["timestamp"].toString();
    return all;
}

TEST(RecordDescription, ReadsKeyPointsTicksAndTheLengthFromTheFirstStartAndStop)
{
    const RecordReading reading = RecordDescription::read(
        description({action("record.stop", "70.0"), action("tabbar.new", "10.5", "<param1>3</param1>"),
                     action("record.start", "10.0"), action("doc.update", "12.0", documentPage("Triangles", 0)),
                     action("tabbar.update", "20.0", "<param1>3</param1><visible>0</visible>"),
                     action("chat.notify", "30.25", "<param1>Hello</param1>"), action("record.start", "NaN"),
                     action("record.stop", "-1")}),
        0, [](int page) { return QString("page %1").arg(page); });

    EXPECT_EQ(reading.startTime, 10.0);
    EXPECT_EQ(times(reading.newTabbarValues), QStringList{"0.5"});
    EXPECT_EQ(reading.newTabbarValues.first()["timeShow"].toString(), "00:00:00");
    ASSERT_EQ(reading.docUpdateValues.size(), 1);
    EXPECT_EQ(reading.docUpdateValues.first()["timestamp"].toString(), "2");
    EXPECT_EQ(reading.docUpdateValues.first()["timeShow"].toString(), "00:00:02");
    EXPECT_EQ(reading.docUpdateValues.first()["document"].toString(), "Triangles");
    // A page of no status is the first.
    EXPECT_EQ(reading.docUpdateValues.first()["title"].toString(), "page 1");
    EXPECT_EQ(times(reading.disVisibleTabbarValues), QStringList{"10"});
    EXPECT_EQ(times(reading.recordedKeyPoints), (QStringList{"0.5", "2", "20.25"}));
    EXPECT_EQ(reading.tickValues, (QList<double>{0.5, 2, 10}));
    EXPECT_EQ(reading.totalTime, 60);
    EXPECT_TRUE(reading.hasVersion);

    // Starts and stops without a usable time leave no length; two starts take the first.
    EXPECT_EQ(RecordDescription::read(description({action("record.start", "NaN"), action("record.stop", "NaN"),
                                                   action("chat.notify", "3")}),
                                      7, {})
                  .totalTime,
              0);
    EXPECT_EQ(
        RecordDescription::read(
            description({action("record.start", "5"), action("record.start", "8"), action("record.stop", "65")}), 0, {})
            .totalTime,
        60);
    // One action keeps the start time that there was.
    EXPECT_EQ(RecordDescription::read(description({action("chat.notify", "3")}), 7, {}).startTime, 7);
}

// A presentation keeps its position as text, its slides counted from 0; read as a number, it would be titled with
// some two million.
TEST(RecordDescription, TitlesAPresentationsPointsWithTheSlideThatTheyShow)
{
    QStringList actions;
    const auto utf = [](const char* text) { return ByteWriter().utf(text).data(); };
    // As announced, the presentation has no position yet.
    for (const QByteArray& status :
         {utf(R"({"slide":0,"step":0,"offset":0})"), utf(R"({"slide":11,"step":2})"), utf("broken"), QByteArray(),
          utf(R"({"slide":-4})"), utf(R"({"slide":2147483647})")}) {
        const RCDocData_T record{.id = 3, .type = "swf", .name = "Slides", .status = status};
        actions << action("doc.update", "1",
                          QString("<param1>notify.doc.update</param1><param2>3</param2><param3>%1</param3>"
                                  "<subType>true</subType>")
                              .arg(RecordData::convertByteArrayToString(RCShareDataPack::packDocData(record))));
    }
    QStringList titles;
    for (const amf::Object& point : RecordDescription::read(description(actions), 0, [](int page) {
                                        return QString("page %1").arg(page);
                                    }).docUpdateValues)
        titles << point["title"].toString();
    EXPECT_EQ(titles, (QStringList{"page 1", "page 12", "page 1", "page 1", "page 1", "page 1"}));
}

TEST(RecordDescription, KeepsDrawingsWholeAndEqualTimesInFileOrderAndFormatsLongTimes)
{
    const RecordReading reading = RecordDescription::read(
        description({action("record.start", "1"),
                     action("whiteboard.change", "5",
                            "<param1>notify.wbd</param1><param2>7</param2><param3><Surface w=\"1\"><line/></Surface>"
                            "</param3>"),
                     action("doc.update", "5", "<param1>corrupt</param1><param2>3</param2><param3>%%%</param3>"),
                     action("media.update", "6", "<param1>m</param1><param2>4</param2><musicType>1</musicType>")}),
        0, {});
    ASSERT_EQ(reading.wbdChangeAnnotations.size(), 1);
    const amf::Object drawing = reading.wbdChangeAnnotations.first()["payload"].toObject();
    EXPECT_EQ(drawing["param3"].toString(), R"(<Surface w="1"><line></line></Surface>)");
    EXPECT_EQ(drawing["param2"].toNumber(), 7);
    EXPECT_EQ(reading.musicValues.size(), 1);
    EXPECT_TRUE(reading.mediaValues.isEmpty());
    EXPECT_EQ(reading.recordedKeyPoints[0]["payload"]["type"].toString(), "whiteboard.change");
    EXPECT_EQ(reading.recordedKeyPoints[1]["payload"]["type"].toString(), "doc.update");

    EXPECT_EQ(RecordDescription::formatTimeToString(3725.5), "01:02:05");
    EXPECT_EQ(RecordDescription::formatTimeToString(360000), "100:00:00");
    EXPECT_EQ(RecordDescription::formatTimeToString(3.6e22), "10000000000000000000:00:00");
}

// On a slow link the answer to a post can be lost after the document server has added its action, and the post is
// sent again. The replay shows that message once; a repeated action that carries no time is kept.
TEST(RecordDescription, AnActionSentAgainAfterItsAnswerWasLostIsReadOnce)
{
    LocalServers servers;
    servers.configureFor(UserType::Host, "Ann");
    config().streamNameOfRecord = "100001_2_noon";
    Clock::setFrozen(true);
    RCRecordXmlUpload& upload = RCRecordXmlUpload::getInstance();
    const auto post = [&](const amf::Object& action) {
        XMLUtil::addRecordXMLNode(XMLUtil::recordObjectToXMLNode(action));
        upload.uploadRecordXMLFile();
    };
    const auto sent = [&] {
        return waitUntil([&] {
            Clock::advance(250ms);
            return upload.isIdle();
        });
    };
    post({{"type", "record.start"}, {"timestamp", 1}});
    ASSERT_TRUE(sent());
    servers.documents().http().loseNextAnswers("/DocSharing/xmlStream");
    post({{"type", "chat.notify"}, {"param1", "Hello"}, {"timestamp", 3.5}});
    post({{"type", "tabbar.delete"}, {"param1", 4}});
    post({{"type", "tabbar.delete"}, {"param1", 4}});
    post({{"type", "record.stop"}, {"timestamp", 9}});
    ASSERT_TRUE(sent());
    delete &upload;

    std::optional<http::Response> stored;
    QObject owner;
    http::get(&owner, servers.documents().http().url("/DocSharing/data/100001/100001_2_noon.xml"),
              [&](const http::Response& answer) { stored = answer; });
    ASSERT_TRUE(waitUntil([&] { return stored.has_value(); }));
    const auto document = XmlElement::parse(stored->body);
    ASSERT_TRUE(document);
    ASSERT_EQ(document->child("content")->childrenNamed("action").size(), 6u) << "the server has the message twice";

    const RecordReading reading = RecordDescription::read(*document, 0, {});
    QStringList types;
    for (const amf::Object& point : reading.recordedKeyPoints)
        types << point["payload"]["type"].toString();
    EXPECT_EQ(types, (QStringList{"tabbar.delete", "tabbar.delete", "chat.notify"}));
    EXPECT_EQ(reading.totalTime, 8);
}

// A host's program on a full disk sends what it kept while the document server was away, but cannot keep that it did.
// Ended, it leaves those actions on the disk as waiting, and the next program sends them again, after the recording's
// later actions and its end. The replay shows each of them once.
TEST(RecordDescription, ActionsThatAnEndedProgramSentAgainAfterLaterOnesAreReadOnce)
{
    LocalServers servers;
    servers.configureFor(UserType::Host, "Ann");
    config().streamNameOfRecord = "100001_2_noon";
    Clock::setFrozen(true);
    HttpServer& documents = servers.documents().http();
    const auto post = [&](const amf::Object& action) {
        XMLUtil::addRecordXMLNode(XMLUtil::recordObjectToXMLNode(action));
        RCRecordXmlUpload::getInstance().uploadRecordXMLFile();
    };
    const auto sent = [&] {
        return waitUntil([&] {
            Clock::advance(250ms);
            return RCRecordXmlUpload::getInstance().isIdle();
        });
    };
    const quint16 port = documents.port();
    documents.stop();
    post({{"type", "record.start"}, {"timestamp", 1}});
    post({{"type", "chat.notify"}, {"param1", "Hello"}, {"timestamp", 3.5}});
    finishSaving();
    {
        const FullDisk full;
        // The server's own disk is not this computer's.
        documents.route("/DocSharing/xmlStream", [](const HttpRequest&) { return HttpReply{200}; });
        ASSERT_TRUE(documents.listen(port));
        ASSERT_TRUE(sent());
        post({{"type", "doc.update"}, {"timestamp", 6}, {"param1", "notify.doc.update"}});
        post({{"type", "record.stop"}, {"timestamp", 9}});
        ASSERT_TRUE(sent());
        delete &RCRecordXmlUpload::getInstance();
    }
    // The next program knows nothing of what this one could not save: it reads the disk, here written anew as it was.
    const QString kept = QDir(LocalStore::folder()).filePath("unsentRecordActions.json");
    const QByteArray onDisk = readFile(kept);
    ASSERT_TRUE(onDisk.contains("Hello"));
    QFile again(kept);
    ASSERT_TRUE(again.open(QIODevice::WriteOnly) && again.write(onDisk) == onDisk.size());
    again.close();
    RCRecordXmlUpload::getInstance().sendThoseLeft();
    ASSERT_TRUE(sent());
    delete &RCRecordXmlUpload::getInstance();

    // The server adds every post to the description, in the order they came.
    QString actions;
    QStringList arrived;
    for (const HttpRequest& request : documents.requests("/DocSharing/xmlStream")) {
        const auto body = XmlElement::parse(request.body);
        ASSERT_TRUE(body);
        for (const XmlElement* each : body->child("content")->childrenNamed("action")) {
            actions += each->toString();
            arrived << each->value("type");
        }
    }
    ASSERT_EQ(arrived,
              (QStringList{"record.start", "chat.notify", "doc.update", "record.stop", "record.start", "chat.notify"}))
        << "the next program sends the kept actions again";

    const RecordReading reading = RecordDescription::read(description({actions}), 0, {});
    QStringList types;
    for (const amf::Object& point : reading.recordedKeyPoints)
        types << point["payload"]["type"].toString();
    EXPECT_EQ(types, (QStringList{"chat.notify", "doc.update"}));
    EXPECT_EQ(reading.totalTime, 8);

    // A jump to the end shows the line once in the chat.
    config().recordedKeyPoints = reading.recordedKeyPoints;
    Dispatcher target;
    QObject owner;
    QStringList replayed;
    target.listen(MediaDataEvent::RECORDED_APP_DATA, &owner,
                  [&](const amf::Object& action) { replayed << action["type"].toString(); });
    RCRecordPlayer player(target);
    player.seekDotData(9);
    EXPECT_EQ(replayed.count("chat.notify"), 1);
}

// A presenter on a slow link turns a page forth, back and forth again; the host takes the three turns at once, in one
// thousandth of its stream, and its stream marks all three. The class stood on the page turned last, and so does the
// replay, as it follows the stream and after a jump past that moment or onto it.
TEST(RecordDescription, PagesTurnedForthAndBackInOneThousandthAreEachRead)
{
    const RecordReading reading = RecordDescription::read(
        description(
            {action("record.start", "1"), action("doc.update", "5", documentPage("Triangles", 2, "notify.doc.update")),
             action("doc.update", "5", documentPage("Triangles", 1, "notify.doc.update")),
             action("doc.update", "5", documentPage("Triangles", 2, "notify.doc.update")), action("record.stop", "9")}),
        0, [](int page) { return QString::number(page); });
    EXPECT_EQ(reading.docUpdateValues.size(), 3);

    config().recordedKeyPoints = reading.recordedKeyPoints;
    config().docUpdateValues = reading.docUpdateValues;
    Dispatcher target;
    QObject owner;
    QList<int> pages;
    target.listen(MediaDataEvent::RECORDED_APP_DATA, &owner, [&](const amf::Object& action) {
        const RCDocData_T page =
            RCShareDataPack::unpackDocData(RecordData::convertStringToByteArray(action["param3"].toString()));
        pages << qFromBigEndian<qint32>(page.status.constData());
    });
    RCRecordPlayer player(target);
    for (int mark = 0; mark < 3; ++mark)
        player.seekFrame(4);
    EXPECT_EQ(pages, (QList<int>{2, 1, 2}));

    for (const double jump : {6.0, 4.0}) {
        pages.clear();
        player.seekDotData(jump);
        EXPECT_EQ(pages, QList<int>{2}) << jump;
    }
}

TEST(RecordDescription, ListsRecordingsOldestFirstAndKeepsTheirFileNameInOnePathSegment)
{
    const auto list = XmlElement::parse(QString(R"(<root><recordingMeetingList>
        <recordingMeeting><id>1</id><meetingName>Autumn</meetingName><configFile>812_2_a.xml</configFile>
            <startTime>2015-10-29 12:30:00</startTime></recordingMeeting>
        <recordingMeeting><id>2</id><meetingName>Spring</meetingName><configFile>812_2_b.xml</configFile>
            <startTime>2015-03-01 08:00:00</startTime></recordingMeeting>
        </recordingMeetingList></root>)"));
    const QList<RCRecordFileObject_T> rows = RecordDescription::readRecordingList(*list);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "Spring");
    EXPECT_EQ(rows[1].configFile, "812_2_a.xml");

    // Recorded by a host elsewhere, one at a time of day that this machine's clocks skipped.
    const auto inSpring = XmlElement::parse(QString(R"(<root><recordingMeetingList>
        <recordingMeeting><meetingName>Late</meetingName><startTime>2026-03-29 04:00:00</startTime></recordingMeeting>
        <recordingMeeting><meetingName>Skipped</meetingName><startTime>2026-03-29 02:30:00</startTime></recordingMeeting>
        <recordingMeeting><meetingName>Early</meetingName><startTime>2026-03-29 01:30:00</startTime></recordingMeeting>
        </recordingMeetingList></root>)"));
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    QStringList names;
    for (const RCRecordFileObject_T& row : RecordDescription::readRecordingList(*inSpring))
        names << row.name;
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    EXPECT_EQ(names, QStringList({"Early", "Skipped", "Late"}));

    EXPECT_EQ(RecordDescription::descriptionPath("812_2_2015-10-29-12-30-0.xml"),
              "/DocSharing/data/812/812_2_2015-10-29-12-30-0.xml");
    EXPECT_EQ(RecordDescription::descriptionPath("../x/y_1.xml"), "/DocSharing/data/..%2Fx%2Fy/..%2Fx%2Fy_1.xml");
}

class Player : public testing::Test {
protected:
    Player()
    {
        target.listen(MediaDataEvent::RECORDED_APP_DATA, &owner,
                      [this](const amf::Object& o) { replayed << o["name"].toString(); });
    }
    static amf::Object point(double time, const QString& name)
    {
        return {{"timestamp", toText(time)}, {"payload", amf::Object{{"name", name}}}};
    }
    static QList<amf::Object> points(const QList<std::pair<double, QString>>& entries)
    {
        QList<amf::Object> all;
        for (const auto& [time, name] : entries)
            all << point(time, name);
        return all;
    }

    Dispatcher target;
    QObject owner;
    QStringList replayed;
    RCRecordPlayer player{target};
};

TEST_F(Player, FindsThePointAtOrBeforeATimeToTheThousandth)
{
    const QList<amf::Object> list = points({{2, "a"}, {5, "b"}, {9, "c"}});
    const std::pair<double, int> cases[] = {{4.9994, 0}, {4.9996, 1}, {100, 2}, {1.9999, -1}, {2, 0}};
    for (const auto& [time, index] : cases)
        EXPECT_EQ(RCRecordPlayer::lookup(list, time), index) << time;
    EXPECT_EQ(RCRecordPlayer::lookup({}, 3), -1);
}

TEST_F(Player, FollowsTheStreamReplayingEachPointOnceInFileOrder)
{
    config().recordedKeyPoints = points({{1, "a"}, {5, "b"}, {5, "c"}, {8, "d"}});
    // The stream carries one mark per action: two at 5 s, and one at 6 s for a hidden tab, which is no key point.
    for (const double mark : {1.0, 5.0, 5.0, 6.0, 8.0, 8.0})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"a", "b", "c", "d"}));

    // After a jump back the stream's marks replay again from there.
    replayed.clear();
    player.seekDotData(1);
    player.seekFrame(5);
    player.seekFrame(5);
    EXPECT_EQ(replayed, (QStringList{"b", "c"}));
}

// A stream sought to a moment resumes a little after it, without the marks before: a board opened at the jump's time
// and shown a thousandth later is shown with the first mark that comes. Only a jump says where the class stands; a
// description read anew in mid-play goes on from the stream's mark alone.
TEST_F(Player, TheActionsBetweenAJumpAndTheStreamsFirstMarkAfterItAreReplayedInTurn)
{
    config().recordedKeyPoints =
        points({{1, "page"}, {3.956, "boardOpened"}, {3.957, "boardShown"}, {3.958, "pageAgain"}, {5, "pen"}});
    player.seekDotData(3.956);
    for (const double mark : {3.958, 5.0})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"boardShown", "pageAgain", "pen"}));

    // A jump back to the first point, whose mark the stream brings again.
    replayed.clear();
    player.seekDotData(1);
    for (const double mark : {1.0, 3.956, 3.957})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"boardOpened", "boardShown"}));

    replayed.clear();
    player.seekDotData(1);
    player.forgetPosition();
    player.seekFrame(5);
    EXPECT_EQ(replayed, (QStringList{"pen"}));
}

// A message adds a line to the chat, so playing past it again after a jump back must not add it twice; a change of the
// chat's mode, like every other action, is set again.
TEST_F(Player, AJumpBackReplaysTheActionsAgainButNotTheMessagesAlreadyShown)
{
    const auto chat = [](double time, const QString& name, const QString& param1) {
        return amf::Object{{"timestamp", toText(time)},
                           {"payload", amf::Object{{"name", name}, {"type", "chat.notify"}, {"param1", param1}}}};
    };
    config().recordedKeyPoints = {point(1, "page"), chat(2, "line", "Hello"), chat(3, "mode", "notify.chat.update"),
                                  point(4, "board")};
    for (const double mark : {1.0, 2.0, 3.0, 4.0})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"page", "line", "mode", "board"}));

    replayed.clear();
    player.seekDotData(1);
    for (const double mark : {2.0, 3.0, 4.0})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"mode", "board"}));

    // Emptied for a play from the start, the chat takes the message again.
    replayed.clear();
    player.forgetMessages();
    player.seekDotData(1);
    for (const double mark : {2.0, 3.0})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"line", "mode"}));
}

// A jump forward lands where the chat had more lines than the viewer saw: they come at once, in order, and neither the
// stream's marks after the jump nor a jump back brings them again.
TEST_F(Player, AJumpForwardShowsTheMessagesWrittenUpToThere)
{
    const auto chat = [](double time, const QString& name) {
        return amf::Object{{"timestamp", toText(time)},
                           {"payload", amf::Object{{"name", name}, {"type", "chat.notify"}, {"param1", name}}}};
    };
    config().recordedKeyPoints = {point(1, "page"), chat(2, "first"),    chat(3, "second"), point(4, "board"),
                                  chat(6, "third"), point(8, "picture"), chat(9, "fourth")};
    player.seekFrame(1);
    player.seekFrame(2);
    player.seekDotData(7);
    EXPECT_EQ(replayed, (QStringList{"page", "first", "second", "third"}));

    replayed.clear();
    player.seekFrame(8);
    player.seekDotData(2.5);
    for (const double mark : {3.0, 4.0, 6.0, 8.0, 9.0})
        player.seekFrame(mark);
    EXPECT_EQ(replayed, (QStringList{"picture", "board", "picture", "fourth"}));

    // A stream that carries the actions itself shows its messages without the player.
    replayed.clear();
    player.forgetMessages();
    config().recordPlayType = 1;
    player.seekDotData(9);
    config().recordPlayType = 0;
    EXPECT_TRUE(replayed.isEmpty());
}

TEST_F(Player, RebuildsTheClassCategoryByCategoryInOrder)
{
    Config& c = config();
    c.visibleTabbarValues = points({{1, "tab"}});
    c.docUpdateValues = points({{2, "page"}});
    c.wbdChangeAnnotations = points({{3, "board"}});
    c.docChangeAnnotations = points({{4, "notes"}});
    c.mediaValues = points({{5, "video"}});
    c.musicValues = points({{6, "music"}});
    c.laserPenAnnotations = points({{7, "pen"}});
    player.seekDotData(0.5);
    EXPECT_TRUE(replayed.isEmpty());
    player.seekDotData(60);
    EXPECT_EQ(replayed, (QStringList{"tab", "page", "board", "notes", "video", "music", "pen"}));
}

// A jump back to before a document's closing opens its tab again with its page, also when another document turned a
// page after it: the tab would otherwise wait for an upload that the class saw long before.
TEST_F(Player, ADocumentClosedLaterComesBackWithItsPageOnAJumpBack)
{
    Config& c = config();
    const int clientType = std::exchange(c.clientType, Config::CT_RECORDPLAYER);
    const auto at = [](double time, const QString& type, int id, const QString& name) {
        const char* key = type == nameOf(RCApeEvent::E_DOC_UPDATE) ? "param2" : "param1";
        return amf::Object{{"timestamp", toText(time)},
                           {"payload", amf::Object{{"type", type}, {key, id}, {"name", name}}}};
    };
    const amf::Object open3 = at(1, nameOf(RCApeEvent::E_TABBAR_NEW), 3, "open 3");
    const amf::Object page3 = at(2, nameOf(RCApeEvent::E_DOC_UPDATE), 3, "page 3");
    const amf::Object turn3 = at(2.2, nameOf(RCApeEvent::E_DOC_UPDATE), 3, "turn 3");
    const amf::Object open4 = at(3, nameOf(RCApeEvent::E_TABBAR_NEW), 4, "open 4");
    const amf::Object page4 = at(4, nameOf(RCApeEvent::E_DOC_UPDATE), 4, "page 4");
    c.recordedKeyPoints = {open3, page3, turn3, open4, page4, at(6, nameOf(RCApeEvent::E_TABBAR_DELETE), 3, "close 3")};
    c.newTabbarValues = {open3, open4};
    c.docUpdateValues = {page3, turn3, page4};

    const std::pair<double, QStringList> jumps[] = {
        {7, {"close 3", "page 4"}}, {5, {"open 3", "turn 3", "page 4"}},
        {7, {"close 3", "page 4"}}, {2.1, {"open 3", "page 3"}},
        {7, {"close 3", "page 4"}}, {2.5, {"open 3", "turn 3"}},
        {7, {"close 3", "page 4"}}, {4.5, {"open 3", "turn 3", "page 4"}},
    };
    for (const auto& [t, expected] : jumps) {
        replayed.clear();
        player.seekDotData(t);
        EXPECT_EQ(replayed, expected) << t;
    }
    c.clientType = clientType;
}

// A document closed and opened again keeps its tab's id. A jump to before a closing brings the tab back as the opening
// before that point had it, not as a later one.
TEST_F(Player, ATabOpenedAgainComesBackAsItsOpeningBeforeTheJumpHadIt)
{
    Config& c = config();
    const int clientType = std::exchange(c.clientType, Config::CT_RECORDPLAYER);
    const auto at = [](double time, const QString& type, const QString& name) {
        return amf::Object{{"timestamp", toText(time)},
                           {"payload", amf::Object{{"type", type}, {"param1", 3}, {"name", name}}}};
    };
    const amf::Object first = at(1, nameOf(RCApeEvent::E_TABBAR_NEW), "first");
    const amf::Object again = at(3, nameOf(RCApeEvent::E_TABBAR_NEW), "again");
    c.recordedKeyPoints = {first, at(2, nameOf(RCApeEvent::E_TABBAR_DELETE), "closed"), again,
                           at(5, nameOf(RCApeEvent::E_TABBAR_DELETE), "closed again")};
    c.newTabbarValues = {first, again};

    const std::pair<double, QStringList> jumps[] = {
        {6, {"closed again"}}, {1.5, {"first"}}, {2.5, {"closed"}},     {4, {"again"}},
        {6, {"closed again"}}, {4, {"again"}},   {6, {"closed again"}}, {0.5, {"again"}},
    };
    for (const auto& [t, expected] : jumps) {
        replayed.clear();
        player.seekDotData(t);
        EXPECT_EQ(replayed, expected) << t;
    }
    c.clientType = clientType;
}

// Each drawing change holds one whole board or annotated page. A jump shows every board as it stood then: the other
// boards keep their own latest drawing, and one drawn on only later is empty, also after playing to the end and
// starting again from the beginning.
TEST_F(Player, AJumpShowsEveryBoardAsItStoodThenAndEmptiesTheOnesNotDrawnOnYet)
{
    const auto drawing = [](double time, const QString& type, int row, const QString& surface) {
        return amf::Object{{"timestamp", toText(time)},
                           {"payload", amf::Object{{"type", type}, {"param2", row}, {"param3", surface}}}};
    };
    const auto tab = [](double time, int id) {
        return amf::Object{{"timestamp", toText(time)},
                           {"payload", amf::Object{{"type", "tabbar.new"}, {"param1", id}}}};
    };
    QStringList shown;
    target.listen(MediaDataEvent::RECORDED_APP_DATA, &owner, [&shown](const amf::Object& o) {
        const std::optional<XmlElement> surface = XmlElement::parse(o["param3"].toString());
        const bool empty =
            surface && surface->name == "Surface" && std::ranges::all_of(surface->children, [](const XmlElement& part) {
                return (part.name == "fills" || part.name == "strokes") && part.children.empty();
            });
        shown << QString("%1:%2").arg(o["param2"].toInt()).arg(empty ? "empty" : o["param3"].toString());
    });
    Config& c = config();
    c.clientType = Config::CT_RECORDPLAYER;
    c.newTabbarValues = {tab(1, 7), tab(4, 8)};
    c.wbdChangeAnnotations = {drawing(3, "whiteboard.change", 7, "<Surface><A1/></Surface>"),
                              drawing(5, "whiteboard.change", 8, "<Surface><B1/></Surface>"),
                              drawing(9, "whiteboard.change", 7, "<Surface><A2/></Surface>")};
    c.docChangeAnnotations = {drawing(2, "doc.annotation", 30001, "<Surface><P1/></Surface>")};
    // The record player opens every tab of the recording as it starts.
    player.initRecord();

    const std::pair<double, QStringList> jumps[] = {
        {10, {"8:<Surface><B1/></Surface>", "7:<Surface><A2/></Surface>", "30001:<Surface><P1/></Surface>"}},
        {6, {"7:<Surface><A1/></Surface>", "8:<Surface><B1/></Surface>", "30001:<Surface><P1/></Surface>"}},
        {0, {"7:empty", "8:empty", "30001:empty"}},
    };
    for (const auto& [t, expected] : jumps) {
        shown.clear();
        player.seekDotData(t);
        EXPECT_EQ(shown, expected) << t;
    }

    // A stream that carries the actions itself opens the later board when it comes: emptying it must not open it.
    RCRecordPlayer streamed{target};
    c.recordPlayType = 1;
    shown.clear();
    streamed.seekDotData(3.5);
    c.recordPlayType = 0;
    EXPECT_EQ(shown, (QStringList{"7:<Surface><A1/></Surface>", "30001:<Surface><P1/></Surface>"}));

    // A host chooses the recording before the replay as live runs, and every action replayed goes to the class too:
    // the replay's start writes no empty page and opens no board ahead of the recording, and a rewind empties only
    // what the replay has drawn on.
    c.clientType = Config::CT_LIVEEDUCATION;
    c.recordedKeyPoints = {c.newTabbarValues[0], c.wbdChangeAnnotations[0], c.newTabbarValues[1],
                           c.wbdChangeAnnotations[1]};
    RCRecordPlayer host{target};
    host.initRecord();
    c.isOpenShamLive = true;
    shown.clear();
    host.seekDotData(0);
    EXPECT_EQ(shown, QStringList());
    for (const double mark : {1.0, 3.0, 4.0, 5.0})
        host.seekFrame(mark);
    shown.clear();
    host.seekDotData(0);
    EXPECT_EQ(shown, (QStringList{"7:empty", "8:empty"}));
}

// A video that already played on in this replay takes a position only from its first record: a jump must move it to
// where the class had it, the start for the records written before the first report.
TEST_F(Player, AJumpPutsTheSharedVideoWhereTheClassHadIt)
{
    const auto media = [](double time, qint32 status, const QString& type, const QString& value, qint32 kind = 0) {
        const RCMediaData_T record{.id = 3045,
                                   .url = "http://docs/clip.mp4",
                                   .owner = 7,
                                   .initiator = 7,
                                   .status = status,
                                   .type = type,
                                   .value = value,
                                   .parentComponet = kind};
        return amf::Object{
            {"timestamp", toText(time)},
            {"payload",
             amf::Object{{"type", "media.update"},
                         {"param1", "notify.media.update"},
                         {"param2", 3045},
                         {"param3", RecordData::convertByteArrayToString(RCShareDataPack::packMediaData(record))},
                         {"musicType", 0}}}};
    };
    QList<RCMediaData_T> records;
    target.listen(MediaDataEvent::RECORDED_APP_DATA, &owner, [&](const amf::Object& o) {
        records << RCShareDataPack::unpackMediaData(*RecordData::readBytes(o["param3"]));
    });
    config().mediaValues = {media(42, RCMediaData_T::PAUSE_STATUS, "", ""), media(55, 0, "", ""),
                            media(60, 0, RCMediaData_T::INIT_TYPE, "5"),
                            media(65.5, RCMediaData_T::PAUSE_STATUS, "", "10"),
                            media(80, 0, RCMediaData_T::INIT_TYPE, "3", 2)};

    const std::tuple<double, qint32, QString, QString> cases[] = {
        {44, RCMediaData_T::PAUSE_STATUS, RCMediaData_T::SEEK_TYPE, "0"},
        {56, 0, RCMediaData_T::SEEK_TYPE, "0"},
        {61, 0, RCMediaData_T::SEEK_TYPE, "5"},
        {70, RCMediaData_T::PAUSE_STATUS, RCMediaData_T::SEEK_TYPE, "10"},
        // A plug-in stream is connected again, not moved: its record stays as it was.
        {90, 0, RCMediaData_T::INIT_TYPE, "3"},
    };
    for (const auto& [time, status, type, value] : cases) {
        records.clear();
        player.seekDotData(time);
        ASSERT_EQ(records.size(), 1) << time;
        EXPECT_EQ(records[0].status, status) << time;
        EXPECT_EQ(records[0].type, type) << time;
        EXPECT_EQ(records[0].value, value) << time;
        EXPECT_EQ(records[0].url, "http://docs/clip.mp4") << time;
    }
    // What the player leaves in the recording's lists is the recording itself.
    EXPECT_EQ(RCShareDataPack::unpackMediaData(
                  *RecordData::readBytes(config().mediaValues[0]["payload"].toObject()["param3"]))
                  .type,
              "");
}

TEST_F(Player, PlaysOnItsOwnClockUntilTheLastPointAndStopsWhenDisposed)
{
    Clock::setFrozen(true);
    config().recordedKeyPoints = points({{9, "a"}, {10, "b"}, {11.5, "c"}, {14, "d"}});
    player.setSpeed(2000);
    player.seek(10);
    Clock::advance(1s);
    EXPECT_EQ(replayed, QStringList{"b"});
    Clock::advance(1s); // at 12 s
    EXPECT_EQ(replayed, (QStringList{"b", "c"}));
    player.stop();
    Clock::advance(5s);
    EXPECT_EQ(replayed.size(), 2);
    player.play();
    Clock::advance(1s); // at 14 s, the last: the clock stops
    EXPECT_EQ(replayed.last(), "d");
    EXPECT_FALSE(player.isPlaying());

    player.Dispose();
    replayed.clear();
    player.seek(0);
    player.seekFrame(9);
    player.seekDotData(60);
    player.initRecord();
    Clock::advance(3s);
    EXPECT_TRUE(replayed.isEmpty());
}

// A computer too busy to run the player for a while must not leave the class's actions behind the recorded picture.
TEST_F(Player, ABusyMachineLeavesTheActionsNoSecondBehind)
{
    Clock::setFrozen(true);
    config().recordedKeyPoints = points({{2, "a"}, {5, "b"}, {7, "c"}});
    player.setSpeed(1000);
    player.seek(0);
    Clock::advance(1s); // at 0 s
    EXPECT_TRUE(replayed.isEmpty());
    Clock::stall(5s);
    EXPECT_EVENTUALLY(replayed == (QStringList{"a", "b"})); // at 5 s
    Clock::advance(1s);
    EXPECT_EQ(replayed.size(), 2);
    Clock::advance(1s); // at 7 s
    EXPECT_EQ(replayed.last(), "c");
}

class Bar : public testing::Test {
protected:
    Bar()
    {
        Clock::setFrozen(true);
        config().clientType = Config::CT_LIVEEDUCATION;
        config().totalTime = 40;
        config().tickValues = QList<double>{10, 20, 30};
        bar.listen(RCRecordProcessHsliderEvent::RECORD_VIDEO_SEEK, &owner, [this](double t) { seeks.push_back(t); });
        bar.listen(RCRecordProcessHsliderEvent::RECORD_XML_DOTDATA_SEEK, &owner,
                   [this](double t) { jumps.push_back(t); });
        bar.listen(RCRecordProcessHsliderEvent::RECORD_VIDEO_PALY, &owner, [this] { ++plays; });
        bar.listen(RCRecordProcessHsliderEvent::SHAMLIVE_PROMPT, &owner, [this](int code) { prompts.push_back(code); });
        bar.ready();
        bar.resetParam();
    }
    /// Where rewind or forward from a position lands.
    double step(double from, bool forward)
    {
        config().playNameOfRecord = "Lesson";
        if (bar.isEnd())
            bar.StartPlay();
        config().allowRuning = true;
        bar.setValue(from);
        forward ? bar.forwardClick() : bar.rewindClick();
        Clock::advance(RCRecordProcessHslider::SEEK_DELAY);
        return seeks.empty() ? -1 : seeks.back();
    }

    QObject owner;
    RCRecordProcessHslider& bar = *makeView<RCRecordProcessHslider>(&owner);
    std::vector<double> seeks, jumps;
    std::vector<int> prompts;
    int plays = 0;
};

TEST_F(Bar, RewindAndForwardJumpBetweenTicksAndFromBeforeTheFirstToItsEnds)
{
    const std::tuple<double, bool, double> cases[] = {
        {25, false, 19.7},
        {19.7, false, 9.7},
        {20, false, 9.7},
        {10, false, 0},
        {25, true, 30},
        {30, true, 40},
        {35, true, 40},
        // Before the first tick there is only the start behind and the first tick ahead.
        {4, false, 0},
        {4, true, 10},
    };
    for (const auto& [from, forward, to] : cases)
        EXPECT_NEAR(step(from, forward), to, 1e-9) << from << (forward ? " forward" : " rewind");
    EXPECT_EQ(jumps.size(), seeks.size());

    config().tickValues = QList<double>();
    bar.resetParam();
    EXPECT_EQ(step(12, false), 0);
    EXPECT_EQ(step(12, true), 40);
}

// The bar plays after a rewind or forward: a stream that the toggle had paused is told to play on from there, one that
// plays is left to play.
TEST_F(Bar, AJumpFromAPauseSetsTheStreamPlayingAgain)
{
    int pauses = 0, resumes = 0;
    bar.listen(RCRecordProcessHsliderEvent::RECORD_VIDEO_PAUSE, &owner, [&] { ++pauses; });
    bar.listen(RCRecordProcessHsliderEvent::RECORD_VIDEO_RESUME, &owner, [&] { ++resumes; });
    config().playNameOfRecord = "Lesson";
    bar.StartPlay();
    bar.setValue(12);
    bar.StartPlay();
    ASSERT_EQ(pauses, 1);
    ASSERT_TRUE(bar.paused());

    bar.forwardClick();
    bar.forwardClick();
    EXPECT_EQ(resumes, 0);
    Clock::advance(RCRecordProcessHslider::SEEK_DELAY);
    EXPECT_EQ(seeks, std::vector<double>{30});
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(bar.paused());
    EXPECT_TRUE(bar.playSelected());

    bar.rewindClick();
    Clock::advance(RCRecordProcessHslider::SEEK_DELAY);
    EXPECT_EQ(seeks.size(), 2u);
    EXPECT_EQ(resumes, 1);
    EXPECT_FALSE(bar.paused());
}

TEST_F(Bar, ClicksWithinTheSeekDelayMoveTheThumbAndSeekOnceThenPlay)
{
    config().totalTime = 60;
    config().tickValues = QList<double>{10, 20, 30, 40, 50};
    config().playNameOfRecord = "Lesson";
    bar.StartPlay();
    config().allowRuning = true;
    bar.setValue(12);
    for (int click = 0; click < 3; ++click)
        bar.forwardClick();
    EXPECT_EQ(bar.value(), 40);
    EXPECT_TRUE(bar.paused());
    EXPECT_TRUE(seeks.empty());
    Clock::advance(RCRecordProcessHslider::SEEK_DELAY);
    EXPECT_EQ(seeks, std::vector<double>{40});
    EXPECT_EQ(jumps, std::vector<double>{40});
    EXPECT_FALSE(bar.paused());
}

TEST_F(Bar, AReplayAsLiveIsRefusedWhileRecordingRunningOrWithoutARecording)
{
    const auto refusal = [this] {
        prompts.clear();
        bar.StartPlay();
        return prompts.empty() ? -1 : prompts.back();
    };
    config().enableRecord = true;
    EXPECT_EQ(refusal(), 0);
    config().enableRecord = false;
    config().isRuning = true;
    EXPECT_EQ(refusal(), 1);
    config().isRuning = false;
    config().playNameOfRecord.clear();
    EXPECT_EQ(refusal(), 2);
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(bar.playSelected());
    config().playNameOfRecord = "Lesson";
    EXPECT_EQ(refusal(), -1);
    EXPECT_EQ(plays, 1);
    EXPECT_TRUE(bar.playSelected());
}

TEST_F(Bar, StopsWhereTheWholeSecondsMeetAndHidesSeekingInASeveralCameraRecording)
{
    config().clientType = Config::CT_RECORDPLAYER;
    config().recordMultiPlay = 0;
    config().totalTime = 125.7;
    bar.resetParam();
    bar.initStart();
    EXPECT_TRUE(bar.sliderEnabled());
    config().recordPlayTime = 100;
    Clock::advance(RCRecordProcessHslider::FRAME);
    EXPECT_EQ(bar.value(), 100);
    EXPECT_EQ(bar.property("timeText").toString(), "01:40/02:05");
    config().recordPlayTime = 125;
    Clock::advance(RCRecordProcessHslider::FRAME);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_TRUE(bar.paused());
    EXPECT_FALSE(bar.isEnd());
    // Above the maximum nothing shows.
    config().allowRuning = true;
    bar.setValue(200);
    EXPECT_EQ(bar.value(), 0);

    config().recordMultiPlay = 1;
    bar.resetInterface();
    bar.initStart();
    EXPECT_FALSE(bar.sliderEnabled());
    EXPECT_FALSE(bar.seekButtonsVisible());
}

// Over a class's video column the bar is little more than 200 wide: its slider must still be long enough to aim at a
// moment of the recording, and its times must stay whole in sight beside it.
TEST_F(Bar, ANarrowBarKeepsASliderLongEnoughToAimAndItsTimesInSight)
{
    Ui ui{"desktop"};
    config().totalTime = 2700;
    RCRecordProcessHslider& shown = ui.show<RCRecordProcessHslider>();
    shown.resetParam();
    for (const qreal width : {240.0, 1280.0}) {
        shown.setSize({width, 40});
        ui.advanceClock(1ms);
        const QRectF whole = ui.bounds("RCRecordProcessHslider");
        const QRectF slider = ui.bounds("RCRecordProcessHslider/hslider");
        const QRectF times = ui.bounds("RCRecordProcessHslider/lbtime");
        EXPECT_GE(slider.width(), whole.width() * 0.3) << width;
        EXPECT_TRUE(whole.contains(times)) << width;
        EXPECT_FALSE(slider.intersects(times)) << width;
    }
}

// A viewer goes to a moment of the recording with a click on the slider, or with the arrow keys once Tab has brought
// the focus there: a step of the keys must be one that the times beside the slider show, not a tenth of a second.
TEST_F(Bar, AClickOrTheArrowKeysOnTheSliderGoToAMoment)
{
    Ui ui{"desktop"};
    config().playNameOfRecord = "Lesson";
    RCRecordProcessHslider& shown = ui.show<RCRecordProcessHslider>();
    std::vector<double> changes;
    shown.listen(RCRecordProcessHsliderEvent::RECORD_VIDEO_THUMBCHANGES, &owner,
                 [&](double t) { changes.push_back(t); });
    shown.listen(RCRecordProcessHsliderEvent::RECORD_XML_DOTDATA_SEEK, &owner,
                 [this](double t) { jumps.push_back(t); });
    shown.setSize({1280, 40});
    ui.advanceClock(1ms);
    shown.StartPlay();
    ui.advanceClock(1ms);

    ui.tap("RCRecordProcessHslider/hslider", {0.25, 0.5});
    ui.advanceClock(RCRecordProcessHslider::CLICK_SETTLE);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes.back(), 10, 1);
    EXPECT_EQ(jumps, changes);
    EXPECT_FALSE(shown.paused());

    for (int tabs = 0; tabs < 8 && !ui.property("RCRecordProcessHslider/hslider", "activeFocus").toBool(); ++tabs)
        ui.press(Qt::Key_Tab);
    ASSERT_TRUE(ui.property("RCRecordProcessHslider/hslider", "activeFocus").toBool());
    const double from = shown.value();
    ui.press(Qt::Key_Right);
    ui.advanceClock(RCRecordProcessHslider::FRAME);
    ui.press(Qt::Key_Right);
    ui.advanceClock(RCRecordProcessHslider::FRAME);
    ui.press(Qt::Key_Left);
    ui.advanceClock(RCRecordProcessHslider::FRAME);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(RCRecordProcessHslider::formatTime(changes[1]), RCRecordProcessHslider::formatTime(from + 5));
    EXPECT_EQ(RCRecordProcessHslider::formatTime(changes[2]), RCRecordProcessHslider::formatTime(from + 10));
    EXPECT_EQ(RCRecordProcessHslider::formatTime(changes[3]), RCRecordProcessHslider::formatTime(from + 5));
    EXPECT_EQ(jumps, changes);
    EXPECT_FALSE(shown.paused());
}

// A held arrow key repeats faster than the bar's one frame of restore after each step: the steps still add up, and
// the recording ends playing if it was playing and paused if it was paused.
TEST_F(Bar, AHeldArrowKeyOnTheSliderLeavesThePlaybackAsItFoundIt)
{
    for (const bool wasPlaying : {true, false}) {
        SCOPED_TRACE(wasPlaying ? "playing" : "paused");
        Ui ui{"desktop"};
        config().playNameOfRecord = "Lesson";
        RCRecordProcessHslider& shown = ui.show<RCRecordProcessHslider>();
        std::vector<double> releases;
        shown.listen(RCRecordProcessHsliderEvent::RECORD_VIDEO_THUMBRELEASE, &owner,
                     [&](double t) { releases.push_back(t); });
        shown.setSize({1280, 40});
        ui.advanceClock(1ms);
        shown.StartPlay();
        if (!wasPlaying)
            shown.StartPlay();
        ui.advanceClock(1ms);
        ASSERT_EQ(shown.paused(), !wasPlaying);
        for (int tabs = 0; tabs < 8 && !ui.property("RCRecordProcessHslider/hslider", "activeFocus").toBool(); ++tabs)
            ui.press(Qt::Key_Tab);
        ASSERT_TRUE(ui.property("RCRecordProcessHslider/hslider", "activeFocus").toBool());

        for (int repeat = 0; repeat < 4; ++repeat) {
            ui.press(Qt::Key_Right);
            ui.advanceClock(RCRecordProcessHslider::FRAME * 3 / 4);
        }
        ui.advanceClock(RCRecordProcessHslider::FRAME * 4);
        EXPECT_EQ(shown.paused(), !wasPlaying);
        EXPECT_EQ(shown.playSelected(), wasPlaying);
        ASSERT_EQ(releases.size(), 4u);
        EXPECT_EQ(RCRecordProcessHslider::formatTime(releases.back()), "00:20");
    }
}

TEST_F(Bar, ThumbPressedWhilePlayingPlaysAgainOneFrameAfterItsRelease)
{
    config().playNameOfRecord = "Lesson";
    bar.StartPlay();
    ASSERT_FALSE(bar.paused());
    bar.thumbPress();
    EXPECT_TRUE(bar.paused());
    EXPECT_FALSE(config().allowRuning);
    bar.thumbRelease();
    EXPECT_TRUE(bar.paused());
    Clock::advance(RCRecordProcessHslider::FRAME);
    EXPECT_FALSE(bar.paused());

    // Pressed while paused: one frame of play, then paused again.
    bar.StartPlay();
    ASSERT_TRUE(bar.paused());
    bar.thumbPress();
    bar.thumbRelease();
    EXPECT_FALSE(bar.paused());
    Clock::advance(RCRecordProcessHslider::FRAME);
    EXPECT_TRUE(bar.paused());

    bar.Dispose();
    bar.Dispose();
    EXPECT_TRUE(bar.isDisposed());
}

// A teacher who stops a replay as live and plays it again at once, or lets it end and plays it again, has a replay
// that runs: the end of the one before, half a second after its stop, leaves it be.
TEST_F(Bar, AReplayAsLivePlayedAgainRightAfterItsStopOrEndGoesOn)
{
    HeadlessNode node;
    Config& c = config();
    c.isAvailableShamlive = true;
    c.userRole = MobileValue::ROLE_HOST;
    c.playNameOfRecord = "Lesson";
    node.facade.registerMediator(
        std::make_unique<RecordProcessHsliderMediator>(RecordProcessHsliderMediator::NAME, &bar));
    // The video mediator starts the replay that the bar asks for.
    node.facade.listen(notify::CAMERAMIC_UNRELEASE_CLOSE, &owner, [&](int) { c.isOpenShamLive = true; });

    for (const bool stopped : {true, false}) {
        bar.StartPlay();
        ASSERT_TRUE(c.isOpenShamLive);
        if (stopped)
            bar.resetInterface();
        else
            node.facade.send(notify::RECORD_VIDEO_END, {});
        Clock::advance(RecordProcessHsliderMediator::END_DELAY / 2);
        bar.StartPlay();
        Clock::advance(RecordProcessHsliderMediator::END_DELAY);
        EXPECT_TRUE(c.isOpenShamLive) << (stopped ? "stopped" : "ended") << " and played again";
        EXPECT_TRUE(c.isRuning);

        // Without a new play the replay ends.
        bar.resetInterface();
        Clock::advance(RecordProcessHsliderMediator::END_DELAY);
        EXPECT_FALSE(c.isOpenShamLive);
    }
}

class Panel : public testing::Test {
protected:
    Panel()
    {
        ui.advanceClock(0ms);
        panel.setSize({300, 400});
        panel.listen(RCRecordSeekEvent::SHAMLIVE_SELECTED, &owner, [this](const QString& a) { addresses << a; });
        panel.listen(RCRecordSeekEvent::RECORD_XML_READY, &owner, [this](const RecordXmlReady&) { ++ready; });
        panel.listen(RCRecordSeekEvent::LOADING_HIDE, &owner, [this](const LoadingNotice& n) { closings << n.text; });
    }

    /// The portal's list of `days` recordings, "Lesson 1" on the first of February 2015 and one more each day after, as
    /// the panel takes it.
    void listLessons(int days)
    {
        QString rows;
        for (int day = 1; day <= days; ++day)
            rows += QString("<recordingMeeting><id>%1</id><meetingName>Lesson %1</meetingName>"
                            "<configFile>812_%1_x.xml</configFile><startTime>2015-02-%2 08:00:00</startTime>"
                            "</recordingMeeting>")
                        .arg(day)
                        .arg(day, 2, 10, QChar('0'));
        config().recordListContents =
            *XmlElement::parse("<root><recordingMeetingList>" + rows + "</recordingMeetingList></root>");
        panel.onNetShamLiveListSuccessed();
    }

    Ui ui{"desktop"};
    QObject owner;
    RCRecordSeekPoints& panel = ui.show<RCRecordSeekPoints>();
    QStringList addresses, closings;
    int ready = 0;
};

TEST_F(Panel, TheRecordPlayerLooksFiveTimesAndThenGivesUp)
{
    config().clientType = Config::CT_RECORDPLAYER;
    panel.startTimerRefresh();
    ui.advanceClock(4500ms);
    config().recordContent = description({action("record.start", "1"), action("record.stop", "9")});
    ui.advanceClock(500ms);
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(config().recordPlayType, 1);
    EXPECT_EQ(closings.last(), localized("RecordSourceLoadingError"));
    EXPECT_FALSE(panel.isChecking());

    // A new series reads what a new load brought at once, and no timer runs after it.
    config().recordContent = description({action("record.start", "1"), action("record.stop", "9")});
    panel.startTimerRefresh();
    EXPECT_EQ(ready, 2);
    EXPECT_EQ(config().recordPlayType, 0);
    EXPECT_EQ(panel.totalTime(), 8);
    EXPECT_FALSE(panel.isChecking());
}

// Each drawing change of a recording carries the whole board, so a long lesson's description is mostly drawings that
// the key points hold again. The player must not keep the document besides them.
TEST_F(Panel, AReadDescriptionKeepsItsPointsAndNotItsDocument)
{
    config().clientType = Config::CT_RECORDPLAYER;
    QStringList actions{action("record.start", "1")};
    QString board;
    for (int stroke = 0; stroke < 300; ++stroke) {
        board += QString(R"(<GeometryGroup id="brush_round_%1" x="%2" y="%3"><Path stroke="{gStroke_0}" )"
                         R"(data="M 5.94,4.71 L 6.14,5.07 L 6.34,3.98 L 4.16,3.62 L 9.11,2.53 z"/></GeometryGroup>)")
                     .arg(stroke)
                     .arg(stroke % 90)
                     .arg(stroke / 90);
        actions << action("whiteboard.change", QString::number(2 + stroke),
                          "<param2>4047</param2><param3><Surface>" + board + "</Surface></param3>");
    }
    actions << action("record.stop", "400");
    const QString text = QString("<param><fileName>812_2_x.xml</fileName><version>2</version><content>%1</content>"
                                 "</param>")
                             .arg(actions.join(""));

    const qint64 before = heapInUse();
    config().recordContent = XmlElement::parse(text);
    const qint64 document = heapInUse() - before;
    panel.startTimerRefresh();
    ASSERT_EQ(ready, 1);
    ASSERT_EQ(config().wbdChangeAnnotations.size(), 300);
    const amf::Object last = config().wbdChangeAnnotations.last()["payload"].toObject();
    EXPECT_TRUE(last["param3"].toString().contains("brush_round_299"));

    const qint64 kept = heapInUse() - before;
    EXPECT_LT(kept, document * 7 / 10) << "the document took " << document << " bytes and " << kept << " are kept";
}

TEST_F(Panel, ListsRecordingsAndAsksForTheChosenOnesDescription)
{
    config().clientType = Config::CT_LIVEEDUCATION;
    config().docServerAddr = "127.0.0.1";
    config().docServerPort = 8080;
    config().recordListContents = *XmlElement::parse(QString(R"(<root><recordingMeetingList>
        <recordingMeeting><id>1</id><meetingName>Lesson</meetingName><configFile>812_2_a b.xml</configFile>
            <startTime>2015-10-29 12:30:00</startTime></recordingMeeting>
        <recordingMeeting><id>2</id><meetingName>Spring</meetingName><configFile>812_2_s.xml</configFile>
            <startTime>2015-03-01 08:00:00</startTime></recordingMeeting></recordingMeetingList></root>)"));
    panel.onNetShamLiveListSuccessed();
    ASSERT_EQ(panel.recordings().size(), 2);
    ui.screenshot(QString("record-list-") + (localized("OK") == "OK" ? "en" : "zh"));

    ui.tap("recordList/row1");
    ASSERT_EQ(addresses.size(), 1);
    EXPECT_EQ(addresses[0], "http://127.0.0.1:8080/DocSharing/data/812/812_2_a%20b.xml");
    ui.tap("recordList/row1");
    EXPECT_EQ(addresses.size(), 1);

    config().recordContent = description({action("record.start", "1"), action("record.stop", "61")});
    panel.onNetShamLiveSuccessed();
    EXPECT_EQ(config().streamNameOfShamLive, "812_2_a b");
    EXPECT_EQ(config().playNameOfRecord, "Lesson");
    EXPECT_EQ(panel.shamTitle(), localized("RecordTitle") + "   " + localized("ShamLivePlaying") + ":Lesson");

    // As wide as the classroom's column, the line breaks and loses nothing, before a choice and after it.
    panel.setSize({250, 400});
    for (const bool chosen : {true, false}) {
        if (!chosen)
            ui.tap("recordList/row0");
        EXPECT_EVENTUALLY(!ui.property("shamTitle", "truncated").toBool()) << panel.shamTitle().toStdString();
        EXPECT_LE(ui.bounds("shamTitle").bottom(), ui.bounds("recordList").top());
    }
    panel.setSize({300, 400});

    panel.setEnabled(false);
    ui.screenshot(QString("record-list-disabled-") + (localized("OK") == "OK" ? "en" : "zh"));
}

// The teacher sees this line whenever the replays are offered: until a recording is loaded it must not say that one
// is being replayed.
TEST_F(Panel, TheReplayTitleNamesARecordingOnlyOnceOneIsLoaded)
{
    config().clientType = Config::CT_LIVEEDUCATION;
    const struct {
        const char* locale;
        const char* unloaded;
        const char* loaded;
    } cases[] = {
        {"en_US", "Class replay   Recording:No recording is loaded yet. Choose one in the list.",
         "Class replay   Recording:Lesson"},
        {"zh_CN", "课堂回放   录像:尚未载入录像，请在列表中选择。", "课堂回放   录像:Lesson"},
    };
    for (const auto& c : cases) {
        setTextLocale(c.locale);
        RCRecordSeekPoints& fresh = ui.show<RCRecordSeekPoints>();
        EXPECT_EQ(fresh.shamTitle(), QString(c.unloaded));
        config().recordListContents = *XmlElement::parse(QString(R"(<root><recordingMeetingList>
            <recordingMeeting><id>1</id><meetingName>Lesson</meetingName><configFile>812_2_a.xml</configFile>
                <startTime>2015-10-29 12:30:00</startTime></recordingMeeting></recordingMeetingList></root>)"));
        fresh.onNetShamLiveListSuccessed();
        fresh.recordListSelectionChangeHandler(0);
        EXPECT_EQ(fresh.shamTitle(), QString(c.unloaded));
        config().recordContent = description({action("record.start", "1"), action("record.stop", "61")});
        fresh.onNetShamLiveSuccessed();
        EXPECT_EQ(fresh.shamTitle(), QString(c.loaded));
    }
}

// A school's list of recordings grows long: the keyboard reaches it, pages through it and chooses as a click does.
TEST_F(Panel, TheKeysPageThroughTheRecordingsAndChooseOne)
{
    config().clientType = Config::CT_LIVEEDUCATION;
    config().docServerAddr = "127.0.0.1";
    config().docServerPort = 8080;
    listLessons(28);
    ASSERT_EQ(panel.recordings().size(), 28);

    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.has("recordList/row0/caret"));
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Down);
    EXPECT_TRUE(addresses.isEmpty()) << "moving the caret chooses nothing";
    ui.press(Qt::Key_Return);
    ASSERT_EQ(addresses.size(), 1);
    EXPECT_TRUE(addresses[0].endsWith("/812/812_3_x.xml"));

    // A page down brings rows from under the foot of the grid into sight, and its caret is among them.
    const QRectF grid = ui.bounds("recordList");
    ui.press(Qt::Key_PageDown);
    ui.press(Qt::Key_Space);
    ASSERT_EQ(addresses.size(), 2);
    const int chosen = panel.property("selectedRecord").toInt();
    EXPECT_GT(chosen, 8);
    EXPECT_TRUE(ui.has(QString("recordList/row%1/caret").arg(chosen)));
    EXPECT_LE(ui.bounds(QString("recordList/row%1").arg(chosen)).bottom(), grid.bottom());

    ui.press(Qt::Key_End);
    ui.press(Qt::Key_Enter);
    ASSERT_EQ(addresses.size(), 3);
    EXPECT_TRUE(addresses[2].endsWith("/812/812_28_x.xml"));
    EXPECT_LE(ui.bounds("recordList/row27").bottom(), grid.bottom());
    ui.press(Qt::Key_Home);
    ui.press(Qt::Key_Up);
    ui.press(Qt::Key_Return);
    ASSERT_EQ(addresses.size(), 4);
    EXPECT_TRUE(addresses[3].endsWith("/812/812_1_x.xml"));

    // The list read again after a reconnection is shorter: the caret that was at its end is on a row that is there.
    ui.press(Qt::Key_End);
    listLessons(3);
    ASSERT_EQ(panel.recordings().size(), 3);
    EXPECT_EVENTUALLY(ui.has("recordList/row0/caret"));
    ui.press(Qt::Key_End);
    ui.press(Qt::Key_Return);
    ASSERT_EQ(addresses.size(), 5);
    EXPECT_TRUE(addresses[4].endsWith("/812/812_3_x.xml"));
}

// A window smaller than the desktop's least size scales the grid below one, and its one-unit rules with it: the rule
// under the header, the one between the header's columns and those between the rows must still show, at every scale
// and so at every place between pixels. A width that is a multiple of four puts some rows' edges on half pixels, where
// the next row's background meets the rule above it.
TEST_F(Panel, TheGridsRulesShowInAWindowThatScalesItDown)
{
    config().clientType = Config::CT_LIVEEDUCATION;
    listLessons(20);
    const QColor border("#CACECF"), rowRule("#EEF0F1");
    std::vector<int> widths{540, 548, 604, 900};
    for (int width = 560; width <= 1024; width += width < 760 ? 25 : 264)
        widths.push_back(width);
    for (const int width : widths) {
        SCOPED_TRACE(width);
        const QImage shown = ui.shownScaledDown(width, [&] { panel.setSize({300, 400}); });
        // Whether the colour shows across the line from `from` to `to`, at least at one of its pixels.
        auto drawn = [&](QPointF from, QPointF to, QColor colour) {
            for (int y = int(from.y()); y <= int(to.y()); ++y)
                for (int x = int(from.x()); x <= int(to.x()); ++x)
                    if (shown.pixelColor(x, y) == colour)
                        return true;
            return false;
        };
        const QRectF header = ui.inWindow("recordList/header");
        EXPECT_TRUE(drawn({header.center().x(), header.bottom()}, {header.center().x(), header.bottom() + 1}, border))
            << "under the header at " << header.bottom();
        // The name column takes what the start time's 128 units leave.
        const qreal columns =
            ui.stage().screenArea()->mapToScene({ui.bounds("recordList/header").right() - 128, 0}).x();
        EXPECT_TRUE(drawn({columns - 1, header.center().y()}, {columns, header.center().y()}, border))
            << "between the header's columns at " << columns;
        const QRectF list = ui.inWindow("recordList/rows");
        int rules = 0;
        for (int row = 0; row < 20; ++row) {
            const QRectF line = ui.inWindow(QString("recordList/row%1").arg(row));
            if (line.bottom() > list.bottom())
                break;
            ++rules;
            EXPECT_TRUE(drawn({line.left() + 20, line.bottom() - 1}, {line.left() + 20, line.bottom()}, rowRule))
                << "under row " << row << " at " << line.bottom();
        }
        EXPECT_GE(rules, 10);
    }
}

// A replay shows the class its own recording's events at their times: choosing another row while it plays or pauses
// changes nothing of it and raises the prompt that a replay runs; after its end the choice loads the other recording.
TEST_F(Panel, AnotherRecordingIsChosenOnlyOnceTheReplayHasEnded)
{
    config().clientType = Config::CT_LIVEEDUCATION;
    config().recordListContents = *XmlElement::parse(QString(R"(<root><recordingMeetingList>
        <recordingMeeting><id>1</id><meetingName>Angles</meetingName><configFile>812_2_a.xml</configFile>
            <startTime>2015-03-01 08:00:00</startTime></recordingMeeting>
        <recordingMeeting><id>2</id><meetingName>Circles</meetingName><configFile>812_2_c.xml</configFile>
            <startTime>2015-10-29 12:30:00</startTime></recordingMeeting></recordingMeetingList></root>)"));
    QList<int> prompts;
    panel.listen(RCRecordSeekEvent::SHAMLIVE_PROMPT, &owner, [&](int kind) { prompts << kind; });
    panel.onNetShamLiveListSuccessed();
    ui.tap("recordList/row0");
    config().recordContent =
        description({action("record.start", "1"), action("tabbar.new", "3"), action("record.stop", "61")});
    panel.onNetShamLiveSuccessed();
    const QString title = panel.shamTitle();
    ASSERT_EQ(config().streamNameOfShamLive, "812_2_a");

    // The bar marks the replay running from its play until its reset or end.
    config().isRuning = true;
    ui.tap("recordList/row1");
    EXPECT_EQ(prompts, QList<int>{1});
    EXPECT_EQ(addresses.size(), 1) << "no second description is asked for";
    EXPECT_EQ(config().streamNameOfShamLive, "812_2_a");
    EXPECT_EQ(config().playNameOfRecord, "Angles");
    EXPECT_EQ(config().totalTime, 60);
    EXPECT_EQ(panel.shamTitle(), title);
    EXPECT_EQ(panel.property("selectedRecord").toInt(), 0);

    config().isRuning = false;
    ui.tap("recordList/row1");
    EXPECT_EQ(prompts.size(), 1);
    ASSERT_EQ(addresses.size(), 2);
    EXPECT_TRUE(addresses[1].endsWith("/812/812_2_c.xml"));
    EXPECT_EQ(panel.property("selectedRecord").toInt(), 1);
}

// The mediator moves the panel's player for the stream's marks, for jumps and for playback on the player's own clock.
class Seeking : public testing::Test, public HeadlessNode {
protected:
    Seeking()
    {
        ui.advanceClock(0ms);
        config().clientType = Config::CT_RECORDPLAYER;
        config().recordContent = description({action("record.start", "1"), action("tabbar.new", "3"),
                                              action("whiteboard.change", "6", "<param2>7</param2>"),
                                              action("tabbar.delete", "8"), action("record.stop", "20")});
        facade.registerMediator(std::make_unique<RecordSeekMediator>(RecordSeekMediator::NAME, &panel));
        panel.listen(MediaDataEvent::RECORDED_APP_DATA, &owner,
                     [this](const amf::Object& event) { replayed << event["type"].toString(); });
        panel.startTimerRefresh();
    }

    Ui ui{"desktop"};
    QObject owner;
    RCRecordSeekPoints& panel = ui.show<RCRecordSeekPoints>();
    QStringList replayed;
};

TEST_F(Seeking, TheTimerPlaybackStartsWhereItIsSoughtAndAStreamsMarkStopsIt)
{
    ASSERT_TRUE(panel.rCRecordPlayer());
    EXPECT_EQ(replayed, QStringList{"tabbar.new"}) << "the recording's tabs open";
    replayed.clear();
    facade.send(notify::SEEK_XML, 4.0);
    EXPECT_TRUE(replayed.isEmpty()) << "the first tick comes a second later";
    ui.advanceClock(1s); // at 4 s, 3 s into the recording
    ui.advanceClock(1s);
    ui.advanceClock(1s); // at 6 s
    EXPECT_EQ(replayed, (QStringList{"tabbar.new", "whiteboard.change"}));
    EXPECT_TRUE(panel.rCRecordPlayer()->isPlaying());

    replayed.clear();
    facade.send(notify::SEEK_XML_FRAME, 7.0);
    EXPECT_EQ(replayed, QStringList{"tabbar.delete"});
    EXPECT_FALSE(panel.rCRecordPlayer()->isPlaying());
    ui.advanceClock(3s);
    EXPECT_EQ(replayed.size(), 1);

    replayed.clear();
    facade.send(notify::SEEK_XML, 0.0);
    facade.send(notify::SEEK_XML_DOTDATA, 5.5);
    EXPECT_EQ(replayed, (QStringList{"tabbar.new", "whiteboard.change"})) << "the tab closed at 8 s was open at 5.5 s";
    EXPECT_FALSE(panel.rCRecordPlayer()->isPlaying());

    replayed.clear();
    facade.send(notify::SEEK_XML_DOTDATA, 9.0);
    EXPECT_EQ(replayed, (QStringList{"tabbar.delete", "whiteboard.change"}));
    replayed.clear();
    facade.send(notify::SEEK_XML_DOTDATA, 10.0);
    EXPECT_EQ(replayed, QStringList{"whiteboard.change"}) << "a tab is closed once";
}

// A stream that carries the actions itself draws on the board through the class, without the player: a jump back to
// before the drawing still takes it off.
TEST_F(Seeking, AJumpBackEmptiesABoardThatTheStreamDrewOnItself)
{
    config().recordPlayType = 1;
    facade.send(notify::WBD_UPDATE, DrawingChange{RCConst_E::WHITEBOARD_SESSION_ID, 7, "<Surface><A1/></Surface>"});
    replayed.clear();
    QStringList surfaces;
    panel.listen(MediaDataEvent::RECORDED_APP_DATA, &owner,
                 [&surfaces](const amf::Object& event) { surfaces << event["param3"].toString(); });
    facade.send(notify::SEEK_XML_DOTDATA, 1.0);
    ASSERT_EQ(replayed, QStringList{"whiteboard.change"});
    EXPECT_FALSE(surfaces[0].contains("A1"));
}

// A stream that carries the actions itself closes a tab through the class, without the player: a jump back to before
// the closing still opens the tab again, and a jump past it does not close it a second time.
TEST_F(Seeking, AJumpOverATabThatTheStreamClosedItselfOpensItOnlyBeforeItsClosing)
{
    config().recordPlayType = 1;
    facade.send(notify::DELETE_TAB_BAR, 0);
    replayed.clear();
    facade.send(notify::SEEK_XML_DOTDATA, 9.0);
    EXPECT_EQ(replayed, QStringList{"whiteboard.change"}) << "the stream has closed the tab already";

    replayed.clear();
    facade.send(notify::SEEK_XML_DOTDATA, 5.5);
    EXPECT_EQ(replayed, (QStringList{"tabbar.new", "whiteboard.change"})) << "the tab closed at 8 s was open at 5.5 s";

    // The stream opens the tab again itself, and closes it as it passes 8 s.
    facade.send(notify::NEW_TAB_BAR, TabRow{0, {}});
    replayed.clear();
    facade.send(notify::SEEK_XML_DOTDATA, 5.0);
    EXPECT_EQ(replayed, QStringList{"whiteboard.change"});
    facade.send(notify::DELETE_TAB_BAR, 0);
    replayed.clear();
    facade.send(notify::SEEK_XML_DOTDATA, 6.0);
    EXPECT_EQ(replayed, (QStringList{"tabbar.new", "whiteboard.change"}));
}

// The record player reads the description again when its link comes back, and the boards keep what the replay drew on
// them before: a jump back must still take it off.
TEST_F(Seeking, AJumpBackAfterTheDescriptionIsReadAgainStillEmptiesTheBoardsDrawnBefore)
{
    for (const int playType : {0, 1}) {
        SCOPED_TRACE(playType);
        config().recordPlayType = playType;
        if (playType == 0)
            facade.send(notify::SEEK_XML_FRAME, 6.0);
        else
            facade.send(notify::WBD_UPDATE,
                        DrawingChange{RCConst_E::WHITEBOARD_SESSION_ID, 7, "<Surface><A1/></Surface>"});
        config().recordContent = description({action("record.start", "1"), action("tabbar.new", "3"),
                                              action("whiteboard.change", "6", "<param2>7</param2>"),
                                              action("tabbar.delete", "8"), action("record.stop", "20")});
        facade.send(notify::CONNECTTED);
        ASSERT_FALSE(config().recordContent) << "the description is read again";

        replayed.clear();
        QStringList surfaces;
        QObject listener;
        panel.listen(MediaDataEvent::RECORDED_APP_DATA, &listener,
                     [&surfaces](const amf::Object& event) { surfaces << event["param3"].toString(); });
        facade.send(notify::SEEK_XML_DOTDATA, 2.0);
        ASSERT_EQ(replayed, QStringList{"whiteboard.change"});
        EXPECT_FALSE(surfaces[0].contains("A1"));
    }
}

} // namespace
} // namespace mirvala::test
