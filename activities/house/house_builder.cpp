/*
 * Turns an underscore-separated list of part names into sprites that are active or hidden, at a
 * set alpha, and redraws the tile when the list or the player's whereabouts change. activate()
 * brings the list into the form that fits inHouse(), keeps it in currentType, hides the parts and
 * passes the names one by one to apply(). fixedUpdate() polls inHouse() and, when the answer no
 * longer fits roofState, sends the converted currentType through activate() again. It does nothing
 * until sock is set.
 */
#include "activities/house/house_builder.h"

#include <array>
#include <utility>

#include "game/test_socket_io.h"
#include "platform/core/engine.h"
#include "platform/draw/sprite_renderer.h"

namespace rot::activities {

namespace {

constexpr float kCheckPeriod = 0.1f;

// The see-through forms, in the order they are applied.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSeeThrough = {{
    {"rooof_", "rooofT_"},
    {"wallF_", "wallFT_"},
    {"window_", "windowT_"},
    {"door_", "doorT_"},
    {"roofB_", "roofBT_"},
    {"wallB_", "wallBT_"},
    {"windowB_", "windowBT_"},
    {"doorB_", "doorBT_"},
}};

// The search resumes after the inserted text, so a replacement is not scanned again: "door_door_"
// becomes "doorT_doorT_" in two rounds.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void show(const ObjectHandle& part, bool shown) {
    if (GameObject* o = part.get()) o->setActive(shown);
}
// Shows the part at an alpha; its red, green and blue stay.
void showAt(const ObjectHandle& part, float alpha) {
    GameObject* o = part.get();
    if (!o) return;
    // Alpha 0 leaves the object active but invisible, as for "rooofT".
    o->setActive(true);
    if (auto* s = o->get<SpriteRenderer>()) s->color.a = alpha;
}

}  // namespace

std::string seeThrough(std::string_view parts) {
    std::string out(parts);
    // Converting twice changes nothing more, because "wallFT_" no longer contains "wallF_".
    // activate() relies on that: fixedUpdate() hands it a list that is already converted.
    for (const auto& [normal, through] : kSeeThrough) replaceAll(out, normal, through);
    return out;
}

std::string backFromSeeThrough(std::string_view parts) {
    std::string out(parts);
    for (const auto& [normal, through] : kSeeThrough) replaceAll(out, through, normal);
    return out;
}

// Without a controller, or with no InHouse provider in it, the player counts as outside.
bool HouseBuilder::inHouse() const {
    const game::TestSocketIO* s = sock.get();
    const game::InHouse* in = s ? s->find<game::InHouse>() : nullptr;
    return in && in->getInHouse();
}

void HouseBuilder::activate(game::TestSocketIO& _sock, std::string_view type) {
    if (!sock) sock = Handle<game::TestSocketIO>(&_sock);
    std::string list = inHouse() ? seeThrough(type) : std::string(type);
    // The converted list is compared, so a repeated one costs no redraw, and an empty list on a
    // new tile leaves the parts as the template made them.
    if (list == currentType) return;
    currentType = std::move(list);
    // The corner pieces are not reset: only the corner names change them.
    for (const ObjectHandle* part : {&door, &wall, &roof, &endL, &endR, &floor, &window, &roofB,
                                     &wallB, &roofBL, &roofBR, &windowB, &doorB})
        show(*part, false);
    // "floor_door_" yields "floor", "door" and an empty last name, which apply() ignores. The view
    // points into currentType, so apply() must not change that string.
    std::string_view rest = currentType;
    while (true) {
        const size_t cut = rest.find('_');
        apply(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
}

void HouseBuilder::apply(std::string_view name) {
    struct Alpha {
        std::string_view name;
        ObjectHandle HouseBuilder::*part;
        float alpha;
    };
    static constexpr Alpha kAlphas[] = {
        {"door", &HouseBuilder::door, 1},       {"doorT", &HouseBuilder::door, 0.5f},
        {"wallF", &HouseBuilder::wall, 1},      {"wallFT", &HouseBuilder::wall, 0.5f},
        {"rooof", &HouseBuilder::roof, 1},      {"rooofT", &HouseBuilder::roof, 0},
        {"window", &HouseBuilder::window, 1},   {"windowT", &HouseBuilder::window, 0.5f},
        {"roofB", &HouseBuilder::roofB, 1},     {"roofBT", &HouseBuilder::roofB, 0},
        {"wallB", &HouseBuilder::wallB, 1},     {"wallBT", &HouseBuilder::wallB, 0.5f},
        {"windowB", &HouseBuilder::windowB, 1}, {"windowBT", &HouseBuilder::windowB, 0.5f},
        {"doorB", &HouseBuilder::doorB, 1},     {"doorBT", &HouseBuilder::doorB, 0.5f},
    };
    for (const Alpha& a : kAlphas)
        if (a.name == name) return showAt(this->*a.part, a.alpha);

    // Names that only show parts, and the corner names that also show or hide the corners.
    struct Shows {
        std::string_view name;
        ObjectHandle HouseBuilder::*part;
        ObjectHandle HouseBuilder::*middle;  // shown or hidden by `middleShown`
        ObjectHandle HouseBuilder::*corner;  // shown or hidden by `cornerShown`
        bool middleShown, cornerShown;
    };
    using H = HouseBuilder;
    // The ending picks the state of the two edge pieces: "roofLm" shows the middle alone, "roofLc"
    // both, "roofLco" the corner alone, "roofLBc" neither. Plain "roofBL" has null pointers there
    // and leaves them as they were.
    static constexpr Shows kShows[] = {
        {"endL", &H::endL, nullptr, nullptr, false, false},
        {"endR", &H::endR, nullptr, nullptr, false, false},
        {"roofBL", &H::roofBL, nullptr, nullptr, false, false},
        {"roofBR", &H::roofBR, nullptr, nullptr, false, false},
        {"floor", &H::floor, nullptr, nullptr, false, false},
        {"roofLm", &H::roofBL, &H::roofLm, &H::roofLc, true, false},
        {"roofRm", &H::roofBR, &H::roofRm, &H::roofRc, true, false},
        {"roofLc", &H::roofBL, &H::roofLm, &H::roofLc, true, true},
        {"roofRc", &H::roofBR, &H::roofRm, &H::roofRc, true, true},
        {"roofLco", &H::roofBL, &H::roofLm, &H::roofLc, false, true},
        {"roofRco", &H::roofBR, &H::roofRm, &H::roofRc, false, true},
        {"roofLBc", &H::roofBL, &H::roofLm, &H::roofLc, false, false},
        {"roofRBc", &H::roofBR, &H::roofRm, &H::roofRc, false, false},
    };
    for (const Shows& s : kShows) {
        if (s.name != name) continue;
        show(this->*s.part, true);
        if (s.middle) show(this->*s.middle, s.middleShown);
        if (s.corner) show(this->*s.corner, s.cornerShown);
        return;
    }
    // Any other name is ignored.
}

void HouseBuilder::fixedUpdate() {
    game::TestSocketIO* s = sock.get();
    if (!s) return;
    timer -= engine().deltaTime();
    if (timer >= 0) return;
    // The overshoot is dropped: with steps of 0.03 s the timer goes 0.07, 0.04, 0.01, -0.02, so
    // the next check falls on the fourth step.
    timer = kCheckPeriod;
    const bool inside = inHouse();
    // roofState is true while the tile was last switched to its outside form, so each crossing
    // converts the list once.
    if (inside && roofState) {
        roofState = false;
        activate(*s, seeThrough(currentType));
    } else if (!inside && !roofState) {
        roofState = true;
        activate(*s, backFromSeeThrough(currentType));
    }
}

}  // namespace rot::activities
