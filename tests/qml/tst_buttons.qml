import QtQuick
import QtTest

// The button screens: the button list with its labels and its guard of the left click, the
// function menu, the key capture, the mouse picture and the key-name tables.
SceneCase {
    id: sceneCase
    name: "Buttons"

    readonly property var factory: ["0100f000", "0100f100", "0100f200", "0100f400", "0100f300",
                                    "07000100", "07000200", "00000000", "00000000", "00000000",
                                    "00000000", "00000000", "00000000", "00000000", "04000100",
                                    "04000200"]

    function bytesOf(code) {
        var bytes = []
        for (var i = 0; i < 4; ++i)
            bytes.push(parseInt(code.substr(2 * i, 2), 16))
        return bytes
    }

    // Answers for a profile that holds these codes (by slot; the others factory ones).
    function profileAnswers(codes) {
        var answers = { "getLang": "English", "getProfile": 1 }
        for (var i = 0; i < 16; ++i)
            answers["getKeydefine(" + i + ")"] = bytesOf(codes[i] ?? factory[i])
        return answers
    }

    // Starts the scene on a stored profile; forgets the start-up calls.
    function startWith(is541, codes, extra) {
        loadScene()
        var answers = profileAnswers(codes)
        for (var key in extra)
            answers[key] = extra[key]
        ui_View.answers = answers
        scene.initUI(is541)
        // Ends the start-up lock at once rather than after its second.
        scene.setProtectUI(0)
        tryCompare(item("powerOnLogo"), "visible", false)
        // The surface appears at that moment: its columns place their rows before a click.
        waitForItemPolished(item("keyRow0").parent)
        waitForItemPolished(item("keyMatrixMain").parent)
        ui_View.clear()
        return scene
    }

    function label(index) {
        return findChild(item("keyRow" + index), "label").text
    }

    function sentMatrices() {
        return ui_View.log.filter(function (entry) { return entry.name === "ui_12H_SetKeyMatrix" })
                          .map(function (entry) { return entry.args[0] })
    }

    // The four numbers of one slot in the last key matrix sent.
    function sentSlot(index) {
        var matrices = sentMatrices()
        verify(matrices.length > 0, "no key matrix was sent")
        return matrices[matrices.length - 1].slice(4 * index, 4 * index + 4)
    }

    function valueBox(index) {
        return findChild(item("keyRow" + index), "value")
    }

    // Opens the function menu for a button as the user does: a click on its row.
    function openMenuFor(index) {
        mouseClick(valueBox(index))
        compare(item("keyMenuMain").visible, true)
        compare(item("mouseMain").selectKey, index)
    }

    function menuItem(labelIndex) {
        return findChild(item("keyMenuMain"), "menuItem" + labelIndex)
    }

    // ---- labels ----

    function test_labels_data() {
        return [
            { tag: "macro", code: [9, 2, 4, 7], language: 0, label: "Macro: jump" },
            { tag: "recoil key", code: [8, 0, 2, 0], language: 0, label: "Fn ( AK ) " },
            { tag: "deactivated", code: [0, 0, 0, 0], language: 0, label: "Deactivated" },
            { tag: "single key", code: [0, 0, 0x04, 0], language: 0, label: "Key: A" },
            { tag: "unnamed key", code: [0, 0, 0x7F, 0], language: 0, label: "Key: " },
            { tag: "fire key", code: [0x0A, 0xF0, 0x20, 0x02], language: 0, label: "Fire Key" },
            { tag: "media, English", code: [3, 0, 0xE2, 0], language: 0, label: "Mute" },
            { tag: "media, Russian", code: [3, 0, 0xE2, 0], language: 2,
              label: "Отключение звука" },
            { tag: "chord, Traditional", code: [0, 4, 0x2C, 0x11], language: 3, label: "最小化" },
            { tag: "back, Simplified", code: [1, 0, 0xF3, 0], language: 1, label: "后退" },
            { tag: "Ctrl+Q, in no table", code: [0, 0xE0, 0x14, 0], language: 0, label: "" },
            { tag: "unknown kind", code: [0x0F, 0, 0x2E, 1], language: 0, label: "" }
        ]
    }

    // Slot 3 holds the code; a macro there is stored 1-based and named for button 3.
    function test_labels(data) {
        var code = data.code.map(function (b) { return ("0" + b.toString(16)).slice(-2) }).join("")
        startWith(false, { 3: code }, { "getMacroKey(3)": "jump" })
        scene.language = data.language
        item("gunControlMain").selectGunName = "AK"
        item("keyMatrixMain").refreashUI()
        compare(label(3), data.label)
        compare(label(0), ["Left Button", "左键", "Левая кнопка", "左鍵"][data.language])
        compare(findChild(item("keyRow3"), "name").text, "Button 4")
    }

    // A macro on button 2 is held 0-based and sent and stored 1-based.
    function test_macroIndexShift() {
        startWith(false, { 2: "09010300" }, { "getMacroKey(2)": "reload" })
        var matrix = item("keyMatrixMain")
        compare(matrix.modKeys[2].keyCode2, 2)
        compare(label(2), "Macro: reload")
        compare(ui_View.callsOf("getMacroKey"), [])
        matrix.init(true)
        compare(ui_View.callsOf("getMacroKey"), ["getMacroKey(2)"])
        compare(sentSlot(2), [9, 1, 3, 0])
        compare(matrix.get541keydata().slice(8, 12), [9, 1, 3, 0])
    }

    // Slots 9 to 15 have no row but go out as the profile holds them.
    function test_hiddenSlotsKeepTheirCodes() {
        var codes = { 9: "03008301", 12: "0000e014", 14: "04000100", 15: "12345678" }
        startWith(false, codes)
        for (var i = 6; i < 9; ++i)
            compare(item("keyRow" + i).visible, false)
        compare(item("keyRow5").visible, true)
        item("keyMatrixMain").refreashUI()
        var sent = sentMatrices()[0]
        for (i = 9; i < 16; ++i)
            compare(sent.slice(4 * i, 4 * i + 4), bytesOf(codes[i] ?? factory[i]), "slot " + i)
    }

    // A profile that lacks a slot or holds something else there keeps the slot's factory code:
    // the mouse never gets zeros for a button it had a function for.
    function test_damagedSlotsKeepTheirFactoryCode() {
        loadScene()
        var answers = profileAnswers({ 0: "0100f100" })
        delete answers["getKeydefine(1)"]
        answers["getKeydefine(2)"] = [1, 0]
        answers["getKeydefine(3)"] = ["x", 0, 0, 0]
        ui_View.answers = answers
        ignoreWarning(new RegExp("button slots 1, 2, 3;"))
        scene.initUI(true)
        var keys = item("keyMatrixMain").get541keydata()
        compare(keys.slice(0, 16), [1, 0, 0xF1, 0, 1, 0, 0xF1, 0, 1, 0, 0xF2, 0, 1, 0, 0xF4, 0])
    }

    // ---- the left click ----

    function test_leftClickStaysOnOneButton() {
        startWith(false, {})
        var matrix = item("keyMatrixMain")
        // Button 0 holds the only left click: nothing takes it, and the menu still closes.
        openMenuFor(0)
        mouseClick(menuItem(13))
        compare(item("keyMenuMain").visible, false)
        compare(item("mouseMain").selectKey, -1)
        compare(sentSlot(0), [1, 0, 0xF0, 0])
        compare(label(0), "Left Button")

        // Once button 3 clicks left too, button 0 can change; then button 3 is the last one.
        openMenuFor(3)
        mouseClick(menuItem(0))
        compare(sentSlot(3), [1, 0, 0xF0, 0])
        openMenuFor(0)
        mouseClick(menuItem(1))
        compare(sentSlot(0), [1, 0, 0xF1, 0])
        matrix.modifyData(3, 0, 0, 0, 0)
        matrix.refreashUI()
        compare(sentSlot(3), [1, 0, 0xF0, 0])
        // No selected button: nothing changes.
        matrix.modifyData(-1, 0, 0, 0, 0)
        compare(matrix.get541keydata(), sentMatrices()[sentMatrices().length - 1])
    }

    // ---- the function menu ----

    function test_menuCodes_data() {
        return [
            { tag: "left", item: 0, code: "0100f000" },
            { tag: "right", item: 1, code: "0100f100" },
            { tag: "middle", item: 2, code: "0100f200" },
            { tag: "forward", item: 42, code: "0100f400" },
            { tag: "back", item: 43, code: "0100f300" },
            { tag: "fire key", item: 5, code: "0af02002" },
            { tag: "deactivated", item: 13, code: "00000000" },
            { tag: "DPI +", header: 6, item: 14, code: "07000100" },
            { tag: "DPI -", header: 6, item: 15, code: "07000200" },
            { tag: "DPI loop", header: 6, item: 16, code: "07000300" },
            { tag: "media player", header: 7, item: 17, code: "03008301" },
            { tag: "next", header: 7, item: 18, code: "0300b500" },
            { tag: "previous", header: 7, item: 19, code: "0300b600" },
            { tag: "stop", header: 7, item: 20, code: "0300b700" },
            { tag: "play", header: 7, item: 21, code: "0300cd00" },
            { tag: "mute", header: 7, item: 22, code: "0300e200" },
            { tag: "volume up", header: 7, item: 23, code: "0300e900" },
            { tag: "volume down", header: 7, item: 24, code: "0300ea00" },
            { tag: "new", header: 8, item: 25, code: "0000e011" },
            { tag: "cut", header: 8, item: 26, code: "0000e01b" },
            { tag: "copy", header: 8, item: 27, code: "0000e006" },
            { tag: "paste", header: 8, item: 28, code: "0000e019" },
            { tag: "save", header: 8, item: 29, code: "0000e016" },
            { tag: "print", header: 8, item: 30, code: "0000e013" },
            { tag: "find", header: 8, item: 31, code: "0000e009" },
            { tag: "redo", header: 8, item: 32, code: "0000e01c" },
            { tag: "undo", header: 8, item: 33, code: "0000e01d" },
            { tag: "select all", header: 8, item: 34, code: "0000e004" },
            { tag: "my computer", header: 9, item: 35, code: "03009401" },
            { tag: "web home", header: 9, item: 36, code: "03002302" },
            { tag: "search", header: 9, item: 37, code: "03002102" },
            { tag: "maximize", header: 9, item: 38, code: "00042c1b" },
            { tag: "minimize", header: 9, item: 39, code: "00042c11" },
            { tag: "desktop", header: 9, item: 40, code: "0000e307" },
            { tag: "run", header: 9, item: 41, code: "0000e315" }
        ]
    }

    // Each item gives its code to the selected button (button 4 here), which the whole matrix
    // then carries; its English label is the item's own.
    function test_menuCodes(data) {
        startWith(false, {})
        openMenuFor(4)
        var menu = item("keyMenuMain")
        compare([menu.x, menu.y], [249, 131 + 21 * 4])
        if (data.header !== undefined)
            mouseMove(menuItem(data.header), 10, 8)
        verify(menuItem(data.item).visible, "item " + data.item + " is not on screen")
        mouseClick(menuItem(data.item))
        compare(sentMatrices().length, 1)
        compare(sentSlot(4), bytesOf(data.code))
        compare(sentSlot(0), [1, 0, 0xF0, 0])
        compare(menu.visible, false)
        compare(item("mouseMain").selectKey, -1)
        if (data.item !== 5)
            compare(item("_KeyCodeString").mouseData2str[data.code].toLowerCase(),
                    menu.keyMenuLang[data.item].toLowerCase())
    }

    // One sub-menu at a time; "Back" and "Fire key" close it, the other items leave it open;
    // a header click sends nothing.
    function test_subMenusOpenOnHover() {
        startWith(false, {})
        openMenuFor(1)
        var menus = ["dpiMenu", "mediaMenu", "shortcutsMenu", "systemMenu"]
        function open() {
            return menus.filter(function (name) { return findChild(scene, name).visible })
        }
        compare(open(), [])
        mouseMove(menuItem(7), 10, 8)
        compare(open(), ["mediaMenu"])
        mouseMove(menuItem(9), 10, 8)
        compare(open(), ["systemMenu"])
        mouseMove(menuItem(0), 10, 8)
        compare(open(), ["systemMenu"])
        mouseClick(menuItem(9))
        compare(open(), ["systemMenu"])
        compare(ui_View.calls, [])
        mouseMove(menuItem(43), 10, 8)
        compare(open(), [])
        mouseMove(menuItem(6), 10, 8)
        compare([findChild(scene, "dpiMenu").x, findChild(scene, "dpiMenu").y], [134, 171])
        mouseMove(menuItem(5), 10, 8)
        compare(open(), [])
        // Shown again, the menu starts with every sub-menu closed.
        mouseMove(menuItem(8), 10, 8)
        mouseClick(scene, 600, 600)
        compare(item("keyMenuMain").visible, false)
        openMenuFor(2)
        compare(open(), [])
    }

    // Hovering a row selects its button while no menu is open; the menu holds the selection.
    function test_hoverSelects() {
        startWith(false, {})
        var picture = item("mouseMain")
        mouseMove(valueBox(2), 5, 5)
        compare(picture.selectKey, 2)
        verify(Qt.colorEqual(valueBox(2).color, "#761212"))
        verify(Qt.colorEqual(valueBox(1).color, "#4f1717"))
        mouseMove(scene, 600, 600)
        compare(picture.selectKey, -1)
        verify(Qt.colorEqual(valueBox(2).color, "#4f1717"))

        openMenuFor(2)
        mouseMove(valueBox(4), 5, 5)
        compare(picture.selectKey, 2)
        mouseMove(valueBox(5), 5, 5)
        mouseMove(scene, 20, 600)
        compare(picture.selectKey, 2)
        verify(Qt.colorEqual(valueBox(2).color, "#761212"))
    }

    // ---- the key capture and the macro chooser ----

    function test_keyCapture_data() {
        return [
            { tag: "a key", keys: [[true, 0x04], [false, 0x04]], text: "A", sent: [0, 0, 4, 0] },
            { tag: "last key wins", keys: [[true, 0xE1], [true, 0x3A]], text: "F1",
              sent: [0, 0, 0x3A, 0] },
            { tag: "backslash", keys: [[true, 0x31]], text: "\\ |", sent: [0, 0, 0x32, 0] },
            { tag: "no name", keys: [[true, 0x04], [true, 0x7F]], text: "", sent: null },
            { tag: "cancel", keys: [[true, 0x04]], text: "A", sent: null, button: "singleKeyCancel" },
            { tag: "close", keys: [[true, 0x04]], text: "A", sent: null, button: "singleKeyClose" }
        ]
    }

    function test_keyCapture(data) {
        startWith(false, {})
        openMenuFor(3)
        mouseClick(menuItem(10))
        var dialog = item("singleKeyMain")
        compare(item("keyMenuMain").visible, false)
        compare(dialog.visible, true)
        compare(item("mainMask").visible, true)
        compare([dialog.x, dialog.y], [300, 170])
        compare(item("singleKeyText").text, "")
        // Keys reach the dialog as the host reports them, through msg_KB.
        for (var key of data.keys)
            scene.detectKeyboard(key[0], key[1])
        compare(item("singleKeyText").text, data.text)
        mouseClick(item(data.button ?? "singleKeyOk"))
        compare(dialog.visible, false)
        compare(item("mainMask").visible, false)
        compare(item("mouseMain").selectKey, -1)
        if (data.sent === null) {
            compare(ui_View.calls, [])
        } else {
            compare(sentMatrices().length, 1)
            compare(sentSlot(3), data.sent)
            compare(label(3), "Key: " + data.text)
        }
        // Closed, the dialog hears no more keys.
        scene.detectKeyboard(true, 0x05)
        compare(item("singleKeyText").text, data.text)
    }

    // While a dialog is open, the pointer crossing the rows leaves the selection alone.
    function test_dialogHoldsTheSelection() {
        startWith(false, {})
        openMenuFor(3)
        mouseClick(menuItem(11))
        compare(item("macroKeyMain").visible, true)
        compare(item("mainMask").visible, true)
        compare([item("macroKeyMain").x, item("macroKeyMain").y], [300, 170])
        item("keyMatrixMain").enterBtn(1)
        item("keyMatrixMain").leaveBtn(1)
        compare(item("mouseMain").selectKey, 3)
        item("macroKeyMain").closeSure()
        compare(item("mouseMain").selectKey, -1)
    }

    // ---- deleting a macro ----

    function test_deleteMacroPutsBackDefaults() {
        // Stored 1-based: buttons 1, 4, 5 and the hidden slot 10.
        var codes = { 1: "09000200", 4: "09020500", 5: "09000600", 10: "09000b00" }
        startWith(false, codes, { "getMacroKey(1)": "jump", "getMacroKey(4)": "jump",
                                  "getMacroKey(5)": "run", "getMacroKey(10)": "jump" })
        item("macroEditorMain").deleteMacroSignal("jump")
        compare(sentMatrices().length, 1)
        compare(sentSlot(1), [1, 0, 0xF1, 0])
        compare(sentSlot(4), [1, 0, 0xF3, 0])
        compare(sentSlot(5), [9, 0, 6, 0])
        compare(sentSlot(10), [9, 0, 0x0B, 0])
        compare(label(4), "Back")

        ui_View.clear()
        item("macroEditorMain").deleteMacroSignal("nothing bound")
        compare(ui_View.calls, [])
    }

    // ---- the 541 family ----

    // A change goes out in the parameter block first, then into the profile.
    function test_541ChangeSendsTheBlock() {
        startWith(true, { 2: "0000e006", 7: "0300e900", 8: "0300ea00", 9: "0300b500" })
        openMenuFor(1)
        mouseMove(menuItem(7), 10, 8)
        mouseClick(menuItem(22))
        var names = ui_View.names.filter(function (name) {
            return ["ui_02H_SetParameter0", "ui_12H_SetKeyMatrix"].indexOf(name) >= 0
        })
        compare(names, ["ui_02H_SetParameter0", "ui_12H_SetKeyMatrix"])
        var block = ui_View.log.filter(function (entry) {
            return entry.name === "ui_02H_SetParameter0"
        })[0].args[0]
        var keys = [1, 0, 0xF0, 0, 3, 0, 0xE2, 0, 0, 0, 0xE0, 6, 1, 0, 0xF4, 0, 1, 0, 0xF3, 0,
                    7, 0, 1, 0, 7, 0, 2, 0, 3, 0, 0xE9, 0, 3, 0, 0xEA]
        compare(block.slice(28, 63), keys)
        compare(block[63], 0x02)
    }

    // ---- the mouse picture ----

    function test_mousePicture_data() {
        return [
            { tag: "English", language: "English", width: 62 },
            { tag: "Russian", language: "Russian", width: 90 }
        ]
    }

    function test_mousePicture(data) {
        startWith(false, {}, { "getLang": data.language })
        var picture = item("mouseMain")
        var top = findChild(picture, "topViewButton")
        var side = findChild(picture, "sideViewButton")
        compare(top.width, data.width)
        verify(Qt.colorEqual(findChild(top, "label").color, "#fa6726"))
        verify(Qt.colorEqual(findChild(side, "label").color, "#ffffff"))
        compare(findChild(picture, "topView").x, 310)
        var overlay0 = findChild(picture, "overlay0")
        compare([overlay0.x, overlay0.y], [371, 82])
        verify(String(overlay0.source).endsWith("/topButton0.png"))
        for (var i = 0; i < 9; ++i)
            compare(findChild(picture, "overlay" + i).visible, i < 6, "overlay " + i)

        picture.selectKey = 0
        verify(String(overlay0.source).endsWith("/topButton0Selected.png"))
        // A view switch closes the open menu, as any click elsewhere does.
        openMenuFor(5)
        mouseClick(side)
        compare(item("keyMenuMain").visible, false)
        compare(picture.isTopView, false)
        verify(Qt.colorEqual(findChild(side, "label").color, "#fa6726"))
        var sideView = findChild(picture, "sideView")
        compare([sideView.x, sideView.y], [280, 96])
        var overlay5 = findChild(picture, "overlay5")
        compare([overlay5.x, overlay5.y], [479, 127])
        verify(String(overlay5.source).endsWith("/sideButton5.png"))
        mouseClick(top)
        compare(picture.isTopView, true)
    }

    // ---- key names ----

    // The tables alone, without a scene around them.
    function keyNames() {
        var component = Qt.createComponent("qrc:/modules/qml/common/KeyCodeString.qml")
        verify(component.status === Component.Ready, component.errorString())
        return createTemporaryObject(component, sceneCase)
    }

    function test_keyNameTables() {
        var names = keyNames()
        compare(Object.keys(names.keycode2str).length, 128)
        compare(Object.keys(names.str2keycode).length, 127)
        compare(names.strTokeycode("no such key"), 0)
        compare(names.str2mousecode, { "MS-L": 0xF0, "MS-R": 0xF1, "MS-M": 0xF2, "MS-B4": 0xF3,
                                       "MS-B5": 0xF4 })
    }

    // The four label tables hold the same codes but for the recoil-key row, and every function
    // the menu offers has a label in each.
    function test_functionLabelTables() {
        loadScene()
        var names = item("_KeyCodeString")
        var tables = [names.mouseData2str, names.mouseData2str1, names.mouseData2str2,
                      names.mouseData2str3]
        var english = Object.keys(tables[0]).sort()
        compare(english.length, 38)
        verify(english.indexOf("08000200") >= 0)
        for (var t = 1; t < 4; ++t) {
            var keys = Object.keys(tables[t]).sort()
            compare(keys.length, 38)
            compare(keys.filter(function (k) { return english.indexOf(k) < 0 }), ["08000101"])
        }
        var menu = item("keyMenuMain")
        var functions = menu.mainItems.concat(Object.values(menu.subMenus).reduce(function (all, sub) {
            return all.concat(sub.items.map(function (entry) { return { function: entry[1] } }))
        }, [])).filter(function (entry) { return entry.function !== undefined })
        compare(functions.length, 35)
        for (var entry of functions) {
            var code = menu.functionCodes[entry.function]
            verify(/^[0-9a-f]{8}$/.test(code), entry.function + " has a code")
            if (entry.function === "fireKey")
                continue
            for (t = 0; t < 4; ++t)
                verify((tables[t][code] ?? "") !== "", entry.function + " in table " + t)
        }
        compare([tables[0]["0000e307"], tables[1]["0000e307"], tables[2]["0000e307"],
                 tables[3]["0000e307"]], ["Show Desktop", "显示桌面", "Показать рабочий стол",
                                          "顯示案頭"])
        compare([tables[0]["0af01e02"], tables[2]["07000300"], tables[3]["03002102"]],
                ["Double Click", "Цикл DPI", "蒐索"])
    }
}
