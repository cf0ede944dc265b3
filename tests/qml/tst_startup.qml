import QtQuick
import QtTest

// Start-up of the scene, its languages, the input lock and the closing of transient pop-ups.
SceneCase {
    name: "StartUp"

    function test_initUiRunsOnce() {
        loadScene()
        ui_View.answers = { "getLang": "English", "getProfile": "3" }
        compare(scene.visible, false)

        scene.initUI(true)
        compare(ui_View.calls.slice(0, 4), ["setEnabled(false)", "getLang()", "getProfile()",
                                            "ui_02H_SetCurrentProfile(3)"])
        // A profile without a report rate reads 0, which both report-rate panels then send.
        compare(performanceCalls(), performanceInit(false, true))
        compare(scene.visible, true)
        compare(scene.isPowerOn, true)
        compare(scene.is541Tpye, true)
        compare(scene.language, 0)
        compare(item("profileMain").profileNo, 3)
        compare(item("busyIndicator").visible, true)
        compare(item("powerOnLogo").visible, true)
        compare(item("panelRight").visible, false)
        // The macro library, the recoil presets and then the profiles read their lists; the
        // lighting panel reads its record and sends nothing.
        compare(ui_View.callsOf("getNameList"), ["getNameList(0)", "getNameList(1)",
                                                 "getNameList(2)"])
        compare(ui_View.callsOf("getselectGun"), ["getselectGun(0)"])
        compare(ui_View.callsOf("ui_8DH_GetRGBLedEffect"), ["ui_8DH_GetRGBLedEffect()"])
        compare(ui_View.callsOf("ui_0DH_SetRGBLedEffect"), [])
        compare(buttonCalls(), buttonInit(false))

        var callCount = ui_View.calls.length
        scene.initUI(false)
        compare(ui_View.calls.length, callCount)
        compare(scene.is541Tpye, true)

        // The surface replaces the power-on logo when the start-up lock ends.
        tryCompare(item("powerOnLogo"), "visible", false)
        compare(ui_View.calls[ui_View.calls.length - 1], "setEnabled(true)")
        compare(item("busyIndicator").visible, false)
        for (var name of ["panelRight", "mouseMain", "menuUp", "resetButton", "profileButton"])
            compare(item(name).visible, true, name)
        compare(item("reprotRateMain_541").visible, true)
        compare(item("xySettingMain").visible, false)
        compare(item("reprotRateMain").visible, false)
    }

    // A skin image holds its pixels only while shown: behind the power-on logo only the logo is
    // loaded; a pop-up loads its image when it opens, takes that image's size and stands centred.
    function test_imagesLoadWhileShown() {
        loadScene()
        ui_View.answers = { "getLang": "English", "getProfile": "0" }
        scene.initUI(false)
        verify(String(item("powerOnLogo").source).endsWith("/powerOnLogo.png"))
        compare(String(item("topView").source), "")
        tryCompare(item("powerOnLogo"), "visible", false)
        compare(String(item("powerOnLogo").source), "")
        verify(String(item("topView").source).endsWith("/topView.png"))
        compare(String(item("sideView").source), "")

        var editor = item("macroEditorMain")
        compare(String(editor.source), "")
        scene.openCentred(editor)
        verify(String(editor.source).endsWith("/macroBg.png"))
        compare([editor.width, editor.height], [414, 430])
        compare([editor.x, editor.y], [(1000 - 414) / 2, (640 - 430) / 2])
    }

    // A pop-up's content exists only while it is open and the window shown: the start builds
    // none of it, and a window hidden to the tray lets it go until it is shown again.
    function test_popupsBuiltWhileOpen_data() {
        return [
            { tag: "macro editor", popup: "macroEditorMain", part: "recordButton" },
            { tag: "button menu", popup: "keyMenuMain", part: "shortcutsMenu" },
            { tag: "profiles", popup: "profileMain", part: "profileList" },
            { tag: "key capture", popup: "singleKeyMain", part: "singleKeyOk" },
            { tag: "macro chooser", popup: "macroKeyMain", part: "macroKeyRows" },
            { tag: "factory reset", popup: "factorysure", part: "sureOk" },
            { tag: "help", popup: "helpMenu", part: "helpRows" },
            { tag: "stage colour", popup: "colorBar", part: "hueKnob" }
        ]
    }

    function test_popupsBuiltWhileOpen(data) {
        startScene(false)
        var popup = item(data.popup)
        compare(findChild(scene, data.part), null)
        popup.visible = true
        verify(findChild(popup, data.part) !== null)
        scene.visible = false
        tryVerify(function () { return findChild(scene, data.part) === null })
        scene.visible = true
        verify(findChild(popup, data.part) !== null)
        popup.visible = false
        tryVerify(function () { return findChild(scene, data.part) === null })
    }

    function test_languages_data() {
        return [
            { tag: "English", lang: "English", language: 0, code: "",
              help: ["update", "version:1.0"] },
            { tag: "unknown name", lang: "German", language: 0, code: "",
              help: ["update", "version:1.0"] },
            { tag: "Simplified Chinese", lang: "ChineseSimplified", language: 1,
              code: "lang_025044", help: ["更新", "版本:1.0"] },
            { tag: "Russian", lang: "Russian", language: 2, code: "lang_221025",
              help: ["Обновление", "Версия:1.0"] },
            { tag: "Traditional Chinese", lang: "ChineseTraditional", language: 3,
              code: "lang_025045", help: ["更新", "版本:1.0"] }
        ]
    }

    function test_languages(data) {
        loadScene()
        // One distinct list per localisation type, so that each can be traced to its table.
        var answers = { "getLang": data.lang, "getProfile": 1 }
        for (var type = 0; type <= 6; ++type)
            answers["getGlobalStrings(" + type + ", \"" + data.code + "\")"] = ["t" + type, "x"]
        ui_View.answers = answers
        scene.initUI(false)

        compare(scene.language, data.language)
        var help = item("helpModel")
        compare(help.get(0).label, "https://www.torva.example")
        compare([help.get(1).label, help.get(2).label], data.help)

        var tables = [[scene, "mainLang"], [item("keyMatrixMain"), "keyMatrixLang"],
                      [item("keyMenuMain"), "keyMenuLang"],
                      [item("macroEditorMain"), "macroEditorLang"],
                      [item("gunControlMain"), "gunControlLang"],
                      [item("macroKeyMain"), "macroKeyLang"]]
        if (data.code === "") {
            compare(ui_View.callsOf("getGlobalStrings"), [])
            compare(scene.mainLang.length, 35)
            compare(scene.mainLang[27], "Reset Factory Settings")
            compare(tables[5][0].macroKeyLang[9], "Null Macro")
            return
        }
        var expected = []
        for (type = 0; type <= 6; ++type)
            expected.push("getGlobalStrings(" + type + ", \"" + data.code + "\")")
        compare(ui_View.callsOf("getGlobalStrings"), expected)
        // They come after the profile is chosen.
        verify(ui_View.calls.indexOf(expected[0]) > ui_View.calls.indexOf("ui_02H_SetCurrentProfile(1)"))
        for (type = 0; type < tables.length; ++type)
            compare(tables[type][0][tables[type][1]], ["t" + type, "x"], tables[type][1])
        // Indexes that a translation lacks show as empty texts.
        compare(item("resetButton").label, "")
    }

    function test_protectUnlocksAtTheNextTurn() {
        loadScene()
        scene.protectScale = 1
        var timer = findChild(scene, "protectTimer")
        scene.setProtectUI(0)
        compare(ui_View.calls, ["setEnabled(false)"])
        compare(item("busyIndicator").running, true)
        compare(timer.interval, 0)
        tryCompare(item("busyIndicator"), "running", false)
        compare(ui_View.calls, ["setEnabled(false)", "setEnabled(true)"])
    }

    function test_protectExtendedByALongerLock() {
        loadScene()
        // The program's own periods.
        scene.protectScale = 1
        var timer = findChild(scene, "protectTimer")
        scene.setProtectUI(1000)
        compare(timer.running, true)
        compare(timer.interval, 1000)
        scene.setProtectUI(1200)
        compare(timer.running, true)
        compare(timer.interval, 1200)
        compare(ui_View.calls, ["setEnabled(false)", "setEnabled(false)"])
        // One unlock at the end of the lock.
        tryCompare(timer, "running", false, 3000)
        compare(ui_View.calls, ["setEnabled(false)", "setEnabled(false)", "setEnabled(true)"])
        compare(item("busyIndicator").running, false)
    }

    function test_backgroundPressClosesTransientPopups_data() {
        return [
            { tag: "menu open", menuOpen: true, selectedAfter: -1 },
            { tag: "menu closed", menuOpen: false, selectedAfter: 3 }
        ]
    }

    function test_backgroundPressClosesTransientPopups(data) {
        startScene(false)
        var scroll = item("scrollRateMain")
        scene.isScrollRateFocus = true
        scroll.textInputFocus = true
        item("keyMenuMain").visible = data.menuOpen
        item("mouseMain").selectKey = 3
        item("colorBar").visible = true
        item("helpMenu").visible = true

        // A press and a drag on the bare background: the window follows the pointer.
        mousePress(scene, 500, 600)
        compare(scene.isScrollRateFocus, false)
        compare(scroll.textInputFocus, false)
        compare(item("keyMenuMain").visible, false)
        compare(item("mouseMain").selectKey, data.selectedAfter)
        compare(item("colorBar").visible, false)
        compare(item("helpMenu").visible, false)

        mouseMove(scene, 512, 590, -1, Qt.LeftButton)
        mouseRelease(scene, 512, 590)
        compare(ui_Ctl.calls, ["onXChanged(12)", "onYChanged(-10)"])
        // Leaving the scroll-lines field sends its number.
        compare(ui_View.calls, ["setVerticalScrollLines(1)"])
    }

    function test_titleBarButtons() {
        startScene(false)
        var buttons = item("menuUp")
        mouseClick(buttons, 7, 7)
        compare(item("helpMenu").visible, true)
        mouseClick(buttons, 27, 7)
        mouseClick(buttons, 47, 7)
        compare(ui_Ctl.calls, ["onMinimize()", "onClose()"])

        // The update row of the help menu, which then closes.
        item("helpMenu").visible = true
        mouseClick(item("helpMenu"), 20, 1 + 21 + 10)
        compare(ui_View.calls, ["openUpdateExe()"])
        compare(item("helpMenu").visible, false)
    }

    // Dragging the right column's thumb moves the list by as much as the pointer moves, within
    // the list's bounds.
    function test_scrollThumbDrag() {
        startScene(false)
        var list = item("panelRight")
        var end = list.contentHeight - list.height
        verify(end > 60, "the right column has nothing to scroll")
        var thumb = item("scrollThumb")
        var x = thumb.x + 4
        var y = thumb.y + 5
        mousePress(scene, x, y)
        mouseMove(scene, x, y + 30, -1, Qt.LeftButton)
        compare(list.contentY, 30)
        mouseMove(scene, x, y + 20, -1, Qt.LeftButton)
        compare(list.contentY, 20)
        mouseMove(scene, x, y - 50, -1, Qt.LeftButton)
        compare(list.contentY, 0)
        mouseMove(scene, x, 620, -1, Qt.LeftButton)
        compare(list.contentY, end)
        mouseRelease(scene, x, 620)
    }

    function test_panelCollapsesAndExpands() {
        startScene(false)
        var panel = item("lightControlMain")
        item("helpMenu").visible = true
        mouseClick(panel, 100, 9)
        // The click also closes the transient pop-ups.
        compare(item("helpMenu").visible, false)
        tryCompare(panel, "isOpen", false)
        compare(panel.height, 18)

        mouseClick(panel, 100, 9)
        tryCompare(panel, "isOpen", true)
        compare(panel.height, 156)
    }
}
