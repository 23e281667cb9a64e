/*
 * Inflates the chunks of one long-lived stream as raw DEFLATE, so that a stream followed from its
 * start and one resumed from a saved window take the same path. The window left in m_stream by one
 * chunk is what the next one refers back to, and what history() hands out.
 */
#include "rfb/encodings/Inflater.h"

#include "runtime/Bytes.h"

#define ZLIB_CONST
#include <zlib.h>

namespace mirvala {

// The parentheses zero the z_stream, which makes zlib use its default allocators.
Inflater::Inflater(QByteArrayView history) : m_stream(std::make_unique<z_stream>()), m_expectsHeader(history.isEmpty())
{
    if (inflateInit2(m_stream.get(), -MAX_WBITS) != Z_OK)
        throw std::bad_alloc();
    restart(history);
}

Inflater::~Inflater()
{
    inflateEnd(m_stream.get());
}

void Inflater::restart(QByteArrayView history)
{
    inflateReset(m_stream.get());
    if (!history.isEmpty())
        inflateSetDictionary(m_stream.get(), reinterpret_cast<const Bytef*>(history.data()), uInt(history.size()));
}

QByteArray Inflater::uncompress(QByteArrayView chunk, qint64 size)
{
    constexpr qsizetype HEADER_SIZE = 2;
    if (std::exchange(m_expectsHeader, false))
        chunk = chunk.sliced(std::min(HEADER_SIZE, chunk.size()));

    QByteArray output(size + WINDOW_SIZE, Qt::Uninitialized);
    m_stream->next_in = reinterpret_cast<const Bytef*>(chunk.data());
    m_stream->avail_in = uInt(chunk.size());
    m_stream->next_out = reinterpret_cast<Bytef*>(output.data());
    m_stream->avail_out = uInt(output.size());

    const int result = inflate(m_stream.get(), Z_SYNC_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END)
        throw DecodeError(std::string("Cannot inflate: ") + (m_stream->msg ? m_stream->msg : zError(result)));
    // Accepts size to size + 32767 bytes. For size 100 the buffer has 32868: 100 bytes leave 32768
    // free and pass, 99 leave 32769 and fail.
    if (m_stream->avail_out == 0 || m_stream->avail_out > WINDOW_SIZE)
        throw DecodeError("The inflated data does not have the rectangle's size");

    // An ended stream would take no more input, so it starts anew with its own window, copied
    // before the reset clears it.
    if (result == Z_STREAM_END)
        restart(history());
    output.truncate(size);
    return output;
}

QByteArray Inflater::history() const
{
    QByteArray window(WINDOW_SIZE, Qt::Uninitialized);
    uInt length = 0;
    inflateGetDictionary(m_stream.get(), reinterpret_cast<Bytef*>(window.data()), &length);
    window.truncate(length);
    return window;
}

} // namespace mirvala
