import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit

// A drop-down list of texts; `current` is the chosen entry, which the view sets.
SkinnedDropDown {
    id: box

    property var entries: []
    property int current: 0
    signal chosen(int index)

    buttonSkin: "shared/QuizDropDownButtonSkin"
    keyCount: entries.length
    keyCurrent: current
    onKeyPicked: index => chosen(index)

    PlainText {
        objectName: "shownEntry"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: box.entries[box.current] ?? ""
        font.pixelSize: 13
        elide: Text.ElideRight
    }
    list: Column {
        Repeater {
            model: box.entries
            SkinnedButton {
                required property int index
                required property string modelData
                objectName: box.objectName + "_entry"
                width: box.width
                height: 28
                skin: "shared/QuizDropDownEntrySkin"
                // The arrows' entry while they move, else the chosen one.
                selected: index === (box.highlighted >= 0 ? box.highlighted : box.current)
                text: modelData
                font.pixelSize: 13
                onClicked: { box.open = false; box.chosen(index) }
            }
        }
    }
}
