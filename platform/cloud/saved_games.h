// SavedGames: the platform's sign-in and saved-games service, as the menu uses it. A user signs
// in (automatically or through the service's own prompt), then opens a saved game by name, reads
// its bytes and commits new bytes.
//
// Every callback runs on the main thread, a frame after the call that asked for it (never inside
// the call), exactly once. A saved game that does not exist yet opens as a new, empty one. The
// service outlives scenes: callers whose object may be gone by then check that it still lives.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rot::cloud {

enum class SignInStatus : uint8_t { Success, Canceled, NetworkError, InternalError };

enum class RequestStatus : uint8_t { Success, Timeout, NotSignedIn, BadInput, InternalError };

// "Success", "Canceled", ... for log lines.
std::string_view statusName(SignInStatus status);
std::string_view statusName(RequestStatus status);

// Where an open reads from.
enum class DataSource : uint8_t { CacheOrNetwork, NetworkOnly };

// Which version wins when the device's and the service's copies differ.
enum class ConflictStrategy : uint8_t { LongestPlaytime, MostRecent, Original };

// An open saved game; valid only when an open reported Success.
struct SavedGame {
    uint64_t id = 0;
    std::string name;
    bool valid() const { return id != 0; }
};

// Changes to a saved game's description that go with a commit; empty: nothing changes.
struct MetadataUpdate {};

using Bytes = std::vector<uint8_t>;
using SignInCallback = std::function<void(SignInStatus)>;
using OpenCallback = std::function<void(RequestStatus, SavedGame)>;
using ReadCallback = std::function<void(RequestStatus, Bytes)>;
using CommitCallback = std::function<void(RequestStatus, SavedGame)>;

class SavedGames {
  public:
    virtual ~SavedGames() = default;

    // Makes the service client usable; `debugLog` turns on the service's own log lines.
    virtual void activate(bool debugLog) = 0;
    virtual void signInAutomatically(SignInCallback done) = 0;
    // Sign-in through the service's prompt.
    virtual void signInInteractively(SignInCallback done) = 0;
    virtual bool isSignedIn() const = 0;

    virtual void open(std::string_view name, DataSource source, ConflictStrategy strategy,
                      OpenCallback done) = 0;
    // The whole content: zero bytes for a new saved game.
    virtual void read(const SavedGame& game, ReadCallback done) = 0;
    // Replaces the content with `bytes`.
    virtual void commit(const SavedGame& game, const MetadataUpdate& update, Bytes bytes,
                        CommitCallback done) = 0;
};

}  // namespace rot::cloud
