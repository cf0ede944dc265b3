import QtQuick

// Double-click speed, 0 to 10, a setting of the desktop kept in the profile.
GaugePanel {
    id: doubleRate

    property alias doubleRateValue: doubleRate.value

    signal clickDoubleRate
    signal doubleRateChange(int value)

    title: mainIten.mainLang[11] ?? ""
    getterName: "getDoubleClickSpeed"
    setterName: "setDoubleClickSpeed"
    onRateClicked: clickDoubleRate()
    onRateReleased: (value) => doubleRateChange(value)
}
