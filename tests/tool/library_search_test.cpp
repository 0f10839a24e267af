// The search through a library: as deep as the file system goes, whatever
// the length of the paths, and never through a folder that became a link.

#include <fcntl.h>
#include <unistd.h>

#include <climits>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"
#include "tool/platform/Platform.h"

namespace {

// Folders of long names, one in the other, far past the longest path the
// system takes at once, with a document at the bottom; made from descriptors
// as the system cannot be given the whole path. The path of the document.
std::string makeDeepTree(const std::string& root, const Bytes& document)
{
    const std::string name(200, 'd');
    int folder = open(root.c_str(), O_RDONLY | O_DIRECTORY);
    std::string path = root;
    while (path.size() < PATH_MAX + 1000) {
        EXPECT_EQ(0, mkdirat(folder, name.c_str(), 0755));
        const int inside = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(folder);
        folder = inside;
        path += "/" + name;
    }
    const int file = openat(folder, "deep.djvu", O_WRONLY | O_CREAT, 0644);
    EXPECT_EQ(static_cast<ssize_t>(document.size()), write(file, document.data(), document.size()));
    close(file);
    close(folder);
    return path + "/deep.djvu";
}

TEST(LibrarySearch, ReachesDocumentsPastTheLongestPath)
{
    DocumentCopy copy;
    const std::string root = copy["deep"];
    fs::create_directory(root);
    const std::string deep = makeDeepTree(root, readBytes(copy["single/colour.djvu"]));

    // Found by the search, then named in a list: each time by its full path.
    const ToolRun searched = runTool({"--version=21", root});
    EXPECT_EQ(deep
                  + ": 26 to 21\n1 document (1 lowered, 0 already at or below 21, 0 failed): 26 "
                    "to 21\n",
              searched.output);
    const ToolRun listed = runProcess({"--check", "--version=21", "--files-from=-"}, {deep + "\n"});
    EXPECT_EQ(deep
                  + ": 21 to 21 (nothing to lower)\n1 document (0 would be lowered, 1 already at "
                    "or below 21, 0 failed): 21 to 21\n",
              listed.output);
    // Nothing else can remove a tree this deep.
    shellOutput("rm -rf " + quoted(root));
}

TEST(LibrarySearch, FolderThatBecameALinkIsNotFollowed)
{
    DocumentCopy copy;
    fs::create_directory(copy["library"]);
    fs::create_directory(copy["library/moved"]);
    platform::OpenFailure failure = platform::OpenFailure::None;
    const platform::FolderHandle library =
        platform::openFolder({nullptr, copy["library"]}, true, failure);
    ASSERT_TRUE(library);

    // Listed as a folder, then swapped for a link before the search goes in.
    fs::remove(copy["library/moved"]);
    fs::create_directory_symlink(copy["single"], copy["library/moved"]);
    EXPECT_FALSE(platform::openFolder({library, "moved"}, false, failure));
    EXPECT_EQ(platform::OpenFailure::Link, failure);
    // A folder the user names is a folder, even through a link.
    EXPECT_TRUE(platform::openFolder({nullptr, copy["library/moved"]}, true, failure));
}

}  // namespace
