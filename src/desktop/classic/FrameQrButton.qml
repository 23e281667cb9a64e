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
    // A finger has no hover: at a touch screen before the class a tap shows the code to the room, and another tap, on
    // the button or beside it, takes it away.
    // The frames drawn while the finger rests may hover the button, and open the code, before the tap ends.
    property bool shownAtPress: false
    onDownChanged: if (down) shownAtPress = qrCallout.visible
    onTapped: shownAtPress ? qrCallout.close() : qrCallout.open()

    // A bare popup has no size of its own: it takes the size of what it holds, or its plate is never drawn.
    T.Popup {
        id: qrCallout
        y: qr.height + 4
        implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                                implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                                 implicitContentHeight + topPadding + bottomPadding)
        padding: 10
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
        // Opened outside the frame, it shrinks with it in a window that shows the frame scaled down.
        scale: parent && parent.Window.window ? parent.Window.window.screenScale ?? 1 : 1
        transformOrigin: T.Popup.TopLeft
        background: Skin { objectName: "qrCalloutPlate"; name: "shared/QRCodeCalloutButtonSkinInnerClass0"; isContainer: true }

        Column {
            objectName: "qrCallout"
            spacing: 6
            Picture { objectName: "qrCodeImg"; width: 150; height: 150; smooth: false; image: qr.frame.qrCodeImg }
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
