#include "classroom/chat/ChatFlow.h"

#include "runtime/Texts.h"
#include "toolkit/Theme.h"

#include <QClipboard>
#include <QGuiApplication>

#include <cstdlib>

namespace mirvala {
namespace {

constexpr qint64 LONGEST_PAUSE_MS = 60000;

} // namespace

QString TimeLines::before(const QDateTime& time)
{
    return isDue(time.toMSecsSinceEpoch()) ? time.toString("HH:mm:ss") : QString();
}

// A time before the last one is no pause, but the line above shows a time of day that no longer holds: without a new
// one, a clock set back by hours would leave the history without lines until it caught up.
bool TimeLines::isDue(qint64 moment)
{
    return std::abs(moment - std::exchange(m_lastMsgTime, moment)) > LONGEST_PAUSE_MS;
}

void keepCopiedParagraphsAsWritten()
{
    static bool watching = false;
    if (watching || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    watching = true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::changed, clipboard, [clipboard](QClipboard::Mode mode) {
        // Only what this program put there: another program's text is not ours to change.
        const bool ours = mode == QClipboard::Clipboard   ? clipboard->ownsClipboard()
                          : mode == QClipboard::Selection ? clipboard->ownsSelection()
                                                          : false;
        if (!ours)
            return;
        // Putting the paragraph back tells of a change again, and a paragraph that its writer led with the mark
        // would lose that mark too if it were read a second time.
        static bool puttingBack = false;
        if (puttingBack)
            return;
        const QString copied = clipboard->text(mode);
        if (const QString written = writtenParagraph(copied); written != copied) {
            puttingBack = true;
            clipboard->setText(written, mode);
            puttingBack = false;
        }
    });
}

ChatFlow::ChatFlow()
    : RowModel({{"words", [](const ChatParagraph& paragraph) { return paragraphAsWritten(paragraph.text); }},
                {"ink", &ChatParagraph::color},
                {"size", &ChatParagraph::size},
                {"centred", &ChatParagraph::centred}})
{
    keepCopiedParagraphsAsWritten();
}

void ChatFlow::add(const QDateTime& time, const QList<ChatParagraph>& paragraphs)
{
    if (const QString line = m_timeLines.before(time); !line.isEmpty()) {
        controlMsgNumber(1);
        append({.text = line, .color = m_timeLineColor.isValid() ? m_timeLineColor : Theme::muted(), .centred = true});
    }
    controlMsgNumber(int(paragraphs.size()));
    for (const ChatParagraph& paragraph : paragraphs)
        append(paragraph);
}

void ChatFlow::restart()
{
    clear();
    m_timeLines = {};
}

void ChatFlow::controlMsgNumber(int coming)
{
    if (size() + coming > MAX_PARAGRAPHS)
        remove(0, coming);
}

} // namespace mirvala
