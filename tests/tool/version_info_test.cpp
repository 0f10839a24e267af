// The version information Explorer shows for kestrune.exe: the project's
// version, the same as the front end's.

#include <gtest/gtest.h>

#include "KesruVersion.h"
#include "tests/support/VersionInfo.h"

namespace {

TEST(KestruneVersionInfo, CarriesTheProjectVersion)
{
    const VersionInfo info(KESTRUNE_EXE);
    ASSERT_TRUE(info.found());
    EXPECT_EQ(info.text("FileVersion"), KESRU_VERSION);
    EXPECT_EQ(info.text("ProductVersion"), KESRU_VERSION);
    EXPECT_EQ(info.text("OriginalFilename"), "kestrune.exe");
    EXPECT_EQ(info.fileVersionHigh(),
              static_cast<DWORD>(KESRU_VERSION_MAJOR << 16 | KESRU_VERSION_MINOR));
}

}  // namespace
