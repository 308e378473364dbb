/*
 * Keeps the chosen server and region in the settings and redraws what depends on them. A row click
 * goes through buttonClicked to chooseServer, which stores the number, then refreshes the texts
 * and asks for ratings and records. The answers arrive later in playerView, which keeps them per
 * server and draws the current one. Addresses arriving in regions feed the ping routine through
 * regionIP. The avatar's visibility is worked out in previewShown alone, so the code that changes
 * the tab, the page or the preview ends by calling it.
 */
#include "menu/servers/server_list.h"

#include "game/components/button_with_id.h"
#include "game/player_preview.h"
#include "game/widgets.h"
#include "menu/menu_socket_io.h"
#include "menu/routes.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ping/ping_service.h"
#include "platform/render/rich_text.h"
#include "platform/settings/settings_store.h"

namespace rot::menu {

namespace {

using game::Language;

// Tab colours: inactive image and background, active image and background.
const Color kTabOff = Color::rgba8(37, 37, 37, 255);
const Color kTabOffBg = Color::rgba8(36, 36, 36, 255);
const Color kTabOn = Color::rgba8(52, 55, 49, 255);
const Color kTabOnBg = Color::rgba8(48, 51, 45, 255);
// The region buttons' one look.
const Color kRegionImage = Color::rgba8(65, 171, 165, 255);
const Color kRegionInner = Color::rgba8(28, 69, 65, 255);
const Color kRegionText = Color::rgba8(162, 255, 251, 255);

// The one server with regions: its row carries the region button, choosing it shows ChangeRegion,
// and pings run only while it is the stored server.
constexpr int kMultiRegionServer = 3;
constexpr float kPingPause = 3.0f;

// The two region titles have no Russian entry here because buildViews already gives them their
// Russian text.
constexpr Caption kCaptions[] = {
    {"tabCharacterTitle", "Character", "Персонаж"},
    {"chooseServerText", "Servers", "Серверы"},
    {"ChangeRegionTitle", "Change region", nullptr},
    {"ChooseRegionTitle", "Select region:", nullptr},
};

// Yields an empty handle when the parent or the child is missing, so callers can pass a row's
// child on without testing each step.
ObjectHandle childOf(GameObject* o, int k) {
    GameObject* c = o ? o->child(k) : nullptr;
    return c ? c->handle() : ObjectHandle();
}

// Reuses the component if the object already has one, so arming a row again replaces its id and
// task instead of adding a second component.
void arm(GameObject* o, MenuSocketIO& menu, int64_t id, const char* task) {
    if (!o) return;
    auto* b = o->get<game::buttonWithID>();
    if (!b) b = &o->add<game::buttonWithID>();
    b->setID(menu, id, task);
}

}  // namespace

std::string serverTitle(int n, bool english) {
    if (n < 1 || n > 3) return "Classic";
    std::string title = "Normal #" + std::to_string(n);
    if (n == 3) title += english ? " - Worldwide" : " - Всемирный";
    return title;
}

std::string_view regionName(std::string_view code) {
    if (code == "RU") return "Russia";
    if (code == "US") return "United States (English)";
    if (code == "EU") return "Europe (English)";
    if (code == "SEA") return "Asia";
    return "";
}

// A negative time would come out green, so GetIP passes on only real answers of 0 ms or more.
Color pingColor(int millis) {
    if (millis <= 99) return Color::rgba8(0, 255, 35, 255);
    if (millis <= 149) return Color::rgba8(255, 238, 0, 255);
    return Color::rgba8(255, 40, 0, 255);
}

ServerList::ServerList(MenuSocketIO& menu) : MenuWindow(menu) {}
// Defined here because the header only forward-declares PingService, and destroying ownPings_
// needs the complete type.
ServerList::~ServerList() = default;

std::span<const Caption> ServerList::captions() const {
    return kCaptions;
}

GameObject* ServerList::row(int n) const {
    GameObject* list = tabServersList.get();
    return list && n >= 1 ? list->child(n - 1) : nullptr;
}

// Also points tabServersCurrentRegion at the button's text, which is where ChooseRegion writes the
// region code.
void ServerList::armRegionButton(GameObject& r) {
    GameObject* sub = r.child(2);
    arm(sub, menu(), kMultiRegionServer, "selectRegion");
    tabServersCurrentRegion = childOf(sub, 0);
}

// The server rows, the character tab and the hidden region buttons.
void ServerList::startUp() {
    const bool en = menu().lang() == "EN";
    const int server = menu().settings().getInt("server");
    for (int n = 1; n <= 3; ++n) {
        GameObject* r = row(n);
        if (!r) continue;
        game::setText(childOf(r, 0), serverTitle(n, en));
        game::show(childOf(r, 2), false);
        if (n == 3) armRegionButton(*r);
        // The stored server's row cannot be pressed again. It is still armed below, because
        // choosing another server makes it pressable.
        if (n == server) {
            game::setInteractable(r->handle(), false);
            if (n == 3) game::show(childOf(r, 2), true);
        }
        arm(r, menu(), n, "selectServer");
    }
    mainTab("character");
    // Each region entry stays hidden until regions() receives an address for it.
    for (const ObjectHandle& o : regionObj) game::show(o, false);
}

void ServerList::bindButtons() {
    onTap(tabCharacterButton, [this] { mainTab("character"); });
    onTap(tabServersButton, [this] { mainTab("servers"); });
    for (int n = 1; n <= kServerCount; ++n)
        onTap(serverButton[n - 1], [this, n] { chooseServer(n); });
    for (int k = 0; k < kRegionCount; ++k)
        onTap(regionButton[k], [this, k] { ChooseRegion(kRegionCodes[k], true); });
    onTap(ChangeRegionButton, [this] { game::show(menu().objects().RegionsPanel, true); });
}

void ServerList::bindEvents(MenuEventBinder& b) {
    b.bind("regions", [this](const Json* d) { regions(d); });
    b.bind("playerView", [this](const Json* d) { playerView(d); });
    // The last of the start-up: the pings run for the whole menu load.
    pings_ = menu().engine().service<PingService>();
    // pings_ only borrows: it points either at the engine's service or at ownPings_, which this
    // window owns.
    if (!pings_) {
        // Where no echo may be sent, a connection to the lobby's port stands in for it.
        ownPings_ = std::make_unique<SystemPingService>(kLobbyDirectPort);
        pings_ = ownPings_.get();
    }
    // Started only now because GetIP uses pings_ without testing it.
    menu().startRoutine(GetIP());
}

// True means the task belongs to this window, even when the id is refused; false leaves it to
// others.
bool ServerList::buttonClicked(std::string_view task, int64_t id) {
    if (task == "selectRegion") {
        game::show(menu().objects().RegionsPanel, true);
        return true;
    }
    if (task != "selectServer") return false;
    if (id < 1 || id > kServerCount) {
        log::warning("menu: no server " + std::to_string(id) + " to select");
        return true;
    }
    const int n = static_cast<int>(id);
    chooseServer(n);
    if (GameObject* list = tabServersList.get())
        for (GameObject* r : list->children()) {
            // Every active row is first put back to pressable with its region button hidden; the
            // chosen row is then set apart below. Server 4 has no row, so choosing it leaves all
            // of them pressable.
            if (!r->activeSelf()) continue;
            game::setInteractable(r->handle(), true);
            game::show(childOf(r, 2), false);
        }
    if (GameObject* r = row(n)) {
        game::setInteractable(r->handle(), false);
        if (n == 3) {
            game::show(childOf(r, 2), true);
            armRegionButton(*r);
        }
    }
    return true;
}

// Switches both tabs off before lighting one, so a page name other than the two known ones leaves
// neither tab lit and both contents hidden.
void ServerList::mainTab(std::string_view page) {
    for (const ObjectHandle* image : {&tabCharacterImage, &tabServersImage})
        game::setColor(*image, kTabOff);
    for (const ObjectHandle* bg : {&tabCharacterImageBg, &tabServersImageBg})
        game::setColor(*bg, kTabOffBg);
    game::show(tabContentCharacter, false);
    game::show(tabContentServers, false);
    if (page == "character") {
        game::setColor(tabCharacterImage, kTabOn);
        game::setColor(tabCharacterImageBg, kTabOnBg);
        game::show(tabContentCharacter, true);
    } else if (page == "servers") {
        game::setColor(tabServersImage, kTabOn);
        game::setColor(tabServersImageBg, kTabOnBg);
        game::show(tabContentServers, true);
    }
    // Must follow the tab switch, since it reads whether the character tab is shown.
    previewShown();
}

void ServerList::chooseServer(int n) {
    if (n < 1 || n > kServerCount) {
        log::warning("menu: no server " + std::to_string(n) + " to choose");
        return;
    }
    // The steps lean on their order: a record already kept is drawn at once, without waiting for
    // the lobby, and the number is stored before the texts are set because setCurrentServerTexts
    // reads it back from the settings.
    MenuSocketIO& m = menu();
    // 1.
    game::setInteractable(serverButton[3], true);
    // 2.
    if (const auto& record = playerViews[static_cast<size_t>(n - 1)]) showPreview(*record);
    // 3.
    m.settings().setInt("server", n);
    for (int k = 1; k <= kServerCount; ++k)
        game::setInteractable(serverButton[static_cast<size_t>(k - 1)], k != n);
    // 4.
    setCurrentServerTexts(false);
    // 5.
    m.getRatings(n);
    // 6.
    for (int k = 1; k <= 3; ++k) m.askPlayerView(k);
    // The chosen server is asked for last: choosing 4 asks for 1, 2, 3, 4, and choosing 2 asks for
    // 1, 2, 3, 2.
    m.askPlayerView(n);
    // 7.
    game::show(ChangeRegion, n == kMultiRegionServer);
}

// The two texts differ after a choice: for server 2 the character tab says "#2" and the servers
// tab "Normal #2"; for server 4 they say "#4" and "Classic". After a language switch both show the
// plain number.
void ServerList::setCurrentServerTexts(bool fromSwitch) {
    const bool en = menu().lang() == "EN";
    const int n = menu().settings().getInt("server");
    const std::string head = en ? "Current server: " : "Текущий сервер: ";
    const std::string number = "#" + std::to_string(n);
    game::setText(currentServerText2, head + number);
    if (fromSwitch) {
        game::setText(currentServerText, head + number);
    } else {
        game::setText(currentServerText,
                      head + (n >= 1 && n <= 3 ? "Normal " + number : std::string("Classic")));
    }
}

void ServerList::languageSwitched() {
    setCurrentServerTexts(true);
}

// Relies on the button's child order: 0 is the inner image, 1 the region's name. No look is kept
// for the chosen region.
void ServerList::RegionButtonEnable(const ObjectHandle& button) {
    GameObject* b = button.get();
    if (!b) return;
    game::setColor(button, kRegionImage);
    game::setColor(childOf(b, 0), kRegionInner);
    game::setColor(childOf(b, 1), kRegionText);
}

void ServerList::ChooseRegion(std::string_view code, bool showInfo) {
    MenuSocketIO& m = menu();
    // 1-2.
    for (const ObjectHandle& b : regionButton) RegionButtonEnable(b);
    // Empty for an unknown code, which is still stored; only the popup's region name is then
    // blank.
    const std::string name(regionName(code));
    // 3-6.
    if (tabServersCurrentRegion) game::setText(tabServersCurrentRegion, std::string(code));
    m.settings().setString("region", std::string(code));
    m.getRatings(m.settings().getInt("server"));
    game::show(m.objects().RegionsPanel, false);
    // 7.
    if (!showInfo) return;
    if (m.lang() == "EN") {
        m.popup("You changed the region",
                "Current region: " + name + "\nYou can change your region in the Settings.");
    } else {
        m.popup("Вы изменили регион",
                "Текущий регион: " + name + "\nВы можете изменить ваш регион в Настройках.");
    }
}

void ServerList::regions(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warning("menu: \"regions\" is no object");
        return;
    }
    for (int k = 0; k < kRegionCount; ++k) {
        const std::string code(kRegionCodes[k]);
        // A region absent from the message keeps the address and visibility it had, so a later
        // message can add or replace regions but not remove them.
        if (!data->contains(code)) continue;
        const Json& address = (*data)[code];
        if (!address.is_string()) {
            log::warning("menu: the address of region " + code + " is no text; ignored");
            continue;
        }
        regionIP[static_cast<size_t>(k)] = address.get<std::string>();
        game::show(regionObj[static_cast<size_t>(k)], true);
    }
}

void ServerList::playerView(const Json* data) {
    if (!data || !data->is_object() || !data->contains("s")) return;
    const std::optional<int> s = getInt(*data, "s");
    if (!s || *s < 1 || *s > kServerCount) {
        log::warning("menu: a \"playerView\" of no server 1..4 is ignored");
        return;
    }
    const int n = *s;
    // Kept before the checks on rank and name, so a record lacking either still serves the preview
    // and only the row's text stays as it was.
    playerViews[static_cast<size_t>(n - 1)] = *data;
    if (n == menu().settings().getInt("server")) showPreview(*data);
    // Server 4 has no row, so its record goes no further than the preview.
    GameObject* r = n <= 3 ? row(n) : nullptr;
    const std::optional<int> rank = getInt(*data, "r");
    const std::optional<std::string> name = getString(*data, "name");
    if (!r || !rank || !name) return;
    const bool en = menu().lang() == "EN";
    // The nickname is the player's own text: one that holds a tag is drawn as written.
    std::string text = serverTitle(n, en) + "\n<size=32><color=#10FF61>";
    if (!name->empty())
        text += (name->find('<') == std::string::npos ? *name : gfx::literalRichText(*name)) + " ";
    text += "</color><color=#AC97FF>" + std::string(en ? "Rank " : "Ур. ") + std::to_string(*rank) +
            "</color></size>";
    game::setText(childOf(r, 0), std::move(text));
}

// The result frame is shown before previewShown runs, because the avatar appears only while that
// frame is visible.
void ServerList::showPreview(const Json& record) {
    game::show(playerCharLoading, false);
    game::show(playerCharResult, true);
    if (game::PlayerPreview* preview = _playerScript.get()) preview->showRecord(record);
    previewShown();
}

void ServerList::pageOpened(std::string_view page) {
    onPlayPage_ = page == "play";
    previewShown();
}

// The avatar stands in the world behind the canvas: it shows only where its tab is.
void ServerList::previewShown() {
    // All three must hold: the play page is open, the character tab is shown and a record has been
    // drawn.
    game::show(previewAvatar, onPlayPage_ && game::isShown(tabContentCharacter) &&
                                  game::isShown(playerCharResult));
}

void ServerList::changeTextColor(const ObjectHandle& text, int millis) {
    game::setColor(text, pingColor(millis));
}

// Runs without end and pings one region at a time in kRegionCodes order. With addresses for RU and
// EU only, a round is RU, EU, then the pause.
Routine ServerList::GetIP() {
    for (;;) {
        // Read anew each round, so pinging starts and stops with the chosen server while the
        // routine keeps running.
        if (menu().settings().getInt("server") == kMultiRegionServer) {
            for (size_t k = 0; k < kRegionCount; ++k) {
                if (regionIP[k].empty()) continue;
                std::shared_ptr<const Ping> ping = pings_->start(regionIP[k]);
                while (!ping->done()) co_await nextFrame();
                const int ms = ping->millis();
                // A negative time means no answer; the region then keeps the text and colour of
                // its last successful ping.
                if (ms >= 0) {
                    game::setText(regionPing[k], "Ping: " + std::to_string(ms));
                    changeTextColor(regionPing[k], ms);
                } else {
                    log::debug("menu: no ping answer from region " + std::string(kRegionCodes[k]));
                }
            }
        }
        // Outside the condition on purpose: on the other servers this is the loop's only
        // suspension, and without it the routine would never give control back.
        co_await seconds(kPingPause);
    }
}

}  // namespace rot::menu
