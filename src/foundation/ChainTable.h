// A first-in first-out queue of named items.
#pragma once

#include <QString>

#include <deque>
#include <stdexcept>

namespace mirvala {

template <class T>
class ChainTable {
public:
    struct Item {
        T obj;
        QString name;
    };

    const Item& add(T obj, QString name = {}) { return m_items.emplace_back(Item{std::move(obj), std::move(name)}); }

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

private:
    std::deque<Item> m_items;
};

} // namespace mirvala
