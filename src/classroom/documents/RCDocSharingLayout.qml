import QtQuick
import Mirvala.Documents
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCDocSharing view
    // How much larger than on a desktop the notices are.
    property real magnification: 1

    color: Theme.line

    Slot {
        anchors.fill: parent
        item: root.view.document
    }
    DocumentNotice {
        objectName: "progress"
        anchors.fill: parent
        visible: root.view.showsProgress && !root.view.problem
        magnification: root.magnification
        icon: "glyph:description"
        title: root.view.docName
        text: root.view.progressText
        percent: root.view.progressPercent
    }
    DocumentNotice {
        objectName: "problem"
        anchors.fill: parent
        visible: root.view.problem !== ""
        magnification: root.magnification
        icon: "glyph:error_outline"
        tint: Theme.warning
        title: root.view.docName
        text: root.view.problem
    }
    Slot {
        anchors.fill: parent
        item: root.view.pageTool
    }
    Row {
        anchors.centerIn: parent
        visible: root.view.showsCameraSelect
        spacing: root.width / 2 - camera.width

        SkinnedButton {
            id: camera
            objectName: "cameraButton"
            skin: "documents/CameraButtonSkin"
            description: qsTrId("docTakePhoto")
            onClicked: root.view.choosePictureSource(true)
        }
        SkinnedButton {
            objectName: "libraryButton"
            skin: "documents/LibraryButtonSkin"
            description: qsTrId("docChoosePicture")
            onClicked: root.view.choosePictureSource(false)
        }
    }
}
