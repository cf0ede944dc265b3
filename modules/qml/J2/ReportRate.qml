import QtQuick
import "../basic"

// The report-rate panel: one picture per rate, split into four quadrants around its centre.
// Pressing or dragging picks the rate of the quadrant under the pointer; the root sends every
// change of reportValue.
Frame {
    id: reportRate

    // The report interval in milliseconds: 1, 2, 4 or 8.
    property int reportValue: 2

    signal clickReportRate

    title: mainIten.mainLang[9] ?? ""
    fullHeight: 164

    function init(isSendData) {
        var stored = parseInt(ui_View.ui_81H_GetReportRate())
        if (isNaN(stored))
            stored = 0
        reportValue = stored > 8 ? 8 : stored
    }

    // The rate of the quadrant at (x, y) of the picture; the centre lines belong to the left and
    // upper quadrants.
    function valueAt(x, y) {
        var left = x <= rateImage.width / 2
        var upper = y <= rateImage.height / 2
        if (left)
            return upper ? 8 : 4
        return upper ? 1 : 2
    }

    function imageFor(value) {
        // The picture carries "Hz" and "RATE" in the scene's language.
        var set = ["En", "Cn", "Ru", "Tw"][mainIten.language] ?? "En"
        var rate = value === 1 ? "1000" : value === 4 ? "250" : value === 8 ? "125" : "500"
        return mainIten["reportRateRate" + rate + set]
    }

    SkinImage {
        id: rateImage
        objectName: "rateImage"
        anchors.centerIn: parent
        width: 200
        height: 120
        skin: reportRate.imageFor(reportRate.reportValue)

        MouseArea {
            anchors.fill: parent
            onPressed: (mouse) => {
                panelRight.interactive = false
                reportRate.reportValue = reportRate.valueAt(mouse.x, mouse.y)
            }
            onPositionChanged: (mouse) => {
                if (pressed)
                    reportRate.reportValue = reportRate.valueAt(mouse.x, mouse.y)
            }
            onReleased: {
                panelRight.interactive = true
                reportRate.clickReportRate()
            }
        }
    }
}
