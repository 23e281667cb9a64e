// The chat history of the desktop panels: the latest messages, status lines and time lines, as paragraphs.
#pragma once

#include "toolkit/RowModel.h"

#include <QColor>
#include <QDateTime>

namespace mirvala {

/// Says where a history needs a line with the time of day: at its start, after every pause of over a minute, and where
/// the time goes back by over a minute, as when the computer's clock is set right.
class TimeLines {
public:
    /// The line to put before an addition at that time; empty for none.
    QString before(const QDateTime& time);
    /// Whether an addition at that moment, in milliseconds since the epoch, needs a line before it.
    bool isDue(qint64 moment);

private:
    qint64 m_lastMsgTime = 0;
};

struct ChatParagraph {
    QString text;
    QColor color;
    int size = 12;
    bool centred = false;
};

/// Makes what a reader copies out of a chat paragraph, by keys or by selecting it, the words as they were written,
/// without the mark that keeps a paragraph of figures in order on the screen. Once is enough for the program.
void keepCopiedParagraphsAsWritten();

class ChatFlow : public RowModel<ChatParagraph> {
public:
    static constexpr int MAX_PARAGRAPHS = 99;

    ChatFlow();

    /// Appends paragraphs that belong together, below a time line if one is due.
    void add(const QDateTime& time, const QList<ChatParagraph>& paragraphs);
    void setTimeLineColor(const QColor& color) { m_timeLineColor = color; }
    /// Empties the history; the next addition comes below a time line again.
    void restart();

private:
    void controlMsgNumber(int coming);

    TimeLines m_timeLines;
    QColor m_timeLineColor;
};

} // namespace mirvala
