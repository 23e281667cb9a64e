#include "runtime/Addresses.h"
#include "runtime/Amf.h"
#include "runtime/LocalStore.h"
#include "runtime/SavedFile.h"
#include "runtime/Xml.h"
#include "runtime/Zlib.h"
#include "support/Environment.h"
#include "support/ProgramInTheTurn.h"
#include "support/Testing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace mirvala::test {
namespace {

TEST(Bytes, WritesBigEndianAndNeverReadsPastTheEnd)
{
    EXPECT_EQ(ByteWriter().i32(-2).u24(0x010203).utf("中").f64(1).data(),
              hex("fffffffe 010203 0003e4b8ad 3ff0000000000000"));

    ByteReader reader(hex("0005 6162"));
    EXPECT_THROW(reader.utf(), EndOfData);
    EXPECT_THROW(reader.bytes(-1), EndOfData);
    EXPECT_EQ(reader.u32(), 0x00056162u) << "a failed read consumes nothing";
    EXPECT_THROW(reader.u8(), EndOfData);
}

TEST(Zlib, RefusesBombsAndBrokenStreams)
{
    const QByteArray zeros(1 << 20, '\0');
    const QByteArray packed = zlib::compress(zeros);
    EXPECT_EQ(zlib::uncompress(packed), zeros);
    EXPECT_EQ(zlib::uncompress(hex("789c4b4c4a0600024d0127")), "abc");
    EXPECT_THROW(zlib::uncompress(packed, zeros.size() - 1), DecodeError);
    EXPECT_THROW(zlib::uncompress(packed.chopped(1)), DecodeError);
    EXPECT_THROW(zlib::uncompress({}), DecodeError);
}

TEST(Numbers, TextsAreReadAndWrittenAsPeersDo)
{
    const std::pair<QString, const char*> readings[] = {
        {"", "0"},
        {" 12.50 ", "12.5"},
        {"0x1F", "31"},
        {"1e21", "1e+21"},
        {"1e20", "100000000000000000000"},
        {"1e-7", "1e-7"},
        {".000001", "0.000001"},
        {"-0", "0"},
        {"12px", "NaN"},
        {"1,5", "NaN"},
        {"inf", "NaN"},
        {"--1", "NaN"},
        {"1e999", "Infinity"},
    };
    for (const auto& [text, written] : readings)
        EXPECT_EQ(toText(toNumber(text)), written) << text.toStdString();

    EXPECT_EQ(toInt32(4294967295.9), -1);
    EXPECT_EQ(toInt32(-1.9), -1);
    EXPECT_EQ(toInt32(u"abc"), 0);
    EXPECT_EQ(toFixed(0.125, 2), "0.13");
    EXPECT_EQ(toFixed(-2.5, 0), "-3");
    EXPECT_EQ(toFixed(1.005, 2), "1.00") << "it lies just below the tie";
}

TEST(Amf, MatchesBytesWorkedOutByHand)
{
    using namespace amf;
    const Array command{"go", 1, nullptr, Object{{"a", true}}, QByteArray("\x07")};
    const QByteArray version0 = hex("020002676f 003ff0000000000000 05 03 000161 0101 000009 11 0c0307");
    EXPECT_EQ(encode0(command), version0);
    EXPECT_TRUE(decode0(version0) == command);

    // The second object refers to the first one's traits and key.
    const Value list = Array{Object{{"a", -1}}, Object{{"a", 300}}, 0.5};
    const QByteArray version3 = hex("09 07 01  0a 0b 01 0361 04ffffffff 01  0a 01 00 04822c 01  05 3fe0000000000000");
    EXPECT_EQ(encode3(list), version3);
    EXPECT_TRUE(decode3(version3) == list);

    const Array longText{QString(70000, 'x')};
    EXPECT_TRUE(decode0(encode0(longText)) == longText);
}

TEST(Amf, HostileInputIsAnError)
{
    // Each array holds the previous one twice.
    ByteWriter doubling;
    doubling.u8(10).u32(0);
    for (quint16 index = 0; index < 40; ++index)
        doubling.u8(10).u32(2).u8(7).u16(index).u8(7).u16(index);

    // A nest of arrays too large to read, complete down to its innermost value; a reference to the first object
    // before there is one.
    for (const QByteArray& bytes : {doubling.data(), hex("0a00000001").repeated(5000) + hex("05"), hex("0affffffff05"),
                                    hex("070005"), hex("070000"), hex("0cffffffff"), hex("110602"), hex("63")})
        EXPECT_THROW(amf::decode0(bytes), DecodeError) << bytes.left(8).toHex().constData();
}

TEST(Xml, TellsAbsentFromEmptyAndRefusesWhatIsNotWellFormed)
{
    const auto root = XmlElement::parse(QByteArray("\n<?xml version='1.0'?><r><a> 1 &lt; <![CDATA[2]]> </a><b/></r>"));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->find("a"), "1 < 2");
    EXPECT_EQ(root->find("b"), "");
    EXPECT_EQ(root->find("c"), std::nullopt);
    for (const QByteArray& marked : {QByteArray("\xEF\xBB\xBF<r><a>1</a></r>"),
                                     QByteArray("\xEF\xBB\xBF\r\n\r\n<?xml version='1.0'?><r><a>1</a></r>")})
        EXPECT_EQ(XmlElement::parse(marked).value_or(XmlElement()).find("a"), "1") << marked.toHex().constData();

    for (const QByteArray& document : {QByteArray("plain"), QByteArray("<a><b></a>"), QByteArray("<a/><b/>"),
                                       QByteArray("<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>"),
                                       QByteArray("<a>").repeated(9999) + QByteArray("</a>").repeated(9999)})
        EXPECT_FALSE(XmlElement::parse(document)) << document.left(20).constData();
}

TEST(Addresses, OnlyTheWebMayBeOpened)
{
    EXPECT_TRUE(mayOpen(QUrl("HTTPS://school.example/a")));
    EXPECT_TRUE(mayOpen(QUrl("rtmp://school.example/live"), AddressUse::Stream));
    for (const char* address :
         {"file:///etc/passwd", "rtmp://a/b", "javascript:go()", "http:relative", "/tmp/x", "qrc:/a"})
        EXPECT_FALSE(mayOpen(QUrl(address))) << address;

    for (const char* address :
         {"http://127.0.0.1:8001/", "ws://127.1.2.3/", "ws://127.1:8002", "http://[::1]/", "http://[::ffff:127.0.0.1]/",
          "http://[::ffff:7f00:1]/", "ws://[::ffff:0:0]:8001/", "ws://0.0.0.0:8002/", "http://[::]/",
          "http://localhost/", "http://LOCALHOST./", "ws://app.localhost:8003/"})
        EXPECT_TRUE(leadsToThisComputer(QUrl(address))) << address;
    for (const char* address : {"http://192.0.2.2/", "https://school.example/", "http://localhost.school.example/",
                                "http://10.0.0.1/", "ws://[fe80::1]/", "data:text/html,x", ""})
        EXPECT_FALSE(leadsToThisComputer(QUrl(address))) << address;

    EXPECT_EQ(HostAndPort::parse("a-b.example:80")->port, 80);
    for (const char* text : {"[::1]:8080", "[fe80::1%eth0]:8080", "[fe80::1%2]:8080", "[::ffff:127.0.0.1]:8080"}) {
        const auto parsed = HostAndPort::parse(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(parsed->host + ':' + QString::number(parsed->port.value_or(0)), text);
    }
    // A name in its own script is taken as written; only its ASCII form must be a name.
    EXPECT_EQ(HostAndPort::parse("学校.example:8080")->host, "学校.example");
    EXPECT_EQ(HostAndPort::parse("Bücher.example")->port, std::nullopt);
    for (const char* text :
         {"学校abc.example:80", "日本ー語.jp", "пример.рф", "学校。example:8080", "ｓｃｈｏｏｌ.中国"})
        EXPECT_EQ(HostAndPort::parse(text).value_or(HostAndPort{}).host, QString(text).section(':', 0, 0)) << text;
    // A name that reads as one server and leads to another: a letter of another script, a mark that looks like a
    // dot or a slash, a fraction that falls apart into a slash, or a first character that an ASCII name may not have.
    for (const char* text : {"аpple.com:80", "school։edu", "school۔edu", "学校.com∕x", "学校.com⁄x", "½x.com",
                             "-学校.com", "学\u200B校.com", "a·b.com"})
        EXPECT_FALSE(HostAndPort::parse(text)) << text;
    for (const char* text :
         {"", "a/b", "user@a", "a:0", "学校.example:0", "学校/x:80", "学 校:80", "学校@a", "a:65536", "a:80:1", "a?x",
          "a\n", "::1:80", "[1.2.3.4]:80", "[::1%]:80", "[::1]%x", "[:::]:80", "[fe80::1%12]:80", "[fe80::1%edh0]"})
        EXPECT_FALSE(HostAndPort::parse(text)) << text;
    // What an address cannot hold as its host: an empty label, one that begins or ends with "-", one of 64 letters;
    // also where a name begins with "v", hexadecimal digits and a dot, the form of a future IP version's literal,
    // which may stand bare as a host on its own but only in brackets in an address.
    for (const QString& text :
         {QString("a..example:80"), QString("school-:80"), QString("school.-a"), QString("a.example..:80"),
          QString(64, 'a') + ".example", QString("va..example:80"), QString("v1.-school")})
        EXPECT_FALSE(HostAndPort::parse(text)) << text.toStdString();
    // Names that schools use stay as they are written: capitals, an underscore, a trailing dot, digits first, an
    // IPv4 address, the ASCII form of a name in its own script, a single label; and a name that begins as a future
    // IP version's literal does but is a name like any other.
    for (const QString& text :
         {QString("a_b.example:80"), QString("example.:80"), QString(63, 'a') + ".example",
          QString("School.EXAMPLE:80"), QString("1school.example."), QString("10.0.0.5:8080"),
          QString("xn--55qx5d.cn:80"), QString("LOCALHOST"), QString("localhost:8080"), QString("vab.school.edu"),
          QString("v1.example.org:80"), QString("vc.cn"), QString("v2-campus.school-1.edu:8080")})
        EXPECT_EQ(HostAndPort::parse(text).value_or(HostAndPort{}).host, text.section(':', 0, 0)) << text.toStdString();
}

TEST(LocalStore, KeepsValuesInsideItsFolderWhateverItsName)
{
    for (const QString& name : {QString("../escape"), QString(400, u'名')}) {
        LocalStore store(name);
        store.set("gain", 0.5);
        store.set("name", "");
        ASSERT_TRUE(store.save());
        EXPECT_EQ(LocalStore(name).number("gain"), 0.5);
        EXPECT_EQ(LocalStore(name).text("name"), "");
        EXPECT_EQ(LocalStore(name).text("other"), std::nullopt);
    }
    EXPECT_EQ(QDir(LocalStore::folder()).entryList(QDir::Files).size(), 2);
}

// A store cut short, filled with rubbish or grown far beyond what a store holds is read as empty and can be saved
// anew. One of gigabytes would have been read whole into memory before anything looked at it.
TEST(LocalStore, ADamagedFileGivesAnEmptyStoreThatCanBeSavedAgain)
{
    const QByteArray good = R"({"userName": "Anna"})";
    const QByteArray oversized = good + QByteArray(65 << 20, ' ');
    for (const QByteArray& content :
         {good.left(12), QByteArray("\xff\xfe{ rubbish"), QByteArray("[1, 2]"), oversized}) {
        QDir().mkpath(LocalStore::folder());
        QFile file(QDir(LocalStore::folder()).filePath("damaged.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        LocalStore store("damaged");
        EXPECT_EQ(store.text("userName"), std::nullopt) << content.left(20).toStdString();
        store.set("userName", "Boris");
        ASSERT_TRUE(store.save());
        EXPECT_EQ(LocalStore("damaged").text("userName"), "Boris");
    }
}

// Two programs of one user save one store within a moment of each other, as the teacher's window that leaves as her
// second one enters: each saves only the keys that it changed, and what the other saved after it read the store stays,
// whether saved at once, later, or later together with an earlier save that waited for the disk.
TEST(LocalStore, TwoProgramsThatSaveOneStoreKeepWhatTheOtherSavedMeanwhile)
{
    const auto otherProgramWrites = [](const QString& name, const QJsonObject& values) {
        QFile file(QDir(LocalStore::folder()).filePath(name + ".json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(values).toJson());
    };
    const QString held = QDir(LocalStore::folder()).filePath("held.json");
    std::atomic_bool diskBusy = false;
    setBeforeWriting([&](const QString& path) {
        while (path == held && diskBusy)
            std::this_thread::sleep_for(1ms);
    });
    const auto freeTheDisk = qScopeGuard([&] {
        diskBusy = false;
        finishSaving();
        setBeforeWriting(nullptr);
    });
    const struct {
        const char* name;
        bool waitsForTheDisk;
        std::function<void(LocalStore&)> save;
    } cases[] = {
        {"at-once", false, [](LocalStore& store) { EXPECT_TRUE(store.save()); }},
        {"later", false, [](LocalStore& store) { store.saveLater(); }},
        {"after-a-save-that-waits", true,
         [](LocalStore& store) {
             LocalStore earlier(store);
             earlier.remove("mine");
             earlier.set("first", 1);
             earlier.saveLater();
             LocalStore(store).saveLater();
         }},
    };
    ASSERT_TRUE(QDir().mkpath(LocalStore::folder()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        otherProgramWrites(c.name, {{"mine", "old"}, {"sent", "lines already sent"}, {"theirs", 1}, {"gone", 0}});
        LocalStore mine(c.name);
        mine.set("mine", "new");
        mine.remove("gone");
        if (c.waitsForTheDisk) {
            diskBusy = true;
            saveWholeLater(held, "{}");
        }
        otherProgramWrites(c.name, {{"mine", "old"}, {"theirs", 2}, {"added", true}, {"gone", 0}});
        c.save(mine);
        diskBusy = false;
        finishSaving();

        const QByteArray saved = readFile(QDir(LocalStore::folder()).filePath(QString(c.name) + ".json"));
        EXPECT_EQ(QJsonDocument::fromJson(saved).toJson(QJsonDocument::Compact),
                  c.waitsForTheDisk ? R"({"added":true,"first":1,"mine":"new","theirs":2})"
                                    : R"({"added":true,"mine":"new","theirs":2})");
    }
}

// The other program may be saving the same store at that very moment, between its reading and its writing of it: a
// save waits for it, and reads the store only once it is written.
TEST(LocalStore, ASaveWaitsForAnotherProgramThatSavesInItsFolder)
{
    const QString folder = LocalStore::folder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = QDir(folder).filePath("shared.json");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"theirs": 1})");
    }
    ProgramInTheTurn other(folder, path, R"({"theirs": 2})", 300ms);
    ASSERT_TRUE(other.holds());
    LocalStore store("shared");
    store.set("mine", 3);
    EXPECT_TRUE(store.save());
    EXPECT_TRUE(other.wrote());
    EXPECT_EQ(QJsonDocument::fromJson(readFile(path)).toJson(QJsonDocument::Compact), R"({"mine":3,"theirs":2})");
}

// A store read and saved in one turn holds what this program still had on its way to the disk for it, behind a busy
// disk: that is saved with it, and also when the turn saves nothing or its save fails.
TEST(LocalStore, AStoreInTurnKeepsWhatWasOnItsWayToTheDisk)
{
    std::atomic_bool diskBusy = false;
    setBeforeWriting([&](const QString&) {
        while (diskBusy)
            std::this_thread::sleep_for(1ms);
    });
    const auto freeTheDisk = qScopeGuard([&] {
        diskBusy = false;
        finishSaving();
        setBeforeWriting(nullptr);
    });
    const QString busy = QDir(LocalStore::folder()).filePath("busy.json");
    const struct {
        const char* name;
        bool saves;
        bool diskFull;
        const char* expected;
    } cases[] = {
        {"saved", true, false, R"({"mine":2,"theirs":1,"waited":1})"},
        {"not-saved", false, false, R"({"theirs":1,"waited":1})"},
        {"refused", true, true, R"({"theirs":1,"waited":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStore first(c.name);
        first.set("theirs", 1);
        ASSERT_TRUE(first.save());
        // Behind another file that the saving thread is still writing.
        diskBusy = true;
        saveWholeLater(busy, "{}");
        LocalStore waiting(c.name);
        waiting.set("waited", 1);
        waiting.saveLater();
        {
            StoreInTurn turn(c.name);
            diskBusy = false;
            EXPECT_EQ(turn.store().number("waited"), 1);
            EXPECT_EQ(turn.store().number("theirs"), 1);
            turn.store().set("mine", 2);
            if (c.saves) {
                std::optional<FullDisk> full;
                if (c.diskFull)
                    full.emplace();
                QElapsedTimer saving;
                saving.start();
                EXPECT_EQ(turn.save(), !c.diskFull);
                EXPECT_LT(saving.elapsed(), 1000) << "the save waited for its own turn";
            }
        }
        finishSaving();
        const QByteArray saved = readFile(QDir(LocalStore::folder()).filePath(QString(c.name) + ".json"));
        EXPECT_EQ(QJsonDocument::fromJson(saved).toJson(QJsonDocument::Compact), QByteArray(c.expected));
    }
}

// The turn keeps other programs out. A store that the window saves at once does not wait for another that the saving
// thread of this program writes meanwhile on a slow disk.
TEST(LocalStore, ASaveAtOnceDoesNotWaitForThisProgramsSlowSaveOfAnotherStore)
{
    std::atomic_bool writing = false, diskSlow = true;
    setBeforeWriting([&](const QString& path) {
        if (!path.endsWith("slow.json"))
            return;
        writing = true;
        while (diskSlow)
            std::this_thread::sleep_for(1ms);
    });
    const auto freeTheDisk = qScopeGuard([&] {
        diskSlow = false;
        finishSaving();
        setBeforeWriting(nullptr);
    });
    LocalStore slow("slow");
    slow.set("queue", 1);
    slow.saveLater();
    ASSERT_TRUE(waitUntil([&] { return bool(writing); }));

    LocalStore quick("quick");
    quick.set("userName", "Anna");
    QElapsedTimer saving;
    saving.start();
    EXPECT_TRUE(quick.save());
    EXPECT_LT(saving.elapsed(), 1000) << "the window waited for the saving thread";
    diskSlow = false;
    finishSaving();
    EXPECT_EQ(LocalStore("quick").text("userName"), "Anna");
    EXPECT_EQ(LocalStore("slow").number("queue"), 1);
}

// On a full disk a save fails, and what was saved before is still there at the next start.
TEST(LocalStore, ASaveThatCannotBeWrittenFailsAndKeepsWhatWasSavedBefore)
{
    LocalStore store("kept");
    store.set("userName", "Anna");
    ASSERT_TRUE(store.save());
    store.set("userName", "Boris");
    {
        const FullDisk full;
        EXPECT_FALSE(store.save());
    }
    EXPECT_EQ(LocalStore("kept").text("userName"), "Anna");
    EXPECT_EQ(QDir(LocalStore::folder()).entryList({"kept*"}, QDir::Files | QDir::Hidden).size(), 1);
}

// The stores hold the class's chat until the portal has it, private lines to the host among them. Under the usual
// umask, which lets everybody read what is made, they and the folders made for them are still their owner's alone,
// whether saved at once or later; a store left readable by an earlier version is closed at its next save.
TEST(LocalStore, NobodyButItsOwnerMayReadItOrListItsFolder)
{
    const mode_t umaskBefore = ::umask(022);
    const auto restore = qScopeGuard([umaskBefore] { ::umask(umaskBefore); });
    const QString parent = scratchPath("private");
    LocalStore::setFolder(parent + "/share/Mirvala");
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther;

    LocalStore now("unsentChat");
    now.set("records", "my password is hunter2");
    ASSERT_TRUE(now.save());
    LocalStore later("5010");
    later.set("micGain", 0.5);
    later.saveLater();
    finishSaving();
    const QString old = QDir(LocalStore::folder()).filePath("giftWriters.json");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{}");
    }
    ASSERT_TRUE(QFile::setPermissions(old, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    LocalStore gifts("giftWriters");
    gifts.set("flowers", 1);
    ASSERT_TRUE(gifts.save());

    for (const QString& folder : {parent + "/share", LocalStore::folder()})
        EXPECT_FALSE(QFileInfo(folder).permissions() & others) << folder.toStdString();
    for (const QString& name : {QString("unsentChat.json"), QString("5010.json"), QString("giftWriters.json")}) {
        const QFileInfo file(QDir(LocalStore::folder()).filePath(name));
        ASSERT_TRUE(file.exists()) << name.toStdString();
        EXPECT_FALSE(file.permissions() & others) << name.toStdString();
        EXPECT_TRUE(file.permissions() & QFile::ReadOwner) << name.toStdString();
    }
    EXPECT_EQ(LocalStore("5010").number("micGain"), 0.5);
}

// Earlier versions left the stores, and the client's own folder, readable by everybody. Some stores are never saved
// again, such as the unsent chat of a teacher who no longer hosts on that computer: the first store opened closes them
// all. A folder that the user chose is left as the user made it, and so are the files of other programs in it: there
// each store is closed as it is opened.
TEST(LocalStore, StoresThatAnEarlierVersionLeftReadableAreClosedAtTheFirstUse)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther;
    const QFile::Permissions open = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions openFolder = open | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const auto leaveOpen = [&](const QString& folder, const QStringList& names) {
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::setPermissions(folder, openFolder));
        for (const QString& name : names) {
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(R"({"records": "a private line to the teacher"})");
            file.close();
            ASSERT_TRUE(QFile::setPermissions(file.fileName(), open));
        }
    };
    const QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_DATA_HOME", dataHomeBefore);
        LocalStore::setFolder(scratchPath("stores"));
    });

    qputenv("XDG_DATA_HOME", scratchPath("earlier-home").toUtf8());
    LocalStore::setFolder({});
    const QString own = LocalStore::folder();
    leaveOpen(own, {"unsentChat.json", "5010.json"});
    const QString chosen = scratchPath("chosen");
    leaveOpen(chosen, {"unsentChat.json", "5010.json", "package.json"});

    EXPECT_EQ(LocalStore("5010").text("records"), "a private line to the teacher");
    for (const QString& name : {QString("unsentChat.json"), QString("5010.json")}) {
        const QFileInfo file(QDir(own).filePath(name));
        EXPECT_FALSE(file.permissions() & others) << name.toStdString();
        EXPECT_TRUE(file.permissions() & QFile::ReadOwner) << name.toStdString();
    }
    EXPECT_FALSE(QFileInfo(own).permissions() & others) << "the client's own folder";

    LocalStore::setFolder(chosen);
    EXPECT_EQ(LocalStore("unsentChat").text("records"), "a private line to the teacher");
    EXPECT_TRUE(LocalStore("settings").keys().isEmpty());
    EXPECT_FALSE(QFileInfo(QDir(chosen).filePath("unsentChat.json")).permissions() & others);
    EXPECT_EQ(LocalStore("5010").text("records"), "a private line to the teacher");
    EXPECT_FALSE(QFileInfo(QDir(chosen).filePath("5010.json")).permissions() & others);
    EXPECT_EQ(QFileInfo(QDir(chosen).filePath("package.json")).permissions() & others,
              QFile::ReadGroup | QFile::ReadOther)
        << "a file of another program";
    EXPECT_TRUE(QFileInfo(chosen).permissions() & QFile::ReadOther) << "a folder that the user chose";
}

// A name near the longest that a disk holds, as a long document's name is cut to, can be written anew and replaced
// again and again; the replacement keeps the permissions of the file it replaces, and on a full disk the file stays.
TEST(SavedFile, ReplacesAFileOfTheLongestNameThatTheDiskHolds)
{
    const QString folder = scratchPath("longest");
    QDir().mkpath(folder);
    for (const QString& name : {QString(251, 'a') + ".png", QString(83, u'课') + ".pd", QString(240, 'b') + ".pdf"}) {
        SCOPED_TRACE(name.size());
        const QString path = folder + '/' + name;
        ASSERT_EQ(saveWhole(path, "first"), std::nullopt);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        const QFile::Permissions chosen = QFileInfo(path).permissions();
        for (const QByteArray& content : {QByteArray("second"), QByteArray()}) {
            EXPECT_EQ(saveWhole(path, content), std::nullopt);
            EXPECT_EQ(readFile(path), content);
        }
        EXPECT_EQ(QFileInfo(path).permissions(), chosen);
        ASSERT_EQ(saveWhole(path, "kept"), std::nullopt);
        {
            const FullDisk full;
            EXPECT_NE(saveWhole(path, QByteArray(4096, 'x')), std::nullopt);
        }
        EXPECT_EQ(readFile(path), "kept");
        EXPECT_EQ(saveWhole(path, "owner only", QFile::ReadOwner | QFile::WriteOwner), std::nullopt);
        EXPECT_FALSE(QFileInfo(path).permissions() & QFile::ReadGroup);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{name});

        // Saved through a link, the file that it names takes the new content and the link stays.
        const QString link = folder + "/link";
        ASSERT_TRUE(QFile::link(path, link));
        EXPECT_EQ(saveWhole(link, "through the link"), std::nullopt);
        EXPECT_EQ(readFile(path), "through the link");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        QFile::remove(link);
        QFile::remove(path);
    }
}

// A file that its owner has made read-only is not saved over, whatever the length of its name: a long one was put
// aside and replaced, read-only still, where any other was refused. A user other than root sees it so.
TEST(SavedFile, LeavesAReadOnlyFileAsItIsWhateverTheLengthOfItsName)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto run = [] {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            std::exit(2);
        QTemporaryDir folder;
        int faults = 0;
        for (const QString& name : {QString(251, 'a') + ".png", QString(83, u'课') + ".pd", QString("notes.txt")}) {
            const QString path = folder.filePath(name);
            if (!folder.isValid() || saveWhole(path, "first") ||
                !QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup))
                std::exit(3);
            if (!saveWhole(path, "second") || readFile(path) != "first" ||
                QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size() != 1) {
                std::fprintf(stderr, "%d bytes: saved over\n", int(name.toUtf8().size()));
                ++faults;
            }
            QFile::remove(path);
        }
        std::exit(faults);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

// While the disk is busy with one file, the saves of another wait, and of those only the latest is written; a save
// made at once afterwards is the one that stays, and a store loaded meanwhile holds what it was last given.
TEST(SavedFile, ASaveForLaterWritesOnlyTheLatestAndGivesWayToOneMadeAtOnce)
{
    const QString folder = LocalStore::folder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString held = folder + "/held.json";
    const QString latest = folder + "/latest.json";
    const QString overtaken = folder + "/overtaken.json";
    std::atomic_bool diskBusy = true;
    std::atomic_int writesOfLatest = 0;
    setBeforeWriting([&](const QString& path) {
        if (path == held)
            while (diskBusy)
                std::this_thread::sleep_for(1ms);
        writesOfLatest += path == latest;
    });
    const auto freeTheDisk = qScopeGuard([&] {
        diskBusy = false;
        finishSaving();
        setBeforeWriting(nullptr);
    });

    saveWholeLater(held, "{}");
    for (const char* content : {R"({"n":1})", R"({"n":2})", R"({"n":3})"})
        saveWholeLater(latest, content);
    saveWholeLater(overtaken, "later");
    EXPECT_EQ(contentOnItsWay(latest), R"({"n":3})");
    EXPECT_EQ(LocalStore("latest").number("n"), 3);
    EXPECT_FALSE(QFile::exists(latest));

    diskBusy = false;
    EXPECT_EQ(saveWhole(overtaken, "at once"), std::nullopt);
    finishSaving();
    EXPECT_EQ(readFile(latest), R"({"n":3})");
    EXPECT_EQ(writesOfLatest, 1);
    EXPECT_EQ(readFile(overtaken), "at once");
    EXPECT_EQ(contentOnItsWay(latest), std::nullopt);
}

// The class clock is saved every second: in a home that takes no file the failure is told once, not at every second,
// and told again only after a save of the file has gone through. (A file stands where its folder should be, as a full
// disk would also fail the capture of what is told.)
TEST(SavedFile, ASaveForLaterThatKeepsFailingIsToldOnceUntilItGoesThrough)
{
    const QString home = scratchPath("home-that-takes-nothing");
    const QString clock = home + "/clock.json";
    const auto blockHome = [&](bool blocked) {
        QDir(home).removeRecursively();
        QFile::remove(home);
        ASSERT_TRUE(blocked ? QFile(home).open(QIODevice::WriteOnly) : QDir().mkpath(home));
    };
    const auto saveEverySecond = [&](int seconds) {
        for (int second = 1; second <= seconds; ++second) {
            saveWholeLater(clock, QByteArray::number(second));
            finishSaving();
        }
    };
    testing::internal::CaptureStderr();
    blockHome(true);
    saveEverySecond(5);
    blockHome(false);
    saveEverySecond(1);
    blockHome(true);
    saveEverySecond(3);
    const QString told = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(told.count("Could not save " + clock), 2) << told.toStdString();
    blockHome(false);
    saveEverySecond(2);
    EXPECT_EQ(readFile(clock), "2");
}

// A store that gathers, as a running vote gathers its answers, is read back and saved again at each addition. While the
// disk is full, what it was given stays with the program; once the disk takes files again, the next save holds all.
TEST(SavedFile, AStoreGatheredOnAFullDiskLosesNothingOnceTheDiskTakesFilesAgain)
{
    const auto gather = [](int answer) {
        LocalStore store("gathered");
        QJsonArray answers = store.object("vote").value("answers").toArray();
        answers.append(answer);
        store.set("vote", QJsonObject{{"answers", answers}});
        store.saveLater();
        finishSaving();
    };
    testing::internal::CaptureStderr();
    {
        const FullDisk full;
        gather(1);
        gather(2);
        EXPECT_FALSE(QFile::exists(QDir(LocalStore::folder()).filePath("gathered.json")));
    }
    testing::internal::GetCapturedStderr();
    gather(3);
    const QJsonArray answers = LocalStore("gathered").object("vote").value("answers").toArray();
    EXPECT_EQ(QJsonDocument(answers).toJson(QJsonDocument::Compact), "[1,2,3]");
    EXPECT_EQ(contentOnItsWay(QDir(LocalStore::folder()).filePath("gathered.json")), std::nullopt);
}

// A store saved seldom, as the chat that waits for the portal, reaches the disk once the disk takes files again, with
// no save of it after the full disk, while the class clock is saved all along: a program that then ends without a word,
// as on a flat battery, has kept it. A file that another window wrote since is newer, and stays as that window left it.
TEST(SavedFile, ASaveThatFailedOnAFullDiskIsWrittenOnceTheDiskTakesFilesAgain)
{
    const struct {
        const char* name;
        bool writtenSince;
        const char* expected;
    } cases[] = {
        {"untouched", false, R"({"line":"said on a full disk"})"},
        {"written-since", true, R"({"line":"another window's"})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(LocalStore::folder()).filePath(QString(c.name) + ".json");
        const auto onDisk = [&] {
            return QFile::exists(path) ? QJsonDocument::fromJson(readFile(path)).toJson(QJsonDocument::Compact)
                                       : QByteArray();
        };
        testing::internal::CaptureStderr();
        {
            const FullDisk full;
            LocalStore store(c.name);
            store.set("line", "said on a full disk");
            store.saveLater();
            finishSaving();
        }
        testing::internal::GetCapturedStderr();
        ASSERT_FALSE(QFile::exists(path));
        if (c.writtenSince) {
            QFile other(path);
            ASSERT_TRUE(other.open(QIODevice::WriteOnly));
            other.write(R"({"line":"another window's"})");
        }
        // A file written since is watched for as long as the failed save would take to be tried twice.
        QElapsedTimer waited;
        waited.start();
        const qint64 watched = c.writtenSince ? 5'000 : 10'000;
        while (waited.elapsed() < watched && (c.writtenSince || onDisk() != c.expected)) {
            saveWholeLater(QDir(LocalStore::folder()).filePath("clock.json"), QByteArray::number(waited.elapsed()));
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_EQ(onDisk(), QByteArray(c.expected));
    }
}

// What a failed save held is the store only while its file stays as the failure left it: a file that another window of
// the program wrote since, or that was removed on purpose, is newer, and the next save builds on it.
TEST(SavedFile, WhatAFailedSaveHeldGivesWayToAFileChangedSince)
{
    const struct {
        const char* name;
        std::function<void(const QString&)> change;
        const char* expected;
    } cases[] = {
        {"written-again",
         [](const QString& path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(R"({"vote":{"answers":[9]}})");
         },
         "[9,3]"},
        {"removed", [](const QString& path) { QFile::remove(path); }, "[3]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QDir(LocalStore::folder()).filePath(QString(c.name) + ".json");
        const auto gather = [&](int answer) {
            LocalStore store(c.name);
            QJsonArray answers = store.object("vote").value("answers").toArray();
            answers.append(answer);
            store.set("vote", QJsonObject{{"answers", answers}});
            store.saveLater();
            finishSaving();
        };
        gather(0);
        testing::internal::CaptureStderr();
        {
            const FullDisk full;
            gather(1);
        }
        testing::internal::GetCapturedStderr();
        ASSERT_EQ(readFile(path),
                  QJsonDocument(QJsonObject{{"vote", QJsonObject{{"answers", QJsonArray{0}}}}}).toJson());
        c.change(path);
        EXPECT_EQ(contentOnItsWay(path), std::nullopt);
        gather(3);
        const QJsonArray answers = LocalStore(c.name).object("vote").value("answers").toArray();
        EXPECT_EQ(QJsonDocument(answers).toJson(QJsonDocument::Compact), QByteArray(c.expected));
    }
}

} // namespace
} // namespace mirvala::test
