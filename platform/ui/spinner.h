// Spinner: the animated "busy" indicator of loading screens, a ring of dots whose brightness runs
// round once a second. Built by ui::spinner (ui_builder.h).
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/ui/graphics.h"

namespace rot::ui {

class Spinner final : public Component {
  public:
    static constexpr int kDots = 8;
    static constexpr float kTurnSeconds = 1.0f;

    std::vector<Handle<Graphic>> dots;  // in order round the ring
    Color color{1, 1, 1, 1};

    void update() override;
    // The alpha of dot `k` at `time` seconds: the brightest dot moves one place per step.
    static float dotAlpha(int k, double time);
};

}  // namespace rot::ui
