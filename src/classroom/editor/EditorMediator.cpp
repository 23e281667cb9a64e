#include "classroom/editor/EditorMediator.h"

#include "meeting/entities/RCDocSharingApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "meeting/values/RCShareDataPack.h"
#include "runtime/Bytes.h"

#include <QTextBoundaryFinder>

#include <utility>

namespace mirvala {
namespace {

constexpr qsizetype MAX_TEXT_BYTES = 0xFFFF;
/// An empty record stands for no text at all, and every node leaves its own text as it is on one.
const QString EMPTY_TEXT = "<br>";

/// The one stretch in which a text was changed: from start to end of the first version, text in the second. Its ends
/// lie between characters as the reader sees them, in both versions. An emoji is two units of the text, a flag two
/// letters, a thumb with a skin tone or a family several emoji joined, a letter with its accent two: many of them share
/// their first part, and a change taken to begin or end inside one would join one writer's part with another's into a
/// character that neither wrote.
struct Change {
    qsizetype start;
    qsizetype end;
    QString text;
};

char32_t codePointAt(const QString& text, qsizetype at)
{
    if (at + 1 < text.size() && text[at].isHighSurrogate() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(text[at], text[at + 1]);
    return text[at].unicode();
}

char32_t codePointBefore(const QString& text, qsizetype at)
{
    if (at >= 2 && text[at - 1].isLowSurrogate() && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], text[at - 1]);
    return text[at - 1].unicode();
}

/// Places that never end a character, whatever stands before them. After an Indic letter Qt's boundary finder takes
/// every place for an end, up to a letter of another script: the middle of an emoji, a thumb and its skin tone, the two
/// letters of a flag, the emoji of a family around their joiner.
bool holdsTogether(const QString& text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    if (text[at - 1].isHighSurrogate() && text[at].isLowSurrogate())
        return true;
    constexpr char32_t JOINER = 0x200D;
    const auto isRegionalLetter = [](char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; };
    const char32_t next = codePointAt(text, at);
    const char32_t previous = codePointBefore(text, at);
    const QChar::Category kind = QChar::category(next);
    if (next == JOINER || previous == JOINER || (next >= 0x1F3FB && next <= 0x1F3FF) ||
        (next >= 0xE0020 && next <= 0xE007F) || kind == QChar::Mark_NonSpacing ||
        kind == QChar::Mark_SpacingCombining || kind == QChar::Mark_Enclosing)
        return true;
    // Regional letters pair off from the first of a run.
    if (!isRegionalLetter(next) || !isRegionalLetter(previous))
        return false;
    qsizetype letters = 0;
    for (qsizetype each = at; each >= 2 && isRegionalLetter(codePointBefore(text, each)); each -= 2)
        ++letters;
    return letters % 2 == 1;
}

Change changeFrom(const QString& before, const QString& after)
{
    QTextBoundaryFinder charactersBefore(QTextBoundaryFinder::Grapheme, before);
    QTextBoundaryFinder charactersAfter(QTextBoundaryFinder::Grapheme, after);
    const auto betweenCharacters = [&](qsizetype inBefore, qsizetype inAfter) {
        charactersBefore.setPosition(inBefore);
        charactersAfter.setPosition(inAfter);
        return charactersBefore.isAtBoundary() && charactersAfter.isAtBoundary() && !holdsTogether(before, inBefore) &&
               !holdsTogether(after, inAfter);
    };
    qsizetype start = 0;
    while (start < before.size() && start < after.size() && before[start] == after[start])
        ++start;
    while (start > 0 && !betweenCharacters(start, start))
        --start;
    qsizetype tail = 0;
    while (tail < before.size() - start && tail < after.size() - start &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    while (tail > 0 && !betweenCharacters(before.size() - tail, after.size() - tail))
        --tail;
    return {start, before.size() - tail, after.mid(start, after.size() - tail - start)};
}

/// Both versions' changes to one text, when they touch different stretches of it.
std::optional<QString> merged(const QString& base, const QString& ours, const QString& theirs)
{
    Change first = changeFrom(base, ours);
    Change second = changeFrom(base, theirs);
    if (second.start < first.start)
        std::swap(first, second);
    if (first.end > second.start)
        return std::nullopt;
    return base.first(first.start) + first.text + base.sliced(first.end, second.start - first.end) + second.text +
           base.sliced(second.end);
}

} // namespace

EditorMediator::EditorMediator(int tabID, RCEditor& view)
    : RCIMediator(tabID, view), m_view(view), m_meeting(*facade().retrieveProxy<MeetingProxy>()),
      m_ownNode(m_meeting.conference().node_id())
{
    view.rte().listen(ScrivelEvent::HTML_TEXT_CHANGED, this, &EditorMediator::shareText);
    facade().listen(notify::DOC_UPDATE, this, &EditorMediator::onDocumentRecord);
    facade().listen(notify::CONNECTTED, this, &EditorMediator::sendUnsentText);
}

// A page that has never held a text, such as one that has just opened, gives nothing to the class. Once a text has
// been on it, deleting all of it is an edit like any other, and the class is sent an empty line.
void EditorMediator::shareText()
{
    QString text = m_view.rte().htmlText();
    if (text.isEmpty() && !m_history.isEmpty())
        text = EMPTY_TEXT;
    const bool isTooLong = text.toUtf8().size() > MAX_TEXT_BYTES;
    m_view.setTooLong(isTooLong);
    if (text.isEmpty() || text == m_history || isTooLong)
        return;

    m_history = m_lastSent = text;
    send(text);
}

// A text written while the link was down, or sent into a link that had gone silent, would otherwise stay on this
// screen alone until the next keystroke, while the class goes on with the one before. It is known to have reached the
// class only once it has come back. A classmate may have written meanwhile, and the class has seen that text: ours is
// sent again only once the class's text has come back and proves to be the one that ours was written over.
void EditorMediator::sendUnsentText()
{
    if (m_lastSent.isEmpty() || m_history != m_lastSent || m_classText == m_lastSent)
        return;
    if (m_classText)
        m_awaitsClassText = true;
    else
        send(m_lastSent);
}

void EditorMediator::send(const QString& text)
{
    const RCDocData_T record{
        .id = tabID(), .type = "html", .uri = name(), .from = m_ownNode, .status = ByteWriter().utf(text).data()};
    m_meeting.requests().SendDocSharingRequest(tabID(), RCDocSharingApe::NT_DOC_UPDATE,
                                               RCShareDataPack::packDocData(record), true,
                                               RCShareDataPack::packDocPDUData(record));
}

void EditorMediator::onDocumentRecord(const RowChange& change)
{
    if (change.action != RCDocSharingApe::NT_DOC_UPDATE || change.rowId != tabID() || !change.bytes)
        return;
    const RCDocData_T record = RCShareDataPack::unpackDocData(*change.bytes);
    if (record.status.isEmpty())
        return;

    // This node's latest text does count when it comes back: if two edits have crossed, the other one has been applied
    // here meanwhile, while everybody else ends with ours.
    const QString text = ByteReader(record.status).utf();
    const bool isOverOurs = record.from == m_ownNode || text == m_classText;
    const std::optional<QString> before = std::exchange(m_classText, text);
    const bool isBeforeOutrun = std::exchange(m_isClassTextOutrun, record.from == m_ownNode && text != m_lastSent);
    if (std::exchange(m_awaitsClassText, false) && m_history == m_lastSent && text != m_lastSent && isOverOurs) {
        send(m_lastSent);
        return;
    }
    if (text == m_history || (record.from == m_ownNode && text != m_lastSent))
        return;

    // A classmate's text that comes while ours is still on its way was written without ours, and the conference has
    // it first: ours, coming next, would take the classmate's words away from the class, and the classmate's ours from
    // this screen. Where the two changed different stretches of the text the class had, both are kept. An older text of
    // ours that came back after we had sent a later one is no such text: what we have taken from the classmate since
    // was not written over it, nor need the classmate's text have been, and measured against it the two would both seem
    // to add the same words.
    const bool isOursUnderWay = !m_lastSent.isEmpty() && m_history == m_lastSent && before != m_lastSent;
    std::optional<QString> withOurs;
    if (record.from != m_ownNode && isOursUnderWay && before && !isBeforeOutrun) {
        withOurs = merged(*before, m_lastSent, text);
        if (withOurs && withOurs->toUtf8().size() > MAX_TEXT_BYTES)
            withOurs.reset();
    }

    // A text too long to share has reached nobody. Replaced by the classmate's, it would be lost: the classmate's
    // change to the text that the class had is taken into it instead, unless both changed the same stretch. A shorter
    // text of ours that is still on its way is joined with the classmate's for the class all the same. On notes that
    // have never held a text here, the page holds only what its writer has put there.
    if (record.from != m_ownNode && m_view.isTooLong() && (before || m_history.isEmpty())) {
        if (const std::optional<QString> both = merged(before.value_or(QString()), m_view.rte().htmlText(), text)) {
            m_history = text;
            if (withOurs) {
                m_history = m_lastSent = *withOurs;
                send(*withOurs);
            }
            m_view.rte().setHtmlText(*both);
            return;
        }
    }

    if (withOurs) {
        m_history = m_lastSent = *withOurs;
        send(*withOurs);
        m_view.rte().setHtmlText(*withOurs);
        return;
    }
    m_history = text;
    m_view.rte().setHtmlText(text);
}

} // namespace mirvala
