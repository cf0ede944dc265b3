/*
 * Holds the single table that names each profile key with its family, shape and fallback, and
 * answers lookups from it. entry() indexes the table by the key's enum value, and the
 * static_assert below ties that value to the row's position, so a row added out of order stops the
 * build rather than shifting every later lookup. keyName() builds the stored name from an entry,
 * and defaultValue() turns its Fallback into the QVariant a reader gets.
 */
#include "profileschema.h"

#include <QStringList>

namespace profile {

QString filePath(int index)
{
    // arg() writes the number in plain decimal with no padding, so index 0 gives p1.bin and index
    // 9 gives p10.bin.
    return QStringLiteral("./modules/setting/p%1.bin").arg(index + 1);
}

namespace {

// clang-format off
constexpr std::array<KeyEntry, keyCount> table = {{
    {Key::KeyDefine553,        "keydefine_J2/",                 true,  Family::Mouse553, Shape::NumberList, Fallback::EmptyList},
    {Key::KeyDefine541,        "keydefine_J1/",                 true,  Family::Mouse541, Shape::NumberList, Fallback::EmptyList},
    {Key::Dpi553,              "sensor/dpi_J2",                 false, Family::Mouse553, Shape::NumberList, Fallback::EmptyList},
    {Key::Dpi541,              "sensor/dpi_J1",                 false, Family::Mouse541, Shape::NumberList, Fallback::EmptyList},
    {Key::DpiSelect553,        "sensor/dpi_Select1",            false, Family::Mouse553, Shape::NumberList, Fallback::EmptyList},
    {Key::DpiSelect541,        "sensor/dpi_Select2",            false, Family::Mouse541, Shape::NumberList, Fallback::EmptyList},
    {Key::ReportRate,          "sensor/reportRate_J2",          false, Family::Both,     Shape::Int,        Fallback::IntZero},
    {Key::LedEffect553,        "color_J2/ledEffect1",           false, Family::Mouse553, Shape::NumberList, Fallback::EmptyList},
    {Key::LedEffect541,        "color_J2/ledEffect2",           false, Family::Mouse541, Shape::NumberList, Fallback::EmptyList},
    {Key::StageColor,          "color_J2/type",                 true,  Family::Both,     Shape::NumberList, Fallback::EmptyList},
    {Key::CursorSpeed,         "sensor/cursorSpeed_J2",         false, Family::Both,     Shape::UInt,       Fallback::UIntZero},
    {Key::VerticalScrollLines, "sensor/verticalScrollLines_J2", false, Family::Both,     Shape::UInt,       Fallback::UIntZero},
    {Key::DoubleClickSpeed,    "sensor/doubleClickSpeed_J2",    false, Family::Both,     Shape::UInt,       Fallback::UIntZero},
    {Key::XYSensitive,         "XYSensitive/",                  true,  Family::Both,     Shape::Number,     Fallback::IntFour},
    {Key::SelectGun,           "selectGun/",                    true,  Family::Both,     Shape::Text,       Fallback::EmptyText},
    {Key::MacroName,           "macro/",                        true,  Family::Both,     Shape::Text,       Fallback::IntZero},
    {Key::ExportedMacroNames,  "profile/name",                  false, Family::Both,     Shape::TextList,   Fallback::EmptyTextList},
    {Key::ExportedMacro,       "profile/",                      true,  Family::Both,     Shape::TextList,   Fallback::EmptyTextList},
}};
// clang-format on

constexpr bool inKeyOrder()
{
    // Runs at compile time. Each row's key must equal its position, which is what lets entry()
    // index the array directly instead of searching it.
    for (int i = 0; i < keyCount; ++i) {
        if (int(table[i].key) != i)
            return false;
    }
    return true;
}
static_assert(inKeyOrder(), "the key table follows the order of Key");

} // namespace

const std::array<KeyEntry, keyCount> &keyTable()
{
    return table;
}

const KeyEntry &entry(Key key)
{
    // This is a direct index by the enum value. It is valid only for keys that are enumerators of
    // Key, whose values run from 0 to keyCount-1.
    return table[int(key)];
}

QString keyName(Key key, int index)
{
    const KeyEntry &e = entry(key);
    const QString name = QString::fromLatin1(e.name);
    // An indexed key gets the decimal index appended to its prefix, so KeyDefine553 with index 3
    // gives "keydefine_J2/3". Other keys ignore the index, so Dpi553 gives "sensor/dpi_J2"
    // whatever index is passed.
    return e.indexed ? name + QString::number(index) : name;
}

QVariant defaultValue(Key key)
{
    // The switch covers every Fallback. The invalid QVariant after it is reached only for a value
    // outside the enum.
    switch (entry(key).fallback) {
    case Fallback::EmptyList:
        return QVariantList();
    case Fallback::EmptyTextList:
        return QStringList();
    // IntZero and UIntZero differ only in type: the QVariant holds int or unsigned int.
    case Fallback::IntZero:
        return 0;
    case Fallback::UIntZero:
        return 0u;
    case Fallback::IntFour:
        return 4;
    case Fallback::EmptyText:
        return QString();
    }
    return {};
}

} // namespace profile
