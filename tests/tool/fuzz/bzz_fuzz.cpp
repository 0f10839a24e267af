// Fuzz target: the BZZ decoder on arbitrary streams. It must either decode
// or report damaged data, never crash or read out of bounds.

#include "tool/format/BzzReader.h"
#include "tool/format/CorruptData.h"

namespace {

class InputBytes : public ByteSource {
public:
    InputBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    int next() override { return position_ < size_ ? data_[position_++] : -1; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    InputBytes input(data, size);
    try {
        BzzReader reader(input);
        // Enough to cross block boundaries without letting one input run long.
        for (int i = 0; i < (1 << 20) && reader.next() >= 0; ++i) {}
    } catch (const CorruptData&) {
    }
    return 0;
}
