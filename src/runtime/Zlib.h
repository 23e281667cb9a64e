// Whole-buffer zlib compression, with a bound on what inflating may produce.
#pragma once

#include <QByteArray>

namespace mirvala::zlib {

inline constexpr qint64 DEFAULT_LIMIT = 64 << 20;

QByteArray compress(QByteArrayView bytes);

/// Throws DecodeError when the stream is damaged, cut short or inflates to more than `limit` bytes.
QByteArray uncompress(QByteArrayView bytes, qint64 limit = DEFAULT_LIMIT);

} // namespace mirvala::zlib
