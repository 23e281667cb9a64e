// Looks for a text in a document, on the worker, and marks one match after the other.
#pragma once

#include "runtime/Events.h"

#include <QList>

#include <atomic>

namespace mirvala {

class PageArea;

/// Raises PagrelEvent's three topics of searching.
class PageSearch : public QObject, public Dispatcher {
public:
    explicit PageSearch(PageArea& area) : m_area(area) {}
    ~PageSearch() override { cancel(); }

    /// Marks the first match from the current page on, in any case of letters.
    void searchText(const QString& text);
    /// Searches afresh if the text is another one.
    void nextSearchMatch(const QString& text);
    void prevSearchMatch() { showMatch(m_current - 1); }
    void cancel();

private:
    struct Match {
        int page;
        int start;
    };

    void showMatch(qsizetype index);

    PageArea& m_area;
    QString m_text;
    QList<Match> m_matches;
    qsizetype m_current = 0;
    std::shared_ptr<std::atomic_bool> m_isCancelled;
};

} // namespace mirvala
