/*
 * Shows who is in the clan, from a button on the clan page to a filled list. The button only sends
 * a "cMems" request; the panel opens when the event of the same name arrives, and cMemsJson then
 * rebuilds the rows and both counters. The rows come from a template registered in buildViews, and
 * drawMember finds their parts by child index, so the two must change together. The list is first
 * built in a holder of its own, and run later moves it into the shared dialogs' panel, which it
 * also places over the clan page.
 */
#include "social/clan/clan_members.h"

#include <string>

#include "game/characters/char_table.h"
#include "game/components/button_with_id.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/graphics.h"
#include "social/clan/clan_layout.h"

namespace rot::social::clan {

using game::byLanguage;
using game::Language;
using game::setText;
using game::show;
using ui::Anchor;
using ui::at;
namespace palette = game::palette;

namespace {

// Used both for the "Online" text and for the online counter, so a row that reads as online is
// also counted as such.
constexpr int kOnlineSeconds = 600;
constexpr Color kRow = Color::rgba8(40, 46, 54, 235);

// These names repeat those of labels that buildViews creates empty.
constexpr game::Caption kCaptions[] = {
    {"clanMembersOnlineTitle", "Online:", "В сети:"},
    {"cWMembersText", "Members", "Участники"},
};

// A member row: 0 the block of badge (its text inside), portrait and number box (its second child
// the text), 1 the main text, 2 a divider, 3 the option block with its button first.
GameObject& buildMemberRow(Engine& e) {
    // drawMember reaches everything by position, so the order of creation is part of the contract.
    // Inside the block the badge is 0, the portrait 1 and the number box 2; in that box the icon
    // comes first, which makes the number text child 1.
    GameObject& row = e.create("clanMembersPrefab");
    row.rect().sizeDelta = {1300, 110};
    row.add<ui::LayoutElement>().preferredHeight = 110;
    row.add<ui::Image>().color = kRow;
    GameObject& block = ui::panel(row, "block", at(Anchor::Left, {10, 0}, {330, 100}));
    GameObject& badge =
        ui::panel(block, "badge", at(Anchor::Left, {0, 0}, {90, 90}), Color::rgba8(90, 70, 30));
    ui::label(badge, "badgeText", "", 30, ui::Align::Center, ui::fill());
    ui::image(block, "portrait", std::string(game::characterPartraits[0]),
              at(Anchor::Left, {100, 0}, {90, 90}));
    GameObject& box =
        ui::panel(block, "number", at(Anchor::Left, {200, 0}, {120, 70}), Color::rgba8(20, 24, 30));
    ui::image(box, "numberIcon", "clanNumberIcon", at(Anchor::Left, {4, 0}, {30, 30}));
    ui::label(box, "numberText", "", 28, ui::Align::Center, at(Anchor::Right, {-4, 0}, {80, 60}));
    ui::label(row, "text", "", 28, ui::Align::Left, at(Anchor::Left, {360, 0}, {760, 100}));
    ui::panel(row, "divider", at(Anchor::Right, {-190, 0}, {2, 80}), Color::rgba8(70, 76, 84));
    GameObject& option = ui::panel(row, "option", at(Anchor::Right, {-15, 0}, {160, 80}));
    GameObject& button =
        captionButton(option, "optionButton", "optionText", ui::fill(), palette::kGold);
    // "optionText" has no entry in the caption table above, so its text is set here, the same in
    // both languages.
    setText(button.child(0)->handle(), "...");
    button.add<game::buttonWithID>();
    return row;
}

// Accepts null and answers with an empty handle, so nested lookups such as block, badge, text can
// be chained without a check at each step.
ObjectHandle childHandle(GameObject* o, int k) {
    GameObject* c = o ? o->child(k) : nullptr;
    return c ? c->handle() : ObjectHandle();
}

// A member value: its whole number, or `fallback` with a log line when it is none.
int32_t whole(const Json& v, int position, int32_t fallback) {
    if (std::optional<int32_t> n = asInt(v)) return *n;
    log::warningWith([&] {
        return "[clan] cMems: member value " + std::to_string(position) +
               " is not a number: " + previewJson(v, 60);
    });
    return fallback;
}

}  // namespace

// Each text has its own closed colour tag, so drawMember can append it to a nickname and go on
// with uncoloured text.
std::string clanRoleText(int role, Language l) {
    if (role == 1)
        return byLanguage(l, "<color=#D76B71>Leader</color>", "<color=#D76B71>Лидер</color>");
    if (role == 2)
        return byLanguage(l, "<color=#D76B71>Recruiter</color>",
                          "<color=#D76B71>Заместитель</color>");
    return byLanguage(l, "<color=#8A8A8A>Recruit</color>", "<color=#8A8A8A>Новобранец</color>");
}

std::string lastSeenText(int64_t s, Language l) {
    const bool en = l == Language::English;
    auto grey = [](std::string text) { return "<color=#969696>" + text + "</color>"; };
    auto count = [&](int64_t n, const char* unitEn, const char* unitRu) {
        return grey(std::to_string(n) + (en ? unitEn : unitRu));
    };
    if (s < kOnlineSeconds)
        return en ? "<color=#1CFF00>Online</color>" : "<color=#1CFF00>В сети</color>";
    // Division drops the remainder, so a time is rounded down to its unit: 3599 gives 59 minutes,
    // 7300 gives 2 hours and 200000 gives 2 days. The checks run from small to large, and each
    // relies on the ones before it having failed.
    if (s < 3600) return count(s / 60, " minutes ago", " минут назад");
    if (s < 86400) return count(s / 3600, " hours ago", " часов назад");
    if (s < 2592000) return count(s / 86400, " days ago", " дней назад");
    return grey(en ? "a long time ago" : "очень давно");
}

void ClanMembers::buildViews(GameObject& panels) {
    // The name must match the one cMemsJson instantiates.
    panels.engine().registerTemplate("clanMembersPrefab", buildMemberRow);
    // The button exists only when the clan page does; otherwise cWMembers stays an empty handle,
    // while the list itself is still built.
    if (GameObject* page = controller().panels.ClanPanel.get())
        cWMembers =
            captionButton(*page, "cWMembers", "cWMembersText", bottomRowPlace(3), palette::kGold)
                .handle();
    // The list's content, moved into the member list panel once the shared dialogs exist.
    GameObject& list = ui::panel(panels, "clanMembersHolder", ui::fill(), palette::kWindow);
    clanMembersTotal = text(list, "clanMembersTotal", 40, ui::Align::Left,
                            at(Anchor::TopLeft, {40, -24}, {600, 60}));
    text(list, "clanMembersOnlineTitle", 32, ui::Align::Right,
         at(Anchor::TopLeft, {660, -28}, {200, 50}));
    clanMembersOnline = text(list, "clanMembersOnline", 32, ui::Align::Left,
                             at(Anchor::TopLeft, {880, -28}, {160, 50}));
    clanMembersClose = ui::imageButton(list, "clanMembersClose", "close",
                                       at(Anchor::TopRight, {-15, -15}, {80, 80}), palette::kRefuse)
                           .gameObject()
                           .handle();
    clanMembersList =
        ui::scrollList(list, "clanMembersScroll", at(Anchor::Stretch, {0, -55}, {-60, -150}), 8)
            .content.handle();
    list.setActive(false);
    // Kept only so that run can move this content into the dialogs' panel.
    holder_ = list.handle();
}

std::span<const game::Caption> ClanMembers::captions() const {
    return kCaptions;
}

void ClanMembers::bindEvents(game::EventBinder& b) {
    b.bind("cMems", [this](const Json* d) { cMemsJson(d); });
}

void ClanMembers::run(game::Hook hook, float) {
    if (hook != game::Hook::Bindings) return;
    game::TestSocketIO& c = controller();
    // This is a reference to the dialogs' own handle; the close handler below captures it by value
    // and so keeps its own copy.
    const ObjectHandle& panel = c.dialogs().objects().clanMembersPanel;
    // The list opens over the clan page rather than inside the tabbed panel.
    if (GameObject* p = panel.get())
        if (GameObject* page = c.panels.ClanPanel.get()) {
            // The parent is changed first, because the placement that follows is relative to the
            // parent.
            p->setParent(page, false);
            ui::place(*p, at(Anchor::Center, {0, 0}, {1450, 740}));
        }
    game::moveInto(holder_, panel);
    game::onClick(clanMembersClose, c.withClickSound([panel] { show(panel, false); }));
    // A click does not open anything by itself. It asks for fresh data, and the panel appears with
    // the reply; without a connection nothing is sent.
    game::onClick(cWMembers, c.withClickSound([&c] {
        if (c.connection.isConnected) c.emit("cMems", Json::object());
    }));
}

void ClanMembers::cMemsJson(const Json* d) {
    if (!d) return;
    // The capacity is checked before anything is shown, so an event without it does not even open
    // the panel.
    const std::optional<int32_t> capacity = getInt(*d, "m");
    if (!capacity) {
        log::warningWith([&] {
            return "[clan] cMems without a number \"m\": " + previewJson(*d, 80) +
                   "; the list keeps what it showed";
        });
        return;
    }
    game::TestSocketIO& c = controller();
    // Shown before the list is checked: with a capacity but no list, the panel opens with its
    // earlier rows and counters.
    show(c.dialogs().objects().clanMembersPanel, true);
    const Json* records = getArray(*d, "l");
    if (!records) {
        log::warningWith([&] {
            return "[clan] cMems without a list \"l\": " + previewJson(*d, 80) +
                   "; the list keeps what it showed";
        });
        return;
    }
    GameObject* list = clanMembersList.get();
    if (!list) return;
    Engine& e = list->engine();
    // The old rows are removed only after both keys have been read, so a malformed event does not
    // wipe the list.
    e.destroyChildren(*list);
    int rows = 0, online = 0;
    for (const Json& record : *records) {
        GameObject* row = e.instantiate("clanMembersPrefab", list);
        if (!row) break;
        // The row is counted before it is drawn, so a record that drawMember rejects still adds to
        // the total, though not to the online count.
        ++rows;
        if (drawMember(*row, record)) ++online;
    }
    const Language l = c.currentLanguage();
    // Shows the rows drawn against the capacity, for example "Members (12/30)".
    setText(clanMembersTotal, byLanguage(l, "Members (", "Участники (") + std::to_string(rows) +
                                  "/" + std::to_string(*capacity) + ")");
    setText(clanMembersOnline, std::to_string(online));
}

// Walks the record by position, and later positions use what earlier ones stored. Colour tags
// aside, [3, "Ann", 77, 2, 1, 40, 0, 7200] puts 3 in the badge and 40 in the number box, arms the
// button for id 77 and writes "Ann - Recruiter" with "2 hours ago" below it. Values that are
// absent leave their part of the row as the template made it.
bool ClanMembers::drawMember(GameObject& row, const Json& record) {
    game::TestSocketIO& c = controller();
    const Language l = c.currentLanguage();
    if (!record.is_array()) {
        log::warningWith(
            [&] { return "[clan] cMems: a member is not a list: " + previewJson(record, 60); });
        return false;
    }
    GameObject* block = row.child(0);
    const ObjectHandle mainText = childHandle(&row, 1);
    GameObject* option = row.child(3);
    int64_t id = -1;
    int32_t role = 0;
    std::string nickname, line;
    bool isOnline = false;
    // Values after the eighth are ignored, and a shorter record simply ends the loop early.
    const size_t n = std::min<size_t>(record.size(), 8);
    for (size_t k = 0; k < n; ++k) {
        const Json& v = record[k];
        const int position = static_cast<int>(k);
        switch (k) {
            case 0:
                setText(childHandle(childHandle(block, 0).get(), 0),
                        std::to_string(whole(v, 0, 0)));
                break;
            case 1:
                nickname = asString(v).value_or("");
                line = nickname.empty() ? byLanguage(l, "<color=#969696>[No name]</color> - ",
                                                     "<color=#969696>[Без имени]</color> - ")
                                        : nickname + " - ";
                break;
            case 2:
                // Ids are read as 64-bit numbers, which `whole` cannot return. It is called here
                // only for its log line; its result is dropped and `id` stays -1.
                if (std::optional<int64_t> v2 = asId(v))
                    id = *v2;
                else
                    whole(v, position, -1);  // logs it
                break;
            case 3:
                role = whole(v, position, 0);
                line += clanRoleText(role, l);
                break;
            // Must come after positions 1 to 3, since the button receives the id, nickname and
            // role gathered there. A level below 1 hides the button and leaves it unarmed.
            case 4: {
                const int32_t level = whole(v, position, 0);
                GameObject* button = option ? option->child(0) : nullptr;
                if (!button) break;
                button->setActive(level >= 1);
                if (level >= 1)
                    if (auto* b = button->get<game::buttonWithID>())
                        b->setID(c, id, "clanOption", std::to_string(level), nickname,
                                 std::to_string(role));
                break;
            }
            case 5:
                setText(childHandle(childHandle(block, 2).get(), 1),
                        std::to_string(whole(v, 5, 0)));
                break;
            case 6: {
                // The fallback -1 fails the range check below, so an unreadable or unknown index
                // keeps the template's portrait.
                const int32_t index = whole(v, position, -1);
                if (index < 0 || static_cast<size_t>(index) >= game::characterPartraits.size())
                    break;
                if (GameObject* portrait = block ? block->child(1) : nullptr)
                    if (auto* image = portrait->get<ui::Image>())
                        image->sprite =
                            std::string(game::characterPartraits[static_cast<size_t>(index)]);
                break;
            }
            case 7: {
                // A record that ends before this position has no last seen line and counts as
                // offline.
                const int32_t s = whole(v, position, 0);
                line += "\n" + lastSeenText(s, l);
                isOnline = s < kOnlineSeconds;
                break;
            }
        }
        // Written after each value, not once at the end, so a short record still shows the part of
        // the line built so far.
        setText(mainText, line);
    }
    return isOnline;
}

}  // namespace rot::social::clan
