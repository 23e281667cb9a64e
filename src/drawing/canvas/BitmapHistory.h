// Undo and redo for a canvas's bitmap, as a bounded list of snapshots.
#pragma once

#include <QImage>

#include <deque>

namespace mirvala {

class BitmapHistory {
public:
    /// Keeps at most `levels` snapshots; 0 keeps none.
    explicit BitmapHistory(int levels) : m_levels(levels) {}

    int maxLength() const { return m_levels; }
    int length() const { return int(m_snapshots.size()); }
    int position() const { return m_position; }

    /// Drops what was undone, and the oldest snapshot when the list is full. False without a history.
    bool write(const QImage& snapshot)
    {
        if (m_levels <= 0)
            return false;
        m_snapshots.resize(size_t(std::min(length(), m_position + 1)));
        if (length() == m_levels)
            m_snapshots.pop_front();
        m_snapshots.push_back(snapshot);
        m_position = length() - 1;
        return true;
    }

    /// Moves by `steps` and returns the snapshot there; null, without moving, when there is none.
    const QImage* step(int steps)
    {
        const int target = m_position + steps;
        if (target < 0 || target >= length())
            return nullptr;
        m_position = target;
        return &m_snapshots[size_t(target)];
    }

    void clear()
    {
        m_snapshots.clear();
        m_position = 0;
    }

private:
    int m_levels;
    int m_position = 0;
    std::deque<QImage> m_snapshots;
};

} // namespace mirvala
