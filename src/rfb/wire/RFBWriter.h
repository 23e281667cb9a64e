// Encodes what the publisher says to the RFB server, one flush for each message.
#pragma once

#include "foundation/Log.h"
#include "rfb/pixels/RFBPixelFormat.h"

namespace mirvala {

class IDataBufferedOutput {
public:
    virtual ~IDataBufferedOutput() = default;

    virtual void writeBytes(const QByteArray& bytes) = 0;
    /// Sends everything written since the last flush as one unit.
    virtual void flush() = 0;
};

class RFBWriter {
public:
    explicit RFBWriter(IDataBufferedOutput& output) : m_output(output) {}

    void writeRFBVersion(int major, int minor);
    void writeSecurityType(quint8 type);
    void writeSecurityVNCAuthChallenge(const QByteArray& response);
    void writeClientInit(bool shared);
    void writeSetPixelFormat(const PixelFormatFields& format);
    void writeSetEncodings(const QList<qint32>& encodings);
    void writeFramebufferUpdateRequest(bool incremental, const QRect& rectangle);
    void writeKeyEvent(bool down, quint32 keysym, bool flush = true);
    void writePointerEvent(quint8 buttonMask, QPoint position);

private:
    void send(const ByteWriter& message);

    Log log{"SSWriter"};
    IDataBufferedOutput& m_output;
};

} // namespace mirvala
