// DPI stages, report rate, axis sensitivity, lighting, stage colours, keyboard options and the
// 541 family's parameter block: stored in the current profile and sent to the mouse where its
// family takes the setting command by command.
#pragma once

#include "mousefamily.h"
#include "profilefile.h"

#include <QVariant>
#include <QVariantList>
#include <array>

class Hid_Thread;
class LinkState;

namespace sensor {

inline constexpr int stageCount = 8;
inline constexpr int colourCount = 24;
// The colour table whose first eight bytes go out packed in pairs of nibbles.
inline constexpr unsigned char packedColourType = 2;
// Whatever table the scene names, the colour command goes out as this type.
inline constexpr unsigned char sentColourType = 1;

// Element i of the list, as unsigned, into stage i of the stage DPI table; missing ones as 0.
void fillStageDpiTable(LinkState &state, const QVariantList &values);
// Bytes 0 to 7 packed into bytes 0 to 3, low nibbles first.
void packColourPairs(std::array<unsigned char, colourCount> &colours);

} // namespace sensor

class SensorSettings {
public:
    SensorSettings(ProfileFile profile, Hid_Thread &link);

    void setReportRate(uchar rate);
    QVariant reportRate() const;
    void setDpiSet(uchar dpiStage, const QVariantList &src8, const QVariantList &valueForIndex);
    void setDpiSelect(const QVariantList &valueForIndex);
    QVariantList dpiSet();
    QVariantList dpiSelect() const;
    void setLedEffect(uchar effect, uchar option1, uchar option2, const QVariantList &configs);
    QVariantList ledEffect() const;
    void setStageColours(uchar type, const QVariantList &src24);
    QVariantList stageColours(uchar type) const;
    QVariant currentDpiStage() const;
    QVariant xySensitive(const QVariant &index) const;
    void setXySensitive(const QVariant &index, const QVariant &xyData);
    void sendXySensitive(const QVariant &par0, const QVariant &par1);
    void sendKeyboardOption(uchar byte1, uchar byte2, uchar byte3, uchar byte4);
    QVariantList keyboardOption();
    void sendParameterBlock(const QVariantList &src64);

private:
    MouseFamily family() const;
    // The family's key of a pair of keys.
    profile::Key pick(profile::Key key553, profile::Key key541) const;

    ProfileFile profile_;
    Hid_Thread &link_;
};
