// The lighting panel's choices as the mouse's lighting command takes them.
#pragma once

#include <cstdint>

namespace lighting {

// The panel's effects; any other number turns the light off.
enum PanelEffect { Static = 1, Breath = 2, Neon = 3, Streamer = 4 };

struct DeviceEffect {
    std::uint8_t effect = 0;
    std::uint8_t option1 = 1;
    std::uint8_t option2 = 1;
    bool operator==(const DeviceEffect &o) const
    {
        return effect == o.effect && option1 == o.option1 && option2 == o.option2;
    }
};

// The device effect of a panel effect at level 0 to 4: Static sets a brightness, the others a
// speed. Static at level 0 is the light off as the mouse knows it.
DeviceEffect deviceEffect(int panelEffect, int level);

} // namespace lighting
