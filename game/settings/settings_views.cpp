// The settings window's layout: a dimmed screen that closes it, the window with its header, the
// local options in the left column, the invitations, frame rate and zoom in the right one, and
// the auto-attack ticks (built by the pocket, their buttons here) along the bottom.
#include <string>

#include "game/hud/hud_module.h"
#include "game/settings/settings_window.h"
#include "game/test_socket_io.h"
#include "game/views/palette.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"
#include "platform/ui/ui_builder.h"

namespace rot::game {

namespace {
using ui::Anchor;
using ui::at;

using palette::kClear;
constexpr Color kBox = Color::rgba8(70, 76, 86);
constexpr Color kMark = Color::rgba8(120, 200, 90);
constexpr Color kHeaderText = Color::rgba8(43, 43, 43);
constexpr float kRow = 76;

ui::Label& sectionTitle(GameObject& parent, std::string name, std::string text, Vec2 at_) {
    ui::Label& l = ui::label(parent, std::move(name), std::move(text), 30, ui::Align::Left,
                             at(Anchor::TopLeft, at_, {660, 56}));
    l.bold = true;
    return l;
}

// A white rule between sections.
GameObject& rule(GameObject& parent, std::string name, Vec2 at_, float width) {
    return ui::image(parent, std::move(name), "", at(Anchor::TopLeft, at_, {width, 4}))
        .gameObject();
}
}  // namespace

void SettingsWindow::buildViews(GameObject& panels) {
    const SceneObjects& o = controller().objects();
    GameObject* holder = o.AttackSettingsPanel.get();
    if (!holder) return;
    // The holder covers the screen; the dimmed screen behind the window closes it.
    ui::place(*holder, ui::fill());
    if (auto* img = holder->get<ui::Image>()) {
        img->color = kClear;
        img->raycastTarget = false;
    }
    ui::Button& closeBg =
        ui::imageButton(*holder, "newSettingsCloseBg", "", ui::fill(), palette::kDim);
    closeBg.gameObject().setAsFirstSibling();
    newSettingsCloseBg = closeBg.gameObject().handle();

    ui::Image& bg1 =
        ui::image(*holder, "panelBg1", "", at(Anchor::Center, {0, 0}, {1500, 940}), {});
    GameObject& window = bg1.gameObject();
    window.setSiblingIndex(1);
    panelBg1 = window.handle();

    ui::Image& bg6 = ui::image(window, "panelBg6", "", at(Anchor::StretchTop, {0, 0}, {0, 90}), {});
    panelBg6 = bg6.gameObject().handle();
    ui::Label& title = ui::label(bg6.gameObject(), "notificationSettingsTitle", "Настройки", 40,
                                 ui::Align::Center);
    title.color = kHeaderText;
    title.bold = true;

    // One row per tick: the whole row is the button; the box holds the mark shown while on. The
    // invitation ticks' marks are the HUD's, which its snapshot switches: they move into the box.
    const HudModule* hud = controller().module<HudModule>();
    auto hudMark = [&](Tick t) -> GameObject* {
        if (!hud) return nullptr;
        if (t == Tick::Trade) return hud->o.tickTrade.get();
        if (t == Tick::Clan) return hud->o.tickClan.get();
        if (t == Tick::Party) return hud->o.tickParty.get();
        return nullptr;
    };
    auto tickRow = [&](GameObject& parent, Tick t, Vec2 where, const char* text) {
        const std::string n(tickName(t));
        ui::Button& row = ui::imageButton(parent, "tickButton" + n, "",
                                          at(Anchor::TopLeft, where, {660, kRow - 8}), kClear);
        GameObject& box =
            ui::panel(row.gameObject(), "tickBox" + n, at(Anchor::Left, {0, 0}, {56, 56}), kBox);
        GameObject* shared = hudMark(t);
        if (shared) {
            shared->setParent(&box, false);
            ui::place(*shared, ui::fill(9));
        }
        GameObject& mark = shared ? *shared : ui::panel(box, "tick" + n, ui::fill(9), kMark);
        if (!shared) mark.setActive(false);
        ui::Label& caption = ui::label(row.gameObject(), "tickTitle" + n, text, 28, ui::Align::Left,
                                       at(Anchor::Left, {76, 0}, {584, 60}));
        ticks_[static_cast<size_t>(t)] = {caption.gameObject().handle(), mark.handle(),
                                          row.gameObject().handle()};
    };

    // Left column: the local options (their captions are set at start-up).
    constexpr Tick kLocal[] = {Tick::Sounds,    Tick::FilterChat,    Tick::HideChat,
                               Tick::HideNames, Tick::HideBars,      Tick::TUI,
                               Tick::Coords,    Tick::DynamicCamera, Tick::OldRanks};
    float y = -120;
    for (Tick t : kLocal) {
        tickRow(window, t, {50, y}, "");
        y -= kRow;
    }

    // Right column: invitations, then the frame rate and the zoom.
    sectionTitle(window, "notificationTickesSettingsTitle",
                 "Разрешенные приглашения:", {790, -110});
    tickRow(window, Tick::Trade, {790, -170}, "Торговля");
    tickRow(window, Tick::Clan, {790, -170 - kRow}, "Клан");
    tickRow(window, Tick::Party, {790, -170 - 2 * kRow}, "Группа");
    panelBg2 = rule(window, "panelBg2", {790, -410}, 660).handle();
    sectionTitle(window, "performanceTickersSettingsTitle", "Производительность:", {790, -430});
    tickRow(window, Tick::Fps30, {790, -490}, "30 FPS");
    tickRow(window, Tick::Fps60, {790, -490 - kRow}, "60 FPS");
    panelBg3 = rule(window, "panelBg3", {790, -660}, 660).handle();
    ui::label(window, "settingCameraTitle", "Камера:", 30, ui::Align::Left,
              at(Anchor::TopLeft, {790, -680}, {660, 56}))
        .bold = true;
    const std::pair<ObjectHandle*, const char*> zooms[] = {
        {&settingCameraClose, "settingCameraClose"},
        {&settingCameraNormal, "settingCameraNormal"},
        {&settingCameraFar, "settingCameraFar"}};
    const char* zoomTexts[] = {"Близко", "Обычно", "Далеко"};
    for (size_t i = 0; i < 3; ++i) {
        ui::Button& b = ui::imageButton(
            window, zooms[i].second, "",
            at(Anchor::TopLeft, {790 + static_cast<float>(i) * 225, -745}, {205, 70}),
            palette::kGold);
        ui::label(b.gameObject(), std::string(zooms[i].second) + "Title", zoomTexts[i], 28,
                  ui::Align::Center);
        *zooms[i].first = b.gameObject().handle();
    }

    // Bottom: the auto-attack ticks the pocket built on the holder move into the window.
    panelBg5 = rule(window, "panelBg5", {50, -778}, 1400).handle();
    ui::label(window, "notificationAutoattackSettingsTitle", "Автоатака:", 30, ui::Align::Left,
              at(Anchor::BottomLeft, {30, 100}, {600, 50}))
        .bold = true;
    // Each tick's box and caption are one button over them, which asks the server.
    if (GameObject* autoAttack = holder->find("autoAttackTicks")) {
        autoAttack->setParent(&window, false);
        const std::pair<ObjectHandle*, const char*> buttons[] = {{&tickButtonAp, "tickButtonAp"},
                                                                 {&tickButtonAm, "tickButtonAm"},
                                                                 {&tickButtonAr, "tickButtonAr"}};
        for (size_t i = 0; i < 3; ++i)
            *buttons[i].first =
                ui::imageButton(*autoAttack, buttons[i].second, "",
                                at(Anchor::Left, {static_cast<float>(i) * 280, 0}, {266, 56}),
                                kClear)
                    .gameObject()
                    .handle();
    }

    // The open button, under the menu button.
    ui::Button& openButton =
        ui::imageButton(panels, "AttackSettingsOpen", "",
                        at(Anchor::TopRight, {-15, -165}, {90, 90}), palette::kGold);
    AttackSettingsOpen = openButton.gameObject().handle();
    AttackSettingsOpenTitle = ui::label(openButton.gameObject(), "AttackSettingsOpenTitle",
                                        "Настройки", 16, ui::Align::Center)
                                  .gameObject()
                                  .handle();
}

}  // namespace rot::game
