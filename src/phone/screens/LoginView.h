// The login screen: asks for the class number, a name and the room password, and says why the last attempt failed.
#pragma once

#include "phone/popups/Toaster.h"
#include "phone/screens/ClassEntry.h"
#include "phone/screens/PhoneScreen.h"

namespace mirvala {

/// Its screen data is a ClassEntry.
class LoginView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString meetingid MEMBER m_meetingid NOTIFY changed)
    Q_PROPERTY(QString userName MEMBER m_userName NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString meetingidPrompt MEMBER m_meetingidPrompt NOTIFY changed)
    Q_PROPERTY(QString userNamePrompt MEMBER m_userNamePrompt NOTIFY changed)
    Q_PROPERTY(bool remembersName READ remembersName WRITE setRemembersName NOTIFY changed)

public:
    bool remembersName() const { return s_remembersName; }
    void setRemembersName(bool remembers);

    Q_INVOKABLE void login_clickHandler();
    Q_INVOKABLE void scan_clickHandler();
    void back_clickHandler() override;

signals:
    void changed();
    void userNameWanted();

protected:
    LoginView();
    QString layoutFile() const override { return "Phone/LoginViewLayout.qml"; }
    void creationComplete() override;

private:
    ClassEntry typedEntry() const;
    void forgetPassword();

    QString m_meetingid;
    QString m_userName;
    QString m_password;
    QString m_meetingidPrompt;
    QString m_userNamePrompt;
    /// A tap on Join again while a toast still shows replaces it rather than stacking another.
    Toaster m_toaster{this};
    /// The toggle outlives the screen, so that a refused attempt brings it back as the user left it.
    static inline bool s_remembersName = true;
};

} // namespace mirvala
