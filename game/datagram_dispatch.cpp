/*
 * Takes datagrams off the UDP queue, finds the type of each and passes it to the handler the
 * caller supplied for that type. drainUdpQueue() hands each text to dispatchDatagram(), which
 * tries the unparsed route for "p" first and otherwise parses the whole text. Standard exceptions
 * from a handler are caught per datagram, so the drain goes on with the next one.
 */
#include "game/datagram_dispatch.h"

#include <exception>

#include "platform/base/log.h"

namespace rot::game {

namespace {
constexpr std::size_t kStepLimit = 16;
constexpr std::size_t kBacklogStepLimit = 36;
constexpr std::size_t kBacklog = 500;

void call(const std::function<void(const Json&)>& target, const Json& body) {
    // Calling an empty std::function would throw, so an unset handler is skipped here.
    if (target) target(body);
}

void eachInList(const Json& datagram, const std::function<void(const Json&)>& target) {
    const Json* list = getArray(datagram, "l");
    if (!list) return;
    // An element whose handler throws ends the list: the catch is in dispatchDatagram(), outside
    // this loop.
    for (const Json& element : *list) call(target, element);
}
}  // namespace

std::string datagramType(const Json& datagram) {
    if (!datagram.is_object()) return {};
    if (has(datagram, "T")) return getString(datagram, "T").value_or("");
    return getString(datagram, "title").value_or("");
}

bool endsWithPlayerType(std::string_view text) {
    auto trimmed = [](std::string_view s) {
        while (!s.empty() &&
               (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
            s.remove_suffix(1);
        return s;
    };
    // Trims before each comparison, which is what allows spaces between the tokens.
    auto strip = [&](std::string_view& s, std::string_view tail) {
        s = trimmed(s);
        if (!s.ends_with(tail)) return false;
        s.remove_suffix(tail.size());
        return true;
    };
    std::string_view s = text;
    // Read backwards: } "p" : "T" , — and the text must start as an object.
    return strip(s, "}") && strip(s, "\"p\"") && strip(s, ":") && strip(s, "\"T\"") &&
           strip(s, ",") && !s.empty() && s.front() == '{';
}

std::string dispatchDatagram(std::string_view text, const DatagramTargets& t,
                             std::string* packetType) {
    if (packetType) packetType->clear();
    // Without a text handler, "p" datagrams fall through to the parser and reach
    // PlayersNearbyProcessor.
    if (t.PlayersNearbyText && endsWithPlayerType(text)) {
        if (packetType) *packetType = "p";
        try {
            t.PlayersNearbyText(text);
        } catch (const std::exception& e) {
            log::warning(std::string("[udp] handling a \"p\" datagram failed: ") + e.what());
        }
        return "p";
    }
    JsonError why = JsonError::None;
    auto parsed = parseJson(text, &why);
    // Valid JSON that is not an object, such as a bare number, is dropped as well.
    if (!parsed || !parsed->is_object()) {
        log::warning("[udp] dropped a datagram that is not a JSON object (" +
                     std::string(parsed ? "another JSON value" : jsonErrorText(why)) + ")");
        return {};
    }
    const Json& d = *parsed;
    const std::string type = datagramType(d);
    if (packetType) *packetType = type;
    try {
        if (type == "p") {
            call(t.PlayersNearbyProcessor, d);
        } else if (type == "o") {
            call(t.ObjectsNearbyProcessor, d);
        } else if (type == "pl") {
            eachInList(d, t.PlayersNearbyProcessor);
        } else if (type == "ol") {
            eachInList(d, t.ObjectsNearbyProcessor);
        } else if (type == "pd") {
            call(t.speedAndAmmo, d);
        } else if (type == "c") {
            // Without "status" no handler runs, yet the type is still returned as "c".
            if (has(d, "status")) call(t.ConnectionProcessor, d);
        } else if (type == "i") {
            call(t.CheckIDs, d);
        } else if (type == "d") {
            call(t.CheckDeleteIDs, d);
        } else if (type == "ping") {
            if (t.udpPing) t.udpPing();
        } else if (type == "bc") {
            call(t.bcProcessor, d);
        } else {
            log::debug("[udp] dropped a datagram of unknown type \"" + type + "\"");
            // The result is empty, but packetType keeps the unknown name.
            return {};
        }
    } catch (const std::exception& e) {
        log::warning("[udp] handling a \"" + type + "\" datagram failed: " + e.what());
    }
    return type;
}

std::size_t drainUdpQueue(UdpQueue& queue, const DatagramTargets& targets,
                          std::string* packetType) {
    std::size_t handled = 0;
    while (auto datagram = queue.take()) {
        // Taken before handling: a datagram that fails never blocks the ones behind it.
        const std::size_t waiting = queue.size();
        dispatchDatagram(*datagram, targets, packetType);
        ++handled;
        // The limit is chosen again after each datagram from what still waits. With 530 queued and
        // none arriving, the 31st leaves 499 waiting, the limit falls to 16 and the drain stops at
        // 31.
        if (handled >= (waiting >= kBacklog ? kBacklogStepLimit : kStepLimit)) break;
    }
    return handled;
}

}  // namespace rot::game
