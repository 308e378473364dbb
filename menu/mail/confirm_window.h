// The menu's own confirm window: a title, a description, Yes and No. The panel that opens it
// names a confirm type; accepting sends that type's request, for the five types the menu knows,
// and only while connected. Both buttons do nothing for 0.3 s after it opens, so the tap that
// opened it cannot answer it too.
#pragma once

#include <string>

#include "menu/menu_window.h"
#include "platform/core/handle.h"

namespace rot::menu {

class ConfirmWindow final : public MenuWindow {
  public:
    using MenuWindow::MenuWindow;
    std::string_view name() const override { return "confirm window"; }
    void buildViews(const MenuViewPlaces& places) override;
    void bindButtons() override;

    void CreateConfirmWindow(std::string_view title, std::string_view description,
                             std::string value, std::string type);
    void AcceptConfirmWindow();
    void CancelConfirmWindow();

    std::string ConfirmWindowTaskType;
    std::string ConfirmWindowTaskValue;  // always empty in the menu
    ObjectHandle ConfirmWindowPanel, ConfirmWindowTitle, ConfirmWindowDescription;
    ObjectHandle ConfirmWindowYesButton, ConfirmWindowNoButton, ConfirmWindowNoBackgroundButton;

    static constexpr float kGuardSeconds = 0.3f;

  private:
    bool guarded() const;
    void close();
};

}  // namespace rot::menu
