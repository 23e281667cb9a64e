import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

PopupFrame {
    id: root

    required property RCVoteEmptyPrompt view

    popup: view

    PlainText {
        objectName: "emptyPrompt"
        Layout.preferredWidth: 210
        Layout.alignment: Qt.AlignCenter
        Layout.fillHeight: true
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        text: qsTrId("voteFillAnswerEmpty")
        font.pixelSize: 14
    }
}
