// The public chat's sending side: the chat input with its send confirmation, the chat rules a
// player accepts once per device, the two words the client keeps to itself ("traceView" shows the
// test marker, "bw" switches to the bed-wars server), the muted-chat button, and the smiles panel
// the "em" event fills. Other players' messages arrive in their player records, not here.
//
// Writer of its own fields only; the smile buttons are list rows, so their taps go through the
// controller's dispatcher (which keeps the smile click guard).
#pragma once

#include <array>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::social {

// Buttons of the smiles panel: smile ids 1..28 without 19..21.
inline constexpr int kSmileButtons = 25;
// The smile id of button k (0..24).
constexpr int smileIdOfButton(int k) {
    return k < 18 ? k + 1 : k + 4;
}

class PublicChat final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "public chat"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // The send button and the end of an edit: asks before sending a text that is not empty.
    void askToSend();
    // The confirmation's Yes: sends, or first shows the chat rules on a device that never
    // accepted them.
    void confirmYes();
    // Sends the input's text, or acts on one of the client's own words.
    void sendDefaultMessage();
    // "em": the smiles the player owns drawn opaque, the others faded; every button re-armed.
    void openSmilesJson(const Json* data);

    ObjectHandle chatMessageInput, inputMessagePlaceholder, sendChatMessageButton;
    ObjectHandle confirmChatSendObj, confirmChatSendText, confirmChatSendYes,
        confirmChatSendYesText, confirmChatSendNo, confirmChatSendNoText;
    ObjectHandle muteChatStatusButton;
    ObjectHandle openSmilesButton, openSmilesPanel, openSmilesList, openSmilesClose;
    std::array<ObjectHandle, kSmileButtons> smilesButton;  // the rows' objects

  private:
    std::string inputText() const;
};

}  // namespace rot::social
