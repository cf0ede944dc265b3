import QtQuick

// The frame every settings panel shares: a title bar that collapses and expands the panel,
// and a body below it that holds the panel's content.
Item {
    id: frame

    property string title
    property int fullHeight: 18
    readonly property int bodyHeight: fullHeight - titleBar.height
    property bool isOpen: true
    property color bodyColor: "#b31a1a1a"
    default property alias content: body.data

    signal openCloseMenu
    signal clickFrame

    width: 242
    height: fullHeight
    clip: true

    onOpenCloseMenu: {
        if (collapse.running || expand.running)
            return
        if (isOpen)
            collapse.start()
        else
            expand.start()
    }

    Rectangle {
        id: body
        y: titleBar.height
        width: frame.width
        height: frame.bodyHeight
        color: frame.bodyColor
    }

    Rectangle {
        id: titleBar
        width: 242
        height: 18
        color: "#1a1a1a"

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 7
            anchors.verticalCenter: parent.verticalCenter
            text: frame.title
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
        }

        Text {
            anchors.right: parent.right
            anchors.rightMargin: 7
            anchors.verticalCenter: parent.verticalCenter
            text: "—"
            color: mainIten.fontColor
            font.family: mainIten.fontFamily
            font.pixelSize: mainIten.fontNormalSize
        }

        MouseArea {
            anchors.fill: parent
            onClicked: {
                frame.openCloseMenu()
                frame.clickFrame()
            }
        }
    }

    ParallelAnimation {
        id: collapse
        NumberAnimation {
            target: body
            property: "y"
            to: titleBar.height - frame.bodyHeight
            duration: mainIten.animation_speed
            easing.type: Easing.OutQuint
        }
        NumberAnimation {
            target: frame
            property: "height"
            to: titleBar.height
            duration: mainIten.animation_speed
            easing.type: Easing.OutQuint
        }
        onFinished: frame.isOpen = false
    }

    ParallelAnimation {
        id: expand
        NumberAnimation {
            target: body
            property: "y"
            to: titleBar.height
            duration: mainIten.animation_speed
            easing.type: Easing.OutQuint
        }
        NumberAnimation {
            target: frame
            property: "height"
            to: frame.fullHeight
            duration: mainIten.animation_speed
            easing.type: Easing.OutQuint
        }
        onFinished: frame.isOpen = true
    }
}
