// The screen that plays one video file, with a title bar that hides itself.
#pragma once

#include "phone/popups/RCWifiAlert.h"
#include "phone/screens/PhoneScreen.h"
#include "streaming/ProgressivePlayer.h"

namespace mirvala {

class VideoItem;

/// Its screen data is the video's Resource. It pauses while Wi-Fi is gone.
class VideoView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title MEMBER m_title NOTIFY changed)
    Q_PROPERTY(bool titleShown MEMBER m_titleShown NOTIFY changed)
    Q_PROPERTY(bool failed MEMBER m_failed NOTIFY changed)
    Q_PROPERTY(QQuickItem* video READ video CONSTANT)

public:
    QQuickItem* video() const;

signals:
    void changed();

protected:
    VideoView();
    QString layoutFile() const override { return "Phone/VideoViewLayout.qml"; }
    void creationComplete() override;
    void destroy() override;

private:
    void onMetaData(const MediaFileInfo& info);
    void showTitle(bool shown);

    QString m_title = "分享";
    bool m_titleShown = true;
    bool m_failed = false;
    ProgressivePlayer m_player;
    VideoItem* m_video;
    RCWifiAlert m_wifiAlert;
    Timer m_hideTitleTimer{3s, Timer::Once, [this] { showTitle(false); }};
};

} // namespace mirvala
