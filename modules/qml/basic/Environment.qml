import QtQuick

// The full-window background.
Item {
    width: 1000
    height: 640

    Image {
        anchors.fill: parent
        source: mainIten.sourceBackground
    }
}
