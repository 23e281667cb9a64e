// A web page in the display tree, and the only user of Qt WebEngine.
#pragma once

#include "toolkit/View.h"

namespace mirvala {

/// The engine is dear, so it is loaded only when a page has something to show and is on the screen. Until then the
/// page merely remembers its latest content. It goes to http and https addresses only.
class WebPage : public View {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Views are made in C++")
    Q_PROPERTY(bool started READ isStarted NOTIFY startedChanged)
    Q_PROPERTY(int loadProgress MEMBER m_loadProgress NOTIFY loadProgressChanged)

public:
    /// The page has gone to an address: the one it was given, a link, a redirect or a step in its history.
    static constexpr Topic<QUrl> LOCATION_CHANGED{"webpage.location.changed"};
    static constexpr Topic<> LOADED{"webpage.loaded"};

    /// An address that may not be opened is ignored.
    void load(const QUrl& address);
    /// Shows a document of our own, which cannot be left.
    void showDocument(const QString& html);

    /// Runs a script of ours beside the loaded page, which can neither see nor call it.
    void run(const QString& script, std::function<void(const QVariant& result)> done = {});

    /// The address that the page last reported, shown or not.
    QUrl location() const { return m_location; }
    bool isStarted() const { return m_isStarted; }
    bool isShown() const { return window() && isVisible(); }

    // For the engine's view.
    /// Gives the requests of the profile's pages the rule of WebEngineGuard.h; false if it cannot, and then nothing
    /// may be shown.
    Q_INVOKABLE bool screenRequests(QObject* profile);
    Q_INVOKABLE void engineReady();
    Q_INVOKABLE bool allowsNavigation(const QUrl& address, bool isMainFrame);
    /// A window that the page at `opener` asks for opens in its place, as a load of the program's own.
    Q_INVOKABLE bool allowsNewWindow(const QUrl& address, const QUrl& opener);
    Q_INVOKABLE void reportLocation(const QUrl& address);
    Q_INVOKABLE void reportLoaded() { send(LOADED); }
    Q_INVOKABLE void reportResult(int call, const QVariant& result);

signals:
    /// Emit these to step through the history.
    void goBack();
    void goForward();

    void startedChanged();
    void loadProgressChanged();
    void loadRequested(const QUrl& address);
    void documentRequested(const QString& html);
    void scriptRequested(int call, const QString& script);

protected:
    QString layoutFile() const override { return "Web/WebPageLayout.qml"; }
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    void present();

    std::variant<std::monostate, QUrl, QString> m_content;
    QUrl m_location;
    QHash<int, std::function<void(const QVariant&)>> m_calls;
    int m_lastCall = 0;
    int m_loadProgress = 100;
    bool m_isStarted = false;
    bool m_awaitsDocument = false;
};

} // namespace mirvala
