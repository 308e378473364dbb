// Routines: C++20 coroutines owned by a component, resumed by the frame loop after update.
//
//   Routine blink(Image& img) {
//       while (true) { co_await seconds(0.5f); img.toggle(); }
//   }
//   component.startRoutine(blink(img));
//
// A routine runs at once up to its first co_await. It waits for the next frame (nextFrame()), for
// an amount of game time (seconds(t): resumed in the first frame whose time reaches the target),
// for a condition checked once per frame (until(pred)), or for an asset load to finish
// (loaded(handle)). It ends when it returns, or when its owner component or object is destroyed
// or the object is deactivated; its frame is then freed without being resumed again. An exception
// escaping a routine is logged and ends it.
#pragma once

#include <coroutine>
#include <functional>
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/handle.h"

namespace rot {

class Engine;
class RoutineRunner;

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Until } kind = Kind::None;
    double wakeTime = 0;
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        RoutineWait wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    CoHandle release() {
        CoHandle h = h_;
        h_ = {};
        return h;
    }

  private:
    explicit Routine(CoHandle h) : h_(h) {}
    CoHandle h_;
};

struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept {
        h.promise().wait = {RoutineWait::Kind::NextFrame, 0, {}};
    }
    void await_resume() const noexcept {}
};

struct SecondsAwaiter {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::CoHandle h) {
        h.promise().wait = {RoutineWait::Kind::Until, 0, std::move(predicate)};
    }
    void await_resume() const noexcept {}
};

struct LoadedAwaiter {
    AssetHandle asset;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const noexcept {}
};

inline NextFrameAwaiter nextFrame() {
    return {};
}
inline SecondsAwaiter seconds(float s) {
    return {s};
}
inline UntilAwaiter until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}
// Resumes once the load has succeeded, failed or been released.
inline LoadedAwaiter loaded(AssetHandle asset) {
    return {asset};
}

class RoutineRunner {
  public:
    explicit RoutineRunner(Engine& engine) : engine_(engine) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    void start(Component& owner, Routine routine);
    void stopAll(const Component& owner);
    // Resumes every routine whose wait is over; ends those whose owner is gone or inactive.
    void tick();
    size_t count() const { return entries_.size(); }
    Engine& engine() const { return engine_; }
    void clear();

  private:
    struct Entry {
        Routine::CoHandle handle;
        detail::SlotId owner;
        long long startFrame;
        bool dead = false;
    };
    bool ownerAlive(const Entry& e) const;
    bool ready(Entry& e) const;
    void resume(Entry& e);

    Engine& engine_;
    std::vector<Entry> entries_;
};

}  // namespace rot
