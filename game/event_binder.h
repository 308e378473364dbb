// EventBinder: the one table of every message the game scene reacts to. Modules bind socket.io
// events, UDP datagram types and confirm types here while the controller starts; the controller
// then registers the events with the socket, the UDP drain dispatches datagrams through it and the
// confirm window runs the handlers of the accepted type.
//
// Who writes it: each module in its bindEvents(), in module order (the controller's own bindings
// come first). Valid: from the end of start-up to the end of the scene; nothing binds later.
// Several modules may bind one key: every handler runs, in bind order. A module that must be the
// only handler of a key binds it Exclusive; any other module's binding of that key is then refused
// with an error line naming both modules, and the binder counts the conflict.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/json.h"

namespace rot::game {

// A server event handler; `data` is nullptr when the event carried no payload.
using EventHandler = std::function<void(const Json* data)>;
// A datagram handler: the parsed datagram object.
using DatagramHandler = std::function<void(const Json& datagram)>;
// A datagram handler that takes the text as received, unparsed (the fast path for records).
using DatagramTextHandler = std::function<void(std::string_view text)>;

// An accepted confirm window: its type and value.
struct ConfirmAction {
    std::string_view type;
    std::string_view value;
    // The value as a whole number; nullopt (with a warning line) when it is not one.
    std::optional<int> id() const;
    // The value as a player or object id, exact to 64 bits; nullopt (with a warning line) when it
    // is not one.
    std::optional<int64_t> playerId() const;
};
using ConfirmHandler = std::function<void(const ConfirmAction& action)>;

enum class Share : uint8_t {
    Shared,     // other modules may handle the same key
    Exclusive,  // this module's handlers are the only ones for the key
};

class EventBinder {
  public:
    // One key's handlers, in bind order, and which modules bound them.
    template <class Handler>
    struct Entry {
        std::vector<Handler> handlers;
        std::vector<std::string> modules;  // one per handler
        std::string exclusiveModule;       // "" unless a module bound the key Exclusive
        bool known = false;                // bound or ignored
    };
    template <class Handler>
    using Table = std::map<std::string, Entry<Handler>, std::less<>>;

    // The module whose bindings follow; it names them in conflict reports.
    void beginModule(std::string_view module) { module_ = module; }

    // ---- socket.io events ----
    void bind(std::string event, EventHandler handler, Share share = Share::Shared);
    // An event the module takes and deliberately does nothing with.
    void ignore(std::string event);
    // nullptr for an event nobody bound or ignored.
    const Entry<EventHandler>* event(std::string_view event) const;
    const Table<EventHandler>& events() const { return events_; }

    // ---- UDP datagram types ----
    void datagram(std::string type, DatagramHandler handler, Share share = Share::Shared);
    // Datagrams of `type` whose "T" member stands last go to `handler` as text, unparsed; the
    // others of that type to the type's parsed handlers. Always exclusive to the binding module.
    void datagramText(std::string type, DatagramTextHandler handler);
    void ignoreDatagram(std::string type);
    const Entry<DatagramHandler>* datagramType(std::string_view type) const;
    const DatagramTextHandler* datagramTextHandler(std::string_view type) const;
    // Every datagram type bound or ignored (with a text handler or not), by type.
    const Table<DatagramHandler>& datagrams() const { return datagrams_; }

    // ---- confirm types ----
    void confirm(std::string type, ConfirmHandler handler, Share share = Share::Shared);
    const Entry<ConfirmHandler>* confirmType(std::string_view type) const;
    const Table<ConfirmHandler>& confirms() const { return confirms_; }

    // Bindings refused because of an exclusive handler.
    std::size_t conflicts() const { return conflicts_; }

  private:
    template <class Handler>
    void add(Table<Handler>& table, std::string_view kind, std::string key, Handler handler,
             Share share);
    template <class Handler>
    bool admits(Entry<Handler>& entry, std::string_view kind, std::string_view key, Share share);

    std::string module_ = "?";
    Table<EventHandler> events_;
    Table<DatagramHandler> datagrams_;
    std::map<std::string, DatagramTextHandler, std::less<>> datagramTexts_;
    Table<ConfirmHandler> confirms_;
    std::size_t conflicts_ = 0;
};

}  // namespace rot::game
