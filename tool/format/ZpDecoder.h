#pragma once
// Decoder of DjVu's ZP-coder, the adaptive binary arithmetic coder under the
// BZZ compression that document directories use.

#include <cstdint>

#include "tool/format/ByteSource.h"

class ZpDecoder {
public:
    // A context is one adaptive probability state; start it at zero.
    using Context = std::uint8_t;

    explicit ZpDecoder(ByteSource& input);

    // One bit coded with, and adapting, the given context.
    bool decode(Context& context);
    // One bit coded at even odds without a context.
    bool decodeRaw();

private:
    bool decodeSlow(Context& context, unsigned z);
    bool decodeEvenOdds(unsigned z);
    void takeLeastProbable(unsigned z);
    void takeMostProbable(unsigned z);
    void preload();
    void adjustFence();

    ByteSource& input_;
    unsigned a_ = 0;
    unsigned code_ = 0;
    unsigned fence_ = 0;
    std::uint32_t buffer_ = 0;
    int bitsInBuffer_ = 0;
    // Bytes of 0xFF still allowed past the end of the input before the
    // stream counts as cut short.
    int paddingLeft_ = 25;
};
