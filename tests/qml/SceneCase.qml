import QtQuick
import QtTest

// A test case over the real scene. ui_View and ui_Ctl are the recording stand-ins: their
// `calls` hold every call as text ("ui_02H_SetCurrentProfile(3)"), `log` the same with the
// arguments as values, and `answers` what a slot returns (by call text or by slot name).
TestCase {
    id: sceneCase

    // The scene's root item (mainIten) once loaded.
    property Item scene: null
    // Scenes run with their input locks this much shorter, so that a test does not wait out the
    // program's full second at each start.
    readonly property real protectScale: 0.02

    width: 1000
    height: 640
    when: windowShown

    // Loads a fresh main.qml, as the host does, with the stand-ins emptied of calls and answers.
    // The scene is destroyed when the test function ends.
    function loadScene() {
        ui_View.clear()
        ui_View.answers = {}
        ui_Ctl.clear()
        ui_Ctl.answers = {}
        var component = Qt.createComponent("qrc:modules/qml/main.qml")
        verify(component.status === Component.Ready, component.errorString())
        // A TestCase is never visible itself: the scene goes beside it.
        scene = createTemporaryObject(component, sceneCase.parent)
        verify(scene !== null, "main.qml did not load")
        scene.protectScale = protectScale
        return scene
    }

    // Loads a fresh scene and starts it as the host does once a mouse answered, with the language
    // name and profile number that the configuration holds; waits until the start-up lock has
    // ended and the main surface shows, then forgets the calls so far.
    function startScene(is541, langName, profile) {
        loadScene()
        ui_View.answers = {
            "getLang": langName === undefined ? "English" : langName,
            "getProfile": profile === undefined ? 0 : profile
        }
        scene.initUI(is541)
        tryCompare(item("powerOnLogo"), "visible", false)
        ui_View.clear()
        ui_Ctl.clear()
        return scene
    }

    // The object of the scene with that object name.
    function item(name) {
        var found = findChild(scene, name)
        verify(found !== null, "the scene has no " + name)
        return found
    }

    // Creates a screen document inside the loaded scene (loading one first if needed) as the root
    // would place it, so that it reaches the root's ids; destroyed with the scene.
    function loadDocument(url, properties) {
        if (scene === null)
            loadScene()
        var created = harness.create(url, scene, properties === undefined ? {} : properties)
        verify(created !== null, "cannot create " + url)
        return created
    }

    // The names of the calls so far through which the button list reads and sends its codes.
    function buttonCalls() {
        return ui_View.log.filter(function (entry) {
            return entry.name === "getKeydefine" || entry.name === "ui_12H_SetKeyMatrix"
        }).map(function (entry) { return entry.name })
    }

    // What one init(isSendData) of the button list calls: it reads the sixteen slots, and sends
    // them when asked to.
    function buttonInit(isSendData) {
        var names = []
        for (var i = 0; i < 16; ++i)
            names.push("getKeydefine")
        return isSendData ? names.concat(["ui_12H_SetKeyMatrix"]) : names
    }

    // The slots through which the performance panels (axis sensitivity, DPI, both report rates,
    // pointer, double-click and scroll speed) read and send their settings.
    readonly property var performanceSlots: [
        "getXYSensitive", "ui_0EH_SetXYSensitive", "ui_91H_GetDPISet", "ui_91H_GetDPISelect",
        "ui_90H_GetLED8StageColor", "ui_11H_SetDPISelect", "ui_11H_SetDPISet",
        "ui_10H_SetLED8StageColor", "ui_81H_GetReportRate", "ui_01H_SetReportRate",
        "getCursorSpeed", "setCursorSpeed", "getDoubleClickSpeed", "setDoubleClickSpeed",
        "getVerticalScrollLines", "setVerticalScrollLines"
    ]

    // The names of the calls so far through those slots, in order; the stage colours that the
    // 541 family's parameter block stores (type 0) are not the DPI panel's own.
    function performanceCalls() {
        return ui_View.log.filter(function (entry) {
            return performanceSlots.indexOf(entry.name) >= 0
                && !(entry.name === "ui_10H_SetLED8StageColor" && entry.args[0] === 0)
        }).map(function (entry) { return entry.name })
    }

    // What one round of init(isSendData) over the performance panels calls, in the root's order;
    // rateChanged: the stored report rate differs from the one shown, so both panels send it.
    function performanceInit(isSendData, rateChanged) {
        var send = function (names) { return isSendData ? names : [] }
        var rate = ["ui_81H_GetReportRate"].concat(rateChanged ? ["ui_01H_SetReportRate"] : [])
        return ["getXYSensitive", "getXYSensitive"].concat(
                    send(["ui_0EH_SetXYSensitive"]),
                    ["ui_91H_GetDPISet", "ui_91H_GetDPISelect", "ui_90H_GetLED8StageColor"],
                    send(["ui_11H_SetDPISelect", "ui_11H_SetDPISet", "ui_10H_SetLED8StageColor"]),
                    rate, rate,
                    ["getCursorSpeed"], send(["setCursorSpeed"]),
                    ["getDoubleClickSpeed"], send(["setDoubleClickSpeed"]),
                    ["getVerticalScrollLines"], send(["setVerticalScrollLines"]))
    }

    // The nine settings panels in the order in which the root brings them up to date.
    function settingPanels() {
        return ["keyMatrixMain", "xySettingMain", "dpiSettingMain", "lightControlMain",
                "reprotRateMain", "reprotRateMain_541", "mouseRateMain", "doubleRateMain",
                "scrollRateMain"].map(item)
    }
}
