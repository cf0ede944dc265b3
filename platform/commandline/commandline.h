// --help and --version of both programs, answered before any window, lock or device exists.
#pragma once

namespace commandline {

// What the program is, for --help: its name, one line on what it does, and the lines that
// follow the list of options.
struct About {
    const char *name;
    const char *summary;
    // Lines of the program's own options, after the two shared ones; may be empty.
    const char *options;
    const char *details;
};

// Prints the answer and returns true when the arguments ask for help or the version: the
// program then ends with 0. Any other argument is left to the program.
bool answered(int argc, char **argv, const About &about);

} // namespace commandline
