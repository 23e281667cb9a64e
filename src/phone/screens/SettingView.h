// The settings screen, and the store in which it keeps the portal, the site domain and the user's name.
#pragma once

#include "phone/screens/PhoneScreen.h"
#include "runtime/LocalStore.h"

namespace mirvala {

class SettingView : public PhoneScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString address MEMBER m_address NOTIFY changed)
    Q_PROPERTY(QString domain MEMBER m_domain NOTIFY changed)
    Q_PROPERTY(QString userName MEMBER m_userName NOTIFY changed)

public:
    static constexpr char PORTALIP[] = "portalAddress";
    static constexpr char PORTALPORT[] = "portalPort";
    static constexpr char SITEDOMAIN[] = "siteDomain";
    static constexpr char USERNAME[] = "userName";

    static LocalStore store() { return LocalStore("settings"); }
    /// False, and logged, when the store could not be written.
    static bool remember(const QList<std::pair<QString, QString>>& values);
    /// Takes the stored portal and site domain into Config; a portal named on the command line stays.
    static void applyStoredPortal();

    Q_INVOKABLE void modify_clickHandler();

signals:
    void changed();

protected:
    SettingView() : PhoneScreen("SettingView") {}
    QString layoutFile() const override { return "Phone/SettingViewLayout.qml"; }
    void creationComplete() override;

private:
    void save();

    QString m_address;
    QString m_domain;
    QString m_userName;
};

} // namespace mirvala
