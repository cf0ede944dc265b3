import QtQuick

// The root of the scene: hidden until a mouse is connected.
Item {
    id: root
    width: 1000
    height: 640
    visible: false

    property bool is541: false
    property int lastKey: -1
    property int lastButton: -1

    function initUI(is541type) {
        is541 = is541type
        visible = true
    }

    function run() {
    }

    function detectKeyboard(isDown, usbCode) {
        lastKey = usbCode
    }

    function detectMouse(isDown, zoltCode, x, y) {
        lastButton = zoltCode
    }

    function setProtectUI(interval) {
        ui_View.setEnabled(interval <= 0)
        if (interval > 0) {
            unlock.interval = interval
            unlock.restart()
        }
    }

    Timer {
        id: unlock
        interval: 0
        onTriggered: ui_View.setEnabled(true)
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "#25272c"
        Text {
            anchors.centerIn: parent
            color: "#e0e0e0"
            font.pixelSize: 28
            text: "TORVA KX720 Mouse"
        }
    }
}
