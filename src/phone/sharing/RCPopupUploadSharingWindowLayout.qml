import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Item {
    id: root

    required property RCPopupUploadSharingWindow view

    InputBarrier {
        objectName: "sharingList"
        width: root.width
        height: root.height * root.view.uncovered
        visible: root.view.uncovered > 0
        clip: true

        Rectangle {
            anchors.fill: parent
            color: Theme.surface
        }
        ColumnLayout {
            width: root.width
            height: root.height
            spacing: 0

            Row {
                objectName: "controlArea"
                Layout.preferredHeight: MobileAdapter.Size220In320Dpi

                SkinnedButton {
                    objectName: "upBoardBtn"
                    width: root.width / 2
                    height: MobileAdapter.Size220In320Dpi
                    skin: "mobile/MobileUploadBoardSkin"
                    text: qsTrId("mobileNewWhiteboard")
                    onClicked: root.view.addWhiteboard()
                }
                SkinnedButton {
                    objectName: "upPicBtn"
                    width: root.width / 2
                    height: MobileAdapter.Size220In320Dpi
                    skin: "mobile/MobileUploadPictureSkin"
                    text: qsTrId("mobileUploadPicture")
                    onClicked: root.view.addPicture()
                }
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: Theme.px(64)
                color: Theme.background

                PlainText {
                    anchors { fill: parent; leftMargin: Theme.px(32) }
                    text: qsTrId("mobileOpenSharings")
                    color: Theme.muted
                    font.pixelSize: Theme.px(24)
                }
            }
            ListView {
                objectName: "srcList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.view.sharingList
                delegate: RCSharingTitleListItem {
                    width: ListView.view.width
                    isCurrent: tabID === root.view.currentSharingID
                    onChosen: root.view.choose(type, tabID)
                    onDeleteWanted: root.view.askToDelete(tabID)
                }

                PlainText {
                    objectName: "noOpenSharings"
                    anchors { left: parent.left; right: parent.right; top: parent.top; margins: Theme.px(48) }
                    visible: parent.count === 0
                    text: qsTrId("mobileNoOpenSharings")
                    color: Theme.muted
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
