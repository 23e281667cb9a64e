// The login card of the desktop frames: a name and the room password, checked before the class is joined.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

struct LoginEntry {
    QString name;
    QString password;
};

/// It knows nothing of roles: the frame checks the password and tells it to ask again.
class ClassicLoginView : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY changed)
    Q_PROPERTY(QString hint MEMBER m_hint NOTIFY changed)
    Q_PROPERTY(bool asksPassword MEMBER m_asksPassword CONSTANT)
    Q_PROPERTY(bool english READ english CONSTANT)
    Q_PROPERTY(QString copyright READ copyright CONSTANT)
    Q_PROPERTY(QImage logo MEMBER m_logo NOTIFY changed)
    Q_PROPERTY(bool showsLogo READ showsLogo CONSTANT)

public:
    static constexpr Topic<LoginEntry> CONFIRM{"login.confirm"};
    static constexpr int LONGEST_NAME = 100;

    explicit ClassicLoginView(bool asksPassword) : m_asksPassword(asksPassword) {}

    /// A name of 1 to 100 characters, not all blanks, goes on to the frame; any other clears the field.
    Q_INVOKABLE void confirm();
    /// Clears the password and the hint; the name stays.
    Q_INVOKABLE void cancel();
    /// The password was refused: the hint shows and the password field empties.
    void refuse(const QString& hint);
    void setName(const QString& name);
    void setLogo(const QImage& logo);

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Desktop/ClassicLoginViewLayout.qml"; }

private:
    bool english() const;
    bool showsLogo() const;
    QString copyright() const;

    QString m_name, m_password, m_hint;
    bool m_asksPassword;
    QImage m_logo;
};

} // namespace mirvala
