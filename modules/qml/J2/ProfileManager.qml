import QtQuick
import "../basic"

// The profile manager pop-up: up to six profiles to switch between, create, rename, copy,
// delete, import into the current one and export. The root switches the current profile on
// changeProfile and brings the mouse up to date on closeUI.
SkinImage {
    id: profiles

    // The current profile, 0 to 5; the root sets it at start.
    property int profileNo: -1
    // The row whose name is being edited, or -1.
    property int editingRow: -1
    property string editText
    property alias profileModel: rows
    // The row of the current profile, or -1.
    property int selectedRow: -1
    // The context menu, open at menuPosition.
    property bool isMenuOpen: false
    property point menuPosition
    property var menuLabels: ["删除", "编辑", "复制", "加载", "保存"]

    readonly property int maxProfiles: 6

    signal changeProfile(int tmpProfileNo)
    signal closeUI
    signal listViewFocus
    signal doubleClick

    x: 0
    y: 0
    width: 264
    height: 599
    visible: false
    skin: mainIten.profileProfileBg

    function init() {
        let labels = []
        for (let i = 21; i <= 25; ++i)
            labels.push(mainIten.mainLang[i] ?? "")
        menuLabels = labels

        var stored = mainIten.toArray(ui_View.getNameList(2))
        if (stored.length === 2 && String(stored[1]) === "loadervextor")
            stored.pop()
        rows.clear()
        for (var i = 0; i < stored.length; ++i) {
            var entry = String(stored[i])
            rows.append({ "profileName": entry.slice(0, -1),
                          "profileNo": parseInt(entry.slice(-1)) })
        }

        selectedRow = rows.count > 0 ? Math.max(0, rowOfProfile(profileNo)) : -1
        if (mainIten.language === 0 && rows.count > 0) {
            rows.setProperty(0, "profileName", "Standard")
            storeList()
        }
    }

    // Ends a rename in progress and closes the context menu.
    function profileEditorFocus() {
        finishEdit()
        isMenuOpen = false
    }

    function rowOfProfile(number) {
        for (var i = 0; i < rows.count; ++i)
            if (rows.get(i).profileNo === number)
                return i
        return -1
    }

    function hasName(name) {
        for (var i = 0; i < rows.count; ++i)
            if (rows.get(i).profileName === name)
                return true
        return false
    }

    // The lowest profile number that no row uses.
    function freeNumber() {
        for (var number = 0; number < maxProfiles; ++number)
            if (rowOfProfile(number) < 0)
                return number
        return -1
    }

    // The first of base + n, n from 0 to 11, that no row uses.
    function freeName(prefix, suffix) {
        for (var n = 0; n < 12; ++n) {
            var name = prefix + n + suffix
            if (!hasName(name))
                return name
        }
        return prefix + 12 + suffix
    }

    // Stores the list as the host keeps it: each name followed by its number's digit.
    function storeList() {
        let names = []
        for (let i = 0; i < rows.count; ++i)
            names.push(rows.get(i).profileName + rows.get(i).profileNo)
        ui_View.updataNameList(2, names)
    }

    function selectRow(row) {
        selectedRow = row
        changeProfile(rows.get(row).profileNo)
    }

    function appendRow(name, number) {
        rows.append({ "profileName": name, "profileNo": number })
        selectedRow = rows.count - 1
    }

    function newProfile() {
        if (rows.count >= maxProfiles)
            return
        var name = freeName("profile_", "")
        var number = freeNumber()
        appendRow(name, number)
        storeList()
        ui_View.resetProfile(number)
        changeProfile(number)
    }

    function copySelected() {
        if (rows.count >= maxProfiles || selectedRow < 0)
            return
        var source = rows.get(selectedRow)
        var name = freeName(source.profileName + "(", ")")
        var number = freeNumber()
        ui_View.copyProfile(number, source.profileNo)
        appendRow(name, number)
        storeList()
        changeProfile(number)
    }

    // Drops the selected row from the list; the profile's file stays.
    function deleteSelected() {
        if (rows.count <= 1 || selectedRow < 0)
            return
        var row = selectedRow
        rows.remove(row)
        storeList()
        selectRow(Math.min(row, rows.count - 1))
    }

    // Imports a profile file into the current profile, with the macros it carries.
    function loadCurrent() {
        var loaded = ui_View.loadProfile(profileNo)
        ui_View.loadProfileMacroData(profileNo)
        mainIten.sendProfileMacros(false)
        if (!loaded)
            return
        mainIten.initSettingPanels(true)
        macroEditorMain.init()
    }

    // Exports the current profile with the whole macro library.
    function saveCurrent() {
        var names = []
        var macros = macroEditorMain.macroListModel
        for (var i = 0; i < macros.count; ++i)
            names.push(String(macros.get(i).macroName))
        ui_View.saveProfile(profileNo, names)
    }

    function startEdit(row) {
        if (row < 0 || row >= rows.count)
            return
        finishEdit()
        editText = rows.get(row).profileName
        editingRow = row
    }

    function finishEdit() {
        if (editingRow < 0)
            return
        var row = editingRow
        editingRow = -1
        var name = editText
        if (name === "" || hasName(name))
            return
        rows.setProperty(row, "profileName", name)
        storeList()
    }

    function close() {
        profileEditorFocus()
        visible = false
        mainMask.visible = false
        closeUI()
    }

    function runMenu(entry) {
        isMenuOpen = false
        switch (entry) {
        case 0: deleteSelected(); break
        case 1: startEdit(selectedRow); break
        case 2: copySelected(); break
        case 3: loadCurrent(); break
        case 4: saveCurrent(); break
        }
    }

    ListModel {
        id: rows
        objectName: "profileModel"
    }

    PopupContent {
        sourceComponent: Item {
            // Swallows clicks on the dialog; a press outside the row being edited ends the edit.
            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onPressed: profiles.profileEditorFocus()
            }

            Text {
                x: 10
                y: 9
                text: mainIten.mainLang[19] ?? ""
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
                font.bold: true
            }

            SkinImage {
                objectName: "profileClose"
                x: 240
                y: 12
                width: 14
                height: 14
                skin: closeArea.containsMouse ? mainIten.profileCloseHover : mainIten.profileClose

                MouseArea {
                    id: closeArea
                    anchors.fill: parent
                    anchors.margins: -3
                    hoverEnabled: true
                    onClicked: profiles.close()
                }
            }

            ListView {
                objectName: "profileList"
                x: 0
                y: 31
                width: 263
                height: 544
                clip: true
                model: rows
                boundsBehavior: Flickable.StopAtBounds

                delegate: Rectangle {
                    id: row

                    required property int index
                    required property string profileName

                    width: 263
                    height: 18
                    color: profiles.selectedRow === row.index ? "#b03b3b"
                         : rowArea.containsMouse ? "#999999" : "transparent"

                    Text {
                        anchors.left: parent.left
                        anchors.leftMargin: 9
                        anchors.verticalCenter: parent.verticalCenter
                        visible: profiles.editingRow !== row.index
                        text: row.profileName
                        color: mainIten.fontColor
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontNormalSize
                    }

                    MouseArea {
                        id: rowArea
                        anchors.fill: parent
                        acceptedButtons: Qt.LeftButton | Qt.RightButton
                        hoverEnabled: true
                        onPressed: profiles.profileEditorFocus()
                        onClicked: (mouse) => {
                            profiles.listViewFocus()
                            profiles.selectRow(row.index)
                            if (mouse.button === Qt.RightButton) {
                                profiles.menuPosition = mapToItem(profiles, mouse.x, mouse.y)
                                profiles.isMenuOpen = true
                            }
                        }
                        onDoubleClicked: (mouse) => {
                            if (mouse.button !== Qt.LeftButton)
                                return
                            profiles.startEdit(row.index)
                            profiles.doubleClick()
                        }
                    }

                    TextInput {
                        id: nameInput
                        objectName: "profileNameInput"
                        anchors.left: parent.left
                        anchors.leftMargin: 9
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        visible: profiles.editingRow === row.index
                        color: mainIten.fontColor
                        selectionColor: "#8f2020"
                        font.family: mainIten.fontFamily
                        font.pixelSize: mainIten.fontNormalSize
                        onTextEdited: profiles.editText = text
                        onAccepted: profiles.finishEdit()
                        onVisibleChanged: {
                            if (!visible)
                                return
                            text = profiles.editText
                            selectAll()
                            forceActiveFocus()
                        }
                    }
                }
            }

            // New and Delete under the list.
            ProfileAction {
                objectName: "profileNew"
                x: 40
                y: 580
                icon: mainIten.profileIconNew
                label: mainIten.mainLang[20] ?? ""
                onClicked: profiles.newProfile()
            }

            ProfileAction {
                objectName: "profileDelete"
                x: 175
                y: 580
                icon: mainIten.profileIconDelete
                label: mainIten.mainLang[21] ?? ""
                onClicked: profiles.deleteSelected()
            }

            Rectangle {
                objectName: "profileMenu"
                x: profiles.menuPosition.x
                y: profiles.menuPosition.y
                width: 159
                height: 105
                visible: profiles.isMenuOpen
                color: "#6f2929"
                border.width: 1
                border.color: "#8f2020"

                Column {
                    x: 1
                    y: 0
                    Repeater {
                        model: 5

                        Rectangle {
                            id: menuRow

                            required property int index

                            width: 157
                            height: 21
                            color: menuArea.containsMouse ? "#8f2020" : "transparent"

                            Text {
                                anchors.left: parent.left
                                anchors.leftMargin: 6
                                anchors.verticalCenter: parent.verticalCenter
                                text: profiles.menuLabels[menuRow.index]
                                color: mainIten.fontColor
                                font.family: mainIten.fontFamily
                                font.pixelSize: mainIten.fontNormalSize
                            }

                            MouseArea {
                                id: menuArea
                                anchors.fill: parent
                                hoverEnabled: true
                                onClicked: profiles.runMenu(menuRow.index)
                            }
                        }
                    }
                }
            }
        }
    }

    // An icon with a bold label beside it that acts as one button.
    component ProfileAction: Item {
        id: action

        property url icon
        property string label

        signal clicked

        width: iconImage.width + 4 + actionText.implicitWidth
        height: 16

        SkinImage {
            id: iconImage
            width: 16
            height: 16
            skin: action.icon
        }

        Text {
            id: actionText
            anchors.left: iconImage.right
            anchors.leftMargin: 4
            anchors.verticalCenter: iconImage.verticalCenter
            text: action.label
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
            font.bold: true
        }

        MouseArea {
            anchors.fill: parent
            onClicked: action.clicked()
        }
    }
}
