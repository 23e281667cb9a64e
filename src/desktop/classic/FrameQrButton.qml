import QtQuick
import QtQuick.Templates as T
import Mirvala.Desktop
import Mirvala.Toolkit

// The phone's way into this class: the class's join code, shown while the pointer is over the button.
FrameButton {
    id: qr

    controlName: "qr"
    description: qsTrId("QRCodeJoin")
    onHoveredChanged: hovered ? qrCallout.open() : qrCallout.close()

    T.Popup {
        id: qrCallout
        y: qr.height + 4
        padding: 10
        closePolicy: T.Popup.CloseOnEscape
        background: Skin { name: "shared/QRCodeCalloutButtonSkinInnerClass0"; isContainer: true }

        Column {
            objectName: "qrCallout"
            spacing: 6
            Picture { objectName: "qrCodeImg"; width: 150; height: 150; image: qr.frame.qrCodeImg }
            PlainText {
                width: 150
                horizontalAlignment: Text.AlignHCenter
                text: qsTrId("QRCodeJoin")
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
        }
    }
}
