// Writes and reads the date and time texts of portals, uploads and players, all in local time.
#pragma once

#include "runtime/Clock.h"

namespace mirvala::DateUtil {

/// "2014-03-05 07:08:09"
QString getTime(const QDateTime& date = Clock::now());
/// How far one date lies after another as their dates and times of day read. Two times of one clock, such as the
/// server's time and a class's end, are this far apart whatever this machine's clocks do in between; two that both
/// name their offset from Greenwich are as far apart as the moments they name.
qint64 wallClockSpan(const QDateTime& from, const QDateTime& to);
/// Pads with zeros on the left.
QString formatTime(double value, int width = 2);
/// "01:05" for 65.9 seconds; the minutes are not capped.
QString minutesAndSeconds(double seconds);
/// "00:02:05"; the hours wrap at 24.
QString convertTime(int seconds);
/// Reads the runs of digits in the order of the pattern's letters Y, M, D, h, m and s.
QDateTime convertDate(const QString& text, const QString& pattern = "YYYY-MM-DD");
/// Reads "20140305070809", "2014-03-05 07:08:09", "2014年3月5日", "2014/03/05 07:08:09" and
/// "Wed Mar 5 07:08:09 GMT+0800 2014". The empty text is now; an unreadable one gives an invalid date.
QDateTime ParseDate(const QString& text);

} // namespace mirvala::DateUtil
