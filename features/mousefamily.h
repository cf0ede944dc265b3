// The two kinds of mouse the settings treat differently, told apart by the catalogue index.
#pragma once

#include "catalogue.h"

enum class MouseFamily {
    Mouse553, // entries 0 and 1: one command per setting
    Mouse541, // entry 2: settings travel in the parameter block
    Unknown,  // no catalogued mouse
};

inline MouseFamily familyOf(unsigned catalogueIndex)
{
    if (catalogueIndex == family541Index)
        return MouseFamily::Mouse541;
    return catalogueIndex < family541Index ? MouseFamily::Mouse553 : MouseFamily::Unknown;
}
