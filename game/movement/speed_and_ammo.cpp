// "pd": the server's base speed and the ammunition pad. The same keys come as a socket.io event
// and as a UDP datagram.
#include <cmath>
#include <optional>
#include <string>

#include "game/movement/movement_module.h"
#include "game/test_socket_io.h"
#include "game/widgets.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics.h"

namespace rot::game {

namespace {
constexpr float kSpeedScale = 10.0f;
}  // namespace

void MovementModule::pdJson(const Json* data) {
    if (!data) return;
    if (!data->is_object()) {
        log::warning("[movement] \"pd\" ignored: its body is not an object");
        return;
    }
    TestSocketIO& c = controller();
    if (has(*data, "sp")) {
        const std::optional<float> sp = getFloat(*data, "sp");
        // A speed past the float range would make the velocity NaN or infinite.
        const float speed = sp ? *sp * kSpeedScale : NAN;
        if (std::isfinite(speed)) {
            _speed = speed;
        } else {
            log::warning("[movement] \"pd\": \"sp\" is not a usable number, the speed is kept");
        }
    }
    if (!has(*data, "a") || !has(*data, "m")) return;
    const std::optional<float> a = getFloat(*data, "a");
    const std::optional<float> max = getFloat(*data, "m");
    if (!a || !max || !std::isfinite(*a) || !std::isfinite(*max)) {
        log::warning("[movement] \"pd\": \"a\" and \"m\" must be numbers, the pad is kept");
        return;
    }
    const int m = truncToInt32(*max);
    const SceneObjects& o = c.objects();
    if (m == 0) {
        show(o.bulletPadObj, false);
        return;
    }
    show(o.bulletPadObj, true);
    setText(o.bulletPadAmount, std::to_string(truncToInt32(*a)));
    if (GameObject* circle = o.bulletPadRadialCircle.get()) {
        // The image clamps the fill to 0..1.
        if (auto* image = circle->get<ui::Image>())
            image->setFillAmount(*a / static_cast<float>(m));
    }
}

}  // namespace rot::game
