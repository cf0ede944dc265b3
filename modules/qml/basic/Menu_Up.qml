import QtQuick

// The title-bar buttons: help, minimise and close. They emit btnClicked(2), (0) and (1).
Row {
    id: menuUp

    signal btnClicked(int index)

    spacing: 5

    Repeater {
        model: [
            { "index": 2, "normal": mainIten.indexHelp, "hover": mainIten.indexHelpHover },
            { "index": 0, "normal": mainIten.indexMinimize, "hover": mainIten.indexMinimizeHover },
            { "index": 1, "normal": mainIten.indexClose, "hover": mainIten.indexCloseHover }
        ]

        SkinImage {
            required property var modelData

            width: 15
            height: 15
            skin: area.containsMouse ? modelData.hover : modelData.normal

            MouseArea {
                id: area
                anchors.fill: parent
                hoverEnabled: true
                onClicked: menuUp.btnClicked(parent.modelData.index)
            }
        }
    }
}
