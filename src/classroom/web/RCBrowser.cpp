/*
 * Passes the tab's address, history steps, visibility and place on to the web page item that init
 * makes. init has to run before the rest, which use the page without a null check.
 */
#include "classroom/web/RCBrowser.h"

#include "classroom/web/WebPage.h"

namespace mirvala {

void RCBrowser::init()
{
    m_page = makeView<WebPage>(this);
    m_page->setParentItem(this);
}

void RCBrowser::setSource(const QString& address)
{
    RCBrowserBase::setSource(address);
    m_page->load(QUrl(address));
}

void RCBrowser::historyBack()
{
    emit m_page->goBack();
}

void RCBrowser::historyForward()
{
    emit m_page->goForward();
}

void RCBrowser::show()
{
    m_page->setVisible(true);
}

void RCBrowser::hide()
{
    m_page->setVisible(false);
}

void RCBrowser::MoveIFrame(const QRect& area)
{
    m_page->setPosition(area.topLeft());
    m_page->setSize(area.size());
}

} // namespace mirvala
