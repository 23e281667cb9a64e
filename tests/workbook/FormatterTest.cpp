#include "WorkbookBytes.h"

namespace mirvala::test {
namespace {

CellValue shown(CellValue stored, const QString& format, DateMode mode = DateMode::BASE1899)
{
    return Cell{.stored = std::move(stored), .format = format, .dateMode = mode}.value();
}

TEST(Formatter, KnownDateFormatsAreWrittenOut)
{
    // Day 43831 is 1 January 2020 and .75 is 18:00. The last time lies a hair below 8:10:00, so
    // cutting off instead of rounding would show 8:09:59.
    const std::tuple<double, const char*, const char*> cases[] = {
        {43831.75, "Short Date", "2020-1-1"},
        {43831.75, R"([$-409]yyyy/m/d\ h:mm\ AM/PM;@)", "2020-1-1 6:00 PM"},
        {43831.75, R"([$-F800]dddd\,\ mmmm\ dd\,\ yyyy)", "2020年1月1日 星期三"},
        {43831.75, R"([DBNum1][$-804]yyyy"年"m"月"d"日";@)", "二○二○年一月一日"},
        {44196, R"([DBNum1][$-804]m"月"d"日";@)", "十二月三十一日"},
        {43831.75, R"(上午/下午h"时"mm"分";@)", "下午18时00分"},
        {43831.75, R"([DBNum1][$-804]h"时"mm"分";@)", "十八时○○分"},
        {43831.003472222222, R"([DBNum1][$-804]h"时"mm"分";@)", "○时○五分"},
        {43831.420138888889, R"([DBNum1][$-804]h"时"mm"分";@)", "十时○五分"},
        {43831.75, "[$-409]dd/mmm/yy;@", "01-Jan-20"},
        {44075, "[$-409]mmmm/yy;@", "September-20"},
        {44075, "[$-409]mmmmm;@", "S"},
        {43831, "[$-804]aaa;@", "三"},
        {43835, "[$-804]aaaa;@", "星期日"},
        {0, R"([$-409]h:mm:ss\ AM/PM;@)", "12:00:00 AM"},
        {0.5, R"([$-409]h:mm\ AM/PM;@)", "12:00 PM"},
        {43831.340277777774, "h:mm:ss;@", "8:10:00"},
    };
    for (const auto& [days, format, text] : cases)
        EXPECT_EQ(shown(days, format), text) << format;
    EXPECT_EQ(shown(0, "yyyy/m/d;@", DateMode::BASE1904), "1904-1-1");
}

TEST(Formatter, AnythingElseKeepsItsValue)
{
    EXPECT_EQ(shown(43831.75, "0.00"), 43831.75);
    EXPECT_EQ(shown(43831.75, Formatter::builtInFormat(15)), 43831.75);
    // -700000 days reach back past the year 1, and 1e300 is beyond the calendar too.
    for (const CellValue& value : {CellValue("soon"), CellValue(""), CellValue(1e300), CellValue(-700000)})
        EXPECT_EQ(shown(value, "yyyy/m/d;@"), value);
}

TEST(Formatter, TellsDateFormatsFromNumberFormats)
{
    for (int index = 0; index <= 31; ++index)
        EXPECT_EQ(Formatter::isDate(Formatter::builtInFormat(index)), index >= 15 && index <= 17) << index;
    EXPECT_TRUE(Formatter::isDate(u"h:mm;@"));
    EXPECT_FALSE(Formatter::isDate(u"[Red]General\" days\""));
    // Being a date and being written out are separate: this weekday format is written but is no
    // date here, while built-in format 15 is a date but leaves the number as it is.
    EXPECT_FALSE(Formatter::isDate(u"[$-804]aaaa;@"));
}

} // namespace
} // namespace mirvala::test
