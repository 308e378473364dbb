// The world map ("map") and the travel buttons. The server sends the location's picture size, its
// own size in world units and every marker; the window draws them on the map container, opens
// centred on the player and zooms in steps kept in the setting "mapScale". The "back to base"
// button asks for "tp"; the sector panel's buttons belong to the controller.
//
// Who writes what: this module owns the window, its markers' templates and `mapScale`. Main
// thread only.
#pragma once

#include <span>
#include <string>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace rot::activities {

class MapWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "world map"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void run(game::Hook hook, float dt) override;
    void bindEvents(game::EventBinder& binder) override;

    // "map": draws the window from the server's markers; nothing without data.
    void map(const Json* data);
    void openMap();
    void closeMap();
    // One zoom step in (+1) or out (-1), kept in the settings.
    void zoom(int direction);

    // A marker's point in the container's local space (origin at the picture's top-left, y up).
    Vec2 localPointOf(const GameObject& marker) const;

    ObjectHandle MapPanel, MapContainer, mapScrollRect, MapCoordsText, MapNameText, MapButton,
        MapPanelCloseButton, mapPlus, mapMinus, travelBaseButtonObj, travelBaseButton,
        travelBaseButtonTitle;
    float mapScale = 1.0f;

  private:
    // A marker from its template under the container at a local point.
    GameObject* marker(std::string_view templateName, Vec2 local);
    void applyScale();
    void center(const GameObject& player);

    Vec2 picture_{0, 0};  // "fx", "fy" of the last map
};

}  // namespace rot::activities
