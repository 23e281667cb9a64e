#include "phone/screens/LoginView.h"

#include "foundation/Config.h"
#include "phone/scan/ScanView.h"
#include "phone/screens/MainFrameView.h"
#include "phone/screens/SettingView.h"
#include "runtime/Texts.h"
#include "toolkit/Platform.h"

namespace mirvala {

LoginView::LoginView()
    : PhoneScreen("LoginView"), m_meetingidPrompt(localized("login.number")), m_userNamePrompt(localized("login.name"))
{
}

void LoginView::creationComplete()
{
    if (const auto* entry = screenData<ClassEntry>()) {
        m_meetingid = entry->meetingid.value_or("");
        m_userName = entry->userName.value_or("");
        m_password = entry->loginKey.value_or("");
    }
    if (const auto* failure = entryFailure())
        m_toaster.show(describe(*failure));
    // A pad or phone of the school passes to the next pupil once a class is over, even one that refused the user on
    // the way back from a lost link: the room password that let this user in is not handed to whoever types next. A
    // refused try keeps it, for the same user to correct.
    if (result<ClassLeft>())
        forgetPassword();
    if (const auto* scan = result<ScanResult>())
        m_meetingid = scan->meetingid;
    if (m_userName.trimmed().isEmpty())
        m_userName = SettingView::store().text(SettingView::USERNAME).value_or(m_userName);
    emit changed();
    goBackOnSwipe();
}

void LoginView::forgetPassword()
{
    m_password.clear();
    if (const auto* entry = screenData<ClassEntry>()) {
        ClassEntry kept = *entry;
        kept.loginKey.reset();
        setScreenData(kept);
    }
}

void LoginView::setRemembersName(bool remembers)
{
    s_remembersName = remembers;
    emit changed();
}

ClassEntry LoginView::typedEntry() const
{
    return {.meetingid = m_meetingid,
            .loginKey = m_password,
            .userName = m_userName,
            .userId = "0",
            .timestamp = "",
            .otherType = "",
            .beginTime = "",
            .endTime = "",
            .meetingKey = ""};
}

void LoginView::login_clickHandler()
{
    if (m_meetingid.isEmpty()) {
        m_meetingidPrompt = localized("mobileInputRoomID");
        emit changed();
        return;
    }
    if (m_userName.trimmed().isEmpty()) {
        m_toaster.show(localized("mobileEmptyName"));
        m_userName.clear();
        m_userNamePrompt = localized("mobileInputName");
        emit changed();
        emit userNameWanted();
        return;
    }

    setScreenData(typedEntry());
    navigator().push<MainFrameView>(typedEntry(), 1000ms);
    if (s_remembersName)
        SettingView::remember({{SettingView::USERNAME, m_userName}});
}

void LoginView::scan_clickHandler()
{
    setScreenData(typedEntry());
    navigator().push<ScanView>();
}

void LoginView::back_clickHandler()
{
    if (config().onInvoke)
        platform().quit();
    else
        PhoneScreen::back_clickHandler();
}

} // namespace mirvala
