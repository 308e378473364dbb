/*
 * Starts the Node server as a child process, learns its ports and later kills it and removes its
 * files. start() writes the scenario into a fresh temporary folder, launches the server with a
 * pipe as its stdout and waits for one JSON line announcing the ports. From then on the child's
 * process id decides what signal() and stop() may do, and records() reads the file the server
 * writes in that folder.
 */
#include "tests/platform/net/dev_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

extern char** environ;

namespace rot::test {

namespace {

std::filesystem::path sourceDir() {
    return ROTLAN_SOURCE_DIR;
}

// Returns the child's id without waiting, or -1 when it can't be started; the caller must reap it.
// A negative descriptor leaves that stream inherited. The duplicates made for 1 and 2 don't keep
// O_CLOEXEC, so the child has its output streams while the caller's originals close on exec.
pid_t spawn(const std::vector<std::string>& argv, int stdoutFd, int stderrFd = -1) {
    std::vector<char*> raw;
    for (const auto& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    // The argument array must end in a null pointer.
    raw.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    if (stderrFd >= 0) posix_spawn_file_actions_adddup2(&actions, stderrFd, 2);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, raw[0], &actions, nullptr, raw.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

}  // namespace

std::filesystem::path makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "rotlan-net-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

int runProgram(const std::vector<std::string>& argv) {
    int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_t pid = spawn(argv, devNull, devNull);
    if (devNull >= 0) close(devNull);
    if (pid < 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    // A program ended by a signal has no exit status and also gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string DevServer::unavailableReason() {
    if (!std::filesystem::exists(sourceDir() / "devserver/node_modules/socket.io")) {
        return "devserver/node_modules is missing: run scripts/install-deps.sh (./test does)";
    }
    if (runProgram({"node", "--version"}) != 0) return "node is not on PATH";
    return {};
}

DevServer::~DevServer() {
    // The child goes first, so it can't write into the folder while it is being deleted. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    stop();
    if (!dir_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
}

bool DevServer::start(const std::string& scenarioJson, const std::vector<std::string>& extraArgs) {
    dir_ = makeTempDir();
    if (dir_.empty()) return false;
    // The temporary stream closes at the end of this statement, so the scenario is on disk before
    // the server starts.
    std::ofstream(dir_ / "scenario.json") << scenarioJson;
    std::vector<std::string> argv = {
        "node",         (sourceDir() / "devserver/server.mjs").string(),
        "--lobby-port", "0",
        "--game-port",  "0",
        "--scenario",   (dir_ / "scenario.json").string(),
        "--record",     (dir_ / "record.jsonl").string()};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_ = spawn(argv, fds[1]);
    // While the parent held the write end open, read() would never report end of file, and a
    // server that died early would cost the full ten seconds.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return false;
    }
    std::string line;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fds[0], POLLIN, 0};
        // Wakes at least every 100 ms to check the deadline again.
        if (poll(&p, 1, 100) <= 0) continue;
        char buf[512];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        // The line may arrive in pieces, so they are gathered until a newline shows up.
        line.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    auto ready = parseJson(line.substr(0, line.find('\n')));
    if (!ready || !ready->is_object() || !ready->value("ready", false)) {
        stop();
        return false;
    }
    lobbyPort_ = ready->value("lobbyPort", 0);
    gamePort_ = ready->value("gamePort", 0);
    return true;
}

void DevServer::signal(int sig) {
    // The guard matters: kill() with -1 would signal every process the user may signal. pid_ is
    // kept, so stop() can still reap the child.
    if (pid_ > 0) kill(pid_, sig);
}

void DevServer::stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // Makes a second stop() return at once instead of signalling an id the system may have reused.
    pid_ = -1;
}

std::vector<Json> DevServer::records() const {
    std::vector<Json> out;
    std::ifstream in(dir_ / "record.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        // A line still being written may not parse yet; it is skipped and can appear in a later
        // call, which reads the file from the start again.
        if (auto j = parseJson(line)) out.push_back(std::move(*j));
    }
    return out;
}

std::string DevServer::lobbyUrl(const std::string& scheme, const std::string& host) const {
    return scheme + "://" + host + ":" + std::to_string(lobbyPort_) +
           "/socket.io/?EIO=4&transport=websocket";
}

}  // namespace rot::test
