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
    // A page that has just loaded holds nothing that anybody typed.
    m_lastSeenOnPage.clear();
    m_taken.clear();
    m_pendingTexts = 0;
    m_contentCheck.start();
    setData(m_content);
    send(ScrivelEvent::INSTANCE_READY);
}

// What the page makes of a text is no edit. Passed on as one, it could overwrite what its author has typed since.
// The page keeps what has been typed on it since the content that this side last took: while an earlier text is still
// on its way, that is the one the page took last, as every content read meanwhile is dropped.
void ScrivelBridge::setData(const QString& html)
{
    m_content = html;
    if (!m_contentCheck.isRunning())
        return;
    QJsonArray arguments{html};
    if (m_pendingTexts == 0)
        arguments.append(m_taken);
    ++m_pendingTexts;
    call("setData", arguments, [this](const QVariant& taken) {
        m_pendingTexts = std::max(m_pendingTexts - 1, 0);
        if (taken.typeId() == QMetaType::QString)
            m_lastSeenOnPage = m_taken = taken.toString();
    });
}

void ScrivelBridge::format(const QString& command)
{
    if (m_contentCheck.isRunning())
        call("format", QJsonArray{command});
}

void ScrivelBridge::checkContent()
{
    if (m_pendingCalls > 0)
        return;
    call("getData", {}, [this](const QVariant& answer) {
        // With another call under way, this content may be on the point of being replaced.
        if (m_pendingCalls > 0 || answer.typeId() != QMetaType::QString || answer.toString() == m_lastSeenOnPage)
            return;
        m_content = m_lastSeenOnPage = answer.toString();
        send(ScrivelEvent::HTML_TEXT_CHANGED);
    });
}

void ScrivelBridge::call(const QString& function, const QJsonArray& argumentList,
                         std::function<void(const QVariant&)> done)
{
    const QString arguments = QJsonDocument(argumentList).toJson(QJsonDocument::Compact);
    ++m_pendingCalls;
    m_page.run("scrivel." + function + "(..." + arguments + ')', [self = QPointer(this), done](const QVariant& result) {
        if (!self)
            return;
        --self->m_pendingCalls;
        if (done)
            done(result);
    });
}

} // namespace mirvala
