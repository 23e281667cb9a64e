/*
 * Each method builds one client message in a ByteWriter, and all but one pass it to send(), which
 * writes and flushes it at once. A key event can instead stay in the output until a later flush.
 * The connection's state is not tracked here, so the caller must keep the order of the handshake.
 */
#include "rfb/wire/RFBWriter.h"

#include "rfb/Geometry.h"
#include "rfb/VNCConst.h"

namespace mirvala {

using namespace VNCConst;

void RFBWriter::writeRFBVersion(int major, int minor)
{
    // The zero padding gives the line its fixed length of 12 bytes: 3 and 8 become "RFB 003.008"
    // and a newline.
    send(ByteWriter().bytes(QString::asprintf("RFB %03d.%03d\n", major, minor).toLatin1()));
}

void RFBWriter::writeSecurityType(quint8 type)
{
    send(ByteWriter().u8(type));
}

void RFBWriter::writeSecurityVNCAuthChallenge(const QByteArray& response)
{
    send(ByteWriter().bytes(response));
}

void RFBWriter::writeClientInit(bool shared)
{
    send(ByteWriter().boolean(shared));
}

void RFBWriter::writeSetPixelFormat(const PixelFormatFields& format)
{
    ByteWriter message;
    format.write(message.u8(CLIENT_SET_PIXELFORMAT).u24(0));
    send(message);
}

void RFBWriter::writeSetEncodings(const QList<qint32>& encodings)
{
    ByteWriter message;
    // The count comes before the entries and has 16 bits, so the list may hold at most 65535
    // encodings.
    message.u8(CLIENT_SET_ENCODINGS).u8(0).u16(encodings.size());
    for (const qint32 encoding : encodings)
        message.i32(encoding);
    send(message);
}

void RFBWriter::writeFramebufferUpdateRequest(bool incremental, const QRect& rectangle)
{
    if (!incremental)
        log.info("writeFramebufferUpdateRequest request key frame " + describe(rectangle));

    ByteWriter message;
    message.u8(CLIENT_FRAMEBUFFER_UPDATE).boolean(incremental);
    send(message.u16(rectangle.x()).u16(rectangle.y()).u16(rectangle.width()).u16(rectangle.height()));
}

void RFBWriter::writeKeyEvent(bool down, quint32 keysym, bool flush)
{
    // Bypasses send() so that a caller can join several events: a press written without a flush
    // leaves together with the release that flushes.
    m_output.writeBytes(ByteWriter().u8(CLIENT_KEY_EVENT).boolean(down).u16(0).u32(keysym).data());
    if (flush)
        m_output.flush();
}

void RFBWriter::writePointerEvent(quint8 buttonMask, QPoint position)
{
    send(ByteWriter().u8(CLIENT_POINTER_EVENT).u8(buttonMask).u16(position.x()).u16(position.y()));
}

void RFBWriter::send(const ByteWriter& message)
{
    m_output.writeBytes(message.data());
    m_output.flush();
}

} // namespace mirvala
