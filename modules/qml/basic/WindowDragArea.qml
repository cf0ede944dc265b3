import QtQuick

// Drags the window: passes the pointer's offset from the press point to the host. The window
// moves with the pointer, so the press point stays the reference for the whole drag.
MouseArea {
    property point pressPoint

    signal pressedAt

    anchors.fill: parent
    onPressed: (mouse) => {
        pressPoint = Qt.point(mouse.x, mouse.y)
        pressedAt()
    }
    onPositionChanged: (mouse) => {
        if (!pressed)
            return
        ui_Ctl.onXChanged(mouse.x - pressPoint.x)
        ui_Ctl.onYChanged(mouse.y - pressPoint.y)
    }
}
