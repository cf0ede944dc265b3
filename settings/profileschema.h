// The keys of a profile file: their names, the mouse family that uses them, the shape of their
// values and the value that a reader gets when a key is absent or cannot be read.
#pragma once

#include <QString>
#include <QVariant>
#include <array>

namespace profile {

// ./modules/setting/p1.bin to p10.bin; profile index n is file p(n+1).
inline constexpr int fileCount = 10;
QString filePath(int index);

// The 553 family is catalogue entries 0 and 1, the 541 family entry 2. A key of the other
// family is neither read nor written while a mouse of one family is connected.
enum class Family { Both, Mouse553, Mouse541 };

enum class Shape {
    NumberList, // a list of numbers, stored as given
    Int,
    UInt,
    Number,   // a number as the screen passed it, integral or not
    Text,     // one string
    TextList, // a list of strings; a single text is a one-element list
};

enum class Key {
    KeyDefine553, // keydefine_J2/<button>
    KeyDefine541, // keydefine_J1/<button>
    Dpi553,
    Dpi541,
    DpiSelect553,
    DpiSelect541,
    ReportRate,
    LedEffect553,
    LedEffect541,
    StageColor, // color_J2/type<table type>
    CursorSpeed,
    VerticalScrollLines,
    DoubleClickSpeed,
    XYSensitive, // XYSensitive/<axis>
    SelectGun,   // selectGun/<index>
    MacroName,   // macro/<button>
    // The group that only an exported profile holds.
    ExportedMacroNames, // profile/name
    ExportedMacro,      // profile/<position in profile/name>
};

enum class Fallback { EmptyList, EmptyTextList, IntZero, UIntZero, IntFour, EmptyText };

struct KeyEntry {
    Key key;
    // The whole key, or the part that the decimal index completes.
    const char *name;
    bool indexed;
    Family family;
    Shape shape;
    Fallback fallback;
};

inline constexpr int keyCount = int(Key::ExportedMacro) + 1;
// Every key, in the order of Key.
const std::array<KeyEntry, keyCount> &keyTable();

const KeyEntry &entry(Key key);
// The key as stored; the index is written in decimal without leading zeros.
QString keyName(Key key, int index = 0);
QVariant defaultValue(Key key);

inline constexpr const char *exportGroup = "profile";

} // namespace profile
