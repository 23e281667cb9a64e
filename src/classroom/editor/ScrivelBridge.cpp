#include "classroom/editor/ScrivelBridge.h"

#include "classroom/web/WebPage.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace mirvala {
namespace {

QString editorFile(const QString& name)
{
    QFile file(":/qt/qml/Mirvala/Editor/scrivel/" + name);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

ScrivelBridge::ScrivelBridge(WebPage& page) : m_page(page)
{
    page.listen(WebPage::LOADED, this, &ScrivelBridge::startEditor);
    page.showDocument(editorFile("scrivel.html"));
}

void ScrivelBridge::startEditor()
{
    m_page.run(editorFile("scrivel.js"));
    m_contentCheck.start();
    setData(m_content);
    send(ScrivelEvent::INSTANCE_READY);
}

// What the page makes of a text is no edit. Passed on as one, it could overwrite what its author has typed since.
void ScrivelBridge::setData(const QString& html)
{
    m_content = html;
    if (m_contentCheck.isRunning())
        call("setData", html, [this](const QString& taken) { m_lastSeenOnPage = taken; });
}

void ScrivelBridge::format(const QString& command)
{
    if (m_contentCheck.isRunning())
        call("format", command);
}

void ScrivelBridge::checkContent()
{
    if (m_pendingCalls > 0)
        return;
    call("getData", {}, [this](const QString& html) {
        // With another call under way, this content may be on the point of being replaced.
        if (m_pendingCalls > 0 || html == m_lastSeenOnPage)
            return;
        m_content = m_lastSeenOnPage = html;
        send(ScrivelEvent::HTML_TEXT_CHANGED);
    });
}

void ScrivelBridge::call(const QString& function, const QString& argument, std::function<void(const QString&)> done)
{
    const QString arguments = QJsonDocument(QJsonArray{argument}).toJson(QJsonDocument::Compact);
    ++m_pendingCalls;
    m_page.run("scrivel." + function + "(..." + arguments + ')', [self = QPointer(this), done](const QVariant& result) {
        if (!self)
            return;
        --self->m_pendingCalls;
        if (done && result.typeId() == QMetaType::QString)
            done(result.toString());
    });
}

} // namespace mirvala
