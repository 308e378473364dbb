/*
 * Decodes one received text message into a Packet and builds the text of an outgoing event.
 * Decoding peels off one layer at a time: decodePacket reads the Engine.IO type digit,
 * decodeSocketIo the socket.io digit and namespace, and decodeEvent the argument list. A layer
 * that cannot read its part returns an Invalid packet with the reason, and no state is kept
 * between calls.
 */
#include "platform/net/socket_io_packet.h"

#include "platform/base/json_parser.h"

namespace rot::net {

namespace {

Packet invalid(std::string why) {
    Packet p;
    p.kind = Packet::Kind::Invalid;
    p.error = std::move(why);
    return p;
}

Packet ofKind(Packet::Kind kind) {
    Packet p;
    p.kind = kind;
    return p;
}

// Parses optional JSON that must be an object; empty text gives no data.
bool parseOptionalObject(std::string_view text, std::optional<Json>& out, std::string& error) {
    // Success with `out` left unset, so a caller that needs the object must test for it as well.
    if (text.empty()) return true;
    JsonError why = JsonError::None;
    auto json = parseJson(text, &why);
    // Nesting too deep keeps its own error text; other bad JSON shares the message below.
    if (why == JsonError::TooDeep) {
        error = jsonErrorText(why);
        return false;
    }
    if (!json || !json->is_object()) {
        error = "payload is not a JSON object";
        return false;
    }
    out = std::move(*json);
    return true;
}

Packet decodeEvent(std::string_view body) {
    // An ack id (digits) may precede the arguments; we never answer it.
    std::size_t i = 0;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9') ++i;
    // For `17["move",{"x":1}]` this drops "17" and leaves the list.
    body.remove_prefix(i);
    NamedList args = parseNamedList(body);
    if (args.error == JsonError::TooDeep) return invalid(std::string(jsonErrorText(args.error)));
    if (args.error != JsonError::None) return invalid("event arguments are not valid JSON");
    if (!args.named) return invalid("event arguments are not a list starting with a name");
    Packet p = ofKind(Packet::Kind::Event);
    p.name = std::move(args.name);
    p.data = std::move(args.first);
    return p;
}

Packet decodeSocketIo(std::string_view text) {
    if (text.empty()) return invalid("empty socket.io packet");
    char type = text[0];
    std::string_view rest = text.substr(1);
    // Tested before the namespace because the rest of a binary packet is not read at all.
    if (type == '5' || type == '6') return ofKind(Packet::Kind::Binary);
    if (rest.starts_with("/")) {
        // "/nsp,..." addresses a namespace; only "/" itself is ours.
        std::size_t comma = rest.find(',');
        // Without a comma this takes the whole rest, so "40/" still counts as the default
        // namespace.
        std::string_view nsp = rest.substr(0, comma);
        if (nsp != "/") return invalid("packet for another namespace");
        // The npos case needs its own branch: npos + 1 wraps to 0, which would leave the "/" in
        // place to be parsed as JSON.
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
    Packet p;
    switch (type) {
        case '0':
            p = ofKind(Packet::Kind::Connect);
            if (!parseOptionalObject(rest, p.data, p.error)) return invalid(p.error);
            return p;
        case '1':
            return ofKind(Packet::Kind::Disconnect);
        case '2':
            return decodeEvent(rest);
        case '3':
            return ofKind(Packet::Kind::Ack);
        case '4':
            p = ofKind(Packet::Kind::ConnectError);
            if (!parseOptionalObject(rest, p.data, p.error)) return invalid(p.error);
            return p;
        default:
            return invalid("unknown socket.io packet type");
    }
}

}  // namespace

Packet decodePacket(std::string_view text) {
    if (text.empty()) return invalid("empty Engine.IO packet");
    std::string_view rest = text.substr(1);
    switch (text[0]) {
        case '0': {
            Packet p = ofKind(Packet::Kind::Open);
            // Unlike a socket.io connect, an open packet must carry its object. A missing one
            // leaves p.error empty, which selects the fixed message.
            if (!parseOptionalObject(rest, p.data, p.error) || !p.data) {
                return invalid(p.error.empty() ? "open packet without handshake" : p.error);
            }
            return p;
        }
        case '1':
            return ofKind(Packet::Kind::Close);
        case '2':
            return ofKind(Packet::Kind::Ping);
        case '3':
            return ofKind(Packet::Kind::Pong);
        case '4':
            return decodeSocketIo(rest);
        case '5':
            return ofKind(Packet::Kind::Upgrade);
        case '6':
            return ofKind(Packet::Kind::Noop);
        default:
            return invalid("unknown Engine.IO packet type");
    }
}

std::string encodeEvent(std::string_view event, const Json& data) {
    std::string out = "42[";
    // Writing the name as a JSON string escapes quotes and backslashes in it, so a name cannot
    // break the list.
    out += dumpJson(Json(std::string(event)));
    out += ',';
    out += dumpJson(data);
    out += ']';
    return out;
}

}  // namespace rot::net
