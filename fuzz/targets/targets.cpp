/*
 * Pairs each fuzz target's corpus folder name with the function that runs one input, built once on
 * first call.
 */
#include "fuzztargets.h"

namespace fuzztargets {

const QList<Target> &all()
{
    static const QList<Target> targets{
        {"profile", profileImport},  {"macro", macroFile},       {"name", nameFile},
        {"config", configFile},      {"language", languageFile}, {"gun", gunPresets},
        {"firmware", firmwareImage}, {"device", deviceAnswers},  {"copydata", copyData},
    };
    return targets;
}

} // namespace fuzztargets
