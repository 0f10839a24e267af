#include "tool/paths/UpperCase.h"

namespace {

// A run of lower-case letters, every step-th from first to last, whose
// upper-case forms follow each other in the same way from firstUpper.
// Where upper and lower case alternate, each upper-case letter comes right
// before its lower-case one (step 2, firstUpper = first - 1).
struct Run {
    char32_t first;
    char32_t last;
    char32_t firstUpper;
    char32_t step;
};

constexpr Run kRuns[] = {
    {U'a', U'z', U'A', 1},
    {0x00E0, 0x00F6, 0x00C0, 1},  // à to ö (÷ is no letter)
    {0x00F8, 0x00FE, 0x00D8, 1},
    {0x00FF, 0x00FF, 0x0178, 1},  // ÿ, whose upper case is in Latin Extended-A
    {0x0101, 0x012F, 0x0100, 2},
    {0x0133, 0x0137, 0x0132, 2},
    {0x013A, 0x0148, 0x0139, 2},
    {0x014B, 0x0177, 0x014A, 2},
    {0x017A, 0x017E, 0x0179, 2},
    {0x03AC, 0x03AC, 0x0386, 1},  // Greek: with tonos
    {0x03AD, 0x03AF, 0x0388, 1},
    {0x03B1, 0x03C1, 0x0391, 1},
    {0x03C2, 0x03C2, 0x03A3, 1},  // final sigma
    {0x03C3, 0x03CB, 0x03A3, 1},
    {0x03CC, 0x03CC, 0x038C, 1},
    {0x03CD, 0x03CE, 0x038E, 1},
    {0x0430, 0x044F, 0x0410, 1},  // Cyrillic
    {0x0450, 0x045F, 0x0400, 1},
    {0x0461, 0x0481, 0x0460, 2},
    {0x048B, 0x04BF, 0x048A, 2},
    {0x04C2, 0x04CE, 0x04C1, 2},
    {0x04D1, 0x052F, 0x04D0, 2},
    {0x0561, 0x0586, 0x0531, 1},  // Armenian
    {0x1E01, 0x1E95, 0x1E00, 2},  // Latin Extended Additional (Vietnamese)
    {0x1EA1, 0x1EFF, 0x1EA0, 2},
    {0xFF41, 0xFF5A, 0xFF21, 1},  // full-width Latin
};

}  // namespace

char32_t upperCase(char32_t c)
{
    for (const Run& run : kRuns) {
        if (c >= run.first && c <= run.last && (c - run.first) % run.step == 0)
            return run.firstUpper + (c - run.first);
    }
    return c;
}
