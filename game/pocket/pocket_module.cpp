/*
 * Shows the player's pocket on the screen: balance, gems, mail, the limited offer, quick slots,
 * hands, gear damage and auto-attack ticks. buildViews makes the widgets once and keeps handles to
 * them; each "pocket" snapshot is then split among small methods that write to those handles. Keys
 * are mostly read one by one, so a missing or wrong one leaves its own widget as it was. Item
 * entries all pass through readItem, which accepts an entry whole or not at all. Classic mode and
 * the other modes fill different slots, chosen by the controller's mode at each snapshot.
 */
#include "game/pocket/pocket_module.h"

#include <initializer_list>
#include <string>

#include "game/components/time_text.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

constexpr int kQuickSlotBase = 91;  // the classic quick slots' cells, 91..94
constexpr int kPocketSlot = 102;
const Color kBar = Color::rgba8(20, 24, 30, 200);
const Color kBadge = Color::rgba8(200, 40, 40);
const Color kOffer = Color::rgba8(210, 120, 30);
const Color kFillGood = Color::rgba8(117, 255, 210);
const Color kFillLow = Color::rgba8(193, 30, 21);

constexpr Caption kCaptions[] = {
    {"OfferDealBuyText", "Buy", "Купить"},
};

// An item record of the snapshot: "t" a text, the numbers of `numbers` numbers when present (0
// when absent), "u" a list when present. nullopt leaves the slot as it was: no "t" silently, a
// value of a wrong type with a line.
struct PocketItem {
    ItemRecord record;
    // Points into the snapshot and owns nothing, so it must be used before the handler returns.
    const Json* ups = nullptr;
};
// `numbers` names both what is read and what is checked. With {"a"}, a "tier" in the entry is
// neither copied nor able to refuse the item, whatever its type.
std::optional<PocketItem> readItem(const Json& e, std::string_view where,
                                   std::initializer_list<std::string_view> numbers) {
    // Logs the reason and yields nullopt, so a refusal is a single return. `where` tells the slots
    // apart in the log.
    const auto wrong = [&](std::string_view what) {
        log::warningWith([&] {
            return "[pocket] " + std::string(where) + ": " + std::string(what) +
                   "; the slot stays as it was";
        });
        return std::nullopt;
    };
    if (!e.is_object()) return wrong("not an object");
    if (!has(e, "t")) return std::nullopt;
    PocketItem item;
    std::optional<std::string> type = getString(e, "t");
    if (!type) return wrong("\"t\" is not a text");
    item.record.type = std::move(*type);
    // Set here so that a missing "a" reads as zero and not as the record's own default.
    item.record.a = 0;
    for (std::string_view key : numbers) {
        if (!has(e, key)) continue;
        const std::optional<int32_t> v = getInt(e, key);
        if (!v) return wrong("\"" + std::string(key) + "\" is not a number");
        if (key == "a") item.record.a = *v;
        if (key == "tier") item.record.tier = *v;
        if (key == "s") item.record.s = *v;
        if (key == "w") item.record.w = *v;
        if (key == "p") item.record.p = *v;
    }
    if (has(e, "u")) {
        // The key is known to exist at this point, so a null here can only mean a wrong type.
        item.ups = getArray(e, "u");
        if (!item.ups) return wrong("\"u\" is not a list");
    }
    return item;
}

// A missing holder gives an empty handle and no error; the event methods later test the slot they
// get from it and skip the drawing.
ObjectHandle slotIn(GameObject* holder, std::string name) {
    if (!holder) return {};
    ItemSlot* slot = makeItemSlot(*holder, std::move(name), ui::fill());
    return slot ? slot->gameObject().handle() : ObjectHandle{};
}

ObjectHandle text(GameObject& parent, const char* name, int size, ui::Align align,
                  const ui::Placement& placement) {
    return ui::label(parent, name, "", size, align, placement).gameObject().handle();
}

// A badge with its count inside.
ObjectHandle badge(GameObject& parent, const char* name, const char* count, ObjectHandle& text,
                   const ui::Placement& placement) {
    GameObject& b = ui::panel(parent, name, placement, kBadge);
    // The badge takes no presses, so one that lands on it is left to the button it covers.
    b.get<ui::Image>()->raycastTarget = false;
    ui::Label& label = ui::label(b, count, "", 26, ui::Align::Center);
    label.wrap = false;  // "9+" stays on one line
    text = label.gameObject().handle();
    // Hidden until a snapshot brings a mail count other than zero.
    b.setActive(false);
    return b.handle();
}

// Switches the picture alone and leaves its object active, so an icon in a layout column keeps its
// place while it is not drawn.
void setEnabledImage(const ObjectHandle& o, bool enabled) {
    if (GameObject* g = o.get())
        if (auto* image = g->get<ui::Image>()) image->setEnabled(enabled);
}

void setSprite(const ObjectHandle& o, const char* sprite) {
    if (GameObject* g = o.get())
        if (auto* image = g->get<ui::Image>()) image->sprite = sprite;
}
}  // namespace

PocketModule::PocketModule(TestSocketIO& controller) : GameModule(controller) {
    controller.provide<const PocketState>(state);
}

// Has to run before the first event, since the handlers only write to handles set here. The
// parents taken from the scene objects may be absent; the widgets under them are then skipped and
// their handles stay empty.
void PocketModule::buildViews(GameObject& panels) {
    TestSocketIO& c = controller();
    const SceneObjects& o = c.objects();
    GameObject& hud = ui::panel(panels, "PocketHud", ui::fill());

    // The top bar: balance, gems, mail.
    GameObject& bar =
        ui::panel(hud, "balanceBar", at(Anchor::TopRight, {-190, -12}, {620, 64}), kBar);
    bar.get<ui::Image>()->raycastTarget = false;
    ui::image(bar, "balanceIcon", "coin", at(Anchor::Left, {10, 0}, {44, 44})).raycastTarget =
        false;
    balanceText =
        text(bar, "balanceText", 30, ui::Align::Left, at(Anchor::Left, {62, 0}, {200, 56}));
    ui::image(bar, "gemsIcon", "gems", at(Anchor::Left, {270, 0}, {44, 44})).raycastTarget = false;
    GemsAmount =
        text(bar, "GemsAmount", 30, ui::Align::Left, at(Anchor::Left, {322, 0}, {150, 56}));
    GameObject& mailButton =
        ui::imageButton(bar, "MailButton", "mail", at(Anchor::Right, {-10, 0}, {56, 56}))
            .gameObject();
    MailButtonNew = badge(mailButton, "MailButtonNew", "mailAmount", mailAmount,
                          at(Anchor::TopRight, {10, 8}, {46, 34}));
    // The second mail entry, beside the main menu button.
    GameObject& mail2 = ui::panel(hud, "MailButton2", at(Anchor::TopLeft, {250, -14}, {40, 40}));
    MailButtonNew2 = badge(mail2, "MailButtonNew2", "mailAmount2", mailAmount2, ui::fill());

    // The limited offer's button, and the offer panel's holder (its window fills it).
    ui::Button& offerButton = ui::imageButton(hud, "OfferDealButtonObj", "",
                                              at(Anchor::TopLeft, {20, -120}, {220, 110}), kOffer);
    OfferDealText =
        text(offerButton.gameObject(), "OfferDealText", 26, ui::Align::Center, ui::fill(4));
    offerButton.gameObject().setActive(false);
    OfferDealButtonObj = offerButton.gameObject().handle();
    // Placed under `panels` and not under the HUD, so hiding one does not hide the other. The
    // handles go to the controller's shared panels, through which offer() reaches the time text
    // and the buy button.
    GameObject& offerPanel =
        ui::panel(panels, "OfferDealPanel", at(Anchor::Center, {0, 0}, {900, 560}), kBar);
    c.panels.OfferDealTimeLeft = text(offerPanel, "OfferDealTimeLeft", 30, ui::Align::Center,
                                      at(Anchor::Bottom, {0, 130}, {860, 60}));
    ui::Button& buy = ui::imageButton(offerPanel, "OfferDealBuy", "",
                                      at(Anchor::Bottom, {0, 30}, {300, 86}), kOffer);
    // The object's name matches the entry in kCaptions, which holds this label's text in both
    // languages; renaming one without the other would part them.
    ui::label(buy.gameObject(), "OfferDealBuyText", "Купить", 30, ui::Align::Center);
    c.panels.OfferDealBuy = buy.gameObject().handle();
    offerPanel.setActive(false);
    c.panels.OfferDealPanel = offerPanel.handle();

    // The pocket outside classic mode, in a group of normal mode.
    if (GameObject* normal = o.refForClassic[1].get()) {
        GameObject& holder =
            ui::panel(*normal, "quickItemSlot2Holder", at(Anchor::Bottom, {300, 40}, {110, 110}));
        quickItemSlot2 = slotIn(&holder, "quickItemSlot2");
    }
    // The classic quick slots and hands.
    if (GameObject* quick = o.QuickSlotsItemSlot.get())
        for (size_t k = 0; k < quickSlots.size(); ++k)
            quickSlots[k] = slotIn(quick->child(static_cast<long long>(k)),
                                   "QuickSlotItem" + std::to_string(k + 1));
    if (GameObject* handsHolder = o.classicAttackItemSlot.get()) {
        // The ring has a parent of its own, so hands() can hide it as a whole while the slot
        // beside it stays visible. The slot is added after it as a later child of the same holder.
        GameObject& fillObj = ui::panel(*handsHolder, "classicAttackFillObj", ui::fill(-8));
        ui::Image& ring = ui::image(fillObj, "classicAttackFill", "", ui::fill(), kFillGood);
        ring.fillMethod = ui::FillMethod::Radial360;
        ring.raycastTarget = false;
        classicAttackFill = ring.gameObject().handle();
        fillObj.setActive(false);
        classicAttackFillObj = fillObj.handle();
        classicAttackItemSlot = slotIn(handsHolder, "classicAttackSlot");
    }

    // The gear damage icons down the left side.
    GameObject& gear = ui::panel(hud, "gearDamage", at(Anchor::Left, {12, -170}, {64, 340}));
    auto& column = gear.add<ui::VerticalLayoutGroup>();
    column.spacing = 6;
    // Three lists run in step here: handles, names and the `nodmg` pictures. The order is weapon,
    // head, chest, pants, boots, and gearDamage picks its pictures by the same indexes, so a
    // change of order must be made in both places.
    ObjectHandle* icons[] = {&showDmgWeap, &showDmgHead, &showDmgChest, &showDmgPants,
                             &showDmgBoots};
    const char* names[] = {"showDmgWeap", "showDmgHead", "showDmgChest", "showDmgPants",
                           "showDmgBoots"};
    for (size_t i = 0; i < 5; ++i) {
        ui::Image& icon =
            ui::image(gear, names[i], nodmg[i], at(Anchor::TopLeft, {0, 0}, {64, 62}));
        icon.raycastTarget = false;
        // Only the image is off; the object stays in the column until gearDamage switches the
        // picture on.
        icon.setEnabled(false);
        *icons[i] = icon.gameObject().handle();
    }

    // The auto-attack ticks of the settings window.
    if (GameObject* settings = o.AttackSettingsPanel.get()) {
        GameObject& ticksGroup =
            ui::panel(*settings, "autoAttackTicks", at(Anchor::BottomLeft, {30, 30}, {840, 70}));
        // The order must match the two name lists below, because the loop joins handle, box and
        // title by index.
        const std::pair<ObjectHandle*, ObjectHandle*> rows[] = {
            {&tickAp, &tickTitleAp}, {&tickAm, &tickTitleAm}, {&tickAr, &tickTitleAr}};
        const char* tickNames[] = {"tickAp", "tickAm", "tickAr"};
        const char* titleNames[] = {"tickTitleAp", "tickTitleAm", "tickTitleAr"};
        for (size_t i = 0; i < 3; ++i) {
            // Columns start at 0, 280 and 560. A box is 56 wide and its title begins at x + 66 and
            // is 200 wide, so the last one ends at 826, inside the group's 840.
            const float x = static_cast<float>(i) * 280;
            GameObject& box = ui::panel(ticksGroup, std::string(tickNames[i]) + "Box",
                                        at(Anchor::Left, {x, 0}, {56, 56}), kBar);
            GameObject& mark = ui::panel(box, tickNames[i], ui::fill(8), kFillGood);
            // The box is always drawn; the mark inside it is the tick, hidden until a snapshot
            // sets it.
            mark.setActive(false);
            *rows[i].first = mark.handle();
            *rows[i].second = text(ticksGroup, titleNames[i], 28, ui::Align::Left,
                                   at(Anchor::Left, {x + 66, 0}, {200, 56}));
        }
    }
}

std::span<const Caption> PocketModule::captions() const {
    return kCaptions;
}

void PocketModule::bindEvents(EventBinder& b) {
    b.bind("pocket", [this](const Json* d) { pocket(d); });
    b.bind("playerAdded", [this](const Json* d) { playerAdded(d); });
}

std::optional<int> PocketModule::number(const Json& obj, std::string_view key) const {
    // An absent key and a wrong type both come back empty, so callers need one test; only the
    // wrong type is logged.
    if (std::optional<int32_t> v = getInt(obj, key)) return *v;
    if (has(obj, key))
        log::warningWith([&] {
            return "[pocket] \"" + std::string(key) + "\" is not a number; taken as absent";
        });
    return std::nullopt;
}

// Classic mode starts with its quick slots and hands empty and display-only.
void PocketModule::playerAdded(const Json* data) {
    // Only the presence of "classic" counts, not its value; without it the slots are left alone.
    if (!data || !has(*data, "classic")) return;
    TestSocketIO& c = controller();
    const auto displayOnly = [&](const ObjectHandle& o, const char* type) {
        if (ItemSlot* slot = itemSlotOf(o)) {
            slot->setData(c, ItemRecord::only(type, -1));
            slot->setDragAndDrop(false);
        }
    };
    for (const ObjectHandle& slot : quickSlots) displayOnly(slot, "emptyPocket");
    displayOnly(classicAttackItemSlot, "emptyHand");
}

// A snapshot may hold just some of the keys. With "m" 500 and "mail" 12, the balance reads 500,
// the badges read "9+" and the gems keep their last amount. The exception is gear damage, where a
// missing key counts as undamaged.
void PocketModule::pocket(const Json* data) {
    if (!data) return;
    const Json& d = *data;
    TestSocketIO& c = controller();
    if (std::optional<int> n = number(d, "mail")) mail(*n);
    if (std::optional<int> l = number(d, "l")) state.isLeader = *l == 1;
    if (std::optional<int> t = number(d, "dcct")) state.dailyClanTimeLeft = *t;
    if (std::optional<int> m = number(d, "m")) setText(balanceText, std::to_string(*m));
    if (std::optional<int> s = number(d, "of")) offer(*s);
    // Read at each snapshot, so the layout follows the current mode; only one of the two slot
    // methods runs.
    if (c.mode.isClassic) {
        classicSlots(d);
    } else {
        pocketSlot(d);
    }
    gearDamage(d);
    if (std::optional<int> g = number(d, "g")) setText(GemsAmount, std::to_string(*g));
    ticks(d);
}

void PocketModule::mail(int n) {
    // 0 gives an empty text, 7 gives "7" and 12 gives "9+". Both badges get the same text, and
    // both are hidden at 0.
    const std::string count = n == 0 ? std::string() : n <= 9 ? std::to_string(n) : "9+";
    setText(mailAmount, count);
    setText(mailAmount2, count);
    show(MailButtonNew, n != 0);
    show(MailButtonNew2, n != 0);
}

void PocketModule::offer(int seconds) {
    TestSocketIO& c = controller();
    // Buying needs at least one second left. At 0 the buy button goes, while the time texts and
    // the HUD button are still updated below.
    show(c.panels.OfferDealBuy, seconds >= 1);
    const std::string t = offerTimeText(seconds);
    const Language l = c.currentLanguage();
    const std::string sale = byLanguage(l, "Sale!", "Распродажа!");
    setText(c.panels.OfferDealTimeLeft,
            byLanguage(l, "The offer ends in: ", "Осталось времени: ") + t);
    setText(OfferDealText, sale + "\n" + t);
    show(OfferDealButtonObj, true);
}

void PocketModule::classicSlots(const Json& d) {
    TestSocketIO& c = controller();
    if (const Json* pl = getObject(d, "pl")) {
        // Holds until an entry proves otherwise. Four "empty" entries keep it true and hide the
        // group; three of them and a missing fourth make it false, so the group is shown. An
        // object without entries also counts as not empty.
        bool allEmpty = true;
        for (size_t k = 0; k < quickSlots.size(); ++k) {
            const std::string key = std::to_string(k);
            // Tested before it is indexed, so a missing key is never looked up in the constant
            // object.
            const Json* e = pl->contains(key) ? &(*pl)[key] : nullptr;
            // The cell follows from the entry's position and not from the data: key "2" belongs to
            // cell 93.
            const int cell = kQuickSlotBase + static_cast<int>(k);
            // A missing entry, or one that cannot be read, leaves its slot and is not empty.
            std::optional<PocketItem> item =
                e ? readItem(*e, "quick slot " + key, {"a"}) : std::nullopt;
            if (!item) {
                allEmpty = false;
                continue;
            }
            // May be null when the slot was not built. The entry is still judged, because the
            // group's visibility depends on the data and not on the widgets.
            ItemSlot* slot = itemSlotOf(quickSlots[k]);
            if (item->record.type == "empty") {
                if (slot) slot->setData(c, ItemRecord::only("emptyPocket", cell));
                continue;
            }
            allEmpty = false;
            item->record.slot = cell;
            if (slot) {
                slot->setData(c, item->record);
                if (item->ups) slot->setUps(item->ups);
            }
        }
        // The group's state is kept in the controller's mode, and `show` is called only when it
        // has to change. Both must be written together, or the next comparison would start from a
        // wrong state.
        const ObjectHandle& ref = c.objects().refForClassic[11];
        bool& shown = c.mode.refForClassic11Bool;
        if (allEmpty && shown) {
            show(ref, false);
            shown = false;
        } else if (!allEmpty && !shown) {
            show(ref, true);
            shown = true;
        }
    } else if (has(d, "pl")) {
        log::warning("[pocket] \"pl\" is not an object; the quick slots stay as they were");
    }
    // Handled apart from "pl", so a missing or unusable list of quick slots does not hold back the
    // hands.
    if (const Json* h = getObject(d, "h")) hands(*h);
}

void PocketModule::hands(const Json& h) {
    // "p" is listed so that a value that is no number refuses the whole entry; the whole number
    // stored in the record is not used, as the fraction is read again below.
    std::optional<PocketItem> item = readItem(h, "hands", {"a", "p"});
    if (!item) return;
    TestSocketIO& c = controller();
    ItemSlot* slot = itemSlotOf(classicAttackItemSlot);
    // The durability is a percentage with a fraction.
    const float p = getFloat(h, "p").value_or(0);
    // Written as a negated comparison so that NaN also lands here, along with an absent "p", which
    // reads as 0. Worn-out hands are shown like empty ones.
    if (item->record.type == "empty" || !(p >= 0.01f)) {
        show(classicAttackFillObj, false);
        if (slot) slot->setData(c, ItemRecord::only("emptyHand", -1));
        return;
    }
    show(classicAttackFillObj, true);
    if (GameObject* fill = classicAttackFill.get())
        if (auto* image = fill->get<ui::Image>()) {
            // The ring covers at most a quarter of the circle: 100 gives 0.25 and 50 gives 0.125.
            // The colour changes below 30, so exactly 30 is still the good one.
            image->setFillAmount(p / 100 * 0.25f);
            image->color = p >= 30 ? kFillGood : kFillLow;
        }
    // A fresh record with type and amount alone; the durability is shown by the ring and is not
    // passed to the slot.
    ItemRecord record = ItemRecord::only(item->record.type, -1);
    record.a = item->record.a;
    if (slot) {
        slot->setData(c, record);
        if (item->ups) slot->setUps(item->ups);
    }
}

void PocketModule::pocketSlot(const Json& d) {
    ItemSlot* slot = itemSlotOf(quickItemSlot2);
    // Done once, at the first snapshot outside classic mode, and before the item is read, so a
    // snapshot without an item still prepares the slot.
    if (!quickSlotSetUp) {
        if (slot) {
            slot->setDragAndDrop(false);
            slot->setQuickSlot();
        }
        quickSlotSetUp = true;
    }
    // The pocket's item has no object of its own: its keys lie at the top level of the snapshot,
    // next to "mail" and "m". Without "t" the slot is left as it was.
    std::optional<PocketItem> item = readItem(d, "pocket", {"tier", "s", "a", "w", "p"});
    if (!item || !slot) return;
    TestSocketIO& c = controller();
    if (item->record.type == "empty")
        return slot->setData(c, ItemRecord::only("emptyPocket", kPocketSlot));
    item->record.slot = kPocketSlot;
    slot->setData(c, item->record);
    if (item->ups) slot->setUps(item->ups);
}

// The pants have no key here, so their picture stays the undamaged one from buildViews, yet they
// appear and vanish with the rest. With only "dc" at 1, the chest gets its damaged picture, the
// other icons keep undamaged ones and all five are shown.
void PocketModule::gearDamage(const Json& d) {
    const ObjectHandle* icons[] = {&showDmgWeap, &showDmgHead, &showDmgChest, &showDmgBoots};
    const char* keys[] = {"dw", "dh", "dc", "db"};
    // Indexes into `dmg` and `nodmg`, which also hold the pants at 3; that is why the boots are 4
    // and not 3.
    const int pictures[] = {0, 1, 2, 4};
    bool any = false;
    for (size_t i = 0; i < 4; ++i) {
        // An empty optional is not equal to 1, so a missing or wrong key means undamaged and
        // clears an earlier mark.
        const bool damaged = number(d, keys[i]) == 1;
        any = any || damaged;
        setSprite(*icons[i], damaged ? dmg[pictures[i]] : nodmg[pictures[i]]);
    }
    for (const ObjectHandle* icon :
         {&showDmgWeap, &showDmgHead, &showDmgChest, &showDmgBoots, &showDmgPants})
        setEnabledImage(*icon, any);
}

void PocketModule::ticks(const Json& d) {
    const Language l = controller().currentLanguage();
    // The titles are written at every snapshot, so a changed language shows from the next one on;
    // the marks move only when their own key is present.
    setText(tickTitleAp, byLanguage(l, "Players", "Игроки"));
    setText(tickTitleAm, byLanguage(l, "Monsters", "Монстры"));
    setText(tickTitleAr, byLanguage(l, "On running", "При беге"));
    if (std::optional<int> v = number(d, "aa")) show(tickAp, *v == 1);
    if (std::optional<int> v = number(d, "aR")) show(tickAr, *v == 1);
    if (std::optional<int> v = number(d, "aM")) show(tickAm, *v == 1);
}

}  // namespace rot::game
