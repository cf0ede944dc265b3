import QtQuick
import "../basic"

// The key capture: shows the name of the last key pressed or released anywhere on the desktop;
// OK gives that key to the selected button. A button takes one key, so a chord such as
// Ctrl + A gives its last key; the dialog says so.
SkinImage {
    id: singleKey

    // The name of the key captured in this opening, "" before a key.
    property string keyText: ""

    signal closeSure

    width: 400
    height: 300
    visible: false
    skin: mainIten.indexSingleKeyBg

    // Fed by the root while the dialog is visible.
    function detectKeyboard(isDown, usbCode) {
        keyText = _KeyCodeString.keycodeTostr(usbCode)
    }

    function accept() {
        if (keyText !== "") {
            var code = protocol.keyCode(_KeyCodeString.strTokeycode(keyText))
            keyMatrixMain.modifyData(mouseMain.selectKey, code[0], code[1], code[2], code[3])
            keyMatrixMain.refreashUI()
        }
        closeSure()
    }

    onVisibleChanged: {
        if (visible)
            keyText = ""
    }

    PopupContent {
        sourceComponent: Item {
            // Keeps clicks from the mask below.
            MouseArea {
                anchors.fill: parent
            }

            Text {
                x: 13
                height: 30
                verticalAlignment: Text.AlignVCenter
                text: macroKeyMain.macroKeyLang[7] ?? ""
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontNormalSize
            }

            CloseButton {
                objectName: "singleKeyClose"
                x: 360
                y: 8
                onClicked: singleKey.closeSure()
            }

            // Centred over the key box where the dialog has room, else kept 16 px from its edge.
            FitText {
                objectName: "singleKeyPrompt"
                anchors.bottom: keyBox.top
                anchors.bottomMargin: 8
                x: Math.max(16, keyBox.x + (keyBox.width - width) / 2)
                width: Math.min(implicitWidth, singleKey.width - 32)
                text: macroKeyMain.macroKeyLang[8] ?? ""
            }

            Text {
                objectName: "singleKeyHint"
                x: 16
                anchors.top: keyBox.bottom
                anchors.topMargin: 10
                width: singleKey.width - 32
                wrapMode: Text.Wrap
                text: macroKeyMain.macroKeyLang[11] ?? ""
                color: mainIten.fontColor
                font.family: mainIten.fontFamily
                font.pixelSize: mainIten.fontMinSize
            }

            Rectangle {
                id: keyBox
                x: 74
                y: 128
                width: 78
                height: 16
                color: "#161616"
                border.width: 1
                border.color: "#626262"

                Text {
                    objectName: "singleKeyText"
                    anchors.centerIn: parent
                    text: singleKey.keyText
                    color: mainIten.fontColor
                    font.family: mainIten.fontFamily
                    font.pixelSize: mainIten.fontMinSize
                }
            }

            SaveButton {
                id: okButton
                objectName: "singleKeyOk"
                anchors.right: parent.right
                anchors.rightMargin: 64
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                label: macroKeyMain.macroKeyLang[5] ?? ""
                onClicked: singleKey.accept()
            }

            SaveButton {
                objectName: "singleKeyCancel"
                anchors.left: okButton.right
                anchors.leftMargin: 4
                anchors.bottom: okButton.bottom
                label: macroKeyMain.macroKeyLang[6] ?? ""
                onClicked: singleKey.closeSure()
            }
        }
    }
}
