/*
 * Keeps the four-byte button function codes in one ordered table. The functions code and idOf look
 * names and codes up in it, factoryCode builds on it, and labelOf classifies a code by its kind
 * byte. The hex functions turn a code into text and back. toStored and fromStored shift a macro's
 * button index between 0-based and 1-based, and wireList applies toStored to lay the sixteen slots
 * out as one byte list.
 */
#include "buttonfunctions.h"

#include <algorithm>
#include <cstdio>

namespace buttonfunctions {

const std::vector<Named> &named()
{
    // Lookups scan this in order, so for a repeated code idOf returns the first name listed.
    static const std::vector<Named> table = {
        {"leftButton", {0x01, 0x00, 0xF0, 0x00}},
        {"rightButton", {0x01, 0x00, 0xF1, 0x00}},
        {"middleButton", {0x01, 0x00, 0xF2, 0x00}},
        {"forward", {0x01, 0x00, 0xF4, 0x00}},
        {"back", {0x01, 0x00, 0xF3, 0x00}},
        {"autoRun", {0x0F, 0x00, 0x2E, 0x00}},
        {"fireMode", {0x0F, 0x00, 0x05, 0x00}},
        {"doubleClick", {0x0A, 0xF0, 0x1E, 0x02}},
        {"fireKey", {0x0A, 0xF0, 0x20, 0x02}},
        {"dpiUp", {0x07, 0x00, 0x01, 0x00}},
        {"dpiDown", {0x07, 0x00, 0x02, 0x00}},
        {"dpiLoop", {0x07, 0x00, 0x03, 0x00}},
        {"profileUp", {0x04, 0x00, 0x01, 0x00}},
        {"profileDown", {0x04, 0x00, 0x02, 0x00}},
        {"mediaPlayer", {0x03, 0x00, 0x83, 0x01}},
        {"nextTrack", {0x03, 0x00, 0xB5, 0x00}},
        {"previousTrack", {0x03, 0x00, 0xB6, 0x00}},
        {"stop", {0x03, 0x00, 0xB7, 0x00}},
        {"playPause", {0x03, 0x00, 0xCD, 0x00}},
        {"mute", {0x03, 0x00, 0xE2, 0x00}},
        {"volumeUp", {0x03, 0x00, 0xE9, 0x00}},
        {"volumeDown", {0x03, 0x00, 0xEA, 0x00}},
        {"new", {0x00, 0x00, 0xE0, 0x11}},
        {"cut", {0x00, 0x00, 0xE0, 0x1B}},
        {"copy", {0x00, 0x00, 0xE0, 0x06}},
        {"paste", {0x00, 0x00, 0xE0, 0x19}},
        {"save", {0x00, 0x00, 0xE0, 0x16}},
        {"print", {0x00, 0x00, 0xE0, 0x13}},
        {"find", {0x00, 0x00, 0xE0, 0x09}},
        {"redo", {0x00, 0x00, 0xE0, 0x1C}},
        {"undo", {0x00, 0x00, 0xE0, 0x1D}},
        {"selectAll", {0x00, 0x00, 0xE0, 0x04}},
        {"myComputer", {0x03, 0x00, 0x94, 0x01}},
        {"webHome", {0x03, 0x00, 0x23, 0x02}},
        {"searchComputer", {0x03, 0x00, 0x21, 0x02}},
        {"maximize", {0x00, 0x04, 0x2C, 0x1B}},
        {"minimize", {0x00, 0x04, 0x2C, 0x11}},
        {"showDesktop", {0x00, 0x00, 0xE3, 0x07}},
        {"run", {0x00, 0x00, 0xE3, 0x15}},
        {"recoilKey", {0x08, 0x00, 0x02, 0x00}},
        {"recoilKeyPreset", {0x08, 0x00, 0x01, 0x01}},
        {"deactivated", {0x00, 0x00, 0x00, 0x00}},
    };
    return table;
}

// A linear search by name; an unknown name gives nothing.
std::optional<Code> code(std::string_view id)
{
    for (const Named &entry : named())
        if (entry.id == id)
            return entry.code;
    return std::nullopt;
}

std::string_view idOf(const Code &code)
{
    for (const Named &entry : named())
        if (entry.code == code)
            return entry.id;
    return {};
}

Code factoryCode(int slot)
{
    // Every name here is in named(), so the dereference below always finds a code.
    static constexpr std::string_view factory[slotCount] = {
        "leftButton",  "rightButton", "middleButton", "forward",     "back",        "dpiUp",
        "dpiDown",     "deactivated", "deactivated",  "deactivated", "deactivated", "deactivated",
        "deactivated", "deactivated", "profileUp",    "profileDown"};
    // A slot out of range gives the all-zero code, which labelOf reports as Off.
    if (slot < 0 || slot >= slotCount)
        return Code{};
    return *code(factory[slot]);
}

std::string hex(const Code &code)
{
    char text[9];
    // Each byte is promoted to int and printed as two lowercase digits; {0x01, 0x00, 0xF0, 0x00}
    // gives "0100f000". The buffer holds eight digits plus the terminator.
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x", code[0], code[1], code[2], code[3]);
    return text;
}

std::optional<Code> parseHex(std::string_view text)
{
    // Checking the length first keeps the indices 0 to 7 below in range.
    if (text.size() != 8)
        return std::nullopt;
    auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    Code code{};
    for (std::size_t i = 0; i < code.size(); ++i) {
        const int high = digit(text[2 * i]), low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Accepts both cases: "F0" gives high 15 and low 0, so 0xF0.
        code[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return code;
}

Label labelOf(const Code &c)
{
    if (c[0] == Macro)
        return Label::Macro;
    if (c[0] == RecoilKey)
        return Label::RecoilKey;
    // Off is checked before Key, because 00 00 00 00 would also match the key pattern.
    if (c == Code{})
        return Label::Off;
    if (c[0] == KeyboardKeys && c[1] == 0 && c[3] == 0)
        return Label::Key;
    // Requires b1 to be 0xF0, so 0A F0 1E 02 is labelled FireKey, while a code of kind 0x0A with
    // another b1 becomes Function.
    if (c[0] == FireKey && c[1] == 0xF0)
        return Label::FireKey;
    return Label::Function;
}

Code macroBinding(std::uint8_t macroType, int button, int position)
{
    // button and position keep only their low eight bits.
    return {Macro, macroType, static_cast<std::uint8_t>(button),
            static_cast<std::uint8_t>(position)};
}

Code keyCode(int usage)
{
    return {KeyboardKeys, 0, static_cast<std::uint8_t>(usage), 0};
}

bool isLeftClick(const Code &c)
{
    // Only b0 and b2 decide; b1 and b3 are not checked.
    return c[0] == MouseButton && c[2] == 0xF0;
}

Code toStored(const Code &c)
{
    Code stored = c;
    // A list index of 2 is stored as 3; 255 wraps to 0, and fromStored turns 0 back into 255.
    if (c[0] == Macro)
        stored[2] = static_cast<std::uint8_t>(c[2] + 1);
    return stored;
}

Code fromStored(const Code &c)
{
    Code kept = c;
    if (c[0] == Macro)
        kept[2] = static_cast<std::uint8_t>(c[2] - 1);
    return kept;
}

std::array<std::uint8_t, listSize> wireList(const std::array<Code, slotCount> &codes)
{
    std::array<std::uint8_t, listSize> list{};
    // Slot n occupies bytes 4n to 4n+3, so slot 15 takes bytes 60 to 63.
    for (int n = 0; n < slotCount; ++n) {
        const Code stored = toStored(codes[n]);
        std::copy(stored.begin(), stored.end(), list.begin() + 4 * n);
    }
    return list;
}

} // namespace buttonfunctions
