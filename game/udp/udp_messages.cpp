#include "game/udp/udp_messages.h"

#include <charconv>
#include <cmath>

#include "platform/base/format.h"

namespace rot::game {

std::string handshakeDatagram(std::string_view accessKey) {
    Json body = Json::object();
    body["token"] = std::string(accessKey);
    return dumpJson(body);
}

std::string positionDatagram(float x, float serverY, int running) {
    return formatFloatG7(x) + ";" + formatFloatG7(serverY) + ";" + std::to_string(running);
}

namespace {
// The float's shortest text read back as a double, so the JSON writer prints 80.1, not the
// double nearest to the float 80.1.
Json shortestNumber(float v) {
    if (!std::isfinite(v)) return nullptr;
    const std::string text = formatFloatShortest(v);
    double d = 0;
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}
}  // namespace

Json positionMessage(float x, float serverY, int running) {
    Json body = Json::object();
    body["x"] = shortestNumber(x);
    body["y"] = shortestNumber(serverY);
    body["r"] = running;
    return body;
}

}  // namespace rot::game
