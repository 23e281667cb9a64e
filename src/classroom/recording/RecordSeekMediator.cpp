#include "classroom/recording/RecordSeekMediator.h"

#include "classroom/recording/RCRecordSeekPoints.h"
#include "classroom/video/link/MediaDataEvent.h"
#include "foundation/Config.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Addresses.h"

namespace mirvala {
namespace {

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

RecordSeekMediator::RecordSeekMediator(const QString& name, RCRecordSeekPoints* panel)
    : ViewerMediator(name), m_meeting(*facade().retrieveProxy<MeetingProxy>()), m_panel(panel)
{
    if (panel) {
        panel->listen(MediaDataEvent::RECORDED_APP_DATA, this, [this](const amf::Object& action) {
            if (!action.members().empty())
                m_meeting.onReceivedRecordData(action);
        });
        panel->listen(RCRecordSeekEvent::RECORD_XML_READY, this, [](const RecordXmlReady&) {
            if (config().isShowProcessHslider == 0 && isRecordPlayer())
                facade().send(notify::RECORD_VIDEO_PALY);
        });
        panel->listen(RCRecordSeekEvent::RECORDHSLIDER_SHOW, this, [] { facade().send(notify::RECORDHSLIDER_SHOW); });
        panel->listen(RCRecordSeekEvent::SHAMLIVE_SELECTED, this,
                      [this](const QString& address) { m_meeting.portal().getShamLiveInformation(address); });
        panel->listen(RCRecordSeekEvent::SHAMLIVE_PROMPT, this,
                      [](int kind) { facade().send(notify::CLOSE_RECORD_ONRECORDING, kind); });
        panel->listen(RCRecordSeekEvent::LOADING_SHOW, this,
                      [](const LoadingNotice& notice) { facade().send(notify::LOADING_SHOW, notice); });
        panel->listen(RCRecordSeekEvent::LOADING_HIDE, this,
                      [](const LoadingNotice& notice) { facade().send(notify::LOADING_HIDE, notice); });
    }

    facade().listen(notify::RELEASE_MEETING_RESOURCE, this, [this] {
        m_log.info("prepareForQuit");
        m_log.info("Release");
        if (m_panel)
            m_panel->unlisten(MediaDataEvent::RECORDED_APP_DATA, this);
    });
    facade().listen(notify::SOCKET_DOWN, this, [this](const LinkFailure&) {
        config().isOpenShamLive = false;
        if (m_panel && config().isHost())
            m_panel->dispose();
    });
    facade().listen(notify::SEEK_XML, this, [this](double t) {
        if (m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->seek(t);
    });
    facade().listen(notify::SEEK_XML_FRAME, this, [this](double t) {
        if (m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->seekFrame(t);
    });
    // A stream that carries the actions itself draws without the player, which must still know what a jump back
    // takes off again.
    const auto noteDrawing = [this](bool board, const DrawingChange& change) {
        if (config().recordPlayType == 1 && m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->noteDrawing(board, change.rowId);
    };
    facade().listen(notify::WBD_UPDATE, this,
                    [noteDrawing](const DrawingChange& change) { noteDrawing(true, change); });
    facade().listen(notify::DOC_ANNOTATION, this,
                    [noteDrawing](const DrawingChange& change) { noteDrawing(false, change); });
    // So must it know which tabs the stream has closed, for a jump over a closing to open or close them.
    const auto noteTab = [this](int tabID, bool closed) {
        if (config().recordPlayType == 1 && m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->noteTab(tabID, closed);
    };
    facade().listen(notify::NEW_TAB_BAR, this, [noteTab](const TabRow& row) { noteTab(row.tabId, false); });
    facade().listen(notify::DELETE_TAB_BAR, this, [noteTab](int tabID) { noteTab(tabID, true); });
    facade().listen(notify::SEEK_XML_DOTDATA, this, [this](double t) {
        if (m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->seekDotData(t);
    });
    // A replay that starts again from the beginning shows its messages again: the record player empties its chat at
    // the reset, and a replay as live is a new one after its end. The record player's chat keeps them at the end.
    facade().listen(notify::RECORD_VIDEO_RESET, this, [this] {
        if (m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->forgetMessages();
    });
    // What the class showed when the recording began is written at its first instant, and the stream's time marks
    // name no instant 0: a play from the beginning restores it first, or a document shown throughout would wait for
    // an upload that it never sees.
    facade().listen(notify::RECORD_VIDEO_PALY, this, [this] {
        if (isRecordPlayer() && config().recordPlayType == 0 && m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->seekDotData(0);
    });
    facade().listen(notify::RECORD_VIDEO_END, this, [this](const PlayProgress&) {
        if (!isRecordPlayer() && m_panel && m_panel->rCRecordPlayer())
            m_panel->rCRecordPlayer()->forgetMessages();
    });
    facade().listen(notify::CONNECTTED, this, [this] {
        if (isRecordPlayer()) {
            if (m_panel)
                m_panel->startTimerRefresh();
            loadPlayedDescription();
        } else if (config().isAvailableShamlive && config().isHost()) {
            loadRecordList();
        }
    });
    facade().listen(notify::RECORDSEEK_NETXML_INIT, this, [this] {
        if (config().isAvailableShamlive && config().isHost() && !isRecordPlayer())
            loadRecordList();
    });
    facade().listen(notify::RECORDSEEK_NETXML_CALL, this, [this](RecordDocument document) {
        if (document == RecordDocument::List) {
            facade().send(notify::SHAMLIVE_LIST_SHOW);
            if (m_panel)
                m_panel->onNetShamLiveListSuccessed();
        } else if (m_panel && isRecordPlayer()) {
            m_panel->descriptionArrived();
        } else if (m_panel) {
            m_panel->onNetShamLiveSuccessed();
        }
    });
    facade().listen(notify::RECORDSEEK_NETERROR_CALL, this, [this] {
        if (m_panel && isRecordPlayer())
            m_panel->descriptionMissing();
        else if (m_panel)
            m_panel->errorLoading();
    });
}

void RecordSeekMediator::loadRecordList()
{
    m_meeting.getShamLiveList(config().portalUrl("/qz/meeting/findMeetingDescById.do?").toString());
}

// The record player plays a recording whose description the document server keeps beside the others.
void RecordSeekMediator::loadPlayedDescription()
{
    const Config& c = config();
    if (c.streamNameOfRecord.isEmpty())
        return;
    if (m_panel)
        m_panel->expectDescription();
    m_meeting.portal().getShamLiveInformation(
        QString("http://%1:%2%3")
            .arg(hostInAddress(c.docServerAddr))
            .arg(c.docServerPort)
            .arg(RecordDescription::descriptionPath(c.streamNameOfRecord + ".xml")));
}

void RecordSeekMediator::Release()
{
    if (m_panel)
        m_panel->unlisten(this);
}

} // namespace mirvala
