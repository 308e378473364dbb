#include "fuzz/support/scene_rig.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <mutex>

#include "fuzz/support/fuzz_support.h"
#include "game/redirect.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace rot::fuzz {

namespace {

// Boots an input may cause (its own and the reloads it asks for).
constexpr int kMaxBoots = 4;
constexpr int kMaxStepsPerLine = 50;
// Fixed steps an input may run in all (10 s of game time): long inputs stay fast to run.
constexpr long long kMaxFixedSteps = 500;
constexpr int64_t kMaxFrameMillis = 1000;
constexpr int64_t kMaxClockJump = 86'400'000;

std::mutex logMutex;
std::vector<std::string> logLines;

// A redirect's URL: ws:// or wss://, a server host, the socket.io path.
bool isRedirectUrl(std::string_view url) {
    constexpr std::string_view kPath = "/socket.io/?EIO=4&transport=websocket";
    for (std::string_view scheme : {"ws://", "wss://"}) {
        if (url.substr(0, scheme.size()) != scheme) continue;
        const std::string_view rest = url.substr(scheme.size());
        if (rest.size() <= kPath.size() || rest.substr(rest.size() - kPath.size()) != kPath)
            return false;
        return game::isServerHost(rest.substr(0, rest.size() - kPath.size()));
    }
    return false;
}

// The datagram of a step: the payload's own text with "T" put first or last, or the text as it is
// when it is no JSON object (how a broken datagram arrives).
std::string datagramText(bool typeLast, const std::string& type, const std::string& payload) {
    const std::optional<Json> parsed = parseJson(payload);
    if (!parsed || !parsed->is_object()) return payload;
    const std::string member = "\"T\":" + dumpJson(Json(type));
    const size_t open = payload.find('{');
    const size_t close = payload.rfind('}');
    if (parsed->empty()) return "{" + member + "}";
    if (typeLast) return payload.substr(0, close) + "," + member + payload.substr(close);
    return payload.substr(0, open + 1) + member + "," + payload.substr(open + 1);
}

// A log line of a throw the engine caught for a handler.
bool isCaughtThrow(std::string_view line) {
    return line.find("\" datagram failed: ") != std::string_view::npos ||
           line.find("routine ended by ") != std::string_view::npos;
}

void checkPositions(const GameObject& o) {
    const Vec3 p = o.worldPosition();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
        fail("check failed: a non-finite position", o.name());
    for (const GameObject* c : o.children()) checkPositions(*c);
}

std::vector<std::string> takeLogLines() {
    std::lock_guard lock(logMutex);
    std::vector<std::string> out;
    out.swap(logLines);
    return out;
}

}  // namespace

std::vector<std::string> SceneDriver::events() {
    ScriptedSocketIo* s = socket();
    return s ? s->registrations() : std::vector<std::string>{};
}

void SceneRun::run(const std::vector<SceneStep>& steps) {
    if (!steps.empty() && steps.front().kind == 'v') {
        const int64_t n = std::max(1, vocabulary().variants);
        variant_ = static_cast<int>(((steps.front().number % n) + n) % n);
    }
    boot();
    for (stepIndex_ = 0; stepIndex_ < steps.size() && !stopped_; ++stepIndex_) {
        const SceneStep& s = steps[stepIndex_];
        // A frame may boot a new harness: it is looked up again at each use.
        switch (s.kind) {
            case 'e': {
                const std::string& name = resolve(s.name, events_);
                if (name.empty()) break;
                pending_.emplace_back(name, s.text);
                // An accepted redirect takes the scene away within its frame: nothing may reach
                // the scene it leaves after it.
                if (name == "srvRdy") flushEvents();
                break;
            }
            case 'd':
            case 'D': {
                const std::string& type = resolve(s.name, vocabulary().datagrams);
                if (!type.empty()) driver_.pushDatagram(datagramText(s.kind == 'd', type, s.text));
                break;
            }
            case 'c': {
                const std::string& type = resolve(s.name, vocabulary().confirms);
                if (type.empty()) break;
                try {
                    driver_.acceptConfirm(type, s.text);
                } catch (const std::exception& e) {
                    fail("check failed: an exception left a confirm handler", e.what());
                }
                redirectInBatch_ = false;
                grantedKeys_.clear();
                checkAfterFrame(-1);
                break;
            }
            case 's':
                for (int64_t n = std::clamp<int64_t>(s.number, 1, kMaxStepsPerLine);
                     n > 0 && !stopped_; --n)
                    frame(driver_.harness().engine().fixedStep());
                break;
            case 'f':
                frame(static_cast<double>(std::clamp<int64_t>(s.number, 0, kMaxFrameMillis)) /
                      1000.0);
                break;
            case 't':
                driver_.harness().unixClock().advance(
                    std::clamp<int64_t>(s.number, -kMaxClockJump, kMaxClockJump));
                break;
            default:
                break;
        }
    }
    if (!pending_.empty() && !stopped_) flushEvents();
}

void SceneRun::boot() {
    if (++boots_ > kMaxBoots) {
        stopped_ = true;
        return;
    }
    log::resetLimits();
    // Each scene registers the keys it holds: none is left from an earlier input.
    log::clearSecrets();
    driver_.boot(variant_);
    events_ = driver_.events();
    SceneVocabulary& v = vocabulary();
    if (v.events.empty()) v.events = events_;
    takeBaseline();
    checkAfterFrame(-1);
}

void SceneRun::takeBaseline() {
    SettingsStore& s = driver_.harness().settings();
    key_ = s.getString("userToken");
    keys_ = {key_};
    urlSrv_ = s.getString("urlSrv");
    ip_ = s.getString("ip");
    port_ = s.getInt("port");
}

void SceneRun::flushEvents() {
    frame(driver_.harness().engine().fixedStep());
}

void SceneRun::frame(double seconds) {
    Harness& h = driver_.harness();
    redirectInBatch_ = false;
    grantedKeys_.clear();
    if (ScriptedSocketIo* socket = driver_.socket()) {
        for (auto& [name, text] : pending_) {
            if (name == "srvRdy") redirectInBatch_ = true;
            if (text.empty()) {
                socket->injectNoData(name);
            } else if (std::optional<Json> data = parseJson(text)) {
                if (std::string key = driver_.grantedKey(name, *data); !key.empty())
                    grantedKeys_.push_back(std::move(key));
                socket->inject(name, std::move(*data));
            }
            // Text that is no JSON never gets past the client's packet parser.
        }
    }
    pending_.clear();
    driver_.beforeFrame();
    const long long before = h.engine().fixedStepCount();
    try {
        h.frames(1, seconds);
    } catch (const std::exception& e) {
        fail("check failed: an exception left the frame", e.what());
    } catch (...) {
        fail("check failed: an exception left the frame");
    }
    const long long ran = h.engine().fixedStepCount() - before;
    fixedSteps_ += ran;
    if (fixedSteps_ >= kMaxFixedSteps) stopped_ = true;
    checkAfterFrame(ran);
}

void SceneRun::checkAfterFrame(long long steps) {
    Harness& h = driver_.harness();
    const std::string where = "at step " + std::to_string(stepIndex_);
    SettingsStore& s = h.settings();
    if (const std::string key = s.getString("userToken"); key != key_) {
        ROT_FUZZ_CHECK(
            std::find(grantedKeys_.begin(), grantedKeys_.end(), key) != grantedKeys_.end(),
            where + ": the access key changed");
        key_ = key;
        keys_.push_back(key);
    }
    const std::string url = s.getString("urlSrv");
    if (url != urlSrv_ || s.getString("ip") != ip_ || s.getInt("port") != port_) {
        ROT_FUZZ_CHECK(redirectInBatch_, where + ": " + url);
        ROT_FUZZ_CHECK(isRedirectUrl(url), where + ": " + url);
    }
    for (const std::string& line : takeLogLines()) {
        // Keys under four characters are not redacted by the log (too common to hide).
        for (const std::string& key : keys_)
            ROT_FUZZ_CHECK(key.size() < 4 || line.find(key) == std::string::npos,
                           where + ": " + line);
        // The datagram dispatch and the routine runner catch what a handler throws, so that one
        // bad value ends no more than its handler; a throw is still a handler's fault.
        ROT_FUZZ_CHECK(!isCaughtThrow(line), where + ": " + line);
    }

    if (!driver_.alive()) {
        // The scene went: a fresh one carries on with the rest of the input.
        boot();
        return;
    }
    if (steps >= 0) driver_.afterFrame(steps, where);
    for (const GameObject* root : h.engine().roots()) checkPositions(*root);
}

void runSceneInput(SceneDriver& driver, std::string_view input) {
    static const bool started = [&driver] {
        log::setStderr(false);
        log::setSink([](log::Level, std::string_view line) {
            std::lock_guard lock(logMutex);
            logLines.emplace_back(line);
        });
        vocabulary().variants = driver.variants();
        return true;
    }();
    (void)started;
    SceneRun run(driver);
    run.run(parseSceneInput(input));
}

}  // namespace rot::fuzz
