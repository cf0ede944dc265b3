import QtQuick
import "../common/englishStrings.js" as Strings

// The recoil presets as data: the preset list and the name of the selected preset, which the
// button list shows for a recoil key. Nothing of it is ever shown.
Item {
    id: gunControl

    property var gunControlLang: Strings.gunControlLang.slice()
    property string selectGunName
    property alias gunListModel: presets

    visible: false
    width: 0
    height: 0

    // Reads the presets once at start.
    function init() {
        var names = mainIten.toArray(ui_View.getNameList(1))
        if (names.length === 2 && String(names[1]) === "loadervextor")
            names.pop()

        // The rows are built first and go into the model at once: thousands of presets then
        // cost one model change, not six each.
        var roles = ["gunKey", "gunPeriod", "gunX", "gunY", "gunTimes"]
        var rows = []
        for (var i = 0; i < names.length; ++i) {
            var row = { "gunName": String(names[i]), "gunKey": "L-Click", "gunPeriod": 10,
                        "gunX": 0, "gunY": 0, "gunTimes": 0 }
            var values = mainIten.toArray(ui_View.getGunData(row.gunName))
            for (var field = 0; field < roles.length && field < values.length; ++field)
                row[roles[field]] = field === 0 ? String(values[field]) : Number(values[field])
            rows.push(row)
        }
        presets.clear()
        presets.append(rows)

        var selected = ui_View.getselectGun(0)
        if (selected !== undefined && selected !== null)
            selectGunName = String(selected)
    }

    ListModel {
        id: presets
        objectName: "gunListModel"
    }
}
