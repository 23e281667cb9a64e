// A first-in first-out queue of named items.
#pragma once

#include <QString>

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>

namespace mirvala {

template <class T>
class ChainTable {
public:
    struct Item {
        T obj;
        QString name;
    };

    const Item& add(T obj, QString name = {})
    {
        ++m_added;
        return m_items.emplace_back(Item{std::move(obj), std::move(name)});
    }

    Item deleteFirst()
    {
        if (m_items.empty())
            throw std::out_of_range("empty");
        Item first = std::move(m_items.front());
        m_items.pop_front();
        return first;
    }

    int count() const { return int(m_items.size()); }
    const Item* firstItem() const { return m_items.empty() ? nullptr : &m_items.front(); }
    const Item* lastItem() const { return m_items.empty() ? nullptr : &m_items.back(); }

    /// One reader's own way through the queue. Several parts read the same entries (the microphone levels feed
    /// a participant list and a meter), so taking an entry here removes it for this reader alone; the queue still
    /// drops its oldest entries for everybody when a writer trims it.
    class Reader {
    public:
        explicit Reader(const ChainTable& table) : m_table(&table) {}

        /// The oldest entry that this reader has not taken and the queue still holds.
        std::optional<Item> next()
        {
            const std::uint64_t first = m_table->m_added - m_table->m_items.size();
            // A queue that was emptied and filled again from the start has fewer additions than were read.
            if (m_next < first || m_next > m_table->m_added)
                m_next = first;
            if (m_next == m_table->m_added)
                return std::nullopt;
            return m_table->m_items[m_next++ - first];
        }

    private:
        const ChainTable* m_table;
        std::uint64_t m_next = 0;
    };

private:
    std::deque<Item> m_items;
    std::uint64_t m_added = 0; ///< every entry ever added; the front one is number m_added - size
};

} // namespace mirvala
