#pragma once
// A forward-only supply of bytes, one at a time; the decoders pull their
// input through it so that they never need a whole chunk in memory.

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next byte (0..255), or -1 once the input is used up.
    virtual int next() = 0;
};
