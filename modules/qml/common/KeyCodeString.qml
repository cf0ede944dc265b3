import QtQuick
import "functionLabels.js" as FunctionLabels

// The key-name and function-label tables, without anything to show. The names and codes come
// from the protocol; the labels are the scene's own.
QtObject {
    readonly property var keycode2str: protocol.keyNames()
    readonly property var str2keycode: protocol.keyUsages()
    readonly property var str2mousecode: protocol.mouseCodes()
    readonly property var functionCodes: protocol.functionCodes()
    readonly property var mouseData2str: FunctionLabels.labelTable(0, functionCodes)
    readonly property var mouseData2str1: FunctionLabels.labelTable(1, functionCodes)
    readonly property var mouseData2str2: FunctionLabels.labelTable(2, functionCodes)
    readonly property var mouseData2str3: FunctionLabels.labelTable(3, functionCodes)

    // The name of a keyboard usage; empty for a negative or unlisted code.
    function keycodeTostr(code) {
        var name = keycode2str[Number(code)]
        return name === undefined ? "" : name
    }

    // The usage of a key name; 0 for a name that no key has.
    function strTokeycode(name) {
        var code = str2keycode[name]
        return code === undefined ? 0 : code
    }

    // The function-label table of a language (0 English, 1 and 3 Chinese, 2 Russian).
    function labelsFor(language) {
        return [mouseData2str, mouseData2str1, mouseData2str2, mouseData2str3][language]
               ?? mouseData2str
    }
}
