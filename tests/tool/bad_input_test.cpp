// Whatever is wrong with a file or the command line, kestrune says so and
// leaves every byte as it was.

#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/InMemoryDocument.h"
#include "tests/support/ToolTestSupport.h"

namespace {

using Damage = std::function<Bytes(const DocumentCopy&)>;

// One row of the bad-file table. The test calls make with its own DocumentCopy and writes the
// bytes it returns to bad.djvu. The name becomes part of the test's name, so it must be unique and
// hold only characters that googletest accepts there. An empty reason matches any report, because
// finding an empty string succeeds at position 0.
struct BadFileCase {
    const char* name;
    Damage make;
    // Part of the reason the report gives, where the case is about one check
    // that an earlier one could hide.
    const char* reason = "";
};

Bytes fixture(const DocumentCopy& copy, const char* path) { return readBytes(copy[path]); }

// The first keep bytes, or all but the last -keep.
Bytes truncated(Bytes bytes, std::ptrdiff_t keep)
{
    // A negative keep counts from the end: -1 on 100 bytes leaves 99. The fixture must be longer
    // than the cut, because resize would pad a shorter one with zeros instead of truncating it.
    bytes.resize(static_cast<std::size_t>(
        keep < 0 ? static_cast<std::ptrdiff_t>(bytes.size()) + keep : keep));
    return bytes;
}

// Overwrites the 4-byte size of the first chunk with the given id.
Bytes withChunkSize(Bytes bytes, const std::string& id, std::uint32_t size)
{
    // This is a plain byte search, not a walk over chunks, so the first place where the four
    // letters occur is taken. The id must be present: the step of 4, which skips the id to reach
    // its size field, is only valid after a match.
    const auto at = std::search(bytes.begin(), bytes.end(), id.begin(), id.end()) + 4;
    // Most significant byte first: the shifts are 24, 16, 8 and 0, so 0x10000 is stored as 00 01
    // 00 00.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(size >> (24 - 8 * i));
    return bytes;
}

// Wraps one page in depth DJVM forms, from the inside out, so a depth of 2 gives a document
// holding a document holding a page. With 5000, a reader that went down one call per level would
// go 5000 calls deep.
Bytes nestedDocuments(int depth)
{
    Bytes inner = page({0, 1, 0, 1, 26, 0, 0x2c, 1, 22, 1});
    for (int i = 0; i < depth; ++i)
        inner = form("DJVM", inner);
    return file(inner);
}

// INFO content for cases whose fault lies elsewhere, so that what gets refused is the structure
// around it. InfoTooShort uses only its first four bytes.
const Bytes kGoodInfo{0, 1, 0, 1, 26, 0, 0x2c, 1, 22, 1};

// What a bundled document's directory says of its parts.
struct Directory {
    // The three lists run in parallel: entry i of each describes the same part. The part count
    // written to the file comes from this list, so a case that drops a part must drop it from all
    // three.
    std::vector<std::uint32_t> offsets;
    // Lengths without the padding byte that may follow a part. Each is written in 3 bytes, so
    // anything above 0xffffff would lose its top bits.
    std::vector<std::uint32_t> sizes;
    Bytes kinds;  // the flag bytes: 1 is a page in either version
    // Goes into the low bits of the directory's first byte and also picks the layout: 0 puts sizes
    // beside the offsets, any other value puts them in the compressed block.
    int version = 1;
};

// Writes the low bytes of value, most significant first: 0x012345 in 3 bytes gives 01 23 45.
// Higher bits are dropped without notice.
Bytes bigEndian(std::uint32_t value, int bytes)
{
    Bytes out;
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return out;
}

// A bundled document of two real pages, its directory made as djvm makes
// it, or as early encoders made version 0 (sizes beside the offsets, not
// compressed); spoil may change what the directory says first.
Bytes bundle(const DocumentCopy& copy, const std::function<void(Directory&)>& spoil,
             int version = 1)
{
    std::vector<Bytes> pages;
    for (const char* path : {"single/bilevel.djvu", "single/colour.djvu"}) {
        const Bytes page = readBytes(copy[path]);
        pages.emplace_back(page.begin() + 4, page.end());  // without "AT&T"
    }
    // Runs three times: on the sound directory to learn its length, on the spoilt one to learn how
    // far the parts move, and on the spoilt one again once its offsets are final.
    const auto directoryChunk = [&](const Directory& d) {
        // The first byte is the version with the top bit set, 0x81 or 0x80 for the two real
        // layouts. The count takes two bytes, of which the first is fixed at 0, so this builder
        // can describe at most 255 parts.
        Bytes data{static_cast<std::uint8_t>(0x80 | d.version), 0,
                   static_cast<std::uint8_t>(d.offsets.size())};
        Bytes packed;
        for (std::size_t i = 0; i < d.offsets.size(); ++i) {
            // Offsets stay outside the compressed block at a fixed 4 bytes each, so changing their
            // values cannot change the chunk's length. Both the measuring with zero offsets and
            // the later shift rely on this.
            data = data + bigEndian(d.offsets[i], 4);
            if (d.version == 0)
                data = data + bigEndian(d.sizes[i], 3);
        }
        // All sizes come first in the compressed block, ahead of the flags and names. A changed
        // size can therefore alter the compressed length, which in version 0 it cannot.
        if (d.version != 0) {
            for (const std::uint32_t size : d.sizes)
                packed = packed + bigEndian(size, 3);
        }
        packed = packed + d.kinds;
        // Names follow the flags, each ended by a zero byte: p0.djvu, then p1.djvu.
        for (std::size_t i = 0; i < d.kinds.size(); ++i) {
            const std::string id = "p" + std::to_string(i) + ".djvu";
            packed = packed + Bytes(id.begin(), id.end()) + Bytes{0};
        }
        return chunk("DIRM", data + bzzEncode(packed));
    };
    // The zero offsets are placeholders until the directory's length is known; there must be one
    // for each page, as the loop below fills them by index.
    Directory sound{{0, 0}, {}, {1, 1}, version};
    for (const Bytes& page : pages)
        sound.sizes.push_back(static_cast<std::uint32_t>(page.size()));
    // Parts start after "AT&T", the document's form header and the directory.
    const std::size_t soundLength = directoryChunk(sound).size();
    // The 12 bytes are the form's id, its size and its type. With a directory chunk of 60 bytes,
    // the first part would start at 4 + 12 + 60 = 76.
    std::uint32_t offset = 4 + 12 + static_cast<std::uint32_t>(soundLength);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        sound.offsets[i] = offset;
        // Parts start on even distances from each other: a page of 101 bytes moves the next offset
        // by 102, while its recorded size stays 101. The padding written into the body below must
        // follow the same rule.
        offset += static_cast<std::uint32_t>(pages[i].size() + pages[i].size() % 2);
    }
    // The case spoils a copy, because the sound offsets are needed afterwards to tell which ones
    // it left alone.
    Directory directory = sound;
    spoil(directory);
    // A spoilt directory may pack to another length, which moves the parts:
    // the offsets that spoil left alone move with them, so that each case
    // meets only the fault it makes.
    const auto shift = static_cast<std::uint32_t>(directoryChunk(directory).size() - soundLength);
    // The shift is unsigned but also works when the directory gets shorter: 3 bytes less gives
    // 0xfffffffd, and adding that to 100 wraps to 97. The loop indexes the sound offsets too, so
    // spoil may remove entries but must not add any.
    for (std::size_t i = 0; i < directory.offsets.size(); ++i) {
        if (directory.offsets[i] == sound.offsets[i])
            directory.offsets[i] += shift;
    }
    // Every page goes into the body whatever the directory says, so a part that spoil removed from
    // the lists is still present in the file.
    Bytes body = directoryChunk(directory);
    for (const Bytes& page : pages)
        body = body + page + Bytes(page.size() % 2, 0);
    return file(form("DJVM", body));
}

Bytes olderBundle(const DocumentCopy& copy, const std::function<void(Directory&)>& spoil)
{
    return bundle(copy, spoil, 0);
}

// Leaves the directory as built, for cases that need a sound bundle to start from or to compare
// with.
void unspoilt(Directory&) {}

// These are fragments of the tool's own messages, looked up anywhere in its output, so rewording a
// message there means changing it here.
constexpr const char* kPastTheEnd = "points past the end of the document";
constexpr const char* kWrongSize = "gives a part the wrong size";
constexpr const char* kWrongKind = "gives a part the wrong kind";
constexpr const char* kNotListed = "a part that its directory does not list";

class BadFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadFileTest, IsReportedAndLeftByteForByte)
{
    DocumentCopy copy;
    const std::string path = copy["bad.djvu"];
    const Bytes bytes = GetParam().make(copy);
    writeBytes(path, bytes);

    // The version asked for is below that of the bundle's pages, which are at 26, so an unchanged
    // file is not simply one that had nothing to lower.
    const ToolRun run = runTool({"--version=21", path});

    EXPECT_EQ(1, run.status);
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the report begins with the path.
    EXPECT_EQ(0u, run.output.rfind(path + ": error: ", 0)) << run.output;
    EXPECT_NE(std::string::npos, run.output.find(GetParam().reason)) << run.output;
    // Everything after the first line must equal the summary, so the tool may print exactly one
    // line about the file. A damaged document counts as failed and contributes no pages.
    EXPECT_EQ("1 document (0 lowered, 0 already at or below 21, 1 failed): no pages\n",
              run.output.substr(run.output.find('\n') + 1));
    EXPECT_EQ(bytes, readBytes(path));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFileCase{"Empty", [](const DocumentCopy&) { return Bytes{}; }},
        BadFileCase{"NotDjvu",
                    [](const DocumentCopy&) {
                        return Bytes{'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
                    }},
        BadFileCase{
            "TruncatedInMagic",
            [](const DocumentCopy& c) { return truncated(fixture(c, "single/bilevel.djvu"), 3); }},
        BadFileCase{
            "TruncatedInFormHeader",
            [](const DocumentCopy& c) { return truncated(fixture(c, "single/bilevel.djvu"), 14); }},
        BadFileCase{
            "TruncatedInInfo",
            [](const DocumentCopy& c) { return truncated(fixture(c, "single/bilevel.djvu"), 30); }},
        BadFileCase{
            "TruncatedByOneByte",
            [](const DocumentCopy& c) { return truncated(fixture(c, "single/bilevel.djvu"), -1); }},
        BadFileCase{"ChunkSizePastTheEnd",
                    [](const DocumentCopy& c) {
                        // The largest size that is still positive when held in a signed 32-bit
                        // integer, so it overruns the file without relying on a sign change.
                        return withChunkSize(fixture(c, "single/bilevel.djvu"), "Sjbz", 0x7fffffff);
                    }},
        // Sizes whose sum with an offset would not fit in 32 bits: wrapped, the
        // first would lead the walk back to its own header.
        BadFileCase{"ChunkSizeNearFourGigabytes",
                    [](const DocumentCopy& c) {
                        // With the chunk's header at h, its data starts at h + 8, and h + 8 +
                        // 0xfffffff8 is h again in 32 bits.
                        return withChunkSize(fixture(c, "single/bilevel.djvu"), "Sjbz", 0xfffffff8);
                    }},
        BadFileCase{"FormSizeNearFourGigabytes",
                    [](const DocumentCopy& c) {
                        // The search finds the outermost form, whose data starts at byte 12. In 32
                        // bits, 12 + 0xffffffff wraps to 11, which would look like an end inside
                        // the file.
                        return withChunkSize(fixture(c, "single/bilevel.djvu"), "FORM", 0xffffffff);
                    }},
        BadFileCase{"DirectoryOffsetNearFourGigabytes",
                    [](const DocumentCopy& c) {
                        // Adding an 8-byte chunk header to this offset wraps to 4 in 32 bits, so a
                        // bounds check done on the sum alone would pass.
                        return bundle(c, [](Directory& d) { d.offsets[1] = 0xfffffffc; });
                    },
                    kPastTheEnd},
        BadFileCase{"OneDamagedPageOfABundle",
                    [](const DocumentCopy& c) {
                        // Only the first Sjbz in the bundle is damaged, yet the whole file must
                        // stay as it was: the other pages may not be lowered on their own.
                        return withChunkSize(fixture(c, "bundled.djvu"), "Sjbz", 0x10000);
                    }},
        BadFileCase{"PageInsideAPage",
                    [](const DocumentCopy&) {
                        return file(form("DJVU", chunk("INFO", kGoodInfo) + page(kGoodInfo)));
                    }},
        BadFileCase{"DocumentInsideADocument",
                    [](const DocumentCopy&) { return nestedDocuments(2); }},
        BadFileCase{"AbsurdNesting", [](const DocumentCopy&) { return nestedDocuments(5000); }},
        BadFileCase{"InfoTooShort",
                    [](const DocumentCopy&) {
                        return file(page({0, 1, 0, 1}));
                    }},
        BadFileCase{"PageWithoutInfoFirst",
                    [](const DocumentCopy&) {
                        return file(form("DJVU", chunk("Sjbz", {1, 2}) + chunk("INFO", kGoodInfo)));
                    }},
        BadFileCase{
            "UnknownFormType",
            [](const DocumentCopy&) { return file(form("PM44", chunk("INFO", kGoodInfo))); }},
        BadFileCase{"UnknownFormInsideADocument",
                    [](const DocumentCopy&) {
                        return file(form("DJVM", page(kGoodInfo) + form("XYZW", {})));
                    }},
        BadFileCase{
            "ChunkNameNotText",
            [](const DocumentCopy&) { return file(form("DJVU", chunk("IN\x01O", kGoodInfo))); }},
        // Files that start straight with their form, as minidjvu writes them.
        BadFileCase{"NoMagicFormHeaderOnly",
                    [](const DocumentCopy& c) {
                        // Eight bytes hold the form's id and size but not its type.
                        return truncated(fixture(c, "producers/minidjvu.djvu"), 8);
                    }},
        BadFileCase{"NoMagicTruncatedByOneByte",
                    [](const DocumentCopy& c) {
                        return truncated(fixture(c, "producers/minidjvu.djvu"), -1);
                    }},
        BadFileCase{"NoMagicFormSizePastTheEnd",
                    [](const DocumentCopy& c) {
                        return withChunkSize(fixture(c, "producers/minidjvu.djvu"), "FORM",
                                             0x7fffffff);
                    }},
        BadFileCase{"NoMagicChunkSizePastTheEnd",
                    [](const DocumentCopy& c) {
                        return withChunkSize(fixture(c, "producers/minidjvu.djvu"), "Sjbz",
                                             0x10000);
                    }},
        BadFileCase{"NoMagicOtherIffForm",
                    [](const DocumentCopy&) { return form("ILBM", chunk("BMHD", Bytes(20, 0))); }},
        // A bundled document's directory is what readers find its pages by.
        BadFileCase{"DirectoryOffsetsSwapped",
                    [](const DocumentCopy& c) {
                        // Both offsets still lead to real parts, but the sizes were not swapped
                        // with them. The first entry now points at the second page while giving
                        // the first page's length, so the size check is what catches it.
                        return bundle(c,
                                      [](Directory& d) { std::swap(d.offsets[0], d.offsets[1]); });
                    },
                    kWrongSize},
        BadFileCase{"DirectoryOffsetPastTheEnd",
                    [](const DocumentCopy& c) {
                        // Far past the end, but small enough that adding a header does not wrap,
                        // unlike the offset near four gigabytes.
                        return bundle(c, [](Directory& d) { d.offsets[1] = 0x7fffff00; });
                    },
                    kPastTheEnd},
        BadFileCase{"DirectoryOffsetInsideAPart",
                    [](const DocumentCopy& c) {
                        // Going back by 2 keeps the offset's parity, so it cannot be refused
                        // merely for having become odd.
                        return bundle(c, [](Directory& d) { d.offsets[1] -= 2; });
                    }},
        BadFileCase{
            "DirectoryWrongSize",
            [](const DocumentCopy& c) { return bundle(c, [](Directory& d) { d.sizes[0] += 2; }); },
            kWrongSize},
        BadFileCase{
            "DirectoryWrongKind",
            [](const DocumentCopy& c) { return bundle(c, [](Directory& d) { d.kinds[1] = 2; }); },
            kWrongKind},
        BadFileCase{"PartLeftOutOfTheDirectory",
                    [](const DocumentCopy& c) {
                        // The lists shrink together, so the directory is consistent and simply
                        // counts one part. The remaining offset is moved to fit the shorter
                        // directory, which leaves the unlisted second page as the only fault.
                        return bundle(c, [](Directory& d) {
                            d.offsets.pop_back();
                            d.sizes.pop_back();
                            d.kinds.pop_back();
                        });
                    },
                    kNotListed},
        BadFileCase{"DocumentWithoutDirectory",
                    [](const DocumentCopy&) { return file(form("DJVM", page(kGoodInfo))); }},
        // Laid out as version 1, so that only the number can be refused.
        BadFileCase{
            "DirectoryOfALaterVersion",
            [](const DocumentCopy& c) { return bundle(c, [](Directory& d) { d.version = 2; }); },
            "unsupported document directory version"},
        // The older directory is checked as strictly.
        BadFileCase{"OlderDirectoryOffsetsSwapped",
                    [](const DocumentCopy& c) {
                        return olderBundle(
                            c, [](Directory& d) { std::swap(d.offsets[0], d.offsets[1]); });
                    },
                    kWrongSize},
        BadFileCase{"OlderDirectoryOffsetInsideAPart",
                    [](const DocumentCopy& c) {
                        return olderBundle(c, [](Directory& d) { d.offsets[1] -= 2; });
                    }},
        BadFileCase{"OlderDirectoryWrongSize",
                    [](const DocumentCopy& c) {
                        return olderBundle(c, [](Directory& d) { d.sizes[0] += 2; });
                    },
                    kWrongSize},
        BadFileCase{"OlderDirectoryPageNotFlaggedAsOne",
                    [](const DocumentCopy& c) {
                        // Flag 0 replaces the page flag 1 while the part itself is still a page,
                        // so the directory and the part's form disagree.
                        return olderBundle(c, [](Directory& d) { d.kinds[1] = 0; });
                    },
                    kWrongKind},
        BadFileCase{"OlderDirectoryPartLeftOut",
                    [](const DocumentCopy& c) {
                        return olderBundle(c, [](Directory& d) {
                            d.offsets.pop_back();
                            d.sizes.pop_back();
                            d.kinds.pop_back();
                        });
                    },
                    kNotListed},
        BadFileCase{"OlderDirectoryCutShortInItsSizes",
                    [](const DocumentCopy& c) {
                        // Starting from a sound bundle means that everything before the cut is
                        // valid. The cut keeps 9 bytes, from 24 to 32: three for version and
                        // count, four for the first offset and two of the three for its size.
                        const Bytes whole = olderBundle(c, unspoilt);
                        // "AT&T", the form's header, DIRM's header, the
                        // version, the count, an offset and half a size.
                        const Bytes directory(whole.begin() + 24, whole.begin() + 24 + 3 + 4 + 2);
                        // Wrapping the piece anew gives the chunk and the form sizes that agree
                        // with the shorter data, so the walk over chunks succeeds and only
                        // decoding the directory can fail.
                        return file(form("DJVM", chunk("DIRM", directory)));
                    },
                    "the document directory cannot be decoded"}),
    [](const auto& info) { return std::string(info.param.name); });

// Indirect documents: the index and its component files are checked as one;
// a fault anywhere leaves all of them untouched.
struct IndirectCase {
    const char* name;
    // Changes the fixture files in place instead of returning bytes, since a fault may lie in the
    // index, in a component or in a missing file.
    std::function<void(const DocumentCopy&)> damage;
};

class BadIndirectTest : public ::testing::TestWithParam<IndirectCase> {};

TEST_P(BadIndirectTest, IsReportedAndNoFileChanges)
{
    DocumentCopy copy;
    GetParam().damage(copy);
    // Taken after the damage is done, so the comparison at the end sees only what the tool
    // changed.
    const auto before = snapshot(copy.root());

    const ToolRun run = runTool({"--version=21", copy["indirect/index.djvu"]});

    EXPECT_EQ(1, run.status);
    // The report goes under the index's path even when the fault is in a component, because the
    // index is the document that was named.
    EXPECT_EQ(0u, run.output.rfind(copy["indirect/index.djvu"] + ": error: ", 0)) << run.output;
    EXPECT_EQ(before, snapshot(copy.root()));
}

// An index whose directory names one page file.
void writeIndexNaming(const DocumentCopy& copy, const std::string& name)
{
    // One part: a three-byte size of 0, the page flag 1 and the name ended by a zero byte. The
    // name is stored as given, so it can also point outside the folder.
    const Bytes names = Bytes{0, 0, 0, 1} + Bytes(name.begin(), name.end()) + Bytes{0};
    // Version 1 without the 0x80 bit that a bundle's directory carries, and a count of 1. No
    // offsets follow, since the part is a file of its own.
    const Bytes directory = Bytes{0x01, 0, 1} + bzzEncode(names);
    writeBytes(copy["indirect/index.djvu"], file(form("DJVM", chunk("DIRM", directory))));
}

INSTANTIATE_TEST_SUITE_P(
    Indirect, BadIndirectTest,
    ::testing::Values(
        IndirectCase{"MissingComponent",
                     [](const DocumentCopy& c) { fs::remove(c["indirect/colour.djvu"]); }},
        IndirectCase{"ComponentIsAFolder",
                     [](const DocumentCopy& c) {
                         fs::remove(c["indirect/colour.djvu"]);
                         // The name still exists but is no longer a file, so a check for mere
                         // existence would not be enough.
                         fs::create_directory(c["indirect/colour.djvu"]);
                     }},
        IndirectCase{"DamagedComponent",
                     [](const DocumentCopy& c) {
                         Bytes disc = readBytes(c["indirect/disc.djvu"]);
                         disc.resize(disc.size() / 2);
                         writeBytes(c["indirect/disc.djvu"], disc);
                     }},
        IndirectCase{"DamagedComponentWithoutMagic",
                     [](const DocumentCopy& c) {
                         const Bytes disc = readBytes(c["indirect/disc.djvu"]);
                         // Drops the four magic bytes and the last byte, so the component starts
                         // straight with its form and then ends one byte early.
                         writeBytes(c["indirect/disc.djvu"],
                                    Bytes(disc.begin() + 4, disc.end() - 1));
                     }},
        IndirectCase{"ComponentOutsideTheFolder",
                     [](const DocumentCopy& c) { writeIndexNaming(c, "../single/bilevel.djvu"); }},
        IndirectCase{"ComponentIsAMultiPageDocument",
                     [](const DocumentCopy& c) {
                         // The book is copied into the index's own folder so that its name is
                         // acceptable and only its being a multi-page document is left to refuse.
                         fs::copy_file(c["bundled.djvu"], c["indirect/book.djvu"]);
                         writeIndexNaming(c, "book.djvu");
                     }},
        IndirectCase{"DirectoryCutShort",
                     [](const DocumentCopy& c) {
                         Bytes index = readBytes(c["indirect/index.djvu"]);
                         // Takes the first 16 bytes of the directory's data, which starts at 24
                         // after the magic, the form's header and the chunk's header. The new
                         // wrapping has matching sizes, so the cut shows only when the directory
                         // is decoded.
                         const Bytes directory(index.begin() + 24, index.begin() + 40);
                         writeBytes(c["indirect/index.djvu"],
                                    file(form("DJVM", chunk("DIRM", directory))));
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BundledDirectory, AsDjvmAndEarlyEncodersMakeItTheDocumentIsLowered)
{
    // The check on the directories above refuses what is spoilt, not the
    // way the fixture builds them.
    for (const int version : {1, 0}) {
        DocumentCopy copy;
        const std::string path = copy["bundle.djvu"];
        writeBytes(path, bundle(copy, unspoilt, version));
        // Establishes the starting point: both pages must be read as 26 before the run, or finding
        // 21 afterwards would prove nothing.
        ASSERT_EQ((std::vector<int>{26, 26}), dumpedVersions(path)) << "version " << version;

        const ToolRun run = runTool({"--version=21", path});

        EXPECT_EQ(0, run.status) << run.output;
        EXPECT_EQ((std::vector<int>{21, 21}), dumpedVersions(path)) << "version " << version;
    }
}

TEST(BadPaths, MissingFilesAndEmptyFoldersFailWhileOthersAreDone)
{
    DocumentCopy copy;
    fs::create_directory(copy["empty"]);

    const ToolRun run =
        runTool({"--version=21", copy["nothing.djvu"], copy["empty"], copy["single/colour.djvu"]});

    EXPECT_EQ(1, run.status);
    // Paths that yield no document are counted apart from failed documents, so the summary says 0
    // failed while the exit status is still 1. The good file is lowered even though it comes last.
    EXPECT_EQ(copy["nothing.djvu"] + ": error: not found\n" + copy["empty"]
                  + ": error: no DjVu documents in this folder\n" + copy["single/colour.djvu"]
                  + ": 26 to 21\n1 document (1 lowered, 0 already at or below 21, 0 failed); 2 "
                    "paths gave "
                    "none: 26 to 21\n",
              run.output);
}

// A file that nobody may write is left alone even by the superuser, as
// Windows leaves a read-only file alone; a file this user may not write is
// left alone too. An indirect document is refused whole.
TEST(BadPaths, FilesThatMayNotBeWrittenAreReportedUntouched)
{
    DocumentCopy copy;
    fs::permissions(copy["single/colour.djvu"], fs::perms::owner_read | fs::perms::group_read);
    fs::permissions(copy["indirect/disc.djvu"], fs::perms::owner_read);
    // Another user's file, which only that user may write.
    ASSERT_EQ(0, chown(copy["single/bilevel.djvu"].c_str(), 65534, 65534));
    // Taken after the permissions and the owner are changed, so that those changes are not
    // mistaken for the tool's.
    const auto before = snapshot(copy.root());

    const ToolRun run = runProcess({"--version=21", copy["single/colour.djvu"],
                                    copy["indirect/index.djvu"], copy["single/bilevel.djvu"]},
                                   {{}, true});

    EXPECT_EQ(1, run.status);
    // Only disc.djvu is read-only in the indirect set, yet the index as a whole is refused and
    // counts as one of the three failures, with the component named in the message.
    EXPECT_EQ(copy["single/colour.djvu"] + ": error: read-only, left unchanged\n"
                  + copy["indirect/index.djvu"]
                  + ": error: component disc.djvu: read-only, left unchanged\n"
                  + copy["single/bilevel.djvu"]
                  + ": error: read-only, left unchanged\n3 documents (0 lowered, 0 already at or "
                    "below 21, 3 failed): no pages\n",
              run.output);
    EXPECT_EQ(before, snapshot(copy.root()));
}

}  // namespace
