// The server list's layout: the two tabs on the "play" page, the region chooser, and the preview
// avatar with the camera that draws it behind the canvas.
#include <string>

#include "game/player_preview.h"
#include "game/widgets.h"
#include "menu/menu_socket_io.h"
#include "menu/servers/server_list.h"
#include "menu/views/menu_view_kit.h"
#include "platform/core/engine.h"
#include "platform/draw/camera.h"
#include "platform/ui/ui_builder.h"

namespace rot::menu {

namespace {

using ui::Align;
using ui::Anchor;
using ui::at;

const Color kRow = Color::rgba8(44, 50, 46, 255);
const Color kSubButton = Color::rgba8(65, 171, 165, 255);
const Color kText = Color::rgba8(225, 230, 220, 255);

// The panel of both tabs, and where the preview avatar stands in the world below it.
constexpr Vec2 kTabsSize{820, 640};
constexpr Vec2 kTabsAt{-40, -150};
constexpr float kPreviewCameraSize = 2.0f;

ObjectHandle textAt(GameObject& parent, std::string name, std::string text, int size, Align align,
                    const ui::Placement& place) {
    ui::Label& l = ui::label(parent, std::move(name), std::move(text), size, align, place);
    l.color = kText;
    return l.gameObject().handle();
}

// A tab: the button with its image, a background image beside it and its title.
ObjectHandle tab(GameObject& parent, const std::string& name, const std::string& image,
                 const std::string& title, float x, ObjectHandle& imageOut, ObjectHandle& bgOut) {
    GameObject& bg = ui::panel(parent, image + "Bg", at(Anchor::TopLeft, {x, 0}, {400, 80}),
                               Color::rgba8(36, 36, 36));
    bgOut = bg.handle();
    ui::Button& b = ui::imageButton(bg, name, "", ui::fill(4), Color::rgba8(37, 37, 37));
    imageOut = b.gameObject().handle();
    textAt(b.gameObject(), title, "", 34, Align::Center, ui::fill(4));
    return b.gameObject().handle();
}

}  // namespace

void ServerList::buildViews(const MenuViewPlaces& places) {
    GameObject& tabs =
        ui::panel(places.playPage, "serverTabs", at(Anchor::TopRight, kTabsAt, kTabsSize));
    // Beneath the page's other panels: the account's windows open over it.
    tabs.setAsFirstSibling();
    tabCharacterButton = tab(tabs, "tabCharacterButton", "tabCharacterImage", "tabCharacterTitle",
                             10, tabCharacterImage, tabCharacterImageBg);
    tabServersButton = tab(tabs, "tabServersButton", "tabServersImage", "chooseServerText", 410,
                           tabServersImage, tabServersImageBg);
    chooseServerText = tabs.findDeep("chooseServerText")->handle();

    // The character: a note while no record is drawn; once one is, its frame (the avatar stands
    // behind it in the world).
    GameObject& character =
        ui::panel(tabs, "tabContentCharacter", at(Anchor::Top, {0, -90}, {800, 550}), kPanel);
    tabContentCharacter = character.handle();
    playerCharLoading =
        textAt(character, "playerCharLoading", "...", 40, Align::Center, ui::fill());
    GameObject& result = ui::panel(character, "playerCharResult", ui::fill());
    result.setActive(false);
    playerCharResult = result.handle();
    currentServerText2 = textAt(result, "currentServerText2", "", 30, Align::Top,
                                at(Anchor::Top, {0, -20}, {760, 50}));
    // The character shows through this part of the panel.
    if (auto* image = character.get<ui::Image>()) image->color.a = 0.35f;

    // The servers: the four server buttons, the rows of the normal servers, the region entry.
    GameObject& servers =
        ui::panel(tabs, "tabContentServers", at(Anchor::Top, {0, -90}, {800, 550}), kPanel);
    tabContentServers = servers.handle();
    currentServerText = textAt(servers, "currentServerText", "", 30, Align::Left,
                               at(Anchor::TopLeft, {20, -10}, {760, 50}));
    const char* numbers[kServerCount] = {"#1", "#2", "#3", "Classic"};
    for (int k = 0; k < kServerCount; ++k)
        serverButton[static_cast<size_t>(k)] =
            plainButton(servers, "serverButton" + std::to_string(k + 1), numbers[k],
                        at(Anchor::TopLeft, {20.0f + static_cast<float>(k) * 192, -70}, {180, 60}),
                        28)
                .handle();
    GameObject& list =
        ui::panel(servers, "tabServersList", at(Anchor::TopLeft, {20, -150}, {760, 300}));
    tabServersList = list.handle();
    for (int n = 1; n <= 3; ++n) {
        // Child 0 the text, child 1 the row's mark, child 2 the region sub-button.
        ui::Button& r = ui::imageButton(
            list, "serverRow" + std::to_string(n), "",
            at(Anchor::TopLeft, {0, -static_cast<float>(n - 1) * 100}, {760, 92}), kRow);
        textAt(r.gameObject(), "serverRowText", "", 28, Align::Left,
               at(Anchor::Left, {20, 0}, {560, 88}));
        ui::image(r.gameObject(), "serverRowMark", "", at(Anchor::Left, {0, 0}, {8, 92}), kAccent)
            .raycastTarget = false;
        ui::Button& sub = ui::imageButton(r.gameObject(), "serverRowRegion", "",
                                          at(Anchor::Right, {-12, 0}, {150, 64}), kSubButton);
        textAt(sub.gameObject(), "tabServersCurrentRegion", "", 28, Align::Center, ui::fill(4));
    }
    GameObject& change = ui::panel(servers, "ChangeRegion", at(Anchor::Bottom, {0, 20}, {760, 70}));
    ChangeRegion = change.handle();
    ChangeRegionButton =
        titledButton(change, "ChangeRegionButton", "ChangeRegionTitle", ui::fill(), 30).handle();
    game::setText(change.findDeep("ChangeRegionTitle")->handle(), "Сменить регион");

    // The region chooser: four region buttons, each with its ping.
    if (GameObject* panel = menu().objects().RegionsPanel.get()) {
        GameObject& shade = window(*panel, "RegionsWindow", {900, 560});
        GameObject& win = *shade.find("Window");
        textAt(win, "ChooseRegionTitle", "Выберите регион:", 38, Align::Center,
               at(Anchor::Top, {0, -20}, {800, 60}));
        for (int k = 0; k < kRegionCount; ++k) {
            const std::string code(kRegionCodes[static_cast<size_t>(k)]);
            GameObject& holder =
                ui::panel(win, "regionObj_" + code,
                          at(Anchor::Top, {0, -110.0f - static_cast<float>(k) * 105}, {800, 95}));
            regionObj[static_cast<size_t>(k)] = holder.handle();
            // The button's child 0 an image, child 1 the region's text.
            ui::Button& b = ui::imageButton(holder, "regionButton_" + code, "", ui::fill(),
                                            Color::rgba8(65, 171, 165));
            ui::panel(b.gameObject(), "regionButtonInner", ui::fill(4), Color::rgba8(28, 69, 65))
                .get<ui::Image>()
                ->raycastTarget = false;
            ui::label(b.gameObject(), "regionName_" + code, std::string(regionName(code)), 30,
                      Align::Left, at(Anchor::Left, {24, 0}, {500, 80}))
                .color = Color::rgba8(162, 255, 251);
            regionButton[static_cast<size_t>(k)] = b.gameObject().handle();
            regionPing[static_cast<size_t>(k)] =
                textAt(b.gameObject(), "regionPing_" + code, "", 28, Align::Right,
                       at(Anchor::Right, {-24, 0}, {240, 80}));
        }
    }

    // The preview: an avatar set up as a menu preview, drawn by a camera of its own behind the
    // canvas, standing where the character tab is.
    Engine& e = places.root.engine();
    if (!e.hasTemplate(std::string(game::kMenuPreviewTemplate))) return;
    GameObject& camera = e.create("menuPreviewCamera");
    auto& cam = camera.add<Camera>();
    cam.orthographicSize = kPreviewCameraSize;
    cam.background = kBackdrop;
    // The camera clears with the menu's backdrop colour, so the canvas's own backdrop steps aside
    // for the world behind it.
    if (GameObject* backdrop = places.root.find("Background"))
        if (auto* image = backdrop->get<ui::Image>()) image->color.a = 0;
    GameObject* avatar = e.instantiate(std::string(game::kMenuPreviewTemplate));
    if (!avatar) return;
    // The centre of the character tab, from the canvas's 1920 x 1080 into world units.
    const float unitsPerPixel = 2 * kPreviewCameraSize / 1080.0f;
    const float right = 1920 + kTabsAt.x - kTabsSize.x / 2 - 960;
    const float up = 540 - (-kTabsAt.y + 90 + 275);
    avatar->setLocalPosition({right * unitsPerPixel, up * unitsPerPixel - 0.3f, 0});
    avatar->setActive(false);
    previewAvatar = avatar->handle();
    _playerScript = avatar->getInChildren<game::PlayerPreview>(true);
}

}  // namespace rot::menu
