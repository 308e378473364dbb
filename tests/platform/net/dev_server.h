// Runs devserver/server.mjs as a child process for tests that need a real socket.io peer.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace rot::test {

class DevServer {
  public:
    DevServer() = default;
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Empty when node and devserver/node_modules are there, else why not (for GTEST_SKIP).
    static std::string unavailableReason();

    // Starts the server with a scenario (JSON text) and extra options; waits for it to listen.
    // Returns false when it does not start within 10 s.
    bool start(const std::string& scenarioJson, const std::vector<std::string>& extraArgs = {});

    void signal(int sig);  // e.g. SIGKILL
    void stop();           // SIGKILL and reap; safe twice

    // Every record line written so far.
    std::vector<Json> records() const;

    int lobbyPort() const { return lobbyPort_; }
    int gamePort() const { return gamePort_; }
    std::string lobbyUrl(const std::string& scheme = "ws",
                         const std::string& host = "127.0.0.1") const;
    const std::filesystem::path& dir() const { return dir_; }

  private:
    pid_t pid_ = -1;
    int lobbyPort_ = 0;
    int gamePort_ = 0;
    std::filesystem::path dir_;
};

// A fresh temporary folder.
std::filesystem::path makeTempDir();

// Runs a program with arguments (no shell); returns its exit status, or -1.
int runProgram(const std::vector<std::string>& argv);

}  // namespace rot::test
