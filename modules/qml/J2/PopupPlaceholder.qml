import QtQuick
import "../common/englishStrings.js" as Strings

// Holds the place of the macro editor and of the macro chooser until they are built: it offers
// the functions, signals and values that the root and the other screens use, with neutral
// values, and sends nothing. A click closes it as the pop-up's own close button would.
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

    // Macro chooser.
    property var macroKeyLang: Strings.macroKeyLang.slice()
    signal closeSure

    function init() {
        initCount += 1
    }

    function macroEditorFocus() {
    }

    function macroKeyFocus() {
    }

    function detectKeyboard(isDown, usbCode) {
    }

    function detectInput(isDown, usbCode) {
    }

    function sendMacro(index, macroName) {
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
        }
    }
}
