import QtQuick
import "../basic"
import "../common/englishStrings.js" as Strings

// The menu of functions for the selected button. An item with a function emits menuCmd with
// the eight hexadecimal digits of its code; the root applies it. Four headers open their
// sub-menu on hover, one sub-menu at a time.
Rectangle {
    id: keyMenu

    property var keyMenuLang: Strings.keyMenuLang.slice()
    // The texts shown, taken from keyMenuLang by init().
    property var labels: keyMenuLang.slice()
    // The open sub-menu's name, "" for none.
    property string openSubMenu: ""

    // The codes of the functions by name.
    readonly property var functionCodes: protocol.functionCodes()

    // The main column: label index, then a function, a sub-menu, or an action.
    readonly property var mainItems: [
        { label: 0, function: "leftButton" },
        { label: 1, function: "rightButton" },
        { label: 2, function: "middleButton" },
        { label: 42, function: "forward" },
        { label: 43, function: "back", closesSubMenu: true },
        { label: 8, subMenu: "shortcuts" },
        { label: 7, subMenu: "media" },
        { label: 9, subMenu: "system" },
        { label: 6, subMenu: "dpi" },
        { label: 5, function: "fireKey", closesSubMenu: true },
        { label: 10, action: "singleKey" },
        { label: 11, action: "macroKey" },
        { label: 13, function: "deactivated" }
    ]

    readonly property var subMenus: ({
        dpi: { y: 171, height: 65, items: [[14, "dpiUp"], [15, "dpiDown"], [16, "dpiLoop"]] },
        media: { y: 129, height: 170,
                 items: [[17, "mediaPlayer"], [18, "nextTrack"], [19, "previousTrack"],
                         [20, "stop"], [21, "playPause"], [22, "mute"], [23, "volumeUp"],
                         [24, "volumeDown"]] },
        shortcuts: { y: 108, height: 212,
                     items: [[25, "new"], [26, "cut"], [27, "copy"], [28, "paste"], [29, "save"],
                             [30, "print"], [31, "find"], [32, "redo"], [33, "undo"],
                             [34, "selectAll"]] },
        system: { y: 150, height: 150,
                  items: [[35, "myComputer"], [36, "webHome"], [37, "searchComputer"],
                          [38, "maximize"], [39, "minimize"], [40, "showDesktop"], [41, "run"]] }
    })

    signal menuCmd(string menuStr)

    width: 136
    height: 275
    visible: false
    color: "#171717"
    border.width: 1
    border.color: "#5e5e5e"

    function init() {
        labels = keyMenuLang.slice()
    }

    function showControl() {
        openSubMenu = ""
        visible = true
    }

    function hover(entry) {
        if (entry.subMenu !== undefined)
            openSubMenu = entry.subMenu
        else if (entry.closesSubMenu)
            openSubMenu = ""
    }

    function choose(entry) {
        if (entry.function !== undefined) {
            menuCmd(functionCodes[entry.function])
        } else if (entry.action !== undefined) {
            visible = false
            mainIten.openCentred(entry.action === "singleKey" ? singleKeyMain : macroKeyMain)
        }
    }

    PopupContent {
        sourceComponent: Item {
            // Swallows clicks between the items.
            MouseArea {
                anchors.fill: parent
            }

            Column {
                x: 3
                y: 3
                spacing: 4

                Repeater {
                    model: keyMenu.mainItems

                    MenuItem {
                        required property var modelData

                        objectName: "menuItem" + modelData.label
                        label: keyMenu.labels[modelData.label] ?? ""
                        onEntered: keyMenu.hover(modelData)
                        onClicked: keyMenu.choose(modelData)
                    }
                }
            }

            Repeater {
                model: ["dpi", "media", "shortcuts", "system"]

                Rectangle {
                    id: subMenu

                    required property string modelData
                    readonly property var layout: keyMenu.subMenus[modelData]

                    objectName: modelData + "Menu"
                    x: 134
                    y: layout.y
                    width: 136
                    height: layout.height
                    visible: keyMenu.openSubMenu === modelData
                    color: keyMenu.color
                    border.width: 1
                    border.color: keyMenu.border.color

                    MouseArea {
                        anchors.fill: parent
                    }

                    Column {
                        x: 3
                        y: 3
                        spacing: 4

                        Repeater {
                            model: subMenu.layout.items

                            MenuItem {
                                required property var modelData

                                objectName: "menuItem" + modelData[0]
                                label: keyMenu.labels[modelData[0]] ?? ""
                                onClicked: keyMenu.menuCmd(keyMenu.functionCodes[modelData[1]])
                            }
                        }
                    }
                }
            }
        }
    }

    component MenuItem: Rectangle {
        id: menuItem

        property string label

        signal entered
        signal clicked

        width: 130
        height: 17
        color: itemArea.containsMouse ? "#761212" : "#4f1717"
        border.width: 1
        border.color: "#4e3434"

        FitText {
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            text: menuItem.label
            font.pixelSize: mainIten.fontMinSize
        }

        MouseArea {
            id: itemArea
            anchors.fill: parent
            hoverEnabled: true
            onEntered: menuItem.entered()
            onClicked: menuItem.clicked()
        }
    }
}
