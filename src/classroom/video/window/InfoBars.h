// The two thin bars over a video window's picture: the stream's rate at the top, the user's name at the bottom.
#pragma once

#include "runtime/Clock.h"
#include "toolkit/View.h"

namespace mirvala {

class InfoBar : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    /// The bars are designed in desktop pixels, which are too small for a phone.
    Q_PROPERTY(qreal unit READ unit CONSTANT)

public:
    static qreal unit();

signals:
    void changed();
};

class TopInfoBar : public InfoBar {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool showsDetails MEMBER m_showsDetails CONSTANT)
    Q_PROPERTY(QString info READ info NOTIFY changed)
    Q_PROPERTY(QString signalSkin READ signalSkin NOTIFY changed)

public:
    TopInfoBar();

    QString info() const { return m_info; }
    void setInfo(const QString& info);

    /// The share of the video that is delivered, in percent.
    void setSignal(int percent);
    QString signalSkin() const { return QString("video/Signal0%1BgSkin").arg(m_level); }

protected:
    QString layoutFile() const override { return "Video/TopInfoBarLayout.qml"; }

private:
    bool m_showsDetails;
    QString m_info;
    int m_level = 5;
};

class BottomInfoBar : public InfoBar {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString userName MEMBER m_userName NOTIFY changed)
    Q_PROPERTY(bool cutsName MEMBER m_cutsName CONSTANT)
    Q_PROPERTY(bool showsTime MEMBER m_showsTime CONSTANT)
    Q_PROPERTY(QString onStageTime READ onStageTime NOTIFY changed)

public:
    BottomInfoBar();

    /// Also starts the count of the time on stage anew.
    void setUserName(const QString& name);
    QString onStageTime() const;
    void setOnStageTime(int seconds);
    /// Stops the count for good.
    void release();

protected:
    QString layoutFile() const override { return "Video/BottomInfoBarLayout.qml"; }

private:
    QString m_userName;
    bool m_cutsName;
    bool m_showsTime;
    bool m_released = false;
    int m_onStageSeconds = 0;
    /// A tick after a sleep or a stall stands for every second that passed.
    Timer m_onStageTimer{1s, Timer::Repeating, [this] { setOnStageTime(m_onStageSeconds + m_onStageTimer.periods()); }};
};

} // namespace mirvala
