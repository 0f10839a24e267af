#include "tool/format/FileLowering.h"

#include <algorithm>

#include "tool/format/DocumentDirectory.h"

std::string planFile(RandomAccessFile& file, int target, FilePlan& plan)
{
    plan = FilePlan{};
    std::string problem = readLayout(file, plan.layout);
    if (!problem.empty())
        return problem;
    for (const PageHeader& page : plan.layout.pages) {
        const int before = pageVersion(page);
        const auto patch = lowerPage(page, target);
        const int after = patch ? target : before;
        plan.versions.addPage(before, after,
                              patch && pageIsRotated(page) && target < kFirstVersionWithRotation);
        if (patch)
            plan.patches.push_back(*patch);
    }
    if (plan.layout.form == FormType::Document && plan.layout.directory) {
        DocumentDirectory directory;
        problem = readDirectory(file, *plan.layout.directory, directory);
        if (!problem.empty())
            return problem;
        plan.componentNames = std::move(directory.componentNames);
    }
    return {};
}

std::string applyPatches(RandomAccessFile& file, const std::vector<VersionPatch>& patches)
{
    for (const VersionPatch& patch : patches) {
        std::uint8_t found[sizeof patch.expected];
        if (!file.readAt(patch.chunkOffset, found, patch.expectedLength)
            || !std::equal(found, found + patch.expectedLength, patch.expected.begin()))
            return "the file changed while it was being lowered";
        if (!file.writeAt(patch.versionOffset(), patch.version.data(), patch.versionLength))
            return "writing failed";
    }
    if (!patches.empty() && !file.flush())
        return "writing to the disk failed";
    return {};
}
