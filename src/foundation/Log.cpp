#include "foundation/Log.h"

#include "foundation/LogUploader.h"
#include "runtime/Clock.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <cstdio>

namespace mirvala {
namespace {

constexpr const char* LEVEL_NAMES[] = {"DEBUG", "WARN", "INFO", "ERROR"};

struct Console {
    Log::Level level = Log::Error;
    LogConfiguration configuration;
};

Console& console()
{
    static Console current;
    return current;
}

// An owner is named like "meeting.view::ChatMediator". A filter enables it by "meeting.*", "view.*" or
// "meeting.view.ChatMediator".
bool passes(const QString& filter, const QString& owner)
{
    if (filter == "*")
        return true;
    QStringList pieces = owner.split('.');
    QString className;
    if (const qsizetype colons = pieces.last().indexOf("::"); colons > 0) {
        className = pieces.last().mid(colons + 2);
        pieces.last().truncate(colons);
    }
    return std::ranges::any_of(pieces, [&](const QString& piece) { return filter.contains(piece + ".*"); }) ||
           (!className.isNull() && filter.contains(pieces.join('.') + '.' + className));
}

// Each stored line is one record of the file that goes to the document server, and messages carry what people typed:
// a chat line, a name. A line end in them would begin a record that reads as the program's own, so it is written as
// the two characters that name it. Readers and terminals also break lines at the other line ends of Unicode and at
// form and line tabulation, and a terminal's escape sequences can rub out a line and write another in its place: every
// control character but the tab, and the line and paragraph separators, are written by their code, as "\u2028".
bool isPlain(const QChar character)
{
    return character == '\t' || (character.category() != QChar::Other_Control && character != QChar::LineSeparator &&
                                 character != QChar::ParagraphSeparator);
}

QString onOneLine(const QString& message)
{
    if (std::ranges::all_of(message, isPlain))
        return message;
    QString line;
    line.reserve(message.size() + 8);
    for (const QChar character : message) {
        if (isPlain(character))
            line += character;
        else if (character == '\n')
            line += QLatin1String("\\n");
        else if (character == '\r')
            line += QLatin1String("\\r");
        else
            line += QString("\\u%1").arg(character.unicode(), 4, 16, QChar('0'));
    }
    return line;
}

} // namespace

Log::Log(QString owner) : enabled(passes(console().configuration.filter, owner)), m_owner(std::move(owner))
{
    // Loggers with static lifetime are made before the application, and so before Config has its settings.
    if (QCoreApplication::instance())
        LogUploader::instance();
}

void Log::configure(const LogConfiguration& configuration)
{
    static const QHash<QString, Level> levels{{"debug", Debug}, {"warn", Warn}, {"info", Info}, {"suppress", Suppress}};
    console() = {levels.value(configuration.level, Error), configuration};
}

void Log::release() const
{
    LogUploader::instance().release();
}

void Log::write(Level level, const QString& typed) const
{
    const bool shown = console().level <= level;
    if (!enabled || (!shown && level < Info))
        return;

    const QString message = onOneLine(typed);

    const QString time = Clock::now().toString("[HH:mm:ss]");
    const QString line = m_owner + ":: " + LEVEL_NAMES[level] + ": " + message + '\n';
    if (shown) {
        const LogConfiguration& configuration = console().configuration;
        const QString text = configuration.trace ? line : m_owner + " : " + message + '\n';
        std::fputs(qUtf8Printable(configuration.includeTime ? time + text : text), stderr);
    }
    if (level >= Info)
        LogUploader::instance().store(time + line, level == Error);
}

} // namespace mirvala
