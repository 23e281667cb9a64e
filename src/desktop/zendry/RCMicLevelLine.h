// The meter of the user's own microphone at the foot of the tool column, and the prompt it leads to.
#pragma once

#include "foundation/Config.h"
#include "runtime/Clock.h"
#include "toolkit/popups/Popup.h"

#include <QColor>

namespace mirvala {

/// Ten bars that light from the bottom, two per step of the level. It reads the level samples every 200 ms while
/// it runs and raises RCMainFrameEvent::NO_VOICE_ZENDRY after fifty silent samples of the user in a row; the count
/// goes on across a stop and a start, and only a sound or a report resets it.
class RCMicLevelLine : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(int shownLevel READ shownLevel NOTIFY levelChanged)
    /// isLit for each bar, from the top: what the layout draws.
    Q_PROPERTY(QList<bool> lit READ lit NOTIFY levelChanged)
    Q_PROPERTY(QColor levelFillColor MEMBER _levelFillColor CONSTANT)
    Q_PROPERTY(QColor levelBackgroundColor MEMBER _levelBackgroundColor CONSTANT)
    Q_PROPERTY(QString micLogo MEMBER _micLogo CONSTANT)

public:
    static constexpr int SILENT_SAMPLES = 50;
    static constexpr int BARS = 10;

    RCMicLevelLine();

    void startUpdataMicLevel();
    /// Also shows no bar lit.
    void stopUpdataMicLevel();
    bool isRunning() const { return _timerUpdateMicLevel.isRunning(); }

    /// The step, 0 to 5, that a level of 0 to 100 shows.
    static int stepOf(double level);
    int shownLevel() const { return m_shownLevel; }
    int noVoiceTime() const { return _noVoiceTime; }
    /// Whether the bar at this position, 0 at the top, is lit.
    bool isLit(int bar) const { return bar >= BARS - 2 * m_shownLevel; }
    QList<bool> lit() const
    {
        QList<bool> bars;
        for (int bar = 0; bar < BARS; ++bar)
            bars << isLit(bar);
        return bars;
    }

signals:
    void levelChanged();

protected:
    QString layoutFile() const override { return "Desktop/RCMicLevelLineLayout.qml"; }

private:
    void onTick();
    void showLevel(int step);
    void takeLevel(double level);

    int _noVoiceTime = 0;
    int m_shownLevel = 0;
    QColor _levelFillColor;
    QColor _levelBackgroundColor;
    QString _micLogo;
    ChainTable<RCMicLevelInfo>::Reader m_levels{config().micLevelChainTable};
    Timer _timerUpdateMicLevel{200ms, Timer::Repeating, [this] { onTick(); }};
};

/// A small note at the corner of the sharing area, with a link to the device settings and one that stops these
/// notes. The links raise SET and NO_PROMPT; the owner decides what follows.
class RCNoVoicePrompt : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    static constexpr Topic<> SET{"noVoice.set"};
    static constexpr Topic<> NO_PROMPT{"noVoice.noPrompt"};

    Q_INVOKABLE void setButton() { send(SET); }
    Q_INVOKABLE void noPromptButton() { send(NO_PROMPT); }

protected:
    QString layoutFile() const override { return "Desktop/RCNoVoicePromptLayout.qml"; }
};

} // namespace mirvala
