.pragma library
.import "keyNames.js" as KeyNames

// The block that the mouse takes for a macro sequence, and its length.
//
// A sequence is a list of { type, info } rows: 0 a delay of info milliseconds, 1 and 2 a key
// press and release, 3 and 4 a mouse-button press and release (info the key or button name).
// Each event becomes a pair [timing, code]; the timing byte tells the gap to the next event in
// 10 ms units, bit 7 set for a release. Gaps of 127 units or more take a timing of 0 and two
// more pairs: a unit marker (20, 50 or 100 ms) and a 16-bit count.

var shortGapLimit = 127
var releaseBit = 0x80
// Unit markers: the gap in 10 ms units below which the unit serves, and the unit's size.
var longUnits = [{ below: 100000, marker: 1, size: 2 },
                 { below: 300000, marker: 2, size: 5 },
                 { below: 600000, marker: 3, size: 10 }]
var largestCount = 0xFFFF

function isEvent(row) {
    return row.type >= 1 && row.type <= 4
}

function isRelease(row) {
    return row.type === 2 || row.type === 4
}

// The usage or mouse code of an event; undefined for a name that no key or button has.
function codeOf(row) {
    return row.type <= 2 ? KeyNames.str2keycode[row.info] : KeyNames.str2mousecode[row.info]
}

// The events that can be encoded, each with the gap that follows it in 10 ms units. Delays
// that are not whole 10 ms round to the nearest unit; delays before the first event and after
// the last one do not count; an event without a code passes its gaps on to the one before.
function events(rows) {
    var list = []
    var gap = 0
    for (var i = 0; i < rows.length; ++i) {
        var row = rows[i]
        if (!isEvent(row)) {
            gap += Number(row.info) || 0
            continue
        }
        var code = codeOf(row)
        if (code === undefined)
            continue
        if (list.length > 0)
            list[list.length - 1].gap += gap
        gap = 0
        list.push({ code: code, release: isRelease(row), gap: 0 })
    }
    for (var j = 0; j < list.length; ++j)
        list[j].gap = Math.round(list[j].gap / 10)
    return list
}

// The pairs of a long gap: the unit marker and the count. A gap beyond the largest unit's
// reach takes the largest count rather than wrap round to a short one.
function longGap(units) {
    for (var i = 0; i < longUnits.length; ++i) {
        if (units < longUnits[i].below) {
            var count = Math.floor(units / longUnits[i].size)
            return [0, longUnits[i].marker, count >> 8, count & 0xFF]
        }
    }
    return [0, longUnits[longUnits.length - 1].marker, largestCount >> 8, largestCount & 0xFF]
}

// The encoded block: the loop count (high byte first), the pairs, the end pair.
function deCode(rows, loopCount) {
    var loops = Number(loopCount) & 0xFFFF
    var bytes = [loops >> 8, loops & 0xFF]
    var list = events(rows)
    if (list.length === 0)
        return bytes
    for (var i = 0; i < list.length; ++i) {
        var event = list[i]
        var last = i === list.length - 1
        var units = last ? 1 : event.gap
        var flag = event.release ? releaseBit : 0
        if (units < shortGapLimit) {
            bytes.push((units === 0 ? 1 : units) | flag, event.code)
        } else {
            bytes.push(flag, event.code)
            bytes = bytes.concat(longGap(units))
        }
    }
    return bytes.concat([0, 0])
}

// The length that the editor's limits count: 2 with no event, else the loop bytes, the end
// pair, a pair per event and two more pairs per long gap.
function recordCount(rows) {
    var list = events(rows)
    if (list.length === 0)
        return 2
    var long = 0
    for (var i = 0; i < list.length - 1; ++i)
        if (list[i].gap >= shortGapLimit)
            ++long
    return 4 + 2 * list.length + 4 * long
}
