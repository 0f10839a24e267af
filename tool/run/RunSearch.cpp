#include "tool/paths/PathList.h"
#include "tool/paths/Wildcards.h"
#include "tool/run/DocumentSearch.h"
#include "tool/run/Run.h"

namespace run {

namespace {

// Named paths are looked at this many at once, and sub-folders listed.
constexpr std::size_t kPathsAtOnce = 256;
constexpr std::size_t kFoldersAtOnce = 32;
// A folder held open and the descriptor of its listing.
constexpr std::size_t kListingFiles = 2;
std::string folderProblem(const Listing& listing)
{
    switch (listing.failure) {
    case platform::OpenFailure::Link:
        return "became a link during the search, not followed";
    case platform::OpenFailure::Exhausted:
        return "the folder cannot be read: " + platform::exhaustedText();
    default:
        return "the folder cannot be read";
    }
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
    case platform::OpenFailure::Exhausted:
        return "the list cannot be read: " + platform::exhaustedText();
    default:
        return "the list cannot be read";
    }
}

std::unique_ptr<Document> namedDocument(const std::string& path, bool listed = false)
{
    auto document = std::make_unique<Document>();
    document->name = path;
    document->named = true;
    document->listed = listed;
    return document;
}

std::unique_ptr<Document> entryDocument(const std::shared_ptr<const SearchFolder>& folder,
                                        const std::string& name)
{
    auto document = std::make_unique<Document>();
    document->folder = folder;
    document->name = name;
    return document;
}

// Opens and lists a folder whose descriptors are taken.
Listing openAndList(const platform::Place& place, bool followLink)
{
    Listing listing;
    listing.handle = platform::openFolder(place, followLink, listing.failure);
    if (listing.handle) {
        listing.end = platform::listFolder(*listing.handle, isDocumentName, listing.entries);
        listing.failure = listing.end.failure;
    }
    listing.listed = listing.failure == platform::OpenFailure::None;
    return listing;
}

}  // namespace

bool Run::stopping() const
{
    return givingUp_.load() || interruption_.load() != Interruption::None;
}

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
        else if (kinds[i] == platform::PathKind::Unknown)
            add(namedDocument(paths[i], listed), "what it is cannot be found");
        else
            add(namedDocument(paths[i], listed), {});
    }
    paths.clear();
}

// Paths from the command line or a list alike: under Windows conventions,
// where no shell expands wildcards, the tool expands them.
void Run::addNamed(std::vector<std::string>& paths, bool listed)
{
    if (console_.windowsConventions) {
        // Every name in a folder, for the wildcards; nothing for one that
        // cannot be read.
        const auto namesInFolder = [this](const std::string& folder) {
            std::vector<std::string> names;
            Listing listing = this->listed({nullptr, folder}, true, 0);
            for (const platform::FolderEntry& entry : listing.entries)
                names.push_back(entry.name);
            return names;
        };
        paths = expandWildcards(paths, namesInFolder);
    }
    addPaths(paths, listed);
}

void Run::addList(const std::string& list)
{
    const Descriptors held = searchFiles_.take(
        1, [] {}, [this] { return stopping(); });
    const std::function<bool()> giveUp = [this] { return stopping(); };
    platform::OpenFailure failure = platform::OpenFailure::None;
    std::unique_ptr<ByteStream> stream;
    searchFiles_.retryWhileExhausted(
        [&] {
            failure = platform::OpenFailure::None;
            stream = platform::openStream(list, failure, giveUp);
            return failure == platform::OpenFailure::Exhausted;
        },
        giveUp);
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

// Opens and lists a folder, within the search's share of open files. The
// search waits for descriptors that the report gives back as it goes; when
// the folders it is in hold the whole share, nothing would ever come back,
// and the folder is reported instead.
Listing Run::listed(const platform::Place& place, bool followLink, std::size_t pathLength)
{
    Listing listing;
    if (pathLength + kListingFiles > searchFiles_.total()) {
        listing.failure = platform::OpenFailure::Exhausted;
        return listing;
    }
    Descriptors held = searchFiles_.take(
        kListingFiles, [] {}, [this] { return stopping(); });
    if (held.count() == 0) {
        listing.failure = platform::OpenFailure::Other;
        return listing;
    }
    searchFiles_.retryWhileExhausted(
        [&] {
            listing = openAndList(place, followLink);
            return listing.failure == platform::OpenFailure::Exhausted;
        },
        [this] { return stopping(); });
    // The listing's own descriptor is closed by now.
    listing.held = held.takeOne();
    return listing;
}

void Run::search(const std::string& root)
{
    // Only this thread adds documents, so the count read here stays true.
    std::uint64_t before;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        before = nextOrdinal_;
    }
    Listing listing = listed({nullptr, root}, true, 0);
    if (!listing.listed) {
        add(namedDocument(root), folderProblem(listing));
        return;
    }
    if (!searchedFolders_.insert(listing.handle->id())) {
        add(namedDocument(root), {}, LineKind::SearchedAgain);
        return;
    }
    // Folders may nest as deep as the file system lets them: the search keeps
    // its path here, not on the stack.
    std::deque<Visit> visits;
    auto folder =
        std::make_shared<SearchFolder>(SearchFolder{listing.handle, root, std::move(listing.held)});
    visits.push_back(visit(std::move(folder), std::move(listing)));
    while (!visits.empty() && !stopping()) {
        Visit& current = visits.back();
        if (current.next == current.steps.size()) {
            visits.pop_back();
            continue;
        }
        const platform::FolderEntry& step = current.steps[current.next++];
        if (step.problem) {
            add(entryDocument(current.folder, step.name),
                "what it is cannot be found: " + *step.problem, LineKind::SearchError);
        } else if (!step.isFolder) {
            std::unique_ptr<Document> document = std::move(current.files.front());
            current.files.pop_front();
            append(std::move(document));
        } else {
            enter(visits, step.name, nextListing(visits));
        }
    }
    abandon(visits);
    bool foundNothing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        foundNothing = nextOrdinal_ == before;
    }
    // After an interruption, nothing found says nothing of the folder.
    if (foundNothing && !stopping())
        add(namedDocument(root), "no DjVu documents in this folder");
}

// Goes into a sub-folder of the last folder visited, unless it cannot be
// listed, is one of the folders the search is in (a file system loop) or has
// been searched already by another path.
void Run::enter(std::deque<Visit>& visits, const std::string& name, Listing sub)
{
    const std::shared_ptr<const SearchFolder>& parent = visits.back().folder;
    if (!sub.listed) {
        add(entryDocument(parent, name), folderProblem(sub));
        return;
    }
    const platform::FileId id = sub.handle->id();
    const auto ancestor = std::find_if(visits.begin(), visits.end(), [&](const Visit& visit) {
        return visit.folder->handle->id() == id;
    });
    if (ancestor != visits.end()) {
        add(entryDocument(parent, name),
            "a file system loop: this is " + ancestor->folder->path + " again, not searched",
            LineKind::SearchError);
        return;
    }
    if (!searchedFolders_.insert(id)) {
        add(entryDocument(parent, name), {}, LineKind::SearchedAgain);
        return;
    }
    auto folder = std::make_shared<SearchFolder>(
        SearchFolder{sub.handle, pathIn(parent->path, name), std::move(sub.held)});
    visits.push_back(visit(std::move(folder), std::move(sub)));
}

// The folder's documents are all made, and read, as soon as it is listed:
// they need not wait for its sub-folders to be searched. A listing that
// stopped part-way is reported at the folder's place, and what it gave is
// worked on.
Visit Run::visit(std::shared_ptr<const SearchFolder> folder, Listing listing)
{
    Visit visit;
    visit.folder = std::move(folder);
    if (!listing.end.complete()) {
        auto document = std::make_unique<Document>();
        document->name = visit.folder->path;
        add(std::move(document), "the folder was not read to its end: " + listing.end.reason,
            LineKind::SearchError);
    }
    visit.steps = searchSteps(std::move(listing.entries));
    const auto group = std::make_shared<FolderGroup>();
    for (const platform::FolderEntry& step : visit.steps) {
        if (step.isFolder || step.problem)
            continue;
        std::unique_ptr<Document> document = entryDocument(visit.folder, step.name);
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

// The sub-folder whose turn it is (of the last folder visited), listed now
// together with the next few, while descriptors are plenty. One that could
// not be listed ahead is tried again in its turn.
Listing Run::nextListing(std::deque<Visit>& visits)
{
    Visit& visit = visits.back();
    const std::size_t current = visit.next - 1;
    if (visit.listedAhead.empty()) {
        std::vector<std::size_t> steps;
        std::vector<Descriptors> held;
        for (std::size_t i = current; i < visit.steps.size() && steps.size() < kFoldersAtOnce;
             ++i) {
            if (!visit.steps[i].isFolder || visit.steps[i].problem)
                continue;
            if (searchFiles_.held() + kListingFiles > searchFiles_.total() / 2)
                break;
            Descriptors free = searchFiles_.tryTake(kListingFiles);
            if (free.count() == 0)
                break;
            steps.push_back(i);
            held.push_back(std::move(free));
        }
        std::vector<Listing> listings(steps.size());
        forEach(steps.size(), [&](std::size_t i) {
            listings[i] = openAndList({visit.folder->handle, visit.steps[steps[i]].name}, false);
            listings[i].held = held[i].takeOne();
        });
        for (Listing& listing : listings)
            visit.listedAhead.push_back(std::move(listing));
    }
    Listing listing;
    if (!visit.listedAhead.empty()) {
        listing = std::move(visit.listedAhead.front());
        visit.listedAhead.pop_front();
    }
    if (!listing.listed) {
        // Listings ahead hold descriptors that only the search itself gives
        // back: with too few left, they go, to be made again in turn.
        listing = {};
        if (searchFiles_.held() + kListingFiles > searchFiles_.total())
            dropListingsAhead(visits);
        listing = listed({visit.folder->handle, visit.steps[current].name}, false, visits.size());
    }
    return listing;
}

void Run::dropListingsAhead(std::deque<Visit>& visits)
{
    for (Visit& visit : visits)
        visit.listedAhead.clear();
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

void Run::add(std::unique_ptr<Document> document, const std::string& searchError, LineKind line)
{
    if (searchError.empty() && line != LineKind::SearchedAgain) {
        std::lock_guard<std::mutex> lock(mutex_);
        queueForReading(*document);
    } else {
        document->findings.error = searchError;
        document->line = line;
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
        if (stopping_) {
            abandoned_.push_back(std::move(document));
            return;
        }
        document->ordinal = nextOrdinal_++;
        apartCount_ += document->line != LineKind::Document ? 1 : 0;
        documents_.push_back(std::move(document));
        declareReady();
        firstIsDone = documents_.front()->stage == Document::Stage::Done;
    }
    // It may have been done at once, and next to report.
    if (firstIsDone)
        reportReady();
}

}  // namespace run
