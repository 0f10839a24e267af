#pragma once
// What a page's INFO says about its format version and orientation, and
// the in-place change that lowers the version.
//
// Lowering writes nothing but the version: its low byte (INFO data byte 4)
// and its high byte (byte 5, unless that byte is 0xFF, which says the low
// byte stands alone). Old readers refuse a page for that version and for
// nothing else, and one or two bytes changed in place move no size and no
// offset, neither a bundled document's directory nor the file's length. So
// there is no copy, no temporary file and no rename: the file stays the same
// file, with its links and permissions, on a share too. Each write touches
// one page's INFO, so a run that stops between two writes leaves every page
// at its old version or its new one, both readable, and running again
// finishes the work. And a book costs a few bytes a page where rewriting it
// costs the whole file (bench/kestrune-bench measures the two side by side).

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
// (chunk header and INFO up to the version) for the write to be safe: the
// patch is checked against the file just before it is written, so a version
// byte lands only where the page's INFO still stands as the reading saw it.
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
