/*
 * Keeps a title bar's tools and its title toggle. A click on the toggle flips the state, notifies
 * the layout, then tells listeners.
 */
#include "classroom/dialogs/toolbar/RCToolBarBase.h"

#include "foundation/Config.h"
#include "foundation/Util.h"

namespace mirvala {

void RCTitleToggle::setLabel(const QString& label)
{
    m_label = label;
    emit changed();
}

void RCTitleToggle::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    emit changed();
}

void RCTitleToggle::click()
{
    // Flipped before sending, so a listener gets the new state: a click on an unselected toggle
    // sends true.
    setSelected(!m_selected);
    send(TOGGLED, m_selected);
}

RCToolBarBase::RCToolBarBase()
    : m_transparent(config().customer != Config::customerRAMSOO && config().customer != Config::customerClass),
      m_titleButton(new RCTitleToggle(true, this))
{
    m_titleButton->setObjectName("titleButton");
}

void RCToolBarBase::setDocTitle(const QString& text)
{
    if (m_titleButton)
        m_titleButton->setLabel(Util::trimTextLength(text, MAX_TITLE_LEN));
}

void RCToolBarBase::setTitleButton(RCTitleToggle* toggle)
{
    // The toggle before it is neither deleted nor relabelled, and the new one keeps its own label
    // until the next setDocTitle().
    m_titleButton = toggle;
}

void RCToolBarBase::setTools(QQuickItem* tools)
{
    if (tools == m_tools)
        return;
    m_tools = tools;
    emit toolsChanged();
}

} // namespace mirvala
