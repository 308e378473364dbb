/*
 * Gives each UDP status its log text, the empty string for None.
 */
#include "game/udp_link.h"

namespace rot::game {

std::string_view udpStatusText(UdpStatus status) {
    switch (status) {
        case UdpStatus::None:
            return "";
        case UdpStatus::Trying:
            return "trying";
        case UdpStatus::Ok:
            return "ok";
        case UdpStatus::No:
            return "no";
    }
    // Reached only by a value outside the four enumerators.
    return "?";
}

}  // namespace rot::game
