/*
 * Draws the arena lobby from socket events and sends the player's choices back. An "arena" event
 * passes through arena(), which settles what is shown, then draws the room list and, when the
 * event carries an id, the selected room with its cover, members, buttons and awards. The buttons
 * are wired in the Bindings hook; choosing a room, joining and leaving only send a request, and
 * the picture follows with a later event. arenaRoomID links the two directions: it is -1 while no
 * room is selected, and joinTeam() then sends nothing. Values of a wrong type are logged, and
 * drawing goes on where it can.
 */
#include "social/arena/arena_lobby.h"

#include <algorithm>
#include <optional>

#include "game/arena_shop.h"
#include "game/components/item_slot.h"
#include "game/hud_entries.h"
#include "game/requests.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"

namespace rot::social {

using game::byLanguage;
using game::Language;
using game::setText;
using game::show;

namespace {

constexpr game::Caption kCaptions[] = {
    {"ArenaDoesntBreakItemsInfo",
     "In the arena you will have random weapons.\nThe durability of your items will not decrease "
     "during the match.",
     nullptr},
};

// What a room type draws: its place's caption and the selected room's title and rules.
struct RoomType {
    // Matched against "t" in the room list and "ty" in the selected room.
    std::string_view type;
    // This pair and the two below are indexed by column(): 0 is English, 1 is Russian, which every
    // other language gets as well.
    const char* caption[2];
    const char* title[2];
    const char* rules[2];
};

// Titles end in "#" because drawRoom() appends the room number: a "flag" room with id 12 reads
// "Flag Holding - Polygon #12". A new type needs its row here for its texts, and a branch in
// drawCover() if it changes the blue side.
constexpr RoomType kRoomTypes[] = {
    {"arena",
     {"Deathmatch", "Бой насмерть"},
     {"Team Deathmatch - Polygon #", "Бой насмерть - Полигон #"},
     {"The team that destroys 20 enemies first becomes the winner.\n\nThe team gets 1 point for "
      "killing the enemy.\n\nIf time runs out, the team that has more points wins.",
      "Две команды сражаются до 20 очков.\nЗа 1 убийство команда получает 1 очко.\n\nЕсли "
      "заканчивается время, побеждает команда, у которой больше очков."}},
    {"flag",
     {"Flag holding", "Захват флага"},
     {"Flag Holding - Polygon #", "Захват флага - Полигон #"},
     {"Team wins when gets 20 points.\n\nThe team gets 1 point for holding the flag for 5 "
      "seconds.\n\nIf time runs out, the team that has more points wins.",
      "Две команды сражаются до 20 очков.\nЗа 5 секунд удержания флага команда получает 1 "
      "очко.\n\nЕсли заканчивается время, побеждает команда, у которой больше очков."}},
    {"pve2",
     {"Survival", "Выживание"},
     {"Survival - Polygon #", "Выживание - Полигон #"},
     {"Fight against dangerous monsters and try to survive.\n\nYou start with 10 points. When a "
      "survivor dies, the team loses 1 point.\n\nTo win, kill the monsters and take their "
      "points. \n\nIf time runs out, the team that has more points wins.",
      "Сразитесь против опасных монстров и постарайтесь выжить.\nВы начинаете игру, имея 10 "
      "очков. Когда погибает выживший, команда теряет 1 очко.\nКаждое убийство монстра отнимает "
      "1 очко у команды монстров.\n\nЕсли заканчивается время, побеждает команда, у которой "
      "больше очков."}},
};

// The pointer leads into the constant table, so it stays valid for the whole run. An unknown type
// gives null, and callers then leave the texts as they are.
const RoomType* roomType(std::string_view type) {
    for (const RoomType& t : kRoomTypes)
        if (t.type == type) return &t;
    return nullptr;
}

size_t column(Language l) {
    return l == Language::English ? 0 : 1;
}

// Each caller is its own kind of line, so one flood of bad values hides no other.
void warn(const std::string& what, log::CallSite where = log::CallSite::current()) {
    // The call site is a default argument, so it is taken where warn() is called and not here. The
    // prefix is joined inside the lambda, so that work is done only when the log calls it.
    log::warningWith([&] { return "[arena] " + what; }, where);
}

// A whole number of the event, logged when present with another type.
std::optional<int32_t> wholeNumber(const Json& d, std::string_view key,
                                   log::CallSite where = log::CallSite::current()) {
    // Missing and wrongly typed values both come back as nullopt; has() tells them apart, so only
    // the second is logged. The caller's site is passed on, otherwise all keys read through this
    // function would count as one kind of line.
    const std::optional<int32_t> v = getInt(d, key);
    if (!v && has(d, key))
        warn("\"" + std::string(key) + "\" is not a number: " + previewJson(*d.find(key), 40),
             where);
    return v;
}

// An award as its slot draws it: "t", "tier", "a", "p" and "b", the rest 0. nullopt without "t";
// a value of the wrong type is logged and read as 0.
std::optional<game::ItemRecord> readAward(const Json& e, size_t k) {
    // k counts from 0 and goes into the messages as it is, while drawRooms() numbers its rooms
    // from 1.
    if (!e.is_object()) {
        warn("award " + std::to_string(k) + " is not an object: " + previewJson(e, 60));
        return std::nullopt;
    }
    if (!has(e, "t")) return std::nullopt;
    const std::optional<std::string> type = getString(e, "t");
    if (!type) {
        warn("award " + std::to_string(k) + ": \"t\" is not a text: " + previewJson(e, 60));
        return std::nullopt;
    }
    game::ItemRecord r = game::ItemRecord::only(*type, -1);
    // Member pointers let one loop fill four fields. For "tier" 2 and "a" given as a text, with
    // "p" and "b" missing, tier becomes 2, "a" is logged, and a, p and b keep what only() gave
    // them.
    const std::pair<const char*, int game::ItemRecord::*> fields[] = {
        {"tier", &game::ItemRecord::tier},
        {"a", &game::ItemRecord::a},
        {"p", &game::ItemRecord::p},
        {"b", &game::ItemRecord::b}};
    for (const auto& [key, field] : fields)
        if (const std::optional<int32_t> v = wholeNumber(e, key)) r.*field = *v;
    return r;
}

}  // namespace

std::span<const game::Caption> ArenaLobby::captions() const {
    return kCaptions;
}

void ArenaLobby::bindEvents(game::EventBinder& b) {
    // The handler takes a pointer because an event may come without data; arena() ignores a null.
    // The lambdas here capture this, so the module must live as long as the handlers can be
    // called.
    b.bind("arena", [this](const Json* d) { arena(d); });
    // The HUD entries are optional: without that piece the lobby still works from the "arena"
    // event, but gets no match row or countdown.
    if (game::HudEntries* hud = controller().find<game::HudEntries>()) {
        hud->registerEntry("a", [this](const Json& d) { matchRow(d); });
        hud->registerEntry("sT", [this](const Json& d) { startCountdown(d); });
    }
}

void ArenaLobby::run(game::Hook hook, float) {
    game::TestSocketIO& c = controller();
    // Only two hooks matter. ArenaButton checks the unlock rule and leaves before the wiring
    // below, which belongs to Bindings alone.
    if (hook == game::Hook::ArenaButton) return unlockStep();
    if (hook != game::Hook::Bindings) return;
    // Over the HUD's panels and the windows built before it.
    if (GameObject* w = ArenaPanel.get()) w->setAsLastSibling();
    for (size_t k = 0; k < roomButtons.size(); ++k) {
        // Places count from 1 in the message: the first button sends 1. The number is captured by
        // value, since the click comes long after the loop variable is gone.
        const int place = static_cast<int>(k) + 1;
        game::onClick(roomButtons[k], c.withClickSound([this, place] { arenaSelect(place); }));
    }
    // Panel and open button are swapped together, as in closeLobby(). arena() derives the button's
    // state from the panel's, so showing one without hiding the other would last only until an
    // event corrects it.
    game::onClick(ArenaPanelOpen, c.withClickSound([this] {
        show(ArenaPanel, true);
        show(ArenaPanelOpenObj, false);
        arenaSubscribe();
    }));
    game::onClick(ArenaCloseButton, c.withClickSound([this] { closeLobby(); }));
    game::onClick(ArenaJoinBlueTeam, c.withClickSound([this] { joinTeam("blue"); }));
    game::onClick(ArenaJoinRedTeam, c.withClickSound([this] { joinTeam("red"); }));
    // Leaving names no team, so both buttons share one action; joining has to send the colour.
    game::onClick(ArenaLeaveBlueTeam, c.withClickSound([this] { leaveArena(); }));
    game::onClick(ArenaLeaveRedTeam, c.withClickSound([this] { leaveArena(); }));
}

void ArenaLobby::arenaSelect(int place) {
    controller().emit("arenaSelect", game::idMessage(place));
}

void ArenaLobby::joinTeam(std::string_view team) {
    // A click without a selected room is dropped silently. With a room, the buttons stay as they
    // are here; drawOwnTeam() switches them once an event reports the team.
    if (arenaRoomID == -1) return;
    controller().emit("joinTeam", Json{{"id", arenaRoomID}, {"t", std::string(team)}});
}

void ArenaLobby::leaveArena() {
    controller().callTask("leaveArena");
}

void ArenaLobby::arenaSubscribe() {
    controller().callTask("arenaSubscribe");
}

void ArenaLobby::closeLobby() {
    show(ArenaPanel, false);
    show(ArenaPanelOpenObj, true);
    // The shop closes along with the lobby and may be absent, hence the test. This method leaves
    // arenaRoomID alone, so closing the panel does not deselect the room.
    if (game::ArenaShop* shop = controller().find<game::ArenaShop>()) shop->closeArenaShop();
}

void ArenaLobby::setOpenCaption() {
    // Called on unlocking and again for events outside a match, so the caption takes up the
    // language that is current at that moment.
    setText(ArenaPanelOpenTitle, byLanguage(controller().currentLanguage(), "Arena", "Арена"));
}

void ArenaLobby::unlockStep() {
    const int level = controller().mode.arenaLvl;
    // A level below 1 turns this rule off. With level 5, rank 4 changes nothing and rank 5 shows
    // the button. arenaEnabled makes it happen once: without it, a later run of the step would
    // bring the button back while the lobby is open. It is tested before ownAvatar(), which is
    // then no longer asked.
    if (level < 1 || arenaEnabled || controller().ownAvatar()._rank < level) return;
    arenaEnabled = true;
    show(ArenaPanelOpenObj, true);
    setOpenCaption();
}

void ArenaLobby::arena(const Json* data) {
    if (!data) return;
    if (!data->is_object()) return warn("\"arena\" is not an object: " + previewJson(*data, 80));
    const Json& d = *data;
    const Language l = controller().currentLanguage();
    // 1. The section titles; in Russian they keep the window's own.
    ArenaLoc = true;
    if (l == Language::English) {
        setText(ArenaPolygonTitle, "Polygons");
        setText(ArenaRewardTitle, "Reward");
    }
    // 2. The first event opens the lobby; a running match keeps both as they are.
    if (!ArenaActive) {
        // While ArenaFirstConnect is set, the event opens the panel; afterwards the panel stays as
        // the player left it. The button is then shown exactly when the panel is not, so the order
        // of these two lines matters.
        if (ArenaFirstConnect) show(ArenaPanel, true);
        show(ArenaPanelOpenObj, !game::isShown(ArenaPanel));
        setOpenCaption();
    }
    // Cleared outside the test above, so a first event that arrives during a match uses up the
    // automatic opening too.
    ArenaFirstConnect = false;
    // 3.
    if (has(d, "ro")) {
        // An event without "ro" leaves the rooms as drawn, while an empty list hides every place.
        if (const Json* rooms = getArray(d, "ro"))
            drawRooms(*rooms);
        else
            warn("\"ro\" is not a list; the rooms stay as drawn");
    }
    // 4.
    if (!has(d, "id")) {
        // Only the selection is reset, which stops joinTeam(). The texts of the room drawn last
        // stay on the panel.
        arenaRoomID = -1;
        return;
    }
    drawRoom(d);
}

void ArenaLobby::drawRooms(const Json& rooms) {
    const Language l = controller().currentLanguage();
    // Hiding all places first means a shorter list leaves no room of the previous one visible. The
    // minimum below guards the other side: with 4 places and 6 rooms, the first 4 are drawn.
    for (const ObjectHandle& place : roomPlaces) show(place, false);
    const size_t n = std::min(rooms.size(), roomPlaces.size());
    for (size_t k = 0; k < n; ++k) {
        // Shown before the type is read, so a room with a bad type keeps its place, with the
        // caption it had. Room k stays at place k whatever happens to its neighbours, which keeps
        // the numbers the buttons send in step with the list.
        show(roomPlaces[k], true);
        const std::optional<std::string> type = getString(rooms[k], "t");
        if (!type) {
            warn("room " + std::to_string(k + 1) + " has no type: " + previewJson(rooms[k], 60));
            continue;
        }
        // The caption is the place's first child. A place that is gone or has no child is passed
        // over.
        GameObject* place = roomPlaces[k].get();
        if (const RoomType* t = roomType(*type); t && place && place->child(0))
            setText(place->child(0)->handle(), t->caption[column(l)]);
    }
}

void ArenaLobby::drawRoom(const Json& d) {
    // Read through getId() into 64 bits, unlike the 32-bit counts. On a bad id nothing has been
    // changed yet, so the previous room stays selected.
    const std::optional<int64_t> id = getId(d, "id");
    if (!id) return warn("\"id\" is not a room number: " + previewJson(d["id"], 40));
    const Language l = controller().currentLanguage();
    const size_t li = column(l);
    // 5.
    arenaRoomID = *id;
    const std::optional<std::string> ty = getString(d, "ty");
    if (!ty) warn("the room's \"ty\" is not a text; its title and rules stay as drawn");
    const std::string type = ty.value_or("");
    if (const RoomType* t = roomType(type)) {
        setText(ArenaTitleText, t->title[li] + std::to_string(*id));
        setText(ArenaRulesText, t->rules[li]);
    }
    for (const ObjectHandle* join : {&ArenaJoinBlueTitle, &ArenaJoinRedTitle})
        setText(*join, byLanguage(l, "Join", "Вступить"));
    for (const ObjectHandle* leave : {&ArenaLeaveBlueTitle, &ArenaLeaveRedTitle})
        setText(*leave, byLanguage(l, "Cancel", "Отмена"));
    // 6. and 7.
    drawCover(d, type);
    // Cover and members are drawn even for an id of -1. The check below then ends the method,
    // leaving the team buttons, counts, values and awards untouched.
    drawMembers(d, "bl", blueTeamList);
    drawMembers(d, "rl", redTeamList);
    // 8.
    if (arenaRoomID == -1) return;
    // 9. to 12.
    drawOwnTeam(d);
    // All three are needed, as both titles share the maximum: b 3, r 5 and m 10 give "3/10" under
    // Blue and "5/10" under Red.
    const std::optional<int32_t> b = wholeNumber(d, "b"), r = wholeNumber(d, "r"),
                                 m = wholeNumber(d, "m");
    if (b && r && m) {
        const std::string max = "/" + std::to_string(*m);
        setText(ArenaBlueTitleText, byLanguage(l, "Blue\n", "Синие\n") + std::to_string(*b) + max);
        setText(ArenaRedTitleText, byLanguage(l, "Red\n", "Красные\n") + std::to_string(*r) + max);
    } else {
        warn("the room lacks \"b\", \"r\" or \"m\"; the team titles stay as drawn");
    }
    drawParams(d);
    drawAwards(d);
}

void ArenaLobby::drawCover(const Json& d, std::string_view type) {
    const std::optional<float> b = getFloat(d, "b"), r = getFloat(d, "r"), m = getFloat(d, "m");
    const std::string full =
        byLanguage(controller().currentLanguage(),
                   "This match has already started.\nWait until the match is over or select "
                   "another polygon.",
                   "Этот матч уже начался.\nДождитесь окончания матча, либо выберите другой "
                   "полигон.");
    // The text is set only on showing; a hidden cover needs none.
    const auto cover = [&](bool shown) {
        show(ArenaNoRooms, shown);
        if (shown) setText(ArenaNoRoomsTitle, full);
    };
    // The cover goes up only when neither team has a free place. With m 5, teams of 5 and 4 leave
    // it hidden, since 4 < 5, while 5 and 5 show it.
    if (b && r && m)
        cover(!(*b < *m || *r < *m));
    else
        warn("the room lacks \"b\", \"r\" or \"m\" as numbers; the cover stays as it was");
    // The type decides whether the blue side is shown; an unlisted type leaves it as it was. For
    // "pve2" the cover is judged a second time, and this later result wins: b 0, r 5, m 5 hides it
    // above and shows it here.
    if (type == "arena" || type == "flag") {
        show(ArenaBlueTeamObj, true);
    } else if (type == "pve1") {
        show(ArenaBlueTeamObj, false);
    } else if (type == "pve2") {
        // Survivors play against the monsters' team alone.
        if (r && m) cover(!(*r < *m));
        show(ArenaBlueTeamObj, false);
    }
}

void ArenaLobby::drawMembers(const Json& d, std::string_view key, const ObjectHandle& list) {
    const Json* members = getArray(d, key);
    // A missing key means an empty team and clears the text; a value that is not a list is logged
    // and keeps the old names.
    if (!members) {
        if (has(d, key))
            warn("\"" + std::string(key) + "\" is not a list; its members stay as drawn");
        else
            setText(list, "");
        return;
    }
    const Language l = controller().currentLanguage();
    std::string text;
    for (const Json& e : *members) {
        const std::optional<std::string> nick = getString(e, "n");
        if (!nick) {
            warn("a member without a nickname: " + previewJson(e, 60));
            continue;
        }
        text += *nick + "\n";
        // A rating that is missing or below 1 gets no line, and the blank line goes with it.
        // Members A with 1200 and B with 0 give "A", "Rating: 1200", a blank line, then "B".
        if (const std::optional<int32_t> rating = wholeNumber(e, "r"); rating && *rating >= 1)
            text += byLanguage(l, "Rating: ", "Рейтинг: ") + std::to_string(*rating) + "\n\n";
    }
    setText(list, std::move(text));
}

void ArenaLobby::drawOwnTeam(const Json& d) {
    // The order counts: the two join holders come first, so k < 2 below picks them.
    const ObjectHandle* holders[] = {&ArenaJoinBlueTeamObj, &ArenaJoinRedTeamObj,
                                     &ArenaLeaveBlueTeamObj, &ArenaLeaveRedTeamObj};
    // Without "t" the player is in no team: both join buttons appear and both leave buttons go.
    if (!has(d, "t")) {
        for (size_t k = 0; k < 4; ++k) show(*holders[k], k < 2);
        return;
    }
    const std::optional<std::string> team = getString(d, "t");
    if (!team) return warn("\"t\" is not a team; the team buttons stay as they were");
    // All four are hidden first, then the leave button of the player's own team comes back. A team
    // name other than "blue" or "red" leaves all four hidden.
    for (const ObjectHandle* holder : holders) show(*holder, false);
    if (*team == "blue") show(ArenaLeaveBlueTeamObj, true);
    if (*team == "red") show(ArenaLeaveRedTeamObj, true);
}

void ArenaLobby::drawParams(const Json& d) {
    // Both values share one text, so neither is drawn without the other. The energy is shown
    // against a fixed 100: mmr 1500 and en 80 end as "Rating: 1500" and "Energy: 80/100".
    const std::optional<int32_t> mmr = wholeNumber(d, "mmr"), en = wholeNumber(d, "en");
    if (!mmr || !en) return warn("the room lacks \"mmr\" or \"en\"; the values stay as drawn");
    const Language l = controller().currentLanguage();
    setText(ArenaParams, byLanguage(l, "Rating: ", "Рейтинг: ") + std::to_string(*mmr) +
                             byLanguage(l, "\n\nEnergy: ", "\n\nЭнергия: ") + std::to_string(*en) +
                             "/100");
}

void ArenaLobby::drawAwards(const Json& d) {
    game::TestSocketIO& c = controller();
    GameObject* awards = ArenaAwards.get();
    if (!awards) return;
    // Every slot is reset, so a shorter list leaves no award of the last room behind.
    const size_t slots = std::min(awards->childCount(), kArenaAwardSlots);
    for (size_t k = 0; k < slots; ++k)
        game::showItemOnly(c, awards->child(static_cast<long long>(k)),
                           game::ItemRecord::only("empty", -1));
    // An event without "aw" ends here with the slots just emptied, so a room without awards shows
    // none.
    const Json* list = getArray(d, "aw");
    if (!list) {
        if (has(d, "aw")) warn("\"aw\" is not a list; the award slots stay empty");
        return;
    }
    if (list->size() > slots)
        warn(std::to_string(list->size()) + " awards for " + std::to_string(slots) + " slots");
    // Award k belongs to slot k. One that cannot be read leaves its slot empty and the later ones
    // do not move up; awards beyond the last slot are logged above and dropped.
    for (size_t k = 0; k < std::min(list->size(), slots); ++k)
        if (const std::optional<game::ItemRecord> r = readAward((*list)[k], k))
            game::showItemOnly(c, awards->child(static_cast<long long>(k)), *r);
}

}  // namespace rot::social
