/*
 * Turns a document and its component files into a list of planned patches and, when lowering,
 * writes them. readDocument builds the FileWork list for both entry points: checkDocument drops
 * it, while lowerDocument hands it to checkWritable and then, file by file, to writeFile. Errors
 * travel as strings in which empty means success, and the first one ends the work on the document.
 */
#include "tool/DocumentLowering.h"

#include <set>

#include "tool/Platform.h"
#include "tool/format/DocumentDirectory.h"
#include "tool/format/FileLowering.h"

namespace {

struct FileWork {
    std::string path;
    std::string label;  // how errors name the file: empty for the document itself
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
    case platform::OpenFailure::DevicePath:
        return "is a device path (\\\\.\\), not accepted";
    default:
        return "cannot be opened";
    }
}

// With the label "component p1.djvu" and the problem "not found" this gives "component p1.djvu:
// not found". The document itself has no label, so its problem stands alone; errorLine is given
// the path separately.
std::string withLabel(const std::string& label, const std::string& problem)
{
    return label.empty() ? problem : label + ": " + problem;
}

// Read-only: a file with nothing to write is checked even while a viewer
// holds it open, and even when it is read-only.
std::string checkFile(FileWork& work, int target, FilePlan& plan)
{
    platform::OpenedFile opened = platform::openFile(work.path, false);
    if (!opened.file)
        return withLabel(work.label, describe(opened.failure));
    const std::string problem = planFile(*opened.file, target, plan);
    if (!problem.empty())
        return withLabel(work.label, problem);
    // Copied out because the caller passes the same plan in again for the next component.
    work.patches = plan.patches;
    return {};
}

// Component names are plain file names beside the index; anything that
// would reach another folder is refused rather than followed.
bool isPlainName(const std::string& name)
{
    // "." and ".." hold no separator, so the search below would let them through although they
    // name folders.
    if (name.empty() || name == "." || name == "..")
        return false;
    // Both slashes are refused on every platform, and the colon too, since on Windows "C:x" names
    // a file on another drive.
    return name.find_first_of("/\\:") == std::string::npos;
}

// Keeps the trailing separator so that a name can be appended directly: "a/b.djvu" gives "a/". A
// bare "b.djvu" gives an empty string, which leaves component paths relative to the current
// folder.
std::string folderOf(const std::string& path)
{
    // Counts from size down to 1 and looks at i - 1, because an unsigned index would wrap round
    // instead of going below 0.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (platform::isSeparator(path[i - 1]))
            return path.substr(0, i);
    }
    return {};
}

// Rewords the two failures that matter most to a writer and leaves the rest to describe.
std::string describeForWriting(platform::OpenFailure failure)
{
    switch (failure) {
    case platform::OpenFailure::ReadOnly:
        return "read-only, left unchanged";
    case platform::OpenFailure::Locked:
        return "in use by another program, left unchanged";
    default:
        return describe(failure);
    }
}

std::string writeFile(const FileWork& work)
{
    // Opened anew, so a file that became locked since checkWritable is still reported here.
    platform::OpenedFile opened = platform::openFile(work.path, true);
    if (!opened.file)
        return withLabel(work.label, describeForWriting(opened.failure));
    const std::string problem = applyPatches(*opened.file, work.patches);
    return problem.empty() ? problem : withLabel(work.label, problem);
}

// Whether every file that needs writing can be opened for it, so that a
// locked or read-only component is found before any other file is written.
std::string checkWritable(const std::vector<FileWork>& files)
{
    for (const FileWork& work : files) {
        if (work.patches.empty())
            continue;
        const platform::OpenedFile opened = platform::openFile(work.path, true);
        if (!opened.file)
            return withLabel(work.label, describeForWriting(opened.failure));
    }
    return {};
}

// Checks the document and every component file it names, reading only;
// files then says what each needs written.
DocumentResult readDocument(const std::string& path, int target, std::vector<FileWork>& files)
{
    DocumentResult result;
    files = {{path, {}, {}}};
    FilePlan plan;
    result.error = checkFile(files.front(), target, plan);
    if (!result.error.empty())
        return result;
    result.versions = plan.versions;

    // Taken out of the plan first, since the loop hands that plan to checkFile, which would change
    // the list being walked.
    const std::vector<std::string> components = std::move(plan.componentNames);
    const std::string folder = folderOf(path);
    std::set<std::string> seen;
    for (const std::string& name : components) {
        if (!isPlainName(name)) {
            result.error = "component \"" + name + "\" is not a file beside the index";
            return result;
        }
        // A repeated name is checked, tallied and written once. A second set of patches would
        // expect bytes that the first set had already changed.
        if (!seen.insert(name).second)
            continue;
        files.push_back({folder + name, "component " + name, {}});
        result.error = checkFile(files.back(), target, plan);
        // Components go one level deep: one that is itself a multi-page document is refused, so
        // its own component names are never followed.
        if (result.error.empty() && plan.layout.form == FormType::Document)
            result.error = "component " + name + ": is itself a multi-page document";
        if (!result.error.empty())
            return result;
        result.versions.add(plan.versions);
    }
    return result;
}

}  // namespace

DocumentResult checkDocument(const std::string& path, int target)
{
    std::vector<FileWork> files;
    return readDocument(path, target, files);
}

DocumentResult lowerDocument(const std::string& path, int target)
{
    std::vector<FileWork> files;
    DocumentResult result = readDocument(path, target, files);
    if (!result.error.empty())
        return result;
    result.error = checkWritable(files);
    if (!result.error.empty())
        return result;
    // The document comes first, then its components in the order the index names them; a failure
    // leaves the later ones unopened.
    for (const FileWork& work : files) {
        if (work.patches.empty())
            continue;
        result.error = writeFile(work);
        if (!result.error.empty())
            return result;
    }
    return result;
}

std::vector<std::string> componentPaths(const std::string& path)
{
    const platform::OpenedFile opened = platform::openFile(path, false);
    DocumentLayout layout;
    // The order matters: the layout is read only from an open file, and its directory is looked at
    // only once the layout was read without a problem.
    if (!opened.file || !readLayout(*opened.file, layout).empty()
        || layout.form != FormType::Document || !layout.directory)
        return {};
    DocumentDirectory directory;
    if (!readDirectory(*opened.file, *layout.directory, directory).empty())
        return {};
    std::vector<std::string> paths;
    const std::string folder = folderOf(path);
    for (const std::string& name : directory.componentNames) {
        // Names that are not plain are skipped here, whereas readDocument fails the whole document
        // over them.
        if (isPlainName(name))
            paths.push_back(folder + name);
    }
    return paths;
}
