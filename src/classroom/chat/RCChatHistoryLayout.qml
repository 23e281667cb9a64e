import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Mirvala.Chat
import Mirvala.Toolkit

// The pages of the chat: the messages of one page above a bar that turns them.
PopupFrame {
    id: root

    required property RCChatHistory view

    popup: view
    spacing: 0
    bottomPadding: 0
    implicitWidth: 260
    implicitHeight: 450

    ListView {
        id: page
        objectName: "history"
        Layout.fillWidth: true
        Layout.fillHeight: true
        clip: true
        model: root.view.history
        boundsBehavior: Flickable.StopAtBounds
        Accessible.name: qsTrId("ChatHistory")
        ScrollBar.vertical: ScrollBar {}
        onCountChanged: positionViewAtBeginning()

        delegate: TextEdit {
            required property string words
            required property color ink
            required property int size

            objectName: "paragraph"
            width: ListView.view.width
            leftPadding: 8
            rightPadding: 8
            text: words
            textFormat: TextEdit.PlainText
            color: ink
            font.pixelSize: size
            horizontalAlignment: TextEdit.AlignLeft
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: bar.implicitHeight + 10
        color: "#f4f4f4"

        RowLayout {
            id: bar
            anchors.centerIn: parent
            spacing: 20

            SkinnedButton {
                objectName: "backPage"
                enabled: root.view.backEnabled
                skin: "webNew/ChatHistoryBackPageButton"
                description: qsTrId("ChatHistoryBackPage")
                onClicked: root.view.backPage()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            UserDropDownList {
                objectName: "pageList"
                implicitWidth: 65
                implicitHeight: 24
                skin: "webNew/UserDropDownListSkin"
                model: root.view.pages
                currentIndex: root.view.page - 1
                Accessible.name: qsTrId("ChatHistoryPage")
                onChosen: index => root.view.onPageChange(index)

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
            SkinnedButton {
                objectName: "nextPage"
                enabled: root.view.nextEnabled
                skin: "webNew/ChatHistoryNextPageButton"
                description: qsTrId("ChatHistoryNextPage")
                onClicked: root.view.nextPage()

                HoverHandler { cursorShape: Qt.PointingHandCursor }
            }
        }
    }
}
