/*
 * Turns a text script into timed actions and plays them as injected input, frame by frame.
 * parseInputScript checks each line in full and stores its words; beginFrame later runs the stored
 * actions in file order, reading the words again with the same helpers. Targets are looked up only
 * when an action is due, and one that is not there yet holds back the whole script until a later
 * frame. A drag spans several frames: its state lives in drag_, and no other action starts until
 * it is over.
 */
#include "app/input_script.h"

#include <cmath>
#include <sstream>

#include "platform/base/format.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/draw/render_system.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace rot::app {

namespace {
// The match is exact and case-sensitive: "w" is not a key here. The parser uses this as its check,
// so a key added to the table becomes valid in scripts at once.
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
    // Reading a third word must fail, so "10 20 30" is refused instead of being cut to two
    // numbers.
    if (!(words >> x >> y) || (words >> rest)) return std::nullopt;
    const std::optional<float> px = parseFloat(x), py = parseFloat(y);
    if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) return std::nullopt;
    return Vec2{*px, *py};
}

// Where a pointer action points: a window pixel, a UI object's centre with an offset, or a world
// point. Parsed once when the script is read, resolved when the action runs.
struct PointerPlace {
    enum class Kind { Pixel, Object, World } kind = Kind::Pixel;
    std::string object;
    Vec2 at;  // the pixel, the offset or the world point
};

// The first word picks the kind: "at NAME 10 -5" is an object with an offset, "world 3 4" a world
// point, and anything else must be a plain pixel such as "340 510".
std::optional<PointerPlace> pointerPlace(const std::string& text) {
    std::istringstream words(text);
    std::string first;
    words >> first;
    std::string rest;
    std::getline(words, rest);
    PointerPlace p;
    if (first == "at") {
        std::istringstream r(rest);
        if (!(r >> p.object)) return std::nullopt;
        p.kind = PointerPlace::Kind::Object;
        std::string offset;
        std::getline(r, offset);
        // Nothing but spaces after the name means no offset, so p.at keeps its default value.
        if (offset.find_first_not_of(' ') == std::string::npos) return p;
        const std::optional<Vec2> d = pointAt(offset);
        if (!d) return std::nullopt;
        p.at = *d;
        return p;
    }
    if (first == "world") {
        const std::optional<Vec2> w = pointAt(rest);
        if (!w) return std::nullopt;
        p.kind = PointerPlace::Kind::World;
        p.at = *w;
        return p;
    }
    // The whole text is read again, because the first word already taken is the x number.
    const std::optional<Vec2> px = pointAt(text);
    if (!px) return std::nullopt;
    p.at = *px;
    return p;
}

bool isPointerVerb(const std::string& phase) {
    return phase == "down" || phase == "move" || phase == "up";
}

// "TO [SECONDS]" of a drag line.
bool readDrag(const std::string& rest, std::string* to, double* seconds) {
    // Both outputs may be null, which lets the parser use this as a pure check. They are written
    // only after the whole text has passed, so a failed read leaves them alone.
    std::istringstream words(rest);
    std::string target, extra;
    if (!(words >> target)) return false;
    double s = 0.5;
    if (std::string time; words >> time) {
        const auto t = parseFloat(time);
        // Written as a negated >= so that NaN is refused along with negative times.
        if (!t || !(*t >= 0)) return false;
        s = *t;
    }
    if (words >> extra) return false;
    if (to) *to = target;
    if (seconds) *seconds = s;
    return true;
}

}  // namespace

GameObject* findScriptTarget(const Engine& engine, const std::string& path) {
    std::istringstream steps(path);
    std::string step;
    if (!std::getline(steps, step, '/')) return nullptr;
    GameObject* o = engine.find(step);
    // The first step is searched in the whole engine, each later one from the object found so far.
    // The loop stops at the first step that finds nothing.
    while (o && std::getline(steps, step, '/')) {
        // A step made only of digits that parses as an int32 picks a child by position. Others,
        // such as "icon" or "-1", are looked up by name.
        const auto index = parseInt32(step);
        o = index && step.find_first_not_of("0123456789") == std::string::npos ? o->child(*index)
                                                                               : o->find(step);
    }
    return o;
}

namespace {
// The window pixel of a pointer place now; nullopt while its object or the camera is missing.
std::optional<Vec2> pointerPixel(const Engine& engine, const PointerPlace& p) {
    switch (p.kind) {
        case PointerPlace::Kind::Pixel:
            return p.at;
        case PointerPlace::Kind::Object: {
            GameObject* target = findScriptTarget(engine, p.object);
            auto* ui = engine.service<ui::UiSystem>();
            if (!target || !target->activeInHierarchy() || !ui) return std::nullopt;
            // The layout is rebuilt first so that the centre read next reflects the current state
            // of the UI. With a centre of (300, 200) and an offset of (10, -5) the result is (310,
            // 195).
            ui->rebuildLayout();
            return ui->centerOnScreen(*target) + p.at;
        }
        case PointerPlace::Kind::World: {
            const Camera* camera = Camera::main(engine);
            if (!camera) return std::nullopt;
            return camera->worldToScreen(p.at);
        }
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> parseInputScript(const std::string& text,
                                            std::vector<ScriptAction>& out) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // The comment is cut before the line is split, so a line holding only a comment has no
        // words and is skipped, though it still counts in the line numbers.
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
        // getline keeps the blanks in front of the rest; without this step "down" would arrive as
        // " down" and fail the comparison below.
        if (const size_t s = a.arg2.find_first_not_of(' '); s != std::string::npos)
            a.arg2.erase(0, s);
        // beginFrame relies on these checks and dereferences the results of keyNamed and
        // pointerPlace untested, so a new verb or looser rule here needs a matching change there.
        const bool ok =
            (a.verb == "click" && !a.arg.empty()) ||
            (a.verb == "drag" && !a.arg.empty() && readDrag(a.arg2, nullptr, nullptr)) ||
            (a.verb == "key" && keyNamed(a.arg) && (a.arg2 == "down" || a.arg2 == "up")) ||
            (a.verb == "text" && !a.arg.empty()) || (a.verb == "shot" && !a.arg.empty()) ||
            (a.verb == "pointer" && isPointerVerb(a.arg) && pointerPlace(a.arg2)) ||
            a.verb == "quit";
        // Parsing ends at the first bad line; the actions read before it stay in out.
        if (!ok) return "line " + std::to_string(number) + ": cannot read \"" + line + "\"";
        out.push_back(std::move(a));
    }
    return std::nullopt;
}

bool InputScriptSystem::startDrag(Engine& engine, Input& input, const ScriptAction& a) {
    std::string to;
    double seconds = 0.5;
    // The result can be ignored because the parser has already accepted this text.
    readDrag(a.arg2, &to, &seconds);
    GameObject* from = findScriptTarget(engine, a.arg);
    GameObject* toObject = findScriptTarget(engine, to);
    auto* ui = engine.service<ui::UiSystem>();
    if (!from || !toObject || !ui) return false;  // try again next frame
    ui->rebuildLayout();
    // Both ends are fixed now, so the drag does not follow a target that moves while it is under
    // way.
    drag_ = Drag{ui->centerOnScreen(*from), ui->centerOnScreen(*toObject), engine.time(), seconds};
    input.injectPointerDown(-1, drag_->from.x, drag_->from.y);
    log::info("input script: drag " + a.arg + " to " + to);
    return true;
}

bool InputScriptSystem::stepDrag(Engine& engine, Input& input) {
    Drag& d = *drag_;
    // The pointer goes up one frame after the move that reached the target, so that move is seen
    // as a frame of its own. d refers into drag_ and must not be used after the reset.
    if (d.arrived) {
        input.injectPointerUp(-1, d.to.x, d.to.y);
        drag_.reset();
        return false;
    }
    // A drag from x 100 to x 300 over 0.5 seconds that began at 3.0 has t = 0.5 at time 3.25 and
    // so sits at x 200. Zero seconds means arriving on the first step, without dividing by zero.
    const double t = d.seconds > 0 ? (engine.time() - d.start) / d.seconds : 1.0;
    const float k = static_cast<float>(t >= 1 ? 1.0 : t);
    const Vec2 at = d.from + (d.to - d.from) * k;
    input.injectPointerMove(-1, at.x, at.y);
    d.arrived = t >= 1;
    return true;
}

void InputScriptSystem::beginFrame(Engine& engine) {
    Input* input = engine.service<Input>();
    // A drag runs alone: the script goes on once its pointer is up.
    if (drag_ && input && stepDrag(engine, *input)) return;
    // All actions that are due run in the same frame unless one has to wait. They are not sorted
    // by time: a line for second 3 placed after one for second 5 runs once that one is done.
    while (next_ < actions_.size() && engine.time() >= actions_[next_].at && input) {
        const ScriptAction& a = actions_[next_];
        if (a.verb == "drag") {
            // On failure next_ stays put, so the same drag is tried again. On success the frame
            // ends here and the first move comes in the next one.
            if (!startDrag(engine, *input, a)) return;
            ++next_;
            return;
        }
        if (a.verb == "click") {
            GameObject* target = findScriptTarget(engine, a.arg);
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
            const std::optional<Vec2> found = pointerPixel(engine, *pointerPlace(a.arg2));
            if (!found) return;  // try again next frame
            const Vec2 at = *found;
            if (a.arg == "down")
                input->injectPointerDown(kScriptFinger, at.x, at.y);
            else if (a.arg == "move")
                input->injectPointerMove(kScriptFinger, at.x, at.y);
            else
                input->injectPointerUp(kScriptFinger, at.x, at.y);
            log::info("input script: pointer " + a.arg + " " + a.arg2);
        } else if (a.verb == "text") {
            // The parser split the text at its first blank, so the two parts are joined again with
            // one space.
            input->injectText(a.arg + (a.arg2.empty() ? "" : " " + a.arg2));
        } else if (a.verb == "shot") {
            if (auto* r = engine.service<RenderSystem>()) r->requestScreenshot(a.arg);
        } else if (a.verb == "quit") {
            // This only raises a flag; the program's main loop reads it after the frame and ends
            // there.
            quit_ = true;
        }
        ++next_;
    }
}

}  // namespace rot::app
