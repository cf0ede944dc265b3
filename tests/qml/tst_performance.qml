import QtQuick
import QtTest

// The performance panels: DPI stages and their colours, report rate, axis sensitivity, pointer
// and double-click speed, scroll lines; and what the root sends for them.
SceneCase {
    name: "Performance"

    // Starts the scene with stored values as ui_View's answers; forgets the start-up calls.
    function startWith(is541, answers) {
        loadScene()
        var all = { "getLang": "English", "getProfile": 1 }
        for (var key in answers)
            all[key] = answers[key]
        ui_View.answers = all
        scene.initUI(is541)
        tryCompare(item("powerOnLogo"), "visible", false)
        ui_View.clear()
        return scene
    }

    // Scrolls the right column so that the panel is on screen.
    function reveal(panel) {
        var list = item("panelRight")
        list.contentY = Math.min(panel.y, list.contentHeight - list.height)
    }

    function argsOf(name) {
        return ui_View.log.filter(function (entry) { return entry.name === name })
                          .map(function (entry) { return entry.args })
    }

    // ---- DPI ----

    // Eight stored stages covering both code ranges, the 5000/5100 border, the top value and a
    // disabled stage.
    readonly property var storedDpi: [200, 1000, 5000, 5100, 6400, 10000, 9900, 5200]
    readonly property var storedFlags: [1, 1, 1, 1, 1, 1, 0, 1]
    readonly property var storedCodes: [0x01, 0x09, 0x31, 0x59, 0x60, 0x72, 0x80, 0x5A]
    readonly property var storedRegisters: [0x04, 0x16, 0x73, 0x73, 0xC9, 0xF3, 0xF1, 0xBB]

    function colourNumbers() {
        var numbers = []
        for (var i = 0; i < 24; ++i)
            numbers.push((i * 37 + 5) % 256)
        return numbers
    }

    function dpiAnswers() {
        return { "ui_91H_GetDPISet": storedDpi, "ui_91H_GetDPISelect": storedFlags,
                 "ui_90H_GetLED8StageColor": colourNumbers(), "ui_8BH_GetCurrentDPIStage": 1 }
    }

    function test_dpiStoredValuesEncode() {
        startWith(false, dpiAnswers())
        var dpi = item("dpiSettingMain")
        compare(dpi.valueForDpi(), storedDpi)
        compare(dpi.dpiValueToDpiSet(), storedCodes)
        // The enable flag travels apart from the registers of the 541 family.
        compare(dpi.get541dpiValueData(), storedRegisters)
        compare(dpi.valueForDpiSelect(false), storedFlags)
        compare(dpi.valueForDpiSelect(true), 0xBF)
        compare(dpi.get541dpicolordata(), colourNumbers())
        compare(dpi.stageColor[0], "#052a4f")
        // The boxes show the stored values as they are.
        compare(findChild(item("dpiSlider3"), "valueText").text, "5100")
    }

    function test_dpiInitSends_data() {
        return [
            { tag: "553 family", is541: false, colourType: 1 },
            { tag: "541 family", is541: true, colourType: 0 }
        ]
    }

    function test_dpiInitSends(data) {
        startWith(data.is541, dpiAnswers())
        item("dpiSettingMain").init(true)
        // On the 541 family the selection change also sends the parameter block.
        compare(ui_View.names, ["ui_91H_GetDPISet", "ui_91H_GetDPISelect",
                                "ui_90H_GetLED8StageColor", "ui_11H_SetDPISelect",
                                "ui_11H_SetDPISet"]
                               .concat(data.is541 ? ["ui_8BH_GetCurrentDPIStage",
                                                     "ui_10H_SetLED8StageColor",
                                                     "ui_02H_SetParameter0"] : [],
                                       ["ui_10H_SetLED8StageColor"]))
        compare(ui_View.log[2].args, [data.colourType])
        compare(ui_View.log[3].args, [storedFlags])
        compare(ui_View.log[4].args, [7, storedCodes, storedDpi])
        compare(ui_View.log[ui_View.log.length - 1].args, [1, colourNumbers()])
    }

    // A click on a stage's track: the value at once, from 200 at the bottom to 10000 at the top.
    function test_dpiTrackClick_data() {
        return [
            { tag: "above the top", y: 2, value: 10000 },
            { tag: "top", y: 8, value: 10000 },
            { tag: "middle", y: 85, value: 5100 },
            { tag: "one step up", y: 161, value: 200 },
            { tag: "bottom", y: 169, value: 200 },
            { tag: "a step of 100", y: 120, value: 2800 }
        ]
    }

    function test_dpiTrackClick(data) {
        startWith(false, dpiAnswers())
        var slider = item("dpiSlider1")
        var list = item("panelRight")
        item("colorBar").visible = true
        mousePress(slider, 3, data.y)
        // Pressing closes the colour picker and holds the column still.
        compare(item("colorBar").visible, false)
        compare(list.interactive, false)
        var values = storedDpi.slice()
        values[1] = data.value
        var codes = storedCodes.slice()
        codes[1] = data.value <= 5000 ? data.value / 100 - 1 : (data.value / 200) | 0x40
        compare(ui_View.log.map(function (entry) { return entry.name }), ["ui_11H_SetDPISet"])
        compare(ui_View.log[0].args, [7, codes, values])
        compare(findChild(slider, "valueText").text, String(data.value))
        mouseRelease(slider, 3, data.y)
        compare(list.interactive, true)
        compare(ui_View.calls.length, 1)
    }

    function test_dpiKnobDragSendsOnRelease() {
        startWith(false, dpiAnswers())
        var slider = item("dpiSlider0")
        var knob = findChild(slider, "knob")
        // Stage 0 holds 200: its knob sits on the bottom of the fill.
        var start = knob.mapToItem(slider, 6, 6)
        mousePress(slider, start.x, start.y)
        mouseMove(slider, start.x, start.y - 77, -1, Qt.LeftButton)
        compare(findChild(slider, "valueText").text, "5100")
        mouseMove(slider, start.x, start.y - 300, -1, Qt.LeftButton)
        compare(findChild(slider, "valueText").text, "10000")
        compare(ui_View.calls, [])
        mouseRelease(slider, start.x, start.y - 300)
        compare(argsOf("ui_11H_SetDPISet"),
                [[7, [0x72].concat(storedCodes.slice(1)), [10000].concat(storedDpi.slice(1))]])
        compare(item("panelRight").interactive, true)
    }

    function test_dpiStageToggle_data() {
        return [
            { tag: "553 family", is541: false },
            { tag: "541 family", is541: true }
        ]
    }

    function test_dpiStageToggle(data) {
        startWith(data.is541, dpiAnswers())
        var flags = storedFlags.slice()
        flags[2] = 0
        mouseClick(item("dpiStage2"), -2, -2) // the click area reaches 3 px beyond the image
        var codes = storedCodes.slice()
        codes[2] = 0x80
        var expected = [["ui_11H_SetDPISelect", [flags]], ["ui_11H_SetDPISet", [7, codes, storedDpi]]]
        for (var i = 0; i < expected.length; ++i)
            compare([ui_View.log[i].name, ui_View.log[i].args], expected[i])
        if (data.is541) {
            var block = argsOf("ui_02H_SetParameter0")
            compare(block.length, 1)
            compare(block[0][0][3], 0xBF & ~0x04)
            // The disabled stage keeps its register.
            compare(block[0][0].slice(4, 10), storedRegisters.slice(0, 6))
            compare(block[0][0][63], 0x01)
        } else {
            compare(ui_View.calls.length, 2)
        }
        // Enabling again sends the value's own code.
        ui_View.clear()
        mouseClick(item("dpiStage2"))
        compare(ui_View.log[1].args[1][2], 0x31)
    }

    // Each stage's enable button and colour square stand centred under the stage's track, to
    // the nearest half pixel (the track is 7 px wide, the button 22 and the square 8).
    function test_dpiStageControlsUnderTheirTrack() {
        loadScene()
        var dpi = item("dpiSettingMain")
        var centreOf = function (name) {
            var control = item(name)
            return control.mapToItem(dpi, control.width / 2, 0).x
        }
        for (var i = 0; i < dpi.dpiCount; ++i) {
            var track = centreOf("dpiSlider" + i)
            for (var name of ["dpiStage" + i, "dpiColor" + i])
                verify(Math.abs(centreOf(name) - track) <= 0.5,
                       name + " centred at " + centreOf(name) + ", its track at " + track)
        }
    }

    Component {
        id: plainImage
        Image {}
    }

    // The rectangle that the scale's labels cover in the DPI panel's background: its grey text,
    // found in the picture's left half (the scale bar is orange, the grid and brackets darker).
    function scaleLabelArea() {
        var image = createTemporaryObject(plainImage, parent,
                                          { source: scene.dpiSettingDpiBg, z: 1000 })
        tryCompare(image, "status", Image.Ready)
        waitForRendering(image)
        var grab = grabImage(image)
        var area = { left: grab.width, top: grab.height, right: 0, bottom: 0 }
        for (var y = 0; y < grab.height; ++y) {
            for (var x = 0; x < grab.width / 2; ++x) {
                var p = grab.pixel(x, y)
                if (p.r > 0.25 && Math.abs(p.r - p.g) < 0.02 && Math.abs(p.g - p.b) < 0.02) {
                    area.left = Math.min(area.left, x)
                    area.top = Math.min(area.top, y)
                    area.right = Math.max(area.right, x + 1)
                    area.bottom = Math.max(area.bottom, y + 1)
                }
            }
        }
        verify(area.right > area.left, "no scale labels found in the background")
        return area
    }

    // The first stage at 200 DPI: its track, its knob at the bottom and its value box keep clear
    // of the scale's labels, the lowest of which ("200") is level with the knob.
    function test_dpiFirstStageClearOfTheScaleLabels() {
        startWith(false, dpiAnswers())
        var labels = scaleLabelArea()
        var background = item("dpiBackground")
        var slider = item("dpiSlider0")
        for (var part of [slider, findChild(slider, "knob"), findChild(slider, "valueBox")]) {
            var r = part.mapToItem(background, 0, 0, part.width, part.height)
            verify(r.x >= labels.right || r.x + r.width <= labels.left
                   || r.y >= labels.bottom || r.y + r.height <= labels.top,
                   part.objectName + " at " + [r.x, r.y, r.width, r.height] + " covers the labels at "
                   + [labels.left, labels.top, labels.right, labels.bottom])
        }
    }

    // ---- Colour picker ----

    function test_colourPickerOpensBesideTheStage_data() {
        return [
            { tag: "stage 0", stage: 0, x: 25 }, { tag: "stage 1", stage: 1, x: 61 },
            { tag: "stage 2", stage: 2, x: 98 }, { tag: "stage 3", stage: 3, x: -17 },
            { tag: "stage 4", stage: 4, x: 20 }
        ]
    }

    function test_colourPickerOpensBesideTheStage(data) {
        startWith(false, {})
        var picker = item("colorBar")
        mouseClick(item("dpiColor" + data.stage))
        compare(picker.visible, true)
        compare(picker.x, data.x)
        compare(item("dpiSettingMain").selectRect, data.stage)
        var colour = item("dpiSettingMain").stageColor[data.stage]
        compare(String(findChild(picker, "swatch").color), colour)
        compare(ui_View.calls, [])
        // Any press elsewhere closes it.
        mousePress(scene, 500, 600)
        compare(picker.visible, false)
        mouseRelease(scene, 500, 600)
    }

    function test_colourChoiceSent_data() {
        return [
            { tag: "553 family", is541: false },
            { tag: "541 family", is541: true }
        ]
    }

    function test_colourChoiceSent(data) {
        startWith(data.is541, {})
        var dpi = item("dpiSettingMain")
        mouseClick(item("dpiColor1"))
        mouseClick(findChild(item("colorBar"), "preset4"))
        compare(dpi.stageColor[1], "#00ffff")
        var colours = dpi.get541dpicolordata()
        compare(colours.slice(3, 6), [0, 255, 255])
        if (data.is541) {
            compare(ui_View.names, ["ui_8BH_GetCurrentDPIStage", "ui_10H_SetLED8StageColor",
                                    "ui_02H_SetParameter0"])
            compare(ui_View.log[1].args, [0, colours])
            compare(ui_View.log[2].args[0].slice(10, 28), colours.slice(0, 18))
            compare(ui_View.log[2].args[0][63], 0x01)
        } else {
            compare(ui_View.calls.length, 2)
            compare(ui_View.log[0].args, [1, colours])
            compare(ui_View.log[1].args, [1, colours])
        }
        // The hue knob stands for cyan: the start of the fourth sixth.
        compare(findChild(item("colorBar"), "hueKnob").x, 62)
    }

    // A click on the hue bar: knob x = pointer x - 2, and the colour of that position.
    function test_hueBarClick_data() {
        return [
            { tag: "left end", knob: -2, colour: "#ff0000", rgb: ["255", "0", "0"] },
            { tag: "first sixth", knob: 8, colour: "#ff7900", rgb: ["255", "121", "0"] },
            { tag: "second sixth", knob: 19, colour: "#ffff00", rgb: ["255", "255", "0"] },
            { tag: "third sixth", knob: 40, colour: "#00ff00", rgb: ["0", "255", "0"] },
            { tag: "fourth sixth", knob: 61, colour: "#00ffff", rgb: ["0", "255", "255"] },
            { tag: "fifth sixth", knob: 82, colour: "#0000ff", rgb: ["0", "0", "255"] },
            { tag: "sixth sixth", knob: 110, colour: "#ff00aa", rgb: ["255", "0", "170"] },
            { tag: "right end", knob: 125, colour: "#ff0000", rgb: ["255", "0", "0"] }
        ]
    }

    function test_hueBarClick(data) {
        startWith(false, {})
        var picker = item("colorBar")
        mouseClick(item("dpiColor0"))
        mouseClick(findChild(picker, "hueBar"), data.knob + 2, 6)
        compare(findChild(picker, "hueKnob").x, data.knob)
        compare(item("dpiSettingMain").stageColor[0], data.colour)
        compare(String(findChild(picker, "swatch").color), data.colour)
        compare([findChild(picker, "componentR").text, findChild(picker, "componentG").text,
                 findChild(picker, "componentB").text], data.rgb)
        compare(ui_View.calls.length, 2)
    }

    function test_hueKnobForColour_data() {
        return [
            { tag: "orange", colour: "#ff8000", knob: 8 },
            { tag: "yellow", colour: "#ffff00", knob: 19 },
            { tag: "green to cyan", colour: "#00ff80", knob: 51 },
            { tag: "cyan", colour: "#00ffff", knob: 62 },
            { tag: "blue", colour: "#0000ff", knob: 83 },
            { tag: "magenta", colour: "#ff00ff", knob: 104 },
            { tag: "grey", colour: "#808080", knob: -2 }
        ]
    }

    function test_hueKnobForColour(data) {
        startScene(false)
        var picker = item("colorBar")
        picker.initPos(data.colour)
        compare(picker.knobX, data.knob)
        picker.visible = true
        compare(findChild(picker, "hueKnob").x, data.knob)
        compare(String(findChild(picker, "swatch").color), data.colour)
        compare(ui_View.calls, [])
    }

    // ---- Report rate ----

    function test_reportRateQuadrants_data() {
        return [
            { tag: "upper left", x: 10, y: 10, value: 8 },
            { tag: "lower left", x: 10, y: 110, value: 4 },
            { tag: "upper right", x: 190, y: 10, value: 1 },
            { tag: "lower right", x: 190, y: 110, value: 2 },
            { tag: "on both centre lines", x: 100, y: 60, value: 8 },
            { tag: "below the horizontal line", x: 100, y: 61, value: 4 },
            { tag: "right of the vertical line", x: 101, y: 60, value: 1 }
        ]
    }

    function test_reportRateQuadrants(data) {
        startWith(false, { "ui_81H_GetReportRate": 16 })
        var panel = item("reprotRateMain")
        reveal(panel)
        // A stored 16 shows as 8.
        compare(panel.reportValue, 8)
        var image = findChild(panel, "rateImage")
        item("colorBar").visible = true
        mousePress(image, data.x, data.y)
        compare(item("panelRight").interactive, false)
        compare(panel.reportValue, data.value)
        compare(ui_View.calls, data.value === 8 ? [] : ["ui_01H_SetReportRate(" + data.value + ")"])
        mouseRelease(image, data.x, data.y)
        compare(item("panelRight").interactive, true)
        compare(item("colorBar").visible, false)
    }

    function test_reportRateDragAndImages() {
        startWith(false, { "ui_81H_GetReportRate": 1 })
        var panel = item("reprotRateMain")
        reveal(panel)
        var image = findChild(panel, "rateImage")
        verify(String(image.source).endsWith("/rate1000En.png"))
        mousePress(image, 190, 10)
        mouseMove(image, 190, 110, -1, Qt.LeftButton)
        mouseMove(image, 10, 110, -1, Qt.LeftButton)
        mouseRelease(image, 10, 110)
        compare(ui_View.calls, ["ui_01H_SetReportRate(2)", "ui_01H_SetReportRate(4)"])
        verify(String(image.source).endsWith("/rate250En.png"))
        // Each language has its own "Hz" and "RATE".
        var sets = ["En", "Cn", "Ru", "Tw"]
        for (var language = 0; language < 4; ++language) {
            scene.language = language
            verify(String(image.source).endsWith("/rate250" + sets[language] + ".png"),
                   String(image.source))
            tryCompare(image, "status", Image.Ready)
        }
    }

    function test_reportRate541() {
        startWith(true, { "ui_81H_GetReportRate": 16, "ui_8BH_GetCurrentDPIStage": 0 })
        var panel = item("reprotRateMain_541")
        compare(panel.visible, true)
        compare(panel.reportValue, 8)
        // A later block carries the 8 shown, never the 16 stored.
        scene.setParameter0(false, false)
        compare(argsOf("ui_02H_SetParameter0")[0][0][0], 8)

        ui_View.clear()
        mousePress(findChild(panel, "rateImage"), 190, 10)
        compare(ui_View.names, ["ui_01H_SetReportRate", "ui_8BH_GetCurrentDPIStage",
                                "ui_10H_SetLED8StageColor", "ui_02H_SetParameter0"])
        compare(ui_View.calls[0], "ui_01H_SetReportRate(1)")
        var block = argsOf("ui_02H_SetParameter0")[0][0]
        compare([block[0], block[63]], [1, 0])
        mouseRelease(findChild(panel, "rateImage"), 190, 10)
    }

    // ---- Axis sensitivity ----

    function test_axisClick_data() {
        return [
            { tag: "left end", x: 0, level: 0 }, { tag: "below 30", x: 29, level: 0 },
            { tag: "30", x: 30, level: 1 }, { tag: "52", x: 52, level: 2 },
            { tag: "94", x: 94, level: 3 }, { tag: "unchanged", x: 100, level: 4 },
            { tag: "136", x: 136, level: 5 }, { tag: "158", x: 158, level: 6 },
            { tag: "179", x: 179, level: 7 }, { tag: "199", x: 199, level: 8 },
            { tag: "200", x: 200, level: 9 }, { tag: "right end", x: 209, level: 9 }
        ]
    }

    function test_axisClick(data) {
        startWith(false, { "getXYSensitive(0)": 4, "getXYSensitive(1)": "2" })
        var centres = [10, 30, 52, 74, 95, 116, 137, 159, 180, 200]
        var slider = findChild(item("xySettingMain"), "xSlider")
        item("colorBar").visible = true
        mouseClick(slider, data.x, 6)
        compare(item("xySettingMain").xValue, data.level)
        compare(slider.knobCentre, centres[data.level])
        compare(item("colorBar").visible, false)
        compare(ui_View.calls, data.level === 4 ? [] : [
            "setXYSensitive(0, " + data.level + ")", "setXYSensitive(1, 2)",
            "ui_0EH_SetXYSensitive(" + (data.level + 1) * 20 + ", 60)"])
    }

    function test_axisDragSendsOnReleaseOnlyWhenChanged() {
        startWith(false, { "getXYSensitive": 4 })
        var slider = findChild(item("xySettingMain"), "ySlider")
        mousePress(slider, 95, 6)
        mouseMove(slider, 170, 6, -1, Qt.LeftButton)
        compare(item("xySettingMain").yValue, 7)
        compare(ui_View.calls, [])
        mouseMove(slider, 100, 6, -1, Qt.LeftButton)
        mouseRelease(slider, 100, 6)
        compare(ui_View.calls, [])

        mousePress(slider, 100, 6)
        mouseMove(slider, 20, 6, -1, Qt.LeftButton)
        mouseRelease(slider, 20, 6)
        compare(ui_View.calls, ["setXYSensitive(0, 4)", "setXYSensitive(1, 0)",
                                "ui_0EH_SetXYSensitive(100, 20)"])
    }

    function test_axisInit_data() {
        return [
            { tag: "numbers", x: 0, y: 8, levels: [0, 8], centres: [10, 180] },
            { tag: "texts", x: "3", y: "5", levels: [3, 5], centres: [74, 116] },
            { tag: "top level", x: 9, y: "9", levels: [9, 9], centres: [199, 199] },
            { tag: "out of range", x: 12, y: -1, levels: [9, 9], centres: [199, 199] },
            { tag: "not a level", x: "x", y: "", levels: [9, 9], centres: [199, 199] }
        ]
    }

    function test_axisInit(data) {
        startWith(false, { "getXYSensitive(0)": data.x, "getXYSensitive(1)": data.y })
        var panel = item("xySettingMain")
        panel.init(true)
        compare([panel.xValue, panel.yValue], data.levels)
        compare([findChild(panel, "xSlider").knobCentre, findChild(panel, "ySlider").knobCentre],
                data.centres)
        compare(ui_View.calls.slice(2), ["ui_0EH_SetXYSensitive(" + (data.levels[0] + 1) * 20
                                         + ", " + (data.levels[1] + 1) * 20 + ")"])
    }

    // ---- Pointer and double-click speed ----

    // Points of the gauge (dial centre at (71.5, 70)) and their values.
    function gaugePoints() {
        return [
            { x: 10, y: 70, value: 0 },    // level with the centre, left
            { x: 10, y: 80, value: 0 },    // below it, left
            { x: 130, y: 70, value: 10 },  // level with the centre, right
            { x: 130, y: 82, value: 10 },  // below it, right
            { x: 71, y: 10, value: 5 },    // just left of the top: 89 degrees
            { x: 72, y: 10, value: 6 },    // just right of it: 90 degrees
            { x: 41, y: 40, value: 3 },    // 44 degrees
            { x: 102, y: 40, value: 8 },   // 135 degrees
            { x: 2, y: 68, value: 1 }      // 1 degree
        ]
    }

    function test_gauge_data() {
        return [
            { tag: "pointer speed", panel: "mouseRateMain", slot: "setCursorSpeed",
              getter: "getCursorSpeed" },
            { tag: "double-click speed", panel: "doubleRateMain", slot: "setDoubleClickSpeed",
              getter: "getDoubleClickSpeed" }
        ]
    }

    function test_gauge(data) {
        var answers = {}
        answers[data.getter] = 12
        startWith(false, answers)
        var panel = item(data.panel)
        compare(panel.value, 12)
        var image = findChild(panel, "gaugeImage")
        verify(String(image.source).endsWith("/mouseRate10.png"))
        reveal(panel)
        for (var point of gaugePoints()) {
            ui_View.clear()
            item("colorBar").visible = true
            mousePress(image, point.x, point.y)
            compare(item("colorBar").visible, false)
            compare(item("panelRight").interactive, false)
            compare(ui_View.calls, [])
            mouseRelease(image, point.x, point.y)
            compare(ui_View.calls, [data.slot + "(" + point.value + ")"],
                    point.x + ", " + point.y)
            verify(String(image.source).endsWith("/mouseRate" + point.value + ".png"))
            compare(item("panelRight").interactive, true)
        }
        // A drag sends the value where it ends.
        ui_View.clear()
        mousePress(image, 10, 70)
        mouseMove(image, 130, 70, -1, Qt.LeftButton)
        mouseRelease(image, 130, 70)
        compare(ui_View.calls, [data.slot + "(10)"])

        ui_View.clear()
        panel.init(true)
        compare(ui_View.calls, [data.getter + "()", data.slot + "(12)"])
    }

    // ---- Scroll speed ----

    function scrollPanel() {
        var panel = item("scrollRateMain")
        reveal(panel)
        return panel
    }

    function test_scrollOptions() {
        startWith(false, { "getVerticalScrollLines": 1000 })
        var panel = scrollPanel()
        compare(panel.isRows, false)
        compare(panel.linesText, "1")
        mouseClick(findChild(panel, "rowsOption"), 20, 8)
        compare(panel.isRows, true)
        mouseClick(findChild(panel, "screenOption"), 20, 8)
        compare(panel.isRows, false)
        compare(ui_View.calls, ["setVerticalScrollLines(1)", "setVerticalScrollLines(1000)"])

        ui_View.answers = { "getVerticalScrollLines": 37 }
        ui_View.clear()
        panel.init(true)
        compare([panel.isRows, panel.linesText], [true, "37"])
        compare(ui_View.calls, ["getVerticalScrollLines()", "setVerticalScrollLines(37)"])
    }

    // Typing in the rows field, then leaving it by a press elsewhere, by Enter or by a click on
    // the screen option. With rows chosen, leaving sends the number; with one screen chosen the
    // option stays and nothing is sent.
    function test_scrollField_data() {
        return [
            { tag: "zero", keys: "0", leave: "press", shown: "1", sent: [1] },
            { tag: "150 refused", keys: "150", leave: "press", shown: "15", sent: [15] },
            { tag: "100", keys: "100", leave: "press", shown: "100", sent: [100] },
            { tag: "empty", keys: "", leave: "press", shown: "1", sent: [1] },
            { tag: "four digits", keys: "1234", leave: "press", shown: "12", sent: [12] },
            { tag: "enter", keys: "42", leave: "enter", shown: "42", sent: [42] },
            { tag: "screen chosen, press", stored: 1000, keys: "42", leave: "press", shown: "42",
              sent: [] },
            { tag: "screen chosen, empty, enter", stored: 1000, keys: "", leave: "enter",
              shown: "1", sent: [] },
            { tag: "screen option clicked", keys: "5", leave: "screen", shown: "5", sent: [1000] }
        ]
    }

    function test_scrollField(data) {
        startWith(false, data.stored === undefined ? {} : { "getVerticalScrollLines": data.stored })
        var panel = scrollPanel()
        var input = findChild(panel, "linesInput")
        mouseClick(input)
        compare(scene.isScrollRateFocus, true)
        input.text = ""
        for (var key of data.keys)
            keyClick(key)
        compare(ui_View.calls, [])
        if (data.leave === "enter")
            keyClick(Qt.Key_Return)
        else if (data.leave === "screen")
            mouseClick(findChild(panel, "screenOption"), 20, 8)
        else
            mouseClick(scene, 500, 600)
        compare(panel.textInputFocus, false)
        compare(panel.linesText, data.shown)
        var rows = data.stored !== 1000 && data.leave !== "screen"
        compare([panel.isRows, panel.lines], [rows, rows ? data.sent[0] : 1000])
        compare(ui_View.calls, data.sent.map(function (n) {
            return "setVerticalScrollLines(" + n + ")"
        }))
        if (data.leave !== "enter")
            compare(scene.isScrollRateFocus, false)
    }

    function test_scrollStepButtons_data() {
        return [
            { tag: "up", start: "41", button: "linesUp", clicks: 1, shown: "42" },
            { tag: "up stops at 100", start: "99", button: "linesUp", clicks: 3, shown: "100" },
            { tag: "down", start: "41", button: "linesDown", clicks: 2, shown: "39" },
            { tag: "down stops at 1", start: "2", button: "linesDown", clicks: 3, shown: "1" },
            { tag: "down from empty", start: "", button: "linesDown", clicks: 1, shown: "1" },
            { tag: "up from empty", start: "", button: "linesUp", clicks: 1, shown: "1" }
        ]
    }

    function test_scrollStepButtons(data) {
        startWith(false, {})
        var panel = scrollPanel()
        panel.linesText = data.start
        for (var i = 0; i < data.clicks; ++i)
            mouseClick(findChild(panel, data.button))
        compare(panel.linesText, data.shown)
        // The buttons change only the text; choosing the rows option sends it.
        compare(ui_View.calls, [])
        mouseClick(findChild(panel, "rowsOption"), 20, 8)
        compare(ui_View.calls, ["setVerticalScrollLines(" + data.shown + ")"])
    }
}
