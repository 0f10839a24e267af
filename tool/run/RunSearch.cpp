#include <algorithm>

#include "tool/DocumentSearch.h"
#include "tool/PathList.h"
#include "tool/Wildcards.h"
#include "tool/run/Run.h"

namespace run {

namespace {

// Named paths are looked at this many at once, and sub-folders listed.
constexpr std::size_t kPathsAtOnce = 256;
constexpr std::size_t kFoldersAtOnce = 32;

}  // namespace

bool Run::stopping() const { return givingUp_.load() || interrupted_.load(); }

void Run::produce()
{
    std::vector<std::string> paths;
    for (const PathSource& source : request_.sources) {
        if (source.kind == PathSource::Kind::Path) {
            paths.push_back(source.text);
            if (paths.size() == kPathsAtOnce)
                addPaths(paths);
        } else {
            addPaths(paths);
            addList(source.text);
        }
    }
    addPaths(paths);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        producing_ = false;
    }
    reportReady_.notify_one();
    workReady_.notify_all();
}

void Run::addPaths(std::vector<std::string>& paths)
{
    std::vector<platform::PathKind> kinds(paths.size());
    forEach(paths.size(), [&](std::size_t i) { kinds[i] = platform::pathKind(paths[i]); });
    for (std::size_t i = 0; i < paths.size() && !stopping(); ++i) {
        if (kinds[i] == platform::PathKind::Folder)
            search(paths[i]);
        else
            add(paths[i], nullptr, {});
        // A path that failed at once may be next to report.
        reportReady();
    }
    paths.clear();
}

// Listed paths are taken as paths given on the command line: under Windows
// conventions, where no shell expands wildcards, the tool expands them.
void Run::addListed(std::vector<std::string>& paths)
{
    if (console_.windowsConventions)
        paths = expandWildcards(paths, namesInFolder);
    addPaths(paths);
}

void Run::addList(const std::string& list)
{
    platform::OpenFailure failure = platform::OpenFailure::None;
    const std::unique_ptr<platform::ByteStream> stream =
        platform::openStream(list, failure, [this] { return stopping(); });
    if (!stream) {
        add(list, nullptr, "the list cannot be read");
        return;
    }
    PathList paths(
        *stream,
        {request_.nullSeparated, !platform::namesMayHoldCarriageReturn(), platform::oemCodePage()});
    std::vector<std::string> batch;
    PathList::Entry entry;
    for (PathList::Next next; !stopping() && (next = paths.next(entry)) != PathList::Next::End;) {
        if (next == PathList::Next::Failed) {
            addListed(batch);
            add(list, nullptr, "the list cannot be read to its end");
            return;
        }
        if (next == PathList::Next::Refused) {
            addListed(batch);
            add(entry.text, nullptr, entry.refusal);
            continue;
        }
        batch.push_back(entry.text);
        if (batch.size() == kPathsAtOnce || !paths.hasArrived())
            addListed(batch);
    }
    addListed(batch);
}

void Run::search(const std::string& root)
{
    // Only this thread adds documents, so the count read here stays true.
    std::uint64_t before;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        before = nextOrdinal_;
    }
    std::optional<std::vector<platform::FolderEntry>> entries;
    searchFolder(root, entries);
    bool foundNothing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        foundNothing = nextOrdinal_ == before && !stopping_;
    }
    if (foundNothing)
        add(root, nullptr, "no DjVu documents in this folder");
}

// Lists the folder (unless its entries came with it) and goes through them
// in order; sub-folders are listed several at once, ahead of their turn.
void Run::searchFolder(const std::string& folder,
                       std::optional<std::vector<platform::FolderEntry>>& entries)
{
    if (!entries) {
        entries.emplace();
        if (!platform::listFolder(folder, *entries))
            entries.reset();
    }
    if (!entries) {
        add(folder, nullptr, "the folder cannot be read");
        return;
    }
    std::vector<SearchStep> steps = searchSteps(folder, std::move(*entries));
    entries.reset();
    std::vector<std::size_t> subfolders;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].isFolder)
            subfolders.push_back(i);
    }
    std::vector<std::optional<std::vector<platform::FolderEntry>>> listed(subfolders.size());
    std::size_t listedUpTo = 0;
    std::size_t nextSubfolder = 0;
    const auto group = std::make_shared<FolderGroup>();
    for (SearchStep& step : steps) {
        if (stopping())
            break;
        if (!step.isFolder) {
            add(std::move(step.path), group, {});
            continue;
        }
        const std::size_t k = nextSubfolder++;
        if (k == listedUpTo) {
            listedUpTo = std::min(subfolders.size(), k + kFoldersAtOnce);
            forEach(listedUpTo - k, [&](std::size_t i) {
                auto& slot = listed[k + i];
                slot.emplace();
                if (!platform::listFolder(steps[subfolders[k + i]].path, *slot))
                    slot.reset();
            });
            // A folder that cannot be listed is tried again in its turn, and
            // reported then.
        }
        searchFolder(step.path, listed[k]);
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        group->complete = true;
        declareReady();
    }
    // The last of a folder's documents to be read may have been read already.
    reportReady();
}

void Run::add(std::string path, const std::shared_ptr<FolderGroup>& folder, std::string searchError)
{
    std::lock_guard<std::mutex> lock(mutex_);
    auto document = std::make_unique<Document>();
    document->ordinal = nextOrdinal_++;
    document->path = std::move(path);
    if (searchError.empty()) {
        toRead_.push_back(document.get());
        wakeForDocument();
        if (folder) {
            document->folder = folder;
            folder->documents.push_back(document.get());
            ++folder->unread;
        }
    } else {
        document->findings.error = std::move(searchError);
        document->stage = Document::Stage::Read;
    }
    documents_.push_back(std::move(document));
    declareReady();
}

}  // namespace run
