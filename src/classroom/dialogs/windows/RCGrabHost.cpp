#include "classroom/dialogs/windows/RCGrabHost.h"

#include "foundation/Config.h"
#include "foundation/Log.h"
#include "runtime/Json.h"
#include "runtime/Texts.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace mirvala {

void HostPasswordCheck::check(const QString& password, Answer answer)
{
    cancel();
    const http::Form form{{"meetingNumber", textOrNull(config().confID)}, {"password", password}};
    m_request = http::post(this, config().portalUrl(PATH), form, [answer](const http::Response& response) {
        // The verdict comes as the text "true" or "false", or as the JSON truth value.
        const QJsonValue flag = QJsonDocument::fromJson(response.body).object().value("flag");
        const OptionalText verdict = flag.isString() || flag.isBool() ? textOf(flag) : std::nullopt;
        if (!response.ok() || !verdict) {
            Log("RCGrabHost").info("the host password could not be checked: " + response.error);
            answer(std::nullopt);
            return;
        }
        answer(*verdict == "true");
    });
}

void HostPasswordCheck::cancel()
{
    if (m_request)
        m_request->cancel();
}

RCGrabHost::RCGrabHost()
{
    setTitle(localized("GrabHostTitle"));
    setSize({380, 158});
    // Each opening is a new application. What the hint said of the last try, such as that the class was out of
    // reach, need no longer hold; what was typed stays.
    connect(this, &Popup::isOpenChanged, this, [this] {
        if (isOpen() && !m_hint.isEmpty()) {
            m_hint.clear();
            emit passwordChanged();
        }
        // Closing the dialog gives the application up: an answer that comes later must not make this user host.
        if (!isOpen() && m_isChecking) {
            m_check.cancel();
            m_isChecking = false;
            emit passwordChanged();
        }
    });
}

void RCGrabHost::onGrabHostConformClick()
{
    if (m_isChecking)
        return;
    m_isChecking = true;
    m_hint.clear();
    emit passwordChanged();
    m_check.check(m_password, [this](std::optional<bool> accepted) { answered(accepted); });
}

void RCGrabHost::answered(std::optional<bool> accepted)
{
    m_isChecking = false;
    // Without an answer the text stays, so that the user can try again.
    if (accepted == false)
        m_password.clear();
    else if (!accepted)
        m_hint = localized("GrabHostNotChecked");
    emit passwordChanged();
    if (accepted != true)
        return;
    // The owner vetoes when the role cannot reach the class: the password was right, and stays for another try.
    if (send(PASSWORD_CORRECT).vetoed) {
        m_hint = localized("SendFailedNetError");
        emit passwordChanged();
        return;
    }
    close();
}

} // namespace mirvala
