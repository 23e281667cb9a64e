import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

ScreenPage {
    id: root

    required property ScanView view

    screen: view
    title: qsTrId("scan.title")
    skin: "mobile/MobileScanViewBgSkin"

    Slot {
        id: finder
        objectName: "scanGroup"
        anchors.centerIn: parent
        scale: 1.5 * Theme.unit
        item: root.view.reader
    }
    PlainText {
        anchors { horizontalCenter: parent.horizontalCenter; top: finder.verticalCenter }
        anchors.topMargin: finder.height * finder.scale / 2 + Theme.px(48)
        width: parent.width * 0.8
        text: qsTrId("scan.hint")
        color: "white"
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
    }
}
