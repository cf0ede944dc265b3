import QtQuick
import "../basic"

// The DPI panel: one slider per visible stage, the stage enable buttons and the stage colours.
// Eight stages exist in the model; only the first dpiCount have controls, the others are read,
// kept and sent unchanged.
Frame {
    id: dpiSetting

    property int dpiCount: 5
    property int max_dpi_val: 10000
    property int max_dpi_sliderval: 9800
    // The stage whose colour the picker edits.
    property int selectRect: -1
    // The background draws its scale, labels and brackets for 7 px tracks 32 px apart, centred
    // in the body; each stage's enable button and colour square stand centred under its track.
    readonly property int stagePitch: 32
    readonly property int firstTrackX: Math.floor((242 - 7 - (dpiCount - 1) * stagePitch) / 2)

    // Per stage 0 to 7. The lists are replaced as a whole on every change.
    property var dpiValue: [800, 1600, 2400, 3200, 4800, 6400, 8000, 10000]
    property var isSelect: [true, true, true, true, true, true, true, true]
    property var stageColor: ["#ff0000", "#0000ff", "#00ff00", "#ffff00", "#00ffff",
                              "#ff00ff", "#ff00ff", "#ff00ff"]

    signal clickDpiSetting
    signal dpiValueChange(int dpiIndex, string dpiData)
    signal dpiSelectChange(int dpiIndex)
    signal openColorBar(int dpiSelect, string dpiColor)
    signal dpiColorChange(string cl0, string cl1, string cl2, string cl3, string cl4, string cl5)
    signal is541dpicolorChange

    title: mainIten.mainLang[3] ?? ""
    fullHeight: 251

    onDpiValueChange: sendDpiSet()
    onDpiSelectChange: {
        ui_View.ui_11H_SetDPISelect(valueForDpiSelect(false))
        sendDpiSet()
    }
    onDpiColorChange: {
        var colours = get541dpicolordata()
        ui_View.ui_10H_SetLED8StageColor(1, colours)
        ui_View.ui_10H_SetLED8StageColor(1, colours)
    }

    function sendDpiSet() {
        ui_View.ui_11H_SetDPISet(7, dpiValueToDpiSet(), valueForDpi())
    }

    function init(isSendData) {
        max_dpi_val = 10000
        max_dpi_sliderval = 9800

        var values = dpiValue.slice()
        var stored = ui_View.ui_91H_GetDPISet()
        for (var i = 0; i < 8 && stored && i < stored.length; ++i)
            values[i] = Number(stored[i])
        dpiValue = values

        var flags = isSelect.slice()
        var storedFlags = ui_View.ui_91H_GetDPISelect()
        for (i = 0; i < 8 && storedFlags && i < storedFlags.length; ++i)
            flags[i] = Number(storedFlags[i]) !== 0
        isSelect = flags

        var colours = stageColor.slice()
        var numbers = ui_View.ui_90H_GetLED8StageColor(mainIten.is541Tpye ? 0 : 1)
        var names = protocol.colourNames(numbers ? numbers : [])
        for (i = 0; i < names.length; ++i)
            colours[i] = names[i]
        stageColor = colours

        for (i = 0; i < sliders.count; ++i)
            sliders.itemAt(i).showValue(dpiValue[i])

        if (isSendData) {
            dpiSelectChange(0)
            ui_View.ui_10H_SetLED8StageColor(1, get541dpicolordata())
        }
    }

    function valueForDpi() {
        return dpiValue.slice()
    }

    // The enable flags as a list of 0 and 1, or as the mask the mouse takes.
    function valueForDpiSelect(isforbyte) {
        if (isforbyte)
            return protocol.stageMask(isSelect)
        return isSelect.map(function (selected) { return selected ? 1 : 0 })
    }

    // The 553 family's sensor code of each stage.
    function dpiValueToDpiSet() {
        return protocol.stageCodes(dpiValue, isSelect)
    }

    // The 541 family's register value of each stage.
    function get541dpiValueData() {
        return protocol.stageRegisters(dpiValue)
    }

    // R, G, B of each stage.
    function get541dpicolordata() {
        return protocol.colourBytes(stageColor)
    }

    function setColor(colour) {
        if (selectRect < 0 || selectRect > 7)
            return
        var colours = stageColor.slice()
        colours[selectRect] = String(colour)
        stageColor = colours
        if (mainIten.is541Tpye)
            is541dpicolorChange()
        else
            dpiColorChange(colours[0], colours[1], colours[2], colours[3], colours[4], colours[5])
    }

    // The x of an item of that width centred under stage i's track, on a whole pixel.
    function underTrack(i, width) {
        return Math.round(firstTrackX + i * stagePitch + (7 - width) / 2)
    }

    function setStageValue(index, value) {
        var values = dpiValue.slice()
        values[index] = value
        dpiValue = values
    }

    function toggleStage(index) {
        var flags = isSelect.slice()
        flags[index] = !flags[index]
        isSelect = flags
        clickDpiSetting()
        dpiSelectChange(index)
    }

    SkinImage {
        objectName: "dpiBackground"
        width: 242
        height: 233
        skin: mainIten.dpiSettingDpiBg
    }

    Item {
        id: sliderRow
        y: 12
        width: 242
        height: 170

        Repeater {
            id: sliders
            model: dpiSetting.dpiCount

            DpiSlider {
                required property int index
                objectName: "dpiSlider" + index
                x: dpiSetting.underTrack(index, width)
                onSliderMove: (value) => {
                    dpiSetting.setStageValue(index, value)
                    dpiSetting.dpiValueChange(index, String(value))
                }
                onPressedChanged: {
                    panelRight.interactive = !pressed
                    if (pressed)
                        dpiSetting.clickDpiSetting()
                }
                Component.onCompleted: showValue(dpiSetting.dpiValue[index])
            }
        }
    }

    Item {
        id: enableRow
        anchors.top: sliderRow.bottom
        anchors.topMargin: 20
        width: 242
        height: 14

        Repeater {
            model: dpiSetting.dpiCount

            SkinImage {
                required property int index
                objectName: "dpiStage" + index
                x: dpiSetting.underTrack(index, width)
                width: 22
                height: 14
                skin: dpiSetting.isSelect[index] ? mainIten["dpiSettingStageOn" + Math.min(index, 4)]
                                                 : mainIten["dpiSettingStageOff" + Math.min(index, 4)]

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -3
                    onClicked: dpiSetting.toggleStage(parent.index)
                }
            }
        }
    }

    Item {
        anchors.top: enableRow.bottom
        anchors.topMargin: 6
        width: 242
        height: 8

        Repeater {
            model: 8

            Rectangle {
                required property int index
                objectName: "dpiColor" + index
                x: dpiSetting.underTrack(index, width)
                width: 8
                height: 8
                visible: index < 4 || index < dpiSetting.dpiCount
                color: dpiSetting.stageColor[index]
                border.width: 1
                border.color: "#c0c0c0"

                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        dpiSetting.selectRect = parent.index
                        dpiSetting.openColorBar(parent.index, dpiSetting.stageColor[parent.index])
                    }
                }
            }
        }
    }

    // One stage's slider: a track with a fill whose height gives the value, a knob on top of the
    // fill and the value in a box under the track.
    component DpiSlider: Item {
        id: slider

        readonly property int fillBottom: 162
        readonly property int fillRange: 154
        // Height of the fill, 0 to 154.
        property real fill: 0
        property int value: 200
        readonly property bool pressed: trackArea.pressed || knobArea.pressed

        signal sliderMove(int value)

        function valueForFill(h) {
            return Math.trunc((9800 * h / fillRange + 200) / 100) * 100
        }

        // Shows a stored value as it is.
        function showValue(v) {
            value = v
            fill = Math.max(0, Math.min(fillRange, (v - 250) * fillRange / 9800))
        }

        width: 7
        height: 170

        SkinImage {
            width: 7
            height: 170
            skin: mainIten.dpiSettingTrack
        }

        Rectangle {
            x: 0
            y: slider.fillBottom - slider.fill
            width: 7
            height: slider.fill
            gradient: Gradient {
                GradientStop { position: 0.0; color: "#f88600" }
                GradientStop { position: 1.0; color: "#fe0000" }
            }
        }

        MouseArea {
            id: trackArea
            width: 7
            height: 170
            onPressed: (mouse) => {
                var top = mouse.y < 8 ? 0 : Math.min(mouse.y - 8, slider.fillRange)
                slider.fill = slider.fillRange - top
                slider.value = slider.valueForFill(slider.fill)
                slider.sliderMove(slider.value)
            }
        }

        SkinImage {
            id: knob
            objectName: "knob"
            x: (7 - width) / 2
            y: slider.fillBottom - slider.fill - height / 2
            width: 12
            height: 12
            skin: mainIten.xySettingKnob

            MouseArea {
                id: knobArea

                property real pressY
                property real pressFill

                anchors.fill: parent
                onPressed: (mouse) => {
                    pressY = mapToItem(slider, mouse.x, mouse.y).y
                    pressFill = slider.fill
                }
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return
                    var dy = mapToItem(slider, mouse.x, mouse.y).y - pressY
                    slider.fill = Math.max(0, Math.min(slider.fillRange, pressFill - dy))
                    slider.value = slider.valueForFill(slider.fill)
                }
                onReleased: slider.sliderMove(slider.value)
            }
        }

        Rectangle {
            objectName: "valueBox"
            x: (7 - width) / 2
            y: 172
            width: 24
            height: 10
            color: "black"
            border.width: 1
            border.color: "#535353"
            radius: 2

            Text {
                objectName: "valueText"
                anchors.centerIn: parent
                text: slider.value
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: 8
            }
        }
    }
}
