#include "classroom/media/MediaSharingMediator.h"

#include "classroom/media/music/RCBackgroundMusic.h"
#include "classroom/media/playback/MediaRoles.h"
#include "foundation/Config.h"
#include "meeting/entities/RCMediaSharingApe.h"
#include "meeting/proxies/MeetingProxy.h"
#include "runtime/Texts.h"

#include <algorithm>
#include <utility>

namespace mirvala {
namespace {

void setBit(qint32& status, qint32 bit, bool on)
{
    status = on ? status | bit : status & ~bit;
}

bool isRecordPlayer()
{
    return config().clientType == Config::CT_RECORDPLAYER;
}

} // namespace

MediaSharingMediator::MediaSharingMediator(int tabID, RCMediaSharing& view)
    : RCIMediator(tabID, view), m_view(view), m_meeting(*facade().retrieveProxy<MeetingProxy>()), m_plugin(tabID)
{
    listenToView();
    listenToPlugin();
    listenToClass();
}

void MediaSharingMediator::listenToView()
{
    m_view.listen(RCMediaSharing::OPEN_FILE, this, [] { facade().send(notify::OPEN_MEDIA); });
    m_view.listen(RCMediaSharing::OPEN_FILE_FAST, this, [] { facade().send(notify::OPEN_MEDIA_FAST); });

    m_view.listen(RCMediaSharing::UPLOAD_CANCELED, this, [this] { removeSelf(); });
    m_view.listen(RCMediaSharing::UPLOAD_SELECTING, this, &MediaSharingMediator::notifyOther);
    m_view.listen(RCMediaSharing::UPLOAD_MUSIC_SELECTING, this, &MediaSharingMediator::notifyOther);
    m_view.listen(RCMediaSharing::UPLOAD_SELECTED, this,
                  [this](const QString& fileName) { updateTabTitle({}, fileName); });
    m_view.listen(RCMediaSharing::UPLOAD_RESPONSE, this, [this](const QString& url) { loadAndAnnounce(url); });
    // The class has been told of the tab, and would wait for its medium for ever.
    m_view.listen(RCMediaSharing::UPLOAD_FAILED, this, &MediaSharingMediator::withdrawTab);

    m_view.listen(RCMediaSharingEvent::MEDIA_SHARING, this, &MediaSharingMediator::onMediaSharing);
    m_view.musicPanel().listen(RCMediaSharingEvent::MEDIA_SHARING, this, &MediaSharingMediator::onMusicSharing);
}

void MediaSharingMediator::listenToPlugin()
{
    // A plug-in that comes back asks for the file anew. Once the class has the tab, it would show nothing there for
    // good: the tab goes as a closed one does, and this mediator with it.
    m_plugin.listen(RCWebSocket::UPLOAD_CANCELED, this, [this] {
        if (m_currentURL.isEmpty())
            removeSelf();
        else
            withdrawTab();
    });
    m_plugin.listen(RCWebSocket::UPLOAD_SELECTING, this, &MediaSharingMediator::notifyOther);
    m_plugin.listen(RCWebSocket::UPLOAD_RESPONSE, this, [this](const QString& url) { loadAndAnnounce(url); });
    m_plugin.listen(RCWebSocket::VIDEO_CREATED, this, [this] { m_view.addVideo(m_plugin); });
    m_plugin.listen(RCWebSocket::ALERT, this, [this](const QString& message) { m_view.alert(message); });

    m_plugin.listen(RCWebSocket::MEDIA_PAUSE, this, [this] { onSpeedSharing(nameOf(RCWebSocket::MEDIA_PAUSE)); });
    m_plugin.listen(RCWebSocket::MEDIA_RESUME, this, [this] { onSpeedSharing(nameOf(RCWebSocket::MEDIA_RESUME)); });
    m_plugin.listen(RCWebSocket::MEDIA_SEEK, this, [this] { onSpeedSharing(RCMediaData_T::SEEK_TYPE); });

    m_plugin.listen(RCWebSocket::PLUG_IN_DOWNLOAD, this, [this] { facade().send(notify::PLUG_IN_DOWNLOAD, name()); });
    m_plugin.listen(RCWebSocket::MEDIASHARING_STARTED, this, [this] {
        m_waitsForPlugin = false;
        facade().send(notify::MEDIASHARING_STARTED);
    });
    m_plugin.listen(RCWebSocket::MEDIASHARING_STOPPED, this, [] { facade().send(notify::MEDIASHARING_STOPPED); });
}

void MediaSharingMediator::listenToClass()
{
    facade().listen(notify::MEDIASHARING, this, &MediaSharingMediator::onRecord);
    // A played-back class that is paused or reset pauses its shared video with its music: the video would otherwise
    // run on alone, and stay ahead of the recording once it goes on.
    facade().listen(notify::MEDIASHARING_MUSIC_PAUSE, this, [this](const QString& playsOn) {
        if ((m_view.isMusic() || isRecordPlayer()) && playsOn != name())
            m_view.pause();
    });
    // ... and takes it along at once when it goes on after a pause or a jump: the recording's next record may be a
    // second away, and a video that follows the class leaves a drift of less than 3 s as it is.
    facade().listen(notify::RECORD_PLAY_GOES_ON, this, [this] {
        if (isRecordPlayer() && !m_view.isMusic() && m_recordingPlaysIt)
            m_view.play();
    });
    facade().listen(notify::CANCEL_PLUG_IN_DOWNLOAD, this, [this](const QString& asker) {
        if (asker == name() && m_waitsForPlugin)
            removeSelf();
    });
    facade().listen(notify::INIT_RECORD_DATA, this, &MediaSharingMediator::initRecordData);
    facade().listen(notify::CONF_INITIALIZED, this, [this] {
        if (std::exchange(m_withdrawsWhenBack, false))
            return withdrawTab();
        if (std::exchange(m_announcesWhenBack, false))
            notifyOtherDownload(m_currentURL, m_currentName);
    });
    // The class may have moved its medium on while the link was down. The tab's latest record, which comes again with
    // the next join, says where it stands now; of the own records on their way, it is the only one that can still come.
    facade().listen(notify::SOCKET_DOWN, this, [this] {
        m_view.forgetClassPosition();
        m_forgottenOwnRecords = std::min(m_forgottenOwnRecords, 1);
    });
    // A medium still on its way when its sharer leaves, is put out or ends the class can never reach the others, who
    // would wait for it for good: its tab goes while the link is still there, as after a failed upload.
    facade().listen(notify::BEFORE_SOCKET_CLOSE, this, [this] {
        if (m_view.isUploading())
            m_meeting.requests().SendDeleteTabBarRequest(tabID());
    });
}

// A recording holds only what is sent while it runs: a medium shared before it began is written into it again, or
// its replay would wait for an upload that it never sees.
void MediaSharingMediator::initRecordData()
{
    if (m_view.isMusic() || m_currentURL.isEmpty())
        return;
    RCMediaData_T record = m_record;
    record.id = tabID();
    record.owner = record.initiator = ownNode();
    record.url = m_currentURL;
    record.fileName = m_currentName;
    record.parentComponet = m_view.parentComponet;
    record.type.clear();
    setBit(record.status, RCMediaData_T::PAUSE_STATUS, !m_view.isPlaying());
    m_meeting.requests().saveMediaSharingRequest(tabID(), RCMediaSharingApe::NT_MEDIA_UPDATE,
                                                 RCShareDataPack::packMediaData(record), musicType(), true);
}

void MediaSharingMediator::Release()
{
    m_plugin.prepareForQuit();
    m_view.prepareForQuit();
}

// The owner's side

void MediaSharingMediator::browser(int ownerID)
{
    ownerID == ownNode() ? m_view.openFileBrowser() : showWaitText();
}

void MediaSharingMediator::fastBrowser(int ownerID)
{
    m_waitsForPlugin = ownerID == ownNode();
    m_waitsForPlugin ? m_plugin.webSocketConnect() : showWaitText();
}

void MediaSharingMediator::musicBrowser(int ownerID)
{
    if (ownerID == ownNode())
        m_view.openMusicBrowser();
}

void MediaSharingMediator::loadPreparedMusic(const QString& url, const QString& name)
{
    m_view.parentComponet = INTERFACE_MUSIC;
    notifyOther();
    loadAndAnnounce(url, name);
}

void MediaSharingMediator::notifyOther()
{
    facade().send(m_view.isMusic() ? notify::ADD_MUSIC : notify::ADD_MEDIA, {tabID(), &m_view, m_view.parentComponet});
}

void MediaSharingMediator::loadAndAnnounce(const QString& url, const QString& name)
{
    loadMediaShare(url, name);
    notifyOtherDownload(url, name);
}

void MediaSharingMediator::loadMediaShare(const QString& url, const QString& name)
{
    if (url == m_currentURL)
        return;
    m_currentURL = url;
    m_currentName = name;

    if (!m_view.isMusic()) {
        updateTabTitle(url, m_plugin.fileName());
    } else if (url.size() > 1) {
        m_view.musicPanel().addGrounpMusicItem(
            {.id = tabID(), .url = url, .parentComponet = m_view.parentComponet, .fileName = name});
    }

    if (isPluginStream(url))
        playStream(url, m_plugin.videoWidth(), m_plugin.videoHeight());
    else
        m_view.loadURL(url, name);
}

// A medium is announced paused; the first play starts it everywhere. An upload may end while the link is down, as on
// a computer that wakes from sleep: sent then, the announcement would be lost, and the class would wait for the
// medium for good.
void MediaSharingMediator::notifyOtherDownload(const QString& url, const QString& name)
{
    m_announcesWhenBack = !m_meeting.requests().canSend();
    m_record = {.id = tabID(),
                .url = url,
                .owner = ownNode(),
                .initiator = ownNode(),
                .status = RCMediaData_T::PAUSE_STATUS,
                .parentComponet = m_view.parentComponet,
                .fileName = name};
    if (isPluginStream(url)) {
        m_record.parentComponet = UPLOAD_SPEED_VIDEO;
        m_record.videoWidth = toInt32(m_plugin.videoWidth());
        m_record.videoHeight = toInt32(m_plugin.videoHeight());
        // Later records repeat the name, so that it reaches those who join after them.
        m_record.fileName = m_currentName = m_plugin.fileName();
    }
    send(RCMediaSharingApe::NT_MEDIA_OPEN, musicType());
}

// Control

void MediaSharingMediator::onMediaSharing(const MediaAction& action)
{
    // A record has no field for a volume, which is each listener's own affair.
    if (!MediaRoles::mayDrive() || action.action == MediaAction::VOLUME)
        return;

    m_record.type.clear();
    if (action.action == MediaAction::PLAY_PAUSE) {
        setBit(m_record.status, RCMediaData_T::PAUSE_STATUS, action.value == 0);
    } else if (action.action == MediaAction::MUTED) {
        setBit(m_record.status, RCMediaData_T::MUTE_STATUS, action.value != 0);
    } else if (action.action == MediaAction::SEEK) {
        m_record.type = RCMediaData_T::SEEK_TYPE;
        m_record.value = toText(action.value);
    } else if (action.action == MediaAction::INIT) {
        m_record.type = RCMediaData_T::INIT_TYPE;
        m_record.value = toText(action.value);
        m_record.status = m_view.isPlaying() ? 0 : RCMediaData_T::PAUSE_STATUS;
        if (m_reportsOnTheirWay.size() == MAX_REPORTS_ON_THEIR_WAY)
            m_reportsOnTheirWay.pop_front();
        m_reportsOnTheirWay.push_back({m_record.value, m_othersApplied});
    }
    sendUpdate(m_view.parentComponet, musicType(), action.curId == tabID());
}

void MediaSharingMediator::onMusicSharing(const MediaAction& action)
{
    if (action.curId != tabID() || !MediaRoles::mayDrive())
        return;

    m_view.seek(action.value);
    m_record.type = RCMediaData_T::SEEK_TYPE;
    m_record.value = toText(action.value);
    m_record.status = m_view.isPlaying() ? 0 : RCMediaData_T::PAUSE_STATUS;
    sendUpdate(m_view.parentComponet, ClassRequests::SHARED_MEDIA);
}

void MediaSharingMediator::onSpeedSharing(const QString& type)
{
    m_record.type = type;
    sendUpdate(UPLOAD_SPEED_VIDEO, ClassRequests::SHARED_MEDIA);
}

void MediaSharingMediator::sendUpdate(int kind, int musicType, bool isCurrentMusic)
{
    m_record.id = tabID();
    m_record.owner = m_record.initiator = ownNode();
    m_record.url = m_currentURL;
    m_record.fileName = m_currentName;
    m_record.parentComponet = kind;
    send(RCMediaSharingApe::NT_MEDIA_UPDATE, musicType, isCurrentMusic);
}

void MediaSharingMediator::send(const QString& action, int musicType, bool isCurrentMusic)
{
    const QByteArray bytes = RCShareDataPack::packMediaData(m_record);
    if (m_meeting.requests().canSend()) {
        if (m_ownRecords.size() == MAX_OWN_RECORDS) {
            m_ownRecords.pop_front();
            ++m_forgottenOwnRecords;
        }
        m_ownRecords.push_back(bytes);
    }
    m_meeting.requests().SendMediaSharingRequest(tabID(), action, bytes, musicType, isCurrentMusic);
}

// Receiving

void MediaSharingMediator::onRecord(const RowChange& change)
{
    // The tab itself is closed through the tab bar.
    if (change.action == RCMediaSharingApe::NT_MEDIA_DELETE)
        return;

    std::optional<RCMediaData_T> record;
    if (change.rowId != 0 && change.bytes)
        record = RCShareDataPack::unpackMediaData(*change.bytes);

    if (!record || record->id != tabID()) {
        // A recording does not hold the pause of the music that another medium has replaced.
        if (isRecordPlayer() && m_view.isMusic())
            m_view.pause();
        return;
    }

    const bool own = isOwn(*record, *change.bytes);
    loadMedia(*record);
    if (record->parentComponet == UPLOAD_SPEED_VIDEO)
        applyToPluginVideo(*record, own);
    else
        applyToFile(*record, own);
}

void MediaSharingMediator::loadMedia(const RCMediaData_T& record)
{
    m_view.parentComponet = record.parentComponet;
    if (m_view.isMusic())
        m_view.musicPanel().addGrounpMusicItem(record);
    if (record.url == m_currentURL)
        return;
    m_currentURL = record.url;
    m_currentName = record.fileName;

    if (!m_view.isMusic())
        updateTabTitle(record.url, record.fileName);
    // The players of files open nothing but http and https, and show an error for the rest.
    if (!m_view.isMusic() && isPluginStream(record.url))
        playStream(record.url, record.videoWidth, record.videoHeight);
    else
        m_view.loadURL(record.url, record.fileName);
}

void MediaSharingMediator::applyToPluginVideo(const RCMediaData_T& record, bool own)
{
    if (own || !isPluginStream(record.url))
        return;

    if (record.type == RCMediaData_T::SEEK_TYPE)
        m_plugin.netConnection(record.url, m_plugin.videoWidth(), m_plugin.videoHeight());
    else if (record.type == nameOf(RCWebSocket::MEDIA_PAUSE))
        m_plugin.pause();
    else if (record.type == nameOf(RCWebSocket::MEDIA_RESUME))
        m_plugin.resume();
}

// The mute bit is carried for other clients; it changes nothing here.
void MediaSharingMediator::applyToFile(const RCMediaData_T& record, bool own)
{
    // The class applies records in the order in which the conference hands them on. Another node's seek, pause or
    // play that reaches this node before the echo of its own report went ahead of that report: the class has just
    // applied a report that is older than what it was asked, and would undo it. A presenter's pause would set
    // everybody playing again, this node included, which would then keep reporting that it plays. This node keeps
    // where it stands and tells the class again.
    if (!isRecordPlayer()) {
        if (!own && record.type != RCMediaData_T::INIT_TYPE)
            ++m_othersApplied;
        else if (own && record.type == RCMediaData_T::INIT_TYPE && overtaken(record.value)) {
            reassertState();
            return;
        }
    }

    const bool replayStands = isRecordPlayer() && config().recordPlayStatus == 0;
    m_recordingPlaysIt = isRecordPlayer() && !(record.status & RCMediaData_T::PAUSE_STATUS);
    if (replayStands || (record.status & RCMediaData_T::PAUSE_STATUS))
        m_view.pause();
    else
        m_view.play();
    // A node that takes the control later writes from here on: a seek or a mute must not restart a standing medium.
    m_record.status = record.status;

    const double position = toNumber(record.value);
    if ((own && record.initiator == ownNode()) || !std::isfinite(position))
        return;
    // What this node wrote before its link broke says where the class was left. One left playing has played on since,
    // but one left standing stands there still, whatever this node did while nobody heard it.
    if (own) {
        const bool placed = record.type == RCMediaData_T::SEEK_TYPE || record.type == RCMediaData_T::INIT_TYPE;
        if (placed && (record.status & RCMediaData_T::PAUSE_STATUS))
            m_view.seek(position);
        return;
    }
    if (record.type == RCMediaData_T::SEEK_TYPE)
        m_view.seek(position);
    else if (record.type == RCMediaData_T::INIT_TYPE)
        m_view.init(position);
}

bool MediaSharingMediator::overtaken(const QString& value)
{
    // Echoes come back in the order the reports went out; those before the one that came back were lost.
    const auto report = std::ranges::find(m_reportsOnTheirWay, value, &SentReport::value);
    if (report == m_reportsOnTheirWay.end())
        return false;
    const bool overtaken = report->othersAppliedBefore != m_othersApplied;
    m_reportsOnTheirWay.erase(m_reportsOnTheirWay.begin(), report + 1);
    return overtaken;
}

void MediaSharingMediator::reassertState()
{
    if (!MediaRoles::mayDrive())
        return;
    if (m_view.isPlaying()) {
        m_view.reportPosition();
        return;
    }
    m_record.type.clear();
    setBit(m_record.status, RCMediaData_T::PAUSE_STATUS, true);
    sendUpdate(m_view.parentComponet, musicType(), true);
}

// Asked while the link is down, the class would never hear of it and keep the tab for good.
void MediaSharingMediator::withdrawTab()
{
    m_withdrawsWhenBack = !m_meeting.requests().canSend();
    if (!m_withdrawsWhenBack)
        m_meeting.requests().SendDeleteTabBarRequest(tabID());
}

void MediaSharingMediator::playStream(const QString& url, double width, double height)
{
    m_plugin.setFirstConnect(true);
    m_plugin.netConnection(url, width, height);
}

void MediaSharingMediator::updateTabTitle(const QString& url, const QString& name)
{
    RCUpdateTitleInfo_T info{this->name(), mediaDisplayName(url, name, m_view.parentComponet)};
    if (isPluginStream(url))
        info.type = RCUpdateTitleInfo_T::TYPE_FAST;
    facade().send(notify::UPDATE_DOCUMENT_TITLE, info);
}

void MediaSharingMediator::showWaitText()
{
    m_view.showUploadProcess(localized("DocSharingWaiting"));
}

int MediaSharingMediator::ownNode() const
{
    return m_meeting.conference().node_id();
}

// A record names its sender itself, and any program can write any record: one in this node's name that this node did
// not send would move everybody's medium but the one of the node it names, who could not see what the class sees. The
// class hands the own records back in the order sent, so those before the one that comes back were replaced on the way.
// A drag along the bar on a slow line sends more than are remembered. The oldest, whose bytes are forgotten, come back
// first: taken as another's, they would each take this node back to a place that it has passed. A drag also passes
// the same place twice, so one of them may look like a later record that is remembered.
bool MediaSharingMediator::isOwn(const RCMediaData_T& record, const QByteArray& bytes)
{
    if (record.initiator != ownNode() && !m_meeting.was_own_node(record.initiator))
        return false;
    if (isRecordPlayer())
        return true;
    if (m_forgottenOwnRecords > 0) {
        --m_forgottenOwnRecords;
        return true;
    }
    const auto sent = std::ranges::find(m_ownRecords, bytes);
    if (sent == m_ownRecords.end()) {
        log.warn(
            QString("a record of tab %1 in this node's name that it did not send is taken as another's").arg(tabID()));
        return false;
    }
    m_ownRecords.erase(m_ownRecords.begin(), sent);
    return true;
}

int MediaSharingMediator::musicType() const
{
    return m_view.isMusic() ? ClassRequests::BACKGROUND_MUSIC : ClassRequests::SHARED_MEDIA;
}

} // namespace mirvala
