// The function codes of the mouse's buttons: four bytes b0 to b3, b0 the kind. The button list
// holds sixteen of them; the screens name them, the menus choose them, and the key matrix sends
// them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace buttonfunctions {

using Code = std::array<std::uint8_t, 4>;

inline constexpr int slotCount = 16;
inline constexpr int listSize = 4 * slotCount;

// Kinds (b0) of the profile's form.
enum Kind : std::uint8_t {
    KeyboardKeys = 0x00,
    MouseButton = 0x01,
    ConsumerUsage = 0x03,
    DpiFunction = 0x07,
    RecoilKey = 0x08,
    Macro = 0x09,
    FireKey = 0x0A,
};

// A function the menus offer or the factory sets, by the name the scene knows it by.
struct Named {
    std::string_view id;
    Code code;
};
const std::vector<Named> &named();
std::optional<Code> code(std::string_view id);
// The name of a code; empty when no named function has it.
std::string_view idOf(const Code &code);

// The function a slot has from the factory (0 to 15; others off).
Code factoryCode(int slot);

// Eight lowercase hexadecimal digits, and back; nothing for a text of another form.
std::string hex(const Code &code);
std::optional<Code> parseHex(std::string_view text);

// How the button list labels a code; the first rule that holds wins.
enum class Label {
    Macro,     // b0 0x09: the bound macro's name
    RecoilKey, // b0 0x08: Fn with the chosen gun preset
    Off,       // all zero
    Key,       // 00 00 usage 00: the key's name
    FireKey,   // 0A F0 ..
    Function,  // a named function, or nothing
};
Label labelOf(const Code &code);

// A macro bound to a button: the button's own index in b2, 0-based as the button list keeps
// it; position is the macro's place in the list.
Code macroBinding(std::uint8_t macroType, int button, int position);
// The single key of a usage.
Code keyCode(int usage);
bool isLeftClick(const Code &code);

// Between the button list's form and the one the profile and the mouse keep: a macro's button
// index 1-based there.
Code toStored(const Code &code);
Code fromStored(const Code &code);
// The sixteen codes as the key matrix sends them.
std::array<std::uint8_t, listSize> wireList(const std::array<Code, slotCount> &codes);

} // namespace buttonfunctions
