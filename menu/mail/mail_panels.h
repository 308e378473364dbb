// The e-mail panels: the lobby's "mail" event shows the panel of the account's binding state
// (no address, code sent, waiting period, bound, key-reset code sent) and the unlink process; the
// panels' inputs and buttons send the player's address, codes and decisions; key recovery asks
// for the key by the bound address; "popup" shows the lobby's own texts.
//
// Server text is untrusted: a value of the wrong type is logged and taken as absent, numbers are
// read by the shared rule, and the address the server echoes is drawn as written.
#pragma once

#include "menu/menu_window.h"
#include "platform/core/handle.h"
#include "platform/ui/input_field.h"

namespace rot::menu {

class MailPanels final : public MenuWindow {
  public:
    using MenuWindow::MenuWindow;
    std::string_view name() const override { return "e-mail"; }
    void buildViews(const MenuViewPlaces& places) override;  // mail_views.cpp
    std::span<const Caption> captions() const override;
    void bindButtons() override;
    void bindEvents(MenuEventBinder& binder) override;
    void keepAliveTick() override;

    void mailJson(const Json* data);
    void popupFromServer(const Json* data);
    void showRecoverPanel(bool shown);

    ObjectHandle saveMailPanel, saveMailSave;
    ObjectHandle confirmMailPanel, confirmMailButton, confirmMailCancel;
    ObjectHandle delayMailPanel, delayMailTitle, delayMailTime, delayMailCancel, emailDelaySign;
    ObjectHandle mailOptionsPanel, mailOptionsReset, mailOptionsResetMail, recentKeyChangeInfo,
        recentKeyChangeInfoText;
    ObjectHandle resetConfirmPanel, resetConfirmButton, resetConfirmCancel;
    ObjectHandle mailResetProcessPanel, mailResetProcessTimer, mailResetProcessCancel;
    ObjectHandle recoverKeyPanel, recoverKeyButton, recoverMailBack, recoverButton2, recoverKeyOpen;
    Handle<ui::InputField> saveMailInput, confirmMailInput, resetConfirmInput, recoverKeyInput;

  private:
    // An input's request, or its popup when the input is empty.
    void sendInput(const Handle<ui::InputField>& input, const Caption& whenEmpty,
                   std::string_view event, std::string_view key, bool withLang);
    void applyPanelCaptions(std::span<const Caption> captions);
};

}  // namespace rot::menu
