import QtQuick

// Pointer speed, 0 to 10, a setting of the desktop kept in the profile.
GaugePanel {
    id: mouseRate

    property alias mouseRateValue: mouseRate.value

    signal clickMouseRate
    signal mouseRateChange(int value)

    title: mainIten.mainLang[10] ?? ""
    getterName: "getCursorSpeed"
    setterName: "setCursorSpeed"
    onRateClicked: clickMouseRate()
    onRateReleased: (value) => mouseRateChange(value)
}
