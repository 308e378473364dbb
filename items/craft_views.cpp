// The craft panel's layout and the captions set at start-up.
#include <string>

#include "game/components/item_slot.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "items/craft_window.h"
#include "platform/core/engine.h"
#include "platform/ui/input_field.h"
#include "platform/ui/layout.h"
#include "platform/ui/ui_builder.h"

namespace rot::items {

namespace {

using game::Caption;
using ui::Align;
using ui::Anchor;
using ui::at;

const Color kWindow = Color::rgba8(30, 33, 28, 245);
const Color kArea = Color::rgba8(44, 48, 40, 255);
const Color kButton = Color::rgba8(148, 111, 24);
const Color kCaption = Color::rgba8(208, 217, 193);
const Color kEmptyCell = Color::rgba8(60, 64, 56, 255);

// English only: in Russian the panel's own texts stay.
constexpr Caption kCaptions[] = {
    {"craftTitleText", "Create Items", nullptr},
    {"craftCreateButtonText", "Create with resources", nullptr},
    {"craftByGrimcoinText", "or", nullptr},
};

// The layout group and the size sum in buildViews both read these two, so the rect fits the
// columns exactly: eight cells plus 7 gaps of 6, which is 42.
constexpr int kColumns = 8;
constexpr float kGap = 6;

// The fixed column count makes the children wrap after eight cells. Children take their places in
// the order they are added, so the k-th child of two grids with the same placement lands on the
// same spot.
GameObject& grid(GameObject& parent, std::string name, const ui::Placement& place) {
    GameObject& o = ui::panel(parent, std::move(name), place);
    auto& g = o.add<ui::GridLayoutGroup>();
    g.cellSize = {kCellSize, kCellSize};
    g.spacing = {kGap, kGap};
    g.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = kColumns;
    return o;
}

// Makes a slot that only shows an item, with dragging switched off. The handle is empty when
// makeItemSlot gives something other than an ItemSlotWidget, which is why the window code checks
// each cell before it uses it.
Handle<ItemSlotWidget> displayCell(GameObject& parent, std::string name,
                                   const ui::Placement& place) {
    auto* cell = dynamic_cast<ItemSlotWidget*>(game::makeItemSlot(parent, std::move(name), place));
    if (!cell) return {};
    cell->setDragAndDrop(false);
    return cell;
}

// The text sits in a child label with a name of its own, because kCaptions refers to
// craftCreateButtonText by name and not through a handle.
GameObject& captionButton(GameObject& parent, std::string name, std::string textName,
                          std::string text, const ui::Placement& place) {
    ui::Button& b = ui::imageButton(parent, std::move(name), "", place, kButton);
    ui::label(b.gameObject(), std::move(textName), std::move(text), 28, Align::Center, ui::fill(4))
        .color = kCaption;
    return b.gameObject();
}

}  // namespace

// The span points at a constant array with static storage, so it stays valid after the call.
std::span<const Caption> CraftWindow::captions() const {
    return kCaptions;
}

// Builds the objects and stores their handles in the fields. The order of children matters, as the
// window code reaches some by index: child 0 of a background is its empty picture, child 0 of the
// take block is the price, child 1 of a tab is the caption. A child added in front of one of these
// would receive its changes instead.
void CraftWindow::buildViews(GameObject& panels) {
    // The open button sits on the HUD beside the bag button.
    craftButton =
        ui::imageButton(panels, "craftButton", "craftIcon",
                        at(Anchor::BottomRight, {-410, 60}, {120, 120}), Color::rgba8(120, 150, 90))
            .gameObject()
            .handle();

    // Apart from craftButton, everything built below hangs under this object, so showing or hiding
    // CraftPanel covers the whole window and leaves the open button alone.
    GameObject& craft =
        ui::panel(panels, "CraftPanel", at(Anchor::Center, {0, 110}, {1600, 780}), kWindow);
    CraftPanel = craft.handle();
    // This object name appears in kCaptions too, so the two have to be changed together.
    ui::label(craft, "craftTitleText", "Создание предметов", 40, Align::Center,
              at(Anchor::Top, {0, -12}, {700, 60}))
        .color = kCaption;

    // The tabs: the button is its own painted object; its second child is the caption.
    GameObject& tab1 =
        game::tabButton(craft, "CraftCat1Obj", "", at(Anchor::TopLeft, {30, -78}, {300, 70}));
    GameObject& tab2 =
        game::tabButton(craft, "CraftCat2Obj", "", at(Anchor::TopLeft, {345, -78}, {300, 70}));
    // Both names of a tab hold the same handle: the window code enables and disables the button
    // through CraftCat1Obj, and binds the click and sets the caption through CraftCat1.
    CraftCat1Obj = CraftCat1 = tab1.handle();
    CraftCat2Obj = CraftCat2 = tab2.handle();

    // The grid: the cells over their backgrounds, each background's first child the empty picture.
    const float gridW = kColumns * kCellSize + (kColumns - 1) * kGap;
    // Five rows of eight columns give the 40 of kRecipeCells. The 5 and the 4 gaps between the
    // rows are written out, so a change of the cell count or of kColumns has to be carried over
    // here.
    const float gridH = 5 * kCellSize + 4 * kGap;
    const ui::Placement gridPlace = at(Anchor::TopLeft, {30, -160}, {gridW, gridH});
    // Made before the cells, because a later sibling lies on top; with the order swapped the
    // backgrounds would cover the recipes.
    GameObject& backs = grid(craft, "CraftListBackground", gridPlace);
    CraftListBackground = backs.handle();
    GameObject& cells = grid(craft, "CraftList", gridPlace);
    CraftList = cells.handle();
    for (int k = 0; k < kRecipeCells; ++k) {
        GameObject& back = ui::panel(backs, "bg" + std::to_string(k),
                                     at(Anchor::Center, {0, 0}, {kCellSize, kCellSize}), kArea);
        // Neither the background nor its picture takes raycasts, so they don't catch a pointer
        // meant for a cell.
        back.get<ui::Image>()->raycastTarget = false;
        ui::image(back, "emptyCell", "", ui::fill(8), kEmptyCell).raycastTarget = false;
        // The index k ties the pair together: craftList hides the empty picture of
        // backgroundCells[k] once it has used recipeCells[k] for a recipe.
        backgroundCells[k] = back.handle();
        recipeCells[k] = displayCell(cells, "recipe" + std::to_string(k),
                                     at(Anchor::Center, {0, 0}, {kCellSize, kCellSize}));
    }

    // The details of the chosen recipe, right of the grid.
    GameObject& details =
        ui::panel(craft, "CraftCraftRecipe", at(Anchor::TopRight, {-30, -78}, {560, 680}), kArea);
    CraftCraftRecipe = details.handle();
    resultCell =
        displayCell(details, "new_slot", at(Anchor::TopLeft, {20, -20}, {kCellSize, kCellSize}));
    CraftCraftRecipeName = ui::label(details, "CraftCraftRecipeName", "", 32, Align::Left,
                                     at(Anchor::TopLeft, {150, -30}, {390, 100}))
                               .gameObject()
                               .handle();
    CraftCraftRecipeDescription =
        ui::label(details, "CraftCraftRecipeDescription", "", 24, Align::TopLeft,
                  at(Anchor::TopLeft, {20, -150}, {520, 150}))
            .gameObject()
            .handle();
    GameObject& resources = ui::panel(details, "CraftCraftRecipeRecipeList",
                                      at(Anchor::TopLeft, {20, -310}, {520, 140}));
    CraftCraftRecipeRecipeList = resources.handle();
    // The cells stand 170 apart starting at 20, so the three begin at x 20, 190 and 360 of the 520
    // wide block.
    for (int k = 0; k < kResourceCells; ++k)
        resourceCells[k] = displayCell(
            resources, "resource" + std::to_string(k),
            at(Anchor::TopLeft, {static_cast<float>(k) * 170 + 20, 0}, {kCellSize, kCellSize}));

    // Two blocks shown from rank 3 on (their content belongs to the window's art).
    craftOptional1 =
        ui::panel(details, "craftOptional1", at(Anchor::TopLeft, {20, -438}, {250, 6}), kButton)
            .handle();
    craftOptional2 =
        ui::panel(details, "craftOptional2", at(Anchor::TopRight, {-20, -438}, {250, 6}), kButton)
            .handle();

    // The title and the field share this parent, so one show or hide by rank covers both.
    GameObject& amount =
        ui::panel(details, "craftAmountObj", at(Anchor::TopLeft, {20, -448}, {520, 56}));
    craftAmountObj = amount.handle();
    ui::label(amount, "craftAmountTitle", "x", 30, Align::Center,
              at(Anchor::Left, {0, 0}, {40, 60}));
    ui::InputField& field =
        ui::inputField(amount, "craftAmountInputField", "", at(Anchor::Left, {50, 0}, {160, 60}));
    // createOrTake reads this text even while the field is hidden, so a player whose rank doesn't
    // show the field sends an amount of 1.
    field.setText("1");
    craftAmountInputField = field.gameObject().handle();

    CraftCreateButton =
        captionButton(details, "CraftCreateButton", "craftCreateButtonText", "Создать из ресурсов",
                      at(Anchor::Bottom, {0, 100}, {520, 66}))
            .handle();
    GameObject& buy =
        ui::panel(details, "CraftCraftRecipeBuy", at(Anchor::Bottom, {0, 14}, {520, 76}));
    CraftCraftRecipeBuy = buy.handle();
    ui::label(buy, "craftByGrimcoinText", "или", 28, Align::Center,
              at(Anchor::Left, {0, 0}, {80, 70}))
        .color = kCaption;
    // The take block's button: its first child shows the price, the price icons follow, and
    // the clickable part lies over them.
    GameObject& take = ui::panel(details, "CraftCraftRecipeTake",
                                 at(Anchor::Bottom, {40, 18}, {300, 68}), kButton);
    // The take block is a sibling of the buy block, not its child, so each has to be shown and
    // hidden by its own call.
    CraftCraftRecipeTake = take.handle();
    ui::label(take, "CraftTakePrice", "", 30, Align::Center, ui::fill(4)).color = kCaption;
    // Both icons have the same place at the right edge; drawPrice shows one and hides the other.
    justBuyGem = ui::image(take, "justBuyGem", "gemIcon", at(Anchor::Right, {-10, 0}, {48, 48}))
                     .gameObject()
                     .handle();
    justBuyGrimcoin =
        ui::image(take, "justBuyGrimcoin", "grimcoinIcon", at(Anchor::Right, {-10, 0}, {48, 48}))
            .gameObject()
            .handle();
    // Alpha 0 keeps the button's own image invisible, so the price and icon beneath stay readable
    // while the full 300 by 68 block takes the click.
    CraftTakeButton = ui::imageButton(take, "CraftTakeButton", "", ui::fill(), Color{0, 0, 0, 0})
                          .gameObject()
                          .handle();
    // Both stay hidden until drawPrice gets a recipe with a price of 1 or more.
    game::show(CraftCraftRecipeBuy, false);
    game::show(CraftCraftRecipeTake, false);

    CraftPanelCloseButton = captionButton(craft, "CraftPanelCloseButton", "CraftPanelCloseText",
                                          "X", at(Anchor::TopRight, {-20, -15}, {70, 70}))
                                .handle();
    // Switched off last, with its children already built; craftList turns it on when a recipe list
    // arrives.
    craft.setActive(false);
}

}  // namespace rot::items
