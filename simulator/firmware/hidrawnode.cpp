#include "firmware/hidrawnode.h"

#include <algorithm>

namespace simfw {
namespace {

// One open file of a node. Transfers go to the collection that owns the report, so the
// firmware sees the same reports as through the collection's own path.
class HidrawFile final : public OpenFile {
public:
    HidrawFile(Mouse &mouse, Interface node, std::shared_ptr<InputQueue> queue)
        : OpenFile(mouse), node_(node), queue_(std::move(queue))
    {
    }

    TransferResult setFeature(const QByteArray &report) override
    {
        if (!queue_)
            return deviceGone();
        return mouse().setFeature(featureOwner(static_cast<Byte>(report.at(0))), report);
    }

    TransferResult getFeature(Byte reportId, int length) override
    {
        if (!queue_)
            return deviceGone();
        return mouse().getFeature(featureOwner(reportId), reportId, length);
    }

    TransferResult write(const QByteArray &report) override
    {
        if (!queue_)
            return deviceGone();
        // The bulk output reports belong to the command collection.
        return mouse().write(node_ == Interface::Bootloader ? node_ : Interface::Command, report);
    }

    TransferResult read(int length) override
    {
        if (!queue_)
            return deviceGone();
        return mouse().readFrom(node_, *queue_, length);
    }

    bool receives(Interface) const override { return queue_ != nullptr; }

    bool deviceLeft() override
    {
        // The file belongs to the device that left, also once it is back.
        queue_.reset();
        return true;
    }

    void close() override
    {
        if (queue_)
            mouse().close(node_);
        queue_.reset();
    }

private:
    // Feature reports 4 are the boot-loader entry reports of the collection that takes them
    // (on the 541 family the command collection, which has its own reports 4 too); the
    // command collection owns the rest.
    Interface featureOwner(Byte reportId) const
    {
        if (node_ == Interface::Bootloader)
            return node_;
        return reportId == entry::reportId ? entryCollection(mouse().identity())
                                           : Interface::Command;
    }

    Interface node_;
    std::shared_ptr<InputQueue> queue_;
};

} // namespace

HidrawNode::HidrawNode(Mouse &mouse) : mouse_(mouse)
{
    mouse_.setInputTap([this](const InputReport &report) { deliver(report); });
}

std::unique_ptr<OpenFile> HidrawNode::open(Interface node, TransferResult *refusal)
{
    *refusal = mouse_.open(node);
    if (!refusal->ok)
        return nullptr;
    auto queue = std::make_shared<InputQueue>();
    queues_.push_back(queue);
    return std::make_unique<HidrawFile>(mouse_, node, std::move(queue));
}

void HidrawNode::deliver(const InputReport &report)
{
    queues_.erase(std::remove_if(queues_.begin(), queues_.end(),
                                 [](const std::weak_ptr<InputQueue> &q) { return q.expired(); }),
                  queues_.end());
    for (const auto &weak : queues_) {
        const auto queue = weak.lock();
        if (queue->size() < fileQueueLimit)
            queue->push_back(report);
    }
}

} // namespace simfw
