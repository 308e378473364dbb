// The mailbox: the parcels the server keeps for the player. "mail" redraws the window whole: the
// first nine parcels with a Collect button each (the button names the row's place, 0..8, not a
// parcel), the total, and the special offer with its countdown and buy button; "newMail" shows the
// new-mail tip for 20 s. The count badges belong to the pocket snapshot, the offer's badge to the
// HUD snapshot; the pocket's mail button asks for the window.
//
// A payload value of the wrong type is logged and leaves its element as drawn; the other keys of
// the event still apply.
#pragma once

#include <string>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social {

// Rows drawn of the parcel list.
inline constexpr int kMailRows = 9;
// Seconds the new-mail tip stays.
inline constexpr float kNewMailTipSeconds = 20;

class Mailbox final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "mailbox"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    void mail(const Json* data);
    void newMailAlert(const Json* data);
    // The task "openMail"; the window opens when the answer carries "open" 1.
    void openMail();

    float newMailTipTimer = 0;
    bool newMailTipBool = false;

    ObjectHandle MailButton, newMailTip, InventoryPanel;
    ObjectHandle MailPanel, MailCloseButton, MailButtonOpen, mailTitleText;
    ObjectHandle MailBoxPanel, MailButtonClose, mailboxContent, MailNoMail, Mail9MoreInfoText,
        tutorialCollectMail;
    ObjectHandle limitedOffer2Obj, limitedOffer2Title, limitedOffer2Item, limitedOffer2Timer,
        limitedOffer2Buy, limitedOffer2Price;

  private:
    void drawOffer(const Json& lo);
    void drawRows(const Json& list);
    // The Collect caption, by the language of the scene's start.
    std::string collectCaption() const;
};

}  // namespace rot::social
