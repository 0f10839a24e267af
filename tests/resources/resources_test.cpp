// The resources the program carries, read back from this executable, which
// links the same resource script.

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "tests/support/VersionInfo.h"

namespace {

// A null module means the running executable. A resource that is not found comes back as a
// readable text, so the comparison fails with a message instead of a null pointer being read.
std::string resourceBytes(const char* name, LPCSTR type)
{
    HRSRC found = FindResourceA(nullptr, name, type);
    if (!found)
        return "(missing)";
    auto* data = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
    // The size is passed because the bytes may contain zeros, at which a plain C string would end.
    // The copy leaves the module's own memory alone, and that memory needs no freeing.
    return std::string(data, SizeofResource(nullptr, found));
}

TEST(Resources, TextsHoldTheExactBytes)
{
    const LPCSTR text = MAKEINTRESOURCEA(100);
    // The explicit length keeps the closing zero in the expected bytes: nine letters and the zero
    // make 10.
    EXPECT_EQ(resourceBytes("Str1", text), std::string("doVisible\0", 10));
    EXPECT_EQ(resourceBytes("Str2", text), std::string("onDeact\0", 8));
    EXPECT_EQ(resourceBytes("Str3", text), std::string("ver\0", 4));
    EXPECT_EQ(resourceBytes("Str4", text), std::string("Options\r\n-\r\nExit\0", 17));
}

TEST(Resources, ThePictureIs153Square24BitBottomUpUncompressed)
{
    const std::string bitmap = resourceBytes("BITMAP0", RT_BITMAP);
    // The size is checked first, so that the copy below cannot read past the end of a short or
    // missing resource.
    ASSERT_GE(bitmap.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    memcpy(&header, bitmap.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 153);
    EXPECT_EQ(header.biHeight, 153);  // positive: bottom-up
    EXPECT_EQ(header.biBitCount, 24);
    EXPECT_EQ(header.biCompression, static_cast<DWORD>(BI_RGB));
}

TEST(Resources, TheIconIsOne32SquareImageOf256Colours)
{
    const std::string group = resourceBytes("ICON0", RT_GROUP_ICON);
    ASSERT_EQ(group.size(), 6u + 14u);  // header and one entry
    const auto* bytes = reinterpret_cast<const unsigned char*>(group.data());
    EXPECT_EQ(bytes[4], 1);      // one image
    EXPECT_EQ(bytes[6], 32);     // width
    EXPECT_EQ(bytes[7], 32);     // height
    // The entry starts after the 6-byte header, and its bit count lies 6 bytes further in, at byte
    // 12. Eight bits give the 256 colours.
    EXPECT_EQ(bytes[6 + 6], 8);  // bits per pixel
}

TEST(Resources, VersionInformationDescribesTheProgram)
{
    char path[MAX_PATH];
    GetModuleFileNameA(nullptr, path, sizeof path);
    const VersionInfo info(path);
    ASSERT_TRUE(info.found());
    EXPECT_EQ(info.text("FileDescription"), "Reduce the version of djvufiles");
    EXPECT_EQ(info.text("FileVersion"), "1.0");
    EXPECT_EQ(info.text("ProductVersion"), "1.0");
    // The major version sits in the upper 16 bits and the minor in the lower, so 1.0 reads as
    // 0x00010000.
    EXPECT_EQ(info.fileVersionHigh(), 0x00010000u);
}

TEST(Resources, TheManifestMakesUtf8TheAnsiCodePage) { EXPECT_EQ(GetACP(), 65001u); }

}  // namespace
