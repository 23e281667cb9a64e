// Plays one tab's music in step with the class, and shows it on the music panel. Positions are in milliseconds.
#pragma once

#include "classroom/media/playback/SharedPlayback.h"
#include "streaming/ProgressivePlayer.h"

#include <QPointer>

namespace mirvala {

class Alert;
class RCBackgroundMusic;

/// What the user does on the panel is only reported: the record that comes back starts or stops the sound.
class MusicPlayback : public SharedPlayback {
public:
    MusicPlayback(int tabID, QString name, const QUrl& address, RCBackgroundMusic& panel, Report report);

    void play() override;
    void pause() override;
    void seek(double position) override;
    void init(double position) override;

private:
    void reportPosition() override;
    void correctDrift() override;
    void listenToPanel();
    void requestPause(int curId);
    void onEnded();
    void onFailed(const MediaFileError& error);
    void alertError();

    double position() const;
    void jumpTo(double position);
    bool isOnPanel() const;

    int m_tabID;
    QString m_name;
    RCBackgroundMusic& m_panel;
    ProgressivePlayer m_sound;
    QPointer<Alert> m_errorAlert;
};

} // namespace mirvala
