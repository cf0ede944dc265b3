import QtQuick
import "../basic"

// The confirmation of a reset to factory settings. It can be dragged by any point and stays
// wholly inside the window.
SkinImage {
    id: factorySure

    x: (640 - height) / 2
    y: (640 - height) / 2
    width: 427
    height: 102
    visible: false
    skin: mainIten.indexSureBg

    PopupContent {
        sourceComponent: Item {
            MouseArea {
                property point pressPoint

                anchors.fill: parent
                onPressed: (mouse) => {
                    pressPoint = Qt.point(mouse.x, mouse.y)
                }
                onPositionChanged: (mouse) => {
                    if (!pressed)
                        return
                    factorySure.x = Math.max(0, Math.min(factorySure.x + mouse.x - pressPoint.x,
                                                         mainIten.width - factorySure.width))
                    factorySure.y = Math.max(0, Math.min(factorySure.y + mouse.y - pressPoint.y,
                                                         mainIten.height - factorySure.height))
                }
            }

            Rectangle {
                id: titleBar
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
                id: question
                anchors.top: titleBar.bottom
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
                id: cancelButton
                objectName: "sureCancel"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.top: question.bottom
                anchors.topMargin: 6
                label: mainIten.mainLang[29] ?? ""
                onClicked: {
                    factorySure.visible = false
                    mainMask.visible = false
                }
            }

            DialogButton {
                objectName: "sureOk"
                anchors.right: cancelButton.left
                anchors.rightMargin: 7
                anchors.top: cancelButton.top
                label: mainIten.mainLang[28] ?? ""
                onClicked: mainIten.resetFactory()
            }
        }
    }
}
