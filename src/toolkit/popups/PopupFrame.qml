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

                // Let go beyond the window's edge, a dialog would lie out of reach, and a modal one would hold
                // the whole window: it stops at the edge, as it does when the window shrinks.
                MouseArea {
                    anchors.fill: parent
                    drag.target: root.popup.draggable ? root.popup : null
                    drag.threshold: 0
                    drag.minimumX: 0
                    drag.minimumY: 0
                    drag.maximumX: root.popup.parent ? Math.max(0, root.popup.parent.width - root.popup.width) : 0
                    drag.maximumY: root.popup.parent ? Math.max(0, root.popup.parent.height - root.popup.height) : 0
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
