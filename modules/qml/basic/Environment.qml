import QtQuick

// The full-window background.
Item {
    width: 1000
    height: 640

    SkinImage {
        anchors.fill: parent
        skin: mainIten.sourceBackground
    }
}
