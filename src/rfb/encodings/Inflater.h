// One of Tight's endless zlib streams, whose whole state between two chunks is its last 32 KB of output.
#pragma once

#include <QByteArray>

#include <memory>

struct z_stream_s;

namespace mirvala {

/// Every chunk ends with a flush, on a byte and between blocks. That is why a late joiner can take the stream up from
/// its history alone, as raw DEFLATE with a preset dictionary.
class Inflater {
public:
    static constexpr int WINDOW_SIZE = 32768;

    /// Without history the first chunk begins with the zlib header.
    explicit Inflater(QByteArrayView history = {});
    ~Inflater();

    /// The first `size` bytes that the chunk inflates to. Throws DecodeError when it is damaged, gives fewer, or
    /// gives more than a window beyond them.
    QByteArray uncompress(QByteArrayView chunk, qint64 size);

    QByteArray history() const;

private:
    void restart(QByteArrayView history);

    std::unique_ptr<z_stream_s> m_stream;
    bool m_expectsHeader;
};

} // namespace mirvala
