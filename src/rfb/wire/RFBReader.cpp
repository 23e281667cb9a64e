#include "rfb/wire/RFBReader.h"

#include "rfb/Geometry.h"
#include "rfb/VNCConst.h"
#include "rfb/encodings/Encodings.h"

#include <QRegularExpression>

namespace mirvala {

using namespace VNCConst;

namespace {

/// No step may make the reader gather more than the largest picture in the widest format.
constexpr qint64 MAX_STEP_BYTES = 4 * MAX_PICTURE_PIXELS;
constexpr qint64 MAX_NAME_BYTES = 64 << 10;
constexpr qint64 MAX_CUT_TEXT_BYTES = 16 << 20;

[[noreturn]] void fail(const QString& text)
{
    throw DecodeError(text.toStdString());
}

/// Reads a length now, and gives the step that hands the text of that length to `use`.
ReaderStep readText(const char* name, ByteReader& header, qint64 limit, std::function<void(const QString&)> use)
{
    const qint64 length = header.u32();
    if (length > limit)
        fail(QString("Text too long: %1").arg(length));
    return readerStep(name, length, [=](ByteReader& input) { use(QString::fromUtf8(input.view(length))); });
}

ReaderStep readErrorMessage()
{
    return readerStep("readErrorMessage", 4, [](ByteReader& input) {
        return readText("readErrorMessageData", input, MAX_NAME_BYTES,
                        [](const QString& reason) { fail("Connection refused: " + reason); });
    });
}

} // namespace

RFBReader::RFBReader(RFBReaderListener& listener, RFBRole role)
    : _listener(listener), _initialized(role == RFBRole::Publisher)
{
    push({readMessage()});
    if (role == RFBRole::Viewer)
        return;

    const ReaderStep readSecurity = readerStep("readSecurity", 0, [this](ByteReader&) {
        return versionIsAtLeast(7) ? readSecurityTypesList() : readSecurityType();
    });
    push({readVersion(), readSecurity, readSecurityResult(), readServerInit()});
}

void RFBReader::readData(const QByteArray& bytes)
{
    if (!std::exchange(_initialized, true))
        _listener.onViewerInit();

    m_unread.append(bytes);
    ByteReader input(m_unread);
    while (_readerStack.back().bytesNeeded <= input.remaining()) {
        // The step is off the stack while it runs, because the listener may change the stack.
        const ReaderStep step = std::move(_readerStack.back());
        _readerStack.pop_back();
        try {
            push(step.read(input));
        } catch (const std::exception& error) {
            throw RFBReaderError(step.name, error);
        }
    }
    if (input.position() > 0)
        m_unread = input.rest();
}

void RFBReader::push(ReaderSteps steps)
{
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
        if (step->bytesNeeded > MAX_STEP_BYTES)
            fail(QString("Too much data: %1").arg(step->bytesNeeded));
        _readerStack.push_back(std::move(*step));
    }
}

void RFBReader::setRFBVersion(int major, int minor)
{
    log.info(QString("setRFBVersion MajorVersion %1, MinorVersion %2").arg(major).arg(minor));
    _rfbMajorVersion = major;
    _rfbMinorVersion = minor;
}

void RFBReader::setSecurityType(int type)
{
    log.info(QString("setSecurityType %1").arg(type));
    if (type == SECURITY_TYPE_VNC_AUTH) {
        push({readerStep("readVNCAuthChallenge", 16,
                         [this](ByteReader& input) { _listener.onSecurityVNCAuthChallenge(input.bytes(16)); })});
    } else if (type != SECURITY_TYPE_NONE) {
        fail(QString("Unhandled security Type: %1").arg(type));
    } else if (!versionIsAtLeast(8)) {
        _readerStack.pop_back(); // before 3.8 no result follows
        _listener.onSecurityOk();
    }
}

void RFBReader::setPixelFormat(std::unique_ptr<RFBPixelFormat> format)
{
    log.info("setPixelFormat " + format->toString());
    _pixelFormat = std::move(format);
}

ReaderStep RFBReader::readVersion()
{
    return readerStep("readVersion", 12, [this](ByteReader& input) {
        static const QRegularExpression form(R"(\ARFB ([0-9]{3})\.([0-9]{3})\n\z)");
        const QString text = QString::fromUtf8(input.view(12));
        const QRegularExpressionMatch match = form.match(text);
        if (!match.hasMatch())
            fail("Cannot parse server version: " + text);
        _listener.onRFBVersion(match.captured(1).toInt(), match.captured(2).toInt());
    });
}

ReaderStep RFBReader::readSecurityTypesList()
{
    return readerStep("readSecurityTypesList", 1, [this](ByteReader& header) {
        const int count = header.u8();
        if (count == 0)
            return readErrorMessage();
        return readerStep("readSecurityTypesListData", count,
                          [this, count](ByteReader& input) { _listener.onSecurityTypes(input.bytes(count)); });
    });
}

ReaderStep RFBReader::readSecurityType()
{
    return readerStep("readSecurityType", 4, [this](ByteReader& input) -> ReaderSteps {
        const qint32 type = input.i32();
        if (type == SECURITY_TYPE_INVALID)
            return {readErrorMessage()};
        setSecurityType(type);
        return {};
    });
}

ReaderStep RFBReader::readSecurityResult()
{
    return readerStep("readSecurityResult", 4, [this](ByteReader& input) -> ReaderSteps {
        const qint32 result = input.i32();
        if (result == SECURITY_RESULT_FAILED)
            return {readErrorMessage()};
        if (result != SECURITY_RESULT_OK)
            fail(QString("Unsupported security result: %1").arg(result));
        _listener.onSecurityOk();
        return {};
    });
}

ReaderStep RFBReader::readServerInit()
{
    return readerStep("readServerInit", 24, [this](ByteReader& input) {
        const QSize size{input.u16(), input.u16()};
        const PixelFormatFields format = PixelFormatFields::read(input);
        return readText("readServerName", input, MAX_NAME_BYTES,
                        [this, size, format](const QString& name) { _listener.onServerInit(size, format, name); });
    });
}

ReaderStep RFBReader::readMessage()
{
    return readerStep("readMessage", 1, [this](ByteReader& input) -> ReaderSteps {
        const int type = input.i8();
        switch (type) {
        case SERVER_FRAMEBUFFER_UPDATE:
            return {readFramebufferUpdate(), readMessage()};
        case SERVER_SET_COLORMAP:
            return {readColormap(), readMessage()};
        case SERVER_CUT_TEXT:
            return {readCutText(), readMessage()};
        case SERVER_BELL:
            _listener.onServerBell();
            return {readMessage()};
        }
        fail(QString("Unknown server message type: %1").arg(type));
    });
}

ReaderStep RFBReader::readFramebufferUpdate()
{
    return readerStep("readFramebufferUpdate", 3, [this](ByteReader& input) {
        input.skip(1);
        _listener.onUpdateFramebufferBegin();

        ReaderSteps steps;
        if (const int count = input.u16())
            steps.push_back(readRectangleUpdate(count));
        steps.push_back(
            readerStep("readFramebufferUpdateEnd", 0, [this](ByteReader&) { _listener.onUpdateFramebufferEnd(); }));
        return steps;
    });
}

ReaderStep RFBReader::readRectangleUpdate(int remaining)
{
    return readerStep("readRectangleUpdate", 12, [this, remaining](ByteReader& input) {
        const QRect rectangle = readRectangle(input);
        ReaderSteps steps{readerOf(input.i32(), rectangle)};
        if (remaining > 1)
            steps.push_back(readRectangleUpdate(remaining - 1));
        return steps;
    });
}

ReaderStep RFBReader::readerOf(qint32 encoding, const QRect& rectangle)
{
    static const std::map<qint32, ReaderStep (*)(const RectangleTask&)> statelessDecoders{
        {ENCODING_HEXTILE, EncodingHextile::getReader},
        {ENCODING_RRE, EncodingRRE::getReader},
        {ENCODING_RAW, EncodingRaw::getReader},
        {ENCODING_COPYRECT, EncodingCopyRect::getReader},
        {ENCODING_CURSOR, EncodingCursor::getReader},
        {ENCODING_XCURSOR, EncodingXCursor::getReader},
        {ENCODING_DESKTOPSIZE, EncodingDesktopSize::getReader},
        {ENCODING_CURSOR_POS, EncodingCursorPos::getReader},
    };

    const auto decoder = statelessDecoders.find(encoding);
    if (encoding != ENCODING_TIGHT && decoder == statelessDecoders.end())
        fail("Unknown encoding type: " + QString::number(encoding, 16));
    if (!isWithinPictureLimits(rectangle.size()))
        fail("Rectangle too large: " + describe(rectangle));

    const RectangleTask task{_listener, rectangle, *_pixelFormat};
    return encoding == ENCODING_TIGHT ? m_tight.getReader(task) : decoder->second(task);
}

ReaderStep RFBReader::readColormap()
{
    return readerStep("readColormap", 5, [this](ByteReader& header) {
        header.skip(1);
        const int first = header.u16();
        const int count = header.u16();
        log.info(QString("readColormap firstColor %1").arg(first));
        log.info(QString("readColormap numberOfEntries %1").arg(count));

        return readerStep("readColormapData", count * 6, [this, first, count](ByteReader& input) {
            QList<QRgb> colours(count);
            for (QRgb& colour : colours) {
                const std::array components{input.u16() >> 8, input.u16() >> 8, input.u16() >> 8};
                colour = qRgb(components[0], components[1], components[2]);
            }
            _pixelFormat->updatePalette(first, colours);
        });
    });
}

ReaderStep RFBReader::readCutText()
{
    return readerStep("readCutText", 7, [this](ByteReader& input) {
        input.skip(3);
        return readText("readCutTextData", input, MAX_CUT_TEXT_BYTES,
                        [this](const QString& text) { _listener.onServerCutText(text); });
    });
}

} // namespace mirvala
