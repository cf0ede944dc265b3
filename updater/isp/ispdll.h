// ISPDLL: in-system programming of the mouse's microcontroller through its boot loader.
//
// One flat interface with library-wide state, as the updater uses it: load an image, connect
// to the boot loader, erase, program and verify page by page, start and lock the program, and
// leave. The protocol with the boot loader is in docs/bootloader-protocol.md. Unless a function
// says otherwise it returns 0 on success and one of the IspError codes on failure.
#pragma once

#include <cstddef>
#include <cstdint>

enum IspError {
    IspOk = 0,
    IspNotConnected = 1,   // no boot loader connected, or it left
    IspTransferFailed = 2, // a report could not be sent or read, or the answer was malformed
    IspStepFailed = 3,     // the boot loader carried the command out and reported a failure
    IspRefused = 4,        // the boot loader refused the command (locked flash, bad argument)
    IspMismatch = 5,       // a checksum or the part does not match
    IspBadArgument = 6, // the call itself is wrong (no image, image too large, page out of range)
};

// The record GetMCUInfo fills. The caller sets size to sizeof(McuInfo) (36).
struct McuInfo {
    std::uint32_t size;
    std::uint32_t pageSize;
    std::uint32_t pageCount;
    std::uint32_t flashSize;
    // The unit the boot loader sums when it verifies: 512 or 1024.
    std::uint32_t checksumBlock;
    // Version of the boot-loader protocol, as LoadProgdata reports it.
    std::uint32_t protocolVersion;
    std::uint32_t bootloaderVendorId;
    std::uint32_t bootloaderProductId;
    std::uint32_t reserved;
};
static_assert(sizeof(McuInfo) == 36);
static_assert(offsetof(McuInfo, pageSize) == 4 && offsetof(McuInfo, pageCount) == 8 &&
              offsetof(McuInfo, checksumBlock) == 16);

// Takes a copy of the image (length bytes, at most the flash size) and fills the six outputs,
// each of which may be null: the bytes loaded, the protocol version (0x1000), the flash size,
// the pages the image covers, the erased bytes after it, and the image checksum.
int LoadProgdata(const unsigned char *image, unsigned int length, std::uint32_t *loadedLength,
                 std::uint16_t *protocolVersion, std::uint32_t *flashSize, std::uint16_t *pagesUsed,
                 std::uint32_t *padding, std::uint16_t *imageChecksum);
// The part this library programs. Returns non-zero on success, 0 when the record's size field
// is not 36.
int GetMCUInfo(McuInfo *info);
// 1: the 16-bit sum of the loaded image; 2: the 16-bit sum of the whole flash as programming
// leaves it (the image, then FFH). Any other kind gives 0.
int GetChksum(int kind);
// Finds the boot loader on the HID bus, opens it and checks that it is the part described.
int ConnectToBootloader();
// Erases that many pages from firstPage. flags is reserved and 0.
int EraseByPage(unsigned short firstPage, int pages, int flags);
// Checks that every page from firstPage on reads FFH throughout.
int BlankCheck(int firstPage);
// Programs length bytes of the loaded image (FFH past its end) at address; the range lies in
// one page and length is a multiple of 32.
int PartialProgram(unsigned short address, unsigned short length);
// Compares that many pages from firstPage with the loaded image. flags is reserved and 0.
int VerifyByPage(unsigned short firstPage, int pages, int flags);
// Mode 2: the user program, once the boot loader has checked the whole flash's sum.
int ExecuteProgramFrom(int mode);
// Write-protects the flash until the next connection. Non-zero on success, 0 on failure: the
// opposite sense of the other functions.
int LockAll();
// The boot loader hands over to the user program and leaves the bus.
int SwitchToUserProgram();
// Closes the connection; always 0.
int DisConnectBootloader();
