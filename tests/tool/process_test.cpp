// kestrune as a whole process: what only a process shows, its exit status
// and streams, lists on standard input, output that cannot be written,
// a terminal watching, and interruptions.

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/ToolTestSupport.h"

namespace {

using namespace std::string_literals;

// "{}" in a text stands for the folder of the documents' copy.
std::string inCopy(const DocumentCopy& copy, std::string text)
{
    for (std::size_t at; (at = text.find("{}")) != std::string::npos;)
        text.replace(at, 2, copy.root().string());
    return text;
}

struct ProcessCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    int status;
    std::string output;    // all of standard output
    const char* inErrors;  // a text that standard error holds ("" for none at all)
};

class ProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(ProcessTest, ExitsAndSpeaksAsItShould)
{
    const ProcessCase& c = GetParam();
    DocumentCopy copy;
    const std::string odd = copy["odd"];
    fs::create_directory(odd);
    for (const char* name :
         {"with space.djvu", "new\nline.djvu", "back\\slash.djvu", "latin1 \xe9\xff.djvu"})
        fs::copy_file(copy["single/colour.djvu"], odd + "/" + name);
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(inCopy(copy, argument));

    const ToolRun run = runProcess(arguments, {inCopy(copy, c.input)});

    EXPECT_EQ(c.status, run.status) << run.output << run.errors;
    EXPECT_EQ(inCopy(copy, c.output), run.output);
    expectErrorsHold(run.errors, c.inErrors);
}

const char* const kColourLowered = "{}/single/colour.djvu: 26 to 21\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, ProcessTest,
    ::testing::Values(
        ProcessCase{"ReportsThePairLast",
                    {"--version=21", "{}/single/colour.djvu", "{}/bundled.djvu"},
                    "",
                    0,
                    std::string(kColourLowered)
                        + "{}/bundled.djvu: 26 to 21\n2 documents (2 lowered, 0 already at or "
                          "below 21, 0 failed): 26 to 21\n",
                    ""},
        ProcessCase{"FailsWhenADocumentFails",
                    {"--version=21", "{}/missing.djvu", "{}/single/colour.djvu"},
                    "",
                    1,
                    "{}/missing.djvu: error: not found\n" + std::string(kColourLowered)
                        + "1 document (1 lowered, 0 already at or below 21, 0 failed); 1 path "
                          "gave none: 26 to "
                          "21\n",
                    ""},
        ProcessCase{"UsageErrorsGoToStandardError",
                    {"--version=", "{}/single/colour.djvu"},
                    "",
                    2,
                    "",
                    "--version must be"},
        // Names with bytes a line cannot hold are escaped as md5sum does;
        // other bytes, UTF-8 or not, stand as they are.
        ProcessCase{"ListOnStandardInputSeparatedByNul",
                    {"--version=21", "--null", "--files-from=-"},
                    "{}/odd/with space.djvu\0{}/odd/new\nline.djvu\0"
                    "{}/odd/back\\slash.djvu\0{}/odd/latin1 \xe9\xff.djvu\0"s,
                    0,
                    "{}/odd/with space.djvu: 26 to 21\n\\{}/odd/new\\nline.djvu: 26 to 21\n"
                    "\\{}/odd/back\\\\slash.djvu: 26 to 21\n{}/odd/latin1 \xe9\xff.djvu: 26 to "
                    "21\n4 documents (4 lowered, 0 already at or below 21, 0 failed): 26 to 21\n",
                    ""},
        ProcessCase{"ListByLinesAfterPaths",
                    {"--version=21", "{}/single/colour.djvu", "--files-from=-"},
                    "\n{}/single/bilevel.djvu\n\n{}/odd/with space.djvu",
                    0,
                    std::string(kColourLowered)
                        + "{}/single/bilevel.djvu: 26 to 21\n{}/odd/with space.djvu: 26 to "
                          "21\n3 documents (3 lowered, 0 already at or below 21, 0 failed): 26 "
                          "to 21\n",
                    ""},
        // A list from find -print0 without --null: the entry is refused,
        // named with its NUL escaped, and the list goes on.
        ProcessCase{"ListEntryHoldingNulWithoutNullOption",
                    {"--version=21", "--files-from=-"},
                    "{}/single/colour.djvu\0garbage\n{}/single/bilevel.djvu\n"s,
                    1,
                    "\\{}/single/colour.djvu\\0garbage: error: holds a NUL byte (a list made "
                    "with find -print0 needs --null)\n{}/single/bilevel.djvu: 26 to 21\n1 "
                    "document (1 lowered, 0 already at or below 21, 0 failed); 1 path gave none: "
                    "26 to 21\n",
                    ""},
        ProcessCase{
            "MissingListIsAFailure",
            {"--version=21", "--files-from={}/no-list"},
            "",
            1,
            "{}/no-list: error: the list cannot be read: not found\n0 documents (0 lowered, 0 "
            "already at or below 21, 0 failed); 1 path gave none: no pages\n",
            ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Lists as the programs that write them write them, and paths that yield no
// document: each list read as meant or said why not, and the summary
// counting documents apart from the paths that gave none.
struct ListCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string (*encode)(const std::string& text);  // the list's bytes from its UTF-8 text
    const char* list;                                // on standard input
    int status;
    const char* report;
};

std::string asIs(const std::string& text) { return text; }

std::string withUtf8Mark(const std::string& text) { return "\xEF\xBB\xBF" + text; }

std::string withCarriageReturns(const std::string& text)
{
    std::string lines;
    for (const char c : text)
        lines += c == '\n' ? "\r\n" : std::string(1, c);
    return lines;
}

// UTF-16 behind its mark, as Windows PowerShell writes (ASCII text only).
std::string utf16(const std::string& text, bool bigEndian)
{
    std::string units = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text)
        units += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return units;
}

std::string utf16le(const std::string& text) { return utf16(text, false); }

std::string utf16be(const std::string& text) { return utf16(text, true); }

class ListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListTest, ReadAsMeantOrSaysWhyNot)
{
    const ListCase& c = GetParam();
    DocumentCopy copy;
    fs::create_directory(copy["empty"]);
    fs::create_directory(copy["notes"]);
    writeBytes(copy["notes/readme.txt"], {'h', 'i'});
    std::vector<std::string> arguments;
    for (const std::string& argument : c.arguments)
        arguments.push_back(inCopy(copy, argument));

    const ToolRun run = runProcess(arguments, {c.encode(inCopy(copy, c.list))});

    EXPECT_EQ(c.status, run.status) << run.output << run.errors;
    EXPECT_EQ(inCopy(copy, c.report), run.output);
}

const char* const kTwoListed = "{}/single/colour.djvu\n{}/single/bilevel.djvu\n";
const char* const kTwoLowered =
    "{}/single/colour.djvu: 26 to 21\n{}/single/bilevel.djvu: 26 to 21\n2 documents (2 lowered, 0 "
    "already at or below 21, 0 failed): 26 to 21\n";

INSTANTIATE_TEST_SUITE_P(
    Lists, ListTest,
    ::testing::Values(
        ListCase{"Utf16LittleEndian",
                 {"--version=21", "--files-from=-"},
                 utf16le,
                 kTwoListed,
                 0,
                 kTwoLowered},
        ListCase{"Utf16BigEndian",
                 {"--version=21", "--files-from=-"},
                 utf16be,
                 kTwoListed,
                 0,
                 kTwoLowered},
        ListCase{"Utf8WithItsMark",
                 {"--version=21", "--files-from=-"},
                 withUtf8Mark,
                 kTwoListed,
                 0,
                 kTwoLowered},
        ListCase{"WindowsLineEndsOnLinux",
                 {"--version=21", "--files-from=-"},
                 withCarriageReturns,
                 "{}/single/colour.djvu\n",
                 1,
                 "\\{}/single/colour.djvu\\r: error: not found (the name ends in a carriage "
                 "return: was the list written with Windows line ends?)\n0 documents (0 lowered, "
                 "0 already at or below 21, 0 failed); 1 path gave none: no pages\n"},
        ListCase{"EmptyList",
                 {"--version=21", "--files-from=-"},
                 asIs,
                 "\n\n",
                 1,
                 "-: error: the list names no paths\n0 documents (0 lowered, 0 already at or "
                 "below 21, 0 failed); 1 path gave none: no pages\n"},
        ListCase{"FolderAsAList",
                 {"--check", "--version=21", "--files-from={}/single", "{}/single/colour.djvu"},
                 asIs,
                 "",
                 1,
                 "{}/single: error: is a folder, not a list\n{}/single/colour.djvu: 26 to 21 "
                 "(would be lowered)\n1 document (1 would be lowered, 0 already at or below 21, "
                 "0 failed); 1 path gave none: 26 to 21\n"},
        ListCase{"PathsThatGaveNone",
                 {"--version=21", "{}/empty", "{}/notes", "{}/missing.djvu", "{}/notes/readme.txt",
                  "--files-from=-"},
                 asIs,
                 "{}/single/colour.djvu\n",
                 1,
                 "{}/empty: error: no DjVu documents in this folder\n{}/notes: error: no DjVu "
                 "documents in this folder\n{}/missing.djvu: error: not found\n"
                 "{}/notes/readme.txt: error: not a DjVu document\n{}/single/colour.djvu: 26 to "
                 "21\n2 documents (1 lowered, 0 already at or below 21, 1 failed); 3 paths gave "
                 "none: 26 to 21\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KestruneProcess, HelpStartsWithTheUsage)
{
    const ToolRun help = runProcess({"--help"});
    EXPECT_EQ(0u, help.output.find("Usage: kestrune --version=N [OPTION...] PATH...\n"));
}

// kestrune as a child process whose standard streams the test sets up.
class Child {
public:
    Child(const std::vector<std::string>& arguments, int in, int out, int err,
          const ProcessRun& how = {})
        : pid_(startTool(arguments, in, out, err, how))
    {
    }
    ~Child()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }

    // The exit status, or 128 and the signal that ended it; -1 when it did
    // not end within the limit. meanwhile runs while it waits (to read
    // what the child writes, so that it is not held by a full pipe).
    int wait(const std::function<void()>& meanwhile = [] {})
    {
        int status = 0;
        for (int tries = 0; tries < 1000; ++tries) {
            meanwhile();
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                meanwhile();
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

    // Whether the signal is sent but not yet taken by any of its threads.
    bool pending(int signal) const
    {
        const std::string status = readText("/proc/" + std::to_string(pid_) + "/status");
        for (const char* field : {"ShdPnd:", "SigPnd:"}) {
            const std::size_t at = status.find(field);
            if (at != std::string::npos
                && (std::stoull(status.substr(at + 7), nullptr, 16) >> (signal - 1) & 1) != 0)
                return true;
        }
        return false;
    }

    // Whether it has the file at path open.
    bool holdsOpen(const std::string& path) const
    {
        std::error_code error;
        for (const auto& entry :
             fs::directory_iterator("/proc/" + std::to_string(pid_) + "/fd", error)) {
            if (fs::read_symlink(entry.path(), error) == path)
                return true;
        }
        return false;
    }

private:
    static std::string readText(const std::string& path)
    {
        const Bytes bytes = readBytes(path);
        return std::string(bytes.begin(), bytes.end());
    }

    pid_t pid_ = 0;
};

// Polls for a state, for a few seconds at the most.
bool eventually(const std::function<bool()>& holds)
{
    for (int tries = 0; tries < 500; ++tries) {
        if (holds())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// Everything readable from fd now, without waiting.
std::string drain(int fd)
{
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    std::string text;
    char buffer[65536];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        read = ends[0];
        write = ends[1];
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    void closeRead()
    {
        if (read >= 0)
            close(read);
        read = -1;
    }
    void closeWrite()
    {
        if (write >= 0)
            close(write);
        write = -1;
    }
};

void writeText(int fd, const std::string& text)
{
    signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(static_cast<ssize_t>(text.size()), write(fd, text.data(), text.size()));
}

// A report that cannot be written is said on standard error and fails the
// run; a closed pipe does not kill it, and no further document is begun.
TEST(KestruneProcess, AReportThatCannotBeWrittenEndsTheRunAsAFailure)
{
    for (const char* where : {"/dev/full", "a closed pipe"}) {
        DocumentCopy copy;
        Pipe list, out, errors;
        const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
        const bool toPipe = std::string(where) != "/dev/full";
        if (toPipe)
            out.closeRead();
        Child child({"--version=21", "--files-from=-"}, list.read, toPipe ? out.write : full,
                    errors.write);
        close(full);
        out.closeWrite();
        errors.closeWrite();
        // The list stays open: only the failed report can end the run.
        writeText(list.write, copy["single/colour.djvu"] + "\n");

        EXPECT_EQ(1, child.wait()) << where;
        EXPECT_NE(std::string::npos, drain(errors.read).find("the report could not be written"))
            << where;
        writeText(list.write, copy["single/bilevel.djvu"] + "\n");
        EXPECT_EQ(std::vector<int>{21}, dumpedVersions(copy["single/colour.djvu"])) << where;
        EXPECT_EQ(std::vector<int>{26}, dumpedVersions(copy["single/bilevel.djvu"])) << where;
    }
}

// Progress shows on a terminal once a run has lasted a second, and is
// cleared at the end; on a pipe nothing but the report is said.
TEST(KestruneProcess, ShowsProgressOnlyToATerminal)
{
    DocumentCopy copy;
    int terminal = -1, terminalSide = -1;
    ASSERT_EQ(0, openpty(&terminal, &terminalSide, nullptr, nullptr, nullptr));
    Pipe watchedList, watchedOut, quietList, quietOut, quietErrors;
    Child watched({"--version=21", "--files-from=-"}, watchedList.read, watchedOut.write,
                  terminalSide);
    Child quiet({"--version=21", "--files-from=-"}, quietList.read, quietOut.write,
                quietErrors.write);
    close(terminalSide);
    watchedOut.closeWrite();
    quietOut.closeWrite();
    quietErrors.closeWrite();
    const std::string path = copy["single/colour.djvu"] + "\n";
    writeText(watchedList.write, path);
    writeText(quietList.write, copy["single/bilevel.djvu"] + "\n");

    std::string shown;
    EXPECT_TRUE(eventually([&] {
        shown += drain(terminal);
        return shown.find("kestrune: 1 document done, 0 failed, still searching")
            != std::string::npos;
    })) << shown;
    watchedList.closeWrite();
    quietList.closeWrite();
    EXPECT_EQ(0, watched.wait());
    EXPECT_EQ(0, quiet.wait());
    shown += drain(terminal);
    close(terminal);

    // The last line drawn (the search may have ended by then) is cleared.
    const std::size_t last = shown.rfind("\rkestrune: ");
    ASSERT_NE(std::string::npos, last) << shown;
    const std::string progress = shown.substr(last, shown.find('\r', last + 1) - last);
    EXPECT_EQ(progress + "\r" + std::string(progress.size() - 1, ' ') + "\r", shown.substr(last));
    EXPECT_EQ("", drain(quietErrors.read));
    EXPECT_EQ(path.substr(0, path.size() - 1) + ": 26 to 21\n",
              drain(watchedOut.read).substr(0, path.size() + 10));
}

// The documents of a library, with names long enough that their report
// fills a pipe that nobody reads.
std::vector<std::string> makeLibrary(const DocumentCopy& copy, const std::string& folder, int count)
{
    fs::create_directory(copy[folder]);
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
        paths.push_back(copy[folder + "/" + std::string(240, 'x') + std::to_string(i) + ".djvu"]);
        fs::copy_file(copy["single/bilevel.djvu"], paths.back());
    }
    return paths;
}

std::string lines(const std::vector<std::string>& paths)
{
    std::string text;
    for (const std::string& path : paths)
        text += path + "\n";
    return text;
}

// The first interruption begins no new document, reports those done, and
// ends with 130; every document stays readable and a second run finishes
// the work. A person's second interruption, a clear moment later, ends the
// run at once, whichever signal it is, still with its summary.
TEST(KestruneProcess, AnInterruptedRunReportsWhatItDidAndLeavesTheRest)
{
    for (const int second : {0, SIGINT, SIGTERM}) {
        DocumentCopy copy;
        const std::vector<std::string> first = makeLibrary(copy, "first", 300);
        const std::vector<std::string> later = makeLibrary(copy, "later", 10);
        ASSERT_EQ(0, runTool({"--version=21", copy["single/bilevel.djvu"]}).status);
        const Bytes lowered = readBytes(copy["single/bilevel.djvu"]);
        Pipe list, out, errors;
        Child child({"--version=21", "--files-from=-"}, list.read, out.write, errors.write);
        out.closeWrite();
        errors.closeWrite();
        writeText(list.write, lines(first));
        // Once these are lowered, their report is more than the pipe that
        // nobody reads holds, and the list is still open: the run is held.
        ASSERT_TRUE(eventually([&] {
            return std::all_of(first.begin(), first.end(),
                               [&](const std::string& path) { return readBytes(path) == lowered; });
        }));

        kill(child.pid(), SIGINT);
        ASSERT_TRUE(eventually([&] { return !child.pending(SIGINT); }));
        writeText(list.write, lines(later));
        if (second != 0) {
            // Past the moment within which a signal is taken as the same
            // request as the first.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            kill(child.pid(), second);
        }
        std::string report;
        const int status = child.wait([&] { report += drain(out.read); });

        EXPECT_EQ(130, status) << drain(errors.read);
        const std::string summary =
            "interrupted after 300 documents (300 lowered, 0 already at or below 21, 0 "
            "failed): 26 to 21\n";
        EXPECT_EQ(301, std::count(report.begin(), report.end(), '\n'));
        EXPECT_EQ(summary, report.substr(report.size() - std::min(report.size(), summary.size())));
        for (const std::string& path : later)
            EXPECT_EQ(std::vector<int>{26}, dumpedVersions(path));
        const ToolRun again =
            runProcess({"--version=21", "--files-from=-"}, {lines(first) + lines(later)});
        EXPECT_EQ(0, again.status);
        for (const std::string& path : later)
            EXPECT_EQ(std::vector<int>{21}, dumpedVersions(path));
    }
}

// timeout sends its signal to the tool and then to the tool's whole process
// group, which the tool is in: signals within moments of each other are one
// request to wind down. A terminal that hangs up (an ssh session that drops)
// asks the same. The run waits for more list when they come, with two
// documents done and reported.
TEST(KestruneProcess, ASignalSentTwiceWithinMomentsIsOneRequestToWindDown)
{
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        for (const int gap : {0, 1, 20, 100, 300}) {
            DocumentCopy copy;
            const std::vector<std::string> documents = {copy["single/colour.djvu"],
                                                        copy["single/bilevel.djvu"]};
            Pipe list, out, errors;
            ProcessRun asJob;
            asJob.ownProcessGroup = true;
            Child child({"--version=21", "--files-from=-"}, list.read, out.write, errors.write,
                        asJob);
            out.closeWrite();
            errors.closeWrite();
            writeText(list.write, lines(documents));
            std::string report;
            ASSERT_TRUE(eventually([&] {
                report += drain(out.read);
                return std::count(report.begin(), report.end(), '\n') == 2;
            }));

            kill(child.pid(), signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(gap));
            kill(-child.pid(), signal);
            const int status = child.wait([&] { report += drain(out.read); });

            const std::string round =
                std::string(strsignal(signal)) + ", " + std::to_string(gap) + " ms apart";
            EXPECT_EQ(130, status) << round << ": " << drain(errors.read);
            std::string expected;
            for (const std::string& path : documents)
                expected += path + ": 26 to 21\n";
            expected += "interrupted after 2 documents (2 lowered, 0 already at or below 21, 0 "
                        "failed): 26 to 21\n";
            EXPECT_EQ(expected, report) << round;
        }
    }
}

// Whether every page file below a folder (all copies of one page, beside
// the indexes that name them) is the page lowered.
bool allPagesLowered(const std::string& folder, const Bytes& page, int version)
{
    Bytes lowered = page;
    const std::vector<std::size_t> offsets = versionOffsets(page);
    for (std::size_t i = 0; i < offsets.size(); i += 2)
        lowered[offsets[i]] = static_cast<std::uint8_t>(version);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().filename() != "index.djvu"
            && readBytes(entry.path().string()) != lowered)
            return false;
    }
    return true;
}

// The run keeps within the process's limit on open files, whatever the
// library: indirect books with more files than it may hold open at once are
// written in batches, and documents in folders of their own wait for the
// folders before them to be let go. Every document counts once, and none
// fails for the run's own descriptors.
TEST(KestruneProcess, KeepsWithinTheLimitOnOpenFiles)
{
    struct Library {
        const char* name;
        const char* jobs;
        int documents;
        const char* document;  // in the copy; {} for its number
        const char* from;      // what it is a copy of
    };
    for (const Library& library : {Library{"indirect books of 100 pages", "--jobs=16", 20,
                                           "library/{}/index.djvu", "hundred"},
                                   Library{"a folder for each document", "--jobs=256", 300,
                                           "library/{}/page.djvu", "single/bilevel.djvu"}}) {
        DocumentCopy copy;
        std::string expected;
        for (int i = 0; i < library.documents; ++i) {
            std::string document = library.document;
            document.replace(document.find("{}"), 2, std::to_string(1000 + i));
            const fs::path path = copy[document];
            fs::create_directories(path.parent_path());
            fs::copy(copy[library.from],
                     fs::is_directory(copy[library.from]) ? path.parent_path() : path);
            expected += path.string() + ": 26 to 21\n";
        }
        const std::string count = std::to_string(library.documents);
        expected += count + " documents (" + count
            + " lowered, 0 already at or below 21, 0 failed): 26 to 21\n";
        ProcessRun tight;
        tight.openFileLimit = 64;

        const ToolRun run = runProcess({"--version=21", library.jobs, copy["library"]}, tight);

        EXPECT_EQ(0, run.status) << library.name << ": " << run.errors;
        EXPECT_EQ(expected, run.output) << library.name;
        EXPECT_TRUE(allPagesLowered(copy["library"], readBytes(copy["single/bilevel.djvu"]), 21))
            << library.name;
    }
}

// nohup starts the tool with hang-ups ignored, so that it goes on after its
// terminal is gone: they stay ignored.
TEST(KestruneProcess, AHangUpIgnoredFromTheStartStaysIgnored)
{
    DocumentCopy copy;
    Pipe list, out, errors;
    ProcessRun underNohup;
    underNohup.ignoreHangUp = true;
    Child child({"--version=21", "--files-from=-"}, list.read, out.write, errors.write, underNohup);
    out.closeWrite();
    errors.closeWrite();
    writeText(list.write, copy["single/colour.djvu"] + "\n");
    std::string report;
    ASSERT_TRUE(eventually([&] {
        report += drain(out.read);
        return !report.empty();
    }));
    kill(child.pid(), SIGHUP);
    writeText(list.write, copy["single/bilevel.djvu"] + "\n");
    list.closeWrite();
    EXPECT_EQ(0, child.wait([&] { report += drain(out.read); })) << drain(errors.read);
    EXPECT_EQ(copy["single/colour.djvu"] + ": 26 to 21\n" + copy["single/bilevel.djvu"]
                  + ": 26 to 21\n2 documents (2 lowered, 0 already at or below 21, 0 failed): "
                    "26 to 21\n",
              report);
}

// A list on a named pipe is waited for, since its writer may come later,
// and read to its end; the wait ends at the first interruption.
TEST(KestruneProcess, AListOnANamedPipeAwaitsItsWriterUntilInterrupted)
{
    DocumentCopy copy;
    const std::string pipe = copy["list"];
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    for (const bool writerComes : {true, false}) {
        Pipe input, out, errors;
        Child child({"--version=21", "--files-from=" + pipe}, input.read, out.write, errors.write);
        out.closeWrite();
        errors.closeWrite();
        ASSERT_TRUE(eventually([&] { return child.holdsOpen(pipe); }));
        std::string report;
        if (writerComes) {
            // The tool reads from the pipe already, so the writer does not wait.
            const int writer = open(pipe.c_str(), O_WRONLY | O_CLOEXEC);
            writeText(writer, copy["single/colour.djvu"] + "\n");
            close(writer);
            EXPECT_EQ(0, child.wait([&] { report += drain(out.read); })) << drain(errors.read);
            EXPECT_EQ(inCopy(copy, kColourLowered)
                          + "1 document (1 lowered, 0 already at or below 21, 0 failed): 26 to "
                            "21\n",
                      report);
        } else {
            kill(child.pid(), SIGTERM);
            EXPECT_EQ(130, child.wait([&] { report += drain(out.read); })) << drain(errors.read);
            EXPECT_EQ("interrupted after 0 documents (0 lowered, 0 already at or below 21, 0 "
                      "failed): no pages\n",
                      report);
        }
    }
}

}  // namespace
