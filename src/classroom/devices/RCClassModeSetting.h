// The class-mode page of the device settings: whether the host or everybody switches microphones, and who hears chat.
#pragma once

#include "foundation/Log.h"
#include "toolkit/View.h"

namespace mirvala {

/// A user's choice raises RCSettingEvent::NAME (bubbling) with the action "setChatMode"; modes that arrive from the
/// conference are set through classMode and chatMode, which announce nothing.
class RCClassModeSetting : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QStringList modeArray READ modeArray CONSTANT)
    Q_PROPERTY(QStringList chatModeArray READ chatModeArray CONSTANT)
    Q_PROPERTY(int classModeIndex READ classModeIndex NOTIFY changed)
    Q_PROPERTY(int chatModeIndex READ chatModeIndex NOTIFY changed)
    Q_PROPERTY(bool classModeRowVisible READ classModeRowVisible NOTIFY changed)

public:
    RCClassModeSetting();

    QStringList modeArray() const { return m_modeArray; }
    QStringList chatModeArray() const { return m_chatModeArray; }
    /// -1 until a mode is set or chosen.
    int classModeIndex() const { return m_classModeIndex; }
    int chatModeIndex() const { return m_chatModeIndex; }
    bool classModeRowVisible() const { return m_classModeRowVisible; }

    void setClassMode(int mode);
    void setChatMode(int mode);
    /// With a media delivery network the class mode is not offered; it never comes back.
    void setDefault();
    /// False when the change was refused, as with the link down.
    bool updateSetting();

    Q_INVOKABLE void modeListChangeHandler(int index);
    Q_INVOKABLE void chatModeListChangeHandler(int index);

signals:
    void changed();

protected:
    QString layoutFile() const override { return "Devices/RCClassModeSettingLayout.qml"; }

private:
    struct Modes {
        int classModeIndex, chatModeIndex, classMode, chatMode, modeChat;
    };
    Modes modes() const;
    void refused(const Modes& before);

    Log m_log{"RCClassModeSetting"};
    const QStringList m_modeArray;
    const QStringList m_chatModeArray;
    int m_classModeIndex = -1;
    int m_chatModeIndex = 0;
    bool m_modeChanged = false;
    bool m_classModeRowVisible = true;
};

} // namespace mirvala
