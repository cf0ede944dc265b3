import QtQuick
import "../basic"

// The help menu of the title bar: the maker's site, the updater and the version. Any click
// closes it.
Rectangle {
    id: helpMenu

    width: 159
    height: 64
    visible: false
    color: "#6f2929"
    border.width: 1
    border.color: "#8f2020"

    // Rows 1 and 2 in Russian (language 2) or in Chinese (1 and 3).
    function translate(language) {
        helpModel.setProperty(1, "label", language === 2 ? "Обновление" : "更新")
        helpModel.setProperty(2, "label", language === 2 ? "Версия:1.0" : "版本:1.0")
    }

    ListModel {
        id: helpModel
        objectName: "helpModel"
        // Row 0 is the maker's site, which a click opens.
        ListElement { label: "https://www.torva.example" }
        ListElement { label: "update" }
        ListElement { label: "version:1.0" }
    }

    PopupContent {
        sourceComponent: Item {
            ListView {
                objectName: "helpRows"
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

                    FitText {
                        anchors.left: parent.left
                        anchors.leftMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 12
                        text: parent.label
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
    }
}
