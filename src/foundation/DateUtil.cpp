#include "foundation/DateUtil.h"

#include "runtime/Numbers.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace mirvala::DateUtil {
namespace {

/// Year, month, day, hour, minute, second.
using Fields = std::array<int, 6>;

QDateTime dateOf(const Fields& fields)
{
    const QDate day(fields[0], fields[1], fields[2]);
    // The portal writes the end of a day as 24:00:00: the next day's 00:00:00, also where this machine's clocks skip
    // that midnight.
    if (fields[3] == 24 && fields[4] == 0 && fields[5] == 0) {
        const QDate next = day.addDays(1);
        return next.isValid() ? dateOf({next.year(), next.month(), next.day()}) : QDateTime();
    }
    const QTime time(fields[3], fields[4], fields[5]);
    if (!day.isValid() || !time.isValid())
        return {};
    const QDateTime local(day, time);
    if (local.isValid())
        return local;
    // The hour that this machine's clocks skip when they are put forward: the text still names a moment, on the
    // clock as it went before the change.
    return QDateTime(day, time, Qt::OffsetFromUTC, QDateTime(day.addDays(-1), time).offsetFromUtc());
}

QDateTime readCompact(const QString& digits)
{
    Fields fields{toInt32(digits.left(4))};
    for (qsizetype index = 1, end = 6; index < 6 && end <= digits.size(); ++index, end += 2)
        fields[index] = toInt32(digits.mid(end - 2, 2));
    return dateOf(fields);
}

QDateTime readWithMonthName(const QString& text)
{
    static const QRegularExpression form(
        R"(^(?:\w{3} )?(\w{3}) +(\d+) (\d+:\d+:\d+) (?:GMT|UTC)([+-]\d{4})? (\d{4})$)");
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return QDateTime::fromString(text, Qt::TextDate);
    const QString offset = match.hasCaptured(4) ? match.captured(4) : "+0000";
    const QStringList mailForm{match.captured(2), match.captured(1), match.captured(5), match.captured(3), offset};
    // In the writer's own offset, so that its times of day read as they were written.
    return QDateTime::fromString(mailForm.join(' '), Qt::RFC2822Date);
}

} // namespace

QString getTime(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    return QString::number(local.date().year()) + local.toString("-MM-dd HH:mm:ss");
}

qint64 wallClockSpan(const QDateTime& from, const QDateTime& to)
{
    if (from.timeSpec() != Qt::LocalTime && to.timeSpec() != Qt::LocalTime)
        return from.msecsTo(to);
    const auto asRead = [](const QDateTime& date) { return QDateTime(date.date(), date.time(), Qt::UTC); };
    return asRead(from).msecsTo(asRead(to));
}

QString formatTime(double value, int width)
{
    return toText(value).rightJustified(width, '0');
}

QString minutesAndSeconds(double seconds)
{
    return formatTime(std::floor(seconds / 60)) + ':' + formatTime(std::floor(std::fmod(seconds, 60)));
}

QString convertTime(int seconds)
{
    return formatTime(seconds / 3600 % 24) + ':' + formatTime(seconds / 60 % 60) + ':' + formatTime(seconds % 60);
}

QDateTime convertDate(const QString& text, const QString& pattern)
{
    static const QRegularExpression digitRun("[0-9]+");
    static const QRegularExpression letterRun("Y+|M+|D+|h+|m+|s+");
    Fields fields{};
    auto numbers = digitRun.globalMatch(text);
    for (const QRegularExpressionMatch& letters : letterRun.globalMatch(pattern)) {
        if (numbers.hasNext())
            fields[QString("YMDhms").indexOf(letters.captured()[0])] = toInt32(numbers.next().captured());
    }
    return dateOf(fields);
}

QDateTime ParseDate(const QString& text)
{
    static const QRegularExpression withSlashes(R"(^\d{4}/\d)");
    static const QRegularExpression startsWithName("^[A-Za-z]{3} ");
    if (text.isEmpty())
        return Clock::now();
    if (text.size() >= 8 && !std::isnan(toNumber(text)))
        return readCompact(text);
    // Before the test for "-", which a zone west of Greenwich would meet.
    if (startsWithName.match(text).hasMatch())
        return readWithMonthName(text);
    if (text.indexOf('-') > 0 || text.indexOf("年") > 0 || withSlashes.match(text).hasMatch())
        return convertDate(text, "YYYY-MM-DD hh:mm:ss");
    return {};
}

} // namespace mirvala::DateUtil
