/*
 * Builds the handshake text and the position report, the latter in two shapes from the same three
 * values: a semicolon-joined datagram and a JSON body.
 */
#include "game/udp/udp_messages.h"

#include "game/requests.h"
#include "platform/base/format.h"

namespace rot::game {

std::string handshakeDatagram(std::string_view accessKey) {
    Json body = Json::object();
    body["token"] = std::string(accessKey);
    return dumpJson(body);
}

// With x 1.5, serverY 2.25 and running 1 the text is 1.5;2.25;1.
std::string positionDatagram(float x, float serverY, int running) {
    return formatFloatG7(x) + ";" + formatFloatG7(serverY) + ";" + std::to_string(running);
}

Json positionMessage(float x, float serverY, int running) {
    Json body = Json::object();
    body["x"] = floatNumber(x);
    body["y"] = floatNumber(serverY);
    body["r"] = running;
    return body;
}

}  // namespace rot::game
