/*
 * Answers the capture commands of one socket with generated sound and picture. Sound is a single
 * tone block, sent again on each timer tick between the start and stop commands. The picture is
 * left to FfmpegPublisher, which publishes to the address in the command, so the answer to that
 * start comes only when its outcome is known.
 */
#include "devserver/plugins/CapturePlugin.h"

#include "devserver/plugins/FfmpegPublisher.h"

#include <QTimer>

#include <cmath>
#include <numbers>

namespace mirvala {
namespace {

constexpr QByteArrayView MICROPHONE = "Test microphone";
constexpr int SAMPLE_RATE = 16'000;
constexpr int BLOCKS_PER_SECOND = 10;
constexpr int PITCH = 440; // A whole number of waves per block, so that one block can be repeated.

QByteArray toneBlock()
{
    ByteWriter samples(Endian::Little);
    // 1600 samples of 2 bytes make 3200 bytes. Sample 1600 would complete the 44th wave and equal
    // sample 0, so repeated blocks join without a click.
    for (int i = 0; i < SAMPLE_RATE / BLOCKS_PER_SECOND; ++i)
        samples.i16(qint16(10'000 * std::sin(2 * std::numbers::pi * PITCH * i / SAMPLE_RATE)));
    return samples.data();
}

class CaptureSession : public PluginSession {
public:
    CaptureSession(QWebSocket* socket, const CapturePlugin& plugin) : PluginSession(socket), m_plugin(plugin)
    {
        // The block is computed once and kept in the closure; ticks come only while m_capture
        // runs.
        connect(&m_capture, &QTimer::timeout, this, [this, block = toneBlock()] { reply(WS_RES_AUD_DATA, block); });
    }

    void handle(int command, ByteReader body) override
    {
        // A command without a case gets no answer.
        switch (command) {
        case WS_CMD_SS_VERSION:
            return reply(WS_RES_SS_VERSION, ByteWriter().i32(m_plugin.version).data());
        case WS_CMD_SS_START:
            // The text's length in bytes comes before the text. publishScreen() replies later.
            return publishScreen(QString::fromUtf8(body.bytes(body.i32())));
        case WS_CMD_SS_STOP:
            // Also discards the outcome of a start still under way, so that start is never
            // answered.
            m_screen.stop();
            return reply(WS_RES_SS_STOP_SUC);
        case WS_CMD_REC_GET_MIC:
            // The name follows its length, here 15.
            return reply(WS_RES_REC_GET_MIC_SUC, ByteWriter().i32(1).i32(MICROPHONE.size()).bytes(MICROPHONE).data());
        case WS_CMD_AUD_START:
            // One block per 100 ms, which is as long as the block sounds. The first tick comes
            // after the reply below.
            m_capture.start(1000 / BLOCKS_PER_SECOND);
            return reply(WS_RES_AUD_START_SUC);
        case WS_CMD_AUD_STOP:
            m_capture.stop();
            return reply(WS_RES_AUD_STOP_SUC);
        // These two name no address, so there is nowhere to publish to.
        case WS_CMD_DS_START:
            return reply(WS_RES_DS_START_SUC);
        case WS_CMD_DS_STOP:
            return reply(WS_RES_DS_STOP_SUC);
        }
    }

private:
    void publishScreen(const QString& address)
    {
        // The callback may use this session: m_screen is its member and forgets the callback when
        // destroyed.
        m_screen.start({"-f", "lavfi", "-i", "testsrc=size=640x360:rate=15"}, address,
                       [this](bool begun) { reply(begun ? WS_RES_SS_START_SUC : WS_RES_SS_START_FAIL); });
    }

    const CapturePlugin& m_plugin;
    FfmpegPublisher m_screen;
    QTimer m_capture;
};

} // namespace

PluginSession* CapturePlugin::createSession(QWebSocket* socket)
{
    return new CaptureSession(socket, *this);
}

} // namespace mirvala
