import QtQuick

// A labelled image button with normal, hover and pressed looks; `selected` holds the pressed
// look, for buttons that stand for an open dialog. The label is centred labelOffset to the right
// of the middle and keeps 4 px from both edges.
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

    FitText {
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: menuDown.labelOffset
        width: menuDown.width - 8 - 2 * Math.abs(menuDown.labelOffset)
        horizontalAlignment: Text.AlignHCenter
        text: menuDown.label
        font.bold: menuDown.bold
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: menuDown.clicked()
    }
}
