import QtQuick
import Mirvala.Toolkit

Picture {
    required property MyPreloader view

    name: view.picture
}
