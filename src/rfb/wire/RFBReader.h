// Parses what an RFB server sends, from pieces of any size, as a stack of reader steps.
#pragma once

#include "foundation/Log.h"
#include "rfb/encodings/EncodingTight.h"

namespace mirvala {

/// The publisher shakes hands with the server; a viewer starts at a message in the middle of the stream.
enum class RFBRole { Publisher, Viewer };

/// `what()` is the text of the error inside the step.
class RFBReaderError : public DecodeError {
public:
    RFBReaderError(const char* step, const std::exception& cause) : DecodeError(cause.what()), reader(step) {}

    QString reader; ///< the name of the step that failed
};

/// Serves one connection and is of no use after an error.
class RFBReader {
public:
    RFBReader(RFBReaderListener& listener, RFBRole role);
    Q_DISABLE_COPY_MOVE(RFBReader)

    /// Runs every step whose bytes have arrived. Throws RFBReaderError when a step fails.
    void readData(const QByteArray& bytes);
    /// Whether all that has arrived was read and ended with a whole message.
    bool isBetweenMessages() const { return _readerStack.size() == 1 && m_unread.isEmpty(); }

    void setRFBVersion(int major, int minor);
    void setSecurityType(int type);
    /// Only between rectangles.
    void setPixelFormat(std::unique_ptr<RFBPixelFormat> format);

    QByteArray keyFrame() const { return m_tight.keyFrame(); }
    void setKeyFrame(const QByteArray& key) { m_tight.setKeyFrame(key); }

private:
    void push(ReaderSteps steps);
    bool versionIsAtLeast(int minor) const { return _rfbMajorVersion >= 3 && _rfbMinorVersion >= minor; }

    ReaderStep readVersion();
    ReaderStep readSecurityTypesList();
    ReaderStep readSecurityType();
    ReaderStep readSecurityResult();
    ReaderStep readServerInit();

    ReaderStep readMessage();
    ReaderStep readFramebufferUpdate();
    ReaderStep readRectangleUpdate(int remaining);
    ReaderStep readerOf(qint32 encoding, const QRect& rectangle);
    ReaderStep readColormap();
    ReaderStep readCutText();

    Log log{"SSReader"};
    RFBReaderListener& _listener;
    int _rfbMajorVersion = 0;
    int _rfbMinorVersion = 0;
    std::unique_ptr<RFBPixelFormat> _pixelFormat;
    bool _initialized;
    ReaderSteps _readerStack; ///< the last runs next
    EncodingTight m_tight;
    QByteArray m_unread;
};

} // namespace mirvala
