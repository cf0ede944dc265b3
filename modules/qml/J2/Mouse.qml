import QtQuick
import "../basic"

// The picture of the mouse, from the top or from the side, with one overlay per shown button;
// the selected button's overlay glows. It has no click areas of its own but the two view
// buttons.
Item {
    id: mouse

    // The button under discussion, -1 for none.
    property int selectKey: -1
    // How many of the nine buttons this mouse has.
    property int keyCount: 6
    property bool isTopView: true

    // Overlay positions in window pixels, per view, buttons 0 to 8.
    readonly property var topPositions: [[371, 82], [547, 82], [507, 178], [345, 248], [345, 319],
                                         [505, 251], [355, 350], [507, 233], [507, 263]]
    readonly property var sidePositions: [[378, 190], [325, 194], [415, 297], [465, 320],
                                          [510, 310], [479, 127], [558, 310], [473, 184],
                                          [500, 184]]

    SkinImage {
        objectName: "topView"
        x: (mouse.width - width) / 2
        y: 72
        visible: mouse.isTopView
        skin: mainIten.mouseTopView
    }

    // Its bottom edge stands 276 px above the window's, where the side overlays line up.
    SkinImage {
        objectName: "sideView"
        x: (mouse.width - width) / 2
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 276
        visible: !mouse.isTopView
        skin: mainIten.mouseSideView
    }

    Repeater {
        model: 9

        SkinImage {
            required property int index
            readonly property string view: mouse.isTopView ? "Top" : "Side"
            readonly property var position: (mouse.isTopView ? mouse.topPositions
                                                             : mouse.sidePositions)[index]

            objectName: "overlay" + index
            x: position[0]
            y: position[1]
            visible: index < mouse.keyCount
            skin: mainIten["mouse" + view + "Button" + index
                           + (mouse.selectKey === index ? "Selected" : "")]
        }
    }

    Row {
        y: 525
        anchors.horizontalCenter: parent.horizontalCenter

        ViewButton {
            objectName: "topViewButton"
            label: mainIten.mainLang[17] ?? ""
            active: mouse.isTopView
            onClicked: mouse.showView(true)
        }

        ViewButton {
            objectName: "sideViewButton"
            label: mainIten.mainLang[18] ?? ""
            active: !mouse.isTopView
            onClicked: mouse.showView(false)
        }
    }

    function showView(top) {
        isTopView = top
        mainIten.focusControl()
    }

    component ViewButton: Item {
        id: viewButton

        property string label
        property bool active

        signal clicked

        width: mainIten.language === 2 ? 90 : 62
        height: 24

        SkinImage {
            anchors.fill: parent
            skin: viewButton.active ? mainIten.mouseViewButtonSelected
                : viewArea.containsMouse ? mainIten.mouseViewButtonHover
                : mainIten.mouseViewButtonNormal
        }

        Text {
            objectName: "label"
            anchors.centerIn: parent
            text: viewButton.label
            color: viewButton.active ? "#fa6726" : mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontMinSize
            font.bold: true
        }

        MouseArea {
            id: viewArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: viewButton.clicked()
        }
    }
}
