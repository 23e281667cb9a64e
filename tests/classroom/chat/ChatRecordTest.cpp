#include "classroom/chat/RCChat.h"
#include "foundation/Config.h"
#include "runtime/LocalStore.h"
#include "runtime/SavedFile.h"
#include "support/Environment.h"
#include "support/LocalServers.h"
#include "support/ProgramInTheTurn.h"
#include "support/Testing.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLockFile>
#include <QProcess>

#include <cstdio>
#include <thread>

namespace mirvala::test {
namespace {

class ChatRecords : public testing::Test {
protected:
    ChatRecords()
    {
        settings().signingSecret = "s3cret";
        servers.configureFor(UserType::Host, "Teacher");
        config().saveMsgMaxNumber = 3;
        Clock::setFrozen(true);
        chat.reset(makeView<RCChat>(nullptr));
    }

    void hear(const QStringList& texts)
    {
        for (const QString& text : texts)
            chat->receiveMsgSava({22, "李 Ann", 0, {}, QDateTime({2026, 3, 1}, {9, 5, 7}), text});
    }

    QStringList archived() { return servers.portal().chats().messages(); }
    QList<HttpRequest> posts() { return servers.portal().http().requests(ChatArchive::PATH); }

    /// The client learns of a failure a little after the portal has answered, so one period may not be enough.
    bool timerBrings(const QStringList& expected)
    {
        return waitUntil([&] {
            Clock::advance(Millis(config().saveMsgTime));
            return archived() == expected;
        });
    }

    /// The other program's side: says `word` and runs until it is ended.
    static void sayAndRunUntilEnded(const char* word)
    {
        std::puts(word);
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
    }

    /// This program sends its own line alone while `other` runs, and the line that `other` kept once it has ended.
    void oursAloneUntilTheOtherEnds(QProcess& other, const QString& theirs)
    {
        chat.reset(makeView<RCChat>(nullptr));
        hear({"ours"});
        EXPECT_TRUE(timerBrings({"ours"})) << archived().join(", ").toStdString();
        Clock::advance(Millis(config().saveMsgTime));
        settle();
        EXPECT_EQ(archived(), QStringList{"ours"});
        other.kill();
        ASSERT_TRUE(other.waitForFinished(10'000));
        EXPECT_TRUE(timerBrings({"ours", theirs})) << archived().join(", ").toStdString();
    }

    /// Runs this test again as another program of the same teacher on this computer, which finds the store's folder
    /// under `variable`, and waits until it says `word`.
    bool startAnotherProgram(QProcess& other, const char* variable, const char* word)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(variable, LocalStore::folder());
        other.setProcessEnvironment(environment);
        const QString test = testing::UnitTest::GetInstance()->current_test_info()->name();
        other.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ChatRecords." + test});
        return waitUntil([&] { return other.readAllStandardOutput().contains(word); }, 60s);
    }

    /// Another program of the teacher takes the queue that an ended one left, holding the turn of the store's folder
    /// for `milliseconds`, while this one starts its chat.
    void takenByAnotherProgramHoldingTheTurnFor(int milliseconds);

    LocalServers servers;
    std::unique_ptr<RCChat> chat;
};

TEST_F(ChatRecords, AFullQueueGoesOutSigned)
{
    hear({"a+b&c", "two", "three"});
    ASSERT_EVENTUALLY(archived().size() == 3);

    ASSERT_EQ(posts().size(), 1);
    const HttpRequest post = posts().first();
    const QString timestamp = QString::number(Clock::epochMillis());
    EXPECT_EQ(post.field("timestamp"), timestamp);
    EXPECT_EQ(post.field("authId"),
              QCryptographicHash::hash("s3cretdemo" + timestamp.toLatin1(), QCryptographicHash::Md5).toHex());
    const ChatRecord record = servers.portal().chats().records().first();
    EXPECT_EQ((QStringList{record.context, record.meetingNumber, record.userName, record.recordTime}),
              (QStringList{"a+b&c", Portal::DEMO_CLASS, "李 Ann", "2026-03-01 09:05:07"}));
}

TEST_F(ChatRecords, WhatArrivesDuringAnUploadFollowsOnce)
{
    hear({"1", "2", "3", "4", "5"});
    EXPECT_EVENTUALLY(archived() == QStringList{"1", "2", "3", "4", "5"});
    EXPECT_EQ(posts().size(), 2);
}

TEST_F(ChatRecords, OnlyAHostRecords)
{
    config().setHost(false);
    hear({"before"});
    config().setHost(true);
    hear({"as host"});
    EXPECT_TRUE(timerBrings({"as host"}));
}

TEST_F(ChatRecords, AHostWatchingTheRecordingAddsNothingToTheClassesChat)
{
    config().clientType = Config::CT_RECORDPLAYER;
    hear({"1", "2", "3"});
    chat->saveMsg();
    config().clientType = Config::CT_LIVEEDUCATION;
    hear({"live"});
    EXPECT_TRUE(timerBrings({"live"}));
}

TEST_F(ChatRecords, ARefusedSignatureLosesNothing)
{
    hear({"1", "2", "3"});
    settings().signingSecret = "changed while the request is under way";
    ASSERT_EVENTUALLY(posts().size() == 1);
    EXPECT_TRUE(archived().isEmpty());

    EXPECT_TRUE(timerBrings({"1", "2", "3"}));
}

// A portal that refuses the batches (a signing secret that the deployment got wrong) keeps the queue growing all
// class long. A full queue asks again only after a wait that doubles with each refusal, not with the whole queue once
// more at every message said; the timer keeps its rhythm, and nothing is lost.
TEST_F(ChatRecords, WhileThePortalRefusesEveryMessageDoesNotSendTheWholeQueueAgain)
{
    servers.portal().http().answerNext(ChatArchive::PATH, {403, "bad signature"}, 1000);
    QStringList said;
    const auto say = [&](int count) {
        for (int message = 0; message < count; ++message) {
            said << QString::number(said.size() + 1);
            hear({said.last()});
            settle(20ms);
        }
        settle(200ms);
    };
    say(30);
    EXPECT_EQ(posts().size(), 1);

    Clock::advance(10s);
    say(10);
    EXPECT_EQ(posts().size(), 2);
    Clock::advance(10s);
    say(10);
    EXPECT_EQ(posts().size(), 2) << "the second wait is twice the first";
    Clock::advance(10s);
    say(1);
    EXPECT_EQ(posts().size(), 3);
    EXPECT_TRUE(archived().isEmpty());

    servers.portal().http().answerNext(ChatArchive::PATH, {403, "bad signature"}, 0);
    EXPECT_TRUE(timerBrings(said));
    // Once the portal takes them again, a full queue goes at once as before.
    hear({"a", "b", "c"});
    EXPECT_EVENTUALLY(archived() == said + QStringList{"a", "b", "c"});
}

TEST_F(ChatRecords, TheLastBatchOutlivesThePanelAndTheClass)
{
    const auto period = Millis(config().saveMsgTime);
    servers.portal().http().failNext(ChatArchive::PATH);
    hear({"goodbye"});
    chat->saveMsg();
    chat->prepareForQuit();
    chat.reset();
    config().resetClassState();

    EXPECT_TRUE(timerBrings({"goodbye"}));
    Clock::advance(period);
    settle();
    EXPECT_EQ(archived(), QStringList{"goodbye"});
}

// The queue waits minutes for its upload, and a host's program that ends in the meantime (a flat battery, the school's
// system ending it) never sends it: the next program of the same host in the class does. A batch that an earlier panel
// of this program is still trying to send is not sent a second time.
TEST_F(ChatRecords, WhatAnEndedProgramHadNotSentGoesOutFromTheNext)
{
    hear({"one", "two"});
    finishSaving();
    // The panel goes without leaving the class, as with a program that is ended.
    chat.reset();
    chat.reset(makeView<RCChat>(nullptr));
    EXPECT_TRUE(timerBrings({"one", "two"}));

    servers.portal().http().failNext(ChatArchive::PATH);
    hear({"goodbye"});
    chat->saveMsg();
    chat->prepareForQuit();
    chat.reset();
    chat.reset(makeView<RCChat>(nullptr));
    EXPECT_TRUE(timerBrings({"one", "two", "goodbye"}));
    Clock::advance(Millis(config().saveMsgTime));
    settle();
    EXPECT_EQ(archived(), (QStringList{"one", "two", "goodbye"}));

    // Another user's program, or the same user's in another class, takes none of them: what such a program would have
    // taken goes with its own first upload. They wait for the program of their own.
    hear({"left"});
    finishSaving();
    const QString host = *config().userID;
    const QString classroom = *config().confID;
    const QStringList others[] = {{"Someone else", classroom, "another user's"}, {host, "100002", "another class's"}};
    for (const QStringList& other : others) {
        chat.reset();
        config().userID = other[0];
        config().confID = other[1];
        chat.reset(makeView<RCChat>(nullptr));
        hear({other[2]});
        chat->saveMsg();
        ASSERT_EVENTUALLY(archived().contains(other[2]));
        EXPECT_FALSE(archived().contains("left")) << other[2].toStdString();
    }
    chat.reset();
    config().userID = host;
    config().confID = classroom;
    chat.reset(makeView<RCChat>(nullptr));
    EXPECT_TRUE(timerBrings({"one", "two", "goodbye", "another user's", "another class's", "left"}));
}

// Pupils paste whole pages into the chat, and a line may be as long as the chat's field takes. A queue of such lines,
// kept while the portal is down by a program that then ended, is still sent by the next.
TEST_F(ChatRecords, PastedPagesThatAnEndedProgramKeptAreNotLost)
{
    servers.portal().http().failNext(ChatArchive::PATH, 1000);
    const QString page(RCChat::draftLimit(), QChar(0x9875));
    QStringList said;
    for (int line = 0; line < 30; ++line) {
        said << QString::number(line) + page;
        hear({said.last()});
    }
    finishSaving();
    chat.reset();

    servers.portal().http().failNext(ChatArchive::PATH, 0);
    chat.reset(makeView<RCChat>(nullptr));
    EXPECT_TRUE(timerBrings(said));
}

// A disk that takes nothing, full or read-only, cannot keep that the lines of an ended program were taken: sent all the
// same, they would reach the portal again from the next program, and from every one after for as long as the disk
// refuses. They wait instead, and go out once, from the first program that can keep it.
TEST_F(ChatRecords, LinesLeftWaitWhileTheDiskCannotKeepThatTheyWereTaken)
{
    const auto onDisk = [] {
        return readFile(QDir(LocalStore::folder()).filePath("unsentChat.json")).contains("left");
    };
    hear({"left"});
    finishSaving();
    chat.reset();
    {
        const FullDisk full;
        chat.reset(makeView<RCChat>(nullptr));
        for (int period = 0; period < 3; ++period) {
            Clock::advance(Millis(config().saveMsgTime));
            settle(100ms);
        }
        chat.reset();
        finishSaving();
    }
    ASSERT_TRUE(onDisk());
    EXPECT_TRUE(archived().isEmpty()) << "sent while the disk still holds it as waiting";

    chat.reset(makeView<RCChat>(nullptr));
    EXPECT_TRUE(timerBrings({"left"}));
    // The portal has them once the answer is on its way back: a chat closed before it comes keeps them as unsent.
    EXPECT_TRUE(waitUntil([&] {
        settle();
        return !onDisk();
    }));
    chat.reset();
    finishSaving();
    EXPECT_FALSE(onDisk());
}

// A teacher who opens the class a second time has two programs at once, and the first still sends its own queue as it
// leaves: the second takes it only once that program has ended, and the portal gets each line once.
TEST_F(ChatRecords, AQueueWhoseProgramStillRunsIsLeftToIt)
{
    constexpr const char* OTHER_PROGRAM = "MIRVALA_TEST_OTHER_CHAT_PROGRAM";
    if (qEnvironmentVariableIsSet(OTHER_PROGRAM)) {
        LocalStore::setFolder(qEnvironmentVariable(OTHER_PROGRAM));
        hear({"still mine"});
        finishSaving();
        sayAndRunUntilEnded("kept");
        return;
    }

    QProcess other;
    ASSERT_TRUE(startAnotherProgram(other, OTHER_PROGRAM, "kept"));

    // Ended without sending, as by a flat battery: the program that goes on sends what it kept.
    oursAloneUntilTheOtherEnds(other, "still mine");
}

// A school's network home: the teacher's class still runs on the computer of one room while she opens it on another's.
// The share carries the locks of the first computer's program, which sends its own queue.
TEST_F(ChatRecords, AQueueWhoseProgramStillRunsOnAnotherComputerOfTheSameHomeIsLeftToIt)
{
    constexpr const char* OTHER_COMPUTER = "MIRVALA_TEST_OTHER_COMPUTER_CHAT_PROGRAM";
    if (qEnvironmentVariableIsSet(OTHER_COMPUTER)) {
        LocalStore::setFolder(qEnvironmentVariable(OTHER_COMPUTER));
        hear({"said in the other room"});
        finishSaving();
        // Its locks say what any program's lock on that computer says: that computer's name and ids.
        const QDir folder(LocalStore::folder());
        for (const QString& name : folder.entryList({"unsentChat-*.lock"})) {
            QFile lock(folder.filePath(name));
            ASSERT_TRUE(lock.open(QIODevice::ReadOnly));
            QList<QByteArray> lines = lock.readAll().split('\n');
            lock.close();
            ASSERT_GE(lines.size(), 3);
            for (qsizetype line = 2; line < std::min<qsizetype>(lines.size(), 5); ++line)
                lines[line] = line == 2 ? "room-b" : "0123456789abcdef0123456789abcdef";
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly | QIODevice::Truncate));
            lock.write(lines.join('\n'));
        }
        sayAndRunUntilEnded("kept");
        return;
    }

    QProcess other;
    ASSERT_TRUE(startAnotherProgram(other, OTHER_COMPUTER, "kept"));

    // That computer was switched off: the share lets go of its locks, and its queue goes out from here.
    oursAloneUntilTheOtherEnds(other, "said in the other room");
}

// The teacher's first line comes on a full disk, where neither the queue nor its lock can be written. Once the disk
// takes files again the queue's save is tried again by itself: the lock goes on the disk with it, or the teacher's
// program opened a second time would take the queue of this one, which still sends it, and the portal would get the
// line twice.
TEST_F(ChatRecords, AQueueFirstKeptOnAFullDiskIsLeftToItsProgramOnceTheDiskTakesIt)
{
    constexpr const char* FULL_DISK_PROGRAM = "MIRVALA_TEST_FULL_DISK_CHAT_PROGRAM";
    if (qEnvironmentVariableIsSet(FULL_DISK_PROGRAM)) {
        LocalStore::setFolder(qEnvironmentVariable(FULL_DISK_PROGRAM));
        const auto kept = [] {
            const QString path = QDir(LocalStore::folder()).filePath("unsentChat.json");
            return QFile::exists(path) && readFile(path).contains("said on a full disk");
        };
        testing::internal::CaptureStderr();
        {
            const FullDisk full;
            hear({"said on a full disk"});
            finishSaving();
        }
        testing::internal::GetCapturedStderr();
        ASSERT_FALSE(kept());
        ASSERT_EVENTUALLY(kept());
        Clock::advance(2s);
        settle();
        sayAndRunUntilEnded("kept");
        return;
    }

    QProcess other;
    ASSERT_TRUE(startAnotherProgram(other, FULL_DISK_PROGRAM, "kept"));

    oursAloneUntilTheOtherEnds(other, "said on a full disk");
}

// A program that has sent its queue lets go of its lock as it ends, and another program then takes the queue from what
// the disk holds: on a slow disk that is still the queue as it was before it went out, unless the program waits for
// its last save first.
TEST_F(ChatRecords, LinesThatAnEndingProgramSentAreNotTakenFromASlowDisk)
{
    constexpr const char* ENDING_PROGRAM = "MIRVALA_TEST_ENDING_CHAT_PROGRAM";
    if (qEnvironmentVariableIsSet(ENDING_PROGRAM)) {
        LocalStore::setFolder(qEnvironmentVariable(ENDING_PROGRAM));
        hear({"sent once"});
        finishSaving();
        setBeforeWriting([](const QString&) { std::this_thread::sleep_for(3s); });
        chat->saveMsg();
        ASSERT_EVENTUALLY(archived() == QStringList{"sent once"});
        chat.reset();
        settle();
        std::puts("ended");
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        setBeforeWriting(nullptr);
        return;
    }

    QProcess other;
    ASSERT_TRUE(startAnotherProgram(other, ENDING_PROGRAM, "ended"));

    chat.reset(makeView<RCChat>(nullptr));
    hear({"ours"});
    EXPECT_TRUE(timerBrings({"ours"})) << archived().join(", ").toStdString();
    other.kill();
    other.waitForFinished(10'000);
}

// The host leaves the class while the disk still writes the emptied queue: the window goes on at once, and the lock
// stays until the queue is on the disk, so that another program does not take the lines just sent.
TEST_F(ChatRecords, LeavingOnASlowDiskDoesNotHoldUpTheWindowAndKeepsTheLockUntilSaved)
{
    hear({"sent once"});
    finishSaving();
    const QDir folder(LocalStore::folder());
    ASSERT_EQ(folder.entryList({"unsentChat-*.lock"}).size(), 1);
    const QString lock = folder.filePath(folder.entryList({"unsentChat-*.lock"}).constFirst());
    setBeforeWriting([](const QString&) { std::this_thread::sleep_for(3s); });
    chat->saveMsg();
    ASSERT_EVENTUALLY(archived() == QStringList{"sent once"});

    QElapsedTimer left;
    left.start();
    chat.reset();
    settle();
    EXPECT_LT(left.elapsed(), 1500) << "the window waited for the disk";
    {
        QLockFile other(lock);
        other.setStaleLockTime(0);
        EXPECT_FALSE(other.tryLock(0)) << "the lock went before the queue was on the disk";
    }

    EXPECT_TRUE(waitUntil([&] {
        Clock::advance(100ms);
        return !QFile::exists(lock);
    }));
    setBeforeWriting(nullptr);
    EXPECT_TRUE(LocalStore("unsentChat").keys().isEmpty());
}

// A sandbox that numbers its processes afresh gives every run the process id of the run before, and a busy system may
// give it by chance. What an ended program with this program's id left, beside the locks that it held as it was
// killed, is neither left to it nor saved over: it goes out, and so does this program's own line.
TEST_F(ChatRecords, WhatAnEndedProgramOfThisProcessIdLeftGoesOut)
{
    chat.reset();
    const QDir folder(LocalStore::folder());
    ASSERT_TRUE(folder.mkpath("."));
    const QString written = folder.filePath("written.lock");
    {
        QLockFile lock(written);
        ASSERT_TRUE(lock.tryLock(0));
        ASSERT_TRUE(QFile::copy(written, written + ".left"));
    }
    const QString owner = *config().confID + '/' + *config().userID + '/';
    LocalStore store("unsentChat");
    QStringList left;
    for (int panel = 1; panel <= 5; ++panel) {
        const QString key = owner + QString("%1-%2").arg(QCoreApplication::applicationPid()).arg(panel);
        left << "left by panel " + QString::number(panel);
        const QJsonObject record{{"context", left.last()},
                                 {"meetingNumber", *config().confID},
                                 {"userName", "李 Ann"},
                                 {"recordTime", "2026-03-01 09:05:07"}};
        store.set(key, QJsonObject{{"records", QJsonArray{record}}});
        const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
        ASSERT_TRUE(QFile::copy(written + ".left", folder.filePath("unsentChat-" + digest + ".lock")));
    }
    ASSERT_TRUE(store.save());

    chat.reset(makeView<RCChat>(nullptr));
    hear({"ours"});
    EXPECT_TRUE(timerBrings(left + QStringList{"ours"}));
    EXPECT_TRUE(folder.entryList({"unsentChat-*.lock"}).size() <= 1) << "the ended program's locks go";
}

// Two programs of the teacher that start at the same moment both find the queue of one that ended. The one that takes
// it first holds the turn of the store's folder from its reading to its writing: the other finds the queue gone once
// the turn is its own, and the portal gets those lines once. Also where the first one's save on a slow disk outlasts
// the other's wait: the other leaves the queue for a later upload rather than take it beside the first.
TEST_F(ChatRecords, AQueueThatAnotherProgramTakesAtTheSameMomentGoesOutOnce)
{
    for (const int holding : {300, 2500}) {
        SCOPED_TRACE(holding);
        takenByAnotherProgramHoldingTheTurnFor(holding);
    }
}

void ChatRecords::takenByAnotherProgramHoldingTheTurnFor(int milliseconds)
{
    if (!chat)
        chat.reset(makeView<RCChat>(nullptr));
    const qsizetype before = archived().size();
    hear({"left"});
    finishSaving();
    chat.reset();
    const QString folder = LocalStore::folder();
    const QString store = QDir(folder).filePath("unsentChat.json");
    ASSERT_TRUE(readFile(store).contains("left"));

    {
        // The other program, which has read the queue and writes that it took it.
        ProgramInTheTurn other(folder, store, "{}", std::chrono::milliseconds(milliseconds));
        ASSERT_TRUE(other.holds());
        chat.reset(makeView<RCChat>(nullptr));
        ASSERT_TRUE(other.wrote());
    }

    hear({"ours"});
    EXPECT_TRUE(waitUntil([&] {
        Clock::advance(Millis(config().saveMsgTime));
        return archived().mid(before) == QStringList{"ours"};
    })) << archived().mid(before).join(", ").toStdString();
    chat.reset();
    finishSaving();
    EXPECT_FALSE(readFile(store).contains("left"));
}

} // namespace
} // namespace mirvala::test
