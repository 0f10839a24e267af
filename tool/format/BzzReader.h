#pragma once
// Reader of BZZ streams, DjVu's general-purpose compression (ZP-coded,
// move-to-front coded Burrows-Wheeler blocks). Blocks are decoded only as
// the caller asks for bytes, so a short read of a large stream stays cheap.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tool/format/ByteSource.h"
#include "tool/format/ZpDecoder.h"

class BzzReader : public ByteSource {
public:
    explicit BzzReader(ByteSource& compressed);

    // The next decoded byte, or -1 at the end of the stream. Throws
    // CorruptData when the stream is malformed.
    int next() override;

private:
    bool decodeBlock();
    void decodeSymbols(std::size_t size);
    void undoBlockSort();

    ZpDecoder coder_;
    std::array<ZpDecoder::Context, 300> contexts_{};
    std::vector<std::uint8_t> block_;
    std::size_t position_ = 0;
    std::size_t markerPosition_ = 0;
    bool ended_ = false;
};
