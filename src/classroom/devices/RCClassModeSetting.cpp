/*
 * Keeps the two mode lists, the configuration and the media settings in step. A choice by the user
 * is written to all of them first and then announced by a bubbling event; if that is vetoed, the
 * values from before the choice are put back and an alert is shown. Modes set from outside take
 * the same places but raise no event.
 */
#include "classroom/devices/RCClassModeSetting.h"

#include "classroom/video/settings/RCMediaSettings.h"
#include "foundation/Config.h"
#include "runtime/Texts.h"
#include "toolkit/popups/Alert.h"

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
    // The changed flag stays untouched here, so a later updateSetting() does not announce this
    // mode as a user's choice.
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
    // Must be taken before the first write below, since refused() restores exactly these values.
    const Modes before = modes();
    m_modeChanged = true;
    mediaSettings().action = RCMediaSettings::SET_CHAT_MODE;
    mediaSettings().modeChat = index;
    config().classMode = index;
    m_classModeIndex = index;
    emit changed();
    if (!updateSetting())
        refused(before);
}

void RCClassModeSetting::chatModeListChangeHandler(int index)
{
    const Modes before = modes();
    m_modeChanged = true;
    mediaSettings().action = RCMediaSettings::SET_CHAT_MODE;
    config().chatMode = index;
    m_chatModeIndex = index;
    emit changed();
    if (!updateSetting())
        refused(before);
}

bool RCClassModeSetting::updateSetting()
{
    // The flag is cleared before the event goes out, so a nested call returns true without
    // announcing twice, and a refused choice is not announced again later.
    if (!std::exchange(m_modeChanged, false))
        return true;
    m_log.info("updateSetting, chat changed");
    return !bubble(RCSettingEvent::NAME).vetoed;
}

RCClassModeSetting::Modes RCClassModeSetting::modes() const
{
    // List index and configuration are kept separately because they can differ: before any class
    // mode is set the index is -1, and a refused first choice returns the list to that.
    return {m_classModeIndex, m_chatModeIndex, config().classMode, config().chatMode, mediaSettings().modeChat};
}

// The class keeps the modes it had, and so do the lists and the configuration that other views read.
void RCClassModeSetting::refused(const Modes& before)
{
    m_classModeIndex = before.classModeIndex;
    m_chatModeIndex = before.chatModeIndex;
    config().classMode = before.classMode;
    config().chatMode = before.chatMode;
    mediaSettings().modeChat = before.modeChat;
    emit changed();
    Alert::show(this, localized("SendFailedNetError"));
}

} // namespace mirvala
