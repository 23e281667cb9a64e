/*
 * Holds the page numbers and the fold state for the layout, and sends the user's wishes on; only
 * jump() shows the new page at once.
 */
#include "classroom/documents/controls/RCDocTool.h"

#include "classroom/documents/controls/DocToolBar.h"
#include "runtime/Numbers.h"
#include "toolkit/effects/UIEffects.h"

namespace mirvala {

void RCDocTool::setPages(int currPage, int totalPage)
{
    m_currPage = currPage;
    m_totalPage = totalPage;
    emit changed();
}

void RCDocTool::turn(bool forward)
{
    send(DocToolBar::COMMAND, forward ? DocToolBar::NextPage : DocToolBar::PreviousPage);
}

void RCDocTool::jump(const QString& digits)
{
    // The cap comes before the conversion, so a huge number never reaches toInt32. Without pages
    // the cap is 0, and nothing is sent.
    const int page = toInt32(std::min(toNumber(digits), double(m_totalPage)));
    if (page < 1)
        return;
    setPages(page, m_totalPage);
    send(DocToolBar::PAGE_CHOSEN, page);
}

void RCDocTool::toggleFold()
{
    m_folded = !m_folded;
    emit changed();
    UIEffects::animateEffect(this, {{"folding", m_folding, m_folded ? 1.0 : 0.0}}, 100ms);
}

} // namespace mirvala
