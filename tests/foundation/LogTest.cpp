#include "foundation/Log.h"

#include "foundation/Config.h"
#include "foundation/LogUploader.h"
#include "support/LocalServers.h"
#include "support/Testing.h"

#include <QRegularExpression>

#include <algorithm>

namespace mirvala::test {
namespace {

class Logging : public testing::Test {
protected:
    void SetUp() override
    {
        Log::configure({.level = "suppress"});
        config().docServerPort = servers.ports().documents;
    }

    QList<HttpRequest> uploads() { return servers.documents().http().requests("/DocSharing/logUpload"); }

    bool frozen = (Clock::setFrozen(true), true);
    LocalServers servers;
    Log log{"Owner"};
};

TEST_F(Logging, AnErrorReachesTheDocumentServerAfterFiveSeconds)
{
    config().confID = "../42";
    config().userID = "7";
    config().nodeID = 99;
    log.info("only in the ring");
    log.error("坏了 a&b");
    Clock::advance(5s);

    ASSERT_EVENTUALLY(uploads().size() == 1);
    const QString name = "7_99_" + Clock::now().toString("HHmmss") + ".error";
    const QString stored = readFile(servers.documents().folder().filePath("logs/%2E.%2F42/" + name));
    EXPECT_TRUE(stored.contains(QRegularExpression(R"(\A\[\d\d:\d\d:\d\d\]Owner:: ERROR: 坏了 a&b\n\z)")))
        << stored.toStdString();
}

TEST_F(Logging, TheRingGoesUpFirstAtOnceAndThenWhenItIsFullEnough)
{
    log.debug("never stored");
    log.warn("never stored");
    log.info("first");
    Clock::advance(20s);
    ASSERT_EVENTUALLY(LogUploader::instance().pendingText().contains("uploadLogCompleteHandler"));
    EXPECT_EQ(uploads()[0].field("meetingid"), "null");
    EXPECT_TRUE(uploads()[0].field("fileName").startsWith("null_0_"));
    EXPECT_FALSE(uploads()[0].field("data").contains("never"));

    for (int line = 0; line < 197; ++line)
        log.info("more");
    Clock::advance(20s);
    log.info("the 199th");
    Clock::advance(20s);
    ASSERT_EVENTUALLY(uploads().size() == 2);
    EXPECT_EQ(uploads()[1].field("data").count('\n'), 199);
}

TEST_F(Logging, TheRingWrapsToItsSecondSlot)
{
    for (int line = 1; line <= 3001; ++line)
        log.info(QString::number(line));
    const QStringList lines = LogUploader::instance().pendingText().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3000);
    EXPECT_TRUE(lines[0].endsWith(" 1") && lines[1].endsWith(" 3001") && lines[2].endsWith(" 3"));
}

TEST_F(Logging, APupilMayBeToldToUploadNothingAndReleaseLeavesOnlyErrors)
{
    config().setNormal(true);
    config().enableUploadLog = false;
    log.error("dropped");
    Clock::advance(20s);
    // The end of the class sends nothing of the pupil's either.
    log.release();

    config().setHost(true);
    log.error("sent");
    Clock::advance(1min);
    ASSERT_EVENTUALLY(LogUploader::instance().pendingText().contains("uploadSeriousLogCompleteHandler"));
    ASSERT_EQ(uploads().size(), 1);
    EXPECT_TRUE(uploads()[0].field("data").endsWith("ERROR: sent\n"));
    EXPECT_FALSE(uploads()[0].field("data").contains("dropped"));
}

// A program that stays open goes from class to class: what a class logged goes up under that class's name, to its
// server, as its own settings say, and never under the next class that happens to log an error.
TEST_F(Logging, TheErrorsOfAClassThatEndsAreNeverFiledUnderTheNextClass)
{
    for (const bool firstMayUpload : {true, false}) {
        SCOPED_TRACE(firstMayUpload ? "the first class takes logs" : "the first class's pupils upload nothing");
        const qsizetype earlier = uploads().size();
        const auto uploadsNow = [&] {
            QList<HttpRequest> errors = uploads().mid(earlier);
            errors.removeIf([](const HttpRequest& upload) { return !upload.field("fileName").endsWith(".error"); });
            return errors;
        };
        config().userID = "7";
        config().confID = firstMayUpload ? "first" : "quiet";
        config().nodeID = 1;
        config().setNormal(true);
        config().enableUploadLog = firstMayUpload;
        log.error("before leaving the first class");
        // The class ends well before the error's upload would have come.
        log.release();

        config().confID = "second";
        config().nodeID = 2;
        config().enableUploadLog = true;
        log.error("in the second class");
        Clock::advance(5s);
        ASSERT_EVENTUALLY(std::ranges::any_of(
            uploadsNow(), [](const HttpRequest& upload) { return upload.field("meetingid") == "second"; }));
        ASSERT_EVENTUALLY(uploadsNow().size() == (firstMayUpload ? 2 : 1));
        for (const HttpRequest& upload : uploadsNow()) {
            const QString data = upload.field("data");
            if (upload.field("meetingid") == "second") {
                EXPECT_TRUE(data.contains("in the second class"));
                EXPECT_FALSE(data.contains("first class")) << data.toStdString();
            } else {
                EXPECT_EQ(upload.field("meetingid"), "first");
                EXPECT_TRUE(upload.field("fileName").startsWith("7_1_"));
                EXPECT_TRUE(data.contains("before leaving the first class"));
                EXPECT_FALSE(data.contains("second class"));
            }
        }
        log.release();
    }
}

// The log holds what people typed, a chat line among it, and each of its lines is one record of the file that goes up.
// A line end typed into the text must not start a record of its own, which would read as the program's own.
TEST_F(Logging, TypedLineEndsStayInsideTheirRecord)
{
    const QString typed = "well\r\n[19:00:00]MeetingProxy:: ERROR: the host has left\n";
    log.info("receive chat:" + typed + ", from:7, to:0");
    log.error("receive chat:" + typed);
    Clock::advance(20s);
    ASSERT_EVENTUALLY(uploads().size() == 2);

    for (const HttpRequest& upload : uploads()) {
        const QString data = upload.field("data");
        SCOPED_TRACE(data.toStdString());
        const QStringList records = data.split('\n', Qt::SkipEmptyParts);
        ASSERT_FALSE(records.isEmpty());
        EXPECT_FALSE(data.contains('\r'));
        for (const QString& record : records)
            EXPECT_FALSE(record.startsWith("[19:00:00]MeetingProxy")) << record.toStdString();
        EXPECT_TRUE(data.contains(R"(receive chat:well\r\n[19:00:00]MeetingProxy:: ERROR: the host has left\n)"));
    }
}

// A pupil's program may send any character. Editors and readers begin a line also at the other line ends of Unicode,
// and a terminal that shows the log takes an escape sequence to rub out the line it is on: none of them may reach the
// stored line as it came.
TEST_F(Logging, NoCharacterThatBreaksOrRewritesALineReachesTheLog)
{
    const struct {
        QString character, written;
    } cases[] = {
        {QString(QChar(0x2028)), R"(\u2028)"},
        {QString(QChar(0x2029)), R"(\u2029)"},
        {QString(QChar(0x85)), R"(\u0085)"},
        {"\v", R"(\u000b)"},
        {"\f", R"(\u000c)"},
        {"\x1b[2K\x1b[1G", R"(\u001b[2K\u001b[1G)"},
        {QString(QChar(0x9b)), R"(\u009b)"},
        {QString(QChar(0)), R"(\u0000)"},
    };
    for (const auto& [character, written] : cases)
        log.info("receive chat:well" + character + "[19:00:00]MeetingProxy:: ERROR: the host has left");
    log.info("kept:\ta\\b 坏了 😀");
    Clock::advance(20s);
    ASSERT_EVENTUALLY(uploads().size() == 1);

    const QString data = uploads()[0].field("data");
    const QStringList records = data.split('\n', Qt::SkipEmptyParts).filter("]Owner:: ");
    ASSERT_EQ(records.size(), std::size(cases) + 1) << data.toStdString();
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].written.toStdString());
        EXPECT_TRUE(records[i].endsWith("]Owner:: INFO: receive chat:well" + cases[i].written +
                                        "[19:00:00]MeetingProxy:: ERROR: the host has left"))
            << records[i].toStdString();
    }
    EXPECT_TRUE(records.last().endsWith("]Owner:: INFO: kept:\ta\\b 坏了 😀"));
}

TEST_F(Logging, TheFilterChoosesOwnersWhenTheyAreMade)
{
    Log::configure({.filter = "view.* model.proxy.UserProxy"});
    EXPECT_TRUE(Log("meeting.view::Chat").enabled);
    EXPECT_TRUE(Log("model.proxy::UserProxy").enabled);
    EXPECT_FALSE(Log("model.proxy::Other").enabled);
    EXPECT_TRUE(log.enabled);
}

} // namespace
} // namespace mirvala::test
