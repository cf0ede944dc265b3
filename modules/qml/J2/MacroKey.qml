import QtQuick
import "../basic"
import "../common/englishStrings.js" as Strings

// The macro chooser: binds a macro of the library and a run mode to the selected button. The
// run mode and the row chosen last stay from one opening to the next; the name shown does not.
SkinImage {
    id: macroKey

    property var macroKeyLang: Strings.macroKeyLang.slice()
    // Run mode of the binding: 0 once per press, 1 loops until any button is pressed, 2 loops
    // until the button is released.
    property int macroType: 0
    // The name of the macro chosen in this opening, "" before a choice.
    property string macroName: ""
    // The chosen macro holds no event: it would bind a macro that does nothing.
    property bool isNullMacro: false
    property bool isListOpen: false
    // The list row chosen last, kept between openings; -1 before the first choice.
    property int chosenRow: -1
    readonly property int rowHeight: 18

    signal closeSure

    width: 400
    height: 300
    visible: false
    skin: mainIten.indexMacroKeyBg

    function langText(index) {
        return macroKeyLang[index] ?? ""
    }

    function showUI() {
        macroName = ""
        isNullMacro = false
        isListOpen = false
    }

    function macroKeyFocus() {
        isListOpen = false
    }

    function toggleList() {
        isListOpen = !isListOpen
    }

    // A stored macro is its action strings followed by the loop count.
    function choose(row) {
        chosenRow = row
        isListOpen = false
        macroName = macroEditorMain.macroListModel.get(row).macroName
        isNullMacro = ui_View.loadMacroIni(macroName).length <= 1
    }

    // Binds only a macro shown in the field: the row kept from an earlier opening is not shown,
    // so OK then changes nothing.
    function accept() {
        if (isNullMacro)
            return
        if (macroName !== "") {
            var button = mouseMain.selectKey
            var position = chosenRow
            var code = protocol.macroBinding(macroType, button, position)
            keyMatrixMain.modifyData(button, code[0], code[1], code[2], code[3])
            // The button list keeps the last left click; then nothing is bound or sent.
            if (protocol.isMacro(keyMatrixMain.codeOf(keyMatrixMain.modKeys[button]))) {
                ui_View.setMacroKey(button, macroName)
                keyMatrixMain.refreashUI()
                macroEditorMain.sendMacro(position, macroName)
            }
        }
        closeSure()
    }

    onVisibleChanged: {
        if (visible)
            showUI()
    }

    PopupContent {
        sourceComponent: Item {
            // Keeps clicks from the mask below; a press beside the drop-down closes it.
            MouseArea {
                anchors.fill: parent
                onPressed: macroKey.isListOpen = false
            }

            Text {
                x: 13
                height: 30
                verticalAlignment: Text.AlignVCenter
                text: macroKey.langText(0)
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
            }

            CloseButton {
                objectName: "macroKeyClose"
                x: 360
                y: 8
                onClicked: macroKey.closeSure()
            }

            Text {
                anchors.bottom: nameField.top
                anchors.bottomMargin: 8
                anchors.horizontalCenter: nameField.horizontalCenter
                text: macroKey.langText(1)
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
            }

            Rectangle {
                id: nameField
                objectName: "macroKeyField"
                x: 41
                y: 128
                width: 93
                height: 16
                color: "#161616"
                border.width: 1
                border.color: "#626262"

                Text {
                    objectName: "macroKeyName"
                    anchors.fill: parent
                    anchors.leftMargin: 4
                    anchors.rightMargin: 4
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: macroKey.macroName
                    color: mainIten.fontColor
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontMinSize
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: macroKey.toggleList()
                }
            }

            Text {
                objectName: "macroKeyWarning"
                anchors.top: nameField.bottom
                anchors.topMargin: 6
                anchors.left: nameField.left
                visible: macroKey.isNullMacro
                text: macroKey.langText(9)
                color: "#F00000"
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
            }

            Repeater {
                model: 3

                Item {
                    id: mode

                    required property int index

                    objectName: "macroKeyMode" + index
                    x: 220
                    y: 78 + 50 * index
                    width: macroKey.width - x - 8
                    height: tick.height

                    SkinImage {
                        id: tick
                        objectName: "tick"
                        skin: macroKey.macroType === mode.index ? mainIten.indexTickOn
                                                                : mainIten.indexTickOff
                    }

                    Text {
                        objectName: "label"
                        anchors.left: tick.right
                        anchors.leftMargin: 6
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        anchors.verticalCenter: tick.verticalCenter
                        // The translations run longer than the English texts.
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                        text: macroKey.langText(2 + mode.index)
                        color: mainIten.fontColor
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontNormalSize
                    }

                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        onClicked: macroKey.macroType = mode.index
                    }
                }
            }

            FontMetrics {
                id: labelFont
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
            }

            SaveButton {
                id: cancelButton
                objectName: "macroKeyCancel"
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                // A translation longer than the buttons widens both.
                width: Math.max(54, Math.ceil(Math.max(labelFont.advanceWidth(macroKey.langText(5)),
                                                       labelFont.advanceWidth(macroKey.langText(6))))
                                    + 12)
                label: macroKey.langText(6)
                onClicked: macroKey.closeSure()
            }

            SaveButton {
                objectName: "macroKeyOk"
                anchors.right: cancelButton.left
                anchors.rightMargin: 4
                anchors.bottom: cancelButton.bottom
                width: cancelButton.width
                label: macroKey.langText(5)
                onClicked: macroKey.accept()
            }

            // The drop-down list of the library, over everything else of the dialog.
            // As wide as the field; an empty library says where macros are made.
            Rectangle {
                id: dropDown
                objectName: "macroKeyList"
                x: nameField.x
                y: nameField.y + nameField.height + 2
                width: nameField.width
                height: list.count > 0 ? 129 : emptyHint.implicitHeight + 8
                visible: macroKey.isListOpen
                color: "#282828"
                border.width: 1
                border.color: "#000000"

                onVisibleChanged: {
                    // The row chosen last shows when the list opens.
                    if (visible && macroKey.chosenRow >= 0)
                        list.positionViewAtIndex(macroKey.chosenRow, ListView.Contain)
                }

                // Swallows presses between the rows.
                MouseArea {
                    anchors.fill: parent
                }

                Text {
                    id: emptyHint
                    objectName: "macroKeyEmpty"
                    x: 4
                    y: 4
                    width: parent.width - 8
                    visible: list.count === 0
                    wrapMode: Text.Wrap
                    text: macroKey.langText(10)
                    color: mainIten.fontColor
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontMinSize
                }

                ListView {
                    id: list
                    objectName: "macroKeyRows"
                    anchors.fill: parent
                    anchors.margins: 1
                    anchors.rightMargin: thumb.visible ? 1 + thumb.width : 1
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: macroEditorMain.macroListModel
                    delegate: Rectangle {
                        id: row

                        required property int index
                        required property string macroName

                        objectName: "macroRow" + index
                        width: ListView.view.width
                        height: macroKey.rowHeight
                        color: index === macroKey.chosenRow ? "#b03b3b"
                             : rowArea.containsMouse ? "#999999" : "transparent"

                        Text {
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 2
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: row.macroName
                            color: mainIten.fontColor
                            font.family: mainIten.fontFamily
                            font.pixelSize: mainIten.fontMinSize
                        }

                        MouseArea {
                            id: rowArea
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: macroKey.choose(row.index)
                        }
                    }
                }

                Rectangle {
                    id: thumb

                    readonly property real track: dropDown.height - 2

                    objectName: "macroKeyThumb"
                    x: dropDown.width - 1 - width
                    y: 1 + list.visibleArea.yPosition * track
                    width: 15
                    height: Math.min(list.visibleArea.heightRatio, 1) * track
                    visible: list.count * macroKey.rowHeight > 128
                    radius: 3
                    color: thumbArea.pressed || thumbArea.containsMouse ? "#8a8a8a" : "#5e5e5e"

                    MouseArea {
                        id: thumbArea

                        property real lastY

                        anchors.fill: parent
                        hoverEnabled: true
                        onPressed: (mouse) => {
                            lastY = mapToItem(dropDown, mouse.x, mouse.y).y
                        }
                        onPositionChanged: (mouse) => {
                            if (!pressed)
                                return
                            var pointerY = mapToItem(dropDown, mouse.x, mouse.y).y
                            var top = list.contentY + (pointerY - lastY) / thumb.track * list.contentHeight
                            lastY = pointerY
                            list.contentY = Math.max(0, Math.min(top, list.contentHeight - list.height))
                        }
                    }
                }
            }
        }
    }
}
