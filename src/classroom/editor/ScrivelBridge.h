// Carries the editor's content to and from its page.
#pragma once

#include "classroom/editor/ScrivelEvent.h"
#include "runtime/Clock.h"

#include <QJsonArray>

namespace mirvala {

class WebPage;

/// All calls go from here to the page, which is asked for its content ten times a second. It has no way to call back.
class ScrivelBridge : public QObject, public Dispatcher {
public:
    explicit ScrivelBridge(WebPage& page);

    /// Works before the page is ready, and is not reported back as a change.
    void setData(const QString& html);
    QString getData() const { return m_content; }
    /// The editor takes the content that it was told of. Until then the page is told that what was read from it has
    /// reached nobody, as an editor that is about to replace the content drops the read.
    QString takeData()
    {
        m_taken = m_content;
        return m_content;
    }
    /// Runs an editing command, such as "bold", on the selection.
    void format(const QString& command);

private:
    void startEditor();
    void checkContent();
    void call(const QString& function, const QJsonArray& arguments, std::function<void(const QVariant&)> done = {});

    WebPage& m_page;
    QString m_content;
    QString m_lastSeenOnPage;
    QString m_taken; ///< the page's content as this side last took it
    int m_pendingCalls = 0;
    int m_pendingTexts = 0; ///< setData calls that the page has not answered
    Timer m_contentCheck{100ms, Timer::Repeating, [this] { checkContent(); }};
};

} // namespace mirvala
