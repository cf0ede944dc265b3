import QtQuick
import QtTest

// The macro editor: its encoder, the library, recording, editing and the auto-save.
SceneCase {
    name: "MacroEditor"

    // Starts the scene with a macro library; forgets the start-up calls.
    function startWith(is541, answers, langName) {
        loadScene()
        var all = { "getLang": langName ?? "English", "getProfile": 0 }
        for (var key in answers)
            all[key] = answers[key]
        ui_View.answers = all
        scene.initUI(is541)
        scene.setProtectUI(0)
        tryCompare(item("powerOnLogo"), "visible", false)
        waitForItemPolished(item("macroEditorMain"))
        ui_View.clear()
        return item("macroEditorMain")
    }

    function openEditor(is541, answers, langName) {
        var editor = startWith(is541, answers, langName)
        scene.openCentred(editor)
        return editor
    }

    function steps(list) {
        return list.map(function (step) { return { "type": step[0], "info": String(step[1]) } })
    }

    function sequence(editor) {
        var list = []
        for (var i = 0; i < editor.sequenceModel.count; ++i)
            list.push([editor.sequenceModel.get(i).type, editor.sequenceModel.get(i).info])
        return list
    }

    function names(editor) {
        var list = []
        for (var i = 0; i < editor.macroListModel.count; ++i)
            list.push(editor.macroListModel.get(i).macroName + ":" + editor.macroListModel.get(i).no)
        return list
    }

    // A library of these macros in this order, name → [number, stored actions, damaged]; every
    // write succeeds.
    function library(macros) {
        var rows = []
        var answers = { "getNameList(0)": Object.keys(macros), "createMacroIni": true, "modifyMacroName": true, "deleteMacroIni": true,
                        "saveMacroIni": true, "updataNameList": true, "storeMacroIndex": true }
        for (var name in macros) {
            var actions = macros[name][1] ?? ["1"]
            rows.push({ "macroName": name, "no": macros[name][0], "macroType": 0 })
            answers["loadMacroIni(\"" + name + "\")"] = actions
            answers["loadMacroSteps(\"" + name + "\")"] = {
                "steps": actions.slice(0, -1), "repeat": actions[actions.length - 1],
                "damaged": macros[name][2] ?? false }
        }
        answers["loadMacroLibrary"] = rows
        return answers
    }

    // ---- the encoder ----

    // The editor's encoder is the protocol's: one block and one length through the scene.
    function test_encoderIsTheProtocols() {
        var editor = startWith(false, library({}))
        compare(editor.deCode(steps([[1, "A"], [0, 50], [2, "A"]]), 1),
                [0x00, 0x01, 0x05, 0x04, 0x81, 0x04, 0x00, 0x00])
        compare(editor.recordCount(steps([[1, "A"], [0, 1270], [2, "A"]])), 12)
    }

    // ---- the library ----

    // The host reads, orders and cuts the library in one call; the list takes it in one change.
    function test_initShowsTheHostsLibrary() {
        var macros = {}
        for (var i = 0; i < 256; ++i)
            macros["m" + i] = [i]
        var editor = startWith(false, library(macros))
        editor.selectMacro(3)
        var changes = 0
        editor.macroListModel.countChanged.connect(function () { ++changes })
        ui_View.clear()
        editor.init()
        compare(ui_View.names, ["getNameList", "loadMacroLibrary"])
        compare(ui_View.log[1].args[0], Object.keys(macros))
        compare(editor.macroListModel.count, 256)
        compare(changes, 2)
        compare(names(editor).slice(0, 2), ["m0:0", "m1:1"])
        compare(editor.currentMacro, -1)
        compare(editor.sequenceModel.count, 0)

        // The sentinel of a one-name list is no macro.
        ui_View.answers = { "getNameList(0)": ["only", "loadervextor"] }
        ui_View.clear()
        editor.init()
        compare(ui_View.calls, ["getNameList(0)", "loadMacroLibrary([\"only\"])"])
    }

    function test_selectLoadsTheSequence() {
        var editor = openEditor(false, library({ "m": [0, ["1,A", "0,70", "2,A", "5"]] }))
        mouseClick(findChild(editor, "macroList"), 20, 10)
        compare(editor.currentMacro, 0)
        compare(sequence(editor), [[1, "A"], [0, "70"], [2, "A"]])
        compare(editor.loopText, "5")
        compare(editor.loopsTimer, true)
        compare(ui_View.calls, ["loadMacroSteps(\"m\")"])
        compare(findChild(editor, "damagedMark").visible, false)
    }

    // The longest macro the host gives fills the sequence in one change.
    function test_longMacroFillsTheSequenceOnce() {
        var stored = []
        for (var i = 0; i < 1024; ++i)
            stored.push(i % 2 === 0 ? "1,A" : "2,A")
        var editor = openEditor(false, library({ "m": [0, stored.concat(["1"])] }))
        var changes = 0
        editor.sequenceModel.countChanged.connect(function () { ++changes })
        editor.selectMacro(0)
        compare(editor.sequenceModel.count, 1024)
        compare(changes, 1)
    }

    function test_newMacro() {
        var editor = openEditor(false, library({ "Macro_0": [0], "Macro_2": [1] }))
        mouseClick(findChild(editor, "newMacro"))
        compare(names(editor), ["Macro_0:0", "Macro_2:1", "Macro_1:2"])
        compare(editor.currentMacro, 2)
        compare(ui_View.calls, ["createMacroIni(\"Macro_1\", 2)", "loadMacroSteps(\"Macro_1\")",
                                "updataNameList(0, [\"Macro_0\",\"Macro_2\",\"Macro_1\"])"])
    }

    function test_newStopsAtAHundred() {
        var macros = {}
        for (var i = 0; i < 100; ++i)
            macros["m" + i] = [i]
        var editor = openEditor(false, library(macros))
        editor.newMacro()
        compare(editor.macroListModel.count, 100)
        compare(ui_View.calls, [])
    }

    function test_newAndDeleteOnlyOn553() {
        var editor = openEditor(true, library({}))
        compare(findChild(editor, "newMacro").visible, false)
        compare(findChild(editor, "deleteMacro").visible, false)
    }

    function test_delete_data() {
        return [
            { tag: "in the middle", select: 1, after: ["a:0", "c:1"], selected: 1,
              indexes: ["storeMacroIndex(\"a\", 0)", "storeMacroIndex(\"c\", 1)"] },
            { tag: "the last", select: 2, after: ["a:0", "b:1"], selected: 1,
              indexes: ["storeMacroIndex(\"a\", 0)", "storeMacroIndex(\"b\", 1)"] }
        ]
    }

    function test_delete(data) {
        var editor = openEditor(false, library({ "a": [0], "b": [1], "c": [2] }))
        var deleted = []
        editor.deleteMacroSignal.connect(function (name) { deleted.push(name) })
        editor.selectMacro(data.select)
        var name = editor.macroListModel.get(data.select).macroName
        ui_View.clear()
        mouseClick(findChild(editor, "deleteMacro"))
        compare(deleted, [name])
        compare(names(editor), data.after)
        compare(editor.currentMacro, data.selected)
        var selectedName = editor.macroListModel.get(data.selected).macroName
        compare(ui_View.calls, ["deleteMacroIni(\"" + name + "\")",
                                "loadMacroSteps(\"" + selectedName + "\")"].concat(
                    data.indexes, ["changeMacroFileIndex(" + (data.select + 1) + ")",
                                   "updataNameList(0, " + JSON.stringify(data.after.map(
                                       function (n) { return n.split(":")[0] })) + ")"]))
    }

    function test_rename_data() {
        return [
            { tag: "new name", typed: "jump", stored: true },
            { tag: "another macro's name", typed: "b", stored: false },
            { tag: "its own name", typed: "a", stored: false },
            { tag: "empty", typed: "", stored: false }
        ]
    }

    function test_rename(data) {
        var editor = openEditor(false, library({ "a": [0], "b": [1] }))
        var list = findChild(editor, "macroList")
        mouseDoubleClickSequence(list, 20, 10)
        compare(list.editingRow, 0)
        keyClick(Qt.Key_Backspace)
        for (var c of data.typed)
            keyClick(c)
        ui_View.clear()
        keyClick(Qt.Key_Return)
        compare(list.editingRow, -1)
        compare(editor.macroListModel.get(0).macroName, data.stored ? data.typed : "a")
        if (data.stored) {
            compare(ui_View.calls.slice(0, 2), ["modifyMacroName(\"a\", \"jump\")",
                                                "updataNameList(0, [\"jump\",\"b\"])"])
            // The button list shows the new name and sends its matrix again.
            compare(ui_View.callsOf("ui_12H_SetKeyMatrix").length, 1)
        } else {
            compare(ui_View.calls, [])
        }
    }

    // ---- recording ----

    function recordKeys(editor, keys) {
        for (var key of keys)
            scene.detectKeyboard(key[0], key[1])
    }

    function test_recording() {
        var answers = library({ "m": [0] })
        var editor = openEditor(false, answers)
        editor.selectMacro(0)
        answers["isMacroUse(\"m\")"] = ["m", "1", "4"]
        ui_View.answers = answers
        mouseClick(findChild(editor, "recTimeTick"))
        mouseClick(findChild(editor, "recordButton"))
        compare(editor.isInputting, true)
        compare(findChild(editor, "recordButton").label, "Stop Record")
        recordKeys(editor, [[true, 0x04]])
        wait(60)
        recordKeys(editor, [[false, 0x04], [true, 0x7F], [true, 0xE1]])
        // A key without a name is not recorded.
        var recorded = sequence(editor)
        compare(recorded.length, 5)
        compare([recorded[0], recorded[2], recorded[4]], [[1, "A"], [2, "A"], [1, "L Shift"]])
        compare([recorded[1][0], recorded[3][0]], [0, 0])
        var delay = Number(recorded[1][1])
        verify(delay >= 50 && delay % 10 === 0, "recorded delay " + delay)
        ui_View.clear()
        mouseClick(findChild(editor, "recordButton"))
        compare(editor.isInputting, false)
        recordKeys(editor, [[true, 0x05]])
        compare(editor.sequenceModel.count, 5)

        // Saved, then sent once per use that the library reports.
        var saved = ui_View.log[0]
        compare(saved.name, "saveMacroIni")
        compare(saved.args[0], "m")
        compare(saved.args[1], ["1,A", "0," + delay, "2,A", "0," + recorded[3][1], "1,L Shift"])
        compare(saved.args[2], editor.deCode(steps(recorded), 1))
        compare(saved.args[3], 1)
        compare(ui_View.names.slice(1), ["isMacroUse", "loadMacroIni", "sendMacroData",
                                         "loadMacroIni", "sendMacroData"])
        compare(ui_View.log[3].args[1], 0)
    }

    function test_recordingWithoutRecTime() {
        var editor = openEditor(false, library({ "m": [0] }))
        editor.selectMacro(0)
        editor.startRecord()
        recordKeys(editor, [[true, 0x04], [false, 0x04]])
        compare(sequence(editor), [[1, "A"], [2, "A"]])
    }

    function test_recordingWithoutAMacroCapturesNothing() {
        var editor = openEditor(false, library({ "m": [0] }))
        editor.startRecord()
        compare(editor.recording, true)
        compare(editor.isInputting, false)
        recordKeys(editor, [[true, 0x04]])
        compare(editor.sequenceModel.count, 0)
    }

    function test_recordingLimits_data() {
        return [
            { tag: "553 family", is541: false, events: 61, length: 126 },
            { tag: "541 family", is541: true, events: 30, length: 64 }
        ]
    }

    function test_recordingLimits(data) {
        var editor = openEditor(data.is541, library({ "m": [0] }))
        editor.selectMacro(0)
        editor.startRecord()
        var warning = findChild(editor, "lengthWarning")
        for (var i = 0; i < 80; ++i) {
            recordKeys(editor, [[i % 2 === 0, 0x04]])
            if (editor.sequenceModel.count === 29)
                compare(warning.visible, false)
        }
        compare(editor.sequenceModel.count, data.events)
        compare(editor.encodedLength(), data.length)
        compare(warning.visible, data.is541)
    }

    function test_lengthWarningTexts_data() {
        return [
            { tag: "English", lang: "English", text: "Maximum length! " },
            { tag: "Simplified Chinese", lang: "ChineseSimplified", text: "最大长度！" },
            { tag: "Russian", lang: "Russian", text: "Максимальная длина！" },
            { tag: "Traditional Chinese", lang: "ChineseTraditional", text: "最大長度！" }
        ]
    }

    function test_lengthWarningTexts(data) {
        var editor = openEditor(true, library({}), data.lang)
        compare(findChild(editor, "lengthWarning").children[1].text, data.text)
    }

    // ---- editing ----

    function stepPoint(editor, row) {
        return { "x": 40, "y": 20 * row + 10 }
    }

    function openMenuOn(editor, row) {
        var list = findChild(editor, "sequenceList")
        waitForItemPolished(list)
        var at = stepPoint(editor, row)
        mouseClick(list, at.x, at.y, Qt.RightButton)
        compare(editor.currentRow, row)
        verify(findChild(editor, "contextMenu").visible)
    }

    function chooseMenuItem(editor, index) {
        mouseClick(findChild(editor, "menuItem" + index))
        compare(findChild(editor, "contextMenu").visible, false)
    }

    function test_contextMenu_data() {
        var stored = ["1,A", "0,40", "2,A", "1"]
        return [
            { tag: "delete", item: 0, row: 1, stored: stored, after: [[1, "A"], [2, "A"]] },
            { tag: "left button", item: 1, row: 0, stored: stored,
              after: [[1, "A"], [3, "MS-L"], [4, "MS-L"], [0, "40"], [2, "A"]] },
            { tag: "middle button after the last", item: 2, row: 2, stored: stored,
              after: [[1, "A"], [0, "40"], [2, "A"], [3, "MS-M"], [4, "MS-M"]] },
            { tag: "right button", item: 3, row: 1, stored: stored,
              after: [[1, "A"], [0, "40"], [3, "MS-R"], [4, "MS-R"], [2, "A"]] },
            { tag: "delay", item: 4, row: 2, stored: stored,
              after: [[1, "A"], [0, "40"], [0, "50"], [2, "A"]] }
        ]
    }

    function test_contextMenu(data) {
        var editor = openEditor(false, library({ "m": [0, data.stored] }))
        editor.selectMacro(0)
        openMenuOn(editor, data.row)
        compare(findChild(editor, "menuItem" + data.item).children[0].text,
                ["Delete", "Insert Left Button", "Insert Middle Button", "Insert Right Button",
                 "Insert Delay", "Insert Keys"][data.item])
        ui_View.clear()
        chooseMenuItem(editor, data.item)
        compare(sequence(editor), data.after)
        compare(ui_View.names[0], "saveMacroIni")
        if (data.item === 4)
            compare(editor.currentRow, data.row)
    }

    // A full sequence takes no more insertions; removing still works.
    function test_insertionsStopAtTheLimit() {
        var stored = []
        for (var i = 0; i < 61; ++i)
            stored.push(i % 2 === 0 ? "1,A" : "2,A")
        var editor = openEditor(false, library({ "m": [0, stored.concat(["1"])] }))
        editor.selectMacro(0)
        compare(editor.encodedLength(), 126)
        for (var item of [1, 4, 5]) {
            openMenuOn(editor, 0)
            chooseMenuItem(editor, item)
            compare(editor.sequenceModel.count, 61)
            compare(findChild(editor, "insertKeyDialog").visible, false)
        }
        openMenuOn(editor, 0)
        chooseMenuItem(editor, 0)
        compare(editor.sequenceModel.count, 60)
    }

    function test_insertKeys_data() {
        return [
            { tag: "a key", keys: [[true, 0xE1], [true, 0x05]], after: [[1, "B"], [2, "B"], [2, "A"]] },
            { tag: "a mouse code is no key", keys: [[true, 0x05], [true, 0xF0]],
              after: [[1, "B"], [2, "B"], [2, "A"]] },
            { tag: "nothing captured", keys: [], after: [[2, "A"]] }
        ]
    }

    function test_insertKeys(data) {
        var editor = openEditor(false, library({ "m": [0, ["2,A", "1"]] }))
        editor.selectMacro(0)
        openMenuOn(editor, 0)
        chooseMenuItem(editor, 5)
        var dialog = findChild(editor, "insertKeyDialog")
        verify(dialog.visible)
        verify(findChild(editor, "innerMask").visible)
        compare(editor.isInsertting, true)
        // Centred on the window, wherever the editor stands.
        var centre = dialog.mapToItem(scene, dialog.width / 2, dialog.height / 2)
        compare([centre.x, centre.y], [500, 320])
        for (var key of data.keys)
            scene.detectKeyboard(key[0], key[1])
        ui_View.clear()
        mouseClick(findChild(editor, "insertKeyOk"))
        compare(dialog.visible, false)
        compare(editor.isInsertting, false)
        compare(sequence(editor), data.after)
        compare(ui_View.callsOf("saveMacroIni").length, data.keys.length > 0 ? 1 : 0)
    }

    function test_editDelay_data() {
        return [
            { tag: "a number", typed: "1250", info: "1250" },
            { tag: "zero", typed: "0", info: "0" },
            { tag: "empty", typed: "", info: "40" },
            { tag: "above the range", typed: "100001", info: "40" }
        ]
    }

    // Hidden with the window in the middle of a rename, the editor keeps the typed name.
    function test_renameEndsWhenHidden() {
        var editor = openEditor(false, library({ "a": [0], "b": [1] }))
        mouseDoubleClickSequence(findChild(editor, "macroList"), 20, 10)
        keyClick(Qt.Key_Backspace)
        for (var c of "jump")
            keyClick(c)
        ui_View.clear()
        scene.visible = false
        compare(editor.macroListModel.get(0).macroName, "jump")
        compare(ui_View.calls[0], "modifyMacroName(\"a\", \"jump\")")
        scene.visible = true
        compare(findChild(editor, "macroList").editingRow, -1)
    }

    function test_editDelay(data) {
        var editor = openEditor(false, library({ "m": [0, ["1,A", "0,40", "2,A", "1"]] }))
        editor.selectMacro(0)
        var list = findChild(editor, "sequenceList")
        waitForItemPolished(list)
        var at = stepPoint(editor, 1)
        mouseDoubleClickSequence(list, at.x, at.y)
        compare(list.editingRow, 1)
        keyClick(Qt.Key_Backspace)
        for (var c of data.typed)
            keyClick(c)
        ui_View.clear()
        keyClick(Qt.Key_Return)
        compare(list.editingRow, -1)
        compare(editor.sequenceModel.get(1).info, data.info)
        compare(ui_View.names[0], "saveMacroIni")
    }

    function test_loopCount() {
        var editor = openEditor(false, library({ "m": [0, ["1,A", "1"]] }))
        editor.selectMacro(0)
        var field = findChild(editor, "loopField")
        compare(field.enabled, false)
        mouseClick(findChild(editor, "loopsTimerTick"))
        compare(field.enabled, true)
        mouseClick(field)
        keyClick(Qt.Key_Backspace)
        for (var c of "250")
            keyClick(c)
        ui_View.clear()
        keyClick(Qt.Key_Return)
        compare(ui_View.log[0].args[3], 250)
        compare(ui_View.log[0].args[2].slice(0, 2), [0, 250])
        // Emptied, the field reads 1.
        mouseClick(field)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Backspace)
        ui_View.clear()
        keyClick(Qt.Key_Return)
        compare(field.text, "1")
        compare(ui_View.log[0].args[3], 1)
        // Unticked, it goes back to 1 and takes no input.
        mouseClick(field)
        keyClick(Qt.Key_Backspace)
        keyClick("7")
        compare(editor.loopText, "7")
        mouseClick(findChild(editor, "loopsTimerTick"))
        compare(field.text, "1")
        compare(field.enabled, false)
    }

    // ---- damaged macros and failed writes ----

    // A macro the editor cannot show exactly is shown as read, marked, and never rewritten: no
    // edit takes, recording captures nothing. Renaming and deleting it still work.
    function test_damagedMacroIsReadOnly() {
        var editor = openEditor(false, library({ "m": [0, ["1,A", "0,40", "2,A", "3"], true],
                                                  "n": [1] }))
        editor.selectMacro(0)
        var mark = findChild(editor, "damagedMark")
        verify(mark.visible)
        compare(mark.text, "Damaged file: shown as read, not changed")
        compare(sequence(editor), [[1, "A"], [0, "40"], [2, "A"]])
        ui_View.clear()
        for (var item of [0, 1, 4, 5]) {
            openMenuOn(editor, 1)
            chooseMenuItem(editor, item)
            compare(findChild(editor, "insertKeyDialog").visible, false)
        }
        var list = findChild(editor, "sequenceList")
        var at = stepPoint(editor, 1)
        mouseDoubleClickSequence(list, at.x, at.y)
        compare(list.editingRow, -1)
        mouseClick(findChild(editor, "loopsTimerTick"))
        compare(editor.loopText, "3")
        mouseClick(findChild(editor, "recordButton"))
        recordKeys(editor, [[true, 0x04]])
        mouseClick(findChild(editor, "recordButton"))
        compare(sequence(editor), [[1, "A"], [0, "40"], [2, "A"]])
        compare(ui_View.callsOf("saveMacroIni"), [])
        compare(ui_View.callsOf("sendMacroData"), [])

        editor.renameMacro(0, "kept")
        compare(ui_View.callsOf("updataNameList"), ["updataNameList(0, [\"kept\",\"n\"])"])
        editor.selectMacro(1)
        compare(mark.visible, false)
    }

    function test_failedWrites_data() {
        return [
            { tag: "new", fails: "createMacroIni", act: function (e) { e.newMacro() },
              after: ["a:0", "b:1"], sequence: [[1, "A"]] },
            { tag: "rename", fails: "modifyMacroName",
              act: function (e) { e.renameMacro(0, "jump") },
              after: ["a:0", "b:1"], sequence: [[1, "A"]] },
            { tag: "delete", fails: "deleteMacroIni", act: function (e) { e.deleteMacro() },
              after: ["a:0", "b:1"], sequence: [[1, "A"]] },
            { tag: "name list", fails: "updataNameList",
              act: function (e) { e.renameMacro(0, "jump") },
              after: ["a:0", "b:1"], sequence: [] },
            { tag: "renumbering", fails: "storeMacroIndex", act: function (e) { e.deleteMacro() },
              after: ["a:0", "b:1"], sequence: [] },
            { tag: "steps", fails: "saveMacroIni", act: function (e) { e.currentRow = 0; e.removeStep() },
              after: ["a:0", "b:1"], sequence: [[1, "A"]] }
        ]
    }

    // A write that fails leaves the editor showing what the disk holds (here the host's library
    // stays as it was), with a mark that says so; nothing is sent to the mouse.
    function test_failedWrites(data) {
        var answers = library({ "a": [0, ["1,A", "1"]], "b": [1] })
        answers[data.fails] = false
        var editor = openEditor(false, answers)
        editor.selectMacro(0)
        ui_View.clear()
        data.act(editor)
        compare(names(editor), data.after)
        compare(sequence(editor), data.sequence)
        compare(findChild(editor, "unsavedMark").visible, true)
        compare(findChild(editor, "unsavedMark").text, "Not saved: the file cannot be written")
        compare(ui_View.callsOf("sendMacroData"), [])
    }

    function test_markTexts_data() {
        return [
            { tag: "Simplified Chinese", lang: "ChineseSimplified",
              damaged: "文件已损坏：按读到的显示，不作修改", unsaved: "未保存：文件无法写入" },
            { tag: "Russian", lang: "Russian",
              damaged: "Файл повреждён: показан как прочитан, не изменяется",
              unsaved: "Не сохранено: файл недоступен для записи" },
            { tag: "Traditional Chinese", lang: "ChineseTraditional",
              damaged: "檔案已損毀：依讀到的顯示，不作修改", unsaved: "未儲存：檔案無法寫入" }
        ]
    }

    function test_markTexts(data) {
        var editor = openEditor(false, library({}), data.lang)
        compare(findChild(editor, "damagedMark").text, data.damaged)
        compare(findChild(editor, "unsavedMark").text, data.unsaved)
    }

    // ---- closing and moving ----

    function test_closeWhileRecording_data() {
        return [
            { tag: "confirmed", button: "cancelRecordOk", closed: true },
            { tag: "cancelled", button: "cancelRecordCancel", closed: false }
        ]
    }

    function test_closeWhileRecording(data) {
        var editor = openEditor(false, library({ "m": [0, ["1,B", "2,B", "1"]] }))
        editor.selectMacro(0)
        editor.startRecord()
        recordKeys(editor, [[true, 0x04]])
        mouseClick(findChild(editor, "editorCancel"))
        var dialog = findChild(editor, "cancelRecordDialog")
        verify(dialog.visible)
        compare(editor.visible, true)
        mouseClick(findChild(editor, data.button))
        compare(dialog.visible, false)
        compare(editor.visible, !data.closed)
        compare(item("mainMask").visible, !data.closed)
        compare(editor.recording, !data.closed)
        compare(editor.isInputting, !data.closed)
        compare(sequence(editor), data.closed ? [[1, "B"], [2, "B"]] : [[1, "A"]])
    }

    function test_okCloses() {
        var editor = openEditor(false, library({}))
        mouseClick(findChild(editor, "editorOk"))
        compare(editor.visible, false)
        compare(item("mainMask").visible, false)
    }

    function test_dragStaysInTheWindow() {
        var editor = openEditor(false, library({}))
        compare([editor.x, editor.y], [293, 105])
        mousePress(editor, 200, 5)
        mouseMove(scene, 990, 630, -1, Qt.LeftButton)
        mouseRelease(scene, 990, 630)
        compare([editor.x, editor.y], [1000 - 414, 640 - 430])
        mousePress(editor, 200, 5)
        mouseMove(scene, 3, 2, -1, Qt.LeftButton)
        mouseRelease(scene, 3, 2)
        compare([editor.x, editor.y], [0, 0])
    }
}
