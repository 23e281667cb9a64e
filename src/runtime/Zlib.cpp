/*
 * Packs bytes into a zlib stream in one call, and unpacks one block by block, so that a small
 * input cannot grow past the caller's limit in memory.
 */
#include "runtime/Zlib.h"

#include "runtime/Bytes.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace mirvala::zlib {

QByteArray compress(QByteArrayView bytes)
{
    // The bound is the most that the result can take; compress2 then sets the size to what it
    // used.
    uLongf size = compressBound(bytes.size());
    QByteArray result(size, Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(result.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    result.resize(size);
    return result;
}

QByteArray uncompress(QByteArrayView bytes, qint64 limit)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        throw std::bad_alloc();
    const auto cleanUp = qScopeGuard([&] { inflateEnd(&stream); });
    stream.next_in = reinterpret_cast<const Bytef*>(bytes.data());
    stream.avail_in = bytes.size();

    QByteArray result;
    char block[32 * 1024];
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = inflate(&stream, Z_NO_FLUSH);
        // Input that is empty or ends early lands here as well, since inflate reports an error
        // once it can make no progress.
        if (status != Z_OK && status != Z_STREAM_END)
            throw DecodeError("damaged compressed data");
        // Checked before the block is kept: with a limit of 100000, three full blocks make 98304
        // and a full fourth, at 131072, throws.
        if (qint64(stream.total_out) > limit)
            throw DecodeError("compressed data inflates beyond its limit");
        result.append(block, sizeof block - stream.avail_out);
    }
    return result;
}

} // namespace mirvala::zlib
