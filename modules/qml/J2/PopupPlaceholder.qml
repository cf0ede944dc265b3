import QtQuick
import "../common/englishStrings.js" as Strings

// Holds the place of a pop-up or of a data holder of the root until it is built: it offers the
// functions, signals and values that the root and the other screens use, with neutral values.
// A click closes it as the pop-up's own close button would.
Rectangle {
    id: popup

    property string title
    property int initCount: 0

    // Macro editor.
    property var macroEditorLang: Strings.macroEditorLang.slice()
    property bool isInputting: false
    property bool isInsertting: false
    property ListModel macroListModel: ListModel {}
    signal deleteMacroSignal(string macroName)

    // Recoil presets.
    property var gunControlLang: Strings.gunControlLang.slice()
    property string selectGunName

    // Profile manager.
    property int profileNo: -1
    signal changeProfile(int tmpProfileNo)
    signal closeUI
    signal listViewFocus
    signal doubleClick

    // Button-function menu.
    property var keyMenuLang: Strings.keyMenuLang.slice()
    signal menuCmd(string menuStr)

    // Key capture and macro chooser.
    property var macroKeyLang: Strings.macroKeyLang.slice()
    signal closeSure

    function init() {
        initCount += 1
    }

    function macroEditorFocus() {
    }

    function profileEditorFocus() {
    }

    function macroKeyFocus() {
    }

    function detectKeyboard(isDown, usbCode) {
    }

    function detectInput(isDown, usbCode) {
    }

    function sendMacro(index, macroName) {
    }

    function getMacroType(index) {
        return 0
    }

    function showControl() {
        visible = true
    }

    function showUI() {
        visible = true
    }

    visible: false
    color: "#1c1c1c"
    border.width: 1
    border.color: "#5e5e5e"

    Text {
        anchors.centerIn: parent
        text: popup.title
        color: mainIten.fontColor
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontMiddleSize
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            popup.visible = false
            mainMask.visible = false
            popup.closeSure()
            popup.closeUI()
        }
    }
}
