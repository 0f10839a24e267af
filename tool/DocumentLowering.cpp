#include "tool/DocumentLowering.h"

#include "tool/format/FileLowering.h"
#include "tool/Platform.h"

#include <set>

namespace {

struct FileWork {
    std::string path;
    std::string label; // how errors name the file: empty for the document itself
    std::vector<VersionPatch> patches;
};

std::string describe(platform::OpenFailure failure)
{
    switch (failure) {
    case platform::OpenFailure::Missing:
        return "not found";
    case platform::OpenFailure::Folder:
        return "is a folder, not a file";
    case platform::OpenFailure::ReadOnly:
        return "cannot be opened (no permission)";
    case platform::OpenFailure::Locked:
        return "is in use by another program";
    default:
        return "cannot be opened";
    }
}

std::string withLabel(const std::string& label, const std::string& problem)
{
    return label.empty() ? problem : label + ": " + problem;
}

// Opens for writing where allowed, so that a file that needs no change can
// still be checked when it is read-only.
platform::OpenedFile openForCheck(const std::string& path, bool& writable)
{
    platform::OpenedFile opened = platform::openFile(path, true);
    writable = opened.file != nullptr;
    if (opened.failure == platform::OpenFailure::ReadOnly)
        opened = platform::openFile(path, false);
    return opened;
}

std::string checkFile(FileWork& work, int target, FilePlan& plan)
{
    bool writable = false;
    platform::OpenedFile opened = openForCheck(work.path, writable);
    if (!opened.file)
        return withLabel(work.label, describe(opened.failure));
    const std::string problem = planFile(*opened.file, target, plan);
    if (!problem.empty())
        return withLabel(work.label, problem);
    if (!plan.patches.empty() && !writable)
        return withLabel(work.label, "read-only, left unchanged");
    work.patches = plan.patches;
    return {};
}

// Component names are plain file names beside the index; anything that
// would reach another folder is refused rather than followed.
bool isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("/\\:") == std::string::npos;
}

std::string folderOf(const std::string& path)
{
    for (std::size_t i = path.size(); i > 0; --i) {
        if (platform::isSeparator(path[i - 1]))
            return path.substr(0, i);
    }
    return {};
}

std::string writeFile(const FileWork& work)
{
    platform::OpenedFile opened = platform::openFile(work.path, true);
    if (!opened.file)
        return withLabel(work.label, describe(opened.failure));
    const std::string problem = applyPatches(*opened.file, work.patches);
    return problem.empty() ? problem : withLabel(work.label, problem);
}

} // namespace

DocumentResult lowerDocument(const std::string& path, int target)
{
    DocumentResult result;
    std::vector<FileWork> files{{path, {}, {}}};
    FilePlan plan;
    result.error = checkFile(files.front(), target, plan);
    if (!result.error.empty())
        return result;
    result.versions = plan.versions;

    const std::vector<std::string> components = std::move(plan.componentNames);
    const std::string folder = folderOf(path);
    std::set<std::string> seen;
    for (const std::string& name : components) {
        if (!isPlainName(name)) {
            result.error = "component \"" + name + "\" is not a file beside the index";
            return result;
        }
        if (!seen.insert(name).second)
            continue;
        files.push_back({folder + name, "component " + name, {}});
        result.error = checkFile(files.back(), target, plan);
        if (result.error.empty() && plan.layout.form == FormType::Document)
            result.error = "component " + name + ": is itself a multi-page document";
        if (!result.error.empty())
            return result;
        result.versions.add(plan.versions);
    }

    for (const FileWork& work : files) {
        if (work.patches.empty())
            continue;
        result.error = writeFile(work);
        if (!result.error.empty())
            return result;
    }
    return result;
}
