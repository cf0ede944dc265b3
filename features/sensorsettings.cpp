/*
 * Stores each sensor and lighting setting in the profile under the key of the connected mouse's
 * family, and also sends it over the link for the other family. The family is worked out again
 * from the link's current index on every call, so after a change of mouse the next call stores and
 * sends by the new family. Report rate is the exception: it is sent only for the 553 family and
 * ignored when the family is unknown. The readers return what the profile holds, and dpiSet also
 * refreshes the link's stage DPI table. Axis sending, keyboard options and the parameter block go
 * to the mouse only and are never stored.
 */
#include "sensorsettings.h"

#include "bytelist.h"
#include "hid_thread.h"
#include "parameterblock.h"

using profile::Key;

namespace sensor {

void fillStageDpiTable(LinkState &state, const QVariantList &values)
{
    // All stageCount stages are always written, so a list of three values leaves stages 3 to 7 at
    // 0 rather than at their earlier values.
    for (int i = 0; i < stageCount; ++i)
        state.setStageDpi(i, values.value(i).toUInt());
}

void packColourPairs(std::array<unsigned char, colourCount> &c)
{
    // Byte i is written only after bytes 2i and 2i+1 are read, and those are never behind i, so no
    // source is overwritten early. Example: 0x0A and 0x03 give 0x3A. The high nibble of the odd
    // byte is shifted out, and bytes 4 to 7 keep their old values.
    for (int i = 0; i < 4; ++i)
        c[i] = static_cast<unsigned char>((c[2 * i] & 0x0F) | (c[2 * i + 1] << 4));
}

} // namespace sensor

SensorSettings::SensorSettings(ProfileFile profile, Hid_Thread &link)
    : profile_(profile), link_(link)
{
}

MouseFamily SensorSettings::family() const
{
    return familyOf(link_.currentIndex());
}

Key SensorSettings::pick(Key key553, Key key541) const
{
    // An unknown family gets the 553 key.
    return family() == MouseFamily::Mouse541 ? key541 : key553;
}

void SensorSettings::setReportRate(uchar rate)
{
    if (family() == MouseFamily::Unknown)
        return;
    // A 541 mouse still gets the rate stored, but it is only sent to a 553.
    profile_.setValue(Key::ReportRate, int(rate));
    if (family() == MouseFamily::Mouse553)
        link_.hid_01H_SetReportRate(rate);
}

QVariant SensorSettings::reportRate() const
{
    // Only the low byte is read back: a stored 0x1F4 reads as 0xF4.
    return int(profile_.value(Key::ReportRate).toUInt() & 0xFF);
}

void SensorSettings::setDpiSet(uchar dpiStage, const QVariantList &src8,
                               const QVariantList &valueForIndex)
{
    // The table first, so that a stage notice never shows an old value.
    sensor::fillStageDpiTable(link_.state(), valueForIndex);
    // src8 gives the stage codes that are sent, and valueForIndex the values that are stored. A
    // 541 mouse gets only the stored values.
    if (family() == MouseFamily::Mouse541) {
        profile_.setValue(Key::Dpi541, valueForIndex);
        return;
    }
    profile_.setValue(Key::Dpi553, valueForIndex);
    auto codes = bytelist::toBytes<sensor::stageCount>(src8);
    link_.hid_11H_SetDPISet(dpiStage, codes.data());
}

void SensorSettings::setDpiSelect(const QVariantList &valueForIndex)
{
    profile_.setValue(pick(Key::DpiSelect553, Key::DpiSelect541), valueForIndex);
}

QVariantList SensorSettings::dpiSet()
{
    const QVariantList values = profile_.list(pick(Key::Dpi553, Key::Dpi541));
    // Reading the list updates the notice table too, which is why this reader is not const.
    sensor::fillStageDpiTable(link_.state(), values);
    return values;
}

QVariantList SensorSettings::dpiSelect() const
{
    return profile_.list(pick(Key::DpiSelect553, Key::DpiSelect541));
}

void SensorSettings::setLedEffect(uchar effect, uchar option1, uchar option2,
                                  const QVariantList &configs)
{
    // Only effect and the two options reach the mouse; configs is only stored. An unknown family
    // takes the 553 path.
    if (family() == MouseFamily::Mouse541) {
        profile_.setValue(Key::LedEffect541, configs);
        return;
    }
    profile_.setValue(Key::LedEffect553, configs);
    link_.hid_0DH_SetRGBLedEffect(effect, option1, option2);
}

QVariantList SensorSettings::ledEffect() const
{
    return bytelist::toUnsigned(profile_.list(pick(Key::LedEffect553, Key::LedEffect541)));
}

void SensorSettings::setStageColours(uchar type, const QVariantList &src24)
{
    // Each table is stored under its own type index, for every family.
    profile_.setValue(Key::StageColor, src24, type);
    if (family() == MouseFamily::Mouse541)
        return;
    auto colours = bytelist::toBytes<sensor::colourCount>(src24);
    // Only the table of type 2 is packed, yet every table goes out as sentColourType.
    if (type == sensor::packedColourType)
        sensor::packColourPairs(colours);
    link_.hid_10H_SetLED8StageColor(sensor::sentColourType, colours.data());
}

QVariantList SensorSettings::stageColours(uchar type) const
{
    return bytelist::toUnsigned(profile_.list(Key::StageColor, type));
}

QVariant SensorSettings::currentDpiStage() const
{
    return int(link_.currentDpiStage());
}

QVariant SensorSettings::xySensitive(const QVariant &index) const
{
    return profile_.value(Key::XYSensitive, index.toInt());
}

void SensorSettings::setXySensitive(const QVariant &index, const QVariant &xyData)
{
    profile_.setValue(Key::XYSensitive, xyData, index.toInt());
}

void SensorSettings::sendXySensitive(const QVariant &par0, const QVariant &par1)
{
    // Each value is cut to its low byte: 0x1234 is sent as 0x34.
    link_.hid_0EH_SetXYSensitive(static_cast<uchar>(par0.toUInt() & 0xFF),
                                 static_cast<uchar>(par1.toUInt() & 0xFF));
}

void SensorSettings::sendKeyboardOption(uchar byte1, uchar byte2, uchar byte3, uchar byte4)
{
    link_.hid_03H_SetKeyboardoption(byte1, byte2, byte3, byte4);
}

QVariantList SensorSettings::keyboardOption()
{
    uchar b1 = 0, b2 = 0, b3 = 0, b4 = 0;
    link_.hid_83H_GetKeyboardoption(b1, b2, b3, b4);
    // The four bytes come back as ints, in the order the query fills them.
    return {int(b1), int(b2), int(b3), int(b4)};
}

void SensorSettings::sendParameterBlock(const QVariantList &src64)
{
    // The block is converted and sent but never kept in the profile.
    parameterblock::Block block = parameterblock::convert(src64);
    link_.hid_02H_SetParameter0(block.data());
}
