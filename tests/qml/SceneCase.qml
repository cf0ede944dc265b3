import QtQuick
import QtTest

// A test case over the real scene. ui_View and ui_Ctl are the recording stand-ins: their
// `calls` hold every call as text ("ui_02H_SetCurrentProfile(3)"), `log` the same with the
// arguments as values, and `answers` what a slot returns (by call text or by slot name).
TestCase {
    id: sceneCase

    // The scene's root item (mainIten) once loaded.
    property Item scene: null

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

    // The nine settings panels in the order in which the root brings them up to date.
    function settingPanels() {
        return ["keyMatrixMain", "xySettingMain", "dpiSettingMain", "lightControlMain",
                "reprotRateMain", "reprotRateMain_541", "mouseRateMain", "doubleRateMain",
                "scrollRateMain"].map(item)
    }
}
