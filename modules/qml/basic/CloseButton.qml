import QtQuick

// The close button of a dialog, with a click area a little larger than its image.
Image {
    id: closeButton

    signal clicked

    source: closeArea.containsMouse ? mainIten.indexCloseHover : mainIten.indexClose

    MouseArea {
        id: closeArea
        anchors.fill: parent
        anchors.margins: -4
        hoverEnabled: true
        onClicked: closeButton.clicked()
    }
}
