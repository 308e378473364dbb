// One WebSocket text message from the server, as the socket.io client decodes it.
//
// Checked: decoding never throws; what it returns is consistent with its kind; an event encoded
// again decodes to the same name and payload; refused text says why.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/net/socket_io_packet.h"

namespace {

using rot::net::Packet;
using Kind = Packet::Kind;

void checkEventRoundTrip(const Packet& p, std::string_view input) {
    const std::string again = rot::net::encodeEvent(p.name, *p.data);
    const Packet q = rot::net::decodePacket(again);
    ROT_FUZZ_CHECK(q.kind == Kind::Event, again);
    ROT_FUZZ_CHECK(q.name == p.name, input);
    ROT_FUZZ_CHECK(q.data && *q.data == *p.data, again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = rot::fuzz::asText(data, size);
    const Packet p = rot::net::decodePacket(text);
    switch (p.kind) {
        case Kind::Invalid:
            ROT_FUZZ_CHECK(!p.error.empty(), text);
            ROT_FUZZ_CHECK(!p.data, text);
            break;
        case Kind::Open:
            ROT_FUZZ_CHECK(p.data && p.data->is_object(), text);
            break;
        case Kind::Connect:
        case Kind::ConnectError:
            ROT_FUZZ_CHECK(!p.data || p.data->is_object(), text);
            break;
        case Kind::Event:
            // The payload is the first argument after the name, when there is one.
            if (p.data) checkEventRoundTrip(p, text);
            break;
        default:
            ROT_FUZZ_CHECK(!p.data && p.name.empty(), text);
            break;
    }
    if (p.kind != Kind::Event) ROT_FUZZ_CHECK(p.name.empty(), text);
    return 0;
}
