// The raffle: the server awards a prize by chance and the client presents it as a reel of five
// prize slots that runs fast, slows down, puts the real prize in among the decoys once it is slow
// and stops with it just past the middle; 2 s later the item information window says the prize
// went to the mailbox. The reel moves by fixed amounts per fixed step, in the layout's units.
#pragma once

#include <array>
#include <string>

#include "game/game_module.h"
#include "platform/base/json.h"
#include "platform/core/handle.h"

namespace rot {
class RandomSource;
}

namespace rot::activities {

inline constexpr int kReelSlots = 5;

// A decoy prize of the reel, from r in [0, 20] and a source for its amount.
struct RafflePrize {
    std::string type;
    int amount = 0;
};
RafflePrize raffleDecoy(float r, RandomSource& random);

class RaffleWindow final : public game::GameModule {
  public:
    using GameModule::GameModule;
    std::string_view name() const override { return "raffle"; }
    void buildViews(GameObject& panels) override;
    std::span<const game::Caption> captions() const override;
    void bindEvents(game::EventBinder& binder) override;
    void run(game::Hook hook, float dt) override;

    // "raffle" {"t": type, "a": amount}.
    void raffle(const Json* data);
    void startRaffle(std::string type, int amount);
    // One fixed step of the reel, or of the countdown to the result once it stopped.
    void step(float dt);

    std::string _rafflePrizeType = "empty";
    int _rafflePrizeAmount = 0;
    float raffleTime = 0;
    int raffleElemNum = -1;
    bool raffleGoes = false;
    bool raffleDone = false;
    float _raffleToEnd = 0;

    ObjectHandle raffleWindowObj, raffleObj, raffle2Obj;
    ObjectHandle placementRaffle1, placementRaffle2, placementRaffleMid;

  private:
    void reelStep(float dt);
    void resultCountdown(float dt);
    // Shows a prize in prize slot k: tier 0, display only, untradable below 2.
    void showPrize(int k, const std::string& type, int amount);
    GameObject* frame(int k) const;
    GameObject* prizeSlot(int k) const;
    RandomSource& random();
};

}  // namespace rot::activities
