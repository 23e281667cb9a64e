import QtQuick
import Mirvala.Toolkit

// A drop-down of texts in the look of the settings pages. `opened` and `chosen` come only from the user.
SkinnedDropDown {
    id: control

    property var model: []
    property int currentIndex: -1
    signal chosen(int index)
    signal opened

    implicitWidth: 200
    implicitHeight: 25
    skin: "quobel/UserDropDownListSkin"
    buttonSkin: "webNew/UserDropDownListButtonSkin"
    description: Accessible.name
    keyCount: model.length ?? 0
    keyCurrent: currentIndex
    onKeyPicked: index => chosen(index)
    onOpenChanged: if (open) opened()

    PlainText {
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: control.model[control.currentIndex] ?? ""
        font.pixelSize: 12
        color: "#333333"
        elide: Text.ElideRight
    }
    list: Column {
        Repeater {
            model: control.model
            Rectangle {
                required property int index
                required property string modelData

                width: control.width
                height: 24
                color: entry.containsMouse || index === (control.highlighted >= 0 ? control.highlighted : control.currentIndex)
                       ? Theme.accentLight : "white"

                PlainText {
                    anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    font.pixelSize: 12
                    color: "#333333"
                    elide: Text.ElideRight
                }
                MouseArea {
                    id: entry
                    objectName: "entry"
                    anchors.fill: parent
                    hoverEnabled: true
                    Accessible.name: modelData
                    onClicked: { control.open = false; control.chosen(index) }
                }
            }
        }
    }
}
