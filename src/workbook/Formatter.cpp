/*
 * Looks up built-in format codes, judges by its letters whether a code means a date, and writes a
 * day count out as text. renderDate() maps the code to a brace pattern through datePattern(),
 * turns the days into a Moment with momentOf(), and fills each braced name by calling the function
 * that datePieces holds for it. Judging and rendering are independent: isDate() can accept a code
 * that no pattern covers, and renderDate() then returns nothing. The tables are constant, so no
 * call depends on an earlier one.
 */
#include "workbook/Formatter.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace mirvala {
namespace {

const QHash<int, QString> builtInFormats = {
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {5, "0%"},
    {6, "0.00%"},
    {7, "0.00E+00"},
    {8, "# ?/?"},
    {9, "# ?/?"},
    {15, R"(d\-mmm\-yy)"},
    {16, R"(d\-mmm)"},
    {17, R"(mmm\-yy)"},
    {23, R"x("$"#,##0_);\("$"#,##0\))x"},
    {24, R"x("$"#,##0_);[Red]\("$"#,##0\))x"},
    {25, R"x("$"#,##0.00_);\("$"#,##0.00\))x"},
    {26, R"x("$"#,##0.00_);[Red]\("$"#,##0.00\))x"},
    {30, "##0.0E+0"},
};

/// From a format code to the text shown, with the names of `datePieces` in braces.
constexpr std::pair<const char*, const char*> DATE_PATTERNS[] = {
    {"Short Date", "{Y4}-{M}-{D}"},
    {R"([$-F800]dddd\,\ mmmm\ dd\,\ yyyy)", "{Y4}年{M}月{D}日 星期{WD}"},
    {R"([DBNum1][$-804]yyyy"年"m"月"d"日";@)", "{NY}年{NM}月{ND}日"},
    {R"([DBNum1][$-804]yyyy"年"m"月";@)", "{NY}年{NM}月"},
    {R"([DBNum1][$-804]m"月"d"日";@)", "{NM}月{ND}日"},
    {R"(yyyy"年"m"月"d"日";@)", "{Y4}年{M}月{D}日"},
    {R"(yyyy"年"m"月";@)", "{Y4}年{M}月"},
    {R"(m"月"d"日";@)", "{M}月{D}日"},
    {"[$-804]aaaa;@", "星期{WD}"},
    {"[$-804]aaa;@", "{WD}"},
    {"yyyy/m/d;@", "{Y4}-{M}-{D}"},
    {R"([$-409]yyyy/m/d\ h:mm\ AM/PM;@)", "{Y4}-{M}-{D} {h}:{mm} {AP}"},
    {R"(yyyy/m/d\ h:mm;@)", "{Y4}-{M}-{D} {H}:{mm}"},
    {"yy/m/d;@", "{Y2}-{M}-{D}"},
    {"m/d/yy;@", "{M}-{D}-{Y2}"},
    {"mm/dd/yy;@", "{M2}-{D2}-{Y2}"},
    {"[$-409]d/mmm;@", "{D}-{Mon3}"},
    {"[$-409]d/mmm/yy;@", "{D}-{Mon3}-{Y2}"},
    {"[$-409]dd/mmm/yy;@", "{D2}-{Mon3}-{Y2}"},
    {"[$-409]mmm/yy;@", "{Mon3}-{Y2}"},
    {"[$-409]mmmm/yy;@", "{MonFull}-{Y2}"},
    {"[$-409]mmmmm;@", "{Mon1}"},
    {"[$-409]mmmmm/yy;@", "{Mon1}-{Y2}"},
    {R"([$-F400]h:mm:ss\ AM/PM)", "{H}:{mm}:{ss}"},
    {"h:mm;@", "{H}:{mm}"},
    {R"([$-409]h:mm\ AM/PM;@)", "{h}:{mm} {AP}"},
    {"h:mm:ss;@", "{H}:{mm}:{ss}"},
    {R"([$-409]h:mm:ss\ AM/PM;@)", "{h}:{mm}:{ss} {AP}"},
    {R"(h"时"mm"分";@)", "{H}时{mm}分"},
    {R"(h"时"mm"分"ss"秒";@)", "{H}时{mm}分{ss}秒"},
    {R"(AM/PMh"时"mm"分";@)", "{CAP}{H}时{mm}分"},
    {R"(上午/下午h"时"mm"分";@)", "{CAP}{H}时{mm}分"},
    {R"(AM/PMh"时"mm"分"ss"秒";@)", "{CAP}{H}时{mm}分{ss}秒"},
    {R"(上午/下午h"时"mm"分"ss"秒";@)", "{CAP}{H}时{mm}分{ss}秒"},
    {R"([DBNum1][$-804]h"时"mm"分";@)", "{NH}时{NMin}分"},
    {R"([DBNum1][$-804]上午/下午h"时"mm"分";@)", "{CAP}{NH}时{NMin}分"},
    {R"([DBNum1][$-804]AM//PMh"时"mm"分";@)", "{CAP}{NH}时{NMin}分"},
};

/// Programs differ in how they mark a literal, as "年" or with a backslash, so codes are compared without the marks.
QString datePattern(const QString& code)
{
    // Both sides of the lookup pass through this. Apart from the marks a code must match exactly,
    // letter case included.
    static const auto unmarked = [](QString text) { return text.remove('"').remove('\\'); };
    static const auto patterns = [] {
        QHash<QString, QString> table;
        for (const auto& [knownCode, pattern] : DATE_PATTERNS)
            table.insert(unmarked(knownCode), pattern);
        return table;
    }();
    return patterns.value(unmarked(code));
}

constexpr QStringView NUMERALS = u"○一二三四五六七八九";
// Starts on Monday, as QDate::dayOfWeek() counts Monday as 1 and Sunday as 7.
constexpr QStringView WEEKDAYS = u"一二三四五六日";

QString digits(int number, int width = 1)
{
    // The padding never cuts: 5 at width 2 is 05, but 2020 would stay 2020, which is why Y2 takes
    // the year modulo 100 first.
    return QString::number(number).rightJustified(width, '0');
}

/// Digit by digit: 2020 is 二○二○.
QString chineseDigits(int number, int width)
{
    QString text = digits(number, width);
    // digitValue() is the index into NUMERALS, so the text may hold nothing but decimal digits.
    // Minute 5 at width 2 arrives as 05 and becomes ○五.
    for (QChar& digit : text)
        digit = NUMERALS[digit.digitValue()];
    return text;
}

/// As it is spoken, below 100: 21 is 二十一. Nought is ○, so that the first hour of the day reads ○时, not a bare 时.
QString chineseNumber(int number)
{
    if (number == 0)
        return QString(NUMERALS[0]);
    QString text;
    // The tens digit is written from 20 on only: 12 is 十二, while 20 is 二十 with no numeral after
    // it.
    if (number >= 20)
        text += NUMERALS[number / 10];
    if (number >= 10)
        text += u'十';
    if (number % 10 != 0)
        text += NUMERALS[number % 10];
    return text;
}

/// A reading of calendar and clock that belongs to no time zone.
struct Moment {
    QDate date;
    QTime time;

    // The C locale gives English names whatever the user's language. Mon1 and Mon3 cut them, so
    // September becomes S or Sep.
    QString monthName() const { return QLocale::c().monthName(date.month()); }
    bool isMorning() const { return time.hour() < 12; }
};

// The keys are views of literals, which last as long as the program. Every braced name in
// DATE_PATTERNS needs an entry here, since renderDate() calls what it finds without a test. For
// "h", adding 11 before the modulo turns hour 0 into 12, leaves 12 as 12 and turns 13 into 1.
const QHash<QStringView, QString (*)(Moment)> datePieces = {
    {u"Y4", [](Moment at) { return digits(at.date.year(), 4); }},
    {u"Y2", [](Moment at) { return digits(at.date.year() % 100, 2); }},
    {u"M", [](Moment at) { return digits(at.date.month()); }},
    {u"M2", [](Moment at) { return digits(at.date.month(), 2); }},
    {u"D", [](Moment at) { return digits(at.date.day()); }},
    {u"D2", [](Moment at) { return digits(at.date.day(), 2); }},
    {u"H", [](Moment at) { return digits(at.time.hour()); }},
    {u"h", [](Moment at) { return digits((at.time.hour() + 11) % 12 + 1); }},
    {u"mm", [](Moment at) { return digits(at.time.minute(), 2); }},
    {u"ss", [](Moment at) { return digits(at.time.second(), 2); }},
    {u"AP", [](Moment at) { return QString(at.isMorning() ? "AM" : "PM"); }},
    {u"CAP", [](Moment at) { return QString(at.isMorning() ? "上午" : "下午"); }},
    {u"WD", [](Moment at) { return QString(WEEKDAYS[at.date.dayOfWeek() - 1]); }},
    {u"Mon1", [](Moment at) { return at.monthName().left(1); }},
    {u"Mon3", [](Moment at) { return at.monthName().left(3); }},
    {u"MonFull", [](Moment at) { return at.monthName(); }},
    {u"NY", [](Moment at) { return chineseDigits(at.date.year(), 4); }},
    {u"NM", [](Moment at) { return chineseNumber(at.date.month()); }},
    {u"ND", [](Moment at) { return chineseNumber(at.date.day()); }},
    {u"NH", [](Moment at) { return chineseNumber(at.time.hour()); }},
    {u"NMin", [](Moment at) { return chineseDigits(at.time.minute(), 2); }},
};

// Adds the days to the epoch of the mode, with the fraction as the time of day: 43831.5 in
// BASE1899 is noon on 1 January 2020. A negative count goes back from the epoch.
std::optional<Moment> momentOf(double days, DateMode mode)
{
    constexpr double MS_PER_DAY = 86'400'000;
    constexpr double DAYS_IN_10000_YEARS = 3'652'500;
    // NaN needs its own test because it compares false with the limit. The limit keeps infinities
    // and huge counts away from llround(), whose result has to fit 64 bits.
    if (std::isnan(days) || std::abs(days) > DAYS_IN_10000_YEARS)
        return std::nullopt;

    // UTC has no offsets to skew the count, and rounding keeps 8:10 from coming out as 8:09:59.999.
    const QDate epoch = mode == DateMode::BASE1899 ? QDate(1899, 12, 30) : QDate(1904, 1, 1);
    const QDateTime moment = epoch.startOfDay(Qt::UTC).addMSecs(std::llround(days * MS_PER_DAY));
    // The limit above is coarse, as it is measured from the epoch in both directions; this test
    // settles the exact years.
    if (moment.date().year() < 1 || moment.date().year() > 9999)
        return std::nullopt;
    return Moment{moment.date(), moment.time()};
}

/// The code without its quoted and escaped texts, its punctuation and its first bracketed group.
QString reducedCode(QStringView code)
{
    QString reduced;
    bool quoted = false;
    // Quotes come first, so a backslash between them escapes nothing. Outside them a backslash, an
    // underscore or an asterisk swallows the next character, even a quote: d\-mmm\-yy becomes
    // dmmmyy.
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (QStringView(u"\\_*").contains(code[i]))
            ++i;
        else if (!QStringView(u"$-+/(): ").contains(code[i]))
            reduced += code[i];
    }

    // The group has lost its $ and - by now: [$-409]mmm/yy;@ is [409]mmmyy;@ here and mmmyy;@
    // after the cut. A bracket that never closes stays.
    const qsizetype open = reduced.indexOf('[');
    const qsizetype close = open < 0 ? -1 : reduced.indexOf(']', open);
    if (close >= 0)
        reduced.remove(open, close - open + 1);
    return reduced;
}

qsizetype countOf(QStringView letters, QStringView code)
{
    return std::ranges::count_if(code, [letters](QChar letter) { return letters.contains(letter); });
}

} // namespace

QString Formatter::builtInFormat(int index)
{
    // An index that the table lacks gives a null QString, and the lookup adds no entry.
    return builtInFormats.value(index);
}

bool Formatter::isDate(QStringView code)
{
    static const QStringList neverDates = {"0.00E+00", "##0.0E+0", "General", "GENERAL", "general", "@"};
    // Date letters must outnumber digit placeholders in the whole code, quoted and bracketed text
    // included. The d of [Red] thus makes no date of built-in format 24, with 1 letter against 8
    // placeholders, while yyyy/m/d;@ has 6 against 0.
    return countOf(u"ymdhsYMDHS", code) > countOf(u"0#?", code) && !neverDates.contains(reducedCode(code));
}

bool Formatter::isWeekday(QStringView code)
{
    return code == u"[$-804]aaa;@" || code == u"[$-804]aaaa;@";
}

std::optional<QString> Formatter::renderDate(double days, DateMode mode, const QString& code)
{
    // An unknown code gives an empty pattern, and momentOf() is then not called.
    const QString pattern = datePattern(code);
    const auto moment = pattern.isEmpty() ? std::nullopt : momentOf(days, mode);
    if (!moment)
        return std::nullopt;

    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // The index jumps to the closing brace and the loop steps past it. Day 43831 in BASE1899
        // with "{Y4}-{M}-{D}" gives 2020-1-1.
        if (pattern[i] == '{') {
            const qsizetype close = pattern.indexOf('}', i);
            text += datePieces.value(QStringView(pattern).sliced(i + 1, close - i - 1))(*moment);
            i = close;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

} // namespace mirvala
