// The reader's order of calls and its failures, against a listener that writes down what it hears.
#include "ServerBytes.h"
#include "rfb/VNCConst.h"
#include "rfb/pixels/PixelFormats.h"
#include "rfb/wire/RFBReader.h"
#include "rfb/wire/RFBWriter.h"
#include "support/Testing.h"

namespace mirvala::test {
namespace {

using namespace VNCConst;

// Besides noting the calls, it gives the reader the decisions it needs to go on: version, security
// type and pixel format. Each is set inside the callback, because the bytes that follow, perhaps
// in the same piece, are read according to it.
struct Heard : RFBReaderListener {
    explicit Heard(RFBRole role) : reader(*this, role) {}

    void onRFBVersion(int major, int minor) override
    {
        calls << QString("version %1.%2").arg(major).arg(minor);
        // Accepts whatever version the server offers. The version decides the next step: 3.3 sends
        // one four-byte security type, 3.7 and 3.8 a counted list.
        reader.setRFBVersion(major, minor);
    }
    void onSecurityTypes(const QByteArray& types) override
    {
        calls << "types " + types.toHex();
        // Takes the last type offered, so the order in a fixture matters: 02 01 selects 1, which
        // needs no challenge. The list must not be empty here.
        reader.setSecurityType(types.back());
    }
    void onSecurityVNCAuthChallenge(const QByteArray& challenge) override { calls << "challenge " + challenge.toHex(); }
    void onSecurityOk() override { calls << "ok"; }
    void onServerInit(QSize size, const PixelFormatFields& format, const QString& name) override
    {
        calls << QString("init %1x%2 %3 %4").arg(size.width()).arg(size.height()).arg(format.bitsPerPixel).arg(name);
        // Set whatever format the server announced, so pixels in these fixtures take two bytes
        // even after an init that reports 32 bits.
        reader.setPixelFormat(std::make_unique<RFBPixelFormat16bpp>(Endian::Little));
    }
    void onServerBell() override { calls << "bell"; }
    void onServerCutText(const QString& text) override { calls << "cut " + text; }
    // The drawing calls note only their kind. What is drawn, and where, is the concern of the
    // decoding tests.
    void onUpdateRectangle(QPoint, const QImage&) override { calls << "pixels"; }
    void onUpdateFillRectangle(const QRect&, QRgb) override { calls << "fill"; }
    void onCopyRectangle(const QRect&, QPoint) override { calls << "copy"; }
    void onUpdateFramebufferBegin() override { calls << "begin"; }
    void onUpdateFramebufferEnd() override { calls << "end"; }
    void onChangeCursorPos(QPoint) override { calls << "pointer"; }
    void onChangeCursorShape(const QImage&, QPoint) override { calls << "cursor"; }
    void onChangeDesktopSize(QSize) override { calls << "resize"; }
    void onViewerInit() override
    {
        calls << "viewer";
        // A viewer has no server init to set the format in, so it must happen here, before the
        // first rectangle. Being true colour, this format also makes a colour map message fail.
        reader.setPixelFormat(std::make_unique<RFBPixelFormat16bpp>(Endian::Little));
    }

    /// Feeds the bytes in pieces of `piece` and gives the step and text of the failure, if any.
    QString receive(const QByteArray& bytes, qsizetype piece)
    {
        try {
            // The first failure ends the loop, and later pieces are not fed. A piece of 0 would
            // never advance.
            for (qsizetype at = 0; at < bytes.size(); at += piece)
                reader.readData(bytes.mid(at, piece));
        } catch (const RFBReaderError& error) {
            return error.reader + ": " + error.what();
        }
        return {};
    }

    // Built before the list of calls below, with a reference to a listener that is still under
    // construction. The reader's constructor therefore must not call back.
    RFBReader reader;
    QStringList calls;
};

TEST(Reader, HearsTheSameHoweverTheBytesAreCut)
{
    const QByteArray raw = update({0, 0, 1, 1}, ENCODING_RAW, hex("0000"));
    // Each update gives one begin and one end, however many rectangles it has, even none. After
    // security type 1, version 3.7 goes straight to the init, while 3.8 first sends a four-byte
    // result.
    const struct {
        RFBRole role;
        QByteArray bytes;
        QString calls;
    } cases[] = {
        {RFBRole::Viewer, hex("00 00 0000") + hex("02") + raw + hex("02 00 00 0000") + raw,
         "viewer|begin|end|bell|begin|pixels|end|bell|begin|end|begin|pixels|end"},
        {RFBRole::Viewer, hex("00 00 0002 0000 0000 0001 0001 00000000 0000 0000 0000 0001 0001 00000001 0000 0000"),
         "viewer|begin|pixels|copy|end"},
        {RFBRole::Viewer, hex("03 000000 00000006 e4bda0e5a5bd"), "viewer|cut 你好"},
        {RFBRole::Publisher, "RFB 003.007\n" + hex("02 02 01") + serverInit({4, 3}),
         "version 3.7|types 0201|ok|init 4x3 32 PC"},
        {RFBRole::Publisher,
         "RFB 003.008\n" + hex("01 02") + QByteArray(16, 'c') + hex("00000000") + serverInit({4, 3}),
         "version 3.8|types 02|challenge " + QByteArray(16, 'c').toHex() + "|ok|init 4x3 32 PC"},
        {RFBRole::Publisher,
         "RFB 003.008\n" + hex("01 01 00000000 0004 0003 20180001 00ff00ff00ff 100800 000000 00000000"),
         "version 3.8|types 01|ok|init 4x3 32 "},
    };
    for (const auto& [role, bytes, calls] : cases) {
        // Single bytes also cut through the three-byte UTF-8 characters of the cut text, which
        // must be decoded only once it is complete.
        for (const qsizetype piece : {qsizetype(1), bytes.size()}) {
            Heard heard(role);
            EXPECT_EQ(heard.receive(bytes, piece), QString());
            EXPECT_EQ(heard.calls.join('|'), calls) << "in pieces of " << piece;
        }
    }
}

TEST(Reader, NamesTheStepThatFailed)
{
    // The expected text starts with the name of the reading step, so renaming a step changes these
    // strings. Message types appear as signed decimals, 80 as -128, but encodings as signed
    // hexadecimal: -224 is -e0 and 16 is 10.
    const struct {
        RFBRole role;
        QByteArray bytes;
        QString failure;
    } cases[] = {
        {RFBRole::Publisher, "RFB 03.0008\n", "readVersion: Cannot parse server version: RFB 03.0008\n"},
        {RFBRole::Publisher, "RFB 003.008\n" + hex("00 00000002 6e6f"), "readErrorMessageData: Connection refused: no"},
        {RFBRole::Publisher, "RFB 003.003\n" + hex("00000002") + QByteArray(16, 'c') + hex("00000001 00000003 626164"),
         "readErrorMessageData: Connection refused: bad"},
        {RFBRole::Publisher, "RFB 003.008\n" + hex("01 01 00000002"),
         "readSecurityResult: Unsupported security result: 2"},
        {RFBRole::Publisher, "RFB 003.003\n" + hex("00000010"), "readSecurityType: Unhandled security Type: 16"},
        {RFBRole::Viewer, hex("80"), "readMessage: Unknown server message type: -128"},
        {RFBRole::Viewer, hex("04"), "readMessage: Unknown server message type: 4"},
        {RFBRole::Viewer, update({0, 0, 1, 1}, -224), "readRectangleUpdate: Unknown encoding type: -e0"},
        {RFBRole::Viewer, update({0, 0, 1, 1}, ENCODING_ZRLE), "readRectangleUpdate: Unknown encoding type: 10"},
        {RFBRole::Viewer, hex("01 00 0000 0001 000000000000"),
         "readColormapData: A colour map does not fit a true-colour format"},
    };
    for (const auto& [role, bytes, failure] : cases) {
        Heard heard(role);
        EXPECT_EQ(heard.receive(bytes, bytes.size()), failure);
    }
}

// Keeps unflushed bytes apart from flushed ones, so that a test sees where each message was sent
// off.
class Written : public IDataBufferedOutput {
public:
    void writeBytes(const QByteArray& bytes) override { pending += bytes; }
    // Adds an entry even when nothing is pending, so a superfluous flush shows up as an empty
    // array.
    void flush() override { flushed << std::exchange(pending, {}); }

    QByteArray pending;
    QList<QByteArray> flushed;
};

TEST(Writer, FlushesOneMessageAtATimeButTypedKeysTogether)
{
    Written output;
    RFBWriter writer(output);
    writer.writeRFBVersion(3, 3);
    // The last argument holds back the flush. The key press stays pending until the release on the
    // next call sends both together.
    writer.writeKeyEvent(true, 'a', false);
    EXPECT_EQ(output.pending, hex("04 01 0000 00000061"));
    writer.writeKeyEvent(false, 'a');
    writer.writePointerEvent(MASK_MOUSE_BUTTON_LEFT, {10, 20});
    writer.writeFramebufferUpdateRequest(true, {0, 0, 1366, 768});
    // Four flushes for five messages. The numbers are big-endian: 10 and 20 are 000a and 0014,
    // 1366 and 768 are 0556 and 0300.
    EXPECT_EQ(output.flushed, QList<QByteArray>({"RFB 003.003\n", hex("04 01 0000 00000061 04 00 0000 00000061"),
                                                 hex("05 01 000a 0014"), hex("03 01 0000 0000 0556 0300")}));
}

} // namespace
} // namespace mirvala::test
