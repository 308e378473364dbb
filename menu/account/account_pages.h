// The account panel: its four pages (main, registration, login, access key), the two key-hider
// overlays, the three key switches (a typed key, a saved-list row, a "profile" with "token"), the
// login with a login and password, the registration, and the "profile" event.
//
// Secrets: keys, passwords and codes never reach the log (each key is a log secret once read);
// the password fields and the typed key are masked and hold their text only until "profile"
// empties them; a shown key sits in its field only while its overlay is tapped away.
#pragma once

#include <span>
#include <string>

#include "menu/menu_window.h"
#include "platform/core/handle.h"
#include "platform/ui/input_field.h"

namespace rot::menu {

class AccountPages final : public MenuWindow {
  public:
    using MenuWindow::MenuWindow;
    std::string_view name() const override { return "account"; }
    void buildViews(const MenuViewPlaces& places) override;  // account_views.cpp
    std::span<const Caption> captions() const override;
    void bindButtons() override;
    void bindEvents(MenuEventBinder& binder) override;
    bool buttonClicked(std::string_view task, std::string_view string) override;
    void pageOpened(std::string_view page) override;

    enum class Page { Main, Save, Login, Key };
    // Shows one page and hides the other three.
    void showPage(Page page);
    void setPageShown(Page page, bool shown);
    // Both overlays shown again, and the keys under them taken out of their fields.
    void showKeyHiders();

    void ChangeKeyFunc();
    void login2();
    void registerAccount();
    void profile(const Json* data);
    // Writes the new key and reloads the menu scene (once per menu load).
    void switchKey(const std::string& key);

    // The panel's objects, by the names the Parts give them.
    ObjectHandle AccountPanel, AccountMain, AccountSave, AccountLogin, AccountKey;
    ObjectHandle characterID, AccountSaveButtonObj, AccountSaveButton, AccountProfileLogin;
    ObjectHandle AccountKeyButton, AccountLoginButton, InfoButton1;
    ObjectHandle RegisterButton, RegisterBackButton, LoginButton, LoginBackButton;
    ObjectHandle CurrentKey, FirstKey, ChangeKeyButton, AccountKeyBackButton;
    ObjectHandle keyHidderObj1, keyHidderObj2, keyHidderButton1, keyHidderButton2;
    Handle<ui::InputField> RegisterLogin, RegisterPass, RegisterPass2, LoginLogin, LoginPass,
        ChangeKey;

  private:
    ObjectHandle pageObject(Page page) const;
    void revealKey(const ObjectHandle& hider, const ObjectHandle& field, std::string_view setting);
};

}  // namespace rot::menu
