/*
 * Answers the shared help and version flags from the caller's About before the program does
 * anything else. Arguments are scanned left to right and the first match wins, so "prog -h -v"
 * prints only the help.
 */
#include "commandline.h"

#include <cstdio>
#include <cstring>

namespace commandline {

bool answered(int argc, char **argv, const About &about)
{
    // Starts at 1 to skip the program name in argv[0].
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0 || std::strcmp(argv[i], "-v") == 0) {
            std::printf("%s %s\n", about.name, KX_VERSION);
            return true;
        }
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("Usage: %s [OPTION]\n%s\n\n"
                        "  -h, --help     show this help and exit\n"
                        "  -v, --version  show the version and exit\n%s\n%s\n",
                        about.name, about.summary, about.options, about.details);
            return true;
        }
    }
    return false;
}

} // namespace commandline
