import QtQuick
import QtQuick.Controls
import Mirvala.Toolkit

// A drop-down list of the page numbers from 1 to `model`.
ComboBox {
    id: root

    // 0 for none.
    required property int page

    implicitWidth: 66
    implicitHeight: 24
    currentIndex: page - 1
    focusPolicy: Qt.TabFocus
    Accessible.name: qsTrId("CurrPage")

    background: Skin { name: "documents/FieldSkin"; isContainer: true }
    contentItem: PlainText {
        leftPadding: 8
        text: root.page > 0 ? root.page : ""
        font.pixelSize: 13
    }
    indicator: Skin {
        x: root.width - width - 2
        y: (root.height - height) / 2
        name: "documents/ListArrowSkin"
    }
    delegate: SkinnedButton {
        required property int index

        objectName: "pageEntry"
        width: root.width
        skin: "documents/PageEntrySkin"
        text: index + 1
        selected: index + 1 === root.page
    }
}
