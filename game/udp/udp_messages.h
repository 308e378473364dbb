// The texts the UDP channel sends and the socket.io fallback of the position report. Pure
// functions; the access key goes in as a JSON string, numbers in the en-US seven-digit form.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace rot::game {

// {"token":"<key>"} written by the JSON writer, so a key holding quotes still makes valid JSON.
std::string handshakeDatagram(std::string_view accessKey);
// "x;y;r" with x and y in the seven-significant-digit en-US form; y is already in server scale.
std::string positionDatagram(float x, float serverY, int running);
// The "pos" body {"x": x, "y": y, "r": r} with the same numbers.
Json positionMessage(float x, float serverY, int running);

}  // namespace rot::game
