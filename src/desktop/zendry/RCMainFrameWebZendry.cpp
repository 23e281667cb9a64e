#include "desktop/zendry/RCMainFrameWebZendry.h"

#include "classroom/sharing/RCDocumentEvent.h"
#include "classroom/sharing/RCMainFrameEvent.h"
#include "desktop/zendry/RCChatZendry.h"
#include "desktop/zendry/RCDocument.h"
#include "desktop/zendry/ZendryGroups.h"
#include "foundation/Config.h"
#include "meeting/facade/NotificationBodies.h"
#include "runtime/Texts.h"
#include "streaming/MediaDevices.h"
#include "toolkit/ShownChild.h"
#include "toolkit/Stage.h"
#include "toolkit/popups/Alert.h"

#include <QQuickWindow>

namespace mirvala {
namespace {

/// The kinds of sharing whose selection counts as something being shared.
const char* const SHARED_KINDS[] = {"docshare", "whiteboard", "screenshare", "webpage", "mediashare", "videoshare"};

} // namespace

void RCMainFrameWebZendry::init()
{
    RCMainFrameWebNew::init();
    m_myName = m_otherName = localized("ZendryNotInClass");
    if (page().available())
        page().addCallback("h5_fullscreenState", [this](const QVariantList&) { h5_fullscreenStateCallBack(); });
    else
        m_log.error("RCMainFrameWebZendry, the hosting page's bridge is unavailable");
}

RCChat* RCMainFrameWebZendry::createChat()
{
    return makeView<RCChatZendry>(this);
}

RCVideoGroupBase* RCMainFrameWebZendry::createVideoGroup()
{
    auto* videos = makeView<RCVideoGroupWebZendry>(this);
    connect(videos, &RCVideoGroupWebZendry::slotsChanged, this, &RCMainFrameWebZendry::namesChanged);
    return videos;
}

RCSharingGroupBase* RCMainFrameWebZendry::createSharingGroup(const QString& type)
{
    return makeView<RCSharingGroupWebZendry>(this, type);
}

bool RCMainFrameWebZendry::leads() const
{
    return config().isHost() || config().isPresenter();
}

// The lower box shows the teacher for the teacher, and for an observer, whose lower box holds the teacher's picture
// and name.
bool RCMainFrameWebZendry::teacherBelow() const
{
    return leads() || (invisible() && config().clientType != Config::CT_RECORDPLAYER);
}

// Without a hosting page the shell's window is the page: its full screen is reported as the page would report it.
void RCMainFrameWebZendry::addedToStage()
{
    RCMainFrameWebNew::addedToStage();
    if (page().available())
        page().callIfAvailable(m_log, "isZendry");
    disconnect(m_windowWatch);
    if (QQuickWindow* shownIn = window()) {
        m_windowFull = shownIn->windowState() == Qt::WindowFullScreen;
        m_windowWatch =
            connect(shownIn, &QWindow::windowStateChanged, this, &RCMainFrameWebZendry::onWindowStateChanged);
    }
}

void RCMainFrameWebZendry::onWindowStateChanged(Qt::WindowState state)
{
    const bool full = state == Qt::WindowFullScreen;
    if (std::exchange(m_windowFull, full) != full && !page().available())
        h5_fullscreenStateCallBack();
}

// ---- Joining ----

void RCMainFrameWebZendry::showConnectingServerView()
{
    makeJoinClassLoading();
    skins()->insert("application", "zendry/ApplicationLoadingZendrySkin");
    RCMainFrameWebNew::showConnectingServerView();
}

void RCMainFrameWebZendry::showMainframeView()
{
    if (m_isBuilt) {
        m_log.info("showMainframeView, return");
        return;
    }
    m_isBuilt = true;
    RCMainFrameWebNew::showMainframeView();
    if (config().classPrompt)
        createTimecontrol();
    if (config().isHost())
        m_sharingDefault.start();
}

void RCMainFrameWebZendry::setMainLayout()
{
    setMainStyle();
}

void RCMainFrameWebZendry::setMainStyle()
{
    skins()->insert("application", "zendry/ApplicationBgZendrySkin");
}

void RCMainFrameWebZendry::showClassTimePrompt()
{
    showFullPagePrompt(makeView<RCClassTimePrompt>(this));
}

void RCMainFrameWebZendry::showRecordTranscodingPrompt()
{
    showFullPagePrompt(makeView<RCRecordTranscodingPrompt>(this));
}

void RCMainFrameWebZendry::showRecordInexistencePrompt()
{
    showFullPagePrompt(makeView<RCRecordInexistencePrompt>(this));
}

// The prompt stays the frame's only content: the class is never joined.
void RCMainFrameWebZendry::showFullPagePrompt(View* prompt)
{
    clearView();
    if (loading) {
        loading->discard();
        emit loadingChanged();
    }
    if (m_fullPagePrompt)
        m_fullPagePrompt->discard();
    m_fullPagePrompt = prompt;
    showScreen("prompt");
}

// ---- Panels ----

void RCMainFrameWebZendry::createLeftPanel()
{
    m_leftPanelWidth = 68;
    m_leftColumn.clear();
    if (config().isInvisible() || _micLevel)
        return;
    _micLevel = makeView<RCMicLevelLine>(this);
    _micLevel->setObjectName("micLevel");
    _micLevel->listen(RCMainFrameEvent::NO_VOICE_ZENDRY, this, &RCMainFrameWebZendry::showNoVoicePrompt);
}

void RCMainFrameWebZendry::createRightPanel()
{
    m_rightPanelWidth = 230;
    m_rightColumn = {"chat"};
}

void RCMainFrameWebZendry::createDataSharingViews()
{
    if (auto* videos = qobject_cast<RCVideoGroupZivOr*>(m_videoGroup))
        videos->normalLayout();
    initDataSharingViewBgForData();
    listenToGroups();
}

void RCMainFrameWebZendry::initDataSharingViewBgForData()
{
    m_workspaceSkin = "zendry/DataSharingBgSkin";
    emit arranged();
}

// The sharing area wears the look of the kind of page last added, whichever group takes it.
void RCMainFrameWebZendry::addWorkspaceItem(Topic<> page, RCSharingBase* view)
{
    RCMainFrameWebNew::addWorkspaceItem(page, view);
    if (page.name == RCMainFrameEvent::NEW_WHITEBOARD_PAGE.name)
        m_workspaceSkin = "zendry/DataSharingBgSkin";
    else if (page.name == RCMainFrameEvent::NEW_DOCSHARING_PAGE.name)
        m_workspaceSkin = "zendry/DocSharingBgSkin";
    else
        return;
    emit arranged();
}

void RCMainFrameWebZendry::setSharingDefault()
{
    for (const char* kind : SHARED_KINDS) {
        if (isSelected(kind))
            return;
    }
    sharingButtonHandler("whiteboard", false);
}

// ---- Name labels ----

void RCMainFrameWebZendry::setUserNameLabel(int nodeID, const QString& name, bool visible)
{
    const Config& c = config();
    const bool isMine = nodeID == c.nodeID || (c.isInvisible() && isObservedTeacher(nodeID));
    m_others.removeIf([nodeID](const ReportedName& other) { return other.nodeID == nodeID; });
    if (isMine) {
        m_myName = name;
        m_myNameShown = visible;
        m_myNameNode = nodeID;
    } else {
        m_others.append({nodeID, name, visible});
        showOtherName(m_others.last());
    }
    emit namesChanged();
}

bool RCMainFrameWebZendry::myNameShown() const
{
    const auto* videos = qobject_cast<const RCVideoGroupWebZendry*>(m_videoGroup);
    return m_myNameShown && !(videos && videos->showsPicture(videos->myVideo()));
}

bool RCMainFrameWebZendry::otherNameShown() const
{
    const auto* videos = qobject_cast<const RCVideoGroupWebZendry*>(m_videoGroup);
    return m_otherNameShown && !(videos && videos->showsPicture(videos->otherVideo()));
}

void RCMainFrameWebZendry::showOtherName(const ReportedName& other)
{
    m_otherName = other.name;
    m_otherNameShown = other.shown;
    m_otherNameNode = other.nodeID;
}

// Only the label of the member who left changes: an observer leaving leaves the others' names alone, and a pupil who
// leaves a class of three hands the upper label to whoever else is still there.
void RCMainFrameWebZendry::cleanUserNameLabel(int nodeID)
{
    m_others.removeIf([nodeID](const ReportedName& other) { return other.nodeID == nodeID; });
    if (m_myNameNode == nodeID) {
        m_myName.clear();
    } else if (m_otherNameNode == nodeID) {
        if (m_others.isEmpty()) {
            m_otherName.clear();
            m_otherNameNode.reset();
        } else {
            showOtherName(m_others.last());
        }
    } else {
        return;
    }
    emit namesChanged();
}

// Nobody's leaving is told while the link is down: the class as it is now comes back with the link, row by row. The
// labels keep their names until then.
void RCMainFrameWebZendry::offline(const LinkFailure& failure)
{
    RCMainFrameWebNew::offline(failure);
    m_others.clear();
}

// ---- Camera and microphone ----

// A computer without a camera is told so at the press. With no microphone either nothing can open, and a button
// offering to close would tell the user that the class sees and hears her.
void RCMainFrameWebZendry::openMicCam()
{
    if (!_isCamOpen) {
        const bool hasCamera = !MediaDevices::cameraNames().isEmpty();
        if (!hasCamera)
            Alert::show(this, localized("MediaSettingCameraReasonNone"), localized("AlertInfo"));
        if (!hasCamera && MediaDevices::microphoneNames().isEmpty())
            return m_log.error("openMicCam, neither camera nor microphone");
        setCamOpen(true);
        send(RCMainFrameEvent::OPEN_MIC_CAM_ZENDRY);
        return;
    }
    setCamOpen(false);
    m_cameraOn = m_micOn = false;
    stopRecord();
    send(RCMainFrameEvent::CLOSE_MIC_CAM_ZENDRY);
}

// The button follows what the class confirms, also when the host opens or closes the devices. An opened camera
// brings the microphone with it, and a host may close the camera alone: the button offers to close while either is
// on, since the user is still heard.
void RCMainFrameWebZendry::selfCameraOpened()
{
    RCMainFrameWebNew::selfCameraOpened();
    m_cameraOn = m_micOn = true;
    followOwnDevices();
}

void RCMainFrameWebZendry::selfCameraClosed()
{
    RCMainFrameWebNew::selfCameraClosed();
    m_cameraOn = false;
    followOwnDevices();
}

void RCMainFrameWebZendry::selfMicOpened()
{
    RCMainFrameWebNew::selfMicOpened();
    m_micOn = true;
    followOwnDevices();
}

void RCMainFrameWebZendry::selfMicClosed()
{
    RCMainFrameWebNew::selfMicClosed();
    m_micOn = false;
    followOwnDevices();
}

void RCMainFrameWebZendry::followOwnDevices()
{
    if (const bool on = m_cameraOn || m_micOn; on != _isCamOpen)
        setCamOpen(on);
    // A microphone closed under an open camera sends no more levels, and the last one would stay lit as if the user
    // were heard. The meter rests until the microphone is back; its count of silence waits with it.
    else if (_isCamOpen && _micLevel && m_micOn != _micLevel->isRunning())
        m_micOn ? _micLevel->startUpdataMicLevel() : _micLevel->stopUpdataMicLevel();
}

// While the devices are open the two buttons show only under the pointer.
void RCMainFrameWebZendry::setCamOpen(bool open)
{
    _isCamOpen = open;
    m_followsPointer = open;
    m_videoControlsShown = !open;
    if (_micLevel)
        open ? _micLevel->startUpdataMicLevel() : _micLevel->stopUpdataMicLevel();
    emit videoControlsChanged();
}

void RCMainFrameWebZendry::showVideoControlButton()
{
    if (!m_followsPointer || m_videoControlsShown)
        return;
    m_videoControlsShown = true;
    emit videoControlsChanged();
}

void RCMainFrameWebZendry::hideVideoControlButton()
{
    if (!m_followsPointer || !m_videoControlsShown)
        return;
    m_videoControlsShown = false;
    emit videoControlsChanged();
}

// ---- The tool column and the title strip ----

void RCMainFrameWebZendry::onCleanButtonClick()
{
    const bool board = isSelected("whiteboard");
    bubble(RCMainFrameEvent::ACTIVATE_TOOL,
           {board ? ToolChoice::CLEAR_WHITEBOARD : ToolChoice::CLEAR_DOCUMENT, QString::number(currentTabID())});
}

void RCMainFrameWebZendry::onFullScreenButtonClick()
{
    m_fullScreenSelected = !m_fullScreenSelected;
    emit fullScreenChanged();
    if (page().available()) {
        page().callIfAvailable(m_log, m_fullScreenSelected ? "h5_FullSCreen" : "h5_exitFullScreen");
    } else if (auto* shownIn = qobject_cast<Stage*>(window())) {
        m_fullScreenSelected ? shownIn->showFullScreen() : shownIn->leaveFullScreen();
    }
}

void RCMainFrameWebZendry::h5_fullscreenStateCallBack()
{
    _isFullScreen = !_isFullScreen;
    m_fullScreenSelected = _isFullScreen;
    emit fullScreenChanged();
}

// ---- The document picker ----

RCDocument& RCMainFrameWebZendry::documentPicker()
{
    if (!_documentControlView) {
        _documentControlView = makeView<RCDocument>(this);
        _documentControlView->listen(RCMainFrameEvent::OPEN_DOCUMENT, this, &RCMainFrameWebZendry::uploadDocument);
        _documentControlView->listen(RCDocumentEvent::OPEN_DOCUMENT, this, &RCMainFrameWebZendry::openDocument);
    }
    return *_documentControlView;
}

void RCMainFrameWebZendry::showDocumentControlView()
{
    RCDocument& picker = documentPicker();
    picker.open(Popup::Modal);
    picker.center(this);
}

void RCMainFrameWebZendry::uploadDocument()
{
    send(RCMainFrameEvent::OPEN_DOCUMENT, {});
}

// The picker has closed itself by now.
void RCMainFrameWebZendry::openDocument(RCSharingBase* document)
{
    if (_documentControlView && _documentControlView->isOpen())
        _documentControlView->close();
    sharingButtonHandler("docshare", false);
    send(RCDocumentEvent::OPEN_DOCUMENT, document);
    sharegroup_sync_tabID();
}

void RCMainFrameWebZendry::disableSharing(bool disable)
{
    RCMainFrameWebNew::disableSharing(disable);
    if (disable && _documentControlView && _documentControlView->isOpen())
        _documentControlView->close();
}

void RCMainFrameWebZendry::addDocument(RCSharingBase* document, const QString& type)
{
    documentPicker().addDocument(document, type);
}

void RCMainFrameWebZendry::showDocUploadProcess(const UploadProgress& info)
{
    if (_documentControlView)
        _documentControlView->showDocProcess(int(info.process), info.type);
}

void RCMainFrameWebZendry::hideDocProcess()
{
    if (_documentControlView)
        _documentControlView->hideDocProcess();
}

void RCMainFrameWebZendry::prepareForQuit()
{
    RCMainFrameWebNew::prepareForQuit();
    m_sharingDefault.stop();
    // The devices close with the class, which reports no close to the frame: the meter would go on reading, and its
    // reminder would go on offering the settings of devices that are closed.
    if (_micLevel)
        _micLevel->stopUpdataMicLevel();
    if (_noVoicePrompt && _noVoicePrompt->isOpen())
        _noVoicePrompt->close();
    if (_documentControlView)
        _documentControlView->release(m_docshare);
}

// ---- The no-voice prompt ----

void RCMainFrameWebZendry::showNoVoicePrompt()
{
    if (!_isShowNoVoicePrompt)
        return;
    if (!_noVoicePrompt) {
        _noVoicePrompt = makeView<RCNoVoicePrompt>(this);
        _noVoicePrompt->setObjectName("noVoicePrompt");
        _noVoicePrompt->listen(RCNoVoicePrompt::SET, this, &RCMainFrameWebZendry::settingButtonClick);
        _noVoicePrompt->listen(RCNoVoicePrompt::NO_PROMPT, this, &RCMainFrameWebZendry::doNotShowPrompt);
        // The corner moves with the window's size; a prompt left behind would stand over the videos or beyond the
        // window until the next report.
        // A document's page bar comes and goes, and folds, without the area changing: the prompt follows it before
        // each frame is drawn.
        if (Stage* stage = Stage::current())
            connect(stage, &QQuickWindow::afterAnimating, _noVoicePrompt, [this] {
                if (_noVoicePrompt->isOpen())
                    placeNoVoicePrompt();
            });
        auto* middle = findChild<QQuickItem*>("middleGroup");
        for (QQuickItem* item :
             {findChild<QQuickItem*>("viewsDataSharing"), middle, middle ? middle->parentItem() : nullptr}) {
            if (!item)
                continue;
            for (auto moved :
                 {&QQuickItem::xChanged, &QQuickItem::yChanged, &QQuickItem::widthChanged, &QQuickItem::heightChanged})
                connect(item, moved, _noVoicePrompt, [this] {
                    if (_noVoicePrompt->isOpen())
                        placeNoVoicePrompt();
                });
        }
    }
    _noVoicePrompt->open();
    placeNoVoicePrompt();
}

// At the bottom right corner of the sharing area; above a document's page bar that lies there, whose fold toggle at
// its right end it would cover.
void RCMainFrameWebZendry::placeNoVoicePrompt()
{
    const auto* area = findChild<QQuickItem*>("viewsDataSharing");
    const Stage* stage = Stage::current();
    if (!area || !stage)
        return;
    const QSizeF size(_noVoicePrompt->implicitWidth(), _noVoicePrompt->implicitHeight());
    QPointF corner(area->width() - size.width(), area->height() - size.height());
    if (const QQuickItem* bar = shownChildNamed(area, "pageBar")) {
        const QRectF barBounds = bar->mapRectToItem(area, bar->boundingRect());
        if (barBounds.intersects(QRectF(corner, size)))
            corner.setY(std::min(corner.y(), barBounds.top() - size.height()));
    }
    const QPointF position = area->mapToItem(stage->popupLayer(), corner);
    if (_noVoicePrompt->position() != position)
        _noVoicePrompt->setPosition(position);
}

void RCMainFrameWebZendry::settingButtonClick()
{
    if (_noVoicePrompt)
        _noVoicePrompt->close();
    settingButtonClickEventHandler();
}

void RCMainFrameWebZendry::doNotShowPrompt()
{
    if (_noVoicePrompt)
        _noVoicePrompt->close();
    _isShowNoVoicePrompt = false;
}

} // namespace mirvala
