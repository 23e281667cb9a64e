import QtQuick
import Mirvala.Toolkit

// One address of the invitation's mail list; its delete mark shows while the pointer is over it.
Row {
    id: row

    property string emailAddressLabel
    signal removed()

    spacing: 6

    PlainText { text: row.emailAddressLabel; font.pixelSize: 13 }
    SkinnedButton {
        objectName: "deleteEmail"
        visible: hover.hovered
        skin: "shared/CalloutListItemSelectedCloseButtonSkin"
        description: qsTrId("DeleteEmail")
        onClicked: row.removed()

        Tip { visible: parent.hovered; text: parent.description }
    }
    HoverHandler { id: hover }
}
