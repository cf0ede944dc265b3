import QtQuick
import "../basic"

// A half-dial gauge panel for a system setting of 0 to 10 (pointer speed, double-click speed).
// The pointer's angle around the dial centre picks the value; release reports it.
Frame {
    id: gauge

    property int value: 5
    // The ui_View slots that read and write the setting.
    property string getterName
    property string setterName

    signal rateClicked
    signal rateReleased(int value)

    fullHeight: 146

    function init(isSendData) {
        var stored = Number(ui_View[getterName]())
        value = isNaN(stored) ? 0 : stored
        if (isSendData)
            ui_View[setterName](value)
    }

    // Whole degrees from the left end (0) over the top (90) to the right end (180) of the dial.
    function angleAt(x, y) {
        var cx = gaugeImage.width / 2
        var xd = Math.abs(x - cx)
        var yd = Math.max(0, 70 - y)
        if (x < cx) {
            if (yd === 0)
                return 0
            if (xd === 0)
                return 90
            return Math.trunc(Math.atan(yd / xd) * 180 / Math.PI)
        }
        if (yd === 0)
            return 180
        if (xd === 0)
            return 90
        return 90 + Math.trunc(Math.atan(xd / yd) * 180 / Math.PI)
    }

    function valueForAngle(angle) {
        if (angle === 0)
            return 0
        if (angle === 180)
            return 10
        return Math.trunc(angle / 18) + 1
    }

    SkinImage {
        id: gaugeImage
        objectName: "gaugeImage"
        x: Math.floor((242 - width) / 2)
        y: 20
        width: 143
        height: 83
        skin: mainIten["mouseRateMouseRate" + Math.max(0, Math.min(gauge.value, 10))]

        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => {
                panelRight.interactive = false
                gauge.value = gauge.valueForAngle(gauge.angleAt(mouse.x, mouse.y))
                gauge.rateClicked()
            }
            onPositionChanged: (mouse) => {
                if (pressed)
                    gauge.value = gauge.valueForAngle(gauge.angleAt(mouse.x, mouse.y))
            }
            onReleased: {
                panelRight.interactive = true
                gauge.rateReleased(gauge.value)
            }
        }
    }

    // Slow and Fast under the two ends of the dial, where every language has room.
    Repeater {
        model: [{ text: mainIten.mainLang[13] ?? "", end: 8 },
                { text: mainIten.mainLang[14] ?? "", end: 135 }]

        FitText {
            required property var modelData

            x: gaugeImage.x + modelData.end - width / 2
            y: gaugeImage.y + gaugeImage.height + 2
            width: 96
            horizontalAlignment: Text.AlignHCenter
            text: modelData.text
        }
    }
}
