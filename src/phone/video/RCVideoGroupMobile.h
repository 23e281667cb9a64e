// The phone classroom's video area: a big window, a small overlay, and the controls for the own devices.
#pragma once

#include "classroom/video/RCVideoGroupBase.h"
#include "phone/video/SettingsMobile.h"
#include "phone/video/VideoWindows.h"

namespace mirvala {

struct Gesture;

/// The full-screen toggle raises RCMobileEvent::SWITCH_VIDEO_SCREEN, on which the frame turns and calls reSize(), and
/// then AppInfoEvent::CHANGE_MOBILE_VIDEO, on which the class learns the new direction.
class RCVideoGroupMobile : public RCVideoGroupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(mirvala::VideoWindows* windows MEMBER m_windows CONSTANT)
    Q_PROPERTY(mirvala::SettingsMobile* settingsView MEMBER m_settingsView CONSTANT)
    Q_PROPERTY(bool showsPlaceholder MEMBER m_showsPlaceholder NOTIFY changed)
    Q_PROPERTY(bool isLandscape READ isLandscape NOTIFY changed)
    Q_PROPERTY(qreal switchButtonLeft READ switchButtonLeft NOTIFY changed)
    Q_PROPERTY(bool canSwitchCamera READ canSwitchCamera NOTIFY changed)
    /// How long the turned pictures are: the display's height, which the frame may reach beyond.
    Q_PROPERTY(qreal landscapeLength READ landscapeLength CONSTANT)

public:
    void receiveVideo(int channelID, const ChannelOwner& owner, bool on) override;
    void changeMobileVideoState(bool landscape, int nodeID) override;
    void updateSettings() override;
    void removeAllVideoCell() override;

    /// Starts or stops taking pictures from every played stream; the sound goes on.
    void receiveVideoData(bool on);
    /// Fits the cells to Config::mobileLandscapeStatus. The group itself is sized by the slot that holds it.
    void reSize();

    bool isLandscape() const;
    qreal switchButtonLeft() const;
    static qreal landscapeLength();
    bool canSwitchCamera() const;
    Q_INVOKABLE void switchCamera();
    Q_INVOKABLE void switchVideoScreenButtonHandler();

signals:
    void changed();

protected:
    void init() override;
    QString layoutFile() const override { return "Phone/RCVideoGroupMobileLayout.qml"; }
    RCVideoWndCell* makeCell(const CellClips& clips, const QString& confID, int channelID) override;
    void addVideoCell(RCVideoWndCell& cell, const ChannelOwner& owner) override;
    void removeVideoCell(int channelID) override;

private:
    void onGesture(const Gesture& gesture);

    VideoWindows* m_windows = nullptr;
    SettingsMobile* m_settingsView = nullptr;
    bool m_showsPlaceholder = true;
};

} // namespace mirvala
