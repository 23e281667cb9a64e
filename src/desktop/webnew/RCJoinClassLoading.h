// The bar above the status line while a class is being joined.
#pragma once

#include "runtime/Clock.h"
#include "toolkit/View.h"

namespace mirvala {

/// It shows no real progress: each time it is put on screen its fill grows once from empty to full in two seconds,
/// eased in and out, and then stays full until the frame replaces the connecting view.
class RCJoinClassLoading : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(qreal fillWidth READ fillWidth NOTIFY fillWidthChanged)

public:
    static constexpr qreal TRACK_WIDTH = 345;
    static constexpr int FILL_DURATION_MS = 2000;

    RCJoinClassLoading();

    qreal fillWidth() const { return m_fillWidth; }
    bool filling() const { return m_fill.isRunning(); }

signals:
    void fillWidthChanged();

protected:
    QString layoutFile() const override { return "Desktop/RCJoinClassLoadingLayout.qml"; }
    void addedToStage() override;
    void removedFromStage() override;

private:
    void setFillWidth(qreal width);
    void step();

    // The fill runs on the Clock, as every timer does: Qt's own animations stop with warnings when their window's
    // driver has not started, as when the classroom replaces the connecting view within the first frames.
    Millis m_started{};
    Timer m_fill{16ms, Timer::Repeating, [this] { step(); }};
    qreal m_fillWidth = 0;
};

} // namespace mirvala
