// The fixed pauses of a firmware update: the boot loader and the mouse are given this time
// between steps. A successful update from the "Update" click waits successfulUpdateMs in all;
// everything else it takes is transfer time.
#pragma once

namespace pauses {

// The switch into the boot loader: after arming it, and before confirming it.
inline constexpr int entrySettleMs = 128;
inline constexpr int entryConfirmMs = 30;
// From the boot loader's arrival to the start of the programming.
inline constexpr int arrivalClickMs = 30;
// Around the programming sequence.
inline constexpr int afterConnectMs = 30;
inline constexpr int afterVerifyMs = 100;
inline constexpr int afterExecuteMs = 10;
inline constexpr int beforeDisconnectMs = 50;

inline constexpr int successfulUpdateMs = entrySettleMs + entryConfirmMs + arrivalClickMs +
                                          afterConnectMs + afterVerifyMs + afterExecuteMs +
                                          beforeDisconnectMs;

} // namespace pauses
