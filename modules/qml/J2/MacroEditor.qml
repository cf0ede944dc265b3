import QtQuick
import "../basic"
import "../common/englishStrings.js" as Strings

// The macro editor: the library of macros, the sequence of the selected one, recording from
// the keyboard, editing, and the loop count. Every change is saved at once and sent to the
// mouse for each button that uses the macro.
SkinImage {
    id: macroEditor

    property var macroEditorLang: Strings.macroEditorLang.slice()
    // One row per macro in display order: macroName, no (its number, the order), macroType.
    property ListModel macroListModel: ListModel {}
    // The selected macro's steps: type (0 delay, 1/2 key press/release, 3/4 mouse-button
    // press/release) and info (milliseconds or the name).
    property ListModel sequenceModel: ListModel {}
    property bool isInputting: false
    property bool isInsertting: false
    property bool recTime: false
    property bool loopsTimer: false
    property string loopText: "1"
    // List position of the selected macro and the selected step; -1 for none.
    property int currentMacro: -1
    property int currentRow: -1
    // The texts of the sequence's context menu, taken by init().
    property var menuTexts: macroEditorLang.slice(12, 18)
    // The key that the insert-key dialog captured.
    property string insertKeyName: ""
    property bool recording: false
    // The inner dialog open over the window: "insertKey", "cancelRecord", or "" for none.
    property string innerDialog: ""
    // The sequence's context menu.
    property bool isMenuOpen: false
    // When the last key was recorded: the delay before the next one is the time between them,
    // in whole 10 ms.
    property real lastKeyTime: 0
    // The encoded length of the sequence, kept up to date with it.
    property int sequenceLength: 2
    readonly property int macroLimit: 100
    readonly property int lengthLimit: 126
    readonly property int lengthLimit541: 63
    // Selected text in a field on a highlighted row.
    readonly property color editSelectionColor: "#ea5413"
    readonly property int warningLength541: 64
    readonly property var warningTexts: ["Maximum length! ", "最大长度！", "Максимальная длина！",
                                         "最大長度！"]
    // The selected macro's file holds what the editor cannot show exactly (too many steps,
    // unreadable steps, a wrong total): it is shown as read and never rewritten.
    property bool damaged: false
    // A write failed: the editor shows what the disk holds instead of the change.
    property bool unsaved: false
    readonly property var damagedTexts: ["Damaged file: shown as read, not changed",
                                         "文件已损坏：按读到的显示，不作修改",
                                         "Файл повреждён: показан как прочитан, не изменяется",
                                         "檔案已損毀：依讀到的顯示，不作修改"]
    readonly property var unsavedTexts: ["Not saved: the file cannot be written",
                                         "未保存：文件无法写入",
                                         "Не сохранено: файл недоступен для записи",
                                         "未儲存：檔案無法寫入"]

    // Shown while recording where keys typed elsewhere on the desktop are not seen.
    readonly property var windowOnlyTexts: ["Keys are recorded in this window only.",
                                            "仅录制在本窗口中输入的按键。",
                                            "Клавиши записываются только в этом окне.",
                                            "僅錄製在本視窗中輸入的按鍵。"]
    // Added where the desktop keeps its shortcuts from the window.
    readonly property var desktopKeepsTexts: [
        "The desktop keeps its own shortcuts, such as Super and Alt+Tab.",
        "桌面保留自己的快捷键，如 Super 和 Alt+Tab。",
        "Сочетания рабочего стола, например Super и Alt+Tab, остаются ему.",
        "桌面保留自己的快速鍵，如 Super 和 Alt+Tab。"]

    signal deleteMacroSignal(string macroName)
    // The open editor ends its text edits (a rename, a delay, the loop count) and keeps them.
    signal editsEnding

    width: 414
    height: 430
    visible: false
    skin: mainIten.macrosMacroBg

    // The text of a table of the four languages, English where the language has none.
    function localText(texts) {
        return texts[mainIten.language] ?? texts[0]
    }

    function langText(index) {
        return macroEditorLang[index] ?? ""
    }

    // ---- the library ----

    // The host reads each macro's type and number once, orders the macros by number and leaves
    // out what is beyond the library's limit; the list takes them in one change.
    function init() {
        var names = mainIten.toArray(ui_View.getNameList(0))
        if (names.length === 2 && names[1] === "loadervextor")
            names = [names[0]]
        macroListModel.clear()
        macroListModel.append(mainIten.toArray(ui_View.loadMacroLibrary(names)))
        currentMacro = -1
        currentRow = -1
        damaged = false
        unsaved = false
        sequenceModel.clear()
        menuTexts = macroEditorLang.slice(12, 18)
    }

    // After a failed write: the library as the disk holds it, and the mark.
    function showDisk() {
        init()
        unsaved = true
    }

    function editable() {
        return currentMacro >= 0 && !damaged
    }

    function macroNames() {
        let names = []
        for (let i = 0; i < macroListModel.count; ++i)
            names.push(macroListModel.get(i).macroName)
        return names
    }

    function getMacroType(index) {
        return index >= 0 && index < macroListModel.count ? macroListModel.get(index).macroType : 0
    }

    // A stored action string: the type digit, a comma, the info.
    function rowOf(action) {
        var text = String(action)
        return { "type": parseInt(text.charAt(0)), "info": text.substring(2) }
    }

    function loopsOf(text) {
        var loops = parseInt(text)
        return isNaN(loops) ? 1 : loops
    }

    // The readable steps of a macro, its loop count and whether its file holds more than that.
    function storedMacro(name) {
        var stored = ui_View.loadMacroSteps(name)
        return { "rows": mainIten.toArray(stored.steps).map(rowOf), "loops": loopsOf(stored.repeat),
                 "damaged": stored.damaged === true }
    }

    // The sequence is filled in one change: its length is counted once, not once per step.
    function selectMacro(index) {
        finishEdits()
        currentMacro = index
        currentRow = -1
        var macro = storedMacro(macroListModel.get(index).macroName)
        damaged = macro.damaged
        unsaved = false
        sequenceModel.clear()
        if (macro.rows.length > 0)
            sequenceModel.append(macro.rows)
        // A stored count other than 1 only comes from the loop field, so its tick shows it.
        loopsTimer = macro.loops !== 1
        loopText = String(macro.loops)
    }

    function newMacro() {
        if (macroListModel.count >= macroLimit)
            return
        var names = macroNames()
        var n = 0
        while (n < macroLimit && names.indexOf("Macro_" + n) >= 0)
            ++n
        var name = "Macro_" + n
        var no = macroListModel.count
        if (!ui_View.createMacroIni(name, no)) {
            unsaved = true
            return
        }
        macroListModel.append({ "macroName": name, "no": no, "macroType": 0 })
        selectMacro(no)
        if (!ui_View.updataNameList(0, macroNames()))
            showDisk()
    }

    // A name that is empty or that a macro already has (the renamed one included) is refused,
    // and so is one the host cannot give a file.
    function renameMacro(index, newName) {
        var oldName = macroListModel.get(index).macroName
        if (newName === "" || macroNames().indexOf(newName) >= 0)
            return
        if (!ui_View.modifyMacroName(oldName, newName)) {
            unsaved = true
            return
        }
        macroListModel.setProperty(index, "macroName", newName)
        if (!ui_View.updataNameList(0, macroNames()))
            showDisk()
        keyMatrixMain.refreashUI()
    }

    function deleteMacro() {
        if (currentMacro < 0)
            return
        var position = currentMacro
        var name = macroListModel.get(position).macroName
        if (!ui_View.deleteMacroIni(name)) {
            unsaved = true
            return
        }
        deleteMacroSignal(name)
        sequenceModel.clear()
        macroListModel.remove(position)
        for (var i = position; i < macroListModel.count; ++i)
            macroListModel.setProperty(i, "no", macroListModel.get(i).no - 1)
        currentMacro = -1
        if (macroListModel.count > 0)
            selectMacro(Math.min(position, macroListModel.count - 1))
        var stored = true
        for (i = 0; i < macroListModel.count; ++i) {
            if (!ui_View.storeMacroIndex(macroListModel.get(i).macroName, macroListModel.get(i).no))
                stored = false
        }
        ui_View.changeMacroFileIndex(position + 1)
        if (!ui_View.updataNameList(0, macroNames()) || !stored)
            showDisk()
    }

    // ---- the sequence ----

    // The block the mouse takes for rows { type, info } (0 a delay of info ms, 1 and 2 a key
    // press and release, 3 and 4 a button press and release), and the length the limits count.
    function deCode(rows, loopCount) {
        return protocol.encodeMacro(rows, loopCount)
    }

    function recordCount(rows) {
        return protocol.macroRecordCount(rows)
    }

    function rows() {
        let list = []
        for (let i = 0; i < sequenceModel.count; ++i)
            list.push({ "type": sequenceModel.get(i).type, "info": sequenceModel.get(i).info })
        return list
    }

    function encodedLength() {
        return sequenceLength
    }

    function loopCount() {
        var loops = parseInt(loopText)
        return isNaN(loops) ? 1 : loops
    }

    // A save that fails brings back the stored macro; nothing is sent then.
    function autoSave() {
        if (!editable())
            return
        var name = macroListModel.get(currentMacro).macroName
        var actions = rows().map(function (row) { return row.type + "," + row.info })
        if (!ui_View.saveMacroIni(name, actions, deCode(rows(), loopCount()),
                                  loopCount())) {
            selectMacro(currentMacro)
            unsaved = true
            return
        }
        var uses = mainIten.toArray(ui_View.isMacroUse(name)).length - 1
        for (var i = 0; i < uses; ++i)
            sendMacro(currentMacro, name)
    }

    // Sends a stored macro, as the library returns it (its steps, then its loop count); the
    // editor's own fields stay as they are.
    function sendMacro(index, macroName) {
        var actions = mainIten.toArray(ui_View.loadMacroIni(macroName))
        var loops = actions.length > 0 ? loopsOf(actions.pop()) : 1
        ui_View.sendMacroData(deCode(actions.map(rowOf), loops), index)
    }

    // A damaged macro is not recorded over: its steps would go.
    function startRecord() {
        if (damaged)
            return
        finishEdits()
        sequenceModel.clear()
        currentRow = -1
        lastKeyTime = Date.now()
        recording = true
        isInputting = currentMacro >= 0
    }

    function stopRecord() {
        recording = false
        isInputting = false
        autoSave()
    }

    // A key from the desktop while recording.
    function detectKeyboard(isDown, usbCode) {
        if (!isInputting)
            return
        if (encodedLength() >= (mainIten.is541Tpye ? lengthLimit541 : lengthLimit))
            return
        var name = _KeyCodeString.keycodeTostr(usbCode)
        if (name === "")
            return
        var now = Date.now()
        if (sequenceModel.count > 0 && recTime) {
            var delay = Math.max(0, Math.floor((now - lastKeyTime) / 10) * 10)
            sequenceModel.append({ "type": 0, "info": String(delay) })
        }
        lastKeyTime = now
        sequenceModel.append({ "type": isDown ? 1 : 2, "info": name })
    }

    // A key from the desktop while the insert-key dialog waits.
    function detectInput(isDown, usbCode) {
        if (isInsertting && usbCode < 0xF0)
            insertKeyName = _KeyCodeString.keycodeTostr(usbCode)
    }

    function roomForMore() {
        return encodedLength() < lengthLimit
    }

    function removeStep() {
        if (currentRow < 0 || !editable())
            return
        sequenceModel.remove(currentRow)
        currentRow = Math.min(currentRow, sequenceModel.count - 1)
        autoSave()
    }

    function insertButton(name) {
        if (currentRow < 0 || !editable() || !roomForMore())
            return
        sequenceModel.insert(currentRow + 1, { "type": 3, "info": name })
        sequenceModel.insert(currentRow + 2, { "type": 4, "info": name })
        autoSave()
    }

    function insertDelay() {
        if (currentRow < 0 || !editable() || !roomForMore())
            return
        sequenceModel.insert(currentRow, { "type": 0, "info": "50" })
        autoSave()
    }

    function openInsertKey() {
        if (currentRow < 0 || !editable() || !roomForMore())
            return
        insertKeyName = ""
        isInsertting = true
        innerDialog = "insertKey"
    }

    // Puts the captured key, pressed and released, before the selected step; with no key
    // captured nothing is inserted.
    function acceptInsertKey() {
        innerDialog = ""
        isInsertting = false
        if (insertKeyName === "" || currentRow < 0)
            return
        sequenceModel.insert(currentRow, { "type": 1, "info": insertKeyName })
        sequenceModel.insert(currentRow + 1, { "type": 2, "info": insertKeyName })
        currentRow += 2
        autoSave()
    }

    function setDelay(row, text) {
        var value = Number(text)
        if (text !== "" && Number.isInteger(value) && value >= 0 && value <= 100000)
            sequenceModel.setProperty(row, "info", String(value))
        autoSave()
    }

    function setLoopsTimer(ticked) {
        if (damaged)
            return
        loopsTimer = ticked
        if (!ticked) {
            loopText = "1"
            autoSave()
        }
    }

    // Ends the text edits and closes the context menu; any press in the editor runs it.
    function macroEditorFocus() {
        finishEdits()
        isMenuOpen = false
    }

    function finishEdits() {
        editsEnding()
    }

    // ---- closing ----

    function close() {
        macroEditorFocus()
        if (recording) {
            innerDialog = "cancelRecord"
            return
        }
        visible = false
        mainMask.visible = false
    }

    function dropRecording() {
        innerDialog = ""
        recording = false
        isInputting = false
        visible = false
        mainMask.visible = false
        if (currentMacro >= 0)
            selectMacro(currentMacro)
    }

    // Hidden with the window, the editor's content goes: what was being typed is kept first.
    onVisibleChanged: {
        if (!visible)
            finishEdits()
    }

    Connections {
        target: macroEditor.sequenceModel

        function onCountChanged() {
            macroEditor.sequenceLength = macroEditor.recordCount(macroEditor.rows())
        }

        function onDataChanged() {
            macroEditor.sequenceLength = macroEditor.recordCount(macroEditor.rows())
        }
    }

    PopupContent {
        sourceComponent: Item {
            // Dragging the background moves the editor, never past the window's edges.
            MouseArea {
                property point pressPoint

                anchors.fill: parent
                onPressed: (mouse) => {
                    macroEditor.macroEditorFocus()
                    pressPoint = Qt.point(mouse.x, mouse.y)
                }
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return
                    macroEditor.x = Math.max(0, Math.min(macroEditor.x + mouse.x - pressPoint.x,
                                                         mainIten.width - macroEditor.width))
                    macroEditor.y = Math.max(0, Math.min(macroEditor.y + mouse.y - pressPoint.y,
                                                         mainIten.height - macroEditor.height))
                }
            }

            Connections {
                target: macroEditor

                function onEditsEnding() {
                    if (macroList.editingRow >= 0)
                        macroList.finishRename()
                    if (sequenceList.editingRow >= 0)
                        sequenceList.finishDelayEdit()
                    if (loopField.activeFocus)
                        loopField.focus = false
                }
            }

            EditorText {
                x: 13
                height: 30
                verticalAlignment: Text.AlignVCenter
                text: macroEditor.langText(0)
                font.bold: true
            }

            EditorText {
                x: 14
                y: 40
                text: macroEditor.langText(1)
            }

            EditorText {
                x: 152
                y: 40
                text: macroEditor.langText(2)
            }

            EditorText {
                x: 312
                y: 40
                text: macroEditor.langText(3)
            }

            // The library.
            Rectangle {
                x: 12
                y: 60
                width: 130
                height: 300
                color: "#161616"
                border.width: 1
                border.color: "#3e3e3e"

                ListView {
                    id: macroList
                    objectName: "macroList"

                    property int editingRow: -1

                    function finishRename() {
                        var row = editingRow
                        editingRow = -1
                        macroEditor.renameMacro(row, renameField.text)
                    }

                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: macroEditor.macroListModel

                    delegate: Rectangle {
                        id: macroRow

                        required property int index
                        required property string macroName

                        width: macroList.width
                        height: 20
                        color: macroEditor.currentMacro === index ? "#761212"
                             : macroRowArea.containsMouse ? "#4f1717" : "transparent"

                        EditorText {
                            anchors.left: parent.left
                            anchors.leftMargin: 6
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            elide: Text.ElideRight
                            visible: macroList.editingRow !== macroRow.index
                            text: macroRow.macroName
                        }

                        MouseArea {
                            id: macroRowArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onPressed: macroEditor.macroEditorFocus()
                            onClicked: macroEditor.selectMacro(macroRow.index)
                            onDoubleClicked: {
                                macroList.editingRow = macroRow.index
                                renameField.text = macroRow.macroName
                                renameField.parent = macroRow
                                renameField.selectAll()
                                renameField.forceActiveFocus()
                            }
                        }
                    }

                    TextInput {
                        id: renameField
                        objectName: "renameField"
                        x: 6
                        width: macroList.width - 12
                        height: 20
                        verticalAlignment: TextInput.AlignVCenter
                        visible: macroList.editingRow >= 0
                        color: mainIten.fontColor
                        // The row under an edit is highlighted in #761212 already.
                        selectionColor: macroEditor.editSelectionColor
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontNormalSize
                        selectByMouse: true
                        onAccepted: macroList.finishRename()
                    }
                }
            }

            EditorButton {
                objectName: "newMacro"
                x: 12
                y: 366
                visible: !mainIten.is541Tpye
                normalSource: mainIten.macrosNewNormal
                hoverSource: mainIten.macrosNewHover
                pressedSource: mainIten.macrosNewPressed
                label: macroEditor.langText(8)
                onClicked: macroEditor.newMacro()
            }

            EditorButton {
                objectName: "deleteMacro"
                x: 78
                y: 366
                visible: !mainIten.is541Tpye
                label: macroEditor.langText(9)
                onClicked: macroEditor.deleteMacro()
            }

            // The sequence.
            Rectangle {
                x: 150
                y: 60
                width: 150
                height: 326
                color: "#161616"
                border.width: 1
                border.color: "#3e3e3e"

                ListView {
                    id: sequenceList
                    objectName: "sequenceList"

                    property int editingRow: -1

                    function finishDelayEdit() {
                        var row = editingRow
                        editingRow = -1
                        macroEditor.setDelay(row, delayField.text)
                    }

                    anchors.fill: parent
                    anchors.margins: 1
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: macroEditor.sequenceModel
                    // A recording shows its newest step.
                    onCountChanged: {
                        if (macroEditor.recording)
                            positionViewAtEnd()
                    }

                    delegate: Rectangle {
                        id: stepRow

                        required property int index
                        required property int type
                        required property string info

                        width: sequenceList.width
                        height: 20
                        color: macroEditor.currentRow === index ? "#761212" : "transparent"

                        SkinImage {
                            x: 6
                            anchors.verticalCenter: parent.verticalCenter
                            skin: stepRow.type === 0 ? mainIten.macrosDelay
                                : stepRow.type % 2 === 1 ? mainIten.macrosKeyDown : mainIten.macrosKeyUp
                        }

                        EditorText {
                            x: 26
                            anchors.verticalCenter: parent.verticalCenter
                            visible: sequenceList.editingRow !== stepRow.index
                            text: stepRow.type === 0 ? stepRow.info + " ms" : stepRow.info
                        }

                        MouseArea {
                            anchors.fill: parent
                            acceptedButtons: Qt.LeftButton | Qt.RightButton
                            onPressed: macroEditor.macroEditorFocus()
                            onClicked: (mouse) => {
                                macroEditor.currentRow = stepRow.index
                                if (mouse.button === Qt.RightButton)
                                    contextMenu.openAt(mapToItem(macroEditor, mouse.x, mouse.y))
                            }
                            onDoubleClicked: (mouse) => {
                                if (stepRow.type !== 0 || mouse.button !== Qt.LeftButton ||
                                        !macroEditor.editable())
                                    return
                                sequenceList.editingRow = stepRow.index
                                delayField.text = stepRow.info
                                delayField.parent = stepRow
                                delayField.selectAll()
                                delayField.forceActiveFocus()
                            }
                        }
                    }

                    TextInput {
                        id: delayField
                        objectName: "delayField"
                        x: 26
                        width: 80
                        height: 20
                        verticalAlignment: TextInput.AlignVCenter
                        visible: sequenceList.editingRow >= 0
                        color: mainIten.fontColor
                        selectionColor: macroEditor.editSelectionColor
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontNormalSize
                        selectByMouse: true
                        validator: IntValidator { bottom: 0; top: 100000 }
                        // Enter ends the edit whatever the text; an empty one keeps the old delay.
                        Keys.onReturnPressed: sequenceList.finishDelayEdit()
                        Keys.onEnterPressed: sequenceList.finishDelayEdit()

                        // The unit stays beside the number being edited.
                        EditorText {
                            objectName: "delayUnit"
                            x: delayField.contentWidth + 2
                            anchors.verticalCenter: parent.verticalCenter
                            text: "ms"
                        }
                    }
                }
            }

            // The options.
            EditorButton {
                objectName: "recordButton"
                x: 308
                y: 60
                width: 100
                normalSource: mainIten.macrosRecordNormal
                hoverSource: mainIten.macrosRecordHover
                pressedSource: mainIten.macrosRecordPressed
                selected: macroEditor.recording
                label: macroEditor.langText(macroEditor.recording ? 5 : 4)
                // Clear of the record mark at the image's left.
                labelOffset: 6
                onClicked: {
                    if (macroEditor.recording)
                        macroEditor.stopRecord()
                    else
                        macroEditor.startRecord()
                }
            }

            Tick {
                objectName: "recTimeTick"
                y: 100
                checked: macroEditor.recTime
                label: macroEditor.langText(6)
                onToggled: macroEditor.recTime = !macroEditor.recTime
            }

            Tick {
                objectName: "loopsTimerTick"
                y: 124
                checked: macroEditor.loopsTimer
                label: macroEditor.langText(7)
                onToggled: macroEditor.setLoopsTimer(!macroEditor.loopsTimer)
            }

            Rectangle {
                x: 330
                y: 146
                width: 60
                height: 18
                color: macroEditor.loopsTimer ? "#221815" : "#ffffff"
                border.width: 1
                border.color: "#3e3e3e"

                TextInput {
                    id: loopField
                    objectName: "loopField"
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    verticalAlignment: TextInput.AlignVCenter
                    enabled: macroEditor.loopsTimer && !macroEditor.damaged
                    text: macroEditor.loopText
                    color: macroEditor.loopsTimer ? "#ffffff" : "#000000"
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontNormalSize
                    selectByMouse: true
                    validator: IntValidator { bottom: 0; top: 65535 }
                    Keys.onReturnPressed: focus = false
                    Keys.onEnterPressed: focus = false
                    onTextEdited: macroEditor.loopText = text
                    onActiveFocusChanged: {
                        if (activeFocus)
                            return
                        if (text === "")
                            macroEditor.loopText = "1"
                        macroEditor.autoSave()
                    }
                }
            }

            MarkText {
                objectName: "damagedMark"
                y: 176
                visible: macroEditor.damaged && macroEditor.currentMacro >= 0
                text: macroEditor.localText(macroEditor.damagedTexts)
            }

            // A damaged macro is never recorded, so this note takes the place of that mark.
            MarkText {
                objectName: "windowOnlyNote"
                y: 176
                visible: macroEditor.recording && mainIten.keysInWindowOnly
                color: mainIten.fontColor
                font.pixelSize: mainIten.fontMinSize
                text: macroEditor.localText(macroEditor.windowOnlyTexts)
                      + (mainIten.desktopKeepsShortcuts
                         ? " " + macroEditor.localText(macroEditor.desktopKeepsTexts) : "")
            }

            MarkText {
                objectName: "unsavedMark"
                y: 250
                visible: macroEditor.unsaved
                text: macroEditor.localText(macroEditor.unsavedTexts)
            }

            // The 541 family's warning at its longest sequence.
            Row {
                objectName: "lengthWarning"
                x: 12
                y: 400
                spacing: 6
                visible: mainIten.is541Tpye && macroEditor.sequenceLength === macroEditor.warningLength541

                SkinImage {
                    skin: mainIten.gunLengthWarning
                }

                Text {
                    text: macroEditor.warningTexts[mainIten.language] ?? macroEditor.warningTexts[0]
                    color: "#ea5413"
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontNormalSize + 3
                }
            }

            EditorButton {
                objectName: "editorOk"
                x: 268
                y: 398
                label: macroEditor.langText(10)
                onClicked: macroEditor.close()
            }

            EditorButton {
                objectName: "editorCancel"
                x: 338
                y: 398
                label: macroEditor.langText(11)
                onClicked: macroEditor.close()
            }

            SkinImage {
                id: contextMenu
                objectName: "contextMenu"

                // Shown first: its size comes from its image, which loads once it is shown.
                function openAt(point) {
                    macroEditor.isMenuOpen = true
                    x = Math.min(point.x, macroEditor.width - width)
                    y = Math.min(point.y, macroEditor.height - height)
                }

                visible: macroEditor.isMenuOpen
                skin: mainIten.macrosMenuBg

                MouseArea {
                    anchors.fill: parent
                }

                Column {
                    x: 5
                    y: 5

                    Repeater {
                        model: 6

                        Rectangle {
                            id: menuRow

                            required property int index

                            objectName: "menuItem" + index
                            width: 140
                            height: 20
                            color: menuRowArea.containsMouse ? "#761212" : "transparent"

                            EditorText {
                                x: 6
                                anchors.verticalCenter: parent.verticalCenter
                                text: macroEditor.menuTexts[menuRow.index] ?? ""
                            }

                            MouseArea {
                                id: menuRowArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: {
                                    macroEditor.isMenuOpen = false
                                    switch (menuRow.index) {
                                    case 0: macroEditor.removeStep(); break
                                    case 1: macroEditor.insertButton("MS-L"); break
                                    case 2: macroEditor.insertButton("MS-M"); break
                                    case 3: macroEditor.insertButton("MS-R"); break
                                    case 4: macroEditor.insertDelay(); break
                                    case 5: macroEditor.openInsertKey(); break
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Over the whole window while an inner dialog is open; dragging it moves the window.
            Rectangle {
                id: innerMask
                objectName: "innerMask"
                x: -macroEditor.x
                y: -macroEditor.y
                width: mainIten.width
                height: mainIten.height
                visible: macroEditor.innerDialog !== ""
                color: "#90000000"

                WindowDragArea {
                }
            }

            InnerDialog {
                objectName: "insertKeyDialog"
                visible: macroEditor.innerDialog === "insertKey"
                skin: mainIten.indexInsertKeyBg

                MouseArea {
                    anchors.fill: parent
                }

                Rectangle {
                    x: 1
                    y: 1
                    width: parent.width - 2
                    height: 30
                    color: "#1e1e1e"

                    EditorText {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: macroEditor.langText(17)
                        font.bold: true
                    }
                }

                Rectangle {
                    x: 12
                    y: 44
                    width: 120
                    height: 25
                    color: "#6d6d6d"
                    border.width: 1
                    border.color: "#3e3e3e"

                    EditorText {
                        objectName: "insertKeyText"
                        anchors.centerIn: parent
                        text: macroEditor.insertKeyName
                    }
                }

                EditorButton {
                    objectName: "insertKeyOk"
                    x: 164
                    y: 44
                    label: macroEditor.langText(10)
                    onClicked: macroEditor.acceptInsertKey()
                }
            }

            InnerDialog {
                objectName: "cancelRecordDialog"
                visible: macroEditor.innerDialog === "cancelRecord"
                skin: mainIten.indexCancelRecordBg

                MouseArea {
                    anchors.fill: parent
                }

                Rectangle {
                    x: 1
                    y: 1
                    width: parent.width - 2
                    height: 30
                    color: "#1e1e1e"

                    EditorText {
                        x: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: macroEditor.langText(11)
                        font.bold: true
                    }
                }

                EditorText {
                    x: 30
                    y: 45
                    text: macroEditor.langText(18)
                    font.bold: true
                }

                DialogButton {
                    objectName: "cancelRecordOk"
                    width: 64
                    x: parent.width - 12 - 64 - 7 - 64
                    y: 70
                    label: macroEditor.langText(10)
                    onClicked: macroEditor.dropRecording()
                }

                DialogButton {
                    objectName: "cancelRecordCancel"
                    width: 64
                    x: parent.width - 12 - 64
                    y: 70
                    label: macroEditor.langText(11)
                    onClicked: macroEditor.innerDialog = ""
                }
            }
        }
    }

    // The inner dialogs stand centred on the window, wherever the editor is.
    component InnerDialog: SkinImage {
        x: (mainIten.width - width) / 2 - macroEditor.x
        y: (mainIten.height - height) / 2 - macroEditor.y
    }

    // A notice in the options column, in the colour of the length warning.
    component MarkText: Text {
        x: 310
        width: 98
        wrapMode: Text.Wrap
        color: "#ea5413"
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
    }

    component EditorText: Text {
        color: mainIten.fontColor
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
    }

    // The editor's 64 x 25 buttons, by default with the save-button looks.
    component EditorButton: Menu_Down {
        width: 64
        height: 25
        normalSource: mainIten.macrosSaveNormal
        hoverSource: mainIten.macrosSaveHover
        pressedSource: mainIten.macrosSavePressed
    }

    component Tick: Item {
        id: tick

        property bool checked
        property string label

        signal toggled

        x: 310
        width: 100
        height: 16

        SkinImage {
            anchors.verticalCenter: parent.verticalCenter
            skin: tick.checked ? mainIten.macrosTickOn : mainIten.macrosTickOff
        }

        FitText {
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - x
            text: tick.label
        }

        MouseArea {
            anchors.fill: parent
            onClicked: tick.toggled()
        }
    }
}
