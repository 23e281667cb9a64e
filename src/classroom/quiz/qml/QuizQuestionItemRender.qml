import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

// One question to answer: its title and type, and its choices or its answer field.
SkinnedPanel {
    id: row

    required property int index
    required property string qTitle
    required property string qType
    required property int type
    required property var options
    required property var chosen
    required property string essay
    // The list whose row this is.
    property QtObject view

    objectName: "question" + index
    width: ListView.view ? ListView.view.width - 12 : 400
    height: rowColumn.implicitHeight + 16
    skin: "shared/QuizRowSkin"

    ColumnLayout {
        id: rowColumn
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        spacing: 4

        RowLayout {
            PlainText { objectName: "qTitle"; text: row.qTitle; font.pixelSize: 14; Layout.fillWidth: true; wrapMode: Text.Wrap }
            PlainText { objectName: "qType"; text: row.qType; color: Theme.muted; font.pixelSize: 12 }
        }
        Repeater {
            model: row.type === 0 || row.type === 1 ? row.options : []
            SkinnedButton {
                id: choice
                required property int index
                required property string modelData
                objectName: "option" + index
                Layout.preferredWidth: Math.min(rowColumn.width, 530)
                // A long option wraps within the width, so that the pupil reads all of it before choosing; the lines
                // are measured as the skin breaks them, beside its 18 px mark and within its 6 px paddings and gap.
                Layout.preferredHeight: lines.lineCount > 1 ? lines.implicitHeight + 10 : 28
                skin: row.type === 0 ? "shared/QuizRadioSkin" : "shared/QuizCheckSkin"
                text: modelData
                font.pixelSize: 13
                selected: row.chosen[index] === true
                Accessible.role: row.type === 0 ? Accessible.RadioButton : Accessible.CheckBox
                onClicked: row.view.choose(row.index, index, row.type === 0 ? true : !selected)

                Text {
                    id: lines
                    visible: false
                    width: choice.Layout.preferredWidth - 36
                    // The skin breaks its lines at a lone carriage return too, where a text does not.
                    text: choice.modelData.replace(/\r\n?/g, "\n")
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font { family: "Noto Sans CJK SC"; pixelSize: 13; hintingPreference: Font.PreferNoHinting }
                }
            }
        }
        SkinnedPanel {
            visible: row.type !== 0 && row.type !== 1
            Layout.fillWidth: true
            Layout.preferredHeight: 30
            skin: "shared/VoteOptionBoxSkin"
            InputField {
                objectName: "essay"
                anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                text: row.essay
                font.pixelSize: 13
                Accessible.name: row.qTitle
                onTextChanged: row.view.setEssay(row.index, text)
            }
        }
    }
}
