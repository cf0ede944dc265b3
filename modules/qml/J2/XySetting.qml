import QtQuick
import "../basic"

// The axis-sensitivity panel: a level slider for each axis, levels 0 to 9.
Frame {
    id: xySetting

    property alias xValue: xSlider.value
    property alias yValue: ySlider.value

    signal clickXySetting

    title: mainIten.mainLang[0] ?? ""
    fullHeight: 126

    function init(isSendData) {
        xSlider.place(levelOf(ui_View.getXYSensitive(0)))
        ySlider.place(levelOf(ui_View.getXYSensitive(1)))
        if (isSendData)
            sendLevels()
    }

    // A stored level, number or text; anything but 0 to 8 is the top level.
    function levelOf(stored) {
        var text = String(stored).trim()
        return /^[0-8]$/.test(text) ? Number(text) : 9
    }

    function send() {
        ui_View.setXYSensitive(0, xSlider.value)
        ui_View.setXYSensitive(1, ySlider.value)
        sendLevels()
    }

    function sendLevels() {
        ui_View.ui_0EH_SetXYSensitive(protocol.axisSensitivity(xSlider.value),
                                      protocol.axisSensitivity(ySlider.value))
    }

    Text {
        x: 20
        y: 3
        text: mainIten.mainLang[1] ?? ""
        color: mainIten.fontColor
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
    }

    LevelSlider {
        id: xSlider
        objectName: "xSlider"
        x: 16
        y: 20
    }

    Text {
        x: 20
        y: 55
        text: mainIten.mainLang[2] ?? ""
        color: mainIten.fontColor
        font.family: mainIten.fontFamily
        font.pixelSize: mainIten.fontNormalSize
    }

    LevelSlider {
        id: ySlider
        objectName: "ySlider"
        x: 16
        y: 72
    }

    // A level image with its knob, and the number plate below.
    component LevelSlider: Item {
        id: slider

        readonly property var centres: [10, 30, 52, 74, 95, 116, 137, 159, 180, 200]
        property int value: 4
        property real knobCentre: centres[4]

        function levelAt(x) {
            for (var level = 0; level < 9; ++level)
                if (x < centres[level + 1])
                    return level
            return 9
        }

        function select(level) {
            value = level
            knobCentre = centres[level]
        }

        // Placing a stored level: the top level's knob stands one pixel further left.
        function place(level) {
            value = level
            knobCentre = level === 9 ? 199 : centres[level]
        }

        width: 210
        height: 32

        SkinImage {
            id: levelImage
            width: 210
            height: 12
            skin: mainIten["xySettingXy" + slider.value]
        }

        SkinImage {
            x: slider.knobCentre - width / 2
            width: 12
            height: 12
            skin: mainIten.xySettingKnob
        }

        SkinImage {
            y: 20
            width: 210
            height: 12
            skin: mainIten.xySettingNumberPlate
        }

        MouseArea {
            property int pressLevel

            width: 210
            height: 12
            onPressed: (mouse) => {
                pressLevel = slider.value
                panelRight.interactive = false
                slider.select(slider.levelAt(mouse.x))
            }
            onPositionChanged: (mouse) => {
                if (pressed)
                    slider.select(slider.levelAt(mouse.x))
            }
            onReleased: {
                panelRight.interactive = true
                if (slider.value !== pressLevel)
                    xySetting.send()
            }
            onClicked: xySetting.clickXySetting()
        }
    }
}
