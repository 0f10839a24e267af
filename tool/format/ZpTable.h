#pragma once
// The ZP-coder's fixed adaptation table: for each state the probability of
// the less probable symbol (p), the threshold for moving on after the more
// probable one (m), and the next state after the more (up) and the less
// probable symbol (down). Encoder and decoder must share it exactly.

#include <cstdint>

struct ZpState {
    std::uint16_t p;
    std::uint16_t m;
    std::uint8_t up;
    std::uint8_t down;
};

extern const ZpState kZpTable[256];
