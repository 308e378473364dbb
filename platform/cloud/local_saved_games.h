// LocalSavedGames: our local stand-in for the sign-in and saved-games service. There is always a
// user to sign in (unless told that sign-in fails), and each saved game is a file of the data
// folder's "saved-games" folder named as the game, holding exactly the bytes last committed.
//
// Files and the folder are private (0600, 0700). A commit writes a new file beside the old one
// and renames it over, so a crash leaves the old content or the new, never a mix. A missing file
// opens as a new, empty saved game. Names are 1 to 64 letters, digits, '-' or '_'; anything else
// is refused, so a name never leaves the folder. Log lines name operations and statuses, never
// content.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "platform/cloud/deferred_calls.h"
#include "platform/cloud/saved_games.h"

namespace rot::cloud {

class LocalSavedGames final : public SavedGames, public DeferredCalls {
  public:
    // Largest saved game read or written.
    static constexpr size_t kMaxBytes = 3 * 1024 * 1024;

    struct Options {
        std::filesystem::path folder;  // DATA/saved-games
        bool signInFails = false;      // every sign-in reports Canceled (for tests)
    };
    explicit LocalSavedGames(Options options);

    void activate(bool debugLog) override;
    void signInAutomatically(SignInCallback done) override;
    void signInInteractively(SignInCallback done) override;
    bool isSignedIn() const override { return signedIn_; }
    void open(std::string_view name, DataSource source, ConflictStrategy strategy,
              OpenCallback done) override;
    void read(const SavedGame& game, ReadCallback done) override;
    void commit(const SavedGame& game, const MetadataUpdate& update, Bytes bytes,
                CommitCallback done) override;

    static bool isSavedGameName(std::string_view name);

  private:
    void signIn(SignInCallback done);
    // The file of an open saved game, or empty when the handle is not one this service gave.
    std::filesystem::path fileOf(const SavedGame& game) const;
    RequestStatus openNow(const std::string& name, SavedGame& out);
    RequestStatus readNow(const SavedGame& game, Bytes& out) const;
    RequestStatus commitNow(const SavedGame& game, const Bytes& bytes) const;
    void note(std::string_view what, RequestStatus status) const;

    Options options_;
    bool signedIn_ = false;
    bool debugLog_ = false;
    uint64_t nextId_ = 1;
    std::map<uint64_t, std::string> opened_;
};

}  // namespace rot::cloud
