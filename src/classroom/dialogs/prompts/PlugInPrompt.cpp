/*
 * Keeps one download prompt for its opener and remembers which attempts asked while it was open.
 * Offers collect names in m_askers, and confirm, withdraw and cancel each empty that list. Only
 * cancel passes the names on to the callback.
 */
#include "classroom/dialogs/prompts/PlugInPrompt.h"

#include "foundation/Config.h"
#include "toolkit/Platform.h"

namespace mirvala {
namespace {

const PromptRow PLUG_IN_DOWNLOAD{
    .size = {300, 175},
    .texts = {"plugInDownLoadPrompt"},
    .buttons = {{"confirmButton", "MediaSettingConform", "shared/QuizPublishPollButtonSkin"},
                {"cancelButton", "QuizCancel", "shared/QuizPublishPollButtonSkin"}},
    .closable = false,
};

} // namespace

RCPlugInDownLoadWindow::RCPlugInDownLoadWindow() : RCPromptBase(PLUG_IN_DOWNLOAD) {}

PlugInDownloadOffer::PlugInDownloadOffer(QQuickItem& over, Cancel cancel) : m_over(over), m_cancel(std::move(cancel)) {}

void PlugInDownloadOffer::offer(const QString& asker)
{
    // The listeners are attached only when the prompt is made; attaching them at every offer would
    // run confirm and cancel several times per click.
    if (!m_prompt) {
        m_prompt = makeView<RCPlugInDownLoadWindow>(this);
        m_prompt->confirmButton().listen(PromptButton::CLICK, this, &PlugInDownloadOffer::confirm);
        m_prompt->cancelButton().listen(PromptButton::CLICK, this, &PlugInDownloadOffer::cancel);
    }
    if (!m_askers.contains(asker))
        m_askers << asker;
    m_prompt->open(Popup::Modal);
    m_prompt->center(&m_over);
}

void PlugInDownloadOffer::confirm()
{
    m_askers.clear();
    openLink(QUrl(config().loadSpeedSite), &m_over);
    m_prompt->close();
}

void PlugInDownloadOffer::withdraw()
{
    m_askers.clear();
    if (m_prompt && m_prompt->isOpen())
        m_prompt->close();
}

void PlugInDownloadOffer::cancel()
{
    m_prompt->close();
    // The list is emptied before the first callback runs, so an attempt that offers again from
    // inside it joins a fresh list and does not disturb this loop.
    for (const QString& asker : std::exchange(m_askers, {}))
        m_cancel(asker);
}

} // namespace mirvala
