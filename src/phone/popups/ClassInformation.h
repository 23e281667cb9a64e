// The class-information pieces: the more-buttons panel, the class tip, signing in, and feedback or report.
#pragma once

#include "toolkit/popups/Popup.h"

namespace mirvala {

/// Sends RCMobileEvent::CLASS_NOTIFICATION, FEEDBACK and REPORT.
class RCMoreButtonsWindow : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    Q_INVOKABLE void choose(const QString& entry);

protected:
    QString layoutFile() const override { return "Phone/RCMoreButtonsWindowLayout.qml"; }
};

/// A text and a button that closes it; 70 % of the screen wide and half as high as it.
class MessageWindow : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title MEMBER m_title CONSTANT)
    Q_PROPERTY(QString message MEMBER m_message CONSTANT)

protected:
    MessageWindow(const QString& title, const QString& message);
    QString layoutFile() const override { return "Phone/MessageWindowLayout.qml"; }

private:
    QString m_title;
    QString m_message;
};

class RCPopupTipWindow : public MessageWindow {
    Q_OBJECT

protected:
    RCPopupTipWindow();
};

class RCPopupSignWindow : public MessageWindow {
    Q_OBJECT

protected:
    RCPopupSignWindow();
};

/// Covers the screen. It sends nothing anywhere.
class RCPopupFeedAndReportWindow : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QStringList reasons READ reasons CONSTANT)
    Q_PROPERTY(QStringList chosen MEMBER m_chosen NOTIFY chosenChanged)

public:
    QString title() const;
    QStringList reasons() const;
    Q_INVOKABLE void toggle(const QString& reason);

signals:
    void chosenChanged();

protected:
    explicit RCPopupFeedAndReportWindow(bool ifReport = false);
    QString layoutFile() const override { return "Phone/RCPopupFeedAndReportWindowLayout.qml"; }

private:
    bool m_ifReport;
    QStringList m_chosen;
};

} // namespace mirvala
