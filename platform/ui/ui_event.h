// UiEvent: a list of listeners a widget calls (a button's click, a slider's value change).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace rot::ui {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Adds a listener; empty functions are ignored.
    void addListener(Listener listener) {
        if (listener) listeners_.push_back(std::move(listener));
    }
    void removeAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    // Calls every listener in the order added. A listener may add or remove listeners: the
    // call goes to the list as it was when invoke() began.
    void invoke(Args... args) const {
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now) l(args...);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace rot::ui
