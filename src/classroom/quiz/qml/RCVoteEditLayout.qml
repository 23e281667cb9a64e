import QtQuick
import QtQuick.Layouts
import Mirvala.Toolkit
import Mirvala.Quiz

ColumnLayout {
    id: root

    required property RCVoteEdit view

    // Tight enough that the time row stays inside the popup under a fill card of two rows.
    spacing: 4

    PlainText { text: qsTrId("voteCardType"); font.pixelSize: 14; font.bold: true; Layout.leftMargin: 20; Layout.topMargin: 8 }
    Hairline { objectName: "typeRule"; Layout.preferredWidth: 450; Layout.leftMargin: 20 }

    Repeater {
        model: root.view.cards

        ColumnLayout {
            id: cardColumn

            required property int index
            required property RCVoteQuestion modelData
            readonly property bool fixedAnswers: modelData.type >= 3

            spacing: 6
            Layout.leftMargin: 18

            PlainText {
                visible: cardColumn.modelData.type === 3
                text: qsTrId("voteAnswerPrompt")
                color: Theme.muted
                font.pixelSize: 12
            }
            SkinnedPanel {
                id: card
                objectName: "card" + cardColumn.modelData.type
                Layout.preferredWidth: 458
                Layout.preferredHeight: cardColumn.modelData.cardHeight
                skin: "shared/VoteCardSkin"
                // The publish button shows for the pointer over the card, and for the keys on the card or in it: a
                // teacher on the keyboard alone would find no button to publish with.
                activeFocusOnTab: true
                readonly property bool hasKeys: {
                    for (let item = Window.activeFocusItem; item; item = item.parent)
                        if (item === card)
                            return true
                    return false
                }

                // Every cell is made anew after a removal, the pressed delete button with it: keys that were on
                // it would fall to the frame beneath. They stay on the card, whose next Tab comes back to its
                // options.
                function keepingKeys(change) {
                    const hadKeys = hasKeys
                    change()
                    if (hadKeys && !hasKeys)
                        forceActiveFocus(Qt.OtherFocusReason)
                }

                HoverHandler { id: cardHover }

                Flow {
                    objectName: "options"
                    x: 10
                    width: 345
                    anchors.verticalCenter: parent.verticalCenter
                    // An option cell keeps room for its delete button above its box: half of it is lifted out,
                    // so that the boxes stand in the middle of the card.
                    anchors.verticalCenterOffset: cardColumn.fixedAnswers ? 0 : -7
                    spacing: cardColumn.fixedAnswers ? 20 : 4

                    Repeater {
                        model: cardColumn.modelData.labels
                        RCVoteOption {
                            required property int index
                            required property string modelData
                            objectName: "option" + index
                            optionText: modelData
                            isBlank: cardColumn.modelData.type === 2
                            fixed: cardColumn.fixedAnswers
                            keysOnCard: card.hasKeys
                            answer: isBlank ? cardColumn.modelData.blanks[index] ?? "" : ""
                            onAnswerChanged: if (isBlank) cardColumn.modelData.setBlank(index, answer)
                            onDeleteClicked: card.keepingKeys(() => cardColumn.modelData.removeOption(index))
                        }
                    }
                    // The Flow places its children itself, so the button sits at the foot of a cell as tall as
                    // an option's, level with the option boxes.
                    Item {
                        visible: cardColumn.modelData.canAdd
                        width: 36
                        height: cardColumn.fixedAnswers ? 36 : 50

                        SkinnedButton {
                            objectName: "addOption"
                            anchors.bottom: parent.bottom
                            width: 36
                            height: 36
                            skin: "shared/VoteAddOptionButtonSkin"
                            description: qsTrId("voteAddOption")
                            onClicked: cardColumn.modelData.addOption()
                        }
                    }
                }
                SkinnedButton {
                    objectName: "publishButton"
                    visible: cardHover.hovered || hovered || card.hasKeys
                    anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    width: 80
                    height: 35
                    skin: "shared/QuizPublishPollButtonSkin"
                    text: qsTrId("votePublish")
                    font.pixelSize: 14
                    onClicked: cardColumn.modelData.publish()

                    HoverHandler { cursorShape: Qt.PointingHandCursor }
                }
            }
        }
    }

    RowLayout {
        Layout.leftMargin: 20
        Layout.topMargin: 2
        spacing: 10

        PlainText { text: qsTrId("voteTime"); font.pixelSize: 14 }
        QuizChoiceBox {
            objectName: "timeLimit"
            Layout.preferredWidth: 80
            Layout.preferredHeight: 32
            skin: "webNew/UserDropDownListSkin"
            description: qsTrId("voteTime")
            entries: root.view.timeLabels
            current: root.view.timeIndex
            onChosen: (index) => root.view.timeIndex = index
        }
    }
    Item { Layout.fillHeight: true }
}
