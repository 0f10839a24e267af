#pragma once
// What a page's INFO says about its format version and orientation, and
// the in-place change that lowers the version.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "tool/format/DocumentLayout.h"

// Old readers, those that lowering is for, honour a page's orientation only
// from this version on (today's readers honour it at any version).
constexpr int kFirstVersionWithRotation = 22;

int pageVersion(const PageHeader& page);
bool pageIsRotated(const PageHeader& page);

// The bytes to write over a page's version, and what must stand there
// (chunk header and INFO up to the version) for the write to be safe.
struct VersionPatch {
    std::uint64_t chunkOffset = 0;
    std::array<std::uint8_t, 14> expected{};
    std::size_t expectedLength = 0;
    std::array<std::uint8_t, 2> version{};
    std::size_t versionLength = 0;

    std::uint64_t versionOffset() const { return chunkOffset + 8 + 4; }
};

// Empty when the page is already at or below target.
std::optional<VersionPatch> lowerPage(const PageHeader& page, int target);
