// An interface that only answers reads, from whatever script a test gives it: every other call
// fails as on an interface that takes nothing.
#pragma once

#include "hid/hidbus.h"

class ReadOnlyDevice : public hid::Device {
public:
    int setNonblocking(bool) override { return 0; }
    int sendFeatureReport(const unsigned char *, std::size_t) override { return -1; }
    int getFeatureReport(unsigned char *, std::size_t) override { return -1; }
    int write(const unsigned char *, std::size_t) override { return -1; }
    int read(unsigned char *data, std::size_t length) override
    {
        return readTimeout(data, length, -1);
    }
};
