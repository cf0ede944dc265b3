// Takes an input apart into the values a target needs; past its end every value is zero.
#pragma once

#include <QByteArray>
#include <algorithm>
#include <vector>

class ByteReader {
public:
    explicit ByteReader(const QByteArray &input) : input_(input) {}

    bool atEnd() const { return offset_ >= input_.size(); }
    unsigned char byte() { return atEnd() ? 0 : static_cast<unsigned char>(input_[offset_++]); }
    // count bytes, zeros where the input has ended.
    std::vector<unsigned char> bytes(int count)
    {
        std::vector<unsigned char> taken(static_cast<std::size_t>(count), 0);
        const int available = std::min<int>(count, input_.size() - offset_);
        if (available > 0) {
            std::copy_n(input_.constData() + offset_, available, taken.begin());
            offset_ += available;
        }
        return taken;
    }

private:
    const QByteArray &input_;
    int offset_ = 0;
};
