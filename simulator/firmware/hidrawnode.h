// The Linux-like presentation of a mouse, as the kernel's hidraw driver shows a USB interface:
// its normal collections on one node (the boot loader's one collection on a node of its own),
// every open file of it with a queue of its own that gets a copy of each input report the mouse
// sends while the file is open. Reports sent while no file is open are lost.
#pragma once

#include "firmware/openfile.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace simfw {

class HidrawNode {
public:
    // Reports kept for one open file; once it is full, newer ones are lost for that file.
    static constexpr std::size_t fileQueueLimit = 64;

    // Takes the mouse's input reports over (Mouse::setInputTap).
    explicit HidrawNode(Mouse &mouse);

    // Opens the node: Interface::Hidraw for the normal firmware, Interface::Bootloader for the
    // boot loader. nullptr, with the mouse's refusal in *refusal, when the mouse refuses.
    std::unique_ptr<OpenFile> open(Interface node, TransferResult *refusal);

private:
    void deliver(const InputReport &report);

    Mouse &mouse_;
    // One per open file; a file lets its queue go when closed or when the device leaves.
    std::vector<std::weak_ptr<InputQueue>> queues_;
};

} // namespace simfw
