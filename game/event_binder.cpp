/*
 * Stores handlers by key in one table each for events, datagram types and confirm types, and
 * answers lookups from them. Bindings pass through admits(), which compares the current module
 * with those already on the key and either lets the handler in or logs and counts a conflict.
 * beginModule() has to be called before a module binds, because the name it sets is stamped on
 * each entry. Ignored keys skip that check and are only marked known, so a lookup finds them with
 * no handler added.
 */
#include "game/event_binder.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/log.h"

namespace rot::game {

// The result must fit an int: 5000000000 cannot be returned here, while playerId() can hold it.
std::optional<int> ConfirmAction::id() const {
    std::optional<int> parsed = parseInt32(value);
    // Nothing is stopped here despite the wording of the line; a handler has to return by itself
    // on nullopt.
    if (!parsed)
        log::warning("[confirm] \"" + std::string(type) +
                     "\" not run: its value is not an integer");
    return parsed;
}

// Also used by AcceptConfirmWindow() for types without a binding: on nullopt no event is sent, yet
// the window still closes.
std::optional<int64_t> ConfirmAction::playerId() const {
    std::optional<int64_t> parsed = parseInt64(value);
    if (!parsed)
        log::warning("[confirm] \"" + std::string(type) + "\" not run: its value is not an id");
    return parsed;
}

// The earlier binding wins. If module A bound a key Shared and B then asks for it Exclusive, B is
// refused and A's handler stays. A module never conflicts with itself, so it may bind one key
// several times.
template <class Handler>
bool EventBinder::admits(Entry<Handler>& entry, std::string_view kind, std::string_view key,
                         Share share) {
    const auto other = [&](const std::string& m) { return m != module_; };
    std::string owner;
    if (!entry.exclusiveModule.empty() && entry.exclusiveModule != module_) {
        owner = entry.exclusiveModule;
    } else if (share == Share::Exclusive) {
        // Exclusive is granted only if no other module has a handler on the key; the first one
        // found is named in the error.
        auto it = std::find_if(entry.modules.begin(), entry.modules.end(), other);
        if (it == entry.modules.end()) return true;
        owner = *it;
    } else {
        return true;
    }
    ++conflicts_;
    // Sorts the two names by role, not by bind order: the exclusive side is the current module if
    // it asked for Exclusive, otherwise the earlier owner.
    const std::string exclusive = share == Share::Exclusive ? module_ : owner;
    const std::string second = share == Share::Exclusive ? owner : module_;
    log::error("[game] " + std::string(kind) + " \"" + std::string(key) + "\": module \"" +
               exclusive + "\" must be its only handler, but module \"" + second +
               "\" binds it too; \"" + module_ + "\"'s binding is refused");
    return false;
}

template <class Handler>
void EventBinder::add(Table<Handler>& table, std::string_view kind, std::string key,
                      Handler handler, Share share) {
    // Returns the existing entry or a new empty one. `key` may have been moved from, so the code
    // below reads it->first.
    auto it = table.try_emplace(std::move(key)).first;
    Entry<Handler>& entry = it->second;
    if (!admits(entry, kind, it->first, share)) return;
    if (share == Share::Exclusive) entry.exclusiveModule = module_;
    entry.known = true;
    // Both vectors grow together, so modules[i] names the binder of handlers[i].
    entry.handlers.push_back(std::move(handler));
    entry.modules.push_back(module_);
}

void EventBinder::bind(std::string event, EventHandler handler, Share share) {
    add(events_, "event", std::move(event), std::move(handler), share);
}

// Leaves existing handlers in place and does not block later bindings.
void EventBinder::ignore(std::string event) {
    events_[std::move(event)].known = true;
}

// The pointer stays valid while other keys are added, since std::map does not move its elements.
const EventBinder::Entry<EventHandler>* EventBinder::event(std::string_view event) const {
    auto it = events_.find(event);
    return it == events_.end() || !it->second.known ? nullptr : &it->second;
}

void EventBinder::datagram(std::string type, DatagramHandler handler, Share share) {
    add(datagrams_, "datagram type", std::move(type), std::move(handler), share);
}

// Claims the type in datagrams_ but keeps the handler in datagramTexts_, so entry.handlers does
// not grow. The same module may still add parsed handlers with datagram(); a second text handler
// from it replaces the first.
void EventBinder::datagramText(std::string type, DatagramTextHandler handler) {
    // `type` is copied here because it is moved into the text table at the end.
    auto it = datagrams_.try_emplace(type).first;
    Entry<DatagramHandler>& entry = it->second;
    if (!admits(entry, "datagram type", it->first, Share::Exclusive)) return;
    entry.exclusiveModule = module_;
    entry.known = true;
    datagramTexts_[std::move(type)] = std::move(handler);
}

void EventBinder::ignoreDatagram(std::string type) {
    datagrams_[std::move(type)].known = true;
}

const EventBinder::Entry<DatagramHandler>* EventBinder::datagramType(std::string_view type) const {
    auto it = datagrams_.find(type);
    return it == datagrams_.end() || !it->second.known ? nullptr : &it->second;
}

const DatagramTextHandler* EventBinder::datagramTextHandler(std::string_view type) const {
    auto it = datagramTexts_.find(type);
    return it == datagramTexts_.end() ? nullptr : &it->second;
}

void EventBinder::confirm(std::string type, ConfirmHandler handler, Share share) {
    add(confirms_, "confirm type", std::move(type), std::move(handler), share);
}

// AcceptConfirmWindow() takes nullptr as the signal to send the type as an event instead.
const EventBinder::Entry<ConfirmHandler>* EventBinder::confirmType(std::string_view type) const {
    auto it = confirms_.find(type);
    return it == confirms_.end() || !it->second.known ? nullptr : &it->second;
}

}  // namespace rot::game
