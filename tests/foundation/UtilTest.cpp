#include "foundation/Util.h"

#include "foundation/ArrayUtil.h"
#include "foundation/Config.h"
#include "foundation/DateUtil.h"
#include "foundation/ObjectConverter.h"
#include "foundation/XMLUtil.h"
#include "runtime/DeviceProfile.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

TEST(Util, ProfilesAnswerThePlatformTests)
{
    const std::pair<QString, QString> cases[] = {{"phone", "android mobile 320"},
                                                 {"pad", "android mobile pad 480"},
                                                 {"iphone", "ios mobile 5 240"},
                                                 {"desktop", "pad 480"}};
    for (const auto& [name, expected] : cases) {
        device() = *DeviceProfile::named(name);
        const QString answers = QString(Util::isAndroidPlatform() ? "android " : "") +
                                (Util::isiOSPlatform() ? "ios " : "") + (Util::isMobilePlatform() ? "mobile " : "") +
                                (Util::isPadPlatform() ? "pad " : "") + (Util::isiPhone5Platform() ? "5 " : "") +
                                QString::number(SpecialCaseMapping::runtimeDPI());
        EXPECT_EQ(answers, expected);
    }
}

TEST(Util, ComparesVersions)
{
    const std::tuple<const char*, const char*, int> cases[] = {
        {"V2.10.6", "2.10.6", 0},
        {"2.10", "2.9", 1},
        {"", "2.10.6", -1},
        {"1.0", "1.0beta", 1},
        {"1.0.1", "1.0", 1},
        {"1.0b", "1.0A", 1},
        // A number is its value, however it is written and however long it is.
        {"01", "1", 0},
        {"2.010.7", "2.10.6", 1},
        {"2.10.7", "02.10.6", 1},
        {"2.10.06", "2.10.7", -1},
    };
    for (const auto& [first, second, order] : cases)
        EXPECT_EQ(Util::checkVersion(first, second), order) << first << " against " << second;

    const QString nines(500, '9');
    const std::tuple<QString, QString, int> longNumbers[] = {
        {"2." + nines, "2.10.6", 1},
        {"2.10." + nines + "8", "2.10." + nines + "9", -1},
        {"2.10." + nines + "9", "2.10." + nines + "8", 1},
        {"2.10.6." + nines, "2.10.6.1" + nines, -1},
    };
    for (const auto& [first, second, order] : longNumbers)
        EXPECT_EQ(Util::checkVersion(first, second), order) << first.size() << " against " << second.size();
}

TEST(Util, ReadsNamesAndAddresses)
{
    EXPECT_EQ(Util::getChannelIDFromStreamName("1234_5_record"), 5);
    EXPECT_EQ(Util::getChannelIDFromStreamName("1234"), -1);
    EXPECT_EQ(Util::getChannelIDFromStreamName("1234_abc"), 0);
    EXPECT_EQ(Util::trimTextLength("123456789"), "1234567...");
    EXPECT_EQ(Util::trimTextLength("12345678"), "12345678");
    // A face takes two units: a cut never takes only its first half.
    EXPECT_EQ(Util::trimTextLength(QString::fromUtf8("ab😀😀😀😀😀.png"), 10), QString::fromUtf8("ab😀😀😀..."));
    EXPECT_EQ(Util::trimTextLength(QString::fromUtf8("abc😀😀😀😀😀"), 10), QString::fromUtf8("abc😀😀😀..."));
    EXPECT_EQ(Util::leadingUnits(QString::fromUtf8("ab😀c"), 3), "ab");
    EXPECT_EQ(Util::leadingUnits(QString::fromUtf8("ab😀c"), 4), QString::fromUtf8("ab😀"));

    // What a reader takes for one character may be several: a flag is two letters of a code, a family its members
    // joined, an accent may follow its letter, a skin tone its hand. A cut keeps such a character whole or drops it,
    // as half of it would show another one: a letter in a box, a man alone, an e without its accent.
    const struct {
        QString text;
        qsizetype units;
        QString kept;
    } characters[]{
        {"\u4E2D\U0001F1E8\U0001F1F3", 4, "\u4E2D"},
        {"\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8", 6, "\U0001F1E8\U0001F1F3"},
        {"a\U0001F468\u200D\U0001F469\u200D\U0001F467", 5, "a"},
        {"cafe\u0301s", 4, "caf"},
        {"cafe\u0301s", 5, "cafe\u0301"},
        {"\U0001F44D\U0001F3FD\U0001F44D\U0001F3FD", 6, "\U0001F44D\U0001F3FD"},
        {"a1\uFE0F\u20E3", 3, "a"},
        // After an Indic letter the system's finder would cut a face in two.
        {"\u0915\U0001F600\u0915", 2, "\u0915"},
        {"\u0C61\U0001F461", 2, "\u0C61"},
        // After a pictograph it loses count of a flag's letters, and would keep one letter of the flag or drop a whole
        // flag that fits.
        {"\U0001F600\U0001F1E8\U0001F1F3", 4, "\U0001F600"},
        {"\u00A9\U0001F1E8\U0001F1F3", 3, "\u00A9"},
        {"\U0001F600\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8", 6, "\U0001F600\U0001F1E8\U0001F1F3"},
        {"\U0001F600\U0001F1E8\U0001F1F3\U0001F1FA\U0001F1F8", 8, "\U0001F600\U0001F1E8\U0001F1F3"},
        {"a\U0001F468\u200D\U0001F469\u200D\U0001F467\U0001F1E8\U0001F1F3", 11,
         "a\U0001F468\u200D\U0001F469\u200D\U0001F467"},
    };
    for (const auto& [text, units, kept] : characters)
        EXPECT_EQ(Util::leadingUnits(text, units), kept) << text.toStdString() << " cut at " << units;
    // A single character longer than the whole room, as a letter under a heap of accents, is still cut to the room.
    const QString heaped = 'a' + QString(2000, QChar(0x0301));
    EXPECT_EQ(Util::leadingUnits(heaped, 1000).size(), 1000);
    EXPECT_EQ(Util::trimTextLength("\U0001F1E8\U0001F1F3\U0001F1E8\U0001F1F3\U0001F1E8\U0001F1F3"),
              QString("\U0001F1E8\U0001F1F3..."));

    config().docServerPort = 81;
    EXPECT_EQ(Util::redirectDocumentLoadURL("http://old:9/a/b:c.pdf"), "http://127.0.0.1:81/a/b:c.pdf");
    config().docCDNServerUrl = "cdn:82";
    EXPECT_EQ(Util::redirectDocumentLoadURL("http://old/a//b"), "http://cdn:82/a//b");
    // A CDN written with its scheme keeps it, rather than becoming a host named after the scheme.
    config().docCDNServerUrl = "https://cdn:83";
    EXPECT_EQ(Util::redirectDocumentLoadURL("http://old/a.pdf"), "https://cdn:83/a.pdf");
    config().docCDNServerUrl = "HTTP://cdn";
    EXPECT_EQ(Util::redirectDocumentLoadURL("http://old:9/a.pdf"), "HTTP://cdn/a.pdf");
}

TEST(DateUtil, ReadsEveryFormOfADate)
{
    const QDateTime moment({2014, 3, 5}, {7, 8, 9});
    EXPECT_EQ(DateUtil::getTime(moment), "2014-03-05 07:08:09");
    for (const char* text : {"20140305070809", "2014-3-5 7:08:09", "2014年3月5日 7时8分9秒", "2014/03/05 07:08:09"})
        EXPECT_EQ(DateUtil::ParseDate(text), moment) << text;
    EXPECT_EQ(DateUtil::ParseDate("201403050708"), moment.addSecs(-9));
    EXPECT_EQ(DateUtil::ParseDate("Wed Mar 5 07:08:09 GMT-0500 2014"), QDateTime({2014, 3, 5}, {12, 8, 9}, Qt::UTC));
    for (const char* text : {"2014-03", "-2014-03-05", "soon"})
        EXPECT_FALSE(DateUtil::ParseDate(text).isValid()) << text;
    EXPECT_EQ(DateUtil::convertTime(25 * 3600 + 125), "01:02:05");
}

// Pupils join from other countries: the server's texts are times of the server's clock, and this machine's clocks may
// be put forward or back between two of them, or skip the very hour that one of them names.
TEST(DateUtil, TwoTimesOfTheServersClockAreAsFarApartAsTheyRead)
{
    const QByteArray forward = "XST-1XDT,M12.5.4/11:00,M3.5.0"; // at 11:00 on 31 December 2026 to 12:00
    const QByteArray back = "XST-1XDT,M3.5.0,M12.5.4/11:00";    // at 11:00 on 31 December 2026 to 10:00
    const QByteArray atMidnight = "XST-1XDT,M12.5.4/0,M3.5.0";  // at the start of 31 December 2026 to 01:00
    const std::tuple<QByteArray, const char*, const char*, int> cases[] = {
        {"XST-1", "2026-12-31 10:40:00", "2026-12-31 11:40:00", 3600},
        {forward, "2026-12-31 10:40:00", "2026-12-31 12:40:00", 7200},
        {forward, "2026-12-31 10:40:00", "2026-12-31 11:40:00", 3600},
        {forward, "20261231114000", "2026-12-31 11:50:00", 600},
        {back, "2026-12-31 09:40:00", "2026-12-31 10:40:00", 3600},
        {back, "2026-12-31 10:40:00", "2027-01-01 00:00:00", 48000},
        {atMidnight, "2026-12-30 23:00:00", "2026-12-30 24:00:00", 3600},
        {atMidnight, "2026-12-30 23:00:00", "2026-12-31 00:30:00", 5400},
        {atMidnight, "2026-12-30 23:00:00", "20261231", 3600},
        {forward, "Thu Dec 31 10:40:00 GMT+0800 2026", "Thu Dec 31 12:40:00 GMT+0800 2026", 7200},
        {forward, "Thu Dec 31 10:40:00 GMT+0800 2026", "Thu Dec 31 12:40:00 GMT+0900 2026", 3600},
    };
    const QByteArray zone = qgetenv("TZ");
    for (const auto& [clocks, serverTime, endTime, seconds] : cases) {
        qputenv("TZ", clocks);
        const QDateTime server = DateUtil::ParseDate(serverTime);
        const QDateTime end = DateUtil::ParseDate(endTime);
        ASSERT_TRUE(server.isValid() && end.isValid()) << clocks.constData() << ": " << endTime;
        EXPECT_EQ(DateUtil::wallClockSpan(server, end), seconds * 1000)
            << clocks.constData() << ": " << serverTime << " to " << endTime;
    }
    qputenv("TZ", forward);
    EXPECT_EQ(DateUtil::ParseDate("2026-12-31 11:40:00").time(), QTime(11, 40));
    EXPECT_EQ(DateUtil::ParseDate("2026-12-31 11:40:00").toSecsSinceEpoch(),
              DateUtil::ParseDate("2026-12-31 12:40:00").toSecsSinceEpoch());
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
}

TEST(ArrayUtil, FindsTheElementAtOrBelow)
{
    for (const auto& [value, index] : {std::pair(5.0, 2), {0.5, 0}, {8, 3}, {3.4996, 2}})
        EXPECT_EQ(ArrayUtil::binSearchArray({1, 2, 3.5, 7}, value), index) << value;
    const QList<amf::Object> events{{{"timestamp", 10}}, {{"timestamp", "20"}}, {{"timestamp", 30}}};
    EXPECT_EQ(ArrayUtil::biSearchList(events, 25, "timestamp"), &events[1]);
    EXPECT_EQ(ArrayUtil::biSearchList({}, 25, "timestamp"), nullptr);
    EXPECT_EQ(ArrayUtil::_binSearch({1, 3, 5, 7, 9}, 4), -1);
    EXPECT_EQ(ArrayUtil::_binSearch({1, 3, 5, 7, 9}, 9), 4);
}

TEST(ObjectConverter, KeepsTheMembersThatHaveAValueAndMakesKeysIntoNames)
{
    const amf::Object nested{{"x", 1}, {"y", nullptr}};
    const amf::Value metadata = amf::Array{amf::Object{{"width", 320}, {"gone", nullptr}, {"inner", nested}}, "text"};
    EXPECT_EQ(ObjectConverter(metadata).convert(),
              amf::Value(amf::Array{amf::Object{{"width", 320}, {"inner", nested}}, "text"}));
    EXPECT_EQ(ObjectConverter("audio-sample-rate").convertKey(), "audio_sample_rate");
}

TEST(RecordDescription, NestsDrawingsAndEscapesEverythingElse)
{
    config().siteID = "a&b";
    XMLUtil::addRecordXMLNode("<replaced/>");
    XMLUtil::addRecordXMLNode(XMLUtil::recordObjectToXMLNode({{"timestamp", 12.5},
                                                              {"param1", "</param1><type>forged</type><param1>"},
                                                              {"param3", "<Surface><Line x=\"1\"/></Surface>"},
                                                              {"a><b", true}}));
    const auto description = XmlElement::parse(XMLUtil::recordXML());
    ASSERT_TRUE(description);
    EXPECT_EQ(description->value("siteID"), "a&b");
    EXPECT_EQ(description->value("fileName"), ".xml");
    EXPECT_EQ(description->child("content")->toString(),
              "<content><action><timestamp>12.5</timestamp>"
              "<param1>&lt;/param1&gt;&lt;type&gt;forged&lt;/type&gt;&lt;param1&gt;</param1>"
              "<param3><Surface><Line x=\"1\"></Line></Surface></param3></action></content>");
    XMLUtil::initRecordData();
    EXPECT_TRUE(XMLUtil::recordXML().endsWith("<content></content></param>"));
}

} // namespace
} // namespace mirvala::test
