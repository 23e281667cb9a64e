#include "classroom/devices/RCClassModeSetting.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"

namespace mirvala {

RCClassModeSetting::RCClassModeSetting()
    : m_modeArray{localized("HostChatMode"), localized("FreeChatMode")}, m_chatModeArray{
                                                                             localized("MediaSettingChatModeHost"),
                                                                             localized("MediaSettingChatModeFree")}
{
    setObjectName("classModeSetting");
}

void RCClassModeSetting::setClassMode(int mode)
{
    m_classModeIndex = mode;
    config().classMode = mode;
    mediaSettings().modeChat = mode;
    emit changed();
}

void RCClassModeSetting::setChatMode(int mode)
{
    m_chatModeIndex = mode;
    config().chatMode = mode;
    emit changed();
}

void RCClassModeSetting::setDefault()
{
    if (!config().mediaCDNServerAddr.isEmpty()) {
        m_classModeRowVisible = false;
        emit changed();
    }
}

void RCClassModeSetting::modeListChangeHandler(int index)
{
    m_modeChanged = true;
    mediaSettings().action = RCMediaSettings::SET_CHAT_MODE;
    mediaSettings().modeChat = index;
    config().classMode = index;
    m_classModeIndex = index;
    emit changed();
    updateSetting();
}

void RCClassModeSetting::chatModeListChangeHandler(int index)
{
    m_modeChanged = true;
    mediaSettings().action = RCMediaSettings::SET_CHAT_MODE;
    config().chatMode = index;
    m_chatModeIndex = index;
    emit changed();
    updateSetting();
}

void RCClassModeSetting::updateSetting()
{
    if (!std::exchange(m_modeChanged, false))
        return;
    m_log.info("updateSetting, chat changed");
    bubble(RCSettingEvent::NAME);
}

} // namespace mirvala
