import QtQuick
import Mirvala.Media

// The picture, the timeline and the two times, without any button.
PlayerChrome {}
