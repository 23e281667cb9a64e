// The rich-text editor: a row of formatting buttons above an editable page.
#pragma once

#include "classroom/editor/ScrivelBridge.h"
#include "toolkit/View.h"

namespace mirvala {

/// It holds its text whether or not it has ever been shown.
class Scrivel : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(QQuickItem* page READ page CONSTANT)
    Q_PROPERTY(bool ready MEMBER m_isReady NOTIFY readyChanged)
    Q_PROPERTY(QString htmlText READ htmlText NOTIFY htmlTextChanged)

public:
    QString htmlText() const { return m_htmlText; }
    /// Takes effect, and raises HTML_TEXT_CHANGED, once control has returned to the event loop.
    void setHtmlText(const QString& html);

    Q_INVOKABLE void format(const QString& command) { m_bridge->format(command); }

signals:
    void readyChanged();
    void htmlTextChanged();

protected:
    void init() override;
    QString layoutFile() const override { return "Editor/ScrivelLayout.qml"; }

private:
    QQuickItem* page() const;
    void commitText();
    void announceText();

    WebPage* m_page = nullptr;
    std::unique_ptr<ScrivelBridge> m_bridge;
    QString m_htmlText;
    bool m_isReady = false;
    Timer m_commit{0ms, Timer::Once, [this] { commitText(); }};
};

} // namespace mirvala
