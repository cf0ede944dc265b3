import QtQuick

// The scroll thumb of a list, sized by the visible part of the list over a track of trackHeight;
// its owner places it at the visible part's position. Dragging it moves the list by the
// pointer's movement: never above the top, downwards only while the list is not at its end.
Rectangle {
    id: thumb

    property Flickable flickable
    property real trackHeight

    width: 8
    height: Math.min(flickable.visibleArea.heightRatio, 1) * trackHeight
    radius: 4
    border.width: 1
    border.color: "#60000000"
    gradient: Gradient {
        GradientStop { position: 0.0; color: "#767676" }
        GradientStop { position: 1.0; color: "#303030" }
    }

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "#20ffffff"
        visible: thumbArea.containsMouse || thumbArea.pressed
    }

    MouseArea {
        id: thumbArea

        property real lastY

        anchors.fill: parent
        hoverEnabled: true
        onPressed: (mouse) => {
            lastY = mapToItem(null, mouse.x, mouse.y).y
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return
            var pointerY = mapToItem(null, mouse.x, mouse.y).y
            var dy = pointerY - lastY
            lastY = pointerY
            var list = thumb.flickable
            if (dy > 0 && list.atYEnd)
                return
            var end = Math.max(0, list.contentHeight - list.height)
            list.contentY = Math.max(0, Math.min(list.contentY + dy, end))
        }
    }
}
