import QtQuick
import "../common/englishStrings.js" as Strings

// The button list: one row per shown button with the label of its function. It holds the
// function codes of all sixteen button slots (b0 b1 b2 b3 each); slots 9 to 15 have no row and
// keep what the profile holds. A macro code holds the button's own index in b2, 0-based here and
// 1-based in the profile and on the mouse.
Frame {
    id: keyMatrix

    property var keyMatrixLang: Strings.keyMatrixLang.slice()
    // Sixteen slots of { keyCode0..keyCode3, keyText }; replaced as a whole on every change.
    property var modKeys: defaultKeys()
    readonly property int slotCount: 16
    // The factory code of each slot as four numbers. defalutValue and refreashUI keep the
    // spelling the other documents call them by.
    readonly property var defalutValue: {
        var codes = []
        for (var i = 0; i < slotCount; ++i)
            codes.push(protocol.factoryCode(i))
        return codes
    }
    readonly property int rowCount: 9

    signal clickKeyMatrix(int index)
    signal enterBtn(int index)
    signal leaveBtn(int index)
    signal isKeyDataChange

    title: langText(3)
    fullHeight: 159

    // The four numbers of a code given as eight hexadecimal digits.
    function codeBytes(code) {
        return protocol.codeBytes(code)
    }

    function codeOf(key) {
        return [key.keyCode0, key.keyCode1, key.keyCode2, key.keyCode3]
    }

    function slot(bytes) {
        return { keyCode0: bytes[0], keyCode1: bytes[1], keyCode2: bytes[2], keyCode3: bytes[3],
                 keyText: "" }
    }

    function defaultKeys() {
        let keys = []
        for (let i = 0; i < slotCount; ++i)
            keys.push(slot(defalutValue[i]))
        return keys
    }

    // A text of the table; a translation that lacks it shows nothing.
    function langText(index) {
        return keyMatrixLang[index] ?? ""
    }

    // The label of a function code; the first rule that matches wins.
    function keyCodetoText(b0, b1, b2, b3) {
        switch (protocol.labelKind([b0, b1, b2, b3])) {
        case "macro":
            return langText(0) + (ui_View.getMacroKey(b2) ?? "")
        case "recoilKey":
            return "Fn" + " ( " + gunControlMain.selectGunName + " ) "
        case "off":
            return langText(1)
        case "key":
            return langText(2) + _KeyCodeString.keycodeTostr(b2)
        case "fireKey":
            return langText(5)
        }
        var label = _KeyCodeString.labelsFor(mainIten.language)[protocol.codeText([b0, b1, b2,
                                                                                   b3])]
        return label === undefined ? "" : label
    }

    function relabel(keys) {
        for (var i = 0; i < keys.length; ++i)
            keys[i].keyText = keyCodetoText(keys[i].keyCode0, keys[i].keyCode1, keys[i].keyCode2,
                                            keys[i].keyCode3)
        modKeys = keys
    }

    // The stored code of a slot as four numbers, or null when the profile lacks it or holds
    // something else.
    function storedCode(index) {
        var stored = ui_View.getKeydefine(index)
        if (!stored || stored.length !== 4)
            return null
        var bytes = []
        for (var i = 0; i < 4; ++i) {
            var value = Number(stored[i])
            if (!Number.isInteger(value))
                return null
            bytes.push(value)
        }
        return bytes
    }

    // Reads the sixteen slots from the current profile. A slot without a usable code keeps its
    // factory function, so that nothing made up ever reaches the mouse.
    function init(isSendData) {
        let keys = []
        let missing = []
        for (let i = 0; i < slotCount; ++i) {
            let bytes = storedCode(i)
            if (bytes === null) {
                missing.push(i)
                bytes = defalutValue[i]
            } else {
                bytes = protocol.fromStored(bytes)
            }
            keys.push(slot(bytes))
        }
        if (missing.length > 0)
            console.warn("the profile holds no usable function code for button slots "
                         + missing.join(", ") + "; they keep their factory functions")
        relabel(keys)
        if (isSendData)
            ui_View.ui_12H_SetKeyMatrix(keyList())
    }

    function holdsLeftButton(key) {
        return protocol.isLeftClick(codeOf(key))
    }

    // Replaces a slot's code, unless that takes the left click from its last button.
    function modifyData(index, b0, b1, b2, b3) {
        if (index < 0 || index >= slotCount)
            return
        var keys = modKeys.slice()
        if (holdsLeftButton(keys[index]) && keys.filter(holdsLeftButton).length < 2)
            return
        keys[index] = slot([b0, b1, b2, b3])
        modKeys = keys
    }

    // The sixteen codes as the mouse takes them: 64 numbers, macro indexes 1-based.
    function keyList() {
        return protocol.buttonList(modKeys.map(codeOf))
    }

    function refreashUI() {
        relabel(modKeys.slice())
        var list = keyList()
        if (mainIten.is541Tpye)
            isKeyDataChange()
        ui_View.ui_12H_SetKeyMatrix(list)
    }

    function get541keydata() {
        return keyList()
    }

    // Gives every shown button bound to the deleted macro its factory function back.
    function deleteMacroProc(macroName) {
        var changed = false
        for (var i = 0; i < rowCount; ++i) {
            if (modKeys[i].keyText === langText(0) + macroName) {
                var bytes = defalutValue[i]
                modifyData(i, bytes[0], bytes[1], bytes[2], bytes[3])
                changed = true
            }
        }
        if (changed)
            refreashUI()
    }

    function getx(index) {
        return 249
    }

    function gety(index) {
        return index >= 0 && index <= 7 ? 131 + 21 * index : 299
    }

    Column {
        x: 11
        y: 7
        spacing: 4

        Repeater {
            model: keyMatrix.rowCount

            Row {
                id: row

                required property int index
                readonly property bool lit: mouseMain.selectKey === index || valueArea.containsMouse

                objectName: "keyRow" + index
                visible: index < mouseMain.keyCount
                spacing: 4

                Rectangle {
                    width: 86
                    height: 17
                    color: "#161616"
                    border.width: 1
                    border.color: "#626262"

                    Text {
                        objectName: "name"
                        anchors.centerIn: parent
                        text: keyMatrix.langText(4) + (row.index + 1)
                        color: mainIten.fontColor
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontMinSize
                    }
                }

                Rectangle {
                    objectName: "value"
                    width: 130
                    height: 17
                    color: row.lit ? "#761212" : "#4f1717"
                    border.width: 1
                    border.color: "#4e3434"

                    Text {
                        objectName: "label"
                        anchors.fill: parent
                        anchors.leftMargin: 4
                        anchors.rightMargin: 4
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        // Long labels shrink a little before they are cut.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        elide: Text.ElideRight
                        text: keyMatrix.modKeys[row.index].keyText
                        color: mainIten.fontColor
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontMinSize
                    }

                    MouseArea {
                        id: valueArea
                        anchors.fill: parent
                        hoverEnabled: true
                        onEntered: keyMatrix.enterBtn(row.index)
                        onExited: keyMatrix.leaveBtn(row.index)
                        onClicked: {
                            keyMatrix.clickKeyMatrix(row.index)
                            mouseMain.selectKey = row.index
                        }
                    }
                }
            }
        }
    }
}
