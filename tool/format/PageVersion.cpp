#include "tool/format/PageVersion.h"

#include <algorithm>

namespace {

constexpr std::size_t kVersionLow = 4;
constexpr std::size_t kVersionHigh = 5;
constexpr std::size_t kFlags = 9;
// A high byte of this value says the version is the low byte alone.
constexpr std::uint8_t lowByteOnly = 0xff;

bool hasHighByte(const PageHeader& page)
{
    return page.size > kVersionHigh && page.data[kVersionHigh] != lowByteOnly;
}

}  // namespace

int pageVersion(const PageHeader& page)
{
    const int low = page.data[kVersionLow];
    return hasHighByte(page) ? (page.data[kVersionHigh] << 8) | low : low;
}

bool pageIsRotated(const PageHeader& page)
{
    if (page.size <= kFlags)
        return false;
    // Orientation codes: 1 upright, 6 and 5 a quarter turn either way, 2
    // upside down; anything else reads as upright.
    const int orientation = page.data[kFlags] & 7;
    return orientation == 2 || orientation == 5 || orientation == 6;
}

std::optional<VersionPatch> lowerPage(const PageHeader& page, int target)
{
    if (pageVersion(page) <= target)
        return std::nullopt;
    VersionPatch patch;
    patch.chunkOffset = page.chunkOffset;
    patch.version[0] = static_cast<std::uint8_t>(target & 0xff);
    patch.versionLength = 1;
    if (hasHighByte(page)) {
        patch.version[1] = static_cast<std::uint8_t>(target >> 8);
        patch.versionLength = 2;
    }
    // The check covers the chunk header and INFO up to the last version byte.
    const std::uint8_t header[8] = {'I',
                                    'N',
                                    'F',
                                    'O',
                                    std::uint8_t(page.size >> 24),
                                    std::uint8_t(page.size >> 16),
                                    std::uint8_t(page.size >> 8),
                                    std::uint8_t(page.size)};
    std::copy(header, header + 8, patch.expected.begin());
    const std::size_t infoBytes = kVersionLow + patch.versionLength;
    std::copy(page.data.begin(), page.data.begin() + infoBytes, patch.expected.begin() + 8);
    patch.expectedLength = 8 + infoBytes;
    return patch;
}
