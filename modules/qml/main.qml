import QtQuick
import "basic"
import "J2"
import "common"
import "common/englishStrings.js" as Strings

// The root of the scene: one 1000 x 640 surface without a system frame. Every panel is on screen
// at once; the larger editors open as pop-ups over a darkening mask. The host calls initUI, run,
// detectKeyboard, detectMouse and setProtectUI by name; everything the scene asks of the program
// goes through ui_View and ui_Ctl.
Item {
    id: mainIten
    objectName: "mainIten"
    width: 1000
    height: 640
    visible: false

    property bool is541Tpye: false
    property int language: 1
    property bool isPowerOn: false
    property int lightMode: -1
    property bool isScrollRateFocus: false
    property var mainLang: Strings.mainLang.slice()
    property string fontFamily: "微软雅黑"
    property int fontNormalSize: 12
    property int fontMiddleSize: 14
    property int fontMaxSize: 16
    property int fontMinSize: 10
    property color fontColor: "#ffffff"
    property int animation_speed: 300
    property int skin_No: 1
    property url sourceBackground: "qrc:/modules/img/background.png"

    // Set when the profile manager switched profiles; the device is brought up to date when the
    // manager closes.
    property bool isProfileChange: false

    // The skin images, one property per image.
    property url indexMainLogo: skinImage("index", "mainLogo")
    property url indexPowerOnLogo: skinImage("index", "powerOnLogo")
    property url indexHelp: skinImage("index", "help")
    property url indexHelpHover: skinImage("index", "helpHover")
    property url indexMinimize: skinImage("index", "minimize")
    property url indexMinimizeHover: skinImage("index", "minimizeHover")
    property url indexClose: skinImage("index", "close")
    property url indexCloseHover: skinImage("index", "closeHover")
    property url indexResetNormal: skinImage("index", "resetNormal")
    property url indexResetHover: skinImage("index", "resetHover")
    property url indexResetPressed: skinImage("index", "resetPressed")
    property url indexSaveNormal: skinImage("index", "saveNormal")
    property url indexSaveHover: skinImage("index", "saveHover")
    property url indexSavePressed: skinImage("index", "savePressed")
    property url indexScrollTrack: skinImage("index", "scrollTrack")
    property url indexMacroKeyBg: skinImage("index", "macroKeyBg")
    property url indexSingleKeyBg: skinImage("index", "singleKeyBg")
    property url indexSureBg: skinImage("index", "sureBg")
    property url indexInsertKeyBg: skinImage("index", "insertKeyBg")
    property url indexCancelRecordBg: skinImage("index", "cancelRecordBg")
    property url indexTickOn: skinImage("index", "tickOn")
    property url indexTickOff: skinImage("index", "tickOff")

    property url mouseTopView: skinImage("mouse", "topView")
    property url mouseSideView: skinImage("mouse", "sideView")
    property url mouseTopButton0: skinImage("mouse", "topButton0")
    property url mouseTopButton0Selected: skinImage("mouse", "topButton0Selected")
    property url mouseTopButton1: skinImage("mouse", "topButton1")
    property url mouseTopButton1Selected: skinImage("mouse", "topButton1Selected")
    property url mouseTopButton2: skinImage("mouse", "topButton2")
    property url mouseTopButton2Selected: skinImage("mouse", "topButton2Selected")
    property url mouseTopButton3: skinImage("mouse", "topButton3")
    property url mouseTopButton3Selected: skinImage("mouse", "topButton3Selected")
    property url mouseTopButton4: skinImage("mouse", "topButton4")
    property url mouseTopButton4Selected: skinImage("mouse", "topButton4Selected")
    property url mouseTopButton5: skinImage("mouse", "topButton5")
    property url mouseTopButton5Selected: skinImage("mouse", "topButton5Selected")
    property url mouseTopButton6: skinImage("mouse", "topButton6")
    property url mouseTopButton6Selected: skinImage("mouse", "topButton6Selected")
    property url mouseTopButton7: skinImage("mouse", "topButton7")
    property url mouseTopButton7Selected: skinImage("mouse", "topButton7Selected")
    property url mouseTopButton8: skinImage("mouse", "topButton8")
    property url mouseTopButton8Selected: skinImage("mouse", "topButton8Selected")
    property url mouseSideButton0: skinImage("mouse", "sideButton0")
    property url mouseSideButton0Selected: skinImage("mouse", "sideButton0Selected")
    property url mouseSideButton1: skinImage("mouse", "sideButton1")
    property url mouseSideButton1Selected: skinImage("mouse", "sideButton1Selected")
    property url mouseSideButton2: skinImage("mouse", "sideButton2")
    property url mouseSideButton2Selected: skinImage("mouse", "sideButton2Selected")
    property url mouseSideButton3: skinImage("mouse", "sideButton3")
    property url mouseSideButton3Selected: skinImage("mouse", "sideButton3Selected")
    property url mouseSideButton4: skinImage("mouse", "sideButton4")
    property url mouseSideButton4Selected: skinImage("mouse", "sideButton4Selected")
    property url mouseSideButton5: skinImage("mouse", "sideButton5")
    property url mouseSideButton5Selected: skinImage("mouse", "sideButton5Selected")
    property url mouseSideButton6: skinImage("mouse", "sideButton6")
    property url mouseSideButton6Selected: skinImage("mouse", "sideButton6Selected")
    property url mouseSideButton7: skinImage("mouse", "sideButton7")
    property url mouseSideButton7Selected: skinImage("mouse", "sideButton7Selected")
    property url mouseSideButton8: skinImage("mouse", "sideButton8")
    property url mouseSideButton8Selected: skinImage("mouse", "sideButton8Selected")
    property url mouseViewButtonNormal: skinImage("mouse", "viewButtonNormal")
    property url mouseViewButtonHover: skinImage("mouse", "viewButtonHover")
    property url mouseViewButtonSelected: skinImage("mouse", "viewButtonSelected")

    property url xySettingXy0: skinImage("xySetting", "xy0")
    property url xySettingXy1: skinImage("xySetting", "xy1")
    property url xySettingXy2: skinImage("xySetting", "xy2")
    property url xySettingXy3: skinImage("xySetting", "xy3")
    property url xySettingXy4: skinImage("xySetting", "xy4")
    property url xySettingXy5: skinImage("xySetting", "xy5")
    property url xySettingXy6: skinImage("xySetting", "xy6")
    property url xySettingXy7: skinImage("xySetting", "xy7")
    property url xySettingXy8: skinImage("xySetting", "xy8")
    property url xySettingXy9: skinImage("xySetting", "xy9")
    property url xySettingKnob: skinImage("xySetting", "knob")
    property url xySettingNumberPlate: skinImage("xySetting", "numberPlate")

    property url profileProfileNormal: skinImage("profile", "profileNormal")
    property url profileProfileHover: skinImage("profile", "profileHover")
    property url profileProfileSelected: skinImage("profile", "profileSelected")
    property url profileProfileBg: skinImage("profile", "profileBg")
    property url profileIconNew: skinImage("profile", "iconNew")
    property url profileIconEdit: skinImage("profile", "iconEdit")
    property url profileIconCopy: skinImage("profile", "iconCopy")
    property url profileIconDelete: skinImage("profile", "iconDelete")
    property url profileIconSetting: skinImage("profile", "iconSetting")
    property url profileClose: skinImage("profile", "close")
    property url profileCloseHover: skinImage("profile", "closeHover")

    property url lightControlLightLevel0: skinImage("lightControl", "lightLevel0")
    property url lightControlLightLevel1: skinImage("lightControl", "lightLevel1")
    property url lightControlLightLevel2: skinImage("lightControl", "lightLevel2")
    property url lightControlLightLevel3: skinImage("lightControl", "lightLevel3")
    property url lightControlLightLevel4: skinImage("lightControl", "lightLevel4")
    property url lightControlRadioOn: skinImage("lightControl", "radioOn")
    property url lightControlRadioOff: skinImage("lightControl", "radioOff")
    property url lightControlOptionText0: skinImage("lightControl", "optionText0")
    property url lightControlOptionText1: skinImage("lightControl", "optionText1")
    property url lightControlOptionText2: skinImage("lightControl", "optionText2")

    property url dpiSettingDpiBg: skinImage("dpiSetting", "dpiBg")
    property url dpiSettingTrack: skinImage("dpiSetting", "track")
    property url dpiSettingStageOn0: skinImage("dpiSetting", "stageOn0")
    property url dpiSettingStageOn1: skinImage("dpiSetting", "stageOn1")
    property url dpiSettingStageOn2: skinImage("dpiSetting", "stageOn2")
    property url dpiSettingStageOn3: skinImage("dpiSetting", "stageOn3")
    property url dpiSettingStageOn4: skinImage("dpiSetting", "stageOn4")
    property url dpiSettingStageOff0: skinImage("dpiSetting", "stageOff0")
    property url dpiSettingStageOff1: skinImage("dpiSetting", "stageOff1")
    property url dpiSettingStageOff2: skinImage("dpiSetting", "stageOff2")
    property url dpiSettingStageOff3: skinImage("dpiSetting", "stageOff3")
    property url dpiSettingStageOff4: skinImage("dpiSetting", "stageOff4")
    property url dpiSettingHueBar: skinImage("dpiSetting", "hueBar")
    property url dpiSettingHueKnob: skinImage("dpiSetting", "hueKnob")

    property url reportRateRate125Cn: skinImage("reportRate", "rate125Cn")
    property url reportRateRate250Cn: skinImage("reportRate", "rate250Cn")
    property url reportRateRate500Cn: skinImage("reportRate", "rate500Cn")
    property url reportRateRate1000Cn: skinImage("reportRate", "rate1000Cn")
    property url reportRateRate125En: skinImage("reportRate", "rate125En")
    property url reportRateRate250En: skinImage("reportRate", "rate250En")
    property url reportRateRate500En: skinImage("reportRate", "rate500En")
    property url reportRateRate1000En: skinImage("reportRate", "rate1000En")

    property url mouseRateMouseRate0: skinImage("mouseRate", "mouseRate0")
    property url mouseRateMouseRate1: skinImage("mouseRate", "mouseRate1")
    property url mouseRateMouseRate2: skinImage("mouseRate", "mouseRate2")
    property url mouseRateMouseRate3: skinImage("mouseRate", "mouseRate3")
    property url mouseRateMouseRate4: skinImage("mouseRate", "mouseRate4")
    property url mouseRateMouseRate5: skinImage("mouseRate", "mouseRate5")
    property url mouseRateMouseRate6: skinImage("mouseRate", "mouseRate6")
    property url mouseRateMouseRate7: skinImage("mouseRate", "mouseRate7")
    property url mouseRateMouseRate8: skinImage("mouseRate", "mouseRate8")
    property url mouseRateMouseRate9: skinImage("mouseRate", "mouseRate9")
    property url mouseRateMouseRate10: skinImage("mouseRate", "mouseRate10")

    property url scrollRateRadioOn: skinImage("scrollRate", "radioOn")
    property url scrollRateRadioOff: skinImage("scrollRate", "radioOff")
    property url scrollRateInputBox: skinImage("scrollRate", "inputBox")
    property url scrollRateUp: skinImage("scrollRate", "up")
    property url scrollRateUpHover: skinImage("scrollRate", "upHover")
    property url scrollRateDown: skinImage("scrollRate", "down")
    property url scrollRateDownHover: skinImage("scrollRate", "downHover")

    property url macrosMacroButtonNormal: skinImage("macros", "macroButtonNormal")
    property url macrosMacroButtonHover: skinImage("macros", "macroButtonHover")
    property url macrosMacroButtonPressed: skinImage("macros", "macroButtonPressed")
    property url macrosMacroBg: skinImage("macros", "macroBg")
    property url macrosTickOn: skinImage("macros", "tickOn")
    property url macrosTickOff: skinImage("macros", "tickOff")
    property url macrosKeyDown: skinImage("macros", "keyDown")
    property url macrosKeyUp: skinImage("macros", "keyUp")
    property url macrosDelay: skinImage("macros", "delay")
    property url macrosNewNormal: skinImage("macros", "newNormal")
    property url macrosNewHover: skinImage("macros", "newHover")
    property url macrosNewPressed: skinImage("macros", "newPressed")
    property url macrosRecordNormal: skinImage("macros", "recordNormal")
    property url macrosRecordHover: skinImage("macros", "recordHover")
    property url macrosRecordPressed: skinImage("macros", "recordPressed")
    property url macrosSaveNormal: skinImage("macros", "saveNormal")
    property url macrosSaveHover: skinImage("macros", "saveHover")
    property url macrosSavePressed: skinImage("macros", "savePressed")
    property url macrosMenuBg: skinImage("macros", "menuBg")

    property url gunLengthWarning: skinImage("gun", "lengthWarning")

    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int zoltCode, int x, int y)

    function skinImage(prefix, file) {
        return "qrc:/" + prefix + "/modules/img/skin" + skin_No + "/" + prefix + "/" + file + ".png"
    }

    // A JavaScript array with the elements of a list that the host returned.
    function toArray(list) {
        var array = []
        if (list)
            for (var i = 0; i < list.length; ++i)
                array.push(list[i])
        return array
    }

    // The nine settings panels, in the order in which a profile change brings them up to date.
    function settingPanels() {
        return [keyMatrixMain, xySettingMain, dpiSettingMain, lightControlMain, reprotRateMain,
                reprotRateMain_541, mouseRateMain, doubleRateMain, scrollRateMain]
    }

    function initSettingPanels(isSendData) {
        var panels = settingPanels()
        for (var i = 0; i < panels.length; ++i)
            panels[i].init(isSendData)
    }

    function initUI(is541) {
        if (isPowerOn)
            return
        isPowerOn = true

        setProtectUI(1000)
        visible = true
        is541Tpye = is541

        var langCode = ""
        switch (String(ui_View.getLang())) {
        case "ChineseSimplified":
            language = 1
            langCode = "lang_025044"
            break
        case "Russian":
            language = 2
            langCode = "lang_221025"
            break
        case "ChineseTraditional":
            language = 3
            langCode = "lang_025045"
            break
        default:
            language = 0
        }

        var profileNo = parseInt(ui_View.getProfile())
        profileMain.profileNo = isNaN(profileNo) ? 0 : profileNo
        ui_View.ui_02H_SetCurrentProfile(profileMain.profileNo)

        if (language >= 1 && language <= 3) {
            helpModel.setProperty(1, "label", language === 2 ? "Обновление" : "更新")
            helpModel.setProperty(2, "label", language === 2 ? "Версия:1.0" : "版本:1.0")
            for (var type = 0; type <= 6; ++type) {
                var strings = toArray(ui_View.getGlobalStrings(type, langCode))
                switch (type) {
                case 0: mainLang = strings; break
                case 1: keyMatrixMain.keyMatrixLang = strings; break
                case 2: keyMenuMain.keyMenuLang = strings; break
                case 3: macroEditorMain.macroEditorLang = strings; break
                case 4: gunControlMain.gunControlLang = strings; break
                case 5: macroKeyMain.macroKeyLang = strings; break
                default: break // the host keeps the "other" strings itself
                }
            }
        }

        macroEditorMain.init()
        gunControlMain.init()
        profileMain.init()
        keyMatrixMain.init(false)
        keyMenuMain.init()
        xySettingMain.init(false)
        dpiSettingMain.init(false)
        lightControlMain.init(false)
        reprotRateMain.init(false)
        reprotRateMain_541.init(false)
        mouseRateMain.init(false)
        doubleRateMain.init(false)
        scrollRateMain.init(false)
    }

    function run() {
    }

    function detectKeyboard(isDown, usbCode) {
        msg_KB(isDown, usbCode)
    }

    function detectMouse(isDown, zoltCode, x, y) {
        msg_MS(isDown, zoltCode, x, y)
    }

    // Blocks all input for interval ms behind the busy indicator. A call while the lock runs
    // restarts it only when the interval differs.
    function setProtectUI(interval) {
        busyIndicator.running = true
        ui_View.setEnabled(false)
        protectTimer.interval = interval
        protectTimer.start()
    }

    // Closes the transient pop-ups; every press on the background and every panel click runs it.
    function focusControl() {
        if (isScrollRateFocus) {
            scrollRateMain.textInputFocus = false
            isScrollRateFocus = false
        }
        if (keyMenuMain.visible) {
            keyMenuMain.visible = false
            mouseMain.selectKey = -1
        }
        colorBar.visible = false
        helpMenu.visible = false
    }

    // The 541 family's parameter block: every setting in 64 numbers.
    function setParameter0(isKeyChange, isDpiChange) {
        var block = [reprotRateMain_541.reportValue, ui_View.ui_8BH_GetCurrentDPIStage(), lightMode,
                     dpiSettingMain.valueForDpiSelect(true)]
        var dpiValues = dpiSettingMain.get541dpiValueData()
        for (var i = 0; i < 6; ++i)
            block.push(dpiValues[i])
        var colours = toArray(dpiSettingMain.get541dpicolordata())
        for (i = 0; i < 18; ++i)
            block.push(colours[i])
        var keys = keyMatrixMain.get541keydata()
        for (i = 0; i < 35; ++i)
            block.push(keys[i])
        block.push((isKeyChange ? 0x02 : 0) | (isDpiChange ? 0x01 : 0))

        ui_View.ui_10H_SetLED8StageColor(0, colours)
        ui_View.ui_02H_SetParameter0(block)
    }

    // Sends a lighting choice of the lighting panel: effect 1 Static, 2 Breath, 3 Neon,
    // 4 Streamer, anything else off; option1 is the level 0 to 4. The panel's own numbers are
    // stored beside the device values; the 541 family takes them in its parameter block.
    function setLightEffect(effect, option1, option2) {
        var configs = [effect, option1, option2]
        lightMode = effect
        // Per effect: the device effect, then option 1 and option 2 as a fixed number or as a
        // list by level.
        var speeds = [1, 2, 3, 6, 10]
        var device = { 1: [1, [0, 10, 50, 100, 250], 1],
                       2: [3, 1, speeds],
                       3: [5, 250, speeds],
                       4: [4, 1, speeds] }[effect]
        function option(value) {
            if (!Array.isArray(value))
                return value
            return value[option1] === undefined ? 1 : value[option1]
        }
        var e = 0, o1 = 1, o2 = 1
        if (device !== undefined) {
            e = device[0]
            o1 = option(device[1])
            o2 = option(device[2])
        }
        if (effect === 1 && option1 === 0)
            ui_View.ui_0DH_SetRGBLedEffect(1, 0, 0, configs)
        else
            ui_View.ui_0DH_SetRGBLedEffect(e, o1, o2, configs)
        if (is541Tpye)
            setParameter0(false, false)
    }

    function switchProfile(tmpProfileNo) {
        if (tmpProfileNo === profileMain.profileNo)
            return
        profileMain.profileNo = tmpProfileNo
        ui_View.ui_02H_SetCurrentProfile(tmpProfileNo)
        isProfileChange = true
        initSettingPanels(false)
    }

    function closeProfiles() {
        if (!isProfileChange)
            return
        setProtectUI(1200)
        isProfileChange = false
        if (is541Tpye)
            setParameter0(true, true)
        else
            initSettingPanels(true)
    }

    function resetFactory() {
        factorysure.visible = false
        mainMask.visible = false
        setProtectUI(1000)
        ui_View.resetProfile(profileMain.profileNo)
        if (is541Tpye) {
            initSettingPanels(false)
            setParameter0(true, true)
        } else {
            initSettingPanels(true)
        }
    }

    // Applies the eight hexadecimal digits of a function code to the selected button.
    function applyMenuCommand(menuStr) {
        var bytes = []
        for (var i = 0; i < 4; ++i)
            bytes.push(parseInt(menuStr.substr(2 * i, 2), 16))
        keyMatrixMain.modifyData(mouseMain.selectKey, bytes[0], bytes[1], bytes[2], bytes[3])
        keyMatrixMain.refreashUI()
        keyMenuMain.visible = false
        mouseMain.selectKey = -1
    }

    function closeKeyDialog(dialog) {
        dialog.visible = false
        mouseMain.selectKey = -1
        mainMask.visible = false
    }

    function openCentred(popup) {
        popup.x = (width - popup.width) / 2
        popup.y = (height - popup.height) / 2
        popup.visible = true
        mainMask.visible = true
    }

    onMsg_KB: (isDown, usbCode) => {
        if (macroEditorMain.isInputting)
            macroEditorMain.detectKeyboard(isDown, usbCode)
        if (macroEditorMain.isInsertting)
            macroEditorMain.detectInput(isDown, usbCode)
        if (singleKeyMain.visible)
            singleKeyMain.detectKeyboard(isDown, usbCode)
    }

    // A button with the look of the dialogs' OK and Cancel.
    component DialogButton: Rectangle {
        id: dialogButton

        property string label

        signal clicked

        width: 88
        height: 25
        color: buttonArea.containsMouse ? "#761212" : "#4f1717"
        border.width: 1
        border.color: "#4e3434"

        Text {
            anchors.centerIn: parent
            text: dialogButton.label
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
        }

        MouseArea {
            id: buttonArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: dialogButton.clicked()
        }
    }

    // Drags the window: passes the pointer's offset from the press point to the host.
    component WindowDragArea: MouseArea {
        property point pressPoint

        signal pressedAt

        anchors.fill: parent
        onPressed: (mouse) => {
            pressPoint = Qt.point(mouse.x, mouse.y)
            pressedAt()
        }
        onPositionChanged: (mouse) => {
            if (!pressed)
                return
            ui_Ctl.onXChanged(mouse.x - pressPoint.x)
            ui_Ctl.onYChanged(mouse.y - pressPoint.y)
        }
    }

    Timer {
        id: protectTimer
        objectName: "protectTimer"
        interval: 1000
        repeat: false
        onTriggered: {
            ui_View.setEnabled(true)
            busyIndicator.running = false
            if (powerOnLogo.visible) {
                powerOnLogo.visible = false
                environment.visible = true
                mainLogo.visible = true
                leftColumn.visible = true
                profileButton.visible = true
                scrollTrack.visible = true
                panelRight.visible = true
                resetButton.visible = true
                menuUp.visible = true
                mouseMain.visible = true
            }
        }
    }

    WindowDragArea {
        id: backgroundArea
        onPressedAt: mainIten.focusControl()
    }

    Image {
        id: powerOnLogo
        objectName: "powerOnLogo"
        anchors.centerIn: parent
        width: 360
        height: 140
        source: mainIten.indexPowerOnLogo
    }

    BusyIndicator {
        id: busyIndicator
        objectName: "busyIndicator"
        anchors.centerIn: parent
        z: 99
    }

    Environment {
        id: environment
        visible: false
    }

    Image {
        id: mainLogo
        x: 18
        y: 32
        width: 200
        height: 60
        visible: false
        source: mainIten.indexMainLogo
    }

    Column {
        id: leftColumn
        x: 18
        y: 106
        spacing: 5
        visible: false

        KeyMatrix {
            id: keyMatrixMain
            objectName: "keyMatrixMain"
            onClickFrame: mainIten.focusControl()
            // The selection stays with the button that the open menu or dialog works on.
            onEnterBtn: (index) => {
                if (!keyMenuMain.visible && !mainMask.visible)
                    mouseMain.selectKey = index
            }
            onLeaveBtn: (index) => {
                if (!keyMenuMain.visible && !mainMask.visible)
                    mouseMain.selectKey = -1
            }
            onClickKeyMatrix: (index) => {
                keyMenuMain.x = keyMatrixMain.getx(index)
                keyMenuMain.y = keyMatrixMain.gety(index)
                keyMenuMain.showControl()
            }
            onIsKeyDataChange: mainIten.setParameter0(true, false)
        }

        Rectangle {
            width: 242
            height: 38
            color: "#b31a1a1a"

            Menu_Down {
                objectName: "macroEditorButton"
                anchors.centerIn: parent
                width: 120
                height: 26
                normalSource: mainIten.macrosMacroButtonNormal
                hoverSource: mainIten.macrosMacroButtonHover
                pressedSource: mainIten.macrosMacroButtonPressed
                label: macroEditorMain.macroEditorLang[0] ?? ""
                onClicked: {
                    mainIten.focusControl()
                    mainIten.openCentred(macroEditorMain)
                }
            }
        }

        ReportRate {
            id: reprotRateMain_541
            objectName: "reprotRateMain_541"
            visible: mainIten.is541Tpye
            onClickFrame: mainIten.focusControl()
            onClickReportRate: mainIten.focusControl()
            onReportValueChanged: {
                ui_View.ui_01H_SetReportRate(reportValue)
                // The panel's init runs for both families; only the 541 family takes the block.
                if (mainIten.is541Tpye)
                    mainIten.setParameter0(false, false)
            }
        }

        XySetting {
            id: xySettingMain
            objectName: "xySettingMain"
            visible: !mainIten.is541Tpye
            onClickFrame: mainIten.focusControl()
            onClickXySetting: mainIten.focusControl()
        }
    }

    Menu_Down {
        id: profileButton
        objectName: "profileButton"
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 6
        width: mainIten.language === 2 ? 120 : 72
        height: 24
        visible: false
        normalSource: mainIten.profileProfileNormal
        hoverSource: mainIten.profileProfileHover
        pressedSource: mainIten.profileProfileSelected
        selected: profileMain.visible
        label: mainIten.mainLang[19] ?? ""
        labelOffset: mainIten.language === 2 ? 20 : 9
        onClicked: {
            profileMain.visible = !profileMain.visible
            mainMask.visible = profileMain.visible
        }
    }

    Image {
        id: scrollTrack
        anchors.right: parent.right
        anchors.rightMargin: 9
        y: 32
        width: 8
        height: 563
        visible: false
        source: mainIten.indexScrollTrack
    }

    Flickable {
        id: panelRight
        objectName: "panelRight"
        x: 734
        y: 32
        width: mainIten.width - 9 - x
        height: Math.min(contentHeight, 563)
        contentWidth: 242
        contentHeight: rightColumn.height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        visible: false

        MouseArea {
            width: panelRight.contentWidth
            height: panelRight.contentHeight
            onClicked: mainIten.focusControl()
        }

        Column {
            id: rightColumn
            spacing: 5

            DpiSetting {
                id: dpiSettingMain
                objectName: "dpiSettingMain"
                onClickFrame: mainIten.focusControl()
                onClickDpiSetting: mainIten.focusControl()
                onDpiValueChange: {
                    if (mainIten.is541Tpye)
                        mainIten.setParameter0(false, true)
                }
                onDpiSelectChange: {
                    if (mainIten.is541Tpye)
                        mainIten.setParameter0(false, true)
                }
                onIs541dpicolorChange: {
                    if (mainIten.is541Tpye)
                        mainIten.setParameter0(false, true)
                }
                onOpenColorBar: (dpiSelect, dpiColor) => colorBar.open(dpiSelect, dpiColor)
            }

            LightControl {
                id: lightControlMain
                objectName: "lightControlMain"
                onClickFrame: mainIten.focusControl()
                onClickLightControl: mainIten.focusControl()
                onSetLED: (effect, option1, option2) => mainIten.setLightEffect(effect, option1,
                                                                               option2)
            }

            ReportRate {
                id: reprotRateMain
                objectName: "reprotRateMain"
                visible: !mainIten.is541Tpye
                onClickFrame: mainIten.focusControl()
                onClickReportRate: mainIten.focusControl()
                onReportValueChanged: ui_View.ui_01H_SetReportRate(reportValue)
            }

            MouseRate {
                id: mouseRateMain
                objectName: "mouseRateMain"
                onClickFrame: mainIten.focusControl()
                onClickMouseRate: mainIten.focusControl()
                onMouseRateChange: (value) => ui_View.setCursorSpeed(value)
            }

            DoubleRate {
                id: doubleRateMain
                objectName: "doubleRateMain"
                onClickFrame: mainIten.focusControl()
                onClickDoubleRate: mainIten.focusControl()
                onDoubleRateChange: (value) => ui_View.setDoubleClickSpeed(value)
            }

            ScrollRate {
                id: scrollRateMain
                objectName: "scrollRateMain"
                onClickFrame: mainIten.focusControl()
                onClickScrollRate: mainIten.focusControl()
                onTextInputFocusChanged: {
                    if (textInputFocus)
                        mainIten.isScrollRateFocus = true
                }
                onLinesChange: (lines) => ui_View.setVerticalScrollLines(lines)
            }
        }

        // The DPI stage colour picker, shown over the DPI panel.
        ColorPicker {
            id: colorBar
            objectName: "colorBar"
            y: 252
            visible: false
        }
    }

    // The right column's scroll thumb, over the track.
    Rectangle {
        id: scrollThumb
        objectName: "scrollThumb"
        x: scrollTrack.x
        y: panelRight.y + panelRight.visibleArea.yPosition * 563
        width: 8
        height: Math.min(panelRight.visibleArea.heightRatio, 1) * 563
        radius: 4
        visible: panelRight.visible
        border.width: 1
        border.color: "#60000000"
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#767676" }
            GradientStop { position: 1.0; color: "#303030" }
        }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: "#20ffffff"
            visible: thumbArea.containsMouse || thumbArea.pressed
        }

        MouseArea {
            id: thumbArea

            property real lastY

            anchors.fill: parent
            hoverEnabled: true
            onPressed: (mouse) => {
                lastY = mapToItem(mainIten, mouse.x, mouse.y).y
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                var pointerY = mapToItem(mainIten, mouse.x, mouse.y).y
                var dy = pointerY - lastY
                lastY = pointerY
                if (dy > 0 && panelRight.atYEnd)
                    return
                var top = panelRight.contentY + dy
                var end = Math.max(0, panelRight.contentHeight - panelRight.height)
                panelRight.contentY = Math.max(0, Math.min(top, end))
            }
        }
    }

    Menu_Down {
        id: resetButton
        objectName: "resetButton"
        x: mainIten.language === 2 ? 870 : 913
        y: 604
        width: mainIten.language === 2 ? 120 : 57
        height: 24
        visible: false
        normalSource: mainIten.indexResetNormal
        hoverSource: mainIten.indexResetHover
        pressedSource: mainIten.indexResetPressed
        label: mainIten.mainLang[26] ?? ""
        onClicked: {
            mainIten.focusControl()
            factorysure.visible = true
            mainMask.visible = true
        }
    }

    Menu_Up {
        id: menuUp
        objectName: "menuUp"
        x: 935
        y: 5
        visible: false
        onBtnClicked: (index) => {
            if (index === 0)
                ui_Ctl.onMinimize()
            else if (index === 1)
                ui_Ctl.onClose()
            else if (index === 2)
                helpMenu.visible = true
        }
    }

    Mouse {
        id: mouseMain
        objectName: "mouseMain"
        anchors.fill: parent
        visible: false
    }

    Rectangle {
        id: mainMask
        objectName: "mainMask"
        anchors.fill: parent
        color: "#90000000"
        visible: false

        WindowDragArea {
            onPressedAt: {
                if (macroEditorMain.visible)
                    macroEditorMain.macroEditorFocus()
                if (profileMain.visible)
                    profileMain.profileEditorFocus()
                if (macroKeyMain.visible)
                    macroKeyMain.macroKeyFocus()
            }
        }
    }

    MacroEditor {
        id: macroEditorMain
        objectName: "macroEditorMain"
        onDeleteMacroSignal: (macroName) => keyMatrixMain.deleteMacroProc(macroName)
    }

    KeyMenu {
        id: keyMenuMain
        objectName: "keyMenuMain"
        onMenuCmd: (menuStr) => mainIten.applyMenuCommand(menuStr)
    }

    ProfileManager {
        id: profileMain
        objectName: "profileMain"
        onChangeProfile: (tmpProfileNo) => mainIten.switchProfile(tmpProfileNo)
        onCloseUI: mainIten.closeProfiles()
    }

    SingleKey {
        id: singleKeyMain
        objectName: "singleKeyMain"
        onCloseSure: mainIten.closeKeyDialog(singleKeyMain)
    }

    MacroKey {
        id: macroKeyMain
        objectName: "macroKeyMain"
        onCloseSure: mainIten.closeKeyDialog(macroKeyMain)
    }

    Image {
        id: factorysure
        objectName: "factorysure"
        x: (640 - height) / 2
        y: (640 - height) / 2
        width: 427
        height: 102
        visible: false
        source: mainIten.indexSureBg

        MouseArea {
            property point pressPoint

            anchors.fill: parent
            onPressed: (mouse) => {
                pressPoint = Qt.point(mouse.x, mouse.y)
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                factorysure.x = Math.max(0, Math.min(factorysure.x + mouse.x - pressPoint.x,
                                                     mainIten.width - factorysure.width))
                factorysure.y = Math.max(0, Math.min(factorysure.y + mouse.y - pressPoint.y,
                                                     mainIten.height - factorysure.height))
            }
        }

        Rectangle {
            id: sureTitleBar
            x: 1
            y: 1
            width: parent.width - 2
            height: 30
            color: "#1e1e1e"

            Text {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: mainIten.mainLang[26] ?? ""
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
                font.bold: true
            }
        }

        Text {
            id: sureText
            anchors.top: sureTitleBar.bottom
            anchors.topMargin: 15
            anchors.left: parent.left
            anchors.leftMargin: 30
            text: mainIten.mainLang[27] ?? ""
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
            font.bold: true
        }

        DialogButton {
            id: sureCancel
            objectName: "sureCancel"
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.top: sureText.bottom
            anchors.topMargin: 6
            label: mainIten.mainLang[29] ?? ""
            onClicked: {
                factorysure.visible = false
                mainMask.visible = false
            }
        }

        DialogButton {
            objectName: "sureOk"
            anchors.right: sureCancel.left
            anchors.rightMargin: 7
            anchors.top: sureCancel.top
            label: mainIten.mainLang[28] ?? ""
            onClicked: mainIten.resetFactory()
        }
    }

    // The recoil presets: data only, never shown.
    GunControl {
        id: gunControlMain
        objectName: "gunControlMain"
    }

    Rectangle {
        id: helpMenu
        objectName: "helpMenu"
        x: 790
        y: 24
        width: 159
        height: 64
        visible: false
        color: "#6f2929"
        border.width: 1
        border.color: "#8f2020"

        ListModel {
            id: helpModel
            objectName: "helpModel"
            // Row 0 is the maker's site, which a click opens.
            ListElement { label: "https://www.torva.example" }
            ListElement { label: "update" }
            ListElement { label: "verison:1.0" }
        }

        ListView {
            anchors.fill: parent
            anchors.margins: 1
            interactive: false
            model: helpModel
            delegate: Rectangle {
                required property int index
                required property string label

                width: 157
                height: 21
                color: rowArea.containsMouse ? "#8f2020" : "transparent"

                Text {
                    anchors.left: parent.left
                    anchors.leftMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: parent.label
                    color: mainIten.fontColor
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontNormalSize
                }

                MouseArea {
                    id: rowArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: {
                        if (parent.index === 0)
                            Qt.openUrlExternally(parent.label)
                        else if (parent.index === 1)
                            ui_View.openUpdateExe()
                        helpMenu.visible = false
                    }
                }
            }
        }
    }

    // The key-name tables.
    KeyCodeString {
        id: _KeyCodeString
        objectName: "_KeyCodeString"
    }
}
