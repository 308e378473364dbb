/*
 * Keeps saved games as files in one folder, one file per name, behind a callback interface.
 * Sign-in, open, read and commit only post a closure; the work is done, and the callback called
 * with its status, when that closure runs. A sign-in must have succeeded before the others work,
 * and read and commit take only a game that an earlier open handed out, which opened_ records by
 * id. The closures hold `this`, so the object must still exist when they run.
 */
#include "platform/cloud/local_saved_games.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/log.h"

namespace rot::cloud {

namespace {

bool writeAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take only part of the data; the loop goes on with the rest. A result of 0
        // counts as failure, so the loop cannot spin without progress.
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string errnoText() {
    // Reads errno as it stands, so call it before another library call can change it.
    return std::strerror(errno);
}

}  // namespace

LocalSavedGames::LocalSavedGames(Options options) : options_(std::move(options)) {}

// The name becomes a file name in the folder. Without '/' and '.' it can't point elsewhere, nor
// match the temporary files of commitNow, which start with a dot.
bool LocalSavedGames::isSavedGameName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void LocalSavedGames::activate(bool debugLog) {
    debugLog_ = debugLog;
    if (debugLog_) log::debug("saved games: the local stand-in is active");
}

void LocalSavedGames::signInAutomatically(SignInCallback done) {
    signIn(std::move(done));
}

void LocalSavedGames::signInInteractively(SignInCallback done) {
    signIn(std::move(done));
}

void LocalSavedGames::signIn(SignInCallback done) {
    // signedIn_ changes only when the closure runs, so requests that run before it still get
    // NotSignedIn, even if the sign-in was already asked for.
    post([this, done = std::move(done)] {
        const SignInStatus status =
            options_.signInFails ? SignInStatus::Canceled : SignInStatus::Success;
        if (status == SignInStatus::Success) signedIn_ = true;
        if (debugLog_) log::debug("saved games: sign-in " + std::string(statusName(status)));
        if (done) done(status);
    });
}

void LocalSavedGames::note(std::string_view what, RequestStatus status) const {
    // Failures are logged regardless of debugLog_; successes only when it is on.
    if (status != RequestStatus::Success)
        log::warning("saved games: " + std::string(what) + " " + std::string(statusName(status)));
    else if (debugLog_)
        log::debug("saved games: " + std::string(what) + " " + std::string(statusName(status)));
}

void LocalSavedGames::open(std::string_view name, DataSource, ConflictStrategy, OpenCallback done) {
    // The name is copied into a string because the caller's view may be gone when the closure
    // runs. The data source and conflict strategy have no effect here.
    post([this, name = std::string(name), done = std::move(done)] {
        SavedGame game;
        const RequestStatus status = openNow(name, game);
        note("open", status);
        if (done) done(status, status == RequestStatus::Success ? game : SavedGame{});
    });
}

void LocalSavedGames::read(const SavedGame& game, ReadCallback done) {
    post([this, game, done = std::move(done)] {
        Bytes bytes;
        const RequestStatus status = readNow(game, bytes);
        note("read", status);
        if (done) done(status, status == RequestStatus::Success ? std::move(bytes) : Bytes{});
    });
}

void LocalSavedGames::commit(const SavedGame& game, const MetadataUpdate&, Bytes bytes,
                             CommitCallback done) {
    // The closure owns the bytes, so the caller need not keep them until the write. On success the
    // callback gets back the same game, id included, which stays usable for further reads and
    // commits.
    post([this, game, bytes = std::move(bytes), done = std::move(done)] {
        const RequestStatus status = commitNow(game, bytes);
        note("commit", status);
        if (done) done(status, status == RequestStatus::Success ? game : SavedGame{});
    });
}

RequestStatus LocalSavedGames::openNow(const std::string& name, SavedGame& out) {
    if (!signedIn_) return RequestStatus::NotSignedIn;
    if (!isSavedGameName(name)) {
        log::warning(
            "saved games: refused a saved game name that is not 1-64 letters, digits, "
            "'-' or '_'");
        return RequestStatus::BadInput;
    }
    std::error_code ec;
    std::filesystem::create_directories(options_.folder, ec);
    // create_directories makes folders with default permissions; chmod then limits this one to its
    // owner, also when it existed before.
    if (ec || ::chmod(options_.folder.c_str(), 0700) != 0) {
        log::warning("saved games: cannot make the folder " + options_.folder.string());
        return RequestStatus::InternalError;
    }
    const std::filesystem::path file = options_.folder / name;
    // O_EXCL makes a new game an empty file and reports an existing one as EEXIST, which counts as
    // success and leaves its contents alone.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else if (errno != EEXIST) {
        log::warning("saved games: cannot create a new saved game: " + errnoText());
        return RequestStatus::InternalError;
    }
    // Each successful open gives a new id, so opening one name twice yields two games that share a
    // file.
    out = SavedGame{nextId_++, name};
    opened_[out.id] = name;
    return RequestStatus::Success;
}

std::filesystem::path LocalSavedGames::fileOf(const SavedGame& game) const {
    const auto it = opened_.find(game.id);
    // Id and name must both match what openNow recorded, so a made-up or altered SavedGame gets an
    // empty path, which the callers answer with BadInput.
    if (it == opened_.end() || it->second != game.name) return {};
    return options_.folder / game.name;
}

RequestStatus LocalSavedGames::readNow(const SavedGame& game, Bytes& out) const {
    if (!signedIn_) return RequestStatus::NotSignedIn;
    const std::filesystem::path file = fileOf(game);
    if (file.empty()) return RequestStatus::BadInput;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return RequestStatus::Success;  // removed since: a new, empty game
        log::warning("saved games: cannot read a saved game: " + errnoText());
        return RequestStatus::InternalError;
    }
    uint8_t buffer[16 * 1024];
    RequestStatus status = RequestStatus::Success;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            log::warning("saved games: cannot read a saved game: " + errnoText());
            status = RequestStatus::InternalError;
            break;
        }
        if (n == 0) break;
        // Checked before the insert, so out never grows past kMaxBytes; a file of exactly that
        // size is still read.
        if (out.size() + static_cast<size_t>(n) > kMaxBytes) {
            log::warning("saved games: a saved game is larger than " + std::to_string(kMaxBytes) +
                         " bytes");
            status = RequestStatus::InternalError;
            break;
        }
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    // A failed read must not hand on the part that was already collected.
    if (status != RequestStatus::Success) out.clear();
    return status;
}

RequestStatus LocalSavedGames::commitNow(const SavedGame& game, const Bytes& bytes) const {
    if (!signedIn_) return RequestStatus::NotSignedIn;
    const std::filesystem::path file = fileOf(game);
    if (file.empty()) return RequestStatus::BadInput;
    if (bytes.size() > kMaxBytes) {
        log::warning("saved games: refused a commit larger than " + std::to_string(kMaxBytes) +
                     " bytes");
        return RequestStatus::BadInput;
    }
    // The temporary file lies in the same folder because rename can't cross file systems. The
    // rename replaces the old game in one step, so a reader finds either the old contents or the
    // new, not a mixture.
    std::string temp = (options_.folder / ("." + game.name + ".XXXXXX")).string();
    // mkstemp overwrites the X characters in place, so temp then holds the real name that rename
    // and unlink need.
    const int fd = ::mkstemp(temp.data());  // mode 0600
    if (fd < 0) {
        log::warning("saved games: cannot write a saved game: " + errnoText());
        return RequestStatus::InternalError;
    }
    // The data is synced before the rename; otherwise a crash could leave the game's name on a
    // file whose contents never reached the disk.
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // A statement of its own, so the descriptor is closed even when writing failed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        log::warning("saved games: cannot write a saved game: " + errnoText());
        ::unlink(temp.c_str());
        return RequestStatus::InternalError;
    }
    // The new contents are already in place under the game's name, so a failure to open or sync
    // the folder does not change the result.
    if (const int dir = ::open(options_.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);  // the rename itself reaches the disk
        ::close(dir);
    }
    return RequestStatus::Success;
}

}  // namespace rot::cloud
