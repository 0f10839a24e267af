#include "tool/format/ZpDecoder.h"

#include "tool/format/CorruptData.h"
#include "tool/format/ZpTable.h"

namespace {

// How far a 16-bit interval must be shifted left to be renormalised: the
// number of leading one bits.
int leadingOnes(unsigned value16)
{
    int count = 0;
    for (unsigned bit = 0x8000; bit && (value16 & bit); bit >>= 1)
        ++count;
    return count;
}

}  // namespace

ZpDecoder::ZpDecoder(ByteSource& input) : input_(input)
{
    // The coder's first two bytes seed the code register directly; a stream
    // shorter than that reads as if padded with 0xFF, like any later byte.
    for (int i = 0; i < 2; ++i) {
        const int byte = input_.next();
        code_ = (code_ << 8) | static_cast<unsigned>(byte < 0 ? 0xff : byte);
    }
    preload();
    adjustFence();
}

bool ZpDecoder::decode(Context& context)
{
    const unsigned z = a_ + kZpTable[context].p;
    if (z <= fence_) {
        a_ = z;
        return context & 1;
    }
    return decodeSlow(context, z);
}

bool ZpDecoder::decodeRaw() { return decodeEvenOdds(0x8000 + (a_ >> 1)); }

bool ZpDecoder::decodeSlow(Context& context, unsigned z)
{
    const bool likely = context & 1;
    // Keeps the interval from reversing when p is large next to a.
    const unsigned limit = 0x6000 + ((z + a_) >> 2);
    if (z > limit)
        z = limit;
    if (z > code_) {
        context = kZpTable[context].down;
        takeLeastProbable(z);
        return !likely;
    }
    if (a_ >= kZpTable[context].m)
        context = kZpTable[context].up;
    takeMostProbable(z);
    return likely;
}

bool ZpDecoder::decodeEvenOdds(unsigned z)
{
    if (z > code_) {
        takeLeastProbable(z);
        return true;
    }
    takeMostProbable(z);
    return false;
}

void ZpDecoder::takeLeastProbable(unsigned z)
{
    z = 0x10000 - z;
    a_ += z;
    code_ += z;
    const int shift = leadingOnes(a_ & 0xffff);
    bitsInBuffer_ -= shift;
    a_ = (a_ << shift) & 0xffff;
    code_ = ((code_ << shift) & 0xffff) | ((buffer_ >> bitsInBuffer_) & ((1u << shift) - 1));
    if (bitsInBuffer_ < 16)
        preload();
    adjustFence();
}

void ZpDecoder::takeMostProbable(unsigned z)
{
    bitsInBuffer_ -= 1;
    a_ = (z << 1) & 0xffff;
    code_ = ((code_ << 1) & 0xffff) | ((buffer_ >> bitsInBuffer_) & 1);
    if (bitsInBuffer_ < 16)
        preload();
    adjustFence();
}

void ZpDecoder::preload()
{
    while (bitsInBuffer_ <= 24) {
        int byte = input_.next();
        if (byte < 0) {
            // The encoder's final flush may stop short of the decoder's
            // look-ahead, so a few missing bytes read as 0xFF; many more
            // mean the stream was cut.
            if (--paddingLeft_ < 1)
                throw CorruptData("compressed data ends early");
            byte = 0xff;
        }
        buffer_ = (buffer_ << 8) | static_cast<unsigned>(byte);
        bitsInBuffer_ += 8;
    }
}

void ZpDecoder::adjustFence() { fence_ = code_ >= 0x8000 ? 0x7fff : code_; }
