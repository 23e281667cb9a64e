#include "classroom/video/cell/ClassPush.h"

#include "classroom/dialogs/prompts/PlugInPrompt.h"
#include "classroom/video/cell/RCVideoWndCell.h"
#include "classroom/video/settings/RCMediaSettings.h"
#include "connectors/media/PushMessages.h"
#include "connectors/plugins/RCSocket.h"
#include "foundation/Config.h"

#include <utility>

namespace mirvala {
namespace {

bool pushes()
{
    return config().customer == Config::customerQuobel && config().isHost();
}

} // namespace

ClassPush::ClassPush(RCVideoWndCell& cell) : m_cell(cell) {}

ClassPush::~ClassPush() = default;

void ClassPush::startPushMessage()
{
    if (pushes())
        sendPushStart();
}

void ClassPush::sendPushStart()
{
    const bool video = m_cell.publisher().publishesVideo();
    const bool audio = m_cell.publisher().publishesAudio();
    if (!video && !audio)
        return;

    if (video && audio)
        m_msgType = RCNetStream::PRT_CAM_SOUND;
    else
        m_msgType = video ? RCNetStream::PRT_CAM : RCNetStream::PRT_SOUND;
    sendInStream(RCNetStream::startPush(m_msgType));
}

void ClassPush::restartPush()
{
    if (!m_msgType.isEmpty())
        sendInStream(RCNetStream::stopPush(m_msgType));
    startPushMessage();
}

// The outside broadcast is the host's: a teacher who steps down would go on being pushed in place of the one who took
// the class over, whose camera would be pushed only once she opened it again.
void ClassPush::stopAsHost()
{
    if (!m_msgType.isEmpty())
        sendInStream(RCNetStream::stopPush(std::exchange(m_msgType, QString())));
    stopVoice();
}

// The class hears of the new role from the same roster row, possibly after this cell: the row's role is taken for it.
void ClassPush::startAsHost()
{
    if (config().customer != Config::customerQuobel)
        return;
    if (m_cell.publisher().publishesVideo())
        sendPushStart();
    if (m_cell.publisher().publishesAudio())
        captureClassSound();
}

// The server forgot the push with the stream that went, so nothing is stopped on this one. The own row may have
// brought another role meanwhile, which the cell could not follow on a stream that was gone: a user made host has her
// class sound captured too, and one who stepped down has hers no more.
void ClassPush::startOnNewStream(bool wasHost)
{
    m_msgType.clear();
    const bool host = config().isHost();
    if (host && !wasHost)
        startAsHost();
    else if (!host && wasHost)
        stopVoice();
    else
        startPushMessage();
}

void ClassPush::getVoice()
{
    if (pushes())
        captureClassSound();
}

void ClassPush::captureClassSound()
{
    if (!m_webSocket) {
        m_webSocket = std::make_unique<RCSocket>(PluginSocket::loopback(settings().capturePluginPort), "_classsound",
                                                 [] { return mediaSettings().micIndex; });
        m_webSocket->listen(RCSocketEvent::RES_AUD_START_SUC, this, &ClassPush::startPushMessage);
        // The plug-in may go on capturing after it was told to stop, or fail to stop: a closed microphone, or that of
        // a user who is host no more, stays silent.
        m_webSocket->listen(RCSocketEvent::WS_RES_AUD_DATA, this, [this](const QByteArray& audio) {
            if (pushes() && m_cell.publisher().publishesAudio())
                sendInStream(RCNetStream::pushAudioData(audio));
        });
        m_webSocket->listen(PLUG_IN_DOWNLOAD, this, &ClassPush::offerPlugIn);
    }
    if (m_webSocket->webSocket().connected())
        m_webSocket->startPublishClassSound();
    else
        m_webSocket->webSocketConnect();
}

void ClassPush::stopVoice()
{
    if (m_webSocket)
        m_webSocket->stopClassSoundPublish();
}

void ClassPush::release()
{
    m_webSocket.reset();
    if (m_plugInDownload && m_plugInDownload->prompt())
        m_plugInDownload->prompt()->close();
}

void ClassPush::sendInStream(const DataMessage& message)
{
    if (NetStream* stream = m_cell.publisher().stream())
        stream->sendMessage(message.name, message.argument());
}

void ClassPush::offerPlugIn()
{
    if (!m_plugInDownload) {
        m_plugInDownload = std::make_unique<PlugInDownloadOffer>(
            m_cell, [this](const QString&) { m_cell.send(CANCEL_PLUG_IN_DOWNLOAD); });
    }
    m_plugInDownload->offer();
}

} // namespace mirvala
