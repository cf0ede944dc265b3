import QtQuick
import "../basic"

// Scroll speed: a number of lines per wheel notch (1 to 100) or one screen per notch (1000).
Frame {
    id: scrollRate

    // Lines per notch as last chosen; 1000 stands for one screen.
    property int lines: 1
    property bool isRows: true
    property alias textInputFocus: linesInput.focus
    property alias linesText: linesInput.text

    signal clickScrollRate
    signal linesChange(int lines)

    title: mainIten.mainLang[12] ?? ""
    fullHeight: 146

    function init(isSendData) {
        var stored = Number(ui_View.getVerticalScrollLines())
        if (isNaN(stored))
            stored = 0
        lines = stored
        if (stored === 1000) {
            isRows = false
        } else {
            isRows = true
            linesInput.text = String(stored)
        }
        if (isSendData)
            ui_View.setVerticalScrollLines(stored)
    }

    // The number in the field; an empty field or one below 1 becomes 1 first.
    function fieldLines() {
        var n = parseInt(linesInput.text)
        if (isNaN(n) || n < 1) {
            linesInput.text = "1"
            n = 1
        }
        return n
    }

    function step(delta) {
        var n = parseInt(linesInput.text)
        if (isNaN(n))
            n = 0
        n = Math.max(1, Math.min(100, n + delta))
        linesInput.text = String(n)
    }

    function chooseRows() {
        isRows = true
        lines = fieldLines()
        linesChange(lines)
    }

    function chooseScreen() {
        isRows = false
        lines = 1000
        linesChange(1000)
    }

    Item {
        id: rowsOption
        objectName: "rowsOption"
        x: 24
        y: 16
        width: 200
        height: 16

        SkinImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            skin: scrollRate.isRows ? mainIten.scrollRateRadioOn : mainIten.scrollRateRadioOff
        }

        Text {
            id: rowsLabel
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            text: mainIten.mainLang[15] ?? ""
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
        }

        MouseArea {
            width: rowsLabel.x + rowsLabel.width
            height: parent.height
            onClicked: {
                scrollRate.chooseRows()
                scrollRate.clickScrollRate()
            }
        }

        SkinImage {
            id: inputBox
            anchors.left: rowsLabel.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 37
            height: 16
            skin: mainIten.scrollRateInputBox

            TextInput {
                id: linesInput
                objectName: "linesInput"
                anchors.fill: parent
                anchors.leftMargin: 3
                anchors.rightMargin: 3
                verticalAlignment: TextInput.AlignVCenter
                horizontalAlignment: TextInput.AlignHCenter
                text: "1"
                maximumLength: 3
                // Whole numbers up to 100; 0 and an empty field become 1 when the field is left.
                validator: RegularExpressionValidator { regularExpression: /^(100|[1-9]?[0-9])?$/ }
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
                selectByMouse: true
                Keys.onReturnPressed: focus = false
                Keys.onEnterPressed: focus = false
                // Leaving the field sends its number only while rows are chosen; with one screen
                // chosen the number waits for the rows option, and the field still shows 1 for
                // an empty or zero text.
                onFocusChanged: {
                    if (focus)
                        return
                    if (scrollRate.isRows)
                        scrollRate.chooseRows()
                    else
                        scrollRate.fieldLines()
                }
            }
        }

        Column {
            anchors.left: inputBox.right
            anchors.leftMargin: 2
            anchors.verticalCenter: parent.verticalCenter

            StepButton {
                objectName: "linesUp"
                normalSource: mainIten.scrollRateUp
                hoverSource: mainIten.scrollRateUpHover
                onClicked: scrollRate.step(1)
            }

            StepButton {
                objectName: "linesDown"
                normalSource: mainIten.scrollRateDown
                hoverSource: mainIten.scrollRateDownHover
                onClicked: scrollRate.step(-1)
            }
        }
    }

    Item {
        objectName: "screenOption"
        x: 24
        y: 16 + 18
        width: 200
        height: 16

        SkinImage {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            skin: scrollRate.isRows ? mainIten.scrollRateRadioOff : mainIten.scrollRateRadioOn
        }

        Text {
            id: screenLabel
            x: 18
            anchors.verticalCenter: parent.verticalCenter
            text: mainIten.mainLang[16] ?? ""
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
        }

        MouseArea {
            width: screenLabel.x + screenLabel.width
            height: parent.height
            onClicked: {
                scrollRate.chooseScreen()
                scrollRate.clickScrollRate()
            }
        }
    }

    component StepButton: SkinImage {
        id: stepButton

        property url normalSource
        property url hoverSource

        signal clicked

        width: 12
        height: 8
        skin: stepArea.containsMouse ? hoverSource : normalSource

        MouseArea {
            id: stepArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: stepButton.clicked()
        }
    }
}
