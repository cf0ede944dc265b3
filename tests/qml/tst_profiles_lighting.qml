import QtQuick
import QtTest

// The lighting panel and what the root sends for it, the recoil-preset data and the profile
// manager.
SceneCase {
    name: "ProfilesLighting"

    // Starts the scene as the host does, with more answers of ui_View beside the language and
    // the profile number; forgets the start-up calls.
    function startWith(is541, profile, answers, langName) {
        loadScene()
        var all = { "getLang": langName === undefined ? "English" : langName,
                    "getProfile": profile }
        for (var key in answers)
            all[key] = answers[key]
        ui_View.answers = all
        scene.initUI(is541)
        tryCompare(item("powerOnLogo"), "visible", false)
        ui_View.clear()
        ui_Ctl.clear()
        return scene
    }

    function ledCalls() {
        return ui_View.callsOf("ui_0DH_SetRGBLedEffect")
    }

    function sliderValues() {
        var values = []
        for (var i = 0; i < 4; ++i)
            values.push(item("lightSlider" + i).value)
        return values
    }

    // ---- Lighting ----

    // A stored record shown by init and sent again by init(true): the panel's numbers go out
    // beside the device values of the effect and level.
    function test_storedLightingResent_data() {
        return [
            { tag: "Static 0", stored: [1, 0, 2], device: "1, 0, 0", choice: 0 },
            { tag: "Static 2", stored: [1, 2, 2], device: "1, 50, 1", choice: 0 },
            { tag: "Static 4", stored: [1, 4, 2], device: "1, 250, 1", choice: 0 },
            { tag: "Breath 2", stored: [2, 2, 2], device: "3, 1, 3", choice: 1 },
            { tag: "Breath 3", stored: [2, 3, 2], device: "3, 1, 6", choice: 1 },
            { tag: "Neon 0", stored: [3, 0, 2], device: "5, 250, 1", choice: 2 },
            { tag: "Neon 2", stored: [3, 2, 2], device: "5, 250, 3", choice: 2 },
            { tag: "Streamer 4", stored: [4, 4, 2], device: "4, 1, 10", choice: 3 },
            { tag: "Streamer 1", stored: [4, 1, 2], device: "4, 1, 2", choice: 3 },
            { tag: "Disable", stored: [0, 3, 2], device: "0, 1, 1", choice: 4 },
            { tag: "unknown effect", stored: [7, 2, 2], device: "0, 1, 1", choice: 4 }
        ]
    }

    function test_storedLightingResent(data) {
        startWith(false, 0, { "ui_8DH_GetRGBLedEffect": data.stored })
        var panel = item("lightControlMain")
        panel.init(false)
        compare(ledCalls(), [])
        compare(panel.selModel, data.choice)
        compare(scene.lightMode, data.stored[0])
        var sliders = [4, 4, 4, 4]
        if (data.choice < 4)
            sliders[data.choice] = data.stored[1]
        compare(sliderValues(), sliders)

        scene.lightMode = -1
        panel.init(true)
        compare(ledCalls(), ["ui_0DH_SetRGBLedEffect(" + data.device + ", "
                             + JSON.stringify(data.stored) + ")"])
        compare(scene.lightMode, data.stored[0])
        // The 553 family gets no parameter block.
        compare(ui_View.callsOf("ui_02H_SetParameter0"), [])
    }

    function test_lightingPanelLayout_data() {
        return [
            { tag: "553 family", is541: false, column: [9, 15], pitch: 33, disable: false },
            { tag: "541 family", is541: true, column: [40, 12], pitch: 22, disable: true }
        ]
    }

    function test_lightingPanelLayout(data) {
        startWith(data.is541, 0, {})
        var panel = item("lightControlMain")
        compare(panel.title, "Lighting")
        compare(panel.height, 156)
        var first = item("lightChoice0")
        compare([first.x + first.parent.x, first.y + first.parent.y], data.column)
        compare(item("lightChoice1").y - first.y, data.pitch)
        compare(item("lightChoice4").visible, data.disable)
        compare(item("lightSlider0").visible, !data.is541)
        // Beside the sliders, each choice stands level with its own slider.
        for (var i = 0; i < 4 && !data.is541; ++i) {
            var choice = item("lightChoice" + i), slider = item("lightSlider" + i)
            compare(choice.mapToItem(panel, 0, 0).y, slider.mapToItem(panel, 0, 0).y, "choice " + i)
        }
        // The labels come from the main table.
        compare(panel.labels, ["Static", "Breath", "Neon", "Streamer", "Disable"])
    }

    // Choosing an effect sends it with its own slider's level; the sliders of the other effects
    // do nothing.
    function test_choiceAndSliders() {
        startWith(false, 0, { "ui_8DH_GetRGBLedEffect": [2, 1, 2] })
        item("lightControlMain").init(false)
        compare(sliderValues(), [4, 1, 4, 4])
        item("helpMenu").visible = true

        mouseClick(item("lightChoice1"))
        compare(ledCalls(), ["ui_0DH_SetRGBLedEffect(3, 1, 2, [2,1,2])"])
        compare(item("helpMenu").visible, false)

        // A slider of an effect that is not chosen.
        ui_View.clear()
        mouseClick(item("lightSlider2"), 10, 6)
        compare(ledCalls(), [])
        compare(sliderValues(), [4, 1, 4, 4])

        // Clicks on the chosen effect's slider: by the knob positions, and only on a change.
        var clicks = [[63, 2, "ui_0DH_SetRGBLedEffect(3, 1, 3, [2,2,2])"], [92, 2, null],
                      [93, 3, "ui_0DH_SetRGBLedEffect(3, 1, 6, [2,3,2])"],
                      [122, 4, "ui_0DH_SetRGBLedEffect(3, 1, 10, [2,4,2])"],
                      [33, 0, "ui_0DH_SetRGBLedEffect(3, 1, 1, [2,0,2])"]]
        for (var click of clicks) {
            ui_View.clear()
            mouseClick(item("lightSlider1"), click[0], 6)
            compare(item("lightSlider1").value, click[1], "x " + click[0])
            compare(ledCalls(), click[2] === null ? [] : [click[2]], "x " + click[0])
        }
        compare(scene.lightMode, 2)
    }

    function test_sliderDrag() {
        startWith(false, 0, { "ui_8DH_GetRGBLedEffect": [3, 4, 2] })
        item("lightControlMain").init(false)
        var slider = item("lightSlider2")
        var column = item("panelRight")

        // Away and back to the level at the press: nothing is sent.
        mousePress(slider, 120, 6)
        compare(column.interactive, false)
        mouseMove(slider, 20, 6, -1, Qt.LeftButton)
        compare(slider.value, 0)
        mouseMove(slider, 126, 6, -1, Qt.LeftButton)
        mouseRelease(slider, 126, 6)
        compare(column.interactive, true)
        compare(ledCalls(), [])

        mousePress(slider, 125, 6)
        mouseMove(slider, 70, 6, -1, Qt.LeftButton)
        mouseMove(slider, 50, 6, -1, Qt.LeftButton)
        compare(ledCalls(), [])
        mouseRelease(slider, 50, 6)
        compare(slider.value, 1)
        compare(ledCalls(), ["ui_0DH_SetRGBLedEffect(5, 250, 2, [3,1,2])"])
    }

    // Every slider shows the shared knob on the level shown: the chosen effect's at the stored
    // level, the others at 4; a drag carries the knob along before anything is sent.
    function test_sliderKnob() {
        startWith(false, 0, {})
        var panel = item("lightControlMain")
        var centres = [4, 34, 63, 93, 122]
        var knobCentre = function (slider) {
            var knob = findChild(slider, "knob")
            verify(knob !== null, slider.objectName + " has no knob")
            compare([knob.visible, knob.source], [true, scene.xySettingKnob])
            var centre = knob.mapToItem(slider, knob.width / 2, knob.height / 2)
            return [centre.x, centre.y]
        }
        for (var level = 0; level <= 4; ++level) {
            ui_View.answers = { "ui_8DH_GetRGBLedEffect": [2, level, 2] }
            panel.init(false)
            for (var i = 0; i < 4; ++i)
                compare(knobCentre(item("lightSlider" + i)), [i === 1 ? centres[level] : 122, 6],
                        "level " + level + ", slider " + i)
        }
        var slider = item("lightSlider1")
        mousePress(slider, 120, 6)
        mouseMove(slider, 40, 6, -1, Qt.LeftButton)
        compare(knobCentre(slider), [34, 6])
        mouseRelease(slider, 40, 6)
    }

    // The 541 family stores the choice and gets it in the parameter block; Disable goes with the
    // Streamer level.
    function test_lightingOn541SendsTheBlock() {
        startWith(true, 0, { "ui_8DH_GetRGBLedEffect": [4, 1, 2], "ui_8BH_GetCurrentDPIStage": 1 })
        item("lightControlMain").init(false)
        ui_View.clear()

        mouseClick(item("lightChoice4"))
        compare(item("lightControlMain").selModel, 4)
        compare(ui_View.names.slice(0, 2), ["ui_0DH_SetRGBLedEffect", "ui_8BH_GetCurrentDPIStage"])
        compare(ui_View.calls[0], "ui_0DH_SetRGBLedEffect(0, 1, 1, [0,1,2])")
        var blocks = ui_View.log.filter(function (entry) {
            return entry.name === "ui_02H_SetParameter0"
        })
        compare(blocks.length, 1)
        compare(blocks[0].args[0][2], 0)

        ui_View.clear()
        mouseClick(item("lightChoice0"))
        compare(ui_View.calls[0], "ui_0DH_SetRGBLedEffect(1, 250, 1, [1,4,2])")
        compare(ui_View.log[ui_View.log.length - 1].args[0][2], 1)
    }

    // ---- Recoil presets ----

    function test_presetsRead_data() {
        return [
            { tag: "two presets", names: ["AK", "M4"], selected: "M4",
              rows: [["AK", "R-Click", 20, 3, -2, 5], ["M4", "L-Click", 10, 0, 0, 0]] },
            { tag: "one preset with the sentinel", names: ["AK", "loadervextor"],
              selected: undefined, rows: [["AK", "R-Click", 20, 3, -2, 5]] },
            { tag: "none", names: [], selected: "", rows: [] }
        ]
    }

    function test_presetsRead(data) {
        loadScene()
        var answers = { "getNameList(1)": data.names,
                        "getGunData(\"AK\")": ["R-Click", 20, 3, -2, 5] }
        if (data.selected !== undefined)
            answers["getselectGun(0)"] = data.selected
        ui_View.answers = answers
        var presets = item("gunControlMain")
        presets.selectGunName = "before"
        presets.init()

        compare(ui_View.calls[0], "getNameList(1)")
        compare(ui_View.callsOf("getGunData").length, data.rows.length)
        compare(ui_View.calls[ui_View.calls.length - 1], "getselectGun(0)")
        var model = presets.gunListModel
        compare(model.count, data.rows.length)
        for (var i = 0; i < data.rows.length; ++i) {
            var row = model.get(i)
            compare([row.gunName, row.gunKey, row.gunPeriod, row.gunX, row.gunY, row.gunTimes],
                    data.rows[i])
        }
        compare(presets.selectGunName, data.selected === undefined ? "before" : data.selected)
        compare(presets.visible, false)
    }

    // ---- Profiles ----

    function profileRows() {
        var model = item("profileMain").profileModel
        var rows = []
        for (var i = 0; i < model.count; ++i)
            rows.push(model.get(i).profileName + model.get(i).profileNo)
        return rows
    }

    function selectedNumber() {
        var profiles = item("profileMain")
        return profiles.profileModel.get(profiles.selectedRow).profileNo
    }

    function openProfiles() {
        mouseClick(item("profileButton"))
        verify(item("profileMain").visible)
        verify(item("mainMask").visible)
    }

    function rowPoint(row) {
        return { x: 60, y: 9 + 18 * row }
    }

    function clickRow(row, button) {
        var at = rowPoint(row)
        mouseClick(item("profileList"), at.x, at.y, button === undefined ? Qt.LeftButton : button)
    }

    function menuEntry(entry) {
        var menu = item("profileMenu")
        verify(menu.visible, "the context menu is closed")
        mouseClick(menu, 40, 10 + 21 * entry)
    }

    function test_profilesRead_data() {
        return [
            { tag: "English", lang: "English", profile: 3,
              stored: ["profile_00", "Game3", "Work1"],
              rows: ["Standard0", "Game3", "Work1"], selected: 1, stores: true },
            { tag: "Chinese keeps the first name", lang: "ChineseSimplified", profile: 1,
              stored: ["默认0", "Game3", "Work1"],
              rows: ["默认0", "Game3", "Work1"], selected: 2, stores: false },
            { tag: "unknown current profile", lang: "English", profile: 5,
              stored: ["Standard0", "Game3"], rows: ["Standard0", "Game3"], selected: 0,
              stores: true },
            { tag: "one profile with the sentinel", lang: "English", profile: 0,
              stored: ["Mine0", "loadervextor"], rows: ["Standard0"], selected: 0, stores: true },
            { tag: "no profiles", lang: "English", profile: 0, stored: [], rows: [],
              selected: -1, stores: false }
        ]
    }

    function test_profilesRead(data) {
        loadScene()
        var answers = { "getLang": data.lang, "getProfile": data.profile,
                        "getNameList(2)": data.stored }
        // The main table of a translation, with its own labels for the context menu.
        var table = []
        for (var i = 0; i < 35; ++i)
            table.push("m" + i)
        answers["getGlobalStrings"] = table
        ui_View.answers = answers
        var profiles = item("profileMain")
        compare(profiles.menuLabels, ["删除", "编辑", "复制", "加载", "保存"])
        scene.initUI(false)

        compare(profileRows(), data.rows)
        compare(profiles.selectedRow, data.selected)
        compare(profiles.profileNo, data.profile)
        compare(ui_View.callsOf("updataNameList"),
                data.stores ? ["updataNameList(2, " + JSON.stringify(data.rows) + ")"] : [])
        compare(profiles.menuLabels, data.lang === "English"
                ? ["Delete", "Edit", "Copy", "Load", "Save"] : ["m21", "m22", "m23", "m24", "m25"])
    }

    // Clicking a row switches at once; closing brings the mouse up to date only after a switch.
    function test_switchAndClose() {
        startWith(false, 3, { "getNameList(2)": ["Standard0", "Game3", "Work1"] })
        var profiles = item("profileMain")
        openProfiles()
        compare(ui_View.calls, [])

        clickRow(1)
        compare(profiles.selectedRow, 1)
        compare(ui_View.calls, [])
        mouseClick(item("profileClose"))
        compare(profiles.visible, false)
        compare(item("mainMask").visible, false)
        compare(ui_View.calls, [])

        openProfiles()
        clickRow(2, Qt.RightButton)
        compare(profiles.profileNo, 1)
        compare(ui_View.calls[0], "ui_02H_SetCurrentProfile(1)")
        compare(ledCalls(), [])
        var menu = findChild(profiles, "profileMenu")
        compare(menu.visible, true)
        compare([menu.x, menu.y], [rowPoint(2).x, 31 + rowPoint(2).y])

        ui_View.clear()
        mouseClick(item("profileClose"))
        compare(menu.visible, false)
        compare(ui_View.calls[0], "setEnabled(false)")
        compare(ledCalls().length, 1)
    }

    function test_newProfile_data() {
        return [
            { tag: "gaps", stored: ["profile_00", "profile_11", "Other3"],
              created: "profile_22" },
            { tag: "names in use", stored: ["profile_20", "profile_01"], created: "profile_12" },
            { tag: "full", stored: ["a0", "b1", "c2", "d3", "e4", "f5"], created: null }
        ]
    }

    function test_newProfile(data) {
        startWith(false, 0, { "getNameList(2)": data.stored }, "Russian")
        openProfiles()
        mouseClick(item("profileNew"))
        if (data.created === null) {
            compare(profileRows(), data.stored)
            compare(ui_View.calls, [])
            return
        }
        var number = parseInt(data.created.slice(-1))
        var rows = data.stored.concat([data.created])
        compare(profileRows(), rows)
        compare(item("profileMain").selectedRow, rows.length - 1)
        compare(ui_View.calls.slice(0, 3), ["updataNameList(2, " + JSON.stringify(rows) + ")",
                                            "resetProfile(" + number + ")",
                                            "ui_02H_SetCurrentProfile(" + number + ")"])
        compare(item("profileMain").profileNo, number)
    }

    function test_copyProfile() {
        startWith(false, 4, { "getNameList(2)": ["Game4", "Work0"] }, "Russian")
        openProfiles()
        var steps = [["Game(0)1", "copyProfile(1, 4)"], ["Game(1)2", "copyProfile(2, 4)"]]
        var rows = ["Game4", "Work0"]
        for (var step of steps) {
            // Copy the same profile again: it must be selected first.
            clickRow(0, Qt.RightButton)
            ui_View.clear()
            menuEntry(2)
            rows.push(step[0])
            compare(profileRows(), rows)
            compare(ui_View.calls.slice(0, 3),
                    [step[1], "updataNameList(2, " + JSON.stringify(rows) + ")",
                     "ui_02H_SetCurrentProfile(" + step[0].slice(-1) + ")"])
            compare(selectedNumber(), parseInt(step[0].slice(-1)))
        }

        // With six profiles a copy does nothing.
        item("profileMain").newProfile()
        item("profileMain").newProfile()
        compare(profileRows().length, 6)
        clickRow(0, Qt.RightButton)
        ui_View.clear()
        menuEntry(2)
        compare(profileRows().length, 6)
        compare(ui_View.calls, [])
    }

    function test_deleteProfile_data() {
        return [
            { tag: "middle row", stored: ["A0", "B1", "C2"], row: 1, rows: ["A0", "C2"],
              selected: 2 },
            { tag: "last row", stored: ["A0", "B1", "C2"], row: 2, rows: ["A0", "B1"],
              selected: 1 },
            { tag: "only row", stored: ["A0", "loadervextor"], row: 0, rows: ["A0"],
              selected: null }
        ]
    }

    function test_deleteProfile(data) {
        startWith(false, 0, { "getNameList(2)": data.stored }, "Russian")
        openProfiles()
        clickRow(data.row)
        ui_View.clear()
        mouseClick(item("profileDelete"))
        compare(profileRows(), data.rows)
        if (data.selected === null) {
            compare(ui_View.calls, [])
            return
        }
        compare(selectedNumber(), data.selected)
        compare(ui_View.calls.slice(0, 2), ["updataNameList(2, " + JSON.stringify(data.rows) + ")",
                                            "ui_02H_SetCurrentProfile(" + data.selected + ")"])
        // No profile file is touched.
        compare(ui_View.callsOf("resetProfile").concat(ui_View.callsOf("copyProfile")), [])
    }

    function test_rename_data() {
        return [
            { tag: "Enter", name: "Fps", end: "enter", rows: ["Fps0", "B1"], stored: true },
            { tag: "press elsewhere", name: "Fps", end: "press", rows: ["Fps0", "B1"],
              stored: true },
            { tag: "name of another row", name: "B", end: "enter", rows: ["A0", "B1"],
              stored: false },
            { tag: "its own name", name: "A", end: "enter", rows: ["A0", "B1"], stored: false }
        ]
    }

    function test_rename(data) {
        startWith(false, 0, { "getNameList(2)": ["A0", "B1"] }, "Russian")
        openProfiles()
        var at = rowPoint(0)
        mouseDoubleClickSequence(item("profileList"), at.x, at.y)
        compare(item("profileMain").editingRow, 0)
        ui_View.clear()
        // The old name is selected: typing replaces it.
        for (var c of data.name)
            keyClick(c)
        if (data.end === "enter")
            keyClick(Qt.Key_Return)
        else
            mouseClick(item("profileMain"), 130, 590)
        compare(item("profileMain").editingRow, -1)
        compare(profileRows(), data.rows)
        compare(ui_View.calls,
                data.stored ? ["updataNameList(2, " + JSON.stringify(data.rows) + ")"] : [])
    }

    function test_saveExportsTheMacroLibrary() {
        startWith(false, 2, { "getNameList(2)": ["A0", "B2"] }, "Russian")
        var macros = item("macroEditorMain").macroListModel
        macros.append({ "macroName": "jump" })
        macros.append({ "macroName": "reload" })
        openProfiles()
        clickRow(1, Qt.RightButton)
        menuEntry(4)
        compare(ui_View.calls, ["saveProfile(2, [\"jump\",\"reload\"])"])
        compare(findChild(item("profileMain"), "profileMenu").visible, false)
    }

    function test_loadImportsIntoTheCurrentProfile_data() {
        return [
            { tag: "loaded", loaded: true },
            { tag: "cancelled", loaded: false }
        ]
    }

    function test_loadImportsIntoTheCurrentProfile(data) {
        var answers = { "getNameList(2)": ["A0", "B5"], "loadProfile(5)": data.loaded,
                        "getKeydefine(3)": [9, 0, 2, 0], "getKeydefine(7)": [9, 1, 5, 0],
                        "getKeydefine(8)": [1, 0, 9, 0], "getMacroKey(1)": "jump",
                        "ui_8DH_GetRGBLedEffect": [2, 2, 2] }
        startWith(false, 5, answers, "Russian")
        openProfiles()
        clickRow(1, Qt.RightButton)
        menuEntry(3)

        var expected = ["loadProfile(5)", "loadProfileMacroData(5)"]
        for (var i = 0; i < 16; ++i) {
            expected.push("getKeydefine(" + i + ")")
            if (i === 3)
                expected.push("getMacroKey(1)")
            if (i === 7)
                expected.push("getMacroKey(4)")
        }
        // The macros bound to buttons 3 and 7 go out to those buttons' slots, whether or not
        // the profile loaded.
        var macroCalls = ["loadMacroIni", "sendMacroData"]
        var calls = ui_View.log.filter(function (entry) {
            return macroCalls.indexOf(entry.name) < 0
        }).map(function (entry) { return entry.name })
        compare(calls.slice(0, expected.length),
                expected.map(function (call) { return call.split("(")[0] }))
        compare(ui_View.callsOf("sendMacroData"), ["sendMacroData([0,1], 3)",
                                                   "sendMacroData([0,1], 7)"])
        compare(ui_View.callsOf("loadMacroIni")[0], "loadMacroIni(\"jump\")")
        if (data.loaded) {
            // Every panel takes the imported values and sends them, then the macro library
            // reloads; the button list's own reads follow the sixteen of the macro sends.
            compare(buttonCalls().slice(16), buttonInit(true))
            compare(ledCalls(), ["ui_0DH_SetRGBLedEffect(3, 1, 3, [2,2,2])"])
            compare(ui_View.callsOf("getNameList").slice(-1), ["getNameList(0)"])
        } else {
            compare(calls.length, expected.length)
            compare(ui_View.callsOf("getNameList"), [])
        }
    }
}
