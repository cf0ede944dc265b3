// The axis sensitivity as the mouse takes it, from the panel's level 0 to 9.
#pragma once

namespace sensitivity {

inline int axisValue(int level)
{
    return (level + 1) * 20;
}

} // namespace sensitivity
