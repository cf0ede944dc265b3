// The updater's states and the numbers its window shows, apart from the widgets.
#pragma once

namespace updater {

// -1 idle or given up, 0 waiting for the mouse, 1 mouse present, 2 boot loader present or
// programming, 3 programming done.
enum State { Idle = -1, Waiting = 0, MousePresent = 1, Bootloader = 2, Done = 3 };

// What a change of the device presence (-1 none, 0 mouse, 1 boot loader) does in a state.
enum class DeviceAction {
    None,
    MouseArrived,      // state 1; update after 3000 ms in auto-update, else enable "Update"
    BootloaderFound,   // state 2; enable "Update"
    BootloaderEntered, // state 2; click "Update"
    MouseReturned,     // state 0; set the auto-update flag
};

inline DeviceAction deviceAction(int state, int presence)
{
    if (state == Waiting && presence == 0)
        return DeviceAction::MouseArrived;
    if (state == Waiting && presence == 1)
        return DeviceAction::BootloaderFound;
    if (state == MousePresent && presence == 1)
        return DeviceAction::BootloaderEntered;
    if (state == Done && presence == 0)
        return DeviceAction::MouseReturned;
    return DeviceAction::None;
}

// The progress bar runs from 0 to 3 x pages + 2: 1 at the boot-loader entry, then one step per
// page erased, programmed and verified, and the end.
enum class Phase { Erase = 0, Program = 1, Verify = 2 };
inline int progressMaximum(int pages)
{
    return 3 * pages + 2;
}
inline int progressAfterPage(Phase phase, int page, int pages)
{
    return static_cast<int>(phase) * pages + page + 1;
}

} // namespace updater
