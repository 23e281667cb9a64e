/*
 * Keeps the editor's text in step with its page: an edit on the page is taken from the bridge and
 * announced at once, while a text set from outside goes through a timer to commitText().
 */
#include "classroom/editor/Scrivel.h"

#include "classroom/web/WebPage.h"

namespace mirvala {

void Scrivel::init()
{
    m_page = makeView<WebPage>(this);
    m_bridge = std::make_unique<ScrivelBridge>(*m_page);
    m_bridge->listen(ScrivelEvent::INSTANCE_READY, this, [this] {
        m_isReady = true;
        emit readyChanged();
    });
    m_bridge->listen(ScrivelEvent::HTML_TEXT_CHANGED, this, [this] {
        // Taking the page's content now would overwrite the text that commitText() is about to put
        // there.
        if (m_commit.isRunning())
            return;
        m_htmlText = m_bridge->takeData();
        announceText();
    });
}

void Scrivel::setHtmlText(const QString& html)
{
    m_htmlText = html;
    m_commit.start();
}

QQuickItem* Scrivel::page() const
{
    return m_page;
}

void Scrivel::commitText()
{
    m_bridge->setData(m_htmlText);
    announceText();
}

void Scrivel::announceText()
{
    emit htmlTextChanged();
    send(ScrivelEvent::HTML_TEXT_CHANGED);
}

} // namespace mirvala
