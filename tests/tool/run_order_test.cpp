// Many documents at once report exactly what one at a time reports: the
// same lines in the same order, the same summary and exit status, and the
// same files afterwards, whatever finishes first.

#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

// Every producer's documents with what goes wrong in libraries: damaged
// files, files that are no documents, a folder that cannot be read, files
// that may not be written, a link to nothing, and books sharing pages.
void makeLibrary(const DocumentCopy& copy)
{
    fs::create_directories(copy["bad/deeper"]);
    Bytes page = readBytes(copy["single/bilevel.djvu"]);
    page.resize(page.size() / 2);
    writeBytes(copy["bad/truncated.djvu"], page);
    writeBytes(copy["bad/deeper/notes.djvu"], {'n', 'o', 't', 'e', 's'});
    fs::create_directory(copy["empty"]);
    fs::create_directory(copy["locked"]);
    fs::copy_file(copy["single/colour.djvu"], copy["locked/inside.djvu"]);
    fs::permissions(copy["locked"], fs::perms::none);
    fs::copy_file(copy["single/colour.djvu"], copy["read-only.djvu"]);
    fs::permissions(copy["read-only.djvu"], fs::perms::owner_read);
    fs::copy_file(copy["single/colour.djvu"], copy["another user's.djvu"]);
    ASSERT_EQ(0, chown(copy["another user's.djvu"].c_str(), 65534, 65534));
    fs::create_symlink(copy["nowhere.djvu"], copy["gone.djvu"]);
    fs::copy_file(copy["indirect/index.djvu"], copy["indirect/second index.djvu"]);
}

// The report with the library's folder left out of every path.
std::string relative(const DocumentCopy& copy, std::string report)
{
    const std::string root = copy.root().string();
    for (std::size_t at; (at = report.find(root)) != std::string::npos;)
        report.erase(at, root.size());
    return report;
}

std::map<std::string, Bytes> relativeFiles(const DocumentCopy& copy)
{
    fs::permissions(copy["locked"], fs::perms::owner_all);
    std::map<std::string, Bytes> files;
    for (const auto& [path, bytes] : snapshot(copy.root()))
        files[relative(copy, path)] = bytes;
    return files;
}

TEST(RunOrder, ManyAtOnceReportAndLowerAsOneAtATime)
{
    // Named books and pages before and after the folder that holds them.
    const auto arguments = [](const DocumentCopy& copy, const char* jobs) {
        return std::vector<std::string>{"--version=21",
                                        jobs,
                                        copy["indirect/colour.djvu"],
                                        copy.root().string(),
                                        copy["indirect/index.djvu"],
                                        copy["bundled.djvu"]};
    };
    DocumentCopy oneAtATime;
    makeLibrary(oneAtATime);
    const ToolRun reference = runProcess(arguments(oneAtATime, "--jobs=1"), {{}, true});
    ASSERT_EQ(1, reference.status);
    const auto referenceFiles = relativeFiles(oneAtATime);

    for (int round = 0; round < 3; ++round) {
        DocumentCopy manyAtOnce;
        makeLibrary(manyAtOnce);
        const ToolRun run = runProcess(arguments(manyAtOnce, "--jobs=16"), {{}, true});
        EXPECT_EQ(reference.status, run.status);
        EXPECT_EQ(relative(oneAtATime, reference.output), relative(manyAtOnce, run.output));
        EXPECT_EQ(reference.errors, run.errors);
        EXPECT_EQ(referenceFiles, relativeFiles(manyAtOnce));
    }
}

// A file that two documents reach is worked on by one of them at a time,
// in their order: the later one finds what the earlier one left.
struct SharedCase {
    const char* name;
    std::vector<const char*> paths;  // in the document copy
    const char* report;              // with "{}" for the copy's folder
};

class SharedFileTest : public ::testing::TestWithParam<SharedCase> {};

TEST_P(SharedFileTest, IsWorkedOnOnceInOrder)
{
    for (int round = 0; round < 10; ++round) {
        DocumentCopy copy;
        fs::copy_file(copy["indirect/index.djvu"], copy["indirect/second.djvu"]);
        std::vector<std::string> arguments{"--version=21", "--jobs=16"};
        for (const char* path : GetParam().paths)
            arguments.push_back(copy[path]);

        const ToolRun run = runTool(arguments);

        std::string expected = GetParam().report;
        for (std::size_t at; (at = expected.find("{}")) != std::string::npos;)
            expected.replace(at, 2, copy.root().string());
        EXPECT_EQ(expected, run.output);
        for (const char* page : {"bilevel.djvu", "colour.djvu", "disc.djvu"})
            EXPECT_EQ(std::vector<int>{21}, dumpedVersions(copy[std::string("indirect/") + page]));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SharedFileTest,
    ::testing::Values(
        SharedCase{"IndexThenItsPage",
                   {"indirect/index.djvu", "indirect/colour.djvu"},
                   "{}/indirect/index.djvu: 26 to 21\n{}/indirect/colour.djvu: 21 to 21\n2 "
                   "documents (1 lowered, 1 already at or below 21, 0 failed): 26 to 21\n"},
        SharedCase{"PageThenItsIndex",
                   {"indirect/colour.djvu", "indirect/index.djvu"},
                   "{}/indirect/colour.djvu: 26 to 21\n{}/indirect/index.djvu: 26 to 21\n2 "
                   "documents (2 lowered, 0 already at or below 21, 0 failed): 26 to 21\n"},
        SharedCase{"TwoIndexesOfTheSamePages",
                   {"indirect/index.djvu", "indirect/second.djvu"},
                   "{}/indirect/index.djvu: 26 to 21\n{}/indirect/second.djvu: 21 to 21\n2 "
                   "documents (1 lowered, 1 already at or below 21, 0 failed): 26 to 21\n"},
        SharedCase{"TheSameBookTwice",
                   {"indirect/index.djvu", "indirect/../indirect/index.djvu"},
                   "{}/indirect/index.djvu: 26 to 21\n{}/indirect/../indirect/index.djvu: 21 to "
                   "21\n2 documents (1 lowered, 1 already at or below 21, 0 failed): 26 to 21\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// One file reached by two paths: the run lowers it once and the later path
// finds it lowered; a check says exactly what the run will, at any number
// of jobs.
struct TwiceCase {
    const char* name;
    std::function<void(const DocumentCopy&)> make;
    std::vector<const char*> paths;  // in the document copy
};

// What a check's report says the run will print.
std::string asTheRunWouldSay(std::string report)
{
    const std::string rotation = "would be lowered; old readers would then ignore";
    for (std::size_t at; (at = report.find(rotation)) != std::string::npos;)
        report.replace(at, rotation.size(), "old readers ignore");
    for (const std::string& words :
         {std::string(" (would be lowered)"), std::string(" (nothing to lower)")}) {
        for (std::size_t at; (at = report.find(words)) != std::string::npos;)
            report.erase(at, words.size());
    }
    const std::string would = "would be lowered";
    for (std::size_t at; (at = report.find(would)) != std::string::npos;)
        report.replace(at, would.size(), "lowered");
    return report;
}

class SameFileTwiceTest : public ::testing::TestWithParam<TwiceCase> {};

TEST_P(SameFileTwiceTest, CheckAndRunsAtAnyJobsAgree)
{
    const auto run = [&](std::vector<std::string> options) {
        DocumentCopy copy;
        GetParam().make(copy);
        for (const char* path : GetParam().paths)
            options.push_back(copy[path]);
        return relative(copy, runTool(options).output);
    };
    const std::string check = run({"--check", "--version=21"});
    const std::string oneAtATime = run({"--version=21", "--jobs=1"});
    EXPECT_EQ(asTheRunWouldSay(check), oneAtATime);
    for (int round = 0; round < 5; ++round)
        EXPECT_EQ(oneAtATime, run({"--version=21", "--jobs=16"}));
}

void nothingMore(const DocumentCopy&) {}

INSTANTIATE_TEST_SUITE_P(
    Reaches, SameFileTwiceTest,
    ::testing::Values(
        TwiceCase{"HardLinksInAFolder",
                  [](const DocumentCopy& copy) {
                      fs::create_directory(copy["linked"]);
                      fs::copy_file(copy["single/colour.djvu"], copy["linked/a.djvu"]);
                      fs::create_hard_link(copy["linked/a.djvu"], copy["linked/b.djvu"]);
                  },
                  {"linked"}},
        TwiceCase{"ALinkToAFileBesideIt",
                  [](const DocumentCopy& copy) {
                      fs::create_directory(copy["linked"]);
                      fs::copy_file(copy["single/colour.djvu"], copy["linked/a.djvu"]);
                      fs::create_symlink("a.djvu", copy["linked/b.djvu"]);
                  },
                  {"linked"}},
        TwiceCase{"NamedTwice", nothingMore, {"single/colour.djvu", "single/colour.djvu"}},
        TwiceCase{"AComponentNamedAfterItsIndex",
                  nothingMore,
                  {"indirect/index.djvu", "indirect/colour.djvu"}},
        TwiceCase{"AComponentNamedBeforeItsIndex",
                  nothingMore,
                  {"indirect/colour.djvu", "indirect/index.djvu"}},
        TwiceCase{"AFolderAndABookInIt", nothingMore, {"indirect", "indirect/index.djvu"}},
        TwiceCase{"AFileFoundThenNamed", nothingMore, {"single", "single/colour.djvu"}},
        TwiceCase{"AFileNamedThenFound", nothingMore, {"single/colour.djvu", "single"}},
        TwiceCase{"AFileFoundThenReachedThroughALink",
                  [](const DocumentCopy& copy) {
                      fs::create_directories(copy["linked/later"]);
                      fs::copy_file(copy["single/colour.djvu"], copy["linked/a.djvu"]);
                      fs::create_symlink("../a.djvu", copy["linked/later/b.djvu"]);
                  },
                  {"linked"}},
        TwiceCase{"AFolderNamedTwice", nothingMore, {"single", "single"}},
        // More documents than the run keeps ahead of its report, so that the
        // first names of a file are long reported and gone when the last is
        // found.
        TwiceCase{"ThreeHardLinksToEveryDocument",
                  [](const DocumentCopy& copy) {
                      for (int i = 0; i < 1200; ++i) {
                          const std::string name = "/f" + std::to_string(i / 100) + "/d"
                              + std::to_string(i % 100) + ".djvu";
                          for (const char* tree : {"links/a", "links/b", "links/c"})
                              fs::create_directories(fs::path(copy[tree + name]).parent_path());
                          fs::copy_file(copy["single/bilevel.djvu"], copy["links/a" + name]);
                          fs::create_hard_link(copy["links/a" + name], copy["links/b" + name]);
                          fs::create_hard_link(copy["links/a" + name], copy["links/c" + name]);
                      }
                  },
                  {"links"}},
        TwiceCase{"AFolderSearchedThenReachedAgain", nothingMore, {"tree/b", "tree"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
