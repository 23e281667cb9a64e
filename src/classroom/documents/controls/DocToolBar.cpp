/*
 * Keeps the state that the layout binds to, and emits a signal whenever a setter has run, even if
 * the value is the same. The constructor dresses the palette once. What the role allows is worked
 * out in updateToolBar() and then cached, so it must be called again when the role or the
 * privilege changes.
 */
#include "classroom/documents/controls/DocToolBar.h"

#include "drawing/toolbar/RCPalette.h"
#include "foundation/Config.h"

namespace mirvala {
namespace {

constexpr double NARROW_BELOW = 420;

} // namespace

DocToolBar::DocToolBar()
    : m_palette(makeView<RCPalette>(this)),
      m_wearsQuobelSkins(config().customer == Config::customerQuobel && !config().isHost() && !config().isPresenter())
{
    setHeight(Config::ToolBarHeight());
    dressPalette();
    updateToolBar();
}

QQuickItem* DocToolBar::paletteItem() const
{
    return m_palette;
}

void DocToolBar::dressPalette()
{
    const bool isChinese = config().language == Config::LANGUAGE_CN;
    if (isChinese)
        m_palette->open_button.setSkin("annotation/DocshareMenubarOpenButtonSkin");
    // The two save buttons do not exclude each other: a Chinese Quobel user gets both skins,
    // another Quobel user only the second, and everybody else only the first.
    if (isChinese || !m_wearsQuobelSkins)
        m_palette->save_image_button.setSkin("annotation/DocshareMenubarSaveButtonSkin");
    if (m_wearsQuobelSkins)
        m_palette->new_save_button.setSkin("quobel/DocshareMenubarSaveButtonQuobelStdSkin");

    m_palette->open_down.setPresent(!m_palette->isNewSkin());
    m_palette->fast_button.setPresent(false);
}

bool DocToolBar::mayNavigate()
{
    return !config().isNormal() || config().pageNaviUserPrivilege;
}

void DocToolBar::updateToolBar()
{
    m_mayNavigate = mayNavigate();
    // Of those who may navigate, only a normal user, who holds the privilege, is offered the sync.
    m_showsSync = m_mayNavigate && config().isNormal();
    emit changed();
}

void DocToolBar::setDocumentWidth(double width)
{
    m_isNarrow = width < NARROW_BELOW;
    updateToolBar();
}

void DocToolBar::removeToolGroup()
{
    m_hasToolGroup = false;
    emit changed();
}

void DocToolBar::setPageCount(int count)
{
    m_pageCount = count;
    emit pageCountChanged();
}

void DocToolBar::setCurrentPage(int page)
{
    m_currentPage = page;
    emit changed();
}

void DocToolBar::selectFitPage(bool selected)
{
    m_fitsPage = selected;
    // Only selecting clears the other one. Unselecting leaves it alone, so both can be off.
    m_fitsWidth &= !selected;
    emit changed();
}

void DocToolBar::selectFitWidth(bool selected)
{
    m_fitsWidth = selected;
    m_fitsPage &= !selected;
    emit changed();
}

} // namespace mirvala
