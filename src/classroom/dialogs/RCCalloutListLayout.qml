import QtQuick
import Mirvala.Dialogs
import Mirvala.Toolkit

SkinnedPanel {
    required property RCCalloutList view

    skin: "shared/CalloutListSkin"
}
