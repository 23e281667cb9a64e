/*
 * Turns a row of prompt data into a prompt. The constructor looks up the texts and makes the
 * button objects, which the layout reads as properties. Owners and subclasses later find a button
 * by its object name and listen to it.
 */
#include "classroom/dialogs/prompts/RCPromptBase.h"

#include "runtime/Texts.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {
namespace {

QString textOf(const char* key)
{
    return *key ? localized(key) : QString();
}

} // namespace

PromptButton::PromptButton(const Row& row, bool shown, QObject* parent)
    : QObject(parent), m_label(textOf(row.label)), m_skin(row.skin), m_tip(textOf(row.tip)), m_width(row.size.width()),
      m_height(row.size.height()), m_shown(shown)
{
    setObjectName(row.name);
}

RCPromptBase::RCPromptBase(PromptRow row, std::optional<QStringList> shown) : m_row(std::move(row))
{
    for (const QString& key : m_row.texts)
        m_texts << localized(key);
    // A button missing from `shown` is still made, so button() finds it; only its shown flag is
    // false.
    for (const PromptButton::Row& button : m_row.buttons)
        m_buttons << new PromptButton(button, !shown || shown->contains(button.name), this);
    setSize(m_row.size);
}

void RCPromptBase::init()
{
    RCPopupBase::init();
    setTitle(localized("MainFrameLogoutTitle"));
}

PromptButton* RCPromptBase::button(const QString& name) const
{
    const auto found = std::ranges::find(m_buttons, name, &QObject::objectName);
    return found == m_buttons.end() ? nullptr : *found;
}

void RCPromptBase::setFootnote(const QString& text)
{
    m_footnote = text;
    emit textsChanged();
}

void RCPromptBase::hideThis()
{
    // Opacity returns to 1 only after close(), else the next opening would start invisible.
    UIEffects::fadeEffect(this, UIEffects::UNASSIGNED, 0, 300ms, [this] {
        close();
        setOpacity(1);
    });
}

void RCPromptBase::closesOnClick(const QString& name)
{
    // The name must be in the row, since button() gives null otherwise.
    button(name)->listen(PromptButton::CLICK, this, &Popup::close);
}

} // namespace mirvala
