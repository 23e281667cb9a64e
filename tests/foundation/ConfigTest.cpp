/*
 * Checks the three ways settings get in: the meeting's XML and the launch JSON, which both write
 * into the one object behind config(), and the settings file, which Settings::load returns as a
 * value of its own. Much of what is pinned down is the difference between an absent, an empty and
 * a malformed value, which varies from field to field. As the Config object is shared, a test that
 * reads it holds a reference and sees each later parse through it. Colours depend on it too, but
 * change only when setColorStyle is called.
 */
#include "foundation/Config.h"

#include "foundation/ColorConfig.h"
#include "runtime/DeviceProfile.h"
#include "support/Testing.h"

#include <QFile>

#include <thread>

#include <unistd.h>

namespace mirvala::test {
namespace {

void applyParameters(const QString& elements)
{
    config().parseConfigXML(XmlElement::parse("<config>" + elements + "</config>").value());
}

// For example, list("rs", {"r"}) gives <rsList><rs><ip>r</ip><port>7</port></rs></rsList>. The
// port is 7 throughout, so a test can tell entries apart by host only.
QString list(const QString& kind, const QStringList& hosts)
{
    QString entries;
    for (const QString& host : hosts)
        entries += QString("<%1><ip>%2</ip><port>7</port></%1>").arg(kind, host);
    return QString("<%1List>%2</%1List>").arg(kind, entries);
}

TEST(MeetingParameters, AbsentElementsFollowTheirOwnRules)
{
    applyParameters("");
    const Config& state = config();
    EXPECT_EQ(state.maxMediaChannels, 10);
    EXPECT_TRUE(state.interaction && state.enableGift && state.docModule && state.useAVC);
    EXPECT_FALSE(state.enableUploadLog || state.recordVisible || state.supportLocalRecord || state.enableVideo);
    EXPECT_EQ(state.mediaServerAddr, "");
    EXPECT_EQ(state.screenShareEncoder, 0);
    EXPECT_EQ(state.mcuServerPort, 3428);
    // The address is put together even without a portal host and port, which leaves both places
    // empty around the colon.
    EXPECT_EQ(state.addChatRecordUrl, "http://:/qz/meeting/addChatRecord.do");
}

TEST(MeetingParameters, ReadsGoodAndMalformedValues)
{
    device().os = "Mac OS 10.9";
    // An empty element is not an absent one: interaction is true when missing but false here.
    // Flags differ as well: "no" leaves docModule true, while "TRUE" in capitals does not turn
    // enableVideo on. For the channels, 2.9 loses its fraction and the unreadable "many" does not
    // count, which leaves 2.
    applyParameters(
        "<maxVideoChannels>2.9</maxVideoChannels><maxAudioChannels>many</maxAudioChannels><micAuto>1.0</micAuto>"
        "<interaction/><docModule>no</docModule><enableVideo>TRUE</enableVideo><chatInterval>x</chatInterval>"
        "<localRecordVisible>true</localRecordVisible><qqSupport>1,,2</qqSupport><endTime/>"
        "<serverTime>2015-07-14 10:00:05</serverTime><portalIP>p</portalIP><portalPort>81</portalPort>");
    const Config& state = config();
    EXPECT_EQ(state.maxMediaChannels, 2);
    EXPECT_TRUE(state.autoOpenStream && state.docModule);
    EXPECT_FALSE(state.interaction || state.enableVideo || state.supportLocalRecord);
    EXPECT_TRUE(std::isnan(state.chatInterval));
    EXPECT_EQ(state.qqNumber, QStringList({"1", "", "2"}));
    EXPECT_EQ(state.endTime, "2015-07-14 10:27:00");
    EXPECT_EQ(state.serverTime, QDateTime({2015, 7, 14}, {10, 0, 5}));
    EXPECT_EQ(state.saveMeetingUrl, "http://p:81/qz/meeting/saveIMeeting.do");
}

TEST(MeetingParameters, OneEntryIsTheServerAndSeveralAreARace)
{
    Config& state = config();
    // Two entries fill the list, while a single one goes straight into the address and port
    // fields.
    applyParameters(list("mcu", {"a", "b"}) + list("rs", {"r"}) + list("doc", {"d"}));
    EXPECT_EQ(state.mcuServerList, ServerList({{"a", 7}, {"b", 7}}));
    EXPECT_EQ(state.recordServerAddr, "r");
    EXPECT_EQ(state.docServerPort, 7);
    EXPECT_EQ(state.shamLiveServerAddr, std::nullopt) << "it needs a list of media servers";

    applyParameters(list("ms", {"m"}) + list("rs", {"r", "s"}));
    EXPECT_EQ(state.mediaServerAddr, "m");
    EXPECT_EQ(state.shamLiveServerList.size(), 2);

    // The client type has to be set before the parse, which then puts the record server "r" in the
    // place of the media server "m".
    state.clientType = Config::CT_RECORDPLAYER;
    applyParameters(list("ms", {"m"}) + list("rs", {"r"}));
    EXPECT_EQ(state.mediaServerAddr, "r");
    EXPECT_EQ(state.mediaType, "media_cs");
}

TEST(MeetingParameters, NothingOfOneClassLeaksIntoTheNext)
{
    Config& state = config();
    applyParameters(list("mcu", {"a", "b"}) + "<fileCDNAddr>cdn</fileCDNAddr><portalIP>portal</portalIP>");
    state.isOpenShamLive = state.enableRecord = true;
    // What belongs to the class is cleared, but the portal's address stays, as it is needed to
    // enter the next one.
    state.resetClassState();

    EXPECT_TRUE(state.mcuServerList.isEmpty() && state.docCDNServerUrl.isEmpty());
    EXPECT_FALSE(state.isOpenShamLive || state.enableRecord);
    EXPECT_EQ(state.portalIP, "portal");
}

TEST(MeetingParameters, TheVideoCdnFollowsTheRoleOfThisClass)
{
    // Each row holds the role, the CDN address, the expected server and whether enableRecordServer
    // is set. Host and presenter stay on the origin, whose port is 0 as none was given; the others
    // go to the CDN, with 1935 when it names no port. An address with several colons and no
    // brackets is all host, so the 7 of "2001:db8::7" is not a port. A port that is no number
    // becomes 0.
    const std::tuple<OptionalText, QString, QString, bool> cases[] = {
        {"normal", "cdn:99", "cdn:99", false},
        {std::nullopt, "cdn", "cdn:1935", false},
        {"host", "cdn", "origin:0", true},
        {"presenter", "cdn", "origin:0", false},
        {"normal", "[2001:db8::7]:99", "2001:db8::7:99", false},
        {"normal", "[fe80::1%eth0]", "fe80::1%eth0:1935", false},
        {"normal", "2001:db8::7", "2001:db8::7:1935", false},
        {"normal", "cdn:x", "cdn:0", false},
    };
    for (const auto& [role, cdn, server, copiesToRecordServer] : cases) {
        // A fresh Config for each row keeps the flag set by the host's row out of the rows after
        // it.
        Config& state = config() = {};
        applyParameters("<mediaType>media_cs</mediaType><mediaServerAddr>origin</mediaServerAddr><videoCDNAddr>" + cdn +
                        "</videoCDNAddr>");
        // Role and client type are set after the parse, so it is applyVideoCdn that must act on
        // them.
        state.userRole = role;
        state.clientType = Config::CT_LIVEEDUCATION;
        state.applyVideoCdn();
        EXPECT_EQ(*state.mediaServerAddr + ':' + QString::number(state.mediaServerPort), server) << qPrintable(cdn);
        EXPECT_EQ(state.enableRecordServer, copiesToRecordServer) << qPrintable(cdn);
    }
}

TEST(LaunchParameters, TakesAlwaysOrWhenPresent)
{
    Config& state = config();
    // Numbers are taken as text, for userId as for dynamicPPT. For logoEnable the JSON value false
    // still gives true; the string "false" further down is what turns it off.
    state.parseParam(R"({"userrole":"host","userId":42,"pwVerify":true,"language":"1","logoEnable":false,"qq":"7",
                         "docList":[{"docName":"a.pdf","dynamicPPT":1}]})");
    EXPECT_TRUE(state.isHost() && state.passwordVerified && state.logoEnable);
    EXPECT_EQ(state.userID, "42");
    EXPECT_EQ(state.language, "english");
    EXPECT_EQ(state.docListPrepare->first().dynamicPPT, "1");

    EXPECT_THROW(state.parseParam("{broken"), DecodeError);
    // An empty string changes nothing, unlike a valid object that lacks the fields.
    state.parseParam("");
    EXPECT_TRUE(state.isHost());

    // Role, password state and document list are overwritten even when absent, so they fall back
    // to unset; qq is taken only when it has a value, so null keeps the earlier "7".
    state.parseParam(R"({"logoEnable":"false","qq":null})");
    EXPECT_EQ(state.userRole, std::nullopt);
    EXPECT_FALSE(state.passwordVerified || state.logoEnable || state.docListPrepare);
    EXPECT_EQ(state.selfQQ, "7");
}

TEST(Settings, TheDocumentedFileGivesTheDefaults)
{
    // The documented file and the defaults in Settings must change together, or this comparison
    // fails.
    const Settings loaded = Settings::load(sourcePath("docs/settings.ini"));
    EXPECT_TRUE(loaded == Settings());
}

TEST(Settings, KeepsSecretsWholeAndOutOfItsComplaints)
{
    // Only the spaces around the value go. Quotes, comma, semicolon, equals sign and backslash are
    // part of the secret.
    EXPECT_EQ(Settings::load(writeScratchFile("a.ini", "[secrets]\nsigningSecret = a,\"b\";c=\\d \n")).signingSecret,
              "a,\"b\";c=\\d");
    // In each text the second line is the bad one: no equals sign, an unknown key, or a value of
    // the wrong kind. The error must give file and line but never repeat what was written, which
    // may be a secret typed in the wrong place.
    for (const char* content : {"[secrets]\nhunter2", "[secrets]\nsecret = hunter2", "[plugins]\nrfbPort = hunter2",
                                "[portal]\nport = hunter2", "[edition]\nkestrin = hunter2"}) {
        try {
            Settings::load(writeScratchFile("a.ini", content));
            ADD_FAILURE() << content;
        } catch (const std::runtime_error& error) {
            EXPECT_TRUE(QString(error.what()).contains("a.ini:2: "));
            EXPECT_FALSE(QString(error.what()).contains("hunter2"));
        }
    }
}

// A deployment may hand its secrets over through a pipe, whose writer can be slower than the reader: what it writes
// is read to its end. A link to a device that never ends is refused as too large, not read as no settings at all.
TEST(Settings, AreReadWholeFromAPipeAndRefusedFromADeviceThatNeverEnds)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // The pause lets the reader find the pipe open but still empty. Closing the write end
    // afterwards is what gives the reader its end of file.
    std::thread writer([write = ends[1]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const QByteArray content = "[secrets]\nsigningSecret = from the pipe\n[portal]\nport = 8443\n";
        EXPECT_EQ(::write(write, content.constData(), size_t(content.size())), content.size());
        ::close(write);
    });
    // A failed load is caught here so that the join below is still reached: destroying a
    // std::thread that was not joined ends the program.
    try {
        const Settings piped = Settings::load(QString("/dev/fd/%1").arg(ends[0]));
        EXPECT_EQ(piped.signingSecret, "from the pipe");
        EXPECT_EQ(piped.portalPort, "8443");
    } catch (const std::runtime_error& error) {
        ADD_FAILURE() << error.what();
    }
    // The read end stays open until the writer is done, since writing to a pipe without a reader
    // raises SIGPIPE.
    writer.join();
    ::close(ends[0]);

    const QString device = scratchPath("endless.ini");
    // A link cannot be made over an existing name, so one left by an earlier run goes first; this
    // removes the link, not the device.
    QFile::remove(device);
    ASSERT_TRUE(QFile::link("/dev/zero", device));
    try {
        Settings::load(device);
        ADD_FAILURE() << "a device was taken for settings";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(QString(error.what()), device + ": too large to be settings");
    }
}

// A file that fails while it is read, as on a disk or share that is going, is refused: what came before the failure,
// or nothing, would be taken for the deployment's settings, and the defaults would sign in its place.
TEST(Settings, ThatFailWhileBeingReadAreRefusedNotTakenForNone)
{
    // Reading this process's memory from its first page, which nothing maps, fails at once.
    const QString failing = scratchPath("failing.ini");
    QFile::remove(failing);
    ASSERT_TRUE(QFile::link("/proc/self/mem", failing));
    try {
        Settings::load(failing);
        ADD_FAILURE() << "a file that could not be read was taken for settings";
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(QString(error.what()).startsWith("cannot read " + failing + ": ")) << error.what();
    }
}

// A host that no address can hold is refused where it is written, not taken for a portal that cannot be reached.
TEST(Settings, RefusesAHostThatNoAddressCanHold)
{
    // Each is refused for one thing: quotes, a space, a scheme, a port, a slash, or an empty label
    // between two dots.
    for (const char* host :
         {"\"127.0.0.1\"", "portal example", "http://portal.example", "portal.example:80", "a/b", "va..school.edu"}) {
        try {
            Settings::load(writeScratchFile("a.ini", QString("[portal]\nhost = %1\n").arg(host).toUtf8()));
            ADD_FAILURE() << host;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString(error.what()), scratchPath("a.ini") + ":2: bad value for portal/host") << host;
        }
    }
    // An empty host is accepted and stays empty, and an IPv6 address keeps its brackets.
    const Settings loaded =
        Settings::load(writeScratchFile("a.ini", "[portal]\nhost = portal.example-school.edu\ntestHost = 10.0.0.7\n"
                                                 "[servers]\nconferenceHost = [::1]\nrecordHost =\n"));
    EXPECT_EQ(loaded.portalHost, "portal.example-school.edu");
    EXPECT_EQ(loaded.testPortalHost, "10.0.0.7");
    EXPECT_EQ(loaded.conferenceHost, "[::1]");
    EXPECT_EQ(loaded.recordHost, "");
}

TEST(Settings, RefusesAPortWrittenInAnythingButDigits)
{
    // The zero byte is joined on separately because a QByteArray made from a plain literal would
    // end there. A reader that stops at that byte would see a good 8104, and a lenient one would
    // take "+80"; 0 and 65536 lie just outside the valid range.
    for (const QByteArray& port :
         {QByteArray("8104") + '\0' + "80", QByteArray("+80"), QByteArray("0"), QByteArray("65536")}) {
        try {
            Settings::load(writeScratchFile("a.ini", "[portal]\nport = " + port + "\n"));
            // Hex shows the whole value, where printing it as a C string would stop at the zero
            // byte.
            ADD_FAILURE() << port.toHex().constData();
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(QString(error.what()), scratchPath("a.ini") + ":2: bad value for portal/port")
                << port.toHex().constData();
        }
    }
    EXPECT_EQ(Settings::load(writeScratchFile("a.ini", "[portal]\nport = 65535\n")).portalPort, "65535");
}

TEST(EditionColours, DependOnEditionAndRoleAndAreOnlyPartlyReset)
{
    const ColorConfig& colors = ColorConfig::instance();
    // Customer and role must be set before setColorStyle, which reads them at the call; the
    // reference above then shows the new colours.
    config().customer = Config::customerQuobel;
    config().setHost(true);
    ColorConfig::setColorStyle();
    EXPECT_EQ(colors.value("callOutButtonFontLinkColor"), 0x066666u);
    config().setHost(false);
    ColorConfig::setColorStyle();
    EXPECT_EQ(colors.value("chatTeacherFontColor"), 0xFFED12u);

    // The style is applied over the colours left by the two calls before, not over a fresh table.
    config().customer = "";
    ColorConfig::setColorStyle();
    EXPECT_EQ(colors.value("popupTitleBgColor"), 0x3E77CEu);
    EXPECT_EQ(colors.value("popupTitleFontColor"), 0x727272u);
}

} // namespace
} // namespace mirvala::test
