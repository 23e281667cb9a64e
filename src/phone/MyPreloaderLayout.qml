import QtQuick
import Mirvala.Phone
import Mirvala.Toolkit

Picture {
    required property MyPreloader view

    name: view.picture
}
