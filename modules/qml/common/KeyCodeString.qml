import QtQuick
import "keyNames.js" as KeyNames

// The key-name and function-label tables, without anything to show.
QtObject {
    readonly property var keycode2str: KeyNames.keycode2str
    readonly property var str2keycode: KeyNames.str2keycode
    readonly property var str2mousecode: KeyNames.str2mousecode
    readonly property var mouseData2str: KeyNames.labelTable(0)
    readonly property var mouseData2str1: KeyNames.labelTable(1)
    readonly property var mouseData2str2: KeyNames.labelTable(2)
    readonly property var mouseData2str3: KeyNames.labelTable(3)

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
