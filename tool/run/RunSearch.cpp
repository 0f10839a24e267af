#include "tool/paths/PathList.h"
#include "tool/paths/Wildcards.h"
#include "tool/run/DocumentSearch.h"
#include "tool/run/Run.h"

namespace run {

namespace {

// Named paths are looked at this many at once, and sub-folders listed.
constexpr std::size_t kPathsAtOnce = 256;
constexpr std::size_t kFoldersAtOnce = 32;

std::string folderProblem(platform::OpenFailure failure)
{
    return failure == platform::OpenFailure::Link ? "became a link during the search, not followed"
                                                  : "the folder cannot be read";
}

Listing listed(const platform::Place& place, bool followLink)
{
    Listing listing;
    listing.handle = platform::openFolder(place, followLink, listing.failure);
    listing.listed = listing.handle && platform::listFolder(*listing.handle, listing.entries);
    return listing;
}

std::string listProblem(platform::OpenFailure failure)
{
    switch (failure) {
    case platform::OpenFailure::Folder:
        return "is a folder, not a list";
    case platform::OpenFailure::Missing:
        return "the list cannot be read: not found";
    case platform::OpenFailure::ReadOnly:
        return "the list cannot be read: no permission";
    default:
        return "the list cannot be read";
    }
}

// Every name in a folder, for the wildcards; nothing for one that cannot be
// read.
std::vector<std::string> namesInFolder(const std::string& folder)
{
    std::vector<platform::FolderEntry> entries;
    std::vector<std::string> names;
    platform::OpenFailure failure = platform::OpenFailure::None;
    const platform::FolderHandle opened = platform::openFolder({nullptr, folder}, true, failure);
    if (opened && platform::listFolder(*opened, entries)) {
        for (const platform::FolderEntry& entry : entries)
            names.push_back(entry.name);
    }
    return names;
}

std::unique_ptr<Document> namedDocument(const std::string& path, bool listed = false)
{
    auto document = std::make_unique<Document>();
    document->name = path;
    document->named = true;
    document->listed = listed;
    return document;
}

}  // namespace

bool Run::stopping() const { return givingUp_.load() || interrupted_.load(); }

void Run::produce()
{
    std::vector<std::string> paths;
    for (const PathSource& source : request_.sources) {
        if (source.kind == PathSource::Kind::Path) {
            paths.push_back(source.text);
            if (paths.size() == kPathsAtOnce)
                addNamed(paths, false);
        } else {
            addNamed(paths, false);
            addList(source.text);
        }
    }
    addNamed(paths, false);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        producing_ = false;
    }
    reportReady_.notify_one();
    workReady_.notify_all();
}

void Run::addPaths(std::vector<std::string>& paths, bool listed)
{
    std::vector<platform::PathKind> kinds(paths.size());
    forEach(paths.size(), [&](std::size_t i) {
        kinds[i] = platform::pathKind({nullptr, paths[i]});
    });
    for (std::size_t i = 0; i < paths.size() && !stopping(); ++i) {
        if (kinds[i] == platform::PathKind::Folder)
            search(paths[i]);
        else
            add(namedDocument(paths[i], listed), {});
    }
    paths.clear();
}

// Paths from the command line or a list alike: under Windows conventions,
// where no shell expands wildcards, the tool expands them.
void Run::addNamed(std::vector<std::string>& paths, bool listed)
{
    if (console_.windowsConventions)
        paths = expandWildcards(paths, namesInFolder);
    addPaths(paths, listed);
}

void Run::addList(const std::string& list)
{
    platform::OpenFailure failure = platform::OpenFailure::None;
    const std::unique_ptr<ByteStream> stream =
        platform::openStream(list, failure, [this] { return stopping(); });
    if (!stream) {
        add(namedDocument(list), listProblem(failure));
        return;
    }
    PathList paths(
        *stream,
        {request_.nullSeparated, !platform::namesMayHoldCarriageReturn(), platform::oemCodePage()});
    std::vector<std::string> batch;
    PathList::Entry entry;
    bool namedAny = false;
    for (PathList::Next next; !stopping() && (next = paths.next(entry)) != PathList::Next::End;) {
        if (next == PathList::Next::Failed) {
            addNamed(batch, true);
            add(namedDocument(list), "the list cannot be read to its end");
            return;
        }
        namedAny = true;
        if (next == PathList::Next::Refused) {
            addNamed(batch, true);
            add(namedDocument(entry.text), entry.refusal);
            continue;
        }
        batch.push_back(entry.text);
        if (batch.size() == kPathsAtOnce || !paths.hasArrived())
            addNamed(batch, true);
    }
    addNamed(batch, true);
    if (!namedAny && !stopping())
        add(namedDocument(list), "the list names no paths");
}

void Run::search(const std::string& root)
{
    // Only this thread adds documents, so the count read here stays true.
    std::uint64_t before;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        before = nextOrdinal_;
    }
    Listing listing = listed({nullptr, root}, true);
    if (!listing.listed) {
        add(namedDocument(root), folderProblem(listing.failure));
        return;
    }
    // Folders may nest as deep as the file system lets them: the search keeps
    // its path here, not on the stack.
    std::deque<Visit> visits;
    visits.push_back(visit(std::make_shared<SearchFolder>(SearchFolder{listing.handle, root}),
                           std::move(listing.entries)));
    while (!visits.empty() && !stopping()) {
        Visit& current = visits.back();
        if (current.next == current.steps.size()) {
            visits.pop_back();
            continue;
        }
        const platform::FolderEntry& step = current.steps[current.next++];
        if (!step.isFolder) {
            std::unique_ptr<Document> document = std::move(current.files.front());
            current.files.pop_front();
            append(std::move(document));
            continue;
        }
        Listing sub = nextListing(current);
        if (!sub.listed) {
            auto document = std::make_unique<Document>();
            document->folder = current.folder;
            document->name = step.name;
            add(std::move(document), folderProblem(sub.failure));
            continue;
        }
        auto folder = std::make_shared<SearchFolder>(
            SearchFolder{sub.handle, pathIn(current.folder->path, step.name)});
        Visit inside = visit(std::move(folder), std::move(sub.entries));
        visits.push_back(std::move(inside));
    }
    abandon(visits);
    bool foundNothing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        foundNothing = nextOrdinal_ == before && !stopping_;
    }
    if (foundNothing)
        add(namedDocument(root), "no DjVu documents in this folder");
}

// The folder's documents are all made, and read, as soon as it is listed:
// they need not wait for its sub-folders to be searched.
Visit Run::visit(std::shared_ptr<const SearchFolder> folder,
                 std::vector<platform::FolderEntry> entries)
{
    Visit visit;
    visit.folder = std::move(folder);
    visit.steps = searchSteps(std::move(entries));
    const auto group = std::make_shared<FolderGroup>();
    for (const platform::FolderEntry& step : visit.steps) {
        if (step.isFolder)
            continue;
        auto document = std::make_unique<Document>();
        document->folder = visit.folder;
        document->name = step.name;
        document->throughLink = step.throughLink;
        document->group = group;
        group->documents.push_back(document.get());
        visit.files.push_back(std::move(document));
    }
    group->unread = group->documents.size();
    std::lock_guard<std::mutex> lock(mutex_);
    for (const std::unique_ptr<Document>& document : visit.files)
        queueForReading(*document);
    return visit;
}

// The sub-folder whose turn it is, listed now together with the next few.
// One that could not be listed ahead is tried again in its turn.
Listing Run::nextListing(Visit& visit)
{
    const std::size_t current = visit.next - 1;
    if (visit.listedAhead.empty()) {
        std::vector<std::size_t> steps;
        for (std::size_t i = current; i < visit.steps.size() && steps.size() < kFoldersAtOnce;
             ++i) {
            if (visit.steps[i].isFolder)
                steps.push_back(i);
        }
        std::vector<Listing> listings(steps.size());
        forEach(steps.size(), [&](std::size_t i) {
            listings[i] = listed({visit.folder->handle, visit.steps[steps[i]].name}, false);
        });
        for (Listing& listing : listings)
            visit.listedAhead.push_back(std::move(listing));
    }
    Listing listing = std::move(visit.listedAhead.front());
    visit.listedAhead.pop_front();
    if (!listing.listed)
        listing = listed({visit.folder->handle, visit.steps[current].name}, false);
    return listing;
}

// A search given up leaves documents that may be in a worker's hands.
void Run::abandon(std::deque<Visit>& visits)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (Visit& visit : visits) {
        for (std::unique_ptr<Document>& document : visit.files)
            abandoned_.push_back(std::move(document));
    }
    visits.clear();
}

void Run::add(std::unique_ptr<Document> document, const std::string& searchError)
{
    if (searchError.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        queueForReading(*document);
    } else {
        document->findings.error = searchError;
        document->yieldsNone = true;
        document->stage = Document::Stage::Read;
    }
    append(std::move(document));
}

// The document takes its place in the report, once the search is near
// enough to the report to go on.
void Run::append(std::unique_ptr<Document> document)
{
    bool firstIsDone;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Once as far ahead as it may go, the search waits until the report
        // has taken half of its lead: resuming for each line reported would
        // cost a pair of thread switches a document.
        if (documents_.size() >= lead_)
            searchRoom_.wait(lock, [&] { return documents_.size() <= lead_ / 2 || stopping_; });
        document->ordinal = nextOrdinal_++;
        noneCount_ += document->yieldsNone ? 1 : 0;
        documents_.push_back(std::move(document));
        declareReady();
        firstIsDone = documents_.front()->stage == Document::Stage::Done;
    }
    // It may have been done at once, and next to report.
    if (firstIsDone)
        reportReady();
}

}  // namespace run
