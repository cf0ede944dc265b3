// The names that the button and macro screens give keyboard usages and mouse buttons, and the
// codes the mouse takes for them.
#pragma once

#include <string_view>
#include <utility>
#include <vector>

namespace keyusages {

// The USB HID keyboard usages that have a name, in usage order (128 entries).
const std::vector<std::pair<int, std::string_view>> &named();
// The name of a usage; empty for a negative or unlisted one.
std::string_view name(int usage);
// The usage of a key name; -1 for a name no key has. Usages 0x31 and 0x32 share their name,
// which gives 0x32.
int usage(std::string_view name);

// Mouse-button names of the macro steps with their codes (0xF0 to 0xF4).
const std::vector<std::pair<std::string_view, int>> &mouseButtons();
// The code of a mouse-button name; -1 for another name.
int mouseCode(std::string_view name);

} // namespace keyusages
