/*
 * Runs reparseKind over a table of tags and substitute names and compares each result with the
 * expected kind. Only the mount-point tag needs the name as well, because junctions and mounted
 * volumes share it.
 */
#include <gtest/gtest.h>

#include "tool/platform/ReparsePoint.h"

namespace {

struct Case {
    const char* what;
    std::uint32_t tag;
    std::string substituteName;
    ReparseKind kind;
};

TEST(ReparsePoint, LinksAreNotFollowedAndSpecialFoldersAreSearched)
{
    // The bit 0x20000000 marks a name surrogate: 0xA000001D has it and gives Link, while
    // 0x9000601A and 0x8000FFFF lack it and give Folder. Tag 0 lacks it too yet must give Link, so
    // an unread tag is a case of its own. A mount point is a Folder only when its name shows a
    // volume behind the prefix, in either case.
    const std::vector<Case> cases = {
        {"a symbolic link", kSymbolicLinkTag, "", ReparseKind::Link},
        {"a junction", kMountPointTag, R"(\??\C:\Users\Ann\Books)", ReparseKind::Link},
        {"a junction back up the tree", kMountPointTag, R"(\??\C:\)", ReparseKind::Link},
        {"a volume mounted into a folder", kMountPointTag,
         R"(\??\Volume{0b6f0a5c-1d2e-11ee-9a3b-806e6f6e6963}\)", ReparseKind::Folder},
        {"a volume's name spelled otherwise", kMountPointTag, R"(\??\VOLUME{0b6f0a5c}\)",
         ReparseKind::Folder},
        {"a volume's name without its prefix", kMountPointTag, R"(Volume{0b6f0a5c}\)",
         ReparseKind::Link},
        {"the mount-point tag, its name unread", kMountPointTag, "", ReparseKind::Link},
        {"a tag that could not be read", 0, "", ReparseKind::Link},
        {"another name surrogate (a WSL link)", 0xA000001D, "", ReparseKind::Link},
        {"a OneDrive placeholder folder", 0x9000601A, "", ReparseKind::Folder},
        {"a cloud placeholder of the plain cloud tag", 0x9000001A, "", ReparseKind::Folder},
        {"deduplicated data", 0x80000013, "", ReparseKind::Folder},
        {"a tag unknown to the tool, no name surrogate", 0x8000FFFF, "", ReparseKind::Folder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reparseKind(c.tag, c.substituteName), c.kind) << c.what;
}

}  // namespace
