import QtQuick

// A labelled image button with normal, hover and pressed looks; `selected` holds the pressed
// look, for buttons that stand for an open dialog.
Item {
    id: menuDown

    property url normalSource
    property url hoverSource
    property url pressedSource
    property string label
    property int labelOffset: 0
    property bool bold: false
    property bool selected: false

    signal clicked

    width: 57
    height: 24

    SkinImage {
        anchors.fill: parent
        skin: (area.pressed || menuDown.selected) ? menuDown.pressedSource
            : area.containsMouse ? menuDown.hoverSource : menuDown.normalSource
    }

    Text {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: menuDown.labelOffset
        text: menuDown.label
        color: mainIten.fontColor
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
        font.bold: menuDown.bold
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: menuDown.clicked()
    }
}
