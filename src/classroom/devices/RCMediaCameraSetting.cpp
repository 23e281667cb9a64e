/*
 * Shows the cameras found, previews the chosen one and passes the user's choices to the shared
 * media settings. Going on stage rescans the devices, then takes the camera those settings hold;
 * leaving the stage detaches the preview. A choice is marked by a flag, which updateSetting()
 * consumes to apply the change, bubble an event and store the settings. In guide mode the page
 * also switches its help panel and tells its host whether there is a picture.
 */
#include "classroom/devices/RCMediaCameraSetting.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "classroom/video/window/VideoUIComponent.h"
#include "foundation/Config.h"
#include "streaming/MediaDevices.h"

namespace mirvala {
namespace {

// Legend for the logged result: 0 normal, 1 no camera, 2 camera in use, 3 access refused by the
// user.
constexpr char RESULTS[] = ", 0：正常，1：没有摄像头，2：摄像头被占用，3：用户拒绝访问摄像头";
const QStringList RESOLUTIONS = {"160*120", "320*240", "640*480", "1280*720", "1920*1080"};

/// By the device rather than its name, which its twin bears too; -1 while it is pulled out.
int indexOf(const Camera* camera)
{
    for (int index = 0; index < MediaDevices::cameraNames().size(); ++index) {
        if (MediaDevices::camera(index) == camera)
            return index;
    }
    return -1;
}

} // namespace

RCMediaCameraSetting::RCMediaCameraSetting(bool guide)
    : DevicePage(guide, "RCMediaCameraSetting"), m_video(new VideoUIComponent(this))
{
    setObjectName("cameraSetting");
    // The quality caps the list: 2 offers the first three sizes, up to 640*480. The clamp keeps at
    // least one entry for a negative quality and at most all five for a high one.
    m_resolutions = RESOLUTIONS.mid(0, std::clamp(config().videoQuality + 1, 1, int(RESOLUTIONS.size())));
    m_resolutionIndex = mediaSettings().resolutionIndex;
    showStatus(WARNING, "MainFrameSettingGuideCameraBoxHelpOne");
}

bool RCMediaCameraSetting::showsResolution() const
{
    return !m_guideFlag && config().allowSettingResolution;
}

QQuickItem* RCMediaCameraSetting::preview() const
{
    return m_video;
}

void RCMediaCameraSetting::setDefault()
{
    const RCMediaSettings& settings = mediaSettings();
    m_log.info("setDefault, " + QString::number(settings.camIndex));
    m_selectedIndex = settings.camIndex;
    m_resolutionIndex = settings.resolutionIndex;
    // Drops a pending choice, so that the next updateSetting() does not apply it over the values
    // just read.
    m_cameraChanged = false;
    emit devicesChanged();
}

void RCMediaCameraSetting::addedToStage()
{
    m_log.info("onAddToStage");
    // The list comes first: getCamera() looks the camera up among the rescanned devices and picks
    // its failure reason by whether the list is empty.
    updateCameraList();
    getCamera();
}

void RCMediaCameraSetting::removedFromStage()
{
    m_log.info("onRemoveFromStage");
    m_video->attachCamera(nullptr);
}

void RCMediaCameraSetting::updateCameraList()
{
    m_log.info("updateCameraList start");
    mediaSettings().rescanDevices();
    const QStringList names = MediaDevices::cameraNames();
    if (names.isEmpty()) {
        onNoMediaVideoClik();
        setReason("MediaSettingCameraReasonNone");
        send(NO_CAMERA);
    } else {
        // Whether the camera to show is open, the store's camera tells next.
        setReason({});
        showStatus(WARNING, "MainFrameSettingGuideCameraBoxHelpOne");
        send(FIND_CAMERA);
    }
    // Views of the names are told only when the list differs, while devicesChanged goes out after
    // every scan.
    if (std::exchange(m_cameraNames, names) != names)
        emit namesChanged();
    emit devicesChanged();
    m_log.info("updateCameraList, " + names.join(','));
    m_log.info("updateCameraList end");
}

void RCMediaCameraSetting::getCamera()
{
    m_log.info("getCamera");
    m_camera = mediaSettings().camera;
    if (m_camera) {
        // The index is looked up afresh because plugging devices in or out shifts positions: a
        // camera at 1 moves to 0 when the one before it goes. A result of -1 means that it is
        // chosen but absent, which the guide treats as having no picture.
        m_selectedIndex = indexOf(m_camera);
        // A chosen camera that is pulled out stays the chosen one and films again once it is back, but shows nothing
        // meanwhile.
        if (m_selectedIndex >= 0)
            setReason({});
        if (m_guideFlag && m_selectedIndex >= 0) {
            showStatus(SUCCESS, "MediaSettingCameraBoxCameraPictureSuccess");
            send(GET_IMAGE);
        } else if (m_guideFlag) {
            onNoMediaVideoClik();
            setReason("MediaSettingCameraReasonUnplugged");
            send(NO_IMAGE);
        }
        attachPreview();
    } else if (m_guideFlag) {
        onNoMediaVideoClik();
        setReason(m_cameraNames.isEmpty() ? "MediaSettingCameraReasonNone" : "MediaSettingCameraReasonNotChosen");
        send(NO_IMAGE);
    }
    emit devicesChanged();
}

void RCMediaCameraSetting::attachPreview()
{
    // Detaching first makes the preview start over even when the camera is the same object as
    // before.
    m_video->attachCamera(nullptr);
    m_video->attachCamera(m_camera);
}

void RCMediaCameraSetting::onNoMediaVideoClik()
{
    showHelpGroup();
}

void RCMediaCameraSetting::cameraListClickHandler()
{
    m_log.info("cameraListClickHandler");
    // Scans again on the click, so that the choice is made from the cameras present now.
    updateCameraList();
    getCamera();
}

void RCMediaCameraSetting::cameraListChangeHandler(int index)
{
    m_log.info("cameraListChangeHandler");
    // A place that no camera holds would take the camera from the class and the stored name with it.
    if (index < 0 || index >= m_cameraNames.size())
        return m_log.warn("cameraListChangeHandler, no camera at " + QString::number(index));
    m_selectedIndex = index;
    m_cameraChanged = true;
    // Has to run before the camera is read below: it writes the new index into the settings and
    // has them fetch the camera.
    updateSetting();
    m_camera = mediaSettings().camera;
    if (!m_camera)
        return;
    setReason({});
    if (m_guideFlag) {
        showStatus(SUCCESS, "MediaSettingCameraBoxCameraPictureSuccess");
        send(GET_IMAGE);
    }
    attachPreview();
    emit devicesChanged();
}

void RCMediaCameraSetting::camResolutionChangeHandler(int index)
{
    m_log.info("camResolution_changeHandler");
    m_resolutionIndex = index;
    m_resolutionChanged = true;
    updateSetting();
}

void RCMediaCameraSetting::updateSetting()
{
    RCMediaSettings& settings = mediaSettings();
    // Each flag is cleared before its event bubbles, so a listener that leads back here does not
    // apply the same change twice.
    if (std::exchange(m_cameraChanged, false)) {
        m_log.info("updateSetting, camera changed");
        settings.camIndex = m_selectedIndex;
        settings.action = RCMediaSettings::SET_CAMERA;
        const auto result = settings.getCamera();
        m_log.info("updateSetting return:" + QString::number(result) + RESULTS);
        bubble(RCSettingEvent::NAME);
    }
    if (std::exchange(m_resolutionChanged, false)) {
        settings.resolutionIndex = m_resolutionIndex;
        // Both changes share the one action field, so it is set anew before each event; with both
        // pending, the camera's event goes out first, under its own action.
        settings.action = RCMediaSettings::SET_RESOLUTION;
        settings.setResolution();
        bubble(RCSettingEvent::NAME);
    }
    store(RCMediaSettings::SAVE_CAMERA);
    emit devicesChanged();
}

} // namespace mirvala
