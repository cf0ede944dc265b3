import QtQuick

// The close button of a dialog, with a click area a little larger than its image.
SkinImage {
    id: closeButton

    signal clicked

    skin: closeArea.containsMouse ? mainIten.indexCloseHover : mainIten.indexClose

    MouseArea {
        id: closeArea
        anchors.fill: parent
        anchors.margins: -4
        hoverEnabled: true
        onClicked: closeButton.clicked()
    }
}
