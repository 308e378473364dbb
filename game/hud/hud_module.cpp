/*
 * Applies the server's "HUD" snapshot to the screen and to state shared through the controller.
 * The constructor builds a fixed table of keys and readers, bindEvents() connects the event to
 * HUD(), and HUD() walks the table in order, giving a row to the entry another module registered
 * or else to the row's own reader. Small helpers tell an absent key from one of the wrong type, so
 * that a reader can reset its element for the first and leave it alone for the second.
 * buildViews() fills the object handles first; run() adds those found by name and the button
 * clicks.
 */
#include "game/hud/hud_module.h"

#include <algorithm>
#include <cmath>

#include "game/avatar_control.h"
#include "game/components/time_text.h"
#include "game/components/time_to_text.h"
#include "game/item_services.h"
#include "game/security_tips.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "game/world_view.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/ui/graphics.h"

namespace rot::game {

namespace {

// The rows that the items, social and activities windows may take over.
constexpr std::string_view kTakeable[] = {
    "plT", "house", "bpR", "em",  "d2", "pI", "fbite", "fD",   "fish", "rod",  "pL",  "lo", "tr",
    "ps",  "mute",  "p",   "tut", "b",  "ed", "edit",  "sale", "camp", "capt", "dia", "a",  "sT",
};

bool takeable(std::string_view key) {
    return std::find(std::begin(kTakeable), std::end(kTakeable), key) != std::end(kTakeable);
}

// A key of the snapshot as its row reads it.
struct Value {
    // An absent key leaves both flags false, and a bad one sets only `bad`. A reader that tests
    // `present` alone therefore treats a bad key like an absent one; a reader that resets
    // something on absence has to test `bad` first.
    bool present = false;  // present and of the row's type
    bool bad = false;      // present but of another type: the row leaves its element alone
    float f = 0;
    int32_t i = 0;
    const Json* json = nullptr;
};

void logBad(std::string_view key, const Json& v) {
    log::warningWith([&] {
        return "[hud] \"" + std::string(key) + "\" is not of its type: " + previewJson(v, 80);
    });
}

// Looks only at whether the key exists, so "kP": false or "kP": null still counts as present. It
// never sets `bad`; the typed helpers below add that check.
Value any(const Json& d, std::string_view key) {
    Value out;
    if (auto it = d.find(key); it != d.end()) {
        out.present = true;
        out.json = &*it;
    }
    return out;
}

// A number key: read as a 32-bit float and truncated where an integer is meant.
Value number(const Json& d, std::string_view key) {
    Value out = any(d, key);
    if (!out.present) return out;
    std::optional<float> f = asFloat(*out.json);
    // A non-finite number is refused here, so the readers can compare and divide `f` without
    // meeting NaN or infinity as input. For a good value both forms are filled: 2.9 gives f = 2.9
    // and i = 2.
    if (!f || !std::isfinite(*f)) {
        logBad(key, *out.json);
        return Value{false, true};
    }
    out.f = *f;
    out.i = truncToInt32(*f);
    return out;
}

// Returns a pointer into the snapshot, not a copy, so it must not be kept after the reader
// returns. Null means absent or not a string, and `bad` tells the two apart.
const std::string* text(const Json& d, std::string_view key, bool& bad) {
    Value v = any(d, key);
    bad = false;
    if (!v.present) return nullptr;
    if (!v.json->is_string()) {
        logBad(key, *v.json);
        bad = true;
        return nullptr;
    }
    return v.json->get_ptr<const std::string*>();
}

// An id key ("ti", "sO") through the one id reader.
std::optional<int64_t> idKey(const Json& d, std::string_view key, bool& bad) {
    // Ids stay 64-bit and do not pass through number(): a 32-bit float has 24 bits of precision,
    // so 16777217 would come back as 16777216 and name another object.
    Value v = any(d, key);
    bad = false;
    if (!v.present) return std::nullopt;
    std::optional<int64_t> id = asId(*v.json);
    if (!id) {
        logBad(key, *v.json);
        bad = true;
    }
    return id;
}

std::string decimal(int64_t n) {
    return std::to_string(n);
}

}  // namespace

HudModule::HudModule(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<HudEntries>(*this);
    controller.provide<OwnPet>(*this);
    buildRows();
}

// The order of this table is the order in which HUD() reads the snapshot. Some readers also
// consume keys that have no row of their own: "camX" reads "camY" and "bmT", "dia" reads "shop"
// and "wish", and "T" reads the target's numbers. A null reader makes the row do nothing until a
// module registers an entry for it.
void HudModule::buildRows() {
    using H = HudModule;
    const std::pair<std::string_view, Reader> rows[] = {
        {"xy", &H::xy},          {"tn", &H::tn},         {"n8", &H::n8},
        {"y", &H::tickRate},     {"kP", &H::kP},         {"plT", &H::plT},
        {"house", nullptr},      {"sec", &H::sec},       {"sBike", &H::sBike},
        {"bpR", &H::bpR},        {"em", &H::em},         {"d2", &H::d2},
        {"pI", nullptr},         {"spell6", &H::spell6}, {"spell7", &H::spell7},
        {"fbite", nullptr},      {"fD", nullptr},        {"fish", nullptr},
        {"rod", nullptr},        {"pL", &H::pL},         {"camX", &H::battleCamera},
        {"lo", &H::lo},          {"tr", &H::tr},         {"as", &H::as},
        {"ps", nullptr},         {"dog", &H::dog},       {"df", &H::df},
        {"j", &H::joystick},     {"mute", &H::mute},     {"p", nullptr},
        {"CH", &H::CH},          {"tut", &H::tut},       {"b", &H::arenaRun},
        {"ns0", &H::bagIcon},    {"root", &H::root},     {"sO", &H::sO},
        {"ed", nullptr},         {"edit", nullptr},      {"tp", &H::tp},
        {"ns", &H::ns},          {"pump", &H::pump},     {"sale", &H::sale},
        {"camp", &H::camp},      {"capt", &H::capt},     {"b2", &H::run2},
        {"vis", &H::vis},        {"exp", &H::exp},       {"roll", &H::roll},
        {"fch", &H::fch},        {"dia", &H::interact},  {"d", &H::callPet},
        {"s", &H::weaponValues}, {"ti", &H::target},     {"T", &H::targetPanel},
        {"cd", &H::cd},          {"a", nullptr},         {"sT", nullptr},
    };
    for (const auto& [key, reader] : rows) rows_.push_back({key, reader, takeable(key), {}});
}

// Hands a row over to another module. The first registration wins and lasts, because nothing here
// releases a row. An unknown key, a row that is not takeable and a row already taken all end in
// the same error and false.
bool HudModule::registerEntry(std::string_view key, Entry entry) {
    for (Row& row : rows_)
        if (row.key == key) {
            if (!row.takeable || row.entry) break;
            // From now on the entry replaces the row's own reader completely, so the flags and
            // fields which that reader would have updated are no longer written by it.
            row.entry = std::move(entry);
            return true;
        }
    log::error("[hud] no free row \"" + std::string(key) + "\" to register an entry at");
    return false;
}

void HudModule::buildViews(GameObject& panels) {
    buildHudObjects(panels, controller().objects(), o);
}

void HudModule::bindEvents(EventBinder& b) {
    b.bind("HUD", [this](const Json* d) { HUD(d); });
}

void HudModule::run(Hook hook, float) {
    // Everything here is one-time wiring, so the other hooks pass through without effect. The
    // named objects are looked up before the clicks are bound.
    if (hook != Hook::Bindings) return;
    resolveSceneObjects();
    onClick(o.InteractButton, [this] {
        interact();
        controller().playClickSound();
    });
    TestSocketIO& c = controller();
    // Capturing `c` by reference binds to the controller itself and not to the local name, so the
    // callback stays valid after run() returns, for as long as the controller lives.
    onClick(o.openCampDetails, c.withClickSound([&c] { c.callTask("campDetails"); }));
    onClick(o.captureButton, c.withClickSound([&c] { c.callTask("capture"); }));
}

void HudModule::interact() {
    controller().emit("interact", Json::object());
}

// Looks up by name, under the canvas, the handles that the readers use for these objects. Without
// a canvas the handles keep what they had; a name that is not found leaves an empty handle.
void HudModule::resolveSceneObjects() {
    GameObject* canvas = controller().objects().canvas.get();
    if (!canvas) return;
    auto byName = [canvas](const char* name) {
        GameObject* found = canvas->findDeep(name);
        return found ? found->handle() : ObjectHandle{};
    };
    o.quickSlotButton = byName("quickSlotButton");
    o.nQPanel = byName("nQPanel");
    o.bpRedAlert = byName("bpRedAlert");
}

void HudModule::HUD(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warningWith(
            [&] { return "[hud] a snapshot that is no object: " + previewJson(*data, 80); });
        return;
    }
    // The "dia" reader only ever sets this flag, so it has to be cleared before the walk;
    // otherwise it would stay on after the player has left the shop. The copy in ItemServices is
    // cleared with it to keep the two equal.
    nearSale = false;
    if (ItemServices* items = controller().find<ItemServices>()) items->setNearSale(false);
    for (const Row& row : rows_) {
        // A registered entry takes precedence over the own reader. A row with neither is skipped.
        if (row.entry)
            row.entry(*data);
        else if (row.own)
            (this->*row.own)(*data);
    }
}

// The flag remembers the last state asked for, and show() runs only on a change. The flags start
// false, so an object whose key is missing from the first snapshot gets no call and keeps the
// state it was built with.
void HudModule::track(bool& flag, bool on, const ObjectHandle& object) {
    if (flag == on) return;
    flag = on;
    show(object, on);
}

// ---- the rows, in the order the snapshot is read ----

void HudModule::xy(const Json& d) {
    bool bad = false;
    const std::string* ground = text(d, "xy", bad);
    AvatarControl* own = controller().ownAvatar()._thisPlayerScript.get();
    if (!ground || !own) return;
    // Two ground names share type 1. A name that matches none of these leaves the avatar's ground
    // type as it was, as does a missing key.
    if (*ground == "safe" || *ground == "pve") own->setGroundType(1);
    if (*ground == "base") own->setGroundType(2);
    if (*ground == "pvp") own->setGroundType(3);
}

void HudModule::tn(const Json& d) {
    Value v = any(d, "tn");
    if (!v.present) return;
    if (!v.json->is_object()) return logBad("tn", *v.json);
    const std::pair<const char*, ObjectHandle*> ticks[] = {
        {"t", &o.tickTrade}, {"c", &o.tickClan}, {"p", &o.tickParty}};
    for (const auto& [key, tick] : ticks) {
        // A missing or mistyped sub-key leaves its tick unchanged. For example {"t": 1, "p": 0}
        // shows the trade tick, hides the party tick and does not touch the clan tick.
        Value sub = number(*v.json, key);
        if (sub.present) show(*tick, sub.i == 1);
    }
}

void HudModule::n8(const Json& d) {
    Value v = number(d, "n8");
    if (v.bad) return;
    TestSocketIO& c = controller();
    // Only a change of presence switches the overlay, while the darkness below is set again by
    // each snapshot that carries the key.
    if (c.mode.classicNightBool != v.present) {
        c.mode.classicNightBool = v.present;
        show(c.objects().classicNight, v.present);
    }
    // The value becomes the alpha of a black overlay. The mask keeps the low eight bits, so 300 is
    // drawn as 44.
    if (v.present) setColor(o.classicNightSprite, Color::rgba8(0, 0, 0, v.i & 0xFF));
}

void HudModule::tickRate(const Json& d) {
    Value v = number(d, "y");
    if (v.bad) return;
    auto& display = controller().display;
    // Without the key both values return to 1. With it the tick rate follows the server, while the
    // movement factor is a fixed 2.5 whatever the number says.
    display.serverTickrate = v.present ? v.f : 1.0f;
    display.serverTickrateMovespeed = v.present ? 2.5f : 1.0f;
}

void HudModule::kP(const Json& d) {
    track(pumpkinKioskOpenBool, any(d, "kP").present, o.pumpkinKioskOpen);
}

void HudModule::plT(const Json& d) {
    Value v = number(d, "plT");
    if (v.bad) return;
    // The old flag has to be read before track() overwrites it. The countdown is set only when the
    // mode switches on, so later snapshots do not restart it.
    const bool was = plentyModeBool;
    track(plentyModeBool, v.present, o.plentyModeObj);
    if (v.present && !was)
        if (GameObject* t = o.plentyModeTime.get())
            if (auto* timer = t->get<timeToText>())
                timer->setSecondsLeft(v.i, false, true, true, "plenty");
}

void HudModule::sec(const Json& d) {
    const bool present = any(d, "sec").present;
    TestSocketIO& c = controller();
    // When the tips module exists it gets the presence on every snapshot and decides by itself
    // what to do.
    if (SecurityTips* tips = c.find<SecurityTips>()) return tips->hudSecurity(present);
    // Without the tips window only its panel opens and closes.
    const ObjectHandle& panel = c.objects().securityPanel;
    // The panel's own visibility serves as the remembered state, so the two timers are set once
    // per opening and not again at each snapshot.
    if (present && !isShown(panel)) {
        show(panel, true);
        c.timers.securityNextStageTime = 5;
        c.timers.securityNextStageTimer = 2;
    }
    if (!present && isShown(panel)) show(panel, false);
}

void HudModule::sBike(const Json& d) {
    Value v = number(d, "sBike");
    if (v.bad) return;
    track(joinBikeObjBool, v.present, o.joinBikeObj);
    if (v.present)
        setColor(o.joinBikeImage,
                 v.i == 1 ? Color::rgba8(0, 255, 25, 90) : Color::rgba8(255, 25, 0, 90));
}

void HudModule::bpR(const Json& d) {
    show(o.bpRedAlert, any(d, "bpR").present);
}
void HudModule::em(const Json& d) {
    show(o.openSmilesObj, any(d, "em").present);
}

void HudModule::d2(const Json& d) {
    Value v = number(d, "d2");
    if (v.bad) return;
    tutorBagCraft = v.present;
    // -1 stands for no id, which keeps an id of 0 usable.
    tutorBagCraftID = v.present ? v.i : -1;
}

namespace {
// Shared by both aura rows. The aura object follows the presence of the key, while its countdown
// follows the value: 12 shows the aura with "12", and 0 keeps the aura visible but hides the
// countdown.
void auraRow(const Json& d, std::string_view key, bool& flag, const ObjectHandle& obj,
             const ObjectHandle& cd, const ObjectHandle& cdText) {
    Value v = number(d, key);
    if (v.bad) return;
    if (flag != v.present) {
        flag = v.present;
        show(obj, v.present);
    }
    if (!v.present) return;
    show(cd, v.i >= 1);
    if (v.i >= 1) setText(cdText, decimal(v.i));
}
}  // namespace

void HudModule::spell6(const Json& d) {
    auraRow(d, "spell6", healingAuraBool, o.healingAuraObj, o.healingAuraCd, o.healingAuraCdText);
}
void HudModule::spell7(const Json& d) {
    auraRow(d, "spell7", armorAuraBool, o.armorAuraObj, o.armorAuraCd, o.armorAuraCdText);
}

void HudModule::pL(const Json& d) {
    show(o.pumpOpenLabObj, any(d, "pL").present);
}

void HudModule::battleCamera(const Json& d) {
    Value x = number(d, "camX"), y = number(d, "camY"), t = number(d, "bmT");
    // One mistyped key of the three stops the whole reader, so the camera is neither moved nor
    // released on half-read data.
    if (x.bad || y.bad || t.bad) return;
    TestSocketIO& c = controller();
    Camera* camera = c.mainCamera();
    // Both coordinates are needed: "camX" alone switches the battle camera off.
    if (x.present && y.present) {
        if (t.present) {
            // The label counts down by itself and is corrected only when it is more than 3 seconds
            // off. With 57 left locally, a server value of 55 is ignored, while 50 sets the label
            // to 50.
            if (GameObject* label = o.battleModeTimer.get())
                if (auto* timer = label->get<timeToText>();
                    timer && std::fabs(timer->getSecondsLeft() - t.f) > 3)
                    timer->setSecondsLeft(t.i, false, true, false, "");
            show(o.normalModeCanvas, false);
            show(o.battleModeCanvas, true);
        }
        // The offset and zoom are taken only on the step from following the player to the battle
        // view. Later coordinates have no effect until the camera has been released again.
        if (c.camera.cameraPlayerFollow) {
            c.camera.cameraPlayerFollow = false;
            c.camera.cameraOffset = {x.f, y.f};
            if (camera) camera->orthographicSize = 5.4f;
        }
        return;
    }
    // While the camera already follows the player there is nothing to undo. Otherwise the
    // canvases, the zoom and the offset are all put back together, with the zoom taken from
    // camScale.
    if (c.camera.cameraPlayerFollow) return;
    show(o.normalModeCanvas, true);
    show(o.battleModeCanvas, false);
    if (camera) camera->orthographicSize = c.camera.camScale;
    c.camera.cameraPlayerFollow = true;
    c.camera.cameraOffset = {0, 0};
}

void HudModule::lo(const Json& d) {
    show(o.limitedOffer2Alert, any(d, "lo").present);
}
void HudModule::tr(const Json& d) {
    show(o.travelBaseButtonObj, any(d, "tr").present);
}

void HudModule::as(const Json& d) {
    Value v = number(d, "as");
    if (v.bad) return;
    // Absence clears only the text; attackSwitchSeconds keeps its last number.
    if (!v.present) return setText(o.attackSwitchTimer, "");
    attackSwitchSeconds = v.i;
    const bool en = controller().language.currentLang == "EN";
    setText(o.attackSwitchTimer,
            std::string(en ? "Attack mode change in: " : "Смена режима атаки через: ") +
                minutesSecondsText(v.i));
}

void HudModule::dog(const Json& d) {
    // The id is kept when the key is missing, so ownPetID() goes on returning the last pet the
    // server named, or -1 before the first one.
    if (Value v = number(d, "dog"); v.present) dogID = v.i;
}

void HudModule::df(const Json& d) {
    if (WorldView* world = controller().find<WorldView>())
        world->setDarkTilesAround(any(d, "df").present);
}

void HudModule::joystick(const Json& d) {
    const bool present = any(d, "j").present;
    auto& control = controller().control;
    if (control.joystickShootingMode == present) return;
    control.joystickShootingMode = present;
    show(o.variableJoystickShooterObj, present);
    // The aim markers are hidden only at the moment the shooting stick is switched off, because an
    // unchanged mode has already returned above.
    if (!present)
        for (const ObjectHandle& marker : controller().objects().proj) show(marker, false);
}

void HudModule::mute(const Json& d) {
    track(muteChatStatusBool, any(d, "mute").present, o.muteChatStatusObj);
}

void HudModule::CH(const Json& d) {
    // A one-way switch: once a snapshot has carried the key, no later snapshot turns the rank
    // display off here.
    if (any(d, "CH").present) controller().display.chatSeeRank = true;
}

void HudModule::tut(const Json& d) {
    bool bad = false;
    const std::string* t = text(d, "tut", bad);
    if (bad) return;
    SharedDialogs& dialogs = controller().dialogs();
    // A missing key removes the pointer by sending empty texts. An unknown word matches none of
    // the lines below and leaves the pointer as it is.
    if (!t) return dialogs.tutorialPointer("", "");
    if (*t == "craft") dialogs.tutorialPointer("left", "craft");
    if (*t == "craft2") dialogs.tutorialPointer("left", "craft2");
    if (*t == "tr") dialogs.tutorialPointer("right", "travel1");
    if (*t == "tr2") dialogs.tutorialPointer("right", "travel2");
}

void HudModule::arenaRun(const Json& d) {
    // The meaning is inverted: the key blocks running in the arena and its absence allows it,
    // whatever value it carries. run2() treats "b2" the same way.
    controller().control.canRunArena = !any(d, "b").present;
}

// The first key found decides, in the order "ns0", "fp", "bed". A snapshot with both "fp" and
// "bed" selects icon 2, and one with none of them selects icon 0.
void HudModule::bagIcon(const Json& d) {
    SharedDialogs& dialogs = controller().dialogs();
    if (any(d, "ns0").present)
        dialogs.bagIconSet(1);
    else if (any(d, "fp").present)
        dialogs.bagIconSet(2);
    else if (any(d, "bed").present)
        dialogs.bagIconSet(3);
    else
        dialogs.bagIconSet(0);
}

void HudModule::root(const Json& d) {
    if (Value v = number(d, "root"); v.present) controller().mode.adminValue = v.i;
}

void HudModule::sO(const Json& d) {
    WorldView* world = controller().find<WorldView>();
    if (!world) return;
    bool bad = false;
    std::optional<int64_t> id = idKey(d, "sO", bad);
    if (bad) return;
    // No key means nothing is selected, whereas an id that is not listed, or whose visual has no
    // highlight yet, leaves the current selection in place.
    if (!id) return world->selectThisObject(nullptr);
    // The highlight is reached by position: it is the first child of the visual, which is the
    // first child of the listed container. Reordering those children would select the wrong
    // object.
    GameObject* container = world->listedObject(*id);
    GameObject* visual = container ? container->child(0) : nullptr;
    if (GameObject* highlight = visual ? visual->child(0) : nullptr)
        world->selectThisObject(highlight);
}

void HudModule::tp(const Json& d) {
    Value v = number(d, "tp");
    if (v.bad) return;
    show(o.teleportCDObj, v.present);
    // The fraction was cut off, so one is added to keep the count from showing 0 while time
    // remains: 4.3 becomes 4 and is shown as "5". The addition is done in 64 bits because the
    // largest 32-bit value plus one would overflow.
    if (v.present) setText(o.teleportCDText, decimal(int64_t{v.i} + 1));
}

void HudModule::ns(const Json& d) {
    Value v = number(d, "ns");
    if (v.bad) return;
    // Here a value of 0 hides the panel just as a missing key does, unlike the "tp" row, where 0
    // is still shown.
    show(o.nsTimeleftPanel, v.present && v.i != 0);
    if (v.present && v.i != 0) setText(o.nsTimeleftPanelText, decimal(v.i));
}

void HudModule::pump(const Json& d) {
    Value v = number(d, "pump");
    if (v.bad) return;
    show(o.pumpkinEventObj, v.present);
    if (v.present) setText(o.pumpkinEventTime, minutesSecondsText(v.i));
}

// Drives only the sale panel and its remaining time. The nearSale flag does not come from this key
// but from "shop" in the "dia" reader.
void HudModule::sale(const Json& d) {
    Value v = number(d, "sale");
    if (v.bad) return;
    show(o.saleObj, v.present);
    if (v.present) setText(o.saleTime, minutesSecondsText(v.i));
}

void HudModule::camp(const Json& d) {
    track(campButton, any(d, "camp").present, o.CampDetailsObj);
}
void HudModule::capt(const Json& d) {
    track(captButton, any(d, "capt").present, o.captureButtonObj);
}
void HudModule::run2(const Json& d) {
    controller().control.canRun = !any(d, "b2").present;
}

void HudModule::SetLayerRecursively(GameObject* obj, int layer) {
    // A matching name stops the descent, so neither the object nor its children change layer,
    // while its siblings are still visited.
    if (!obj || obj->name() == "pCol" || obj->name() == "hpList") return;
    obj->setLayer(layer);
    for (GameObject* child : obj->children()) SetLayerRecursively(child, layer);
}

void HudModule::vis(const Json& d) {
    Value v = number(d, "vis");
    const OwnAvatarView& own = controller().ownAvatar();
    GameObject* player = own.userPlayer.get();
    // Without an avatar the remembered layer stays as it was, so the next snapshot that has both
    // the key and an avatar applies the change.
    if (!v.present || !player) return;
    if (v.i == 1) {
        // 1 means layer 0 and any other number means layer 8. The remembered layer starts at -1,
        // so the first value is applied either way, and repeats skip the walk over the subtree.
        if (currentPlayerLayer == 0) return;
        SetLayerRecursively(player, 0);
        currentPlayerLayer = 0;
        // The avatar's own component, found on the avatar even before the registry kept it.
        if (controller().mode.isClassic)
            if (AvatarControl* control = own.control()) control->spawnToggle();
        return;
    }
    if (currentPlayerLayer == 8) return;
    SetLayerRecursively(player, 8);
    currentPlayerLayer = 8;
}

void HudModule::exp(const Json& d) {
    Value v = number(d, "exp");
    if (!v.present) return;
    const int r = controller().ownAvatar()._rank;
    const int t = r + 1;
    float u = 0;
    if (controller().mode.isClassic) {
        // For rank 3, t is 4 and the need is 50 * 4 - 50 = 150.
        u = static_cast<float>(50.0 * std::sqrt(static_cast<double>(t) * t) - 50.0);
    } else {
        // Starting with 60.0 keeps the products in double, so a high rank cannot overflow an int.
        // For rank 3 the base is 960 - 240 = 720, and 1.02 cubed raises it to about 764. An amount
        // of 382 then fills half of the bar.
        const float base = static_cast<float>(60.0 * t * t - 60.0 * t);
        u = base * static_cast<float>(std::pow(static_cast<double>(1.02f), r));
    }
    // The line pops up only when the amount differs from the last one. The bar below is redrawn
    // each time the key is read, because its length also depends on the rank.
    if (v.i != expLineLastValue) {
        show(controller().objects().expLineObj, true);
        controller().timers.expLineShowTime = 10;
        controller().timers.expLineObjBool = true;
        expLineLastValue = v.i;
    }
    // A need of 0 or less, or a negative amount, draws an empty bar.
    const float share = (u > 0 && v.i >= 0) ? static_cast<float>(v.i) / u : 0.0f;
    if (GameObject* line = o.expLineUI.get())
        line->transform().localScale.x = std::isfinite(share) ? share : 0.0f;
}

void HudModule::roll(const Json& d) {
    Value v = number(d, "roll");
    if (v.bad) return;
    show(o.rollCDObj, v.present);
    setInteractable(o.rollingButton, !v.present);
    // A negative value leaves the button blocked with an empty text. Otherwise one is added as in
    // the "tp" row, so 0 reads "1".
    if (v.present) setText(o.rollCDText, v.i < 0 ? "" : decimal(int64_t{v.i} + 1));
}

void HudModule::fch(const Json& d) {
    Value v = number(d, "fch");
    if (v.bad) return;
    auto paint = [this](const std::string& sprite) {
        for (const ObjectHandle* image : {&o.rollButtonImage, &o.rollCdButtonImage})
            if (GameObject* g = image->get())
                if (auto* img = g->get<ui::Image>()) img->sprite = sprite;
    };
    // The count is written at each snapshot, but the sprites of both images are changed only when
    // normalSpellRoll flips. Since it starts true, a first snapshot without the key changes
    // nothing.
    if (v.present) {
        setText(o.flipsAmount, decimal(v.i));
        if (normalSpellRoll) {
            normalSpellRoll = false;
            paint(chargeSpellSprite);
        }
        return;
    }
    if (!normalSpellRoll) {
        paint(normalSpellSprite);
        setText(o.flipsAmount, "");
        normalSpellRoll = true;
    }
}

void HudModule::interact(const Json& d) {
    bool bad = false;
    const std::string* dia = text(d, "dia", bad);
    if (bad) return;
    // Only the outer panel is hidden. The shop and wishes parts keep their state, and
    // wishesObjBool keeps matching it for the next comparison in track().
    if (!dia) return show(o.interactObj, false);
    const bool en = controller().language.currentLang == "EN";
    show(o.tutorialFirstQuest, any(d, "d1").present && !isShown(o.nQPanel));
    show(o.interactObj, true);
    setText(o.interactNPCName, *dia);
    const bool shop = any(d, "shop").present;
    show(o.interactShopObj, shop);
    if (shop) {
        setText(o.interactShopTitle, en ? "Shop" : "Магазин");
        // Undoes, for this snapshot, the reset made at the start of HUD(), again in both places.
        nearSale = true;
        if (ItemServices* items = controller().find<ItemServices>()) items->setNearSale(true);
    }
    const bool wish = any(d, "wish").present;
    if (wish) setText(o.interactWishesTitle, en ? "Wishes" : "Желания");
    track(wishesObjBool, wish, o.interactWishesObj);
}

void HudModule::callPet(const Json& d) {
    show(o.callPetQuickObj, any(d, "d").present);
}

void HudModule::weaponValues(const Json& d) {
    TestSocketIO::Weapon& w = controller().weapon;
    // The shot number only moves forward. If the local counter is at 12, a snapshot that still
    // says 10 is ignored and one that says 15 is taken. The other weapon values simply follow the
    // server and keep their last value when their key is missing, even if "s" itself is absent.
    if (Value s = number(d, "s"); s.present && s.i > w.shotID) w.shotID = s.i;
    if (Value di = number(d, "di"); di.present) w.weaponDistance = di.f;
    if (Value bu = number(d, "bu"); bu.present) w.ammo = bu.i;
    bool bad = false;
    if (const std::string* code = text(d, "w", bad)) w.WeaponOn = *code;
    // "mb" is not used.
    if (Value cd = number(d, "sCd"); cd.present) w.shotCD = cd.f;
}

void HudModule::clearTarget() {
    // The handle and the id are reset together, because target() relies on an id of -1 to mean
    // that there is no target.
    auto& s = controller().selection;
    s.selectedTarget = {};
    s.selectedTargetID = -1;
}

void HudModule::target(const Json& d) {
    bool bad = false;
    std::optional<int64_t> ti = idKey(d, "ti", bad);
    if (bad) return;
    auto& s = controller().selection;
    if (!ti) {
        if (s.selectedTargetID != -1) clearTarget();
        return;
    }
    if (*ti == -1) return clearTarget();
    const std::string* tt = text(d, "tt", bad);
    // Without a readable kind the id cannot be resolved, so the present target stays.
    if (!tt) return;
    WorldView* world = controller().find<WorldView>();
    if (*tt == "p") {
        // An avatar that is already selected is not looked up again, while an object is looked up
        // on each snapshot and the target is cleared once it is no longer listed.
        if (*ti == s.selectedTargetID) return;
        GameObject* avatar = world ? world->listedAvatar(*ti) : nullptr;
        if (!avatar) return clearTarget();
        s.selectedTarget = avatar->handle();
        s.selectedTargetID = *ti;
    } else if (*tt == "o") {
        GameObject* object = world ? world->listedObject(*ti) : nullptr;
        if (!object) return clearTarget();
        s.selectedTarget = object->handle();
        s.selectedTargetID = *ti;
    }
}

void HudModule::targetPanel(const Json& d) {
    bool bad = false;
    const std::string* title = text(d, "T", bad);
    if (bad) return;
    if (!title) return show(o.targetPanel, false);
    show(o.targetPanel, true);
    setText(o.targetPanelTitle, *title);
    Value hp = number(d, "tH"), max = number(d, "tM");
    // Both numbers are needed; with only one of them the old text and bar remain. For 30 of 120
    // the text is "30/120" and the fill 0.25, and a negative value counts as 0 in both.
    if (hp.present && max.present) {
        const int h = std::max(0, hp.i);
        setText(o.targetPanelHpValue, decimal(h) + "/" + decimal(max.i));
        // A maximum of 0 or less draws an empty bar.
        const float fill = max.f > 0 ? static_cast<float>(h) / max.f : 0.0f;
        if (GameObject* line = o.targetPanelHpLine.get())
            if (auto* image = line->get<ui::Image>()) image->setFillAmount(fill);
    }
    const std::pair<const char*, std::pair<ObjectHandle*, ObjectHandle*>> stats[] = {
        {"Ta", {&o.armorValue, &o.armorIcon}}, {"Td", {&o.dmgValue, &o.dmgIcon}}};
    for (const auto& [key, elements] : stats) {
        Value v = number(d, key);
        // Skips just this stat, so the other one is still updated. An absent stat, in contrast,
        // has its text emptied and its icon hidden.
        if (v.bad) continue;
        setText(*elements.first, v.present ? decimal(v.i) : "");
        show(*elements.second, v.present);
    }
}

void HudModule::cd(const Json& d) {
    Value v = number(d, "cd");
    if (v.bad) return;
    // The key's presence blocks the slot button, so a value of 0 still blocks it. cdTimeLeft keeps
    // its last number after the key has gone.
    setInteractable(o.quickSlotButton, !v.present);
    show(o.cdObj, v.present);
    if (v.present) cdTimeLeft = v.i;
}

}  // namespace rot::game
