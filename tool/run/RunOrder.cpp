#include <algorithm>
#include <set>

#include "tool/run/Run.h"

namespace run {

// Documents take their final place in order: once read, and once the
// documents of their folder are read, so that the components among them are
// known. Each then waits for the earlier documents that write a file of its
// own.
void Run::declareReady()
{
    while (declared_ < nextOrdinal_ && !stopping_) {
        Document& document = *documents_[declared_ - documents_.front()->ordinal];
        if (document.stage != Document::Stage::Read)
            return;
        if (document.group && !document.group->settled) {
            if (document.group->unread > 0)
                return;
            settle(*document.group);
        }
        ++declared_;
        document.stage = Document::Stage::Declared;
        if (document.excluded || document.line != LineKind::Document) {
            finish(document, Outcome::Failed);
            continue;
        }
        if (document.findings.error.empty())
            claimFiles(document);
        if (document.waitingFor == 0)
            schedule(document);
    }
}

// A file that an index of the same folder names is part of that document,
// not one of its own; an index stays even when another names it. The file is
// known by name and, where the index reached it, by identity: on Windows a
// name in another case, or a short 8.3 name, reaches the same file.
void Run::settle(FolderGroup& group)
{
    std::set<std::string> names;
    std::unordered_set<platform::FileId, FileIdHash> ids;
    for (const Document* document : group.documents) {
        names.insert(document->findings.componentNames.begin(),
                     document->findings.componentNames.end());
        for (const ComponentFindings& component : document->findings.components) {
            if (component.file.opened)
                ids.insert(component.file.id);
        }
    }
    for (Document* document : group.documents) {
        const FileFindings& file = document->findings.file;
        const bool named =
            names.count(document->name) != 0 || (file.opened && ids.count(file.id) != 0);
        if (named && document->findings.componentNames.empty()) {
            document->excluded = true;
            ++excludedCount_;
        }
    }
    group.settled = true;
    group.documents.clear();
    group.documents.shrink_to_fit();
}

// The document waits for each earlier one that will write a file of its own,
// and becomes the writer of the files it will write.
void Run::claimFiles(Document& document)
{
    for (FileFindings* file : document.findings.files()) {
        if (!file->opened)
            continue;
        Document* earlier = files_[file->id].writer;
        if (!earlier || earlier == &document || earlier->stage == Document::Stage::Done)
            continue;
        const auto waiting = followers_.equal_range(earlier);
        const bool counted = std::any_of(waiting.first, waiting.second,
                                         [&](const auto& f) { return f.second == &document; });
        if (!counted) {
            followers_.emplace(earlier, &document);
            ++document.waitingFor;
        }
    }
    for (FileFindings* file : document.findings.files()) {
        if (!file->patches.empty()) {
            files_[file->id].writer = &document;
            document.writes = true;
        }
    }
}

// Whether an earlier document changed the file after this one read it. A
// check changes nothing, so there any earlier writing counts: what the real
// run would have written.
bool Run::earlierWrote(const Document& document, const FileFindings& file) const
{
    if (!file.opened)
        return false;
    if (request_.checkOnly)
        return wouldHaveWritten_.contains(file.id);
    const auto found = files_.find(file.id);
    return found != files_.end() && found->second.writtenAt > document.readFrom;
}

void Run::schedule(Document& document)
{
    if (!document.findings.error.empty()) {
        finish(document, Outcome::Failed);
        return;
    }
    bool lowered = false;
    for (FileFindings* file : document.findings.files()) {
        if (!earlierWrote(document, *file))
            continue;
        // The real run reads the document again; a check finds what that
        // reading would.
        if (request_.checkOnly)
            file->lowered();
        lowered = true;
    }
    if (lowered && request_.checkOnly)
        document.findings.recount();
    document.readAgain = lowered && !request_.checkOnly;
    if (!document.readAgain && !document.findings.needsWriting()) {
        finish(document, Outcome::AlreadyThere);
    } else {
        toFinish_.push(&document);
        wakeForDocument();
    }
}

// A document is done once written (or found to need nothing): its files are
// let go and its findings shrink to what its line says.
void Run::finish(Document& document, Outcome outcome)
{
    document.stage = Document::Stage::Done;
    document.outcome = outcome;
    // A real run counts every writer's files as written, even one that
    // failed half-way; a check counts what the real run would have lowered,
    // and remembers it for any later name of the same file: another path, a
    // link, a list entry, a hard link.
    const bool written = request_.checkOnly ? outcome == Outcome::Lowered : true;
    for (FileFindings* file : document.findings.files()) {
        // A file it claimed may have turned out lowered already (a check
        // finds so once an earlier document would have written it). A later
        // document that writes the file too may have claimed it since.
        const auto found = file->opened ? files_.find(file->id) : files_.end();
        if (found != files_.end() && found->second.writer == &document)
            found->second.writer = nullptr;
        if (!document.writes || file->patches.empty() || !written)
            continue;
        SharedFile& shared = files_[file->id];
        shared.writtenAt = ++writes_;
        if (request_.checkOnly)
            wouldHaveWritten_.insert(file->id);
        else
            noteWritten(file->id);
    }
    release(document.findings);
    DocumentFindings kept;
    kept.error = std::move(document.findings.error);
    kept.versions = document.findings.versions;
    document.findings = std::move(kept);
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

// A reading under way may come to hold the file: it must find it written.
void Run::noteWritten(const platform::FileId& id)
{
    if (!readings_.empty())
        writtenNewer_.insert(id);
}

bool Run::writtenDuringReadings(const platform::FileId& id) const
{
    return writtenNewer_.contains(id) || writtenOlder_.contains(id);
}

// The files of a document's findings, held until it is done (or read
// again).
void Run::hold(DocumentFindings& findings)
{
    for (const FileFindings* file : findings.files()) {
        if (file->opened)
            ++files_[file->id].users;
    }
}

void Run::release(DocumentFindings& findings)
{
    for (const FileFindings* file : findings.files()) {
        const auto found = file->opened ? files_.find(file->id) : files_.end();
        if (found != files_.end()) {
            --found->second.users;
            forget(file->id);
        }
    }
}

// A file that no findings hold and nobody will write is forgotten: a
// reading under way that comes to hold it finds it among those written
// while it was under way.
void Run::forget(const platform::FileId& id)
{
    const auto found = files_.find(id);
    if (found != files_.end() && found->second.users == 0 && !found->second.writer)
        files_.erase(found);
}

// A document passed over when the run winds down lets go of its files.
void Run::forgetFiles(Document& document)
{
    for (const FileFindings* file : document.findings.files()) {
        const auto found = file->opened ? files_.find(file->id) : files_.end();
        if (found != files_.end() && found->second.writer == &document)
            found->second.writer = nullptr;
    }
    release(document.findings);
    document.findings.components.clear();
    document.findings.file = {};
}

void Run::stop()
{
    stopping_ = true;
    givingUp_.store(true);
    workReady_.notify_all();
    searchRoom_.notify_all();
}

}  // namespace run
