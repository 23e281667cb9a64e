import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit

// The look of an RCPopupBase. Its children are stacked below the title bar.
InputBarrier {
    id: root

    required property RCPopupBase popup
    property alias spacing: column.spacing
    property int bottomPadding: 20
    property bool closable: true
    default property alias content: column.data

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + bottomPadding

    data: [
        Shadow {
            anchors.fill: parent
            visible: root.popup.hasShadow
        },
        Skin {
            anchors.fill: parent
            name: root.popup.hasShadow ? "toolkit/Surface" : "shared/PopupBaseBgSkin"
        },
        ColumnLayout {
            id: column
            anchors { fill: parent; bottomMargin: root.bottomPadding }
            spacing: 20

            Rectangle {
                objectName: "titleBar"
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                implicitHeight: 38
                color: root.popup.titleBackground

                MouseArea {
                    anchors.fill: parent
                    drag.target: root.popup.draggable ? root.popup : null
                    drag.threshold: 0
                }
                RowLayout {
                    anchors { fill: parent; leftMargin: 18; rightMargin: 15 }

                    PlainText {
                        Layout.fillWidth: true
                        text: root.popup.title
                        color: root.popup.titleColor
                        font.pixelSize: 14
                    }
                    SkinnedButton {
                        objectName: "closeButton"
                        visible: root.closable
                        skin: "shared/InviteWindowCloseButton"
                        description: qsTrId("Close")
                        onClicked: root.popup.closeButtonClickHandler()

                        HoverHandler { cursorShape: Qt.PointingHandCursor }
                    }
                }
            }
        }
    ]
}
