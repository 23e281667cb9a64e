// Where a participant applies for the host role with the host password, which the portal checks.
#pragma once

#include "runtime/Http.h"
#include "toolkit/popups/RCPopupBase.h"

namespace mirvala {

/// Asks the portal whether a password is the class's host key; the key itself never reaches this client. It
/// answers once per question, with nothing when the portal cannot be reached or answers nonsense.
class HostPasswordCheck : public QObject {
public:
    static constexpr char PATH[] = "/qz/meeting/checkHostPassword.do";

    using Answer = std::function<void(std::optional<bool> accepted)>;

    /// A new question ends the one before it. `accepted` is empty when no answer came.
    void check(const QString& password, Answer answer);
    /// Drops the question that is out, if any: its answer is never given.
    void cancel();

private:
    http::Handle m_request;
};

/// Submitting hands the password to the check; an accepted one raises PASSWORD_CORRECT and closes the dialog, a
/// refused one empties the field. While the answer is awaited the dialog asks nothing more; when none comes, the
/// password stays and a hint says that it could not be checked. An owner that vetoes PASSWORD_CORRECT keeps the
/// dialog open with the password and a hint that there is no connection. Closing it withdraws a question that is
/// still out. Opening it again clears the hint and keeps the password.
class RCGrabHost : public RCPopupBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString password MEMBER m_password NOTIFY passwordChanged)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY passwordChanged)
    Q_PROPERTY(QString hint MEMBER m_hint NOTIFY passwordChanged)

public:
    static constexpr Topic<> PASSWORD_CORRECT{"password.ok"};
    /// Nothing raises it: a refusal only empties the field.
    static constexpr Topic<> PASSWORD_ERROR{"password.error"};

    RCGrabHost();

    Q_INVOKABLE void onGrabHostConformClick();

    const QString& password() const { return m_password; }
    bool isChecking() const { return m_isChecking; }
    const QString& hint() const { return m_hint; }

signals:
    void passwordChanged();

protected:
    QString layoutFile() const override { return "Dialogs/RCGrabHostLayout.qml"; }

private:
    void answered(std::optional<bool> accepted);

    QString m_password;
    QString m_hint;
    bool m_isChecking = false;
    HostPasswordCheck m_check;
};

} // namespace mirvala
