/*
 * Runs the tool for tests in two ways and gathers what it printed, its exit status and its effects
 * on files. The in-process run collects text through console callbacks, while the process run
 * forks, connects three pipes and serves them from one poll loop until each is closed, and only
 * then reaps the child. The document helpers put bytes into a temporary folder, call an external
 * program through the shell and parse or read back what it made. Paths reach those command lines
 * through quoted, and every temporary folder comes from makeTemporaryFolder.
 */
#include "tests/support/ToolTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tool/program/Kestrune.h"

namespace {

fs::path makeTemporaryFolder()
{
    std::string pattern = (fs::temp_directory_path() / "kestrune-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name once it
    // succeeds.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

}  // namespace

DocumentCopy::DocumentCopy() : root_(makeTemporaryFolder())
{
    fs::copy(KESTRUNE_DOCUMENTS, root_, fs::copy_options::recursive);
}

DocumentCopy::~DocumentCopy()
{
    std::error_code ignored;
    // A test may have taken away the owner's rights to the root folder, and without them its
    // entries could not be listed or removed. The error_code overloads report failures there
    // instead of throwing out of a destructor.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

// Non-blocking, so that the read loop in opened() ends when the queue is empty instead of waiting
// for the next write.
WriteWatch::WriteWatch(const fs::path& root) : inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (inotify_ < 0)
        throw std::runtime_error("cannot watch for writes");
    // A watch covers one folder's own files, so each folder gets one.
    inotify_add_watch(inotify_, root.c_str(), IN_CLOSE_WRITE);
    // Only folders that exist now get a watch; files in a folder made later go unreported.
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_directory())
            inotify_add_watch(inotify_, entry.path().c_str(), IN_CLOSE_WRITE);
    }
}

WriteWatch::~WriteWatch() { close(inotify_); }

std::vector<std::string> WriteWatch::opened()
{
    alignas(inotify_event) char buffer[4096];
    for (ssize_t got; (got = read(inotify_, buffer, sizeof buffer)) > 0;) {
        for (char* at = buffer; at < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(at);
            opened_.push_back(event->len > 0 ? event->name : "");
            // Records vary in length: a 16-byte header, then len bytes of name padded with nulls.
            // For "a.djvu" len is 16, so the next record starts 32 bytes on.
            at += sizeof(inotify_event) + event->len;
        }
    }
    // The list grows over the object's life, so a later call returns the earlier names again, and
    // a file closed twice can appear twice.
    return opened_;
}

ToolRun runTool(const std::vector<std::string>& arguments)
{
    ToolRun run;
    ToolConsole console;
    console.out = [&](const std::string& text) {
        run.output += text;
        return std::string();
    };
    console.err = [&](const std::string& text) { run.errors += text; };
    console.lineEnd = "\n";
    const std::atomic<Interruption> notInterrupted{Interruption::None};
    run.status = runKestrune(arguments, console, notInterrupted);
    return run;
}

void expectErrorsHold(const std::string& errors, const std::string& expected)
{
    // Handled apart because find("") succeeds in any text and would let unexpected errors pass.
    if (expected.empty())
        EXPECT_EQ("", errors);
    else
        EXPECT_NE(std::string::npos, errors.find(expected)) << errors;
}

int startTool(const std::vector<std::string>& arguments, int in, int out, int err,
              const ProcessRun& how)
{
    std::vector<std::string> command;
    // Only root holds these capabilities by default. They leave both the bounding and the
    // inheritable set, since root regains on exec whatever either set still allows.
    if (how.withoutOverride && geteuid() == 0) {
        for (const char* word : {"setpriv", "--bounding-set=-dac_override,-dac_read_search",
                                 "--inh-caps=-dac_override,-dac_read_search"})
            command.push_back(word);
    }
    command.push_back(KESTRUNE_PATH);
    command.insert(command.end(), arguments.begin(), arguments.end());
    const pid_t child = fork();
    if (child == 0) {
        if (how.ownProcessGroup)
            setpgid(0, 0);
        if (how.ignoreHangUp)
            signal(SIGHUP, SIG_IGN);
        const rlimit files{how.openFileLimit, how.openFileLimit};
        if (how.openFileLimit != 0 && setrlimit(RLIMIT_NOFILE, &files) != 0)
            _exit(127);
        // The copies made by dup2 stay open across exec, while descriptors marked close-on-exec,
        // such as runProcess's pipe ends, vanish there.
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        // This precedes exec, so a relative KESTRUNE_PATH containing a slash would be looked up
        // from the new folder.
        if (!how.folder.empty() && chdir(how.folder.c_str()) != 0)
            _exit(127);
        std::vector<char*> argv;
        for (const std::string& word : command)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached only when exec failed. _exit skips the exit handlers and the buffered output
        // that the child inherited from the test program.
        _exit(127);
    }
    // Set on both sides, so that the group is there whichever runs first.
    if (how.ownProcessGroup)
        setpgid(child, child);
    return child;
}

ToolRun runProcess(const std::vector<std::string>& arguments, const ProcessRun& how)
{
    // A child that stops reading its input must not end the test.
    signal(SIGPIPE, SIG_IGN);
    int in[2], out[2], err[2];
    // Close-on-exec matters most for in[1]: a copy left in the child would keep its own standard
    // input from ever ending.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make pipes");
    const pid_t child = startTool(arguments, in[0], out[1], err[1], how);
    // The child's ends must be closed here too, or the parent's own write ends would keep out[0]
    // and err[0] from reaching end of file.
    close(in[0]);
    close(out[1]);
    close(err[1]);
    ToolRun run;
    // The input is written while the output is read, so that neither side
    // waits for the other with a full pipe.
    std::size_t written = 0;
    pollfd streams[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {in[1], POLLOUT, 0}};
    if (how.input.empty()) {
        close(in[1]);
        // poll ignores negative descriptors, so -1 marks a finished stream without moving the
        // others.
        streams[2].fd = -1;
    }
    for (int open = 2 + (streams[2].fd >= 0); open > 0;) {
        poll(streams, 3, -1);
        for (int i = 0; i < 2; ++i) {
            // A hang-up may come without POLLIN; the read then returns 0 and the stream is closed
            // below.
            if (streams[i].fd < 0 || !(streams[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            const ssize_t got = read(streams[i].fd, buffer, sizeof buffer);
            if (got > 0) {
                (i == 0 ? run.output : run.errors).append(buffer, static_cast<std::size_t>(got));
            } else {
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
        if (streams[2].fd >= 0 && (streams[2].revents & (POLLOUT | POLLERR))) {
            const ssize_t put =
                write(streams[2].fd, how.input.data() + written, how.input.size() - written);
            // A failed write, as when the child has closed its input, counts as everything
            // written, so the stream is closed and the loop can end.
            written += put > 0 ? static_cast<std::size_t>(put) : how.input.size();
            if (written >= how.input.size()) {
                close(streams[2].fd);
                streams[2].fd = -1;
                --open;
            }
        }
    }
    int wait = 0;
    waitpid(child, &wait, 0);
    // Death by a signal is reported as shells do it: SIGTERM, 15, gives 143.
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : 128 + WTERMSIG(wait);
    return run;
}

Bytes readBytes(const std::string& path)
{
    // A file that cannot be opened reads as empty, just like an empty one.
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

std::map<std::string, Bytes> snapshot(const fs::path& path)
{
    std::map<std::string, Bytes> files;
    if (fs::is_regular_file(path)) {
        files[path.string()] = readBytes(path.string());
        return files;
    }
    for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = readBytes(entry.path().string());
    }
    return files;
}

std::vector<std::size_t> versionOffsets(const Bytes& bytes)
{
    const fs::path folder = makeTemporaryFolder();
    const std::string file = (folder / "document").string();
    writeBytes(file, bytes);
    std::istringstream lines(shellOutput(quoted(KESRU_DJVU_VERSIONS) + " offsets " + quoted(file)));
    fs::remove_all(folder);
    std::vector<std::size_t> offsets;
    // Reading stops at the first word that is no number, so empty output gives an empty list.
    for (std::size_t offset; lines >> offset;)
        offsets.push_back(offset);
    return offsets;
}

void writeOlderDirectory(const std::string& path)
{
    const std::string command = quoted(KESRU_DIRECTORY_V0) + " " + quoted(path);
    EXPECT_EQ(0, std::system(command.c_str())) << command;
}

std::vector<int> dumpedVersions(const std::string& path)
{
    const std::string dump = shellOutput("djvudump " + quoted(path));
    // From "INFO [10] DjVu 100x200, v26," the group captures "26".
    static const std::regex info(R"(INFO \[\d+\] +DjVu \d+x\d+, v(\d+),)");
    std::vector<int> versions;
    for (std::sregex_iterator it(dump.begin(), dump.end(), info), end; it != end; ++it)
        versions.push_back(std::stoi((*it)[1]));
    return versions;
}

std::vector<Bytes> renderedPages(const std::string& path)
{
    const fs::path folder = makeTemporaryFolder();
    // The padded number keeps pages in order in snapshot's map, which sorts by path: page002 comes
    // before page010. This holds up to page 999.
    const std::string command = "ddjvu -format=ppm -eachpage " + quoted(path) + " "
        + quoted((folder / "page%03d.ppm").string());
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    std::vector<Bytes> pages;
    for (const auto& [name, bytes] : snapshot(folder))
        pages.push_back(bytes);
    fs::remove_all(folder);
    return pages;
}

std::string shellOutput(const std::string& command)
{
    std::string output;
    // Only standard output is captured, and the exit status is dropped, so a failing command shows
    // merely as short or empty output.
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return output;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    pclose(pipe);
    return output;
}

std::string quoted(const std::string& text)
{
    std::string result = "'";
    // Nothing can be escaped inside single quotes, so a quote closes them, adds an escaped one and
    // reopens them: it's becomes 'it'\''s'.
    for (const char c : text)
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return result + "'";
}

Bytes bzzEncode(const Bytes& plain)
{
    const fs::path folder = makeTemporaryFolder();
    writeBytes((folder / "plain").string(), plain);
    const std::string command = "bzz -e " + quoted((folder / "plain").string()) + " "
        + quoted((folder / "packed").string());
    // A failing encoder fails the test but does not stop it; the folder is still removed.
    EXPECT_EQ(0, std::system(command.c_str())) << command;
    const Bytes packed = readBytes((folder / "packed").string());
    fs::remove_all(folder);
    return packed;
}
