import QtQuick
import QtQuick.Layouts
import Mirvala.Desktop
import Mirvala.Toolkit

// The classic login screen; the edition's own connecting screen, classroom and full-page prompts.
RCMainFrameZivOrLayout {
    id: root

    classroomInset: 20
    connecting: Component {
        ColumnLayout {
            objectName: "connectingView"
            spacing: 10

            Item { Layout.fillHeight: true }
            Slot {
                objectName: "joinClassLoading"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 400
                Layout.preferredHeight: 100
                item: root.view.loading
            }
            PlainText {
                objectName: "connectServerStatusHint"
                Layout.alignment: Qt.AlignHCenter
                text: root.view.statusText
                color: "white"
                font.pixelSize: 26
            }
            Item { Layout.fillHeight: true }
        }
    }
    classroom: Component { ZendryClassroomLayout { frame: root.view } }

    Slot {
        objectName: "fullPagePrompt"
        anchors.fill: parent
        visible: root.view.screen === "prompt"
        item: root.view.fullPagePrompt
    }
}
