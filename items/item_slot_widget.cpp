/*
 * Draws item records in cells and passes taps on. The template builders make the object tree and
 * leave handles to its parts in the widget; setData then redraws them from a record, in an order
 * that matters: `b` before setUps, the old overlay removed before drawPicture, `type` before the
 * icon lookup. The selection frame and the craft counter are added and removed apart from setData,
 * so they outlast a redraw. A tap finds ItemSelection through the controller that the first
 * setData stored, so a cell that was never filled ignores taps.
 */
#include "items/item_slot_widget.h"

#include <algorithm>
#include <array>
#include <optional>

#include "game/smiles.h"
#include "game/test_socket_io.h"
#include "items/craft_window.h"
#include "items/drag_and_drop.h"
#include "items/icon_table.h"
#include "items/item_selection.h"
#include "platform/base/log.h"
#include "platform/core/engine.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

namespace {

using ui::Anchor;
using ui::at;

constexpr std::array<std::string_view, 7> kNeverSelected = {
    "empty", "emptyWeapon", "emptyBag", "emptyPocket", "emptyHead", "emptyChest", "emptyBoots"};

const Color kCell = Color::rgba8(52, 56, 48, 230);
const Color kBarGood = Color::rgba8(115, 135, 65, 255);
const Color kBarLow = Color::rgba8(135, 73, 65, 255);
const Color kUpgradeBackground = Color::rgba8(60, 60, 60, 255);
// Rarity 0 hides the background; 1..4 colour it (2 and 4 share one).
const std::array<Color, 5> kRarity = {Color{}, Color::rgba8(24, 181, 0), Color::rgba8(255, 89, 0),
                                      Color::rgba8(240, 0, 255), Color::rgba8(255, 89, 0)};

// Tiers outside 2..5 have no colour, and setData then leaves the marker off.
std::optional<Color> tierColor(int tier) {
    switch (tier) {
        case 2:
            return Color::rgba8(24, 181, 0, 255);
        case 3:
            return Color::rgba8(0, 133, 255, 255);
        case 4:
            return Color::rgba8(240, 0, 255, 255);
        case 5:
            return Color::rgba8(255, 89, 0, 255);
        default:
            return std::nullopt;
    }
}

ui::Image* imageOn(const ObjectHandle& h) {
    GameObject* o = h.get();
    return o ? o->get<ui::Image>() : nullptr;
}

// Converts icon units to canvas units: a picture 24 units wide becomes 24 * 4.8 = 115.2, exactly
// the side of a cell. The rotation is an angle and is not scaled.
void setIconRect(GameObject& o, Vec2 size, float rotation, Vec2 offset) {
    RectTransform& rt = o.rect();
    rt.sizeDelta = size * kIconUnit;
    rt.anchoredPosition = offset * kIconUnit;
    o.transform().localEuler.z = rotation;
}

// The button body has to stay the root's child 0, because select and setCraftDetails find it by
// that index to hang the frame and the counter on it.
GameObject& buildSlot(Engine& e) {
    GameObject& root = e.create("item_slot");
    root.rect().sizeDelta = {kCellSize, kCellSize};
    auto& widget = root.add<ItemSlotWidget>();
    root.add<Draggable>();
    root.add<DropZone>();
    auto& le = root.add<ui::LayoutElement>();
    le.preferredWidth = le.preferredHeight = kCellSize;
    // Cells rest where they are while one is dragged, so the list does not close the gap under
    // the finger.
    root.setTag(std::string(kDragRestTag));
    root.add<ui::CanvasGroup>();

    ui::Button& button = ui::imageButton(root, "OpenOptionsButton", "", ui::fill(), kCell);
    GameObject& body = button.gameObject();
    widget.OpenOptionsButton = body.handle();
    ui::Image& icon = ui::image(body, "icon", "", at(Anchor::Center, {0, 0}, {16, 16}));
    // The parts drawn over the button take no raycasts, so a tap on the picture still reaches the
    // button beneath.
    icon.raycastTarget = false;
    icon.setEnabled(false);
    widget.icon = icon.gameObject().handle();

    ui::Image& tierMark =
        ui::image(body, "tierIcon", "tierMark", at(Anchor::TopRight, {-6, -6}, {22, 22}));
    tierMark.raycastTarget = false;
    tierMark.setEnabled(false);
    widget.tierIcon = tierMark.gameObject().handle();

    GameObject& bar = ui::panel(body, "prochnostBar", at(Anchor::Left, {6, 0}, {10, 96}),
                                Color::rgba8(20, 20, 20, 200));
    bar.get<ui::Image>()->raycastTarget = false;
    ui::Image& fill = ui::image(bar, "prochnostBlue", "", ui::fill(), kBarGood);
    fill.raycastTarget = false;
    fill.gameObject().rect().pivot = {0.5f, 0};  // the fill grows from the bottom
    widget.prochnostBlue = fill.gameObject().handle();
    bar.setActive(false);
    widget.prochnostBar = bar.handle();

    GameObject& ups = ui::panel(body, "upIcons", at(Anchor::StretchBottom, {0, 4}, {-24, 26}));
    auto& row = ups.add<ui::HorizontalLayoutGroup>();
    row.spacing = 2;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    row.childAlignment = ui::Align::BottomLeft;
    ups.setActive(false);
    widget.upIcons = ups.handle();

    ui::Label& amount = ui::label(body, "amountText", "", 26, ui::Align::BottomRight, ui::fill(6));
    widget.amountText = amount.gameObject().handle();

    // The listener holds a Handle and not a raw pointer, so a click that comes after the widget is
    // gone finds nothing to call.
    button.onClick.addListener([h = Handle<ItemSlotWidget>(&widget)] {
        if (ItemSlotWidget* w = h.get()) w->tapped();
    });
    return root;
}

// One element of the upgrade row: its own image is the background, child 0's the picture.
GameObject& buildUpgradeElement(Engine& e) {
    GameObject& root = e.create("upElem");
    root.rect().sizeDelta = {24, 24};
    auto& bg = root.add<ui::Image>();
    bg.color = kUpgradeBackground;
    bg.raycastTarget = false;
    auto& le = root.add<ui::LayoutElement>();
    le.preferredWidth = le.preferredHeight = 24;
    // "upUnknown" is what remains visible when setUps meets a kind outside 1..24.
    ui::image(root, "picture", "upUnknown", ui::fill(2)).raycastTarget = false;
    return root;
}

GameObject& buildSelectionFrame(Engine& e) {
    GameObject& root = e.create("selected");
    root.rect().stretch();
    auto& frame = root.add<ui::Image>();
    frame.color = Color::rgba8(255, 214, 90, 110);
    // The frame covers the whole body; if it took raycasts, the selected cell could no longer be
    // tapped to clear the selection.
    frame.raycastTarget = false;
    return root;
}

GameObject& buildCraftCounter(Engine& e) {
    GameObject& root = e.create("craftNeed");
    root.rect().sizeDelta = {kCellSize, 40};
    ui::label(root, "count", "", 24, ui::Align::Center);
    return root;
}

}  // namespace

bool isNeverSelectedEmpty(std::string_view type) {
    for (std::string_view t : kNeverSelected)
        if (t == type) return true;
    return false;
}

// Has to run before cells are filled or selected: without the element template setUps draws no
// upgrades, and without the other two select and setCraftDetails add nothing.
void registerItemSlotTemplates(Engine& engine) {
    engine.registerTemplate(std::string(game::kItemSlotTemplate), buildSlot);
    engine.registerTemplate(std::string(kUpgradeElementTemplate), buildUpgradeElement);
    engine.registerTemplate(std::string(kSelectionFrameTemplate), buildSelectionFrame);
    engine.registerTemplate(std::string(kCraftCounterTemplate), buildCraftCounter);
}

ItemSlotWidget* slotWidgetOf(const ObjectHandle& object) {
    GameObject* o = object.get();
    return o ? o->get<ItemSlotWidget>() : nullptr;
}

// Redraws the whole cell from `r` and may be called any number of times. Each step first undoes
// what the previous record drew, so nothing of the old item stays behind.
void ItemSlotWidget::setData(game::TestSocketIO& sock, const game::ItemRecord& r, const Json* ups) {
    // 1. The controller is taken once.
    if (!goFound) {
        go = &sock;
        goFound = true;
    }
    // 2.
    b = r.b;
    // `b` is stored ahead of the other fields because setUps reads it for the untradable mark. A
    // record with neither mark nor upgrades hides the row instead.
    if (b > 0 || ups) {
        setUps(ups);
    } else if (upIconsEnabled) {
        if (GameObject* row = upIcons.get()) row->setActive(false);
        upIconsEnabled = false;
    }
    // 3.
    type = r.type;
    tier = r.tier;
    s = r.s;
    w = r.w;
    slot = r.slot;
    p = r.p;
    a = r.a;
    f = r.f;
    // 4.
    std::string amount = a > 1 ? std::to_string(a) : std::string();
    // Appended without a separator: a = 5 and f = 2 give "5F:2", a = 1 and f = 2 give just "F:2".
    if (f >= 1) amount += "F:" + std::to_string(f);
    if (GameObject* t = amountText.get())
        if (auto* label = t->get<ui::Label>()) label->setText(std::move(amount));
    // 5.
    if (GameObject* overlay = blueprintItem.get()) engine().destroy(*overlay);
    // The old overlay has to be gone before drawPicture, which stores a new one in this same
    // handle when the icon has an overlay.
    blueprintItem.reset();
    // 6.
    if (GameObject* bar = prochnostBar.get()) {
        bar->setActive(false);
        // A record with p = 0 still gets a bar when s is 0 and w is 1, and that bar is drawn
        // empty. Quick slots show none.
        if ((p > 0 || (s == 0 && w == 1)) && !isQuickSlot_) {
            bar->setActive(true);
            if (GameObject* fill = prochnostBlue.get()) {
                // p = 45 fills 0.45 of the bar in kBarGood; p = 30 already counts as low and fills
                // 0.3 in kBarLow.
                if (auto* img = fill->get<ui::Image>()) img->color = p > 30 ? kBarGood : kBarLow;
                // A durability outside 0..100 still draws inside the bar.
                fill->transform().localScale.y =
                    std::clamp(static_cast<float>(p) / 100.0f, 0.0f, 1.0f);
            }
        }
    }
    // 7.
    if (ui::Image* mark = imageOn(tierIcon)) {
        mark->setEnabled(false);
        if (const auto c = tierColor(tier); c && !isQuickSlot_) {
            mark->color = *c;
            mark->setEnabled(true);
        }
    }
    // 8-9.
    drawPicture();
}

// Draws the picture for `type`. Turn, offset and visibility are reset before the lookup, so a type
// without a row in the icon table leaves the cell without a picture, not with the previous one.
void ItemSlotWidget::drawPicture() {
    GameObject* pic = icon.get();
    if (!pic) return;
    auto* image = pic->get<ui::Image>();
    iconRotation = 0;
    iconOffset = {};
    pic->transform().localEuler.z = 0;
    pic->rect().anchoredPosition = {};
    pic->setLocalPosition({});
    if (image) image->setEnabled(false);
    const IconRow* row = findIcon(type);
    if (!row || !image) return;
    image->setEnabled(true);
    iconSize = row->size;
    iconRotation = row->rotation;
    iconOffset = row->offset;
    setIconRect(*pic, row->size, row->rotation, row->offset);
    // `smile` counts from 1 in the table, since 0 means the row has an ordinary picture: a value
    // of 3 asks for smilePicture(2).
    image->sprite =
        row->smile > 0 ? game::smilePicture(row->smile - 1) : std::string(row->pictureName());
    if (row->overlay.empty()) return;
    // The overlay: a copy of the picture as its child, with a picture of its own.
    GameObject& copy = engine().create("blueprintItem", pic);
    copy.rect() = pic->rect();
    copy.rect().anchorMin = copy.rect().anchorMax = {0.5f, 0.5f};
    // The copied offset is dropped because the overlay is a child and already moves with the
    // picture; keeping it would shift the overlay twice.
    copy.rect().anchoredPosition = {};
    copy.rect().sizeDelta = row->overlaySize * kIconUnit;
    copy.transform().localEuler = pic->transform().localEuler;
    copy.transform().localScale = {1, 1, 1};
    auto& over = copy.add<ui::Image>();
    over.color = image->color;
    over.raycastTarget = false;
    over.sprite = std::string(row->overlay);
    blueprintItem = copy.handle();
}

// Rebuilds the upgrade row. A null or non-list `ups` still switches the row on and leaves it empty
// except for the untradable mark, which depends on the `b` of the last setData.
void ItemSlotWidget::setUps(const Json* ups) {
    GameObject* row = upIcons.get();
    if (!row) return;
    // 1-2.
    if (!upIconsEnabled) {
        row->setActive(true);
        upIconsEnabled = true;
    }
    Engine& e = engine();
    e.destroyChildren(*row);
    // 3. Entries that are lists; a missing or non-numeric kind or rarity keeps the template's.
    if (ups && ups->is_array()) {
        for (const Json& entry : *ups) {
            if (!entry.is_array()) continue;
            GameObject* el = e.instantiate(upElemPrefab, row);
            // The remaining entries would need the same template, so one failure ends the loop.
            if (!el) break;
            // -1 stands for a number that is missing: it keeps the template's.
            const int kind = entry.size() > 0 ? asInt(entry[0]).value_or(-1) : -1;
            const int rarity = entry.size() > 1 ? asInt(entry[1]).value_or(-1) : -1;
            // [5, 3] draws "up5" on the colour kRarity[3], and [5, 0] the same picture without a
            // background. [40] and even an empty list keep "upUnknown" on the template's
            // background.
            if (kind >= 1 && kind <= 24)
                if (GameObject* pic = el->child(0))
                    if (auto* img = pic->get<ui::Image>())
                        img->sprite = "up" + std::to_string(kind);
            if (auto* bg = el->get<ui::Image>()) {
                bg->setEnabled(rarity != 0);
                // The range check also guards the array index; a rarity above 4 shows the
                // background in the template's colour.
                if (rarity >= 1 && rarity <= 4) bg->color = kRarity[static_cast<size_t>(rarity)];
            }
        }
    }
    // 4. The untradable mark closes the row.
    if (b >= 1) {
        if (GameObject* el = e.instantiate(upElemPrefab, row)) {
            if (GameObject* pic = el->child(0))
                if (auto* img = pic->get<ui::Image>()) img->sprite = "disabledTrade";
            if (auto* bg = el->get<ui::Image>()) bg->setEnabled(false);
        }
    }
}

// Switches both directions, dragging from the cell and dropping on it, whereas setDraggable leaves
// the drop side alone.
void ItemSlotWidget::setDragAndDrop(bool enabled) {
    setDraggable(enabled);
    if (auto* zone = gameObject().get<DropZone>()) zone->setEnabled(enabled);
}

void ItemSlotWidget::setDraggable(bool enabled) {
    if (auto* drag = gameObject().get<Draggable>()) drag->setEnabled(enabled);
}

// True only while both parts are on, so setDraggable(false) by itself makes this false.
bool ItemSlotWidget::dragAndDropEnabled() const {
    const auto* drag = gameObject().get<Draggable>();
    const auto* zone = gameObject().get<DropZone>();
    return drag && zone && drag->enabled() && zone->enabled();
}

// The first call creates the counter and later calls just rewrite its text, so have = 3 and need =
// 5 read "3 / 5". Without a body or the template nothing is drawn.
void ItemSlotWidget::setCraftDetails(int have, int need) {
    GameObject* body = gameObject().child(0);
    if (!craftNeedRef && body && engine().hasTemplate(craftNeedPrefab)) {
        if (GameObject* c = engine().instantiate(craftNeedPrefab, body)) {
            c->rect().anchoredPosition = {0, -48};
            c->transform().localScale = {1, 1, 1};
            craftNeedRef = c->handle();
        }
    }
    if (GameObject* c = craftNeedRef.get())
        if (GameObject* text = c->child(0))
            if (auto* label = text->get<ui::Label>())
                label->setText(std::to_string(have) + " / " + std::to_string(need));
}

void ItemSlotWidget::unsetCraftDetails() {
    if (GameObject* c = craftNeedRef.get()) engine().destroy(*c);
    // With the handle cleared, the next setCraftDetails builds a new counter.
    craftNeedRef.reset();
}

// In a craft list `slot` serves as the id of the craft item. The details are requested before the
// frame check, so selecting a cell that already has its frame asks again but adds no second frame.
void ItemSlotWidget::select() {
    if (isCraftList)
        if (game::TestSocketIO* c = go.get())
            if (auto* craft = c->module<CraftWindow>()) {
                craft->CraftItemID = slot;
                craft->getCraftItemDetails(slot);
            }
    GameObject* body = gameObject().child(0);
    if (selectedRef || !body || selected.empty() || !engine().hasTemplate(selected)) return;
    if (GameObject* frame = engine().instantiate(selected, body)) {
        frame->transform().localScale = {1, 1, 1};
        frame->setAsFirstSibling();  // drawn beneath the picture
        selectedRef = frame->handle();
    }
}

void ItemSlotWidget::unselect() {
    if (GameObject* frame = selectedRef.get()) engine().destroy(*frame);
    selectedRef.reset();
}

// Upgrades are not kept in the widget and so are not compared: two records that differ in "u"
// alone count as similar.
bool ItemSlotWidget::checkSimilarData(const game::ItemRecord& r) const {
    return r.type == type && r.tier == tier && r.s == s && r.a == a && r.w == w && r.slot == slot &&
           r.p == p && r.f == f && r.b == b;
}

// A selectable cell with a slot number of 0 or more goes to the selection. Any other, such as one
// with slot -1, asks for the description of its type.
void ItemSlotWidget::tapped() {
    game::TestSocketIO* c = go.get();
    ItemSelection* selection = c ? c->find<ItemSelection>() : nullptr;
    if (slot >= 0 && selectableSlot) {
        // Returns instead of falling through, so a quick slot with a number does not ask for a
        // description either.
        if (!goFound || isQuickSlot_ || !selection) return;
        selection->slotTapped(*this);
        return;
    }
    if (goFound && !type.empty() && selection) selection->ItemDesc(type);
}

}  // namespace rot::items
