import QtQuick
import "../common/englishStrings.js" as Strings

// Holds the place of a settings panel (title, height, collapsing frame) until the panel itself
// is built. It offers the functions and values that the root uses and answers with neutral
// values: zeros of the right lengths. The values are plain properties, so they can be set.
Frame {
    id: panel

    // Every init(isSendData) call, in order.
    property var initCalls: []

    // Button list.
    property var keyMatrixLang: Strings.keyMatrixLang.slice()
    property var keyData: panel.zeros(64)
    signal clickKeyMatrix(int index)
    signal enterBtn(int index)
    signal leaveBtn(int index)
    signal isKeyDataChange

    // DPI panel.
    property int dpiSelectMask: 0
    property var dpiValueData: panel.zeros(8)
    property var dpiColorData: panel.zeros(24)

    // Report-rate panels.
    property int reportValue: 2

    // Scroll-speed panel.
    property bool textInputFocus: false

    function zeros(count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(0)
        return list
    }

    function init(isSendData) {
        initCalls = initCalls.concat([isSendData])
    }

    function get541keydata() {
        return keyData.slice()
    }

    function modifyData(index, b0, b1, b2, b3) {
    }

    function refreashUI() {
    }

    function deleteMacroProc(macroName) {
    }

    function getx(index) {
        return 249
    }

    function gety(index) {
        return index >= 0 && index <= 7 ? 131 + 21 * index : 299
    }

    function valueForDpiSelect(isforbyte) {
        if (isforbyte)
            return dpiSelectMask
        var flags = []
        for (var i = 0; i < 8; ++i)
            flags.push((dpiSelectMask >> i) & 1)
        return flags
    }

    function get541dpiValueData() {
        return dpiValueData.slice()
    }

    function get541dpicolordata() {
        return dpiColorData.slice()
    }

    function setColor(colour) {
    }
}
