import QtQuick
import QtTest

// Every text of every screen and pop-up fits its place in all four languages on both families:
// it stays inside the item that holds it and covers none of its neighbours.
SceneCase {
    name: "TextFit"
    width: 1200
    height: 900

    readonly property var languages: [
        { tag: "English", name: "English", code: "" },
        { tag: "Simplified Chinese", name: "ChineseSimplified", code: "lang_025044" },
        { tag: "Russian", name: "Russian", code: "lang_221025" },
        { tag: "Traditional Chinese", name: "ChineseTraditional", code: "lang_025045" }
    ]

    function startIn(language, is541) {
        loadScene()
        var answers = { "getLang": language.name, "getProfile": 0,
                        "getNameList(0)": ["Macro one"], "getNameList(2)": ["Profile 1", "Profile 2"],
                        "loadMacroLibrary": [{ "macroName": "Macro one", "no": 0, "macroType": 0 }],
                        "loadMacroIni(\"Macro one\")": ["1,A", "0,50", "2,A", "1"],
                        "loadMacroSteps(\"Macro one\")": { "steps": ["1,A", "0,50", "2,A"],
                                                            "repeat": "1", "damaged": false } }
        if (language.code !== "") {
            for (var type = 0; type <= 6; ++type)
                answers["getGlobalStrings(" + type + ", \"" + language.code + "\")"] =
                        harness.languageTexts(type, language.code)
        }
        ui_View.answers = answers
        scene.initUI(is541)
        tryCompare(item("powerOnLogo"), "visible", false)
    }

    // Positioners and texts lay out in their polish, before the next frame.
    function settle(root) {
        waitForItemPolished(root)
        for (var i = 0; i < root.children.length; ++i)
            settle(root.children[i])
    }

    function typeOf(object) {
        return String(object).replace(/[_(].*$/, "")
    }

    function isText(object) {
        return object.paintedWidth !== undefined && object.text !== undefined
               && object.font !== undefined && typeOf(object).indexOf("Text") >= 0
               && typeOf(object).indexOf("Input") < 0 && typeOf(object).indexOf("Edit") < 0
    }

    function texts(root, list) {
        for (var i = 0; i < root.children.length; ++i) {
            var child = root.children[i]
            if (!child.visible || child.opacity === 0)
                continue
            if (isText(child) && String(child.text) !== "")
                list.push(child)
            texts(child, list)
        }
        return list
    }

    // The painted rectangle of a text in its parent's coordinates.
    function paintedRect(text) {
        var w = text.paintedWidth, h = text.paintedHeight
        var x = 0, y = 0
        if (text.horizontalAlignment === Text.AlignRight)
            x = text.width - w
        else if (text.horizontalAlignment === Text.AlignHCenter)
            x = (text.width - w) / 2
        if (text.verticalAlignment === Text.AlignBottom)
            y = text.height - h
        else if (text.verticalAlignment === Text.AlignVCenter)
            y = (text.height - h) / 2
        return Qt.rect(text.x + x, text.y + y, w, h)
    }

    function isPositioner(object) {
        var type = typeOf(object)
        return type === "QQuickRow" || type === "QQuickColumn" || type === "QQuickFlow"
               || type === "QQuickGrid"
    }

    function describe(text) {
        var path = []
        for (var o = text; o && o !== scene; o = o.parent)
            if (o.objectName)
                path.unshift(o.objectName)
        return path.join("/") + " \"" + text.text + "\""
    }

    function overlap(a, b) {
        return a.x < b.x + b.width - 0.5 && b.x < a.x + a.width - 0.5
               && a.y < b.y + b.height - 0.5 && b.y < a.y + a.height - 0.5
    }

    function contains(outer, inner) {
        return inner.x >= outer.x - 0.5 && inner.y >= outer.y - 0.5
               && inner.x + inner.width <= outer.x + outer.width + 0.5
               && inner.y + inner.height <= outer.y + outer.height + 0.5
    }

    // Pop-ups that open inside a screen, over its other items.
    readonly property var innerPopups: ["contextMenu", "insertKeyDialog", "cancelRecordDialog",
                                        "profileMenu", "macroKeyList"]

    // The item that holds this one as a layer: a child of the scene's root or a pop-up inside
    // one. Items of different layers (a pop-up and the window below it) may cover each other.
    function layerOf(object) {
        var o = object
        while (o.parent && o.parent !== scene && innerPopups.indexOf(o.objectName) < 0)
            o = o.parent
        return o
    }

    function isAncestor(older, object) {
        for (var o = object.parent; o; o = o.parent)
            if (o === older)
                return true
        return false
    }

    // Visible images and non-empty texts, with their rectangles in the scene.
    function shapes(root, list) {
        for (var i = 0; i < root.children.length; ++i) {
            var child = root.children[i]
            if (!child.visible || child.opacity === 0)
                continue
            var text = isText(child)
            if ((text && String(child.text) !== "") || typeOf(child).indexOf("Image") >= 0) {
                var local = text ? paintedRect(child)
                                 : Qt.rect(child.x, child.y, child.width, child.height)
                var at = child.parent.mapToItem(scene, local.x, local.y)
                list.push({ item: child, text: text,
                            rect: Qt.rect(at.x, at.y, local.width, local.height) })
            }
            shapes(child, list)
        }
        return list
    }

    // A text must stay within the width of its box: the nearest holder that is no positioner and
    // has a size. Its lines may stand out of a lower box (rows of a tick and a label); what they
    // cover then shows as an overlap.
    function boxFault(text) {
        var rect = paintedRect(text)
        var box = text.parent
        while (box && box !== scene && (isPositioner(box) || box.width <= 0 || box.height <= 0)) {
            rect = Qt.rect(rect.x + box.x, rect.y + box.y, rect.width, rect.height)
            box = box.parent
        }
        if (!box)
            return ""
        if (rect.x >= -0.5 && rect.x + rect.width <= box.width + 0.5)
            return ""
        return describe(text) + " leaves its " + Math.round(box.width) + "x"
               + Math.round(box.height) + " box: " + Math.round(rect.x) + ".."
               + Math.round(rect.x + rect.width)
    }

    function faults() {
        var found = []
        // Shapes by layer: only those of one layer are compared.
        var layers = new Map()
        for (var shape of shapes(scene, [])) {
            var layer = layerOf(shape.item)
            if (!layers.has(layer))
                layers.set(layer, [])
            layers.get(layer).push(shape)
        }
        for (var group of layers.values()) {
            for (var i = 0; i < group.length; ++i) {
                var one = group[i]
                if (!one.text)
                    continue
                var fault = boxFault(one.item)
                if (fault !== "")
                    found.push(fault)
                for (var j = 0; j < group.length; ++j) {
                    var other = group[j]
                    // A text is compared with another text once; a background holds its texts.
                    if (j === i || (other.text && j < i) || !overlap(one.rect, other.rect)
                            || contains(other.rect, one.rect)
                            || isAncestor(other.item, one.item) || isAncestor(one.item, other.item))
                        continue
                    found.push(describe(one.item) + " covers "
                               + (other.text ? describe(other.item)
                                             : "an image " + (other.item.objectName || "") + " "
                                               + String(other.item.source).replace(/.*\//, "")))
                }
            }
        }
        return found
    }

    // The screens and pop-ups, each opened from the one before it where they belong together.
    readonly property var screens: [
        { tag: "main window", open: function () {} },
        { tag: "right column scrolled", open: function () {
            var list = item("panelRight")
            list.contentY = list.contentHeight - list.height
        } },
        { tag: "side view", open: function () {
            item("panelRight").contentY = 0
            mouseClick(findChild(item("mouseMain"), "sideViewButton"))
        } },
        { tag: "button menu", open: function () {
            item("keyMatrixMain").clickKeyMatrix(0)
        } },
        { tag: "button menu, shortcuts", open: function () { item("keyMenuMain").openSubMenu = "shortcuts" } },
        { tag: "button menu, media", open: function () { item("keyMenuMain").openSubMenu = "media" } },
        { tag: "button menu, system", open: function () { item("keyMenuMain").openSubMenu = "system" } },
        { tag: "button menu, DPI", open: function () { item("keyMenuMain").openSubMenu = "dpi" } },
        { tag: "key capture", open: function () {
            item("keyMenuMain").visible = false
            scene.openCentred(item("singleKeyMain"))
            item("singleKeyMain").keyText = "KP Enter"
        } },
        { tag: "macro chooser", open: function () {
            scene.closeKeyDialog(item("singleKeyMain"))
            scene.openCentred(item("macroKeyMain"))
        } },
        { tag: "macro chooser, list", open: function () { item("macroKeyMain").isListOpen = true } },
        { tag: "macro editor", open: function () {
            scene.closeKeyDialog(item("macroKeyMain"))
            scene.openCentred(item("macroEditorMain"))
            item("macroEditorMain").selectMacro(0)
        } },
        { tag: "macro editor, recording", open: function () { item("macroEditorMain").startRecord() } },
        { tag: "macro editor, stopped", open: function () { item("macroEditorMain").stopRecord() } },
        { tag: "macro editor, context menu", open: function () {
            var editor = item("macroEditorMain")
            var list = findChild(editor, "sequenceList")
            waitForItemPolished(list)
            mouseClick(list, 40, 8, Qt.RightButton)
        } },
        { tag: "profile manager", open: function () {
            item("macroEditorMain").close()
            scene.focusControl()
            mouseClick(item("profileButton"))
        } },
        { tag: "profile manager, menu", open: function () {
            mouseClick(item("profileList"), 60, 9, Qt.RightButton)
        } },
        { tag: "reset", open: function () {
            mouseClick(item("profileButton"))
            scene.openCentred(item("factorysure"))
        } },
        { tag: "help menu", open: function () {
            item("factorysure").visible = false
            item("mainMask").visible = false
            item("helpMenu").visible = true
        } }
    ]

    function test_textsFit_data() {
        var rows = []
        for (var is541 of [false, true])
            for (var language of languages)
                rows.push({ tag: language.tag + ", " + (is541 ? "541" : "553") + " family",
                            language: language, is541: is541 })
        return rows
    }

    function test_textsFit(data) {
        startIn(data.language, data.is541)
        // Each fault once, with the first screen that shows it.
        var seen = []
        var found = []
        for (var screen of screens) {
            screen.open()
            settle(scene)
            for (var fault of faults()) {
                if (seen.indexOf(fault) >= 0)
                    continue
                seen.push(fault)
                found.push(screen.tag + ": " + fault)
            }
        }
        for (var f of found)
            console.warn(f)
        compare(found.length, 0, "texts that do not fit (listed above)")
    }
}
