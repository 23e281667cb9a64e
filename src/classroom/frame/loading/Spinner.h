// A circle of ticks that light up in turn and fade.
#pragma once

#include "runtime/Clock.h"

#include <QQuickItem>

namespace mirvala {

class Spinner : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int numTicks MEMBER m_numTicks NOTIFY shapeChanged)
    Q_PROPERTY(qreal size MEMBER m_size NOTIFY shapeChanged)
    /// -1 is a tenth of the size.
    Q_PROPERTY(int tickWidth MEMBER m_tickWidth NOTIFY shapeChanged)
    Q_PROPERTY(QColor tickColor MEMBER m_tickColor NOTIFY shapeChanged)
    /// Milliseconds for one turn.
    Q_PROPERTY(int speed MEMBER m_speed NOTIFY speedChanged)
    /// Milliseconds in which a tick fades; 1 is six tenths of a turn.
    Q_PROPERTY(int fadeSpeed MEMBER m_fadeSpeed NOTIFY speedChanged)
    Q_PROPERTY(bool autoPlay MEMBER m_autoPlay)

public:
    explicit Spinner(QQuickItem* parent = nullptr);

    bool isPlaying() const { return m_timer.isRunning(); }
    void play();
    void stop() { m_timer.stop(); }

signals:
    void shapeChanged();
    void speedChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;

private:
    Millis interval() const;
    void lightNextTick();

    int m_numTicks = 12;
    qreal m_size = 100;
    int m_tickWidth = 8;
    QColor m_tickColor{0x66AAFF};
    int m_speed = 1000;
    int m_fadeSpeed = 600;
    bool m_autoPlay = true;

    QList<QQuickItem*> m_ticks;
    int m_turnCount = 0;
    Timer m_timer{0ms, Timer::Repeating, [this] { lightNextTick(); }};
};

} // namespace mirvala
