// The server's short notices: the notification rows ("notify"), the alert and ok lines
// ("showAlert", "showOk"), the notice box ("alertObj", shown for about 5 s after the last one) and
// "snd" (the pickup sounds, the zone caption, and the clan invitation and nickname refusal, which
// it hands to their windows). "pointer" is taken and ignored.
//
// Notification rows are made only while their list is shown (in classic mode): a row in a hidden
// list would never run out.
//
// A notice key that should be a text and is not ("e", "i", "t", "v", "text") counts as absent,
// with a log line; the rest of the notice still applies.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot::game {

class NoticesModule final : public GameModule {
  public:
    explicit NoticesModule(TestSocketIO& controller);
    std::string_view name() const override { return "notices"; }
    void buildViews(GameObject& panels) override;
    void bindEvents(EventBinder& binder) override;
    void run(Hook hook, float dt) override;

    // "notify": a plain notification for "e", else an item notification of "i" and "t".
    void notifyJson(const Json* data);
    // A row with the item's picture and a text / a row with a text alone, on top of the list.
    void newNotify(const std::string& itemName, const std::string& text);
    void newNotify2(const std::string& text);
    void showAlertTask(const Json* data);
    void showOkTask(const Json* data);
    void alertObjShow(const Json* data);
    void snd(const Json* data);

    // The notice box `alertObj` shows while its timer runs.
    float alertObjTimer = 0;
    bool alertObjBool = false;
    ObjectHandle zoneTypeText;

  private:
    void noticeObject();
    // The row for a new notification, or nullptr when there is no list or template.
    GameObject* newRow(const std::string& itemType);
    void zoneCaption(const std::string& zone);
};

// The text of `key`, or nullopt when it is absent or no text (the latter logged for `event`).
std::optional<std::string> noticeText(const Json& data, std::string_view key,
                                      std::string_view event);

}  // namespace rot::game
