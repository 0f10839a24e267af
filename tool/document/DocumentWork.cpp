/*
 * Reads one document with its component files into findings, and later writes the version patches
 * those findings hold. Reading plans each file on its own and adds up the result; predicting and
 * writing both start from the list of files that have patches, the document's own file first.
 * Problems travel as strings, empty for success. Work given to the PieceRunner puts its problem in
 * a slot of its own, so the problem reported does not depend on which piece ends first. The
 * findings must stay alive and unchanged while a document is written, because the list and the
 * patch pieces point into them.
 */
#include "tool/document/DocumentWork.h"

#include <algorithm>
#include <set>

#include "tool/format/FileLowering.h"

namespace {

// Pieces of a large file's writing: few enough patches that the pieces
// share the work well, enough that handing them out costs little.
constexpr std::size_t kPatchesPerPiece = 8;

std::string describe(platform::OpenFailure failure, const std::string& reason)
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
    case platform::OpenFailure::Exhausted:
        return "cannot be opened: " + platform::exhaustedText();
    // Only this branch passes on the caller's reason; the cases above drop it, as their wording
    // already names the cause.
    default:
        return reason.empty() ? "cannot be opened" : "cannot be opened: " + reason;
    }
}

// Both wordings of its own say that the file was left unchanged, so this may be used only before a
// byte of that file is written. Failures during writing get other texts.
std::string describeForWriting(platform::OpenFailure failure, const std::string& reason)
{
    switch (failure) {
    case platform::OpenFailure::ReadOnly:
        return "read-only, left unchanged";
    case platform::OpenFailure::Locked:
        return "in use by another program, left unchanged";
    default:
        return describe(failure, reason);
    }
}

std::string withLabel(const std::string& label, const std::string& problem)
{
    // An empty problem stays empty: with a label in front, success would read as a failure. An
    // empty label stands for the document's own file.
    return label.empty() || problem.empty() ? problem : label + ": " + problem;
}

std::string componentLabel(const std::string& name) { return "component " + name; }

// Component names are plain file names beside the index; anything that
// would reach another folder is refused rather than followed.
bool isPlainName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // A backslash and a colon are refused on every system, even where they are ordinary
    // characters, so a document gets the same verdict wherever it is read.
    return name.find_first_of("/\\:") == std::string::npos;
}

std::string folderOf(const std::string& path)
{
    // Keeps the separator, so that a name can be appended directly: "books/index.djvu" gives
    // "books/", and a bare "index.djvu" gives nothing. The index runs one ahead of the character
    // looked at, so that the unsigned count ends at 0 without wrapping.
    for (std::size_t i = path.size(); i > 0; --i) {
        if (platform::isSeparator(path[i - 1]))
            return path.substr(0, i);
    }
    return {};
}

// A file named by an index: in the index's folder.
platform::Place beside(const platform::Place& index, const std::string& name)
{
    return {index.folder, index.folder ? name : folderOf(index.name) + name};
}

// The first problem in the order of the pieces, as working through them one
// after another would have met it.
std::string firstProblem(const std::vector<std::string>& problems)
{
    const auto found = std::find_if(problems.begin(), problems.end(),
                                    [](const std::string& p) { return !p.empty(); });
    return found == problems.end() ? std::string() : *found;
}

// Opens one file for reading and checks it whole.
std::string readFile(const platform::Place& place, int target, PieceRunner& pieces, FilePlan& plan,
                     FileFindings& findings)
{
    platform::OpenedFile opened = pieces.openToRead(place);
    // Recorded before the test below, so that the findings tell a file that did not open from one
    // that opened and proved damaged.
    findings.failure = opened.failure;
    if (!opened.file)
        return describe(opened.failure, opened.reason);
    findings.opened = true;
    findings.id = opened.id;
    findings.manyNames = opened.manyNames;
    findings.readOnly = opened.readOnly;
    LayoutReader reader(*opened.file);
    std::string problem = reader.readStart();
    if (problem.empty() && reader.partCount() > 0) {
        // One slot for each part, made before the work starts, so that pieces running at once
        // never touch the same string. If parts 2 and 5 are both damaged, part 2 is reported,
        // whichever was checked first.
        std::vector<std::string> problems(reader.partCount());
        const auto checkPart = [&](std::size_t i) { problems[i] = reader.readPart(i); };
        pieces.forEach(problems.size(), checkPart);
        problem = firstProblem(problems);
    }
    DocumentLayout layout;
    if (problem.empty())
        problem = reader.finish(layout);
    // Handed over before the problem is looked at, so that a damaged file is closed too. The
    // reader works on this file and must not be used from here on.
    pieces.closeLater(std::move(opened.file));
    if (!problem.empty())
        return problem;
    // Reached only for a sound file; after a problem the caller's plan is still as it was passed
    // in. The patches then move to the findings, so callers may use the plan for its form and
    // component names, not its patches.
    plan = planLowering(std::move(layout), target);
    findings.versions = plan.versions;
    findings.patches = std::move(plan.patches);
    return {};
}

// The component files of an indirect document, each checked whole.
std::string readComponents(const platform::Place& index, const std::vector<std::string>& names,
                           int target, PieceRunner& pieces, DocumentFindings& document)
{
    std::vector<std::string> problems;
    std::set<std::string> seen;
    for (const std::string& name : names) {
        // A name listed twice is read once; otherwise its versions would count twice and its
        // patches would be written twice. The names a, b, a give two components.
        if (!seen.insert(name).second)
            continue;
        problems.push_back(isPlainName(name)
                               ? std::string()
                               : "component \"" + name + "\" is not a file beside the index");
        // A refused name gets its component as well, so that problems[i] and components[i] belong
        // together. The list is complete before any piece runs, since growing it then would
        // invalidate the references that pieces hold.
        document.components.push_back({name, {}});
    }
    pieces.forEach(problems.size(), [&](std::size_t i) {
        if (!problems[i].empty())
            return;
        ComponentFindings& component = document.components[i];
        FilePlan plan;
        // For a file with parts, readFile calls forEach again from inside this piece, so a
        // PieceRunner has to allow nested calls.
        std::string problem =
            readFile(beside(index, component.name), target, pieces, plan, component.file);
        // The form is meaningful only after a sound reading. Refusing a document here keeps the
        // nesting at one level: names inside a component are never followed.
        if (problem.empty() && plan.form == FormType::Document)
            problem = "is itself a multi-page document";
        problems[i] = withLabel(componentLabel(component.name), problem);
    });
    return firstProblem(problems);
}

// A file that has versions to lower, and how errors name it.
struct FileToWrite {
    platform::Place place;
    std::string label;
    const FileFindings* findings;
};

std::vector<FileToWrite> filesToWrite(const platform::Place& place,
                                      const DocumentFindings& document)
{
    std::vector<FileToWrite> files;
    if (!document.file.patches.empty())
        files.push_back({place, {}, &document.file});
    for (const ComponentFindings& component : document.components) {
        if (!component.file.patches.empty())
            files.push_back(
                {beside(place, component.name), componentLabel(component.name), &component.file});
    }
    return files;
}

// Relies on what reading found and opens nothing. Because it looks at the files of all batches, a
// read-only file in the last one stops the document before the first is written.
std::string readOnlyProblem(const std::vector<FileToWrite>& files)
{
    for (const FileToWrite& file : files) {
        if (file.findings->readOnly)
            return withLabel(file.label, describeForWriting(platform::OpenFailure::ReadOnly, {}));
    }
    return {};
}

// The patches of every file, in pieces that may be written at once.
struct PatchPiece {
    // Index into the list given to patchPieces, which in writeBatch is the batch and not the whole
    // document.
    std::size_t file;
    const VersionPatch* begin;
    const VersionPatch* end;
};

std::vector<PatchPiece> patchPieces(const std::vector<FileToWrite>& files)
{
    std::vector<PatchPiece> pieces;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::vector<VersionPatch>& patches = files[i].findings->patches;
        // A piece never spans two files. With 8 patches to a piece, 20 patches become 0 to 8, 8 to
        // 16 and 16 to 20, each end exclusive.
        for (std::size_t at = 0; at < patches.size(); at += kPatchesPerPiece) {
            const std::size_t end = std::min(patches.size(), at + kPatchesPerPiece);
            pieces.push_back({i, patches.data() + at, patches.data() + end});
        }
    }
    return pieces;
}

// Writes the files from first to end, all open at once: opens them all
// before the first byte is written, so that a locked file is found while
// they are whole, then writes, flushes and closes each. begunWriting turns
// true once a byte may have been written.
std::string writeBatch(const std::vector<FileToWrite>& files, std::size_t first, std::size_t end,
                       PieceRunner& pieces, bool& begunWriting)
{
    std::vector<platform::Place> places;
    for (std::size_t i = first; i < end; ++i)
        places.push_back(files[i].place);
    std::vector<platform::OpenedFile> opened = pieces.openToWrite(places);
    std::vector<std::string> problems(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        if (!opened[i].file)
            problems[i] = withLabel(files[first + i].label,
                                    describeForWriting(opened[i].failure, opened[i].reason));
    }
    std::string problem = firstProblem(problems);
    if (!problem.empty())
        return problem;

    // Set before the pieces are handed out, because a piece that fails may already have written
    // some of its patches.
    begunWriting = true;
    // A copy that starts at 0, so that one index fits both batch and opened: with first at 4,
    // piece.file 1 means files[5] and opened[1].
    const std::vector<FileToWrite> batch(files.begin() + static_cast<std::ptrdiff_t>(first),
                                         files.begin() + static_cast<std::ptrdiff_t>(end));
    const std::vector<PatchPiece> patches = patchPieces(batch);
    problems.assign(patches.size(), {});
    // Pieces of the same file may write through one RandomAccessFile at once, each with different
    // patches. A failure does not hold back the other pieces, so the files after the failed one
    // may be changed too.
    pieces.forEach(patches.size(), [&](std::size_t i) {
        const PatchPiece& piece = patches[i];
        problems[i] = withLabel(batch[piece.file].label,
                                writePatches(*opened[piece.file].file, piece.begin, piece.end));
    });
    problem = firstProblem(problems);
    if (!problem.empty())
        return problem;

    // A share may say only at the close that what was written never
    // reached it.
    problems.assign(batch.size(), {});
    pieces.forEach(batch.size(), [&](std::size_t i) {
        RandomAccessFile& file = *opened[i].file;
        // The result is kept so that close is called even after a failed flush; testing the flush
        // first in the condition below would skip the close.
        const bool flushed = file.flush();
        if (!file.close() || !flushed)
            problems[i] = withLabel(batch[i].label, "writing to the disk failed");
    });
    return firstProblem(problems);
}

std::string fileName(const FileToWrite& file)
{
    return file.label.empty() ? "its own file" : file.label;
}

// The files from begin to end, as a line names them.
std::string filesFrom(const std::vector<FileToWrite>& files, std::size_t begin, std::size_t end)
{
    if (end - begin == 1)
        return fileName(files[begin]);
    return fileName(files[begin]) + " to " + fileName(files[end - 1]) + " ("
        + std::to_string(end - begin) + " files)";
}

// What a document written in batches was left as, when a batch failed: the
// files before first were lowered; those from first to touchedEnd may have
// been in part; the rest were not.
std::string batchNote(const std::vector<FileToWrite>& files, std::size_t batch, std::size_t first,
                      std::size_t touchedEnd)
{
    // Take 10 files in batches of 4 where the second batch fails while writing: 0 to 4 are
    // lowered, 4 to 8 perhaps in part, 8 to 10 not. Had it failed on opening, touchedEnd would
    // equal first, and 4 to 10 would be named as not lowered.
    std::vector<std::string> parts;
    if (first > 0)
        parts.push_back(filesFrom(files, 0, first) + " lowered");
    if (touchedEnd > first)
        parts.push_back(filesFrom(files, first, touchedEnd) + " perhaps in part");
    if (touchedEnd < files.size())
        parts.push_back(filesFrom(files, touchedEnd, files.size()) + " not lowered");
    std::string note =
        " (written in batches of " + std::to_string(batch) + " files for the limit on open files: ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        note += (i > 0 ? "; " : "") + parts[i];
    return note + ")";
}

}  // namespace

void FileFindings::lowered()
{
    // Without patches the file drops out of needsWriting and filesToWrite. The document's total is
    // not touched here; recount brings it up to date.
    patches.clear();
    versions = {versions.after, versions.after, 0};
}

bool DocumentFindings::needsWriting() const
{
    return !file.patches.empty()
        || std::any_of(components.begin(), components.end(),
                       [](const ComponentFindings& c) { return !c.file.patches.empty(); });
}

std::vector<FileFindings*> DocumentFindings::files()
{
    std::vector<FileFindings*> all{&file};
    for (ComponentFindings& component : components)
        all.push_back(&component.file);
    return all;
}

void DocumentFindings::recount()
{
    // Starts from an empty tally, so that repeated calls do not add the same files twice.
    versions = {};
    for (const FileFindings* each : files())
        versions.add(each->versions);
}

DocumentFindings readDocument(const platform::Place& place, int target, PieceRunner& pieces)
{
    DocumentFindings document;
    FilePlan plan;
    document.error = readFile(place, target, pieces, plan, document.file);
    if (!document.error.empty())
        return document;
    // Refused names are left out here, but a name listed twice stays twice, unlike in components.
    for (const std::string& name : plan.componentNames) {
        if (isPlainName(name))
            document.componentNames.push_back(name);
    }
    document.error = readComponents(place, plan.componentNames, target, pieces, document);
    document.recount();
    return document;
}

std::string predictWriting(const platform::Place& place, const DocumentFindings& document)
{
    const std::vector<FileToWrite> files = filesToWrite(place, document);
    // Asks in the same order as writeDocument: a file known to be read-only is reported first,
    // even if an earlier file in the list is locked.
    std::string problem = readOnlyProblem(files);
    for (std::size_t i = 0; problem.empty() && i < files.size(); ++i) {
        const platform::OpenFailure failure = platform::writability(files[i].place);
        if (failure != platform::OpenFailure::None)
            problem = withLabel(files[i].label, describeForWriting(failure, {}));
    }
    return problem;
}

std::string writeDocument(const platform::Place& place, const DocumentFindings& document,
                          PieceRunner& pieces)
{
    const std::vector<FileToWrite> files = filesToWrite(place, document);
    const std::string problem = readOnlyProblem(files);
    if (!problem.empty())
        return problem;
    // At least one file at a time, since a step of 0 would keep the loop below from ever
    // advancing.
    const std::size_t batch = std::max<std::size_t>(1, pieces.mostFilesAtOnce());
    for (std::size_t first = 0; first < files.size(); first += batch) {
        const std::size_t end = std::min(files.size(), first + batch);
        bool begunWriting = false;
        const std::string failed = writeBatch(files, first, end, pieces, begunWriting);
        // The note is added only when the files did not fit in one batch; in a single batch the
        // problem alone says enough.
        if (!failed.empty())
            return first == 0 && end == files.size()
                ? failed
                : failed + batchNote(files, batch, first, begunWriting ? end : first);
    }
    return {};
}
