/*
 * Draws the two skill pages from the server's events and wires the skill and combat buttons to
 * their requests. At the Bindings hook, run() first moves the prebuilt views into their panels and
 * then attaches the click handlers. The "sl" and "so" events arrive through bindEvents; each opens
 * its page, sets the texts and handles the list last, with "so" passing its entries to showRow.
 * Fields go through the small readers at the top, which return nothing for a bad value, so one bad
 * field does not stop the rest of the page.
 */
#include "game/skills/skills_module.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/hud/hud_module.h"
#include "game/settings/settings_window.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace rot::game {

namespace {

// captions() returns a span over this table, so it must keep static storage.
constexpr Caption kCaptions[] = {
    {"allPossibleSkillsTitle", "All possible skills", "Все возможные навыки"},
    {"skillsOpenButtonText", "Skills", "Навыки"},
};

// Each skill line ends with a line feed and a carriage return, as the server's pages expect.
constexpr std::string_view kLineEnd = "\n\r";

void badValue(std::string_view event, std::string_view what, const Json& value) {
    log::warningWith([&] {
        return "[skills] \"" + std::string(event) + "\": " + std::string(what) + ": " +
               previewJson(value, 80) + "; skipped";
    });
}

// A number by the shared rule; nullopt (logged when present) leaves its text.
std::optional<int32_t> number(const Json& d, std::string_view event, std::string_view key) {
    // A missing key gives nullopt silently; only a key that is present with an unusable value is
    // logged.
    if (std::optional<int32_t> v = getInt(d, key)) return v;
    if (has(d, key)) badValue(event, "\"" + std::string(key) + "\" is not a number", d[key]);
    return std::nullopt;
}

// A text of an entry; nullopt (logged when present) leaves its element.
std::optional<std::string> text(const Json& d, std::string_view event, std::string_view key) {
    if (std::optional<std::string> v = getString(d, key)) return v;
    if (has(d, key)) badValue(event, "\"" + std::string(key) + "\" is not a text", d[key]);
    return std::nullopt;
}

// The payload as an object; nullptr (logged when it is something else) does nothing.
const Json* page(const Json* data, std::string_view event) {
    if (!data) return nullptr;
    if (data->is_object()) return data;
    badValue(event, "not an object", *data);
    return nullptr;
}

// "l" as a list; nullptr when absent, or (logged) when it is something else.
const Json* list(const Json& d, std::string_view event) {
    if (!has(d, "l")) return nullptr;
    if (const Json* l = getArray(d, "l")) return l;
    badValue(event, "\"l\" is not a list", d["l"]);
    return nullptr;
}

}  // namespace

// Only 1 and 2 have colours of their own, so 0, 3 or a negative number falls through to the common
// one.
Color skillRarityColor(int rarity) {
    if (rarity == 1) return Color::rgba8(103, 29, 30, 200);
    if (rarity == 2) return Color::rgba8(28, 106, 50, 200);
    return skillRarityColor();
}

Color skillRarityColor() {
    return Color::rgba8(28, 49, 106, 200);
}

std::span<const Caption> SkillsModule::captions() const {
    return kCaptions;
}

void SkillsModule::bindEvents(EventBinder& b) {
    b.bind("sl", [this](const Json* d) { sl(d); });
    b.bind("so", [this](const Json* d) { so(d); });
}

// Hooks other than Bindings are ignored. The handles used here are filled by buildViews, which
// must have run before.
void SkillsModule::run(Hook hook, float) {
    if (hook != Hook::Bindings) return;
    placeViews();
    bindButtons();
}

// The page opens before any field is read, so even an empty object shows it, with the earlier
// points, price and lines still in place.
void SkillsModule::sl(const Json* data) {
    const Json* d = page(data, "sl");
    if (!d) return;
    TestSocketIO& c = controller();
    c.dialogs().activateNewInterfacePage("skillslist");
    const Language lang = c.currentLanguage();
    setText(skillsTitle, byLanguage(lang, "Your skills:", "Ваши навыки:"));
    setText(skillsResetTitle, byLanguage(lang, "Reset skills", "Сбросить навыки"));
    if (std::optional<int32_t> s = number(*d, "sl", "s"))
        setText(skillsUpTitle,
                byLanguage(lang, "Available skill points: ", "Свободных очков навыков: ") +
                    std::to_string(*s));
    if (std::optional<int32_t> rp = number(*d, "sl", "rp"))
        setText(skillsResetPrice, std::to_string(*rp));
    const Json* l = list(*d, "sl");
    if (!l) return;
    // The entries are joined into one text: "A", 5, "B" becomes "A\n\rB\n\r", the number being
    // logged and adding no line.
    std::string lines;
    for (const Json& entry : *l) {
        if (!entry.is_string()) {
            badValue("sl", "a skill line is not a text", entry);
            continue;
        }
        lines += entry.get_ref<const std::string&>();
        lines += kLineEnd;
    }
    // An empty list also gets here and clears the text, whereas a missing list has returned above
    // and keeps the old lines.
    setText(skillsList, std::move(lines));
}

void SkillsModule::so(const Json* data) {
    const Json* d = page(data, "so");
    if (!d) return;
    TestSocketIO& c = controller();
    c.dialogs().activateNewInterfacePage("skillsup");
    const Language lang = c.currentLanguage();
    // The count sits inside the sentence, so without a usable "sp" the whole title stays as it
    // was.
    if (std::optional<int32_t> sp = number(*d, "so", "sp")) {
        const std::string n = std::to_string(*sp);
        setText(skillsUpPanelTitle,
                lang == Language::English
                    ? "You have " + n +
                          " available skill points.\n\r\n\rChoose the one of three skills:"
                    : "У вас есть " + n +
                          " доступных очков навыков.\n\r\n\rВыберите один из трех навыков:");
    }
    setText(skillsDiscardTitle, byLanguage(lang, "Refresh skills", "Обновить навыки"));
    setText(skillsInfo,
            byLanguage(lang,
                       "(?) For each level (rank) reached, you get 2 free skill points.\nYou can "
                       "learn only 1 skill from the list above, or you can refresh the list of "
                       "skills below:",
                       "(?) За каждый полученный уровень (ранг), вы получаете по 2 свободных "
                       "очка навыков.\nПрокачать можно только 1 из 3 навыков из списка, либо "
                       "можно обновить список навыков:"));
    // This return comes before the rows are hidden, so a payload without a usable list leaves the
    // earlier offer on screen.
    const Json* l = list(*d, "so");
    if (!l) return;
    GameObject* rows = skillsListObj.get();
    if (!rows) return;
    // Hiding every row first keeps a shorter offer from showing leftovers: after three skills, an
    // offer of one leaves only row 0 active.
    for (GameObject* row : rows->children()) row->setActive(false);
    int k = 0;
    for (const Json& entry : *l) {
        if (k >= static_cast<int>(skup.size())) break;
        if (entry.is_object())
            showRow(k, entry);
        else
            badValue("so", "an offered skill is not an object", entry);
        // A bad entry still uses up its number. With a bad entry 0 and a good entry 1, row 0 stays
        // hidden and the good skill appears on row 1, whose button sends index 1, matching its
        // place in the server's list.
        ++k;
    }
}

// Fills one row for so(), which has just hidden it; a row that does not exist is passed over.
void SkillsModule::showRow(int k, const Json& entry) {
    GameObject* row = skillsListObj.get() ? skillsListObj.get()->child(k) : nullptr;
    if (!row) return;
    row->setActive(true);
    // A missing child yields an empty handle rather than a null dereference here.
    auto childOf = [row](int i) {
        GameObject* o = row->child(i);
        return o ? o->handle() : ObjectHandle{};
    };
    if (std::optional<std::string> name = text(entry, "so", "name")) setText(childOf(2), *name);
    if (std::optional<std::string> desc = text(entry, "so", "desc")) setText(childOf(3), *desc);
    const std::optional<int32_t> rarity = number(entry, "so", "rarity");
    // The colour is set on every call, unlike the name and description, so a row never keeps the
    // rarity colour of an earlier offer.
    setColor(childOf(0), rarity ? skillRarityColor(*rarity) : skillRarityColor());
}

void SkillsModule::bindButtons() {
    // The handlers outlive this call: they hold the controller and the requests by pointer.
    TestSocketIO* c = &controller();
    // This points at a member of the module, so the module must stay alive and in place for as
    // long as the buttons can be clicked.
    CombatRequests* r = &requests_;
    // The handler stores the bare pointer, not a copy of the name, so pass only string literals or
    // other text that outlives the button.
    const auto task = [c](const char* name) { return [c, name] { c->callTask(name); }; };
    const auto confirm = [c](const char* type, const char* titleEn, const char* titleRu,
                             const char* textEn, const char* textRu) {
        // The language is read at the click, not at binding, so the window follows a later change
        // of language. The click only opens the confirm window, handing it the type; no request is
        // sent from here.
        return [c, type, titleEn, titleRu, textEn, textRu] {
            const Language lang = c->currentLanguage();
            c->dialogs().CreateConfirmWindow(byLanguage(lang, titleEn, titleRu),
                                             byLanguage(lang, textEn, textRu), "", type);
        };
    };
    struct Binding {
        ObjectHandle button;
        std::function<void()> action;
        // False for roll and teleport, whose actions are bound without the click sound wrapper.
        bool sound;
    };
    std::vector<Binding> bindings = {
        {openSkills, [r] { r->openSkillList(); }, true},
        {skillsUp, [r] { r->openSkillUpList(); }, true},
        {skup[0], [r] { r->skup(0); }, true},
        {skup[1], [r] { r->skup(1); }, true},
        {skup[2], [r] { r->skup(2); }, true},
        {skillsDiscard,
         confirm("skillsDiscard", "Refresh skills?", "Обновить список навыков?",
                 "Do you want to refresh skills?",
                 "Вы уверены, что хотите обновить список навыков?"),
         true},
        {skillsReset,
         confirm("skillsReset", "Reset skills?", "Сбросить навыки?",
                 "Do you want to reset all skills you've learnt?",
                 "Вы уверены, что хотите сбросить список изученных навыков?"),
         true},
        {allPossibleSkills, task("allSkillsList"), true},
        {c->objects().bulletPadButton, task("bulrel"), true},
    };
    // The HUD is looked up at run time; without it its five buttons are left out and the others
    // are still bound.
    if (const HudModule* hud = c->module<HudModule>()) {
        const HudObjects& o = hud->o;
        bindings.push_back({o.healingAura, task("spell6"), true});
        bindings.push_back({o.armorAura, task("spell7"), true});
        bindings.push_back({o.joinBikeButton, task("sBike"), true});
        bindings.push_back({o.rollingButton, [r] { r->rolling(); }, false});
        bindings.push_back({o.teleportButton, [r] { r->teleport(); }, false});
    }
    // The settings window only owns these three buttons; their clicks are bound here because the
    // requests belong to this module.
    if (const SettingsWindow* settings = c->module<SettingsWindow>()) {
        bindings.push_back({settings->tickButtonAp, [r] { r->pvpSwitch(); }, true});
        bindings.push_back({settings->tickButtonAm, [r] { r->pveSwitch(); }, true});
        bindings.push_back({settings->tickButtonAr, [r] { r->runSwitch(); }, true});
    }
    // The actions are moved out, leaving the list's entries spent, which is fine because the list
    // ends with this call.
    for (Binding& b : bindings)
        onClick(b.button, b.sound ? c->withClickSound(std::move(b.action)) : std::move(b.action));
}

}  // namespace rot::game
