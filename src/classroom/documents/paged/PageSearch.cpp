/*
 * Collects the places of a text on the worker, then steps through them in the page area. A new
 * search cancels the one before it, and its results come back through finish(), which shows the
 * first match from the current page on. Further steps for the same text only move within
 * m_matches.
 */
#include "classroom/documents/paged/PageSearch.h"

#include "classroom/documents/Background.h"
#include "classroom/documents/paged/PageArea.h"
#include "classroom/documents/paged/PagrelEvent.h"

namespace mirvala {

void PageSearch::searchText(const QString& text)
{
    cancel();
    if (text.isEmpty() || !m_area.file())
        return;
    m_text = text;
    // Each search has its own flag, so an earlier one stays cancelled while the next runs.
    const auto isCancelled = m_isCancelled = std::make_shared<std::atomic_bool>();

    const auto findAll = [file = m_area.file(), text, isCancelled] {
        QList<Match> matches;
        for (int page = 1; page <= file->pageCount() && !*isCancelled; ++page) {
            const QString content = file->text(page);
            // Matches do not overlap: "aa" is found in "aaaa" at 0 and 2.
            for (qsizetype at = 0; (at = content.indexOf(text, at, Qt::CaseInsensitive)) >= 0; at += text.size())
                matches.append({page, int(at)});
        }
        return matches;
    };
    const auto finish = [this, isCancelled](const QList<Match>& matches) {
        if (*isCancelled)
            return;
        m_matches = matches;
        send(PagrelEvent::SEARCH_COMPLETED);
        const auto ahead = std::ranges::lower_bound(matches, m_area.viewport().currentPage(), {}, &Match::page);
        // With matches on pages 2 and 5, page 4 leads to the second, and page 6 starts over at the
        // first.
        showMatch(ahead == matches.end() ? 0 : ahead - matches.begin());
    };
    send(PagrelEvent::SEARCH_STARTED);
    inBackground(this, findAll, finish, [finish](const QString&) { finish({}); });
}

void PageSearch::nextSearchMatch(const QString& text)
{
    text == m_text ? showMatch(m_current + 1) : searchText(text);
}

void PageSearch::cancel()
{
    if (m_isCancelled)
        *m_isCancelled = true;
    m_text.clear();
    m_matches.clear();
}

void PageSearch::showMatch(qsizetype index)
{
    // Steps do not wrap round, and m_current stays: after a step beyond the last match, going back
    // shows the one before the last.
    if (index < 0 || index >= m_matches.size()) {
        send(PagrelEvent::NO_MORE_SEARCH_RESULTS);
        return;
    }
    m_current = index;
    const Match match = m_matches[index];
    const PagedFile::Passage passage = m_area.file()->passage(match.page, match.start, int(m_text.size()));
    m_area.select(match.page, passage);

    m_area.move([&](PageViewport& viewport) {
        viewport.showPage(match.page);
        const QRectF box = passage.boxes.value(0).translated(viewport.layout.pageRect(match.page).topLeft());
        if (!viewport.visibleRect().contains(box.center()))
            viewport.scrollBy((box.center() - viewport.visibleRect().center()) * viewport.zoom());
        // Comes last, as scrollBy() may have made a page of another row the current one.
        viewport.choosePage(match.page);
    });
}

} // namespace mirvala
