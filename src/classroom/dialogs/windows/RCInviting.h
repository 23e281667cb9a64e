// The host's invitation: the join addresses of the class, each with a copy button.
#pragma once

#include "toolkit/popups/RCPopupBase.h"

#include <QImage>

namespace mirvala {

/// Each opening shows Config's join addresses as they are then. The mail section is built and kept hidden; its list
/// holds at most MAX_INVITE_ADDRESS addresses (RCEmailAddressGroup rows), and sending raises RCInviteEvent::NAME with
/// each address followed by ";".
class RCInviting : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString hostURL MEMBER m_hostURL NOTIFY addressesChanged)
    Q_PROPERTY(QString normalURL MEMBER m_normalURL NOTIFY addressesChanged)
    Q_PROPERTY(bool showsHostRow MEMBER m_showsHostRow CONSTANT)
    Q_PROPERTY(QString entry MEMBER m_entry NOTIFY entryChanged)
    Q_PROPERTY(QString entryPrompt MEMBER m_entryPrompt NOTIFY entryChanged)
    Q_PROPERTY(QStringList addresses READ addresses NOTIFY addressesChanged)
    Q_PROPERTY(QImage qrCode MEMBER m_qrCode NOTIFY qrCodeChanged)

public:
    static constexpr int MAX_INVITE_ADDRESS = 6;

    RCInviting();

    /// Encodes the text as the QR code that the popup holds, without placing it.
    void generateQRCode(const QString& text);
    const QImage& qrCode() const { return m_qrCode; }

    Q_INVOKABLE void copy(const QString& address) const;
    Q_INVOKABLE void addAddress();
    Q_INVOKABLE void removeAddress(int index);
    Q_INVOKABLE void sendInvitation();

    const QString& entry() const { return m_entry; }
    void setEntry(const QString& text);
    const QString& entryPrompt() const { return m_entryPrompt; }
    const QStringList& addresses() const { return m_addresses; }

signals:
    void addressesChanged();
    void entryChanged();
    void qrCodeChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCInvitingLayout.qml"; }
    void addedToStage() override;

private:
    QString m_hostURL;
    QString m_normalURL;
    bool m_showsHostRow;
    QString m_entry;
    QString m_entryPrompt;
    QStringList m_addresses;
    QImage m_qrCode;
};

/// The QR code of a text, one pixel a module, in black on white.
QImage createQRCode(const QString& text);

} // namespace mirvala
