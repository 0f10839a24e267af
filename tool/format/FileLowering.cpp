/*
 * Turns a checked layout into version patches and puts them into the file. planFile reads the
 * layout and hands it to planLowering, which makes at most one patch per page and keeps the pages'
 * file order. applyPatches passes the patches to writePatches, which compares the bytes on disk
 * with those each patch expects before it overwrites any version.
 */
#include "tool/format/FileLowering.h"

#include <algorithm>

namespace {

// Patches this close together are checked with one read: the bytes between
// them cost less than another round trip to a distant disk.
constexpr std::uint64_t kLargestCheckedSpan = FileStart::kSize;

}  // namespace

FilePlan planLowering(DocumentLayout layout, int target)
{
    FilePlan plan;
    plan.form = layout.form;
    plan.pageCount = layout.pages.size();
    plan.componentNames = std::move(layout.componentNames);
    for (const PageHeader& page : layout.pages) {
        const int before = pageVersion(page);
        const auto patch = lowerPage(page, target);
        const int after = patch ? target : before;
        // The last argument is true only for a rotated page that this run takes below version 22:
        // one going from 25 to 21 counts, one already at 20 gets no patch and does not.
        plan.versions.addPage(before, after,
                              patch && pageIsRotated(page) && target < kFirstVersionWithRotation);
        if (patch)
            plan.patches.push_back(*patch);
    }
    return plan;
}

std::string planFile(RandomAccessFile& file, int target, FilePlan& plan)
{
    DocumentLayout layout;
    const std::string problem = readLayout(file, layout);
    plan = problem.empty() ? planLowering(std::move(layout), target) : FilePlan{};
    return problem;
}

std::string writePatches(RandomAccessFile& file, const VersionPatch* begin, const VersionPatch* end)
{
    std::vector<std::uint8_t> found;
    for (const VersionPatch* first = begin; first != end;) {
        const VersionPatch* last = first;
        // Extends the group while the span from its first chunk to the end of the next patch's
        // expected bytes fits the limit. With 14 bytes expected at 100, 40000 and 70000, the first
        // two span 39914 bytes and share a read; the third would make it 69914, over 65536, and
        // starts a new group.
        while (last + 1 != end
               && last[1].chunkOffset + last[1].expectedLength - first->chunkOffset
                   <= kLargestCheckedSpan)
            ++last;
        const std::uint64_t spanStart = first->chunkOffset;
        found.resize(
            static_cast<std::size_t>(last->chunkOffset + last->expectedLength - spanStart));
        if (!file.readAt(spanStart, found.data(), found.size()))
            return spanStart + found.size() > file.size()
                ? "the file changed while it was being lowered"
                : "reading it again before writing failed";
        for (const VersionPatch* patch = first; patch != last + 1; ++patch) {
            const auto at =
                found.begin() + static_cast<std::ptrdiff_t>(patch->chunkOffset - spanStart);
            if (!std::equal(at, at + static_cast<std::ptrdiff_t>(patch->expectedLength),
                            patch->expected.begin()))
                return "the file changed while it was being lowered";
        }
        // Writing waits until the whole group has matched, so a mismatch leaves its group
        // untouched; groups before it are already written.
        for (const VersionPatch* patch = first; patch != last + 1; ++patch) {
            if (!file.writeAt(patch->versionOffset(), patch->version.data(), patch->versionLength))
                return "writing failed";
        }
        first = last + 1;
    }
    return {};
}

std::string applyPatches(RandomAccessFile& file, const std::vector<VersionPatch>& patches)
{
    const std::string problem = writePatches(file, patches.data(), patches.data() + patches.size());
    if (!problem.empty())
        return problem;
    if (!patches.empty() && !file.flush())
        return "writing to the disk failed";
    return {};
}
