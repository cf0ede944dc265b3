import QtQuick

// Stands in for the scene and records every call the native side makes.
Item {
    width: 1000
    height: 640
    property var calls: []

    function record(text) {
        calls = calls.concat([text])
    }
    function initUI(is541) { record("initUI " + typeof is541 + " " + is541) }
    function run() { record("run") }
    function detectKeyboard(isDown, usbCode) { record("detectKeyboard " + isDown + " " + usbCode) }
    function detectMouse(isDown, zoltCode, x, y) { record("detectMouse " + isDown + " " + zoltCode + " " + x + " " + y) }
    function setProtectUI(interval) { record("setProtectUI " + interval) }
}
