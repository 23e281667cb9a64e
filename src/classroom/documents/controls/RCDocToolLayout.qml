import QtQuick
import QtQuick.Layouts
import Mirvala.Documents
import Mirvala.Toolkit

Item {
    id: root

    required property RCDocTool view
    readonly property string pages: `${view.currPage}/${view.totalPage}`

    component Caption: PlainText {
        color: "white"
        font.pixelSize: 12
    }

    SkinnedButton {
        objectName: "largePrevPage"
        anchors { left: parent.left; leftMargin: 5; verticalCenter: parent.verticalCenter }
        skin: "zendry/PrevPageButtonZendrySkin"
        description: qsTrId("PreviousPage")
        onClicked: root.view.turn(false)

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    SkinnedButton {
        objectName: "largeNextPage"
        anchors { right: parent.right; rightMargin: 5; verticalCenter: parent.verticalCenter }
        skin: "zendry/NextPageButtonZendrySkin"
        description: qsTrId("NextPage")
        onClicked: root.view.turn(true)

        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }
    InputBarrier {
        objectName: "pageBar"
        anchors.bottom: parent.bottom
        takesFingersBeneath: false
        // Folded, the bar keeps the page count whole beside the toggle: 70 wide, or wider for a long count.
        readonly property real foldedWidth: Math.max(70, pageGroup.width + 25)

        width: root.width + (foldedWidth - root.width) * root.view.folding
        height: 30
        clip: true

        Rectangle { anchors.fill: parent; color: "black"; opacity: 0.5 }
        RowLayout {
            objectName: "pageControlGroup"
            x: 15
            height: parent.height
            visible: !root.view.folded
            spacing: 10

            Caption { Layout.preferredWidth: 110; text: qsTrId("CurrPage") + root.pages }
            Caption { text: qsTrId("JumpToPage") }
            InputField {
                id: input
                objectName: "textInputPage"
                implicitWidth: 45
                implicitHeight: 16
                leftPadding: 4
                skin: "documents/FieldSkin"
                font.pixelSize: 12
                validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                Accessible.name: qsTrId("JumpToPage")
                onAccepted: root.view.jump(text)
            }
            Caption { text: qsTrId("PageZendry") }
            SkinnedButton {
                objectName: "jumpButton"
                skin: "zendry/JumpPageButtonSkin"
                text: qsTrId("ZendryJumpTo")
                onClicked: root.view.jump(input.text)

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
        Caption {
            id: pageGroup
            objectName: "pageGroup"
            width: Math.max(45, implicitWidth + 5)
            height: parent.height
            visible: root.view.folded
            text: root.pages
            horizontalAlignment: Text.AlignHCenter
        }
        SkinnedButton {
            objectName: "pageVisibleButton"
            anchors.right: parent.right
            skin: "zendry/PageToolVisibleToggleButtonSkin"
            selected: root.view.folded
            description: qsTrId("docFoldPageBar")
            onClicked: root.view.toggleFold()
        }
    }
}
