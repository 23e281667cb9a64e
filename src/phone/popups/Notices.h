// The phone's full-screen messages: the notice, which closes itself, and the alert, which only reports its answer.
#pragma once

#include "toolkit/popups/Popup.h"

namespace mirvala {

/// Covers the screen. Its box turns if the frame is in landscape when it is first shown, and keeps that turn.
class NoticePopup : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString noticeText MEMBER m_noticeText CONSTANT)
    Q_PROPERTY(bool showTwoBtns MEMBER m_showTwoBtns CONSTANT)
    Q_PROPERTY(bool turned READ isTurned NOTIFY turnedChanged)

public:
    bool isTurned() const { return m_turned.value_or(false); }
    /// The only button of the one-button form counts as cancelling.
    Q_INVOKABLE virtual void answer(bool accepted) = 0;

signals:
    void turnedChanged();

protected:
    NoticePopup(const QString& noticeText, bool showTwoBtns);
    QString layoutFile() const override { return "Phone/NoticeLayout.qml"; }
    void addedToStage() override;

private:
    QString m_noticeText;
    bool m_showTwoBtns;
    std::optional<bool> m_turned;
};

class RCPopupNoticeWindow : public NoticePopup {
    Q_OBJECT

public:
    void answer(bool) override;

protected:
    /// The callback runs after the notice has closed.
    explicit RCPopupNoticeWindow(const QString& noticeText, std::function<void()> callBack = {});

private:
    std::function<void()> m_callBack;
};

/// Sends RCMobileEvent::OK_ALERT_WINDOW or CLOSE_ALERT_WINDOW, and stays until its owner closes it.
class RCPopupNoticeAlert : public NoticePopup {
    Q_OBJECT

public:
    void answer(bool accepted) override;

protected:
    explicit RCPopupNoticeAlert(const QString& noticeText, bool showTwoBtns = false);
};

} // namespace mirvala
