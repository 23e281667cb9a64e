// The bandwidth that a picture of a given size may take.
#pragma once

#include <QSize>

#include <optional>
#include <span>

namespace mirvala {

struct SizeBitrate {
    QSize size;
    int kilobits;
};

/// In bytes per second; none for a size that the table lacks.
inline std::optional<int> bandwidthFor(std::span<const SizeBitrate> table, QSize size)
{
    for (const SizeBitrate& row : table) {
        if (row.size == size)
            return row.kilobits * 1024 / 8;
    }
    return std::nullopt;
}

} // namespace mirvala
