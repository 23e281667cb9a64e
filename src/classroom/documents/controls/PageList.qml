import QtQuick
import QtQuick.Templates as T
import Mirvala.Toolkit

// A drop-down list of the page numbers from 1 to `model`.
SkinnedDropDown {
    id: root

    // 0 for none.
    required property int page
    property int model: 0
    signal activated(int index)

    implicitWidth: 66
    implicitHeight: 24
    skin: "quobel/UserDropDownListSkin"
    buttonSkin: "webNew/UserDropDownListButtonSkin"
    description: qsTrId("CurrPage")
    Accessible.name: qsTrId("CurrPage")
    keyCount: model
    keyCurrent: page - 1
    onKeyPicked: index => activated(index)

    PlainText {
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        text: root.page > 0 ? root.page : ""
        font.pixelSize: 13
    }
    // Only the entries in sight are made: a document may have tens of thousands of pages.
    list: ListView {
        id: pages

        implicitHeight: Math.min(count, 9) * 24
        model: root.model
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        T.ScrollBar.vertical: StockScrollBar { policy: root.model > 9 ? T.ScrollBar.AlwaysOn : T.ScrollBar.AlwaysOff }
        delegate: SkinnedButton {
            required property int index

            objectName: "pageEntry"
            width: root.width
            height: 24
            skin: "documents/PageEntrySkin"
            text: index + 1
            selected: index === (root.highlighted >= 0 ? root.highlighted : root.page - 1)
            onClicked: { root.open = false; root.activated(index) }
        }

        Connections {
            target: root
            function onHighlightedChanged() {
                if (root.highlighted >= 0)
                    pages.positionViewAtIndex(root.highlighted, ListView.Contain)
            }
        }
    }
}
