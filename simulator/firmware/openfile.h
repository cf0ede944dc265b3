// What a transport holds open on a mouse: one collection of it (the Windows-like presentation,
// CollectionFile) or a hidraw node (hidrawnode.h). Every call returns at once.
#pragma once

#include "firmware/mouse.h"

namespace simfw {

// The answer to any call on a file whose device left the bus.
TransferResult deviceGone();

class OpenFile {
public:
    explicit OpenFile(Mouse &mouse) : mouse_(mouse) {}
    virtual ~OpenFile() = default;
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    Mouse &mouse() const { return mouse_; }

    // report[0] is the report ID.
    virtual TransferResult setFeature(const QByteArray &report) = 0;
    virtual TransferResult getFeature(Byte reportId, int length) = 0;
    virtual TransferResult write(const QByteArray &report) = 0;
    // The oldest input report for this file, cut to length; ok with no data when none is there.
    virtual TransferResult read(int length) = 0;
    // Whether a report the mouse sent on this collection can be there for read().
    virtual bool receives(Interface collection) const = 0;
    // The device left the bus (unplugged, or gone into the other mode). True when the file
    // stays open, failing every call from now on; false when the transport must drop it.
    virtual bool deviceLeft() = 0;
    virtual void close() = 0;

private:
    Mouse &mouse_;
};

// One collection on a path of its own, with the mouse's shared queue of that collection.
class CollectionFile final : public OpenFile {
public:
    // The mouse has opened the collection already.
    CollectionFile(Mouse &mouse, Interface collection) : OpenFile(mouse), collection_(collection) {}

    TransferResult setFeature(const QByteArray &report) override;
    TransferResult getFeature(Byte reportId, int length) override;
    TransferResult write(const QByteArray &report) override;
    TransferResult read(int length) override;
    bool receives(Interface collection) const override { return collection == collection_; }
    bool deviceLeft() override;
    void close() override;

private:
    Interface collection_;
};

} // namespace simfw
