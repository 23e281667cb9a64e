// The progress bar of a recorded class: plays, pauses, seeks and resets the recording, and starts a replay as live.
#pragma once

#include "classroom/recording/RCRecordSeekEvent.h"
#include "foundation/Log.h"
#include "runtime/Clock.h"
#include "toolkit/View.h"

namespace mirvala {

/// Plays nothing itself: it follows the play time that the recorded stream's cell writes into the configuration,
/// and tells its mediator what the user does.
class RCRecordProcessHslider : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(double sliderValue READ value NOTIFY changed)
    Q_PROPERTY(double sliderMaximum READ maximum NOTIFY changed)
    Q_PROPERTY(QString timeText MEMBER m_timeText NOTIFY changed)
    Q_PROPERTY(bool playing READ playSelected NOTIFY changed)
    Q_PROPERTY(bool sliderEnabled MEMBER m_sliderEnabled NOTIFY changed)
    Q_PROPERTY(bool seekButtonsEnabled MEMBER m_seekButtonsEnabled NOTIFY changed)
    Q_PROPERTY(bool seekButtonsVisible MEMBER m_seekButtonsVisible NOTIFY changed)
    Q_PROPERTY(double bufferWidth MEMBER m_bufferWidth NOTIFY changed)
    Q_PROPERTY(bool revealed MEMBER m_revealed NOTIFY changed)
    /// How far the bar has slid out of view: 0 shown, 1 gone.
    Q_PROPERTY(double slide MEMBER m_slide NOTIFY changed)
    Q_PROPERTY(int fontSizeAdapter READ fontSizeAdapter CONSTANT)
    Q_PROPERTY(int xAdapter READ xAdapter CONSTANT)
    Q_PROPERTY(int hgapAdapter READ hgapAdapter CONSTANT)
    Q_PROPERTY(int vgapAdapter READ vgapAdapter CONSTANT)
    Q_PROPERTY(bool hovered MEMBER m_hovered NOTIFY hoveredChanged)
    Q_PROPERTY(double fixedX READ fixedX WRITE setFixedX NOTIFY changed)
    Q_PROPERTY(double fixedY READ fixedY WRITE setFixedY NOTIFY changed)

public:
    static constexpr Millis FRAME = 40ms;
    static constexpr Millis SEEK_DELAY = 300ms;
    static constexpr Millis CLICK_SETTLE = 500ms;
    static constexpr Millis EFFECT = 300ms;
    static constexpr double REWIND_MARGIN = 0.3;
    /// Seconds: a step that the whole seconds of the times beside the slider show, which a drag never snaps to.
    static constexpr double KEY_STEP = 5;

    RCRecordProcessHslider();
    ~RCRecordProcessHslider() override;

    void ready();
    void initStart();
    /// The play toggle's click.
    Q_INVOKABLE void StartPlay();
    void resetParam();
    /// As a click on the reset button.
    Q_INVOKABLE void resetInterface();
    Q_INVOKABLE void rewindClick();
    Q_INVOKABLE void forwardClick();
    Q_INVOKABLE void thumbPress();
    Q_INVOKABLE void thumbRelease();
    /// The user has moved the slider to `position`.
    Q_INVOKABLE void thumbChanges(double position);
    /// A press on the slider that moved nothing.
    Q_INVOKABLE void sliderClick();
    /// An arrow key on the slider: a step of `KEY_STEP` forward (1) or back (-1), as a drag there would go.
    Q_INVOKABLE void keyStep(int direction);
    void showEffect();
    void hideEffect();
    /// A bar that slides in stands at once where it comes to rest, so that a press aimed there reaches its control.
    void settleEffect();
    void seekXMLDotData(double t);
    void seekXML(double t);
    void togglePause() { setPaused(!m_paused); }
    void startHSliderFrame();
    void stopHSliderFrame();
    void Dispose();
    bool isDisposed() const { return m_disposed; }

    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    double value() const { return m_value; }
    void setValue(double value);
    double maximum() const { return m_maximum; }
    void setMaximum(double maximum);
    void setXmlDuration(double duration);
    void setVideoDuration(double duration);
    QList<double> tickValues() const { return m_tickValues; }
    void setTickValues(const std::optional<QList<double>>& ticks);
    bool isEnd() const { return m_isEnd; }
    void setIsEnd(bool end);
    double bytesLoaded() const { return m_bufferWidth; }
    void setBytesLoaded(double width);
    double videoTime() const;
    void setVideoTime(double time);
    bool allowRuning() const;
    void setAllowRuning(bool allow);
    bool isReady() const { return m_isReady; }
    bool playSelected() const { return m_playSelected; }
    bool sliderEnabled() const { return m_sliderEnabled; }
    bool seekButtonsEnabled() const { return m_seekButtonsEnabled; }
    bool seekButtonsVisible() const { return m_seekButtonsVisible; }
    bool revealed() const { return m_revealed; }
    bool isSeekPending() const { return m_timerSeek.isRunning(); }
    double playPosition() const { return m_playPosition; }

    bool isVedioPaused = false;
    bool isVedioSeeked = false;
    double fixedX() const { return m_fixedX; }
    void setFixedX(double x);
    double fixedY() const { return m_fixedY; }
    void setFixedY(double y);

    int fontSizeAdapter() const { return isRecordPlayer() ? 12 : 10; }
    int xAdapter() const { return isRecordPlayer() ? 14 : 5; }
    int hgapAdapter() const { return isRecordPlayer() ? 80 : 15; }
    int vgapAdapter() const { return isRecordPlayer() ? 16 : 5; }

    /// "mm:ss", the minutes uncapped.
    Q_INVOKABLE static QString formatTime(double seconds);
    /// The pointer is over the bar.
    bool hovered() const { return m_hovered; }

signals:
    void changed();
    void hoveredChanged();

protected:
    QString layoutFile() const override { return "Recording/RCRecordProcessHsliderLayout.qml"; }
    void addedToStage() override;

private:
    static bool isRecordPlayer();
    void creationComplete();
    void play();
    void pause();
    void resume();
    void goOn();
    void seekControls(bool on);
    void onFrame();
    void showValue(double value);
    void setSliderValue(double value);
    void onSeekTimer();
    void nextFrame(std::function<void()> action);

    bool m_paused = true;
    bool m_isEnd = true;
    bool m_isReady = false;
    bool m_disposed = false;
    bool m_completed = false;
    bool m_playSelected = false;
    bool m_sliderEnabled = false;
    bool m_seekButtonsEnabled = false;
    bool m_seekButtonsVisible = true;
    bool m_revealed = false;
    bool m_hovered = false;
    /// The stream stood paused when a rewind or forward began: the jump plays it again.
    bool m_resumesAfterSeek = false;
    double m_value = 0;
    double m_maximum = 0;
    double m_playPosition = 0;
    double m_videoTime = 0;
    double m_xmlDuration = 0;
    double m_videoDuration = 0;
    double m_bufferWidth = 0;
    double m_fixedX = -1;
    double m_fixedY = -1;
    QList<double> m_tickValues;
    QString m_timeText = "00:00/00:00";
    int thumbPress_type = 0;
    int thumbChanges_type = 0;
    int m_keyStepsPending = 0;
    int m_keyStepPressType = 0;
    Timer m_frame{FRAME, Timer::Repeating, [this] { onFrame(); }};
    Timer m_timerSeek{SEEK_DELAY, Timer::Once, [this] { onSeekTimer(); }};
    void stepSlide();
    double m_slide = 0;
    Timer m_hideEnd{EFFECT, Timer::Once, [this] { setVisible(false); }};
    Timer m_slideStep{20ms, Timer::Repeating, [this] { stepSlide(); }};
    Log m_log{"RecordProcessHslider"};
};

} // namespace mirvala
