// kestrune on real documents from DjVuLibre and other producers: every page
// lowered, the pages render as before, and no byte other than a version
// byte changes.

#include <algorithm>
#include <chrono>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

struct DocumentCase {
    const char* name;
    const char* path;    // inside the document copy
    const char* folder;  // every file that belongs to the document lies here
    std::size_t pages;
    // The directory rewritten into the older version 0 first.
    bool olderDirectory = false;
};

class LoweringTest : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(LoweringTest, LowersEveryPageAndChangesOnlyVersionBytes)
{
    const DocumentCase& document = GetParam();
    DocumentCopy copy;
    const std::string path = copy[document.path];
    if (document.olderDirectory)
        writeOlderDirectory(path);
    const auto before = snapshot(copy[document.folder]);
    const auto renderedBefore = renderedPages(path);
    ASSERT_EQ(document.pages, renderedBefore.size());

    const ToolRun run = runTool({"--version=21", path});

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(
        path + ": 26 to 21\n1 document (1 lowered, 0 already at or below 21, 0 failed): 26 to 21\n",
        run.output);
    EXPECT_EQ(renderedBefore, renderedPages(path));
    std::vector<int> versions;
    std::size_t changedBytes = 0;
    for (const auto& [file, oldBytes] : before) {
        for (const int version : dumpedVersions(file))
            versions.push_back(version);
        const Bytes newBytes = readBytes(file);
        ASSERT_EQ(oldBytes.size(), newBytes.size()) << file;
        const auto versionBytes = versionOffsets(oldBytes);
        for (std::size_t i = 0; i < oldBytes.size(); ++i) {
            if (oldBytes[i] == newBytes[i])
                continue;
            ++changedBytes;
            EXPECT_NE(versionBytes.end(), std::find(versionBytes.begin(), versionBytes.end(), i))
                << file << " changed at " << i;
        }
    }
    EXPECT_EQ(std::vector<int>(document.pages, 21), versions);
    // 26 and 21 share the high byte: one byte per page.
    EXPECT_EQ(document.pages, changedBytes);
}

// One document from each producer that readers meet, raised to version 26
// by make-documents.
INSTANTIATE_TEST_SUITE_P(
    Producers, LoweringTest,
    ::testing::Values(
        DocumentCase{"Cjb2", "single/bilevel.djvu", "single/bilevel.djvu", 1},
        DocumentCase{"C44", "single/colour.djvu", "single/colour.djvu", 1},
        DocumentCase{"Cpaldjvu", "producers/cpaldjvu.djvu", "producers/cpaldjvu.djvu", 1},
        DocumentCase{"DjvmWithSharedAnnotationsAndThumbnails", "bundled.djvu", "bundled.djvu", 3},
        DocumentCase{"DjvmcvtIndirect", "indirect/index.djvu", "indirect", 3},
        DocumentCase{"DjvusedAnnotationsTextOutlineThumbnails", "producers/djvused.djvu",
                     "producers/djvused.djvu", 2},
        DocumentCase{"Pdf2djvu", "producers/pdf2djvu.djvu", "producers/pdf2djvu.djvu", 3},
        DocumentCase{"MinidjvuSinglePageWithoutMagic", "producers/minidjvu.djvu",
                     "producers/minidjvu.djvu", 1},
        DocumentCase{"MinidjvuBundledWithDictionary", "producers/minidjvu-bundled.djvu",
                     "producers/minidjvu-bundled.djvu", 3},
        DocumentCase{"MinidjvuIndirectWithDictionaries", "producers/minidjvu-indirect/index.djvu",
                     "producers/minidjvu-indirect", 3},
        // The same books with the directory of version 0 that early encoders
        // wrote, which tells pages only from the other parts.
        DocumentCase{"OlderDirectoryWithSharedAnnotationsAndThumbnails", "bundled.djvu",
                     "bundled.djvu", 3, true},
        DocumentCase{"OlderDirectoryIndirect", "indirect/index.djvu", "indirect", 3, true},
        DocumentCase{"OlderDirectoryBeforeAnOutline", "producers/djvused.djvu",
                     "producers/djvused.djvu", 2, true},
        DocumentCase{"OlderDirectoryWithDictionary", "producers/minidjvu-bundled.djvu",
                     "producers/minidjvu-bundled.djvu", 3, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoweringFolders, FindsDocumentsRecursivelyInNameOrderAndSkipsOtherFiles)
{
    DocumentCopy copy;
    const std::string tree = copy["tree"];
    const Bytes notes = readBytes(copy["tree/b/notes.txt"]);

    const ToolRun run = runTool({"--version=21", tree});

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(tree + "/A/one.djvu: 26 to 21\n" + tree + "/b/deeper/three.djvu: 26 to 21\n" + tree
                  + "/b/two.DJV: 26 to 21\n" + tree
                  + "/c.Djvu: 26 to 21\n4 documents (4 lowered, 0 already at or below 21, 0 "
                    "failed): 26 to 21\n",
              run.output);
    EXPECT_EQ(notes, readBytes(copy["tree/b/notes.txt"]));
    EXPECT_EQ(std::vector<int>{21}, dumpedVersions(copy["tree/b/two.DJV"]));
}

TEST(LoweringFolders, FollowsLinksToFilesButNotToFolders)
{
    // Links back up the tree would lead a search round for ever; a link to
    // a file is the file.
    DocumentCopy copy;
    const std::string tree = copy["tree"];
    fs::create_directory_symlink(tree, copy["tree/b/deeper/up"]);
    fs::create_directory_symlink(".", copy["tree/A/here"]);
    fs::create_symlink(copy["single/colour.djvu"], copy["tree/A/linked.djvu"]);

    const ToolRun run = runTool({"--version=21", tree});

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(tree + "/A/linked.djvu: 26 to 21\n" + tree + "/A/one.djvu: 26 to 21\n" + tree
                  + "/b/deeper/three.djvu: 26 to 21\n" + tree + "/b/two.DJV: 26 to 21\n" + tree
                  + "/c.Djvu: 26 to 21\n5 documents (5 lowered, 0 already at or below 21, 0 "
                    "failed): 26 to 21\n",
              run.output);
    EXPECT_EQ(std::vector<int>{21}, dumpedVersions(copy["single/colour.djvu"]));
}

TEST(LoweringFolders, ReportsAnIndirectDocumentInTheFolderOnceThroughItsIndex)
{
    // Its page files are documents of their own to a search that does not
    // read the index; the index alone names the document.
    for (const char* folder : {"indirect", "producers/minidjvu-indirect"}) {
        DocumentCopy copy;
        const std::string book = copy[folder];

        const ToolRun run = runTool({"--version=21", book});

        EXPECT_EQ(0, run.status);
        EXPECT_EQ(book
                      + "/index.djvu: 26 to 21\n1 document (1 lowered, 0 already at or below 21, 0 "
                        "failed): 26 to 21\n",
                  run.output);
        for (const auto& entry : fs::directory_iterator(book)) {
            if (entry.path().extension() == ".djvu" && entry.path().filename() != "index.djvu") {
                EXPECT_EQ(std::vector<int>{21}, dumpedVersions(entry.path().string()))
                    << entry.path();
            }
        }
    }
}

TEST(LoweringFolders, ReportsDocumentsInArgumentOrderWithTheHighestPair)
{
    DocumentCopy copy;
    ASSERT_EQ(0, runTool({"--version=24", copy["single/colour.djvu"]}).status);

    const ToolRun run = runTool({"--version=22", copy["single/colour.djvu"], copy["bundled.djvu"]});

    EXPECT_EQ(
        copy["single/colour.djvu"] + ": 24 to 22\n" + copy["bundled.djvu"]
            + ": 26 to 22\n2 documents (2 lowered, 0 already at or below 22, 0 failed): 26 to 22\n",
        run.output);
}

TEST(LoweringVersions, LeavesDocumentsAtOrBelowTheTargetUnopenedForWriting)
{
    // Nothing to write means nothing opened for writing: a viewer that holds
    // such a document open does not make it fail.
    DocumentCopy copy;
    const std::string path = copy["bundled.djvu"];
    const std::string index = copy["indirect/index.djvu"];
    ASSERT_EQ(0, runTool({"--version=21", path, index}).status);
    const auto lowered = snapshot(copy.root());
    WriteWatch watch(copy.root());

    for (const std::string target : {"21", "25"}) {
        const ToolRun run = runTool({"--version=" + target, path, index});
        EXPECT_EQ(0, run.status);
        EXPECT_EQ(path + ": 21 to 21\n" + index
                      + ": 21 to 21\n2 documents (0 lowered, 2 already at or below " + target
                      + ", 0 failed): 21 to 21\n",
                  run.output);
    }
    EXPECT_EQ(std::vector<std::string>{}, watch.opened());
    EXPECT_EQ(lowered, snapshot(copy.root()));
}

TEST(LoweringVersions, SaysWhenARotatedPageGoesBelowTheRotationVersion)
{
    DocumentCopy copy;
    const std::string path = copy["single/rotated.djvu"];

    EXPECT_EQ(
        path + ": 26 to 22\n1 document (1 lowered, 0 already at or below 22, 0 failed): 26 to 22\n",
        runTool({"--version=22", path}).output);
    const ToolRun run = runTool({"--version=21", path});

    EXPECT_EQ(0, run.status);
    EXPECT_EQ(path
                  + ": 22 to 21 (old readers ignore the rotation of 1 page below version 22)\n1 "
                    "document (1 lowered, 0 already at or below 21, 0 failed): 22 to 21\n",
              run.output);
    EXPECT_EQ(std::vector<int>{21}, dumpedVersions(path));
}

TEST(LoweringVersions, OnlyALoweredFileGetsANewModificationTime)
{
    // Writing the version bytes in place is a write like any other; a file
    // the run leaves as it was keeps its time, so that backups and
    // synchronisation see only the files that changed.
    DocumentCopy copy;
    const std::vector<std::string> toLower = {copy["single/colour.djvu"], copy["bundled.djvu"]};
    const std::string atTarget = copy["single/bilevel.djvu"];
    ASSERT_EQ(0, runTool({"--version=21", atTarget}).status);
    std::vector<std::string> files = toLower;
    files.push_back(atTarget);
    // What a write in place must leave: all but the modification time.
    const auto kept = [](const std::string& file) {
        return std::make_tuple(fs::last_write_time(file), fs::status(file).permissions(),
                               fs::file_size(file));
    };
    std::vector<decltype(kept(atTarget))> before;
    for (const std::string& file : files) {
        fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(24 * 30));
        before.push_back(kept(file));
    }

    ASSERT_EQ(1, runTool({"--check", "--version=21", toLower[0], toLower[1], atTarget}).status);
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(before[i], kept(files[i])) << "--check touched " << files[i];
    ASSERT_EQ(0, runTool({"--version=21", toLower[0], toLower[1], atTarget}).status);

    for (std::size_t i = 0; i < toLower.size(); ++i) {
        const auto after = kept(toLower[i]);
        EXPECT_GT(std::get<0>(after), std::get<0>(before[i])) << toLower[i];
        EXPECT_EQ(std::get<1>(before[i]), std::get<1>(after)) << toLower[i];
        EXPECT_EQ(std::get<2>(before[i]), std::get<2>(after)) << toLower[i];
    }
    EXPECT_EQ(before.back(), kept(atTarget)) << "a file with nothing to lower was touched";
}

TEST(LoweringVersions, AnInterruptedIndirectDocumentIsFinishedByARun)
{
    // Each page's version stands alone, so a run cut short after some
    // pages leaves a valid document that a later run completes.
    DocumentCopy copy;
    ASSERT_EQ(0, runTool({"--version=21", copy["indirect/colour.djvu"]}).status);
    const std::string index = copy["indirect/index.djvu"];
    ASSERT_EQ(3u, renderedPages(index).size());

    const ToolRun run = runTool({"--version=21", index});

    EXPECT_EQ(
        index
            + ": 26 to 21\n1 document (1 lowered, 0 already at or below 21, 0 failed): 26 to 21\n",
        run.output);
    EXPECT_EQ(std::vector<int>{21}, dumpedVersions(copy["indirect/colour.djvu"]));
    EXPECT_EQ(std::vector<int>{21}, dumpedVersions(copy["indirect/disc.djvu"]));
}

}  // namespace
