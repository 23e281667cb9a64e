// Builds what an RFB server sends.
#pragma once

#include "runtime/Bytes.h"

#include <QRect>

#include <zlib.h>

namespace mirvala::test {

/// A framebuffer update with one rectangle.
inline QByteArray update(const QRect& area, qint32 encoding, const QByteArray& data = {})
{
    ByteWriter message;
    message.u16(0).u16(1).u16(area.x()).u16(area.y()).u16(area.width()).u16(area.height());
    return message.i32(encoding).bytes(data).data();
}

inline QByteArray serverInit(QSize size, bool bigEndian = false)
{
    ByteWriter message;
    message.u16(size.width()).u16(size.height()).u8(32).u8(24).boolean(bigEndian);
    return message.bytes(QByteArray::fromHex("01 00ff 00ff 00ff 10 08 00 000000")).u32(2).bytes("PC").data();
}

/// Version 3.8 without security.
inline QByteArray handshake(QSize size, bool bigEndian = false)
{
    return "RFB 003.008\n" + QByteArray::fromHex("01 01 00000000") + serverInit(size, bigEndian);
}

/// The bytes behind their compact length; for fewer than 16384.
inline QByteArray counted(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    return (size < 128 ? ByteWriter().u8(size) : ByteWriter().u8(size | 0x80).u8(size >> 7)).bytes(bytes).data();
}

/// One of a Tight server's zlib streams.
class Deflater {
public:
    Deflater() { deflateInit(&m_stream, Z_BEST_COMPRESSION); }
    ~Deflater() { deflateEnd(&m_stream); }

    QByteArray chunk(QByteArray data)
    {
        QByteArray output(data.size() + 1024, 0);
        m_stream.next_in = reinterpret_cast<Bytef*>(data.data());
        m_stream.avail_in = data.size();
        m_stream.next_out = reinterpret_cast<Bytef*>(output.data());
        m_stream.avail_out = output.size();
        deflate(&m_stream, Z_SYNC_FLUSH);
        return counted(output.chopped(m_stream.avail_out));
    }

private:
    z_stream m_stream{};
};

} // namespace mirvala::test
