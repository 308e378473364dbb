/*
 * Builds the small JSON bodies that game requests send, one function per shape. The functions
 * share no state, and text arguments are copied into strings of their own.
 */
#include "game/requests.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/base/format.h"

namespace rot::game {

Json taskMessage(std::string_view task) {
    Json j = Json::object();
    j["t"] = std::string(task);
    return j;
}

Json idMessage(int64_t id) {
    Json j = Json::object();
    j["id"] = id;
    return j;
}

Json slotMessage(int64_t slot) {
    Json j = Json::object();
    j["s"] = slot;
    return j;
}

Json taskValueMessage(int64_t id, std::string_view type) {
    Json j = Json::object();
    j["id"] = id;
    j["type"] = std::string(type);
    return j;
}

Json rewardCollectMessage(int64_t id, std::string_view kind) {
    Json j = Json::object();
    j["id"] = id;
    j["name"] = std::string(kind);
    return j;
}

Json floatNumber(float v) {
    if (!std::isfinite(v)) return nullptr;
    const std::string text = formatFloatShortest(v);
    double d = 0;
    // Widening 80.1f directly would give about 80.09999847; reading its shortest text back as a
    // double gives the one that prints as 80.1.
    std::from_chars(text.data(), text.data() + text.size(), d);
    return d;
}

}  // namespace rot::game
