// A sign-in and saved-games service for menu tests: results are scripted, calls are recorded,
// and every callback comes a frame later (at the engine's next frame), as the real service's do.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/cloud/deferred_calls.h"
#include "platform/cloud/saved_games.h"

namespace rot::test {

class ScriptedSavedGames final : public cloud::SavedGames, public cloud::DeferredCalls {
  public:
    // ---- the script
    cloud::SignInStatus signInStatus = cloud::SignInStatus::Success;
    cloud::RequestStatus openStatus = cloud::RequestStatus::Success;
    cloud::RequestStatus readStatus = cloud::RequestStatus::Success;
    cloud::RequestStatus commitStatus = cloud::RequestStatus::Success;
    // The saved game's content; a new saved game reads zero bytes.
    std::string content;

    // ---- what happened: "activate", "signIn auto", "signIn interactive", "open NAME", "read",
    // "commit"; and the bytes of each successful commit
    std::vector<std::string> calls;
    std::vector<std::string> commits;

    void activate(bool) override { calls.push_back("activate"); }
    void signInAutomatically(cloud::SignInCallback done) override {
        calls.push_back("signIn auto");
        signIn(std::move(done));
    }
    void signInInteractively(cloud::SignInCallback done) override {
        calls.push_back("signIn interactive");
        signIn(std::move(done));
    }
    bool isSignedIn() const override { return signedIn; }
    void open(std::string_view name, cloud::DataSource, cloud::ConflictStrategy,
              cloud::OpenCallback done) override {
        calls.push_back("open " + std::string(name));
        post([this, done = std::move(done)] {
            const bool ok = openStatus == cloud::RequestStatus::Success;
            done(openStatus, ok ? cloud::SavedGame{7, "game"} : cloud::SavedGame{});
        });
    }
    void read(const cloud::SavedGame&, cloud::ReadCallback done) override {
        calls.push_back("read");
        post([this, done = std::move(done)] {
            const bool ok = readStatus == cloud::RequestStatus::Success;
            done(readStatus, ok ? cloud::Bytes(content.begin(), content.end()) : cloud::Bytes{});
        });
    }
    void commit(const cloud::SavedGame& game, const cloud::MetadataUpdate&, cloud::Bytes bytes,
                cloud::CommitCallback done) override {
        calls.push_back("commit");
        post([this, game, bytes = std::move(bytes), done = std::move(done)] {
            const bool ok = commitStatus == cloud::RequestStatus::Success;
            if (ok) {
                content.assign(bytes.begin(), bytes.end());
                commits.push_back(content);
            }
            done(commitStatus, ok ? game : cloud::SavedGame{});
        });
    }

    bool signedIn = false;

  private:
    void signIn(cloud::SignInCallback done) {
        post([this, done = std::move(done)] {
            if (signInStatus == cloud::SignInStatus::Success) signedIn = true;
            done(signInStatus);
        });
    }
};

}  // namespace rot::test
