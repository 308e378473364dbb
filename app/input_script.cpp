#include "app/input_script.h"

#include <cmath>
#include <sstream>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/render_system.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace rot::app {

namespace {
std::optional<Key> keyNamed(const std::string& name) {
    static const std::pair<const char*, Key> kKeys[] = {
        {"W", Key::W},         {"A", Key::A},
        {"S", Key::S},         {"D", Key::D},
        {"B", Key::B},         {"Escape", Key::Escape},
        {"Enter", Key::Enter}, {"Backspace", Key::Backspace},
    };
    for (const auto& [n, k] : kKeys)
        if (name == n) return k;
    return std::nullopt;
}

// The finger the script's touches use.
constexpr int kScriptFinger = 1;

// "X Y" of a pointer action: two finite numbers.
std::optional<Vec2> pointAt(const std::string& text) {
    std::istringstream words(text);
    std::string x, y, rest;
    if (!(words >> x >> y) || (words >> rest)) return std::nullopt;
    const std::optional<float> px = parseFloat(x), py = parseFloat(y);
    if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) return std::nullopt;
    return Vec2{*px, *py};
}

bool isPointerVerb(const std::string& phase) {
    return phase == "down" || phase == "move" || phase == "up";
}
}  // namespace

std::optional<std::string> parseInputScript(const std::string& text,
                                            std::vector<ScriptAction>& out) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string when;
        ScriptAction a;
        if (!(words >> when)) continue;
        const auto t = parseFloat(when);
        if (!t || !(*t >= 0))
            return "line " + std::to_string(number) + ": bad time \"" + when + "\"";
        a.at = *t;
        words >> a.verb >> a.arg;
        std::getline(words, a.arg2);
        if (const size_t s = a.arg2.find_first_not_of(' '); s != std::string::npos)
            a.arg2.erase(0, s);
        const bool ok =
            (a.verb == "click" && !a.arg.empty()) ||
            (a.verb == "key" && keyNamed(a.arg) && (a.arg2 == "down" || a.arg2 == "up")) ||
            (a.verb == "text" && !a.arg.empty()) || (a.verb == "shot" && !a.arg.empty()) ||
            (a.verb == "pointer" && isPointerVerb(a.arg) && pointAt(a.arg2)) || a.verb == "quit";
        if (!ok) return "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
        out.push_back(std::move(a));
    }
    return std::nullopt;
}

void InputScriptSystem::beginFrame(Engine& engine) {
    Input* input = engine.service<Input>();
    while (next_ < actions_.size() && engine.time() >= actions_[next_].at && input) {
        const ScriptAction& a = actions_[next_];
        if (a.verb == "click") {
            GameObject* target = engine.find(a.arg);
            auto* ui = engine.service<ui::UiSystem>();
            if (!target || !ui) return;  // try again next frame
            ui->rebuildLayout();
            const Vec2 at = ui->centerOnScreen(*target);
            input->injectPointerDown(-1, at.x, at.y);
            input->injectPointerUp(-1, at.x, at.y);
            log::info("input script: click " + a.arg);
        } else if (a.verb == "key") {
            input->injectKey(*keyNamed(a.arg), a.arg2 == "down");
        } else if (a.verb == "pointer") {
            const Vec2 at = *pointAt(a.arg2);
            if (a.arg == "down")
                input->injectPointerDown(kScriptFinger, at.x, at.y);
            else if (a.arg == "move")
                input->injectPointerMove(kScriptFinger, at.x, at.y);
            else
                input->injectPointerUp(kScriptFinger, at.x, at.y);
            log::info("input script: pointer " + a.arg + " " + a.arg2);
        } else if (a.verb == "text") {
            input->injectText(a.arg + (a.arg2.empty() ? "" : " " + a.arg2));
        } else if (a.verb == "shot") {
            if (auto* r = engine.service<RenderSystem>()) r->requestScreenshot(a.arg);
        } else if (a.verb == "quit") {
            quit_ = true;
        }
        ++next_;
    }
}

}  // namespace rot::app
