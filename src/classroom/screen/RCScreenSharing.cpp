#include "classroom/screen/RCScreenSharing.h"

#include "foundation/Util.h"
#include "rfb/Geometry.h"
#include "runtime/Addresses.h"

namespace mirvala {
namespace {

using Event = RCScreenSharingEvent;

bool mayShare()
{
    return config().isHost() || config().isPresenter();
}

} // namespace

RCScreenSharing* RCScreenSharing::create(QObject* owner)
{
    if (!_instance) {
        _instance = makeView<RCScreenSharing>(owner);
        _reference = 0;
    }
    ++_reference;
    return _instance;
}

void RCScreenSharing::init()
{
    m_showsButtons = config().isHost();

    _screenViewer = makeView<ScreenViewer>(this);
    connect(_screenViewer, &ScreenViewer::clientChanged, this, &RCScreenSharing::changed);
    for (const auto& topic : {Event::SS_UPDATE, Event::SS_REQUEST_KEYFRAME}) {
        _screenViewer->listen(topic, this, [this, topic](const Event& event) {
            log.info("onSSEventhandler");
            raise(topic, event);
        });
    }

    _videoDisplay = new FastScreenPlayer(log, this);
    connect(_videoDisplay, &FastScreenPlayer::started, this, &RCScreenSharing::onVideoStarted);

    m_plugin.listen(PLUG_IN_DOWNLOAD, this, [this] { send(PLUG_IN_DOWNLOAD); });
    m_plugin.listen(ScreenPluginLink::READY, this, [this] { send(Event::SS_START, {}); });
    m_plugin.listen(ScreenPluginLink::REFUSED, this, &RCScreenSharing::stop);
    m_plugin.listen(ScreenPluginLink::CAPTURE_STARTED, this, [this] { raise(Event::SS_UPDATE, {.url = _rtmpURL}); });
    m_plugin.listen(ScreenPluginLink::CAPTURE_FAILED, this, &RCScreenSharing::endSharing);
    m_plugin.listen(ScreenPluginLink::LOST, this, &RCScreenSharing::onPluginLost);
}

bool RCScreenSharing::onDesktop() const
{
    return !Util::isMobilePlatform();
}

bool RCScreenSharing::offersFastSharing() const
{
    return config().supportFastScreenShare;
}

QString RCScreenSharing::sharingNotice() const
{
    // The button says that the user shares from the moment of the click, and the client never gives up: without
    // this the user would not know that the local screen server is missing or refuses the password.
    if (!sharingNormally() || _screenViewer->onAir())
        return {};
    if (m_channelTaken)
        return "ScreenShareTaken";
    switch (_screenViewer->failure()) {
    case VNCClient::Failure::None:
        return "ScreenShareConnecting";
    case VNCClient::Failure::Lost:
        return "ScreenShareUnreachable";
    case VNCClient::Failure::Refused:
        return "ScreenShareRefused";
    }
    return {};
}

void RCScreenSharing::toggle(SharingType type)
{
    _screenSharingType = type;
    m_channelTaken = false;
    if (m_plugin.isWanted()) {
        endSharing();
    } else {
        m_plugin.prepare(type == FAST_SCREEN_SHARING);
        emit changed();
    }
}

void RCScreenSharing::channelTaken()
{
    m_channelTaken = true;
    emit changed();
}

void RCScreenSharing::publish(int channel)
{
    log.info(QString("publish,channel:%1").arg(channel));
    _channel_id = channel;
    if (!m_plugin.isWanted())
        return raise(Event::SS_STOP);

    _screenViewer->setStreamName(channelStreamName());
    _screenViewer->connectAs(RFBRole::Publisher);
}

void RCScreenSharing::fastScreenSharingPulish(int channel, int uniqueId)
{
    _channel_id = channel;
    if (!m_plugin.isWanted())
        return raise(Event::SS_STOP);

    _rtmpURL = QString("rtmp://%1:%2/qzMedia/%3_%4_%5_screen")
                   .arg(hostInAddress(config().recordServerAddr), QString::number(config().recordServerPort),
                        textOrNull(config().confID), QString::number(channel), QString::number(uniqueId));
    log.info("fastScreenSharingPulish,url:" + _rtmpURL);
    m_plugin.startCapture(_rtmpURL);
}

void RCScreenSharing::requestKeyframe()
{
    log.info("requestKeyframe");
    _screenViewer->requestKeyframe();
}

void RCScreenSharing::play(int channel, const QRect& rectangle)
{
    log.info(QString("play,channel:%1,rectangle:%2").arg(channel).arg(describe(rectangle)));
    _channel_id = channel;
    _screenViewer->initViewer(rectangle);
    watch(channelStreamName());
    raise(Event::SS_REQUEST_KEYFRAME);
    disableSharingControl(true);
}

void RCScreenSharing::playRecord(const QString& name)
{
    log.info("playRecord,name:" + name);
    watch(name);
    m_showsRecord = true;
    disableSharingControl(true);
}

void RCScreenSharing::watch(const QString& streamName)
{
    m_showsRecord = false;
    _videoDisplay->stop();
    m_shown = Shown::Viewer;
    _screenViewer->setStreamName(streamName);
    _screenViewer->connectAs(RFBRole::Viewer);
}

void RCScreenSharing::netConnection(const QString& url, QSize videoSize)
{
    log.info(QString("netConnection,url:%1,width:%2,height:%3")
                 .arg(url, QString::number(videoSize.width()), QString::number(videoSize.height())));
    _videoDisplay->play(url, videoSize);
}

void RCScreenSharing::onVideoStarted()
{
    m_plugin.withdraw();
    _screenViewer->disconnectClient();
    m_showsRecord = false;
    m_shown = Shown::Video;
    m_showsButtons = false;
    emit changed();
}

void RCScreenSharing::stop()
{
    log.info("stop");
    m_plugin.withdraw();
    _screenViewer->disconnectClient();
    _videoDisplay->stop();
    m_showsRecord = false;
    m_shown = Shown::Nothing;
    m_showsButtons |= mayShare();
    emit changed();
}

void RCScreenSharing::endSharing()
{
    stop();
    raise(Event::SS_STOP);
}

void RCScreenSharing::onPluginLost()
{
    if (m_plugin.isWanted())
        stop();
    raise(Event::SS_STOP);
}

void RCScreenSharing::releaseChannel()
{
    log.info("releaseChannel");
    if (m_plugin.isWanted())
        stop();
    if (_channel_id > 0)
        raise(Event::SS_STOP);
}

void RCScreenSharing::endRecordedSharing()
{
    log.info("endRecordedSharing");
    // No channel is released for a recorded screen, so nothing else would take its last picture away.
    if (m_showsRecord)
        stop();
    releaseChannel();
}

void RCScreenSharing::cancelDownLoadPlug()
{
    log.info("cancelDownLoadPlug");
    // The prompt may have been another feature's, and is no reason to stop watching.
    if (m_plugin.isWanted())
        releaseChannel();
}

void RCScreenSharing::prepareForQuit()
{
    log.info("prepareForQuit");
    stop();
    _screenViewer->release();
    stopListening(this);
    if (_instance == this)
        _instance = nullptr;
}

void RCScreenSharing::disableSharingControl(bool disabled)
{
    log.info(QString("disableSharingControl,disabled:") + (disabled ? "true" : "false"));
    if (disabled) {
        // The desktop must leave the air even if the conference server never confirms the release.
        if (m_plugin.isWanted() && m_shown == Shown::Nothing)
            _screenViewer->disconnectClient();
        m_plugin.withdraw();
        m_showsButtons = false;
    } else if (mayShare() && m_shown == Shown::Nothing) {
        m_showsButtons = true;
    }
    emit changed();

    if (disabled && _channel_id > 0)
        raise(Event::SS_STOP);
}

void RCScreenSharing::pause()
{
    log.info("pause");
    _screenViewer->pause();
}

void RCScreenSharing::resume()
{
    log.info("resume");
    _screenViewer->resume();
}

void RCScreenSharing::raise(Topic<RCScreenSharingEvent> topic, RCScreenSharingEvent event)
{
    event.channel = _channel_id;
    send(topic, event);
}

QString RCScreenSharing::channelStreamName() const
{
    return _streamNamePR + '_' + QString::number(_channel_id);
}

} // namespace mirvala
