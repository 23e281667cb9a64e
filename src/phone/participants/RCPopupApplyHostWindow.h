// The popup in which a participant types the class's host key to become its host.
#pragma once

#include "classroom/dialogs/windows/RCGrabHost.h"
#include "toolkit/popups/Popup.h"

namespace mirvala {

class Toaster;

/// A key that the portal accepts raises USER_OPERATION with APPLYHOST. While the answer is awaited the popup asks
/// nothing more; when none comes, what was typed stays for another try. It serves one showing.
class RCPopupApplyHostWindow : public Popup {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString password MEMBER m_password NOTIFY passwordChanged)

public:
    Q_INVOKABLE void confirm();

signals:
    void passwordChanged();

protected:
    /// The toaster is the owner's, so that the last toast outlives the popup.
    explicit RCPopupApplyHostWindow(Toaster& toaster) : m_toaster(toaster) {}
    void init() override;
    QString layoutFile() const override { return "Phone/RCPopupApplyHostWindowLayout.qml"; }

private:
    void answered(std::optional<bool> accepted);
    void refuse();

    Toaster& m_toaster;
    QString m_password;
    bool m_isChecking = false;
    HostPasswordCheck m_check;
};

} // namespace mirvala
