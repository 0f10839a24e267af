// How a page's version is read and lowered, on INFO layouts that DjVuLibre
// does not write: versions above 255, the 0xFF "low byte only" marker, an
// INFO chunk of only 5 bytes.

#include <gtest/gtest.h>

#include "tests/support/InMemoryDocument.h"
#include "tests/support/MemoryFile.h"
#include "tool/format/FileLowering.h"

namespace {

constexpr std::size_t kVersionOffset =
    4 + 12 + 8 + 4;  // AT&T, FORM header, INFO header, width+height

struct VersionCase {
    const char* name;
    Bytes info;
    int target;
    int before;
    int after;
    Bytes versionAfter;  // the INFO's version bytes after lowering
};

class PageVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(PageVersionTest, ReadsAndLowersTheVersionBytes)
{
    const VersionCase& c = GetParam();
    MemoryFile document(file(page(c.info)));

    FilePlan plan;
    ASSERT_EQ("", planFile(document, c.target, plan));
    EXPECT_EQ(c.before, plan.versions.before);
    EXPECT_EQ(c.after, plan.versions.after);
    ASSERT_EQ("", applyPatches(document, plan.patches));

    Bytes expected = file(page(c.info));
    std::copy(c.versionAfter.begin(), c.versionAfter.end(), expected.begin() + kVersionOffset);
    EXPECT_EQ(expected, document.bytes());
}

// width 100, height 50 | version | dpi 300 | gamma 22 | flags 1
Bytes infoWith(std::uint8_t low, std::uint8_t high)
{
    return {0, 100, 0, 50, low, high, 0x2c, 0x01, 22, 1};
}

INSTANTIATE_TEST_SUITE_P(
    InfoLayouts, PageVersionTest,
    ::testing::Values(
        VersionCase{"Plain", infoWith(26, 0), 21, 26, 21, {21, 0}},
        VersionCase{"AboveTarget255", infoWith(0x2c, 0x01), 21, 300, 21, {21, 0}},
        VersionCase{"TargetAbove255", infoWith(0x2c, 0x01), 0x104, 300, 0x104, {0x04, 0x01}},
        VersionCase{"LowByteOnlyMarkerKept", infoWith(26, 0xff), 21, 26, 21, {21, 0xff}},
        VersionCase{"FiveByteInfo", Bytes{0, 100, 0, 50, 26}, 21, 26, 21, {21}},
        VersionCase{"AlreadyLower", infoWith(20, 0), 21, 20, 20, {20, 0}},
        VersionCase{"EqualToTarget", infoWith(21, 0), 21, 21, 21, {21, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageVersionWrites, RefusesToWriteWhenTheFileChangedAfterTheCheck)
{
    MemoryFile document(file(page(infoWith(26, 0))));
    FilePlan plan;
    ASSERT_EQ("", planFile(document, 21, plan));
    MemoryFile changed(file(page(infoWith(27, 0))));

    EXPECT_NE("", applyPatches(changed, plan.patches));
    EXPECT_EQ(file(page(infoWith(27, 0))), changed.bytes());
}

}  // namespace
