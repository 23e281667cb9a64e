import QtQuick
import QtQuick.Layouts
import Mirvala.Dialogs
import Mirvala.Toolkit

PopupFrame {
    id: root

    required property RCFeedback view

    popup: view
    implicitWidth: 420

    GridLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        columns: 2
        columnSpacing: 12
        rowSpacing: 14

        PlainText {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 6
            text: qsTrId("FeedbackAdvise")
            color: root.view.labelColor
            font.pixelSize: 14
        }
        SkinnedPanel {
            Layout.fillWidth: true
            Layout.preferredHeight: 120
            skin: "shared/InviteWindowAddressBorder"

            NoteArea {
                anchors { fill: parent; margins: 6 }
                objectNameOfText: "inputArea"
                accessibleName: qsTrId("FeedbackAdvise")
                text: root.view.remark
                onTextChanged: if (text !== root.view.remark) root.view.remark = text
            }
        }
        PlainText {
            text: qsTrId("contactAddress")
            color: root.view.labelColor
            font.pixelSize: 14
        }
        SkinnedPanel {
            Layout.fillWidth: true
            Layout.preferredHeight: 34
            skin: "shared/InviteWindowAddressBorder"

            InputField {
                objectName: "contactArea"
                anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                text: root.view.contact
                placeholderText: qsTrId("contactAddressHelp")
                font.pixelSize: 14
                onTextChanged: if (text !== root.view.contact) root.view.contact = text
            }
        }
    }
    SkinnedButton {
        objectName: "commitButton"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 120
        implicitHeight: 30
        skin: "oskarel/ConformButtonSkin"
        text: qsTrId("commitFb")
        font.pixelSize: 14
        onClicked: root.view.commit()

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
}
