/*
 * Keeps the title, content and look of a group's title bar, and writes the title into whichever
 * toggle currently stands for it.
 */
#include "classroom/sharing/groups/RCToolBarBase.h"

#include "foundation/Config.h"
#include "foundation/Util.h"

namespace mirvala {

RCToolBarBase::RCToolBarBase()
    : m_ownTitleButton(this, "titleButton", PaletteButton::Toggle, QT_TRID_NOOP("drawSwitch"))
{
    setObjectName("titleBar");
    // Elsewhere the bar lets its group's look show through.
    if (config().customer == Config::customerRAMSOO || config().customer == Config::customerClass)
        m_fill = Qt::white;
}

void RCToolBarBase::setContent(QQuickItem* content)
{
    if (m_content == content)
        return;
    m_content = content;
    emit changed();
}

void RCToolBarBase::setDocTitle(const QString& title)
{
    m_docTitle = Util::trimTextWidth(title, TITLE_LENGTH);
    titleButton()->setLabel(m_docTitle);
}

// Null or the bar's own toggle is stored as null, which makes titleButton() fall back to the own
// one; the QPointer does the same once a foreign toggle is deleted. The label is written again
// because the new toggle has not received it yet.
void RCToolBarBase::setTitleButton(PaletteButton* button)
{
    m_titleButton = button == &m_ownTitleButton ? nullptr : button;
    titleButton()->setLabel(m_docTitle);
}

void RCToolBarBase::setSkin(const QString& skin)
{
    m_skin = skin;
    emit changed();
}

void RCToolBarBase::setPlainLook(QColor fill, QColor border)
{
    m_skin.clear();
    m_fill = fill;
    m_border = border;
    emit changed();
}

} // namespace mirvala
