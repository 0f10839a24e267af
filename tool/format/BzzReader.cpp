#include "tool/format/BzzReader.h"

#include <numeric>

#include "tool/format/CorruptData.h"

namespace {

// The encoder never makes blocks bigger than this; a larger size can only
// come from damaged data and must not drive a huge allocation.
constexpr std::size_t kMaxBlockSize = 4096 * 1024;
// Move-to-front positions below this keep adaptive frequencies.
constexpr int kRankedPositions = 4;
// Contexts per choice among the first two move-to-front positions.
constexpr int kContextsPerChoice = 3;

// A number of the given width coded bit by bit at even odds, most
// significant bit first.
unsigned decodeRawNumber(ZpDecoder& coder, int bits)
{
    unsigned n = 1;
    const unsigned limit = 1u << bits;
    while (n < limit)
        n = (n << 1) | (coder.decodeRaw() ? 1 : 0);
    return n - limit;
}

// A number of the given width coded as a path down a binary tree whose
// nodes have contexts of their own (contexts[0] is the root).
unsigned decodeTreeNumber(ZpDecoder& coder, ZpDecoder::Context* contexts, int bits)
{
    unsigned n = 1;
    const unsigned limit = 1u << bits;
    while (n < limit)
        n = (n << 1) | (coder.decode(contexts[n - 1]) ? 1 : 0);
    return n - limit;
}

}  // namespace

BzzReader::BzzReader(ByteSource& compressed) : coder_(compressed) {}

int BzzReader::next()
{
    // The last byte of a decoded block is the sort marker, not data.
    while (position_ + 1 >= block_.size()) {
        if (ended_ || !decodeBlock()) {
            ended_ = true;
            return -1;
        }
    }
    return block_[position_++];
}

bool BzzReader::decodeBlock()
{
    const std::size_t size = decodeRawNumber(coder_, 24);
    if (size == 0)
        return false;
    if (size > kMaxBlockSize)
        throw CorruptData("compressed block too large");
    decodeSymbols(size);
    undoBlockSort();
    position_ = 0;
    return true;
}

void BzzReader::decodeSymbols(std::size_t size)
{
    // How fast symbol frequencies adapt: 0..2, chosen by the encoder.
    int speed = 0;
    if (coder_.decodeRaw()) {
        ++speed;
        if (coder_.decodeRaw())
            ++speed;
    }
    std::array<std::uint8_t, 256> moveToFront;
    std::iota(moveToFront.begin(), moveToFront.end(), 0);
    std::array<std::uint32_t, kRankedPositions> frequency{};
    std::uint32_t increment = 4;

    block_.assign(size, 0);
    bool markerSeen = false;
    int previousRank = 3;
    for (std::size_t i = 0; i < size; ++i) {
        ZpDecoder::Context* contexts = contexts_.data();
        const int choice =
            previousRank < kContextsPerChoice - 1 ? previousRank : kContextsPerChoice - 1;
        int rank = -1;
        if (coder_.decode(contexts[choice])) {
            rank = 0;
        } else {
            contexts += kContextsPerChoice;
            if (coder_.decode(contexts[choice])) {
                rank = 1;
            } else {
                contexts += kContextsPerChoice;
                // Ranks 2-3, 4-7, ... 128-255: one context to say "in this
                // group", then a tree for the offset within it.
                for (int bits = 1; bits <= 7 && rank < 0; ++bits) {
                    if (coder_.decode(contexts[0]))
                        rank = (1 << bits)
                            + static_cast<int>(decodeTreeNumber(coder_, contexts + 1, bits));
                    else
                        contexts += 1 + ((1 << bits) - 1);
                }
            }
        }
        if (rank < 0) {
            // The block's end-of-string marker: its place is the sort index.
            if (markerSeen)
                throw CorruptData("compressed block has two markers");
            markerSeen = true;
            markerPosition_ = i;
            previousRank = 256;
            continue;
        }
        previousRank = rank;
        const std::uint8_t symbol = moveToFront[rank];
        block_[i] = symbol;

        // Move the symbol forward by its adaptive frequency, not always to
        // the front.
        increment += increment >> speed;
        if (increment > 0x10000000) {
            increment >>= 24;
            for (auto& f : frequency)
                f >>= 24;
        }
        std::uint32_t weight = increment;
        if (rank < kRankedPositions)
            weight += frequency[rank];
        int k = rank;
        for (; k >= kRankedPositions; --k)
            moveToFront[k] = moveToFront[k - 1];
        for (; k > 0 && weight >= frequency[k - 1]; --k) {
            moveToFront[k] = moveToFront[k - 1];
            frequency[k] = frequency[k - 1];
        }
        moveToFront[k] = symbol;
        frequency[k] = weight;
    }
    if (!markerSeen || markerPosition_ < 1)
        throw CorruptData("compressed block without a valid marker");
}

void BzzReader::undoBlockSort()
{
    const std::size_t size = block_.size();
    // For each position: its symbol (top byte) and how many equal symbols
    // come before it (low 24 bits).
    std::vector<std::uint32_t> links(size, 0);
    std::array<std::uint32_t, 256> count{};
    for (std::size_t i = 0; i < size; ++i) {
        if (i == markerPosition_)
            continue;
        const std::uint8_t c = block_[i];
        links[i] = (std::uint32_t(c) << 24) | (count[c] & 0xffffff);
        ++count[c];
    }
    // Where each symbol's run starts in the sorted order; the marker sorts
    // first.
    std::uint32_t start = 1;
    for (auto& c : count) {
        const std::uint32_t n = c;
        c = start;
        start += n;
    }
    std::size_t i = 0;
    for (std::size_t last = size - 1; last > 0;) {
        const std::uint32_t link = links[i];
        const std::uint8_t c = static_cast<std::uint8_t>(link >> 24);
        block_[--last] = c;
        i = count[c] + (link & 0xffffff);
    }
    if (i != markerPosition_)
        throw CorruptData("compressed block does not unsort");
}
