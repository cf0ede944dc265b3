import QtQuick
import "../basic"

// The lighting panel of the right column: the effect choice and, on the 553 family, one level
// slider per effect. The panel only emits setLED with its own numbers; the root turns them into
// the device's values and sends them.
Frame {
    id: lightControl

    // 0 Static, 1 Breath, 2 Neon, 3 Streamer, 4 Disable.
    property int selModel: 0
    // The labels of the five choices; init takes them from the main table.
    property var labels: ["", "", "", "", ""]
    readonly property bool hasSliders: !mainIten.is541Tpye
    // Beside the sliders each choice stands level with its own slider, its label in the room
    // left of them.
    readonly property int sliderX: 104
    readonly property int sliderPitch: 33

    signal setLED(int effect, int option1, int option2)
    signal clickLightControl

    title: mainIten.mainLang[4] ?? ""
    fullHeight: 156

    // The effect number of a choice: Static 1, Breath 2, Neon 3, Streamer 4, Disable 0.
    function effectOf(choice) {
        return choice >= 0 && choice <= 3 ? choice + 1 : 0
    }

    function slider(index) {
        return sliderRepeater.itemAt(index)
    }

    // Chooses an effect and sends it with the level of its slider; Disable goes with the
    // Streamer slider's level.
    function choose(choice) {
        selModel = choice
        setLED(effectOf(choice), slider(choice <= 3 ? choice : 3).value, 2)
    }

    function init(isSendData) {
        labels = [mainIten.mainLang[5] ?? "", mainIten.mainLang[6] ?? "",
                  mainIten.mainLang[7] ?? "", mainIten.mainLang[8] ?? "",
                  mainIten.mainLang[32] ?? ""]

        // A record that lacks numbers (nothing stored yet) reads as Disable at full level.
        var record = mainIten.toArray(ui_View.ui_8DH_GetRGBLedEffect())
        var effect = record.length > 0 ? Number(record[0]) : 0
        var option1 = record.length > 1 ? Number(record[1]) : 4
        var option2 = record.length > 2 ? Number(record[2]) : 2
        mainIten.lightMode = effect

        for (var i = 0; i < 4; ++i)
            slider(i).value = 4
        if (effect >= 1 && effect <= 4) {
            selModel = effect - 1
            slider(selModel).value = Math.max(0, Math.min(4, option1))
        } else {
            selModel = 4
        }
        if (isSendData)
            setLED(effect, option1, option2)
    }

    Column {
        id: choices
        x: mainIten.is541Tpye ? 40 : 9
        y: mainIten.is541Tpye ? 12 : 15
        spacing: lightControl.hasSliders ? lightControl.sliderPitch - 12 : 10

        Repeater {
            model: 5

            Item {
                id: radio

                required property int index

                objectName: "lightChoice" + index
                width: (lightControl.hasSliders ? lightControl.sliderX : lightControl.width)
                       - 4 - choices.x
                height: 12
                visible: index < 4 || mainIten.is541Tpye

                SkinImage {
                    id: tick
                    width: 12
                    height: 12
                    skin: lightControl.selModel === radio.index ? mainIten.lightControlRadioOn
                                                                 : mainIten.lightControlRadioOff
                }

                FitText {
                    id: label
                    anchors.left: tick.right
                    anchors.leftMargin: 10
                    anchors.verticalCenter: tick.verticalCenter
                    width: radio.width - tick.width - 10
                    text: lightControl.labels[radio.index]
                }

                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -6
                    onClicked: {
                        lightControl.choose(radio.index)
                        lightControl.clickLightControl()
                    }
                }
            }
        }
    }

    Column {
        x: lightControl.sliderX
        y: 15
        spacing: lightControl.sliderPitch - 12
        visible: lightControl.hasSliders

        Repeater {
            id: sliderRepeater
            model: 4

            Item {
                id: levelSlider

                required property int index
                // The level, 0 to 4.
                property int value: 4
                property int pressValue: 4
                property bool dragged: false

                // The knob centres of levels 0 to 4 on the level image.
                readonly property var centres: [4, 34, 63, 93, 122]

                function levelAt(x) {
                    var level = 0
                    while (level < 4 && x >= centres[level + 1])
                        ++level
                    return level
                }

                function send() {
                    lightControl.setLED(lightControl.effectOf(index), value, 2)
                }

                objectName: "lightSlider" + index
                width: 128
                height: 12
                enabled: lightControl.selModel === index
                opacity: enabled ? 1.0 : 0.5

                SkinImage {
                    width: 128
                    height: 12
                    skin: [mainIten.lightControlLightLevel0, mainIten.lightControlLightLevel1,
                           mainIten.lightControlLightLevel2, mainIten.lightControlLightLevel3,
                           mainIten.lightControlLightLevel4][levelSlider.value]
                }

                SkinImage {
                    objectName: "knob"
                    x: levelSlider.centres[levelSlider.value] - width / 2
                    width: 12
                    height: 12
                    skin: mainIten.xySettingKnob
                }

                // Brightness under the Static slider, speed under the others.
                SkinImage {
                    y: 12
                    width: 128
                    height: 10
                    skin: levelSlider.index === 0 ? mainIten.lightControlOptionText1
                                                  : mainIten.lightControlOptionText0
                }

                MouseArea {
                    anchors.fill: parent
                    onPressed: (mouse) => {
                        levelSlider.pressValue = levelSlider.value
                        levelSlider.dragged = false
                        panelRight.interactive = false
                    }
                    onPositionChanged: (mouse) => {
                        if (!pressed)
                            return
                        levelSlider.dragged = true
                        levelSlider.value = levelSlider.levelAt(mouse.x)
                    }
                    onReleased: (mouse) => {
                        panelRight.interactive = true
                        var level = levelSlider.levelAt(mouse.x)
                        if (levelSlider.dragged) {
                            levelSlider.value = level
                            if (level !== levelSlider.pressValue)
                                levelSlider.send()
                            return
                        }
                        if (level !== levelSlider.value) {
                            levelSlider.value = level
                            levelSlider.send()
                        }
                        lightControl.clickLightControl()
                    }
                    onCanceled: panelRight.interactive = true
                }
            }
        }
    }
}
