import QtQuick
import QtQuick.Layouts
import Mirvala.Phone
import Mirvala.Toolkit

Rectangle {
    id: root

    required property RCMoreButtonsWindow view

    implicitWidth: 400
    implicitHeight: 300
    color: Theme.surface

    ColumnLayout {
        anchors.fill: parent
        spacing: 1

        Repeater {
            model: [
                {name: "classTip", text: qsTrId("more.classTip")},
                {name: "classInfo", text: qsTrId("more.classInfo")},
                {name: "question", text: qsTrId("more.question")},
                {name: "classShr", text: qsTrId("more.share")},
                {name: "_feedbackRb", text: qsTrId("more.feedback")},
                {name: "report", text: qsTrId("more.report")}
            ]

            WideButton {
                required property var modelData

                objectName: modelData.name
                Layout.fillHeight: true
                skin: "mobile/ChoiceSkin"
                text: modelData.text
                onClicked: root.view.choose(modelData.name)
            }
        }
    }
}
