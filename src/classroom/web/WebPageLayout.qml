import QtQuick
import Mirvala.Toolkit
import Mirvala.Web

Rectangle {
    id: root

    required property WebPage view

    color: Theme.surface

    Loader {
        id: engine
        anchors.fill: parent
    }
    Rectangle {
        objectName: "loadBar"
        // A server that has not answered yet leaves the progress at 0, and the old page would stand as if it were the new.
        width: parent.width * Math.max(root.view.loadProgress, 10) / 100
        height: Theme.px(4)
        visible: root.view.loadProgress < 100
        color: Theme.accent
    }
    // By address and not by type, so that compiling this file does not load the engine.
    Connections {
        target: root.view
        function onStartedChanged() { engine.setSource("WebEnginePage.qml", {page: root.view}) }
    }
}
