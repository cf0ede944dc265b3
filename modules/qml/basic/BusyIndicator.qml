import QtQuick

// "LOADING ......" that pulses while the scene is busy and is hidden otherwise.
Text {
    id: busyIndicator

    property bool running: false

    visible: running
    text: "LOADING ......"
    color: mainIten.fontColor
    font.family: mainIten.fontFamily
    font.pixelSize: mainIten.fontNormalSize

    SequentialAnimation on opacity {
        running: busyIndicator.running
        loops: Animation.Infinite
        NumberAnimation { from: 1.0; to: 0.2; duration: 400 }
        NumberAnimation { from: 0.2; to: 1.0; duration: 400 }
    }
}
