import QtQuick
import QtWebEngine
import Mirvala.Web

// The engine's half of a WebPage. Its profile keeps nothing on disk, and it grants no permission and no download.
WebEngineView {
    id: root

    required property WebPage page

    objectName: "engine"
    settings {
        localContentCanAccessFileUrls: false
        focusOnNavigationEnabled: false
        unknownUrlSchemePolicy: WebEngineSettings.DisallowUnknownUrlSchemes
    }

    // A page whose requests cannot be screened shows nothing.
    Component.onCompleted: {
        if (page.screenRequests(profile))
            page.engineReady()
    }
    onUrlChanged: page.reportLocation(url)
    onLoadProgressChanged: page.loadProgress = loadProgress
    onLoadingChanged: load => {
        if (load.status === WebEngineView.LoadSucceededStatus)
            page.reportLoaded()
    }
    onNavigationRequested: request => {
        if (!page.allowsNavigation(request.url, request.isMainFrame))
            request.reject()
    }
    // A tab has one window, in which a link opens whatever its target.
    onNewWindowRequested: request => {
        if (request.userInitiated && page.allowsNewWindow(request.requestedUrl, root.url))
            url = request.requestedUrl
    }
    onContextMenuRequested: request => request.accepted = true
    // Handling a page's console keeps it out of ours.
    onJavaScriptConsoleMessage: {}

    Connections {
        target: root.page

        function onGoBack() { root.goBack() }
        function onGoForward() { root.goForward() }
        function onLoadRequested(address) {
            // The engine makes no step to the place that it shows already, however far its reader has scrolled from
            // it; a link to the place would take him back there.
            const text = address.toString()
            if (text === root.url.toString() && text.includes("#"))
                root.runJavaScript(`location.replace(${JSON.stringify(text)})`, WebEngineScript.ApplicationWorld)
            else
                root.url = address
        }
        function onDocumentRequested(html) { root.loadHtml(html) }
        function onScriptRequested(call, script) {
            root.runJavaScript(script, WebEngineScript.ApplicationWorld, result => root?.page.reportResult(call, result))
        }
    }
}
