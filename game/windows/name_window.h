// The name-entry window: the player types a new nickname or the name of a new clan. Saving sends
// the typed text, connected or not, and leaves the window open; a refused name comes back as a
// "snd" notice and shows in its text ErrorNickname. The typed text goes into the request as a JSON
// string, so quotes, backslashes and control characters are escaped.
#pragma once

#include "game/game_module.h"
#include "game/name_entry.h"
#include "platform/core/handle.h"

namespace rot::game {

class NameWindow final : public GameModule, public NameEntry {
  public:
    explicit NameWindow(TestSocketIO& controller);
    std::string_view name() const override { return "name window"; }
    void buildViews(GameObject& panels) override;
    void run(Hook hook, float dt) override;

    void saveNicknameOpen(std::string_view type) override;
    // "saveNickname" {"name": the typed text}.
    void saveNickname();
    // "createClan" {"name": the typed text}.
    void addClan();

    ObjectHandle CreateClanTitleText;
    ObjectHandle saveNicknamePanel, saveNicknameText, saveNicknameInputField,
        saveNicknameInputPlaceholder, saveNicknameSaveTitle, saveNicknameSaveButton,
        saveNicknameClose, ErrorNickname;

  private:
    std::string typed() const;
};

}  // namespace rot::game
