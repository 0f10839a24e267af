#include "tool/run/Run.h"

namespace run {

namespace {

// Progress shows only in runs long enough to need it, and is redrawn no
// more often than a person can read it.
constexpr auto kProgressDelay = std::chrono::seconds(1);
constexpr auto kProgressInterval = std::chrono::milliseconds(100);

}  // namespace

// The thread that finishes the first document not yet reported writes what
// is ready (it is at hand: waking another would cost more than the line);
// the calling thread keeps the progress, notices interruptions, reports
// what is left when the run winds down, and writes the summary. One thread
// writes at a time.
void Run::reportReady()
{
    for (;;) {
        {
            std::unique_lock<std::mutex> writing(outputMutex_, std::try_to_lock);
            if (!writing)
                return;
            const std::string text = takeReadyLines(false, false);
            if (!text.empty()) {
                writeLines(text, false);
                continue;
            }
        }
        // A document finished while this thread held the output has its line
        // left to this one.
        std::lock_guard<std::mutex> lock(mutex_);
        if (documents_.empty() || documents_.front()->stage != Document::Stage::Done)
            return;
    }
}

std::string Run::takeReadyLines(bool windingDown, bool atOnce)
{
    std::string text;
    std::lock_guard<std::mutex> lock(mutex_);
    while (!documents_.empty()
           && (documents_.front()->stage == Document::Stage::Done || windingDown)) {
        std::unique_ptr<Document> document = std::move(documents_.front());
        documents_.pop_front();
        if (document->stage == Document::Stage::Done && !document->excluded) {
            count(*document);
            text += escapedLine(lineOf(*document), console_.windowsConventions) + console_.lineEnd;
        } else if (atOnce && document->writing) {
            ++result_.tally.failed;
            text += escapedLine(errorLine(document->path(),
                                          "its writing was cut short by the interruption: some "
                                          "of its pages may be lowered, the others not"),
                                console_.windowsConventions)
                + console_.lineEnd;
        }
        // A document in a worker's hands is still worked on, and those passed
        // over when the run winds down may be waited for by others: they
        // stay until the process ends.
        if (windingDown) {
            if (!document->inHand)
                forgetFiles(*document);
            abandoned_.push_back(std::move(document));
        }
    }
    if (documents_.size() <= lead_ / 2)
        searchRoom_.notify_one();
    if (documents_.empty() && !producing_)
        reportReady_.notify_one();
    return text;
}

void Run::count(const Document& document)
{
    switch (document.line) {
    case LineKind::Document:
        result_.tally.add(document.outcome, document.findings.versions);
        break;
    case LineKind::GaveNone:
        ++result_.tally.pathsGaveNone;
        break;
    case LineKind::SearchError:
        ++result_.tally.searchErrors;
        break;
    case LineKind::SearchedAgain:
        break;
    }
}

// Once the first interruption has come, the documents being written are
// finished and reported, and the rest passed over: neither a search nor a
// reading has changed anything, and one held by a share that stopped
// answering is not waited for. A later interruption reports at once,
// naming the documents whose writing it cuts short.
void Run::report()
{
    for (;;) {
        bool windingDown;
        bool atOnce;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            reportReady_.wait_for(lock, kProgressInterval, [&] {
                return (documents_.empty() && !producing_) || (stopping_ && documentsWriting_ == 0)
                    || interruption_.load() == Interruption::AtOnce;
            });
            const Interruption level = interruption_.load();
            if (level != Interruption::None && !stopping_) {
                stop();
                result_.interrupted = true;
            }
            atOnce = level == Interruption::AtOnce;
            windingDown = stopping_ && (documentsWriting_ == 0 || atOnce);
        }
        std::lock_guard<std::mutex> writing(outputMutex_);
        const std::string text = takeReadyLines(windingDown, atOnce);
        if (!text.empty())
            writeLines(text, false);
        bool over;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            over = windingDown || (documents_.empty() && !producing_);
        }
        if (over) {
            // An interruption that came while this thread was writing may
            // have cut the lists short all the same.
            result_.interrupted = result_.interrupted || interruption_.load() != Interruption::None;
            const SummaryWording wording{request_.target, request_.checkOnly, result_.interrupted};
            writeLines(summaryLine(result_.tally, wording) + console_.lineEnd, true);
            return;
        }
        drawProgress(false);
    }
}

std::string Run::lineOf(const Document& document) const
{
    const std::string path = document.path();
    if (document.line == LineKind::SearchedAgain)
        return searchedAgainLine(path);
    if (document.outcome == Outcome::Failed)
        return errorLine(path, document.findings.error);
    return request_.checkOnly ? checkLine(path, document.findings.versions)
                              : documentLine(path, document.findings.versions);
}

void Run::writeLines(const std::string& text, bool last)
{
    if (!result_.outputProblem.empty())
        return;
    clearProgress();
    result_.outputProblem = console_.out(text);
    if (!result_.outputProblem.empty()) {
        // Nobody reads the report any more: the documents in hand are
        // finished, and no more are begun.
        std::lock_guard<std::mutex> lock(mutex_);
        stop();
    }
    if (!last)
        drawProgress(true);
}

void Run::drawProgress(bool force)
{
    if (!console_.errorIsTerminal)
        return;
    const Clock::time_point now = Clock::now();
    if (now - started_ < kProgressDelay || (!force && now - lastDrawn_ < kProgressInterval))
        return;
    Progress progress{result_.tally.documents(), 0, result_.tally.failed, true};
    {
        std::lock_guard<std::mutex> lock(mutex_);
        progress.found = static_cast<int>(nextOrdinal_) - excludedCount_ - apartCount_;
        progress.searching = producing_;
    }
    const std::string text = progressLine(progress);
    const std::size_t shownBefore = progressShown_.size();
    progressShown_ = "kestrune: " + text;
    console_.err(
        "\r" + progressShown_
        + std::string(shownBefore > progressShown_.size() ? shownBefore - progressShown_.size() : 0,
                      ' '));
    lastDrawn_ = now;
}

void Run::clearProgress()
{
    if (progressShown_.empty())
        return;
    console_.err("\r" + std::string(progressShown_.size(), ' ') + "\r");
    progressShown_.clear();
}

}  // namespace run
