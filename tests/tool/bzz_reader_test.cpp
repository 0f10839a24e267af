// The BZZ decoder against DjVuLibre's own encoder.

#include <random>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"
#include "tool/format/BzzReader.h"
#include "tool/format/CorruptData.h"

namespace {

// Keeps only a reference, so the bytes must outlive the source. A byte comes out as 0 to 255 and
// the end as -1, so a 0xFF byte (255) can't be taken for the end.
class BytesSource : public ByteSource {
public:
    explicit BytesSource(const Bytes& bytes) : bytes_(bytes) {}
    int next() override { return position_ < bytes_.size() ? bytes_[position_++] : -1; }

private:
    const Bytes& bytes_;
    std::size_t position_ = 0;
};

Bytes decodeAll(const Bytes& packed)
{
    BytesSource source(packed);
    BzzReader reader(source);
    Bytes plain;
    // One decoded byte arrives per call, and a negative value ends the loop. Damage has to come
    // out as an exception, because a negative value would look like a normal but shorter result.
    for (int byte; (byte = reader.next()) >= 0;)
        plain.push_back(static_cast<std::uint8_t>(byte));
    return plain;
}

Bytes text(const std::string& words, std::size_t repeat)
{
    Bytes bytes;
    for (std::size_t i = 0; i < repeat; ++i)
        bytes.insert(bytes.end(), words.begin(), words.end());
    return bytes;
}

Bytes noise(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (auto& b : bytes)
        b = static_cast<std::uint8_t>(random());
    return bytes;
}

Bytes everyByteValue()
{
    Bytes bytes;
    // Round 0 gives 0 to 255 in order. Later rounds step by round + 1 and the cast keeps the low
    // eight bits, so round 1 runs 0, 2, 4 up to 254 twice over. The total is 50 * 256 = 12,800
    // bytes.
    for (int round = 0; round < 50; ++round)
        for (int value = 0; value < 256; ++value)
            bytes.push_back(static_cast<std::uint8_t>(value * (round + 1)));
    return bytes;
}

// Words skewed towards a few frequent ones, so that the move-to-front
// ranks cover both the adaptive and the plain groups.
Bytes skewedWords(std::size_t count)
{
    static const char* words[] = {"page", "p0001.djvu",  "thumbnail",    "shared_anno.iff",
                                  "a",    "chapter-one", "\x01\x02\x00", "Z"};
    std::mt19937 random(7);
    std::geometric_distribution<int> pick(0.35);
    Bytes bytes;
    for (std::size_t i = 0; i < count; ++i) {
        // min folds the distribution's endless tail onto the last index, 7. Index 0 comes up in
        // about 35% of draws and index 1 in about 23%.
        const std::string word = words[std::min(pick(random), 7)];
        bytes.insert(bytes.end(), word.begin(), word.end() + (word.empty() ? 0 : 1));
    }
    return bytes;
}

TEST(BzzReader, DecodesWhatDjvuLibreEncodes)
{
    const std::vector<std::pair<const char*, Bytes>> inputs = {
        {"empty", {}},
        {"one byte", {'x'}},
        {"repetitive text", text("kestrune lowers versions; ", 3000)},
        {"noise", noise(300000, 1)},
        {"every byte value", everyByteValue()},
        {"skewed words", skewedWords(40000)},
    };
    for (const auto& [name, plain] : inputs)
        EXPECT_EQ(plain, decodeAll(bzzEncode(plain))) << name;
}

TEST(BzzReader, RefusesStreamsCutShort)
{
    const Bytes packed = bzzEncode(noise(20000, 2));
    // Cuts after three bytes, midway and 40 bytes before the end. Noise hardly compresses, so size
    // minus 40 stays well above zero.
    for (const std::size_t keep : {std::size_t{3}, packed.size() / 2, packed.size() - 40}) {
        const Bytes cut(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(keep));
        EXPECT_THROW(decodeAll(cut), CorruptData) << keep;
    }
}

}  // namespace
