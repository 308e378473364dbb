/*
 * Leads the player through one recipe with arrows on the craft button, the recipe list and the
 * Create button. The HUD entry "d2" feeds readSnapshot, which only stores the wanted recipe. On
 * the CraftArrows hook, step compares that recipe with what CraftView reports and switches the
 * arrows. The bool kept for each arrow means an unchanged tick touches no object.
 */
#include "activities/quests/craft_arrows.h"

#include "game/craft_view.h"
#include "game/hud_entries.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"

namespace rot::activities {

using ui::Anchor;
using ui::at;

namespace {

// Shows or hides the arrow when its bool says otherwise.
void set(bool& shownFlag, const ObjectHandle& arrow, bool shown) {
    if (shownFlag == shown) return;
    shownFlag = shown;
    game::show(arrow, shown);
}

// An arrow pointing down at `target` (found by name under the canvas), or on `fallback` when the
// target is missing.
ObjectHandle arrowAt(GameObject* canvas, GameObject& fallback, const char* target, std::string name,
                     ui::Placement place) {
    // The search runs once and the arrow becomes a child of what it finds, so the target must be
    // built before this module's views.
    GameObject* at = canvas ? canvas->findDeep(target) : nullptr;
    GameObject& arrow =
        ui::image(at ? *at : fallback, std::move(name), "tutorialArrow", place).gameObject();
    // Lets taps pass through the arrow to the control it points at.
    arrow.get<ui::Image>()->raycastTarget = false;
    // Hidden to match the bool's initial false; if it started visible, set would see no change and
    // leave it on.
    arrow.setActive(false);
    return arrow.handle();
}

}  // namespace

void CraftArrows::buildViews(GameObject& panels) {
    GameObject* canvas = controller().objects().canvas.get();
    const ui::Placement above = at(Anchor::Top, {0, 70}, {70, 70});
    tutorialArrowCraft = arrowAt(canvas, panels, "craftButton", "tutorialArrowCraft", above);
    tutorialArrowCraft2 = arrowAt(canvas, panels, "CraftList", "tutorialArrowCraft2",
                                  at(Anchor::TopLeft, {60, 40}, {70, 70}));
    tutorialArrowCraft3 =
        arrowAt(canvas, panels, "CraftCreateButton", "tutorialArrowCraft3", above);
    tutorialArrowCraft4 = arrowAt(canvas, panels, "CraftList", "tutorialArrowCraft4",
                                  at(Anchor::TopLeft, {48, 70}, {70, 70}));
}

void CraftArrows::bindEvents(game::EventBinder&) {
    if (game::HudEntries* hud = controller().find<game::HudEntries>())
        hud->registerEntry("d2", [this](const Json& d) { readSnapshot(d); });
}

void CraftArrows::run(game::Hook hook, float) {
    if (hook == game::Hook::CraftArrows) step();
}

void CraftArrows::readSnapshot(const Json& d) {
    if (!has(d, "d2")) {
        tutorBagCraft = false;
        tutorBagCraftID = -1;
        return;
    }
    const std::optional<int> id = getInt(d, "d2");
    // A "d2" that is no number is logged and the previous target stays in force, unlike a missing
    // "d2", which ends the guiding.
    if (!id) {
        log::warningWith(
            [&] { return "[quests] \"HUD\": \"d2\" is no number: " + previewJson(d["d2"], 40); });
        return;
    }
    tutorBagCraft = true;
    tutorBagCraftID = *id;
}

void CraftArrows::step() {
    if (!tutorBagCraft) {
        set(tutorialArrowCraftBool, tutorialArrowCraft, false);
        set(tutorialArrowCraft2Bool, tutorialArrowCraft2, false);
        set(tutorialArrowCraft3Bool, tutorialArrowCraft3, false);
        set(tutorialArrowCraft4Bool, tutorialArrowCraft4, false);
        return;
    }
    const game::CraftView* craft = controller().find<game::CraftView>();
    if (!craft || !craft->craftPanelShown()) {
        set(tutorialArrowCraftBool, tutorialArrowCraft, true);
        return;
    }
    // The recipe must be open and the category must be "main" before the arrow moves on to the
    // Create button.
    if (craft->shownRecipe() == tutorBagCraftID && craft->craftCategory() == "main") {
        set(tutorialArrowCraft2Bool, tutorialArrowCraft2, false);
        set(tutorialArrowCraft4Bool, tutorialArrowCraft4, false);
        set(tutorialArrowCraft3Bool, tutorialArrowCraft3, true);
        return;
    }
    // Arrows 2 and 4 both hang on the recipe list at different offsets. Recipe 1 gets arrow 4 at
    // {48, 70}; another id, say 5, gets arrow 2 at {60, 40}.
    const bool first = tutorBagCraftID == 1;
    set(tutorialArrowCraft2Bool, tutorialArrowCraft2, !first);
    set(tutorialArrowCraft4Bool, tutorialArrowCraft4, first);
    set(tutorialArrowCraft3Bool, tutorialArrowCraft3, false);
}

}  // namespace rot::activities
