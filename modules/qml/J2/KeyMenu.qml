import QtQuick
import "../basic"
import "../common/englishStrings.js" as Strings

// The menu of functions for the selected button. An item with a code emits menuCmd with its
// eight hexadecimal digits; the root applies it. Four headers open their sub-menu on hover, one
// sub-menu at a time.
Rectangle {
    id: keyMenu

    property var keyMenuLang: Strings.keyMenuLang.slice()
    // The texts shown, taken from keyMenuLang by init().
    property var labels: keyMenuLang.slice()
    // The open sub-menu's name, "" for none.
    property string openSubMenu: ""

    // The main column: label index, then a code, a sub-menu, or an action.
    readonly property var mainItems: [
        { label: 0, code: "0100f000" },
        { label: 1, code: "0100f100" },
        { label: 2, code: "0100f200" },
        { label: 42, code: "0100f400" },
        { label: 43, code: "0100f300", closesSubMenu: true },
        { label: 8, subMenu: "shortcuts" },
        { label: 7, subMenu: "media" },
        { label: 9, subMenu: "system" },
        { label: 6, subMenu: "dpi" },
        { label: 5, code: "0af02002", closesSubMenu: true },
        { label: 10, action: "singleKey" },
        { label: 11, action: "macroKey" },
        { label: 13, code: "00000000" }
    ]

    readonly property var subMenus: ({
        dpi: { y: 171, height: 65, items: [[14, "07000100"], [15, "07000200"], [16, "07000300"]] },
        media: { y: 129, height: 170,
                 items: [[17, "03008301"], [18, "0300b500"], [19, "0300b600"], [20, "0300b700"],
                         [21, "0300cd00"], [22, "0300e200"], [23, "0300e900"], [24, "0300ea00"]] },
        shortcuts: { y: 108, height: 212,
                     items: [[25, "0000e011"], [26, "0000e01b"], [27, "0000e006"],
                             [28, "0000e019"], [29, "0000e016"], [30, "0000e013"],
                             [31, "0000e009"], [32, "0000e01c"], [33, "0000e01d"],
                             [34, "0000e004"]] },
        system: { y: 150, height: 150,
                  items: [[35, "03009401"], [36, "03002302"], [37, "03002102"], [38, "00042c1b"],
                          [39, "00042c11"], [40, "0000e307"], [41, "0000e315"]] }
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
        if (entry.code !== undefined) {
            menuCmd(entry.code)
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
                                onClicked: keyMenu.menuCmd(modelData[1])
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

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 5
            anchors.right: parent.right
            anchors.rightMargin: 2
            anchors.verticalCenter: parent.verticalCenter
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 8
            elide: Text.ElideRight
            text: menuItem.label
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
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
