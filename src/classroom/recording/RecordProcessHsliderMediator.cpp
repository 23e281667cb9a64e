#include "classroom/recording/RecordProcessHsliderMediator.h"

#include "classroom/recording/RCRecordProcessHslider.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"

namespace mirvala {
namespace {

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

RecordProcessHsliderMediator::RecordProcessHsliderMediator(const QString& name, RCRecordProcessHslider* bar)
    : ViewerMediator(name), m_meeting(*facade().retrieveProxy<MeetingProxy>()), m_bar(bar)
{
    if (bar)
        followBar();
    else
        m_log.info("RecordProcessHsliderMediator::rCRecordProcessHslider is null");

    facade().listen(notify::SOCKET_DOWN, this, [this](const LinkFailure&) {
        if (!m_bar)
            return;
        m_bar->setEnabled(false);
        if (config().isHost())
            m_bar->Dispose();
    });
    facade().listen(notify::CONNECTTED, this, [this] {
        if (m_bar)
            m_bar->setEnabled(true);
    });
    facade().listen(notify::RECORD_HSLIDER_MAXIMUM, this, [this](double duration) {
        Config& c = config();
        if (m_bar && (c.recordPlayType == 1 || c.totalTime.value_or(0) <= 0)) {
            m_bar->setVideoDuration(duration);
            c.totalTime = duration;
        }
    });
    facade().listen(notify::RECORD_HSLIDER_VALUE, this, [this](const PlayProgress& progress) {
        if (!m_bar)
            return;
        m_bar->setValue(progress.time);
        m_bar->setBytesLoaded(progress.bytesLoaded);
    });
    facade().listen(notify::RECORD_VIDEO_END, this, [this](const PlayProgress&) {
        if (!m_bar)
            return;
        m_bar->setIsEnd(true);
        const Config& c = config();
        if (c.isAvailableShamlive && !isRecordPlayer() && c.isHost())
            endShamLiveSoon();
    });
    facade().listen(notify::RECORDED_CALL_SEEKED, this, [this] {
        if (m_bar)
            m_bar->isVedioSeeked = true;
    });
    facade().listen(notify::RECORDED_CALL_PAUSED, this, [this] {
        if (m_bar)
            m_bar->isVedioPaused = true;
    });
    facade().listen(notify::RECORD_VIDEO_RESETHSLIDER, this, [this] {
        if (m_bar)
            m_bar->resetInterface();
    });
    facade().listen(notify::RELEASE_MEETING_RESOURCE, this, [this] {
        m_log.info("prepareForQuit");
        Release();
    });
}

void RecordProcessHsliderMediator::followBar()
{
    using namespace RCRecordProcessHsliderEvent;
    RCRecordProcessHslider& bar = *m_bar;
    bar.listen(RECORD_VIDEO_PALY, this, [] {
        const Config& c = config();
        if (c.isAvailableShamlive && !isRecordPlayer()) {
            // The video mediator checks whether a replay as live may start, and starts it.
            if (c.isHost())
                facade().send(notify::CAMERAMIC_UNRELEASE_CLOSE, c.nodeID);
            return;
        }
        facade().send(notify::RECORD_VIDEO_PALY);
    });
    bar.listen(RECORD_VIDEO_SEEK, this, [](double position) { facade().send(notify::RECORD_VIDEO_SEEK, position); });
    bar.listen(RECORD_VIDEO_PAUSE, this, [] { facade().send(notify::RECORD_VIDEO_PAUSE); });
    bar.listen(RECORD_VIDEO_RESUME, this, [] { facade().send(notify::RECORD_VIDEO_RESUME); });
    bar.listen(RECORD_PLAY_GOES_ON, this, [] { facade().send(notify::RECORD_PLAY_GOES_ON); });
    bar.listen(RECORD_VIDEO_RESET, this, [this] {
        facade().send(notify::RECORD_VIDEO_RESET);
        facade().send(notify::LOADING_HIDE, {});
        if (!isRecordPlayer())
            endShamLiveSoon();
    });
    bar.listen(RECORD_XML_SEEK, this, [](double t) {
        if (t != 0)
            facade().send(notify::SEEK_XML_FRAME, t);
    });
    bar.listen(RECORD_XML_DOTDATA_SEEK, this, [](double t) {
        if (t != 0)
            facade().send(notify::SEEK_XML_DOTDATA, t);
    });
    bar.listen(RECORD_VIDEO_THUMBPRESS, this, [] { facade().send(notify::RECORD_VIDEO_THUMBPRESS); });
    bar.listen(RECORD_VIDEO_THUMBRELEASE, this,
               [](double position) { facade().send(notify::RECORD_VIDEO_THUMBRELEASE, position); });
    bar.listen(RECORD_VIDEO_THUMBCHANGES, this,
               [](double position) { facade().send(notify::RECORD_VIDEO_THUMBCHANGES, position); });
    bar.listen(SHAMLIVE_PROMPT, this, [](int kind) { facade().send(notify::CLOSE_RECORD_ONRECORDING, kind); });
}

void RecordProcessHsliderMediator::endShamLiveSoon()
{
    callLater(this, END_DELAY, [this] {
        // Played again from the bar meanwhile: that replay is running now, on the row that it has just written.
        if (config().isRuning)
            return;
        config().isOpenShamLive = false;
        m_meeting.requests().stopShamLiveRequest();
    });
}

void RecordProcessHsliderMediator::Release()
{
    m_log.info("Release");
    if (!m_bar)
        return;
    m_bar->unlisten(this);
    m_bar->Dispose();
}

} // namespace mirvala
