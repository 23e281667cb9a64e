import QtQuick.Layouts

PaletteButtonItem {
    Layout.fillWidth: true
}
