import QtQuick
import "../basic"

// The stage colour picker of the DPI panel: six preset colours and a hue bar. Every choice goes
// to the DPI panel's setColor, which colours the stage the picker was opened for.
Rectangle {
    id: picker

    property string currentColor: "#ff0000"
    readonly property int red: parseInt(currentColor.substr(1, 2), 16)
    readonly property int green: parseInt(currentColor.substr(3, 2), 16)
    readonly property int blue: parseInt(currentColor.substr(5, 2), 16)
    readonly property var presets: ["#ff0000", "#0000ff", "#00ff00", "#ffff00", "#00ffff",
                                    "#ff00ff"]
    // The hue bar's width and the place of its knob.
    readonly property int hueWidth: 128
    property real knobX: -2

    width: 160
    height: 103
    color: "#1c1c1c"
    border.width: 1
    border.color: "#c0c0c0"
    radius: 2

    // Where the picker stands for the stage whose colour it edits.
    function xForStage(stage) {
        switch (stage) {
        case 0: return 25
        case 1: return 61
        case 2: return 98
        case 3: return -17
        case 4: return 20
        default: return 58
        }
    }

    function open(stage, colour) {
        x = xForStage(stage)
        initPos(colour)
        visible = true
    }

    function hex2(number) {
        var text = number.toString(16)
        return text.length < 2 ? "0" + text : text
    }

    // The colour at knob position x on the hue bar; it becomes the stage's colour.
    function colorProc(x) {
        var w = Math.trunc(hueWidth / 6)
        var k = Math.trunc((x + 2) / w)
        var s = Math.trunc(((x + 2) - k * w) * 255 / w)
        var rgb
        switch (k) {
        case 0: rgb = [255, s, 0]; break
        case 1: rgb = [255 - s, 255, 0]; break
        case 2: rgb = [0, 255, s]; break
        case 3: rgb = [0, 255 - s, 255]; break
        case 4: rgb = [s, 0, 255]; break
        case 5: rgb = [255, 0, 255 - s]; break
        default: rgb = [255, 0, 0]
        }
        var colour = "#" + hex2(rgb[0]) + hex2(rgb[1]) + hex2(rgb[2])
        dpiSettingMain.setColor(colour)
        currentColor = colour
    }

    // Places the hue knob for a colour and shows it.
    function initPos(colour) {
        colour = String(colour)
        var d = 128 / 6
        var p = d / 256
        var r = colour.substr(1, 2).toLowerCase()
        var g = colour.substr(3, 2).toLowerCase()
        var b = colour.substr(5, 2).toLowerCase()
        var R = parseInt(r, 16)
        var G = parseInt(g, 16)
        var B = parseInt(b, 16)
        var x = 0
        if (r === "ff" && b === "00")
            x = p * G
        else if (r === "00" && b === "ff")
            x = 3 * d + p * (255 - G)
        else if (g === "ff" && b === "00")
            x = d + p * (255 - R)
        else if (g === "00" && b === "ff")
            x = 4 * d + p * R
        else if (r === "00" && g === "ff")
            x = 2 * d + p * B
        else if (r === "ff" && g === "00")
            x = 5 * d + p * (255 - B)
        knobX = Math.trunc(x - 2)
        currentColor = colour
    }

    PopupContent {
        sourceComponent: Item {
            // Swallows clicks, so that they do not reach the list below.
            MouseArea {
                anchors.fill: parent
            }

            Text {
                id: presetTitle
                x: 8
                y: 5
                text: mainIten.mainLang[30] ?? ""
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
            }

            Row {
                id: presetRow
                x: 8
                anchors.top: presetTitle.bottom
                anchors.topMargin: 3
                spacing: 9

                Repeater {
                    model: picker.presets

                    Rectangle {
                        required property string modelData
                        required property int index
                        objectName: "preset" + index
                        width: 9
                        height: 9
                        color: modelData

                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                dpiSettingMain.setColor(parent.modelData)
                                picker.initPos(parent.modelData)
                            }
                        }
                    }
                }
            }

            Row {
                id: defineRow
                x: 8
                anchors.top: presetRow.bottom
                anchors.topMargin: 5
                spacing: 6

                Text {
                    text: mainIten.mainLang[31] ?? ""
                    color: mainIten.fontColor
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontNormalSize
                }

                Rectangle {
                    objectName: "swatch"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 9
                    height: 9
                    color: picker.currentColor
                }
            }

            Row {
                id: componentRow
                x: 8
                anchors.top: defineRow.bottom
                anchors.topMargin: 4
                spacing: 4

                Repeater {
                    model: ["R", "G", "B"]

                    Row {
                        id: component

                        required property string modelData
                        required property int index
                        spacing: 4

                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: component.modelData
                            color: mainIten.fontColor
                            font.family: mainIten.fontFamily
                            font.pixelSize: mainIten.fontNormalSize
                        }

                        Rectangle {
                            width: 24
                            height: 12
                            color: "#646464"

                            Text {
                                objectName: "component" + component.modelData
                                anchors.centerIn: parent
                                text: [picker.red, picker.green, picker.blue][component.index]
                                color: mainIten.fontColor
                                font.family: mainIten.fontFamily
                                font.pixelSize: mainIten.fontMinSize
                            }
                        }
                    }
                }
            }

            SkinImage {
                id: hueBar
                objectName: "hueBar"
                x: 16
                anchors.top: componentRow.bottom
                anchors.topMargin: 9
                width: picker.hueWidth
                height: 12
                skin: mainIten.dpiSettingHueBar

                MouseArea {
                    anchors.fill: parent
                    onPressed: (mouse) => {
                        picker.knobX = mouse.x - hueKnob.width / 2 + 1
                        picker.colorProc(picker.knobX)
                    }
                }

                SkinImage {
                    id: hueKnob
                    objectName: "hueKnob"
                    x: picker.knobX
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 22
                    skin: mainIten.dpiSettingHueKnob

                    MouseArea {
                        anchors.fill: parent
                        drag.target: hueKnob
                        drag.axis: Drag.XAxis
                        drag.minimumX: -2
                        drag.maximumX: 125
                        drag.threshold: 0
                        onReleased: {
                            picker.knobX = hueKnob.x
                            picker.colorProc(picker.knobX)
                        }
                    }
                }
            }
        }
    }
}
