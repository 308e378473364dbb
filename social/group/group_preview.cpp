#include "social/group/group_preview.h"

#include <charconv>
#include <optional>

#include "game/characters/char_table.h"
#include "game/hud_entries.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::social::group {

using ui::Anchor;
using ui::at;

namespace {

constexpr Color kBadge = Color::rgba8(210, 40, 40);

// A piece of the preview's text that is a whole number (spaces around it allowed).
std::optional<int> parseWhole(std::string_view piece) {
    while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
    while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    int n = 0;
    auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), n);
    if (piece.empty() || ec != std::errc{} || end != piece.data() + piece.size()) return {};
    return n;
}

// Calls f with each comma-separated piece that is a whole number; the others are skipped.
template <class F>
void forEachNumber(std::string_view list, F&& f) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        if (comma == std::string_view::npos) comma = list.size();
        if (std::optional<int> n = parseWhole(list.substr(start, comma - start))) f(*n);
        start = comma + 1;
    }
}

// The snapshot's text at `key`: nullptr when absent; `bad` (and a log line) when of another type.
const std::string* textKey(const Json& d, const char* key, bool& bad) {
    bad = false;
    auto it = d.find(key);
    if (it == d.end()) return nullptr;
    if (it->is_string()) return it->get_ptr<const std::string*>();
    bad = true;
    log::warningWith([&] {
        return std::string("[group] HUD: \"") + key + "\" is not a text: " + previewJson(*it, 80);
    });
    return nullptr;
}

// A preview portrait: child 0 the picture, whose child 0 holds at its child 0 the badge, whose
// child 0 is the badge's number.
GameObject& buildPreviewPortrait(Engine& e) {
    GameObject& root = e.create(std::string(kPreviewTemplate));
    root.rect();
    ui::place(root, at(Anchor::TopLeft, {0, 0}, {70, 70}));
    GameObject& picture =
        ui::image(root, "portrait", "portrait", ui::fill(), Color::rgba8(200, 200, 200))
            .gameObject();
    GameObject& holder = ui::panel(picture, "badgeHolder", ui::fill());
    GameObject& badge =
        ui::image(holder, "badge", "", at(Anchor::TopRight, {10, 10}, {36, 36}), kBadge)
            .gameObject();
    ui::label(badge, "badgeText", "", 22, ui::Align::Center, ui::fill());
    badge.setActive(false);
    return root;
}

}  // namespace

void GroupPreview::buildViews(GameObject& panels) {
    panels.engine().registerTemplate(std::string(kPreviewTemplate), buildPreviewPortrait);
    GameObject* normal = panels.findDeep("normalModeCanvas");
    GameObject& strip = ui::panel(normal ? *normal : panels, "partySystemPreviewPanel",
                                  at(Anchor::BottomLeft, {35, 130}, {70, 310}));
    strip.add<ui::VerticalLayoutGroup>().spacing = 10;
    strip.setActive(false);
    partySystemPreviewPanel = strip.handle();
}

void GroupPreview::bindEvents(game::EventBinder&) {
    if (game::HudEntries* hud = controller().find<game::HudEntries>())
        hud->registerEntry("p", [this](const Json& d) { hudSnapshot(d); });
}

void GroupPreview::hudSnapshot(const Json& d) {
    bool badP = false, badR = false;
    const std::string* p = textKey(d, "p", badP);
    const std::string* pR = textKey(d, "pR", badR);
    if (badP) return;
    if (p) {
        bool rebuilt = false;
        if (*p != partyStructureString) {
            partyStructureString = *p;
            buildPortraits();
            rebuilt = true;
        }
        // A rebuilt strip has no badges yet: it takes them again from the current "pR".
        if (pR && (rebuilt || *pR != partyStructureString2)) {
            partyStructureString2 = *pR;
            applyBadges();
        }
    } else {
        partyStructureString.clear();
    }
    game::show(partySystemPreviewPanel, !partyStructureString.empty());
}

void GroupPreview::buildPortraits() {
    GameObject* panel = partySystemPreviewPanel.get();
    if (!panel) return;
    Engine& e = panel->engine();
    e.destroyChildren(*panel);
    forEachNumber(partyStructureString, [&](int n) {
        // Every number makes a portrait, so the j-th badge stays with the j-th member; one that
        // names no character keeps the template's picture.
        GameObject* portrait = e.instantiate(kPreviewTemplate, panel);
        const std::optional<int> character = game::charFromGroupNumber(n);
        if (!portrait || !character) return;
        if (GameObject* picture = portrait->child(0))
            if (auto* image = picture->get<ui::Image>())
                image->sprite = std::string(game::characterPartrait(*character));
    });
}

void GroupPreview::applyBadges() {
    GameObject* panel = partySystemPreviewPanel.get();
    if (!panel) return;
    long long k = 0;
    forEachNumber(partyStructureString2, [&](int f) {
        GameObject* portrait = panel->child(k++);
        // Badges beyond the portraits are skipped.
        GameObject* badge = portrait ? portrait->child(0) : nullptr;
        badge = badge ? badge->child(0) : nullptr;
        badge = badge ? badge->child(0) : nullptr;
        if (!badge) return;
        badge->setActive(f >= 1);
        if (f >= 1 && badge->child(0)) game::setText(badge->child(0)->handle(), std::to_string(f));
    });
}

}  // namespace rot::social::group
