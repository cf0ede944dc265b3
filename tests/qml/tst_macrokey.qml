import QtQuick
import QtTest

// The macro chooser: its drop-down of the macro library, the warning for a macro without
// events, the run modes and what OK binds to the selected button.
SceneCase {
    id: sceneCase
    name: "MacroKey"

    readonly property var factory: [[1, 0, 0xF0, 0], [1, 0, 0xF1, 0], [1, 0, 0xF2, 0],
                                    [1, 0, 0xF4, 0], [1, 0, 0xF3, 0], [7, 0, 1, 0], [7, 0, 2, 0],
                                    [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0],
                                    [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0], [4, 0, 1, 0],
                                    [4, 0, 2, 0]]

    // A stored macro: action strings, then the loop count; and the block it uploads as.
    readonly property var pressA: ["1,A", "0,50", "2,A", "1"]
    readonly property var pressABlock: [0x00, 0x01, 0x05, 0x04, 0x81, 0x04, 0x00, 0x00]

    // Starts the scene with the factory buttons and a macro library of these names, numbered in
    // that order; each macro loads as `stored` gives it (pressA by default). Ends the start-up
    // lock at once and forgets the start-up calls.
    function startWith(is541, names, stored, extra) {
        loadScene()
        var answers = { "getLang": "English", "getProfile": 1, "getNameList(0)": names }
        for (var slot = 0; slot < 16; ++slot)
            answers["getKeydefine(" + slot + ")"] = factory[slot]
        var library = []
        for (var i = 0; i < names.length; ++i) {
            library.push({ "macroName": names[i], "no": i, "macroType": 0 })
            answers["loadMacroIni(\"" + names[i] + "\")"] = (stored ?? {})[names[i]] ?? pressA
        }
        answers["loadMacroLibrary"] = library
        for (var key in extra)
            answers[key] = extra[key]
        ui_View.answers = answers
        scene.initUI(is541)
        scene.setProtectUI(0)
        tryCompare(item("powerOnLogo"), "visible", false)
        waitForItemPolished(item("keyRow0").parent)
        waitForItemPolished(item("keyMatrixMain").parent)
        compare(item("macroEditorMain").macroListModel.count, names.length)
        ui_View.clear()
        return scene
    }

    function chooser() {
        return item("macroKeyMain")
    }

    function part(name) {
        var found = findChild(chooser(), name)
        verify(found !== null, "the chooser has no " + name)
        return found
    }

    // Opens the chooser for a button as the user does: its row, then "Macro" in the menu.
    function openFor(button) {
        mouseClick(findChild(item("keyRow" + button), "value"))
        mouseClick(findChild(item("keyMenuMain"), "menuItem11"))
        compare(chooser().visible, true)
        compare(item("mainMask").visible, true)
        compare(item("mouseMain").selectKey, button)
    }

    function row(index) {
        return findChild(part("macroKeyRows"), "macroRow" + index)
    }

    // Opens the drop-down with a click on the name field; its rows are laid out then.
    function openList() {
        mouseClick(part("macroKeyField"))
        compare(part("macroKeyList").visible, true)
        waitForItemPolished(part("macroKeyRows"))
    }

    // Opens the drop-down and clicks a row.
    function pick(index) {
        openList()
        part("macroKeyRows").positionViewAtIndex(index, ListView.Contain)
        waitForItemPolished(part("macroKeyRows"))
        mouseClick(row(index))
    }

    function ticked(mode) {
        return String(findChild(part("macroKeyMode" + mode), "tick").source).endsWith("/tickOn.png")
    }

    function closedWithoutSelection() {
        compare(chooser().visible, false)
        compare(item("mainMask").visible, false)
        compare(item("mouseMain").selectKey, -1)
    }

    function sentMatrices() {
        return ui_View.log.filter(function (entry) { return entry.name === "ui_12H_SetKeyMatrix" })
                          .map(function (entry) { return entry.args[0] })
    }

    // The calls through which a binding reaches the profile and the mouse.
    function bindingCalls() {
        return ui_View.names.filter(function (name) {
            return ["setMacroKey", "ui_12H_SetKeyMatrix", "sendMacroData"].indexOf(name) >= 0
        })
    }

    function uploads() {
        return ui_View.log.filter(function (entry) { return entry.name === "sendMacroData" })
                          .map(function (entry) { return entry.args })
    }

    // ---- opening and the drop-down ----

    function test_dropDown() {
        startWith(false, ["jump", "reload", "crouch"])
        openFor(3)
        var dialog = chooser()
        compare([dialog.x, dialog.y, dialog.width, dialog.height], [300, 170, 400, 300])
        verify(String(dialog.source).endsWith("/macroKeyBg.png"))
        var list = part("macroKeyList")
        compare(list.visible, false)
        compare(part("macroKeyName").text, "")

        // The field opens and closes the list.
        mouseClick(part("macroKeyField"))
        compare(list.visible, true)
        // Under the field and as wide.
        compare([list.x, list.y, list.width, list.height], [41, 146, 93, 129])
        compare(part("macroKeyRows").count, 3)
        compare(part("macroKeyThumb").visible, false)
        mouseClick(part("macroKeyField"))
        compare(list.visible, false)

        // A press on the mask or elsewhere in the dialog closes it; the dialog stays.
        mouseClick(part("macroKeyField"))
        mouseClick(scene, 100, 100)
        compare(list.visible, false)
        compare(dialog.visible, true)
        mouseClick(part("macroKeyField"))
        mouseClick(dialog, 100, 60)
        compare(list.visible, false)
        compare(ui_View.calls, [])

        // A hovered row is grey; the chosen one red.
        openList()
        mouseMove(row(2), 10, 5)
        verify(Qt.colorEqual(row(2).color, "#999999"))
        verify(Qt.colorEqual(row(1).color, "transparent"))
        mouseClick(row(1))
        compare(list.visible, false)
        compare(part("macroKeyName").text, "reload")
        compare(ui_View.calls, ["loadMacroIni(\"reload\")"])
        compare(part("macroKeyWarning").visible, false)
        openList()
        verify(Qt.colorEqual(row(1).color, "#b03b3b"))
        mouseClick(part("macroKeyField"))

        // Choosing another row replaces the name.
        pick(0)
        compare(part("macroKeyName").text, "jump")
        compare(ui_View.callsOf("loadMacroIni"), ["loadMacroIni(\"reload\")",
                                                   "loadMacroIni(\"jump\")"])
    }

    function test_scrollThumb_data() {
        return [
            { tag: "7 rows, 126 px", rows: 7, thumb: false },
            { tag: "8 rows, 144 px", rows: 8, thumb: true },
            { tag: "30 rows", rows: 30, thumb: true }
        ]
    }

    // The thumb shows only when the rows are taller than the list; dragging it to the bottom
    // brings the last row into view.
    function test_scrollThumb(data) {
        var names = []
        for (var i = 0; i < data.rows; ++i)
            names.push("Macro_" + i)
        startWith(false, names)
        openFor(1)
        openList()
        var rows = part("macroKeyRows")
        var thumb = part("macroKeyThumb")
        compare(thumb.visible, data.thumb)
        if (!data.thumb) {
            compare(rows.width, 91)
            return
        }
        compare(thumb.width, 15)
        compare(rows.width, 91 - 15)
        verify(thumb.height < 127)
        compare(thumb.y, 1)
        mouseDrag(thumb, 5, 5, 0, 200)
        verify(rows.atYEnd, "the list did not scroll to its end")
        compare(thumb.y + thumb.height, 128)
        var last = row(data.rows - 1)
        verify(last !== null && last.mapToItem(rows, 0, 0).y + last.height <= rows.height + 0.5)
        mouseClick(last)
        compare(part("macroKeyName").text, "Macro_" + (data.rows - 1))
        // Opened again, the list shows the chosen row; the thumb takes it back to the top.
        rows.contentY = 0
        openList()
        verify(rows.atYEnd)
        mouseDrag(thumb, 5, 5, 0, -300)
        verify(rows.atYBeginning)
        compare(thumb.y, 1)
    }

    // ---- the warning for a macro without events ----

    function test_nullMacro_data() {
        return [
            { tag: "loop count only", stored: ["1"], warns: true },
            { tag: "nothing stored", stored: [], warns: true },
            { tag: "one event", stored: ["1,A", "1"], warns: false },
            { tag: "press, delay, release", stored: ["1,A", "0,50", "2,A", "3"], warns: false }
        ]
    }

    function test_nullMacro(data) {
        startWith(false, ["empty", "jump"], { "empty": data.stored })
        openFor(2)
        pick(0)
        compare(part("macroKeyName").text, "empty")
        var warning = part("macroKeyWarning")
        compare(warning.visible, data.warns)
        if (!data.warns)
            return
        compare(warning.text, "Null Macro")
        verify(Qt.colorEqual(warning.color, "#F00000"))

        // OK does nothing at all while the warning shows.
        mouseClick(part("macroKeyOk"))
        compare(chooser().visible, true)
        compare(bindingCalls(), [])

        // Another macro clears it, and OK binds that one.
        pick(1)
        compare(warning.visible, false)
        mouseClick(part("macroKeyOk"))
        compare(bindingCalls(), ["setMacroKey", "ui_12H_SetKeyMatrix", "sendMacroData"])
        closedWithoutSelection()
    }

    // ---- binding ----

    function test_bind_data() {
        return [
            { tag: "runs once, button 3, first macro", mode: 0, button: 3, position: 0 },
            { tag: "loops until any button, button 1", mode: 1, button: 1, position: 4 },
            { tag: "loops while held, button 5", mode: 2, button: 5, position: 2 },
            { tag: "541 family, button 2", is541: true, mode: 1, button: 2, position: 3 }
        ]
    }

    // OK stores the binding, gives the button the macro code (its own index, 1-based on the
    // wire, and the macro's list position), sends the key matrix, then uploads the macro.
    function test_bind(data) {
        var names = ["jump", "reload", "crouch", "strafe", "spray"]
        var name = names[data.position]
        startWith(data.is541 ?? false, names, {},
                  { ["getMacroKey(" + data.button + ")"]: name })
        openFor(data.button)
        // The first opening shows the first mode ticked.
        compare([ticked(0), ticked(1), ticked(2)], [true, false, false])
        mouseClick(part("macroKeyMode" + data.mode))
        compare([ticked(0), ticked(1), ticked(2)], [0, 1, 2].map(function (m) {
            return m === data.mode
        }))
        compare(chooser().macroType, data.mode)
        pick(data.position)
        ui_View.clear()
        mouseClick(part("macroKeyOk"))

        compare(ui_View.callsOf("setMacroKey"),
                ["setMacroKey(" + data.button + ", \"" + name + "\")"])
        compare(uploads(), [[pressABlock, data.position]])
        // The label reads the name under the button's own index once it is stored; the
        // macro is read and uploaded last.
        var order = ["setMacroKey", "getMacroKey", "ui_02H_SetParameter0", "ui_12H_SetKeyMatrix",
                     "loadMacroIni", "sendMacroData"]
        compare(ui_View.names.filter(function (call) { return order.indexOf(call) >= 0 }),
                data.is541 ? order : order.filter(function (call) {
                    return call !== "ui_02H_SetParameter0"
                }))
        compare(ui_View.callsOf("loadMacroIni"), ["loadMacroIni(\"" + name + "\")"])
        compare(ui_View.callsOf("getMacroKey"), ["getMacroKey(" + data.button + ")"])
        compare(findChild(item("keyRow" + data.button), "label").text, "Macro: " + name)

        var matrices = sentMatrices()
        compare(matrices.length, 1)
        var expected = [].concat(...factory)
        expected.splice(4 * data.button, 4, 9, data.mode, data.button + 1, data.position)
        compare(matrices[0], expected)
        if (data.is541) {
            var block = ui_View.log.filter(function (entry) {
                return entry.name === "ui_02H_SetParameter0"
            })[0].args[0]
            compare(block.slice(28 + 4 * data.button, 32 + 4 * data.button),
                    [9, data.mode, data.button + 1, data.position])
            compare(block[63], 0x02)
        }
        closedWithoutSelection()
    }

    // The last left click stays on its button: OK then binds and uploads nothing.
    function test_lastLeftClickStays() {
        startWith(false, ["jump"])
        openFor(0)
        pick(0)
        mouseClick(part("macroKeyOk"))
        compare(bindingCalls(), [])
        compare(item("keyMatrixMain").modKeys[0].keyCode0, 1)
        compare(findChild(item("keyRow0"), "label").text, "Left Button")
        closedWithoutSelection()
    }

    function test_closeWithoutChange_data() {
        return [
            { tag: "Cancel", button: "macroKeyCancel" },
            { tag: "close button", button: "macroKeyClose" }
        ]
    }

    function test_closeWithoutChange(data) {
        startWith(false, ["jump", "reload"])
        openFor(4)
        compare([part("macroKeyClose").x, part("macroKeyClose").y], [360, 8])
        mouseClick(part("macroKeyMode2"))
        pick(1)
        mouseClick(part(data.button))
        closedWithoutSelection()
        compare(ui_View.calls, ["loadMacroIni(\"reload\")"])
        compare(findChild(item("keyRow4"), "label").text, "Back")
    }

    // Opened again, the chooser shows no name and no warning but keeps the run mode and the
    // highlighted row; OK without a new choice binds nothing, since no macro is shown.
    function test_reopenKeepsRunMode() {
        startWith(false, ["empty", "jump"], { "empty": ["1"] })
        openFor(2)
        mouseClick(part("macroKeyMode1"))
        pick(0)
        compare(part("macroKeyWarning").visible, true)
        mouseClick(part("macroKeyField"))
        mouseClick(part("macroKeyCancel"))

        openFor(3)
        compare(part("macroKeyName").text, "")
        compare(part("macroKeyWarning").visible, false)
        compare(part("macroKeyList").visible, false)
        compare([ticked(0), ticked(1), ticked(2)], [false, true, false])
        openList()
        verify(Qt.colorEqual(row(0).color, "#b03b3b"))
        mouseClick(part("macroKeyField"))
        ui_View.clear()
        mouseClick(part("macroKeyOk"))
        closedWithoutSelection()
        compare(ui_View.calls, [])

        openFor(3)
        pick(1)
        mouseClick(part("macroKeyOk"))
        compare(sentMatrices()[0].slice(12, 16), [9, 1, 4, 1])
        compare(uploads(), [[pressABlock, 1]])
    }

    // ---- texts ----

    function test_texts_data() {
        return [
            { tag: "English", language: "English", title: "Macro Key", ok: "OK" },
            { tag: "Russian", language: "Russian", title: "Макрос на кнопку", ok: "ОК" }
        ]
    }

    // Every text stays inside its box, and on its own side of the line that parts the name
    // field from the run modes, in both languages.
    function test_texts(data) {
        var russian = ["Макрос на кнопку", "Выберите макрос",
                       "Макрос выполняется один раз\nпосле нажатия кнопки",
                       "Макрос повторяется, пока\nне нажата любая кнопка",
                       "Макрос повторяется, пока\nкнопка не отпущена", "ОК", "Отмена",
                       "Клавиша", "Нажмите клавишу для назначения", "Пустой макрос"]
        var longName = "A macro with a rather long name"
        startWith(false, [longName], { [longName]: [] },
                  { "getLang": data.language, "getGlobalStrings(5, \"lang_221025\")": russian })
        var dialog = chooser()
        compare(dialog.macroKeyLang[0], data.title)
        openFor(1)
        pick(0)
        compare(part("macroKeyWarning").visible, true)

        var texts = []
        function collect(parent) {
            for (var i = 0; i < parent.children.length; ++i) {
                var child = parent.children[i]
                if (!child.visible)
                    continue
                if (child instanceof Text && child.text !== "")
                    texts.push(child)
                collect(child)
            }
        }
        collect(dialog)
        compare(texts.length, 9)
        for (var text of texts) {
            var name = JSON.stringify(text.text)
            var left = text.mapToItem(dialog, 0, 0).x
            var right = left + Math.max(text.width, text.contentWidth)
            // Shrunk or cut texts keep to the width they were given.
            verify(text.contentWidth <= text.width + 0.5, name + " overflows its width")
            if (left < 200)
                verify(right <= 200, name + " crosses the dividing line")
            else
                verify(right <= dialog.width - 4, name + " leaves the dialog")
            // Inside a box or a button, a text keeps clear of its edges.
            if (text.parent !== dialog)
                verify(text.x >= 3 && text.x + text.contentWidth <= text.parent.width - 3,
                       name + " touches the edge of its box")
        }
        compare(part("macroKeyName").text, longName)
        compare(part("macroKeyOk").label, data.ok)
        // The key capture reads the chooser's table.
        mouseClick(part("macroKeyCancel"))
        mouseClick(findChild(item("keyRow1"), "value"))
        mouseClick(findChild(item("keyMenuMain"), "menuItem10"))
        compare(item("singleKeyOk").label, data.ok)
    }
}
