#include <algorithm>
#include <set>

#include "tool/run/Run.h"

namespace run {

namespace {

// Every file of a document: its own, then its components'.
std::vector<const FileFindings*> filesOf(const Document& document)
{
    std::vector<const FileFindings*> files{&document.findings.file};
    for (const ComponentFindings& component : document.findings.components)
        files.push_back(&component.file);
    return files;
}

}  // namespace

// Documents take their final place in order: once read, and once the
// documents found beside them are read, so that the components among them
// are known. Each then waits for the earlier documents that write a file of
// its own.
void Run::declareReady()
{
    while (declared_ < nextOrdinal_ && !stopping_) {
        Document& document = *documents_[declared_ - documents_.front()->ordinal];
        if (document.stage != Document::Stage::Read)
            return;
        if (document.folder && !document.folder->settled) {
            if (!document.folder->complete || document.folder->unread > 0)
                return;
            settle(*document.folder);
        }
        ++declared_;
        document.stage = Document::Stage::Declared;
        if (document.excluded) {
            finish(document, Outcome::Failed);
            continue;
        }
        if (!request_.checkOnly && document.findings.error.empty())
            claimFiles(document);
        if (document.waitingFor == 0)
            schedule(document);
    }
}

// A file that an index found in the same folder names is part of that
// document, not one of its own; an index stays even when another names it.
void Run::settle(FolderGroup& folder)
{
    std::set<std::string> components;
    for (const Document* document : folder.documents)
        components.insert(document->findings.componentPaths.begin(),
                          document->findings.componentPaths.end());
    for (Document* document : folder.documents) {
        if (components.count(document->path) != 0 && document->findings.componentPaths.empty()) {
            document->excluded = true;
            ++excludedCount_;
        }
    }
    folder.settled = true;
    folder.documents.clear();
    folder.documents.shrink_to_fit();
}

void Run::claimFiles(Document& document)
{
    const std::vector<const FileFindings*> files = filesOf(document);
    for (const FileFindings* file : files) {
        const auto found = writers_.find(file->id);
        if (found == writers_.end())
            continue;
        document.readAgain = true;
        Document* earlier = found->second;
        if (earlier && earlier->stage != Document::Stage::Done) {
            const auto waiting = followers_.equal_range(earlier);
            const bool counted = std::any_of(waiting.first, waiting.second,
                                             [&](const auto& f) { return f.second == &document; });
            if (!counted) {
                followers_.emplace(earlier, &document);
                ++document.waitingFor;
            }
        }
    }
    for (const FileFindings* file : files) {
        if (!file->patches.empty())
            writers_[file->id] = &document;
    }
}

void Run::schedule(Document& document)
{
    if (!document.findings.error.empty()) {
        finish(document, Outcome::Failed);
    } else if (!document.readAgain && !document.findings.needsWriting()) {
        finish(document, Outcome::AlreadyThere);
    } else {
        toFinish_.push(&document);
        wakeForDocument();
    }
}

void Run::finish(Document& document, Outcome outcome)
{
    document.stage = Document::Stage::Done;
    document.outcome = outcome;
    const auto waiting = followers_.equal_range(&document);
    std::vector<Document*> followers;
    for (auto it = waiting.first; it != waiting.second; ++it)
        followers.push_back(it->second);
    followers_.erase(waiting.first, waiting.second);
    for (Document* follower : followers) {
        if (--follower->waitingFor == 0)
            schedule(*follower);
    }
}

void Run::forgetWriter(const Document& document)
{
    const std::vector<const FileFindings*> files = filesOf(document);
    for (const FileFindings* file : files) {
        const auto found = writers_.find(file->id);
        if (found != writers_.end() && found->second == &document)
            found->second = nullptr;
    }
}

void Run::stop()
{
    stopping_ = true;
    givingUp_.store(true);
    workReady_.notify_all();
}

}  // namespace run
