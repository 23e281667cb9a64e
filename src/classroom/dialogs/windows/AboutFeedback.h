// Which build runs, and a remark for the makers of the service.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

#include <QColor>

namespace mirvala {

/// The version, revision and date of the build, set once.
class RCAbout : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QStringList lines MEMBER m_lines CONSTANT)

public:
    RCAbout();

protected:
    QString layoutFile() const override { return "Dialogs/RCAboutLayout.qml"; }

private:
    QStringList m_lines;
};

/// Sending raises RCFeedbackEvent::NAME with the remark and the contact, empties both and closes. What was typed
/// stays while the popup is closed by its title bar.
class RCFeedback : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString remark MEMBER m_remark NOTIFY textsChanged)
    Q_PROPERTY(QString contact MEMBER m_contact NOTIFY textsChanged)
    Q_PROPERTY(QColor labelColor MEMBER m_labelColor CONSTANT)

public:
    static constexpr char SEPARATOR[] = ",联系方式：";

    RCFeedback();

    Q_INVOKABLE void commit();
    /// What was last sent did not arrive: the user is told why, and finds the remark and the contact back in the
    /// fields, unless he has typed anew since.
    void notSent(const QString& reason);

signals:
    void textsChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCFeedbackLayout.qml"; }

private:
    QString m_remark;
    QString m_contact;
    QString m_sentRemark;
    QString m_sentContact;
    QColor m_labelColor;
};

} // namespace mirvala
