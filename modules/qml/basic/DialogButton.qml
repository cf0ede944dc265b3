import QtQuick

// A button with the look of the dialogs' OK and Cancel: a dark red box that lightens while
// hovered.
Rectangle {
    id: dialogButton

    property string label

    signal clicked

    width: 88
    height: 25
    color: buttonArea.containsMouse ? "#761212" : "#4f1717"
    border.width: 1
    border.color: "#4e3434"

    Text {
        anchors.centerIn: parent
        text: dialogButton.label
        color: mainIten.fontColor
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
    }

    MouseArea {
        id: buttonArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: dialogButton.clicked()
    }
}
