/*
 * Takes waiting UDP texts off the queue in bounded batches and routes each by its type.
 * drainUdpQueue() passes every text to dispatchDatagram(), which first tries the cheap path:
 * trailingType() reads the type from the end of the text, and a bound text handler gets the text
 * unparsed. Otherwise the text is parsed and the handlers bound to its datagramType() run in turn.
 * Exceptions derived from std::exception are logged at the handler call, so the drain carries on.
 */
#include "game/udp/datagram_dispatch.h"

#include <exception>

#include "platform/base/log.h"

namespace rot::game {

namespace {
constexpr std::size_t kStepLimit = 16;
constexpr std::size_t kBacklogStepLimit = 36;
constexpr std::size_t kBacklog = 500;

void failed(std::string_view type, const std::exception& e) {
    log::warning("[udp] handling a \"" + std::string(type) + "\" datagram failed: " + e.what());
}

std::string_view trimmedBack(std::string_view s) {
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\n' || s.back() == '\r' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// Removes `tail` (after trailing blanks) from the end of `s`.
bool strip(std::string_view& s, std::string_view tail) {
    // The trimming stays even when `tail` does not match, so a false result can still have
    // shortened `s`.
    s = trimmedBack(s);
    if (!s.ends_with(tail)) return false;
    s.remove_suffix(tail.size());
    return true;
}
}  // namespace

std::string datagramType(const Json& datagram) {
    if (!datagram.is_object()) return {};
    // A present "T" decides alone; "title" is looked at only when "T" is absent.
    if (has(datagram, "T")) return getString(datagram, "T").value_or("");
    return getString(datagram, "title").value_or("");
}

// For {"a":1,"T":"mv"} the steps cut the brace and quote, take "mv", then remove the colon, "T"
// and the comma, leaving {"a":1. An object holding only "T" has no comma and yields nullopt, so it
// gets parsed instead. The result points into `text` and must not outlive it.
std::optional<std::string_view> trailingType(std::string_view text) {
    std::string_view s = text;
    // Read backwards: } "type" : "T" , and the text must start as an object.
    if (!strip(s, "}") || !strip(s, "\"")) return std::nullopt;
    const std::size_t open = s.rfind('"');
    if (open == std::string_view::npos) return std::nullopt;
    const std::string_view type = s.substr(open + 1);
    // An escape would be returned undecoded and miss its binding, so such types are left to the
    // parser.
    if (type.find('\\') != std::string_view::npos) return std::nullopt;
    s = s.substr(0, open);
    if (strip(s, ":") && strip(s, "\"T\"") && strip(s, ",") && !s.empty() && s.front() == '{')
        return type;
    return std::nullopt;
}

std::string dispatchDatagram(std::string_view text, const EventBinder& bindings,
                             std::string* packetType) {
    if (packetType) packetType->clear();
    if (const std::optional<std::string_view> last = trailingType(text)) {
        // Only the tail has been checked so far; a text handler must cope with malformed content
        // before it.
        if (const DatagramTextHandler* handler = bindings.datagramTextHandler(*last)) {
            if (packetType) *packetType = *last;
            try {
                (*handler)(text);
            } catch (const std::exception& e) {
                failed(*last, e);
            }
            return std::string(*last);
        }
    }
    JsonError why = JsonError::None;
    auto parsed = parseJson(text, &why);
    if (!parsed || !parsed->is_object()) {
        log::warning("[udp] dropped a datagram that is not a JSON object (" +
                     std::string(parsed ? "another JSON value" : jsonErrorText(why)) + ")");
        return {};
    }
    const std::string type = datagramType(*parsed);
    // Set before the lookup, so an unknown type is still reported here although the function
    // returns "".
    if (packetType) *packetType = type;
    const EventBinder::Entry<DatagramHandler>* entry = bindings.datagramType(type);
    if (!entry) {
        log::debug("[udp] dropped a datagram of unknown type \"" + type + "\"");
        return {};
    }
    for (const DatagramHandler& handler : entry->handlers) {
        try {
            handler(*parsed);
        } catch (const std::exception& e) {
            failed(type, e);
        }
    }
    return type;
}

std::size_t drainUdpQueue(UdpQueue& queue, const EventBinder& bindings, std::string* packetType) {
    std::size_t handled = 0;
    while (auto datagram = queue.take()) {
        // Taken before handling: a datagram that fails never blocks the ones behind it.
        const std::size_t waiting = queue.size();
        dispatchDatagram(*datagram, bindings, packetType);
        ++handled;
        // The limit is chosen anew after each datagram from what was waiting before it was
        // handled. With 600 queued and none arriving, 36 are handled; with 520, the 21st leaves
        // 499 waiting, the limit falls to 16 and the loop stops at 21.
        if (handled >= (waiting >= kBacklog ? kBacklogStepLimit : kStepLimit)) break;
    }
    return handled;
}

}  // namespace rot::game
