import QtQuick
import "basic"
import "J2"
import "common"
import "common/englishStrings.js" as Strings

// The root of the scene: one 1000 x 640 surface without a system frame. Every panel is on screen
// at once; the larger editors open as pop-ups over a darkening mask. The host calls initUI, run,
// detectKeyboard, detectMouse and setProtectUI by name; everything the scene asks of the program
// goes through ui_View and ui_Ctl. The root holds the layout, the functions the screens share
// and the wiring between the screens; the skin's image table is its base, SkinRoot.
//
// Some names are spelt as the host and the other documents reach them (mainIten, is541Tpye,
// reprotRateMain, factorysure, refreashUI, swichCurDevice on the host's side): keep them so.
SkinRoot {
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
    property url sourceBackground: "qrc:/modules/img/background.png"

    // Read by the program: while true its window keeps keys to itself, so that Enter, Escape
    // and the like are recorded rather than acted on.
    readonly property bool capturingKeys: macroEditorMain.recording || macroEditorMain.isInsertting
                                          || singleKeyMain.visible
    // Set by the program when keys typed elsewhere on the desktop are not recorded, and
    // whether the desktop then keeps its own shortcuts from the window.
    property bool keysInWindowOnly: false
    property bool desktopKeepsShortcuts: true
    // Set when the profile manager switched profiles; the device is brought up to date when the
    // manager closes.
    property bool isProfileChange: false
    // Tests shorten the input locks by this factor; the program keeps the full periods.
    property real protectScale: 1


    signal msg_KB(bool isDown, int usbCode)
    signal msg_MS(bool isDown, int zoltCode, int x, int y)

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
            helpMenu.translate(language)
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
        protectTimer.interval = interval * protectScale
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
    // Uploads the macros bound to the current profile's buttons. An import sends each to its
    // button's number; the binding itself sent it to the macro's list position, which the
    // function code keeps in its fourth byte (09 type button+1 position): asBound sends it there
    // again.
    function sendProfileMacros(asBound) {
        for (var i = 0; i < 16; ++i) {
            var code = toArray(ui_View.getKeydefine(i))
            if (code.length > (asBound ? 3 : 2) && protocol.isMacro(code))
                macroEditorMain.sendMacro(asBound ? Number(code[3]) : i,
                                          ui_View.getMacroKey(protocol.fromStored(code)[2]))
        }
    }

    // The link came back after settings were lost on the way: the current profile goes to the
    // mouse again, its macros included, as a profile switch sends it.
    function resendProfile() {
        if (!isPowerOn)
            return
        setProtectUI(1200)
        sendProfileMacros(true)
        if (is541Tpye)
            setParameter0(true, true)
        else
            initSettingPanels(true)
    }

    function setParameter0(isKeyChange, isDpiChange) {
        var colours = dpiSettingMain.get541dpicolordata()
        var block = protocol.parameterBlock({
            reportRate: reprotRateMain_541.reportValue,
            currentStage: ui_View.ui_8BH_GetCurrentDPIStage(),
            lightMode: lightMode,
            values: dpiSettingMain.valueForDpi(),
            enabled: dpiSettingMain.valueForDpiSelect(false),
            colours: colours,
            buttons: keyMatrixMain.get541keydata(),
            buttonsChanged: isKeyChange,
            stagesChanged: isDpiChange
        })
        ui_View.ui_10H_SetLED8StageColor(0, colours)
        ui_View.ui_02H_SetParameter0(block)
    }

    // Sends a lighting choice of the lighting panel: effect 1 Static, 2 Breath, 3 Neon,
    // 4 Streamer, anything else off; option1 is the level 0 to 4. The panel's own numbers are
    // stored beside the device values; the 541 family takes them in its parameter block.
    function setLightEffect(effect, option1, option2) {
        var configs = [effect, option1, option2]
        lightMode = effect
        var device = protocol.lightEffect(effect, option1)
        ui_View.ui_0DH_SetRGBLedEffect(device[0], device[1], device[2], configs)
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
        var bytes = keyMatrixMain.codeBytes(menuStr)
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

    // Shown first: a pop-up's size may come from its image, which loads once it is shown.
    function openCentred(popup) {
        popup.visible = true
        popup.x = (width - popup.width) / 2
        popup.y = (height - popup.height) / 2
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

    SkinImage {
        id: powerOnLogo
        objectName: "powerOnLogo"
        anchors.centerIn: parent
        width: 360
        height: 140
        skin: mainIten.indexPowerOnLogo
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

    SkinImage {
        id: mainLogo
        x: 18
        y: 32
        width: 200
        height: 60
        visible: false
        skin: mainIten.indexMainLogo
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
        // The label stands right of the picture's icon, which takes its first 22 px.
        width: mainIten.language === 2 ? 120 : 88
        height: 24
        visible: false
        normalSource: mainIten.profileProfileNormal
        hoverSource: mainIten.profileProfileHover
        pressedSource: mainIten.profileProfileSelected
        selected: profileMain.visible
        label: mainIten.mainLang[19] ?? ""
        labelOffset: mainIten.language === 2 ? 20 : 14
        onClicked: {
            profileMain.visible = !profileMain.visible
            mainMask.visible = profileMain.visible
        }
    }

    SkinImage {
        id: scrollTrack
        anchors.right: parent.right
        anchors.rightMargin: 9
        y: 32
        width: 8
        height: 563
        visible: false
        skin: mainIten.indexScrollTrack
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

    ScrollThumb {
        id: scrollThumb
        objectName: "scrollThumb"
        x: scrollTrack.x
        y: panelRight.y + panelRight.visibleArea.yPosition * trackHeight
        flickable: panelRight
        trackHeight: 563
        visible: panelRight.visible
    }

    Menu_Down {
        id: resetButton
        objectName: "resetButton"
        // Clear of the window's corner bracket, which starts 30 px from the right edge.
        x: 913
        y: 604
        width: 57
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

    FactorySure {
        id: factorysure
        objectName: "factorysure"
    }

    // The recoil presets: data only, never shown.
    GunControl {
        id: gunControlMain
        objectName: "gunControlMain"
    }

    HelpMenu {
        id: helpMenu
        objectName: "helpMenu"
        x: 790
        y: 24
    }

    // The key-name tables.
    KeyCodeString {
        id: _KeyCodeString
        objectName: "_KeyCodeString"
    }
}
