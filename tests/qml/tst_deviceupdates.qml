import QtQuick
import QtTest

// What the root sends to the mouse: the 541 family's parameter block, a factory reset and a
// profile switch.
SceneCase {
    name: "DeviceUpdates"

    function range(first, count) {
        var list = []
        for (var i = 0; i < count; ++i)
            list.push(first + i)
        return list
    }

    // A stored profile whose values tell every part of the block apart, shown by the panels. The
    // stored values stay the answers, so the panels show the same after every later init.
    function fillPanels() {
        var answers = {
            "ui_8BH_GetCurrentDPIStage": 2,
            "ui_91H_GetDPISet": [200, 300, 400, 500, 600, 700, 800, 900],
            "ui_91H_GetDPISelect": [1, 1, 1, 1, 1, 0, 0, 0],
            "ui_90H_GetLED8StageColor": range(101, 24),
            "ui_81H_GetReportRate": 4,
            "ui_8DH_GetRGBLedEffect": [3, 2, 2]
        }
        for (var i = 0; i < 16; ++i)
            answers["getKeydefine(" + i + ")"] = range(150 + 4 * i, 4)
        ui_View.answers = answers
        for (var name of ["keyMatrixMain", "dpiSettingMain", "lightControlMain",
                          "reprotRateMain", "reprotRateMain_541"])
            item(name).init(false)
        compare(scene.lightMode, 3)
        ui_View.clear()
    }

    // The 541 family's registers of 200 to 700 DPI.
    function expectedBlock(flags) {
        return [4, 2, 3, 0x1f].concat([0x04, 0x06, 0x08, 0x0B, 0x0D, 0x0F], range(101, 18),
                                      range(150, 35), [flags])
    }

    // The lighting of the stored profile as init(true) sends it.
    readonly property string neonLevel2: "ui_0DH_SetRGBLedEffect(5, 250, 3, [3,2,2])"

    // The calls that send the block, as { name, args }.
    function blockCalls() {
        var sent = []
        for (var entry of ui_View.log)
            if (["ui_8BH_GetCurrentDPIStage", "ui_10H_SetLED8StageColor",
                 "ui_02H_SetParameter0"].indexOf(entry.name) >= 0)
                sent.push(entry)
        return sent
    }

    function verifyBlockSent(flags) {
        var sent = blockCalls()
        compare(sent.map(function (entry) { return entry.name }),
                ["ui_8BH_GetCurrentDPIStage", "ui_10H_SetLED8StageColor", "ui_02H_SetParameter0"])
        compare(sent[1].args, [0, range(101, 24)])
        compare(sent[2].args[0].length, 64)
        compare(sent[2].args[0], expectedBlock(flags))
    }

    function test_standInsMatchTheBridge() {
        compare(harness.bridgeDifferences(), [])
    }

    function test_parameterBlock_data() {
        return [
            { tag: "key change", key: true, dpi: false, flags: 0x02 },
            { tag: "DPI change", key: false, dpi: true, flags: 0x01 },
            { tag: "both", key: true, dpi: true, flags: 0x03 },
            { tag: "neither", key: false, dpi: false, flags: 0x00 }
        ]
    }

    function test_parameterBlock(data) {
        startScene(true)
        fillPanels()
        scene.setParameter0(data.key, data.dpi)
        compare(ui_View.calls.length, 3)
        verifyBlockSent(data.flags)
    }

    function test_parameterBlockCallers() {
        startScene(true)
        fillPanels()
        item("keyMatrixMain").isKeyDataChange()
        verifyBlockSent(0x02)

        ui_View.clear()
        item("reprotRateMain_541").reportValue = 8
        compare(ui_View.calls[0], "ui_01H_SetReportRate(8)")
        compare(ui_View.log[3].args[0][0], 8)
        compare(ui_View.log[3].args[0][63], 0)

        // The other family's report-rate panel sends the rate alone.
        ui_View.clear()
        item("reprotRateMain").reportValue = 1
        compare(ui_View.calls, ["ui_01H_SetReportRate(1)"])
    }

    function test_resetConfirmed_data() {
        return [
            { tag: "553 family", is541: false, sendsInit: true },
            { tag: "541 family", is541: true, sendsInit: false }
        ]
    }

    function test_resetConfirmed(data) {
        startScene(data.is541, "English", 4)
        fillPanels()
        mouseClick(item("resetButton"))
        compare(item("factorysure").visible, true)
        compare(item("mainMask").visible, true)
        compare(ui_View.calls, [])

        mouseClick(item("sureOk"))
        compare(item("factorysure").visible, false)
        compare(item("mainMask").visible, false)
        compare(ui_View.calls.slice(0, 2), ["setEnabled(false)", "resetProfile(4)"])
        compare(buttonCalls(), buttonInit(data.sendsInit))
        compare(performanceCalls(), performanceInit(data.sendsInit, false))
        compare(ui_View.callsOf("ui_8DH_GetRGBLedEffect").length, 1)
        compare(ui_View.callsOf("ui_0DH_SetRGBLedEffect"),
                data.sendsInit ? [neonLevel2] : [])
        if (data.is541)
            verifyBlockSent(0x03)
    }

    function test_resetCancelled() {
        startScene(false)
        mouseClick(item("resetButton"))
        mouseClick(item("sureCancel"))
        compare(item("factorysure").visible, false)
        compare(item("mainMask").visible, false)
        compare(ui_View.calls, [])
    }

    function test_resetDialogStaysOnTheSurface_data() {
        return [
            { tag: "past the bottom right", pressX: 5, pressY: 50, toX: 995, toY: 635,
              x: 1000 - 427, y: 640 - 102 },
            { tag: "past the top left", pressX: 400, pressY: 40, toX: 3, toY: 2, x: 0, y: 0 },
            { tag: "inside", pressX: 5, pressY: 50, toX: 300, toY: 400, x: 295, y: 350 }
        ]
    }

    function test_resetDialogStaysOnTheSurface(data) {
        startScene(false)
        var dialog = item("factorysure")
        mouseClick(item("resetButton"))
        compare([dialog.x, dialog.y], [269, 269])
        mousePress(dialog, data.pressX, data.pressY)
        mouseMove(scene, data.toX, data.toY, -1, Qt.LeftButton)
        mouseRelease(scene, data.toX, data.toY)
        compare([dialog.x, dialog.y], [data.x, data.y])
        compare(ui_Ctl.calls, [])
    }

    function test_profileSwitch_data() {
        return [
            { tag: "553 family", is541: false },
            { tag: "541 family", is541: true }
        ]
    }

    function test_profileSwitch(data) {
        startScene(data.is541, "English", 2)
        fillPanels()
        var profiles = item("profileMain")

        // The current profile again: nothing to do, now or on close.
        profiles.changeProfile(2)
        profiles.closeUI()
        compare(ui_View.calls, [])

        profiles.changeProfile(5)
        compare(profiles.profileNo, 5)
        compare(ui_View.calls[0], "ui_02H_SetCurrentProfile(5)")
        compare(buttonCalls(), buttonInit(false))
        compare(performanceCalls(), performanceInit(false, false))
        compare(ui_View.callsOf("ui_8DH_GetRGBLedEffect").length, 1)
        compare(ui_View.callsOf("ui_0DH_SetRGBLedEffect"), [])

        ui_View.clear()
        profiles.closeUI()
        compare(ui_View.calls[0], "setEnabled(false)")
        compare(findChild(scene, "protectTimer").interval, 1200 * protectScale)
        compare(buttonCalls(), data.is541 ? [] : buttonInit(true))
        compare(performanceCalls(), data.is541 ? [] : performanceInit(true, false))
        compare(ui_View.callsOf("ui_0DH_SetRGBLedEffect"), data.is541 ? [] : [neonLevel2])
        if (data.is541)
            verifyBlockSent(0x03)

        // Closing again sends nothing more.
        ui_View.clear()
        profiles.closeUI()
        compare(ui_View.calls, [])
    }
}
