import QtQuick
import Mirvala.Toolkit

// A participant's picture: one for the host and the presenter, another for everybody else.
Picture {
    property bool isTeacher: false

    objectName: isTeacher ? "hostPicture" : "normalPicture"
    name: isTeacher ? "user/host" : "user/normal"
}
