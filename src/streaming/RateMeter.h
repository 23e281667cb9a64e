// Measures how much of something (bytes, frames) arrived per second lately.
#pragma once

#include <QtGlobal>

#include <array>

namespace mirvala {

// Keeps amounts in a ring of eight slots of 250 ms, each tagged with its period number, so old
// amounts expire without a timer.
class RateMeter {
public:
    void add(qint64 amount, qint64 nowMs)
    {
        const qint64 period = nowMs / PERIOD_MS;
        Slot& slot = m_slots[period % m_slots.size()];
        // The slot still holds a period at least one turn of the ring older, so it starts again
        // from zero.
        if (slot.period != period)
            slot = {period, 0};
        slot.amount += amount;
        m_total += amount;
    }

    double perSecond(qint64 nowMs) const
    {
        qint64 sum = 0;
        for (const Slot& slot : m_slots) {
            if (nowMs / PERIOD_MS - slot.period < SLOTS)
                sum += slot.amount;
        }
        // The window is seven whole periods plus the elapsed part of the current one. At 2100 ms
        // that is 1850 ms, so 370 bytes give 200 per second.
        return sum * 1000.0 / ((SLOTS - 1) * PERIOD_MS + nowMs % PERIOD_MS);
    }

    qint64 total() const { return m_total; }

private:
    static constexpr int PERIOD_MS = 250;
    static constexpr int SLOTS = 8;

    struct Slot {
        qint64 period = 0;
        qint64 amount = 0;
    };

    std::array<Slot, SLOTS> m_slots{};
    qint64 m_total = 0;
};

/// The share of recent packets that were dropped.
class LossMeter {
public:
    void count(bool dropped, qint64 nowMs)
    {
        m_all.add(1, nowMs);
        m_dropped.add(dropped ? 1 : 0, nowMs);
    }

    double rate(qint64 nowMs) const
    {
        const double all = m_all.perSecond(nowMs);
        // Both meters share one window, so its length cancels out. Without recent packets the rate
        // is 0.
        return all > 0 ? m_dropped.perSecond(nowMs) / all : 0;
    }

private:
    RateMeter m_all;
    RateMeter m_dropped;
};

} // namespace mirvala
