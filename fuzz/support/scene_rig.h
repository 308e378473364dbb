// Running a scene headless on the test harness from a scene input (scene_input.h), with the checks
// every step must pass:
//   - no exception leaves a frame (a handler's throw would end the program's loop), and no
//     handler throws into the catch of the datagram dispatch or of a routine;
//   - the scene's fixed step still runs (each scene says how it tells);
//   - every object's world position is finite;
//   - the access key is the one the scene started with or one an event of the frame handed over
//     (the driver tells which), and no log line holds any of them;
//   - "urlSrv", "ip" and "port" change only in a batch of events holding "srvRdy", and then
//     "urlSrv" is a socket.io URL of a server host.
// A failed check aborts (fuzz_support.h), so libFuzzer keeps the input.
//
// A scene that goes (a reload, the other scene) is booted again with fresh settings, a few times an
// input at most. Each input starts from a new harness, so runs do not depend on one another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/scene_input.h"
#include "platform/base/json.h"
#include "tests/support/harness.h"

namespace rot::fuzz {

using test::Harness;
using test::ScriptedSocketIo;

// The access key every run stores; a log line holding it is a finding.
inline constexpr std::string_view kAccessKey = "5c1f0e8a9b7d4c3e2f1a0b9c8d7e6f5a";

class SceneDriver {
  public:
    virtual ~SceneDriver() = default;

    // How many start variants boot() knows.
    virtual int variants() const { return 1; }
    // A new harness with the variant's settings, the scene loaded and its start-up frame run.
    virtual void boot(int variant) = 0;
    virtual Harness& harness() = 0;
    // The scene's socket.io client (the one the scene opened last).
    ScriptedSocketIo* socket() { return harness().socket(); }
    // The events the scene's socket registered, in registration order.
    std::vector<std::string> events();
    // False once the scene under test was replaced (its controller is gone).
    virtual bool alive() = 0;
    // What the scene keeps to tell that its fixed step ran; taken before a frame.
    virtual void beforeFrame() = 0;
    // Checks the frame ran `steps` fixed steps of the scene.
    virtual void afterFrame(long long steps, std::string_view context) = 0;
    // A datagram into the scene's UDP queue; false when the scene has none.
    virtual bool pushDatagram(std::string) { return false; }
    // A confirm window of `type` holding `value`, accepted.
    virtual void acceptConfirm(const std::string&, const std::string&) {}
    // The access key `event` with `data` hands over to the scene; "" when it hands over none.
    virtual std::string grantedKey(const std::string&, const Json&) { return {}; }
};

// The scene-independent part of a run: settings invariants, the log watch, the walk over objects.
class SceneRun {
  public:
    explicit SceneRun(SceneDriver& driver) : driver_(driver) {}
    // Runs the steps of one input.
    void run(const std::vector<SceneStep>& steps);

  private:
    void boot();
    void flushEvents();
    void frame(double seconds);
    void checkAfterFrame(long long steps);
    void takeBaseline();

    SceneDriver& driver_;
    int variant_ = 0;
    int boots_ = 0;
    bool stopped_ = false;
    long long fixedSteps_ = 0;
    bool redirectInBatch_ = false;
    size_t stepIndex_ = 0;
    std::vector<std::pair<std::string, std::string>> pending_;
    std::vector<std::string> events_;
    std::vector<std::string> grantedKeys_;  // by the events of the last frame
    std::vector<std::string> keys_;         // every access key the scene held
    std::string key_, urlSrv_, ip_;
    int32_t port_ = 0;
};

// Runs one input with `driver`. The first call also sends the log to a capture the checks read
// (stderr off) and fills the mutations' vocabulary from the scene.
void runSceneInput(SceneDriver& driver, std::string_view input);

}  // namespace rot::fuzz
