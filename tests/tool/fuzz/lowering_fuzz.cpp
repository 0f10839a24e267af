// Fuzz target: the structure check and the lowering on files in memory.
// The first input byte picks the target version, the rest is the file.
// Properties: no crash or out-of-bounds access (the sanitizers watch), a
// file that fails the check is never written, and a lowered file differs
// only in version bytes, passes the check again and needs nothing more.

#include <cstdlib>
#include <set>

#include "tests/support/MemoryFile.h"
#include "tool/format/FileLowering.h"

namespace {

// Any write while a file is only being checked is a fault.
class CheckOnlyFile : public MemoryFile {
public:
    using MemoryFile::MemoryFile;
    bool writeAt(std::uint64_t, const void*, std::size_t) override { std::abort(); }
    bool flush() override { std::abort(); }
};

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int target = 16 + data[0] % 16;
    const std::vector<std::uint8_t> original(data + 1, data + size);

    CheckOnlyFile checked(original);
    FilePlan plan;
    if (!planFile(checked, target, plan).empty())
        return 0;
    require(checked.bytes() == original);

    MemoryFile lowered(original);
    require(applyPatches(lowered, plan.patches).empty());
    std::set<std::uint64_t> versionBytes;
    for (const VersionPatch& patch : plan.patches)
        for (std::size_t i = 0; i < patch.versionLength; ++i)
            versionBytes.insert(patch.versionOffset() + i);
    for (std::size_t i = 0; i < original.size(); ++i)
        require(original[i] == lowered.bytes()[i] || versionBytes.count(i) == 1);

    CheckOnlyFile again(lowered.bytes());
    FilePlan second;
    require(planFile(again, target, second).empty());
    require(second.patches.empty());
    require(second.pageCount == plan.pageCount);
    require(!second.versions.hasPages() || second.versions.before <= target);
    return 0;
}
