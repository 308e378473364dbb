// A module for scene tests: it binds what the test gives it and records the hooks it is called at.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/game_module.h"

namespace rot::test {

class TestModule final : public game::GameModule {
  public:
    using Bind = std::function<void(game::EventBinder&)>;
    TestModule(game::TestSocketIO& controller, std::string name, Bind bind = {})
        : GameModule(controller), name_(std::move(name)), bind_(std::move(bind)) {}
    std::string_view name() const override { return name_; }
    void bindEvents(game::EventBinder& binder) override {
        if (bind_) bind_(binder);
    }
    void run(game::Hook hook, float) override { hooks.push_back(hook); }

    std::vector<game::Hook> hooks;

  private:
    std::string name_;
    Bind bind_;
};

}  // namespace rot::test
