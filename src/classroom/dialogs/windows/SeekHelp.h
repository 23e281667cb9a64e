// Ways to reach the service's support staff: a messenger chat with a support number, and a telephone number.
#pragma once

#include "foundation/Log.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// Opens contact links through the system. Only http and https addresses open; what goes into a query is
/// percent-encoded.
namespace ContactLinks {

/// The messenger's chat link for a number: "Message/?uin=...&websiteName=...&Menu=yes" after the configured link.
QUrl messengerChat(const QString& number);
/// Whether the settings name a messenger page that may open. A school that names none, as a default install does,
/// is offered no messenger call: its buttons would open nothing.
bool messengerOpens();
/// Reorders Config's messenger numbers at random and opens a chat with the first one. False, and a logged error,
/// when there is no number or the link may not open; a system without a browser is told of over `asker`.
bool callMessenger(const Log& log, QObject* asker);

} // namespace ContactLinks

/// The lines and their numbering are those of the first build; only the telephone number follows Config at each
/// opening. Each messenger call first raises RCInviteEvent::NAME with Config's help mail address.
class RCSeekHelp : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool hasMessenger MEMBER m_hasMessenger CONSTANT)
    Q_PROPERTY(bool hasPhone MEMBER m_hasPhone CONSTANT)
    Q_PROPERTY(QString phoneNumber MEMBER m_phoneNumber NOTIFY phoneNumberChanged)

public:
    RCSeekHelp();

    Q_INVOKABLE void qqButtonCliclHandler();

signals:
    void phoneNumberChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCSeekHelpLayout.qml"; }
    void addedToStage() override;

private:
    bool m_hasMessenger;
    bool m_hasPhone;
    QString m_phoneNumber;
    Log m_log{"RCSeekHelp"};
};

/// The messenger's two call buttons under the help of a device page in the setup guide. Unlike the popup it asks
/// nobody to join the class.
class RCCallQQForGuid : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")

public:
    Q_INVOKABLE void qqButtonCliclHandler();

protected:
    QString layoutFile() const override { return "Dialogs/RCCallQQForGuidLayout.qml"; }

private:
    Log m_log{"RCCallQQForGuid"};
};

} // namespace mirvala
