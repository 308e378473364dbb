// socket.io client: socket.io v5 on the default namespace over Engine.IO v4, WebSocket only.
//
// URLs are "ws://host[:port]/socket.io/?EIO=4&transport=websocket" or the same with "wss://".
// All I/O runs on one network thread owned by the client (one per client object); every handler
// runs on the thread that calls poll() (the main thread), in the order the events arrived.
//
// Connection events reach the same handlers as server events, under these names:
//
//   "open"    the server acknowledged the socket.io connect ("40{...}") - once per (re)connect,
//             before any server event of that connection. Data: {"sid": text}.
//   "error"   a connection attempt failed before "open": bad URL, name resolution, TCP connect,
//             TLS (certificate or host name refused), WebSocket or Engine.IO handshake, a
//             socket.io connect error from the server, or no connect ack within the connect
//             time-out. Data: {"message": text}. The client retries by itself, except after a
//             bad URL. While a server stays away, every failed attempt gives one "error".
//   "close"   a connection that had delivered "open" dropped: the server closed it or sent a
//             socket.io disconnect, the network failed, no ping came within ping interval + ping
//             timeout, a message exceeded the size cap, or a frame broke the WebSocket protocol.
//             Data: {"reason": text}. The client reconnects by itself; a new "open" follows.
//   "closed"  close() stopped a client that was connecting, connected or waiting to reconnect.
//             Data: {"reason": "client close"}. Nothing follows.
//
// Reconnecting: after a failed attempt or a drop the client waits 1 s, doubling per failed
// attempt up to 5 s, each delay randomised by +-50 %, then tries again, forever. A successful
// connect resets the delay. A socket.io disconnect sent by the server also leads to a reconnect,
// because the game relies on the new "welcome" that follows.
//
// Robustness: a message larger than the size cap closes the connection with a log line, and so
// does an event that would take the bytes waiting for the main thread past their cap (a stalled
// main thread under a flood); both reconnect as after any drop. Malformed Engine.IO or socket.io
// packets, binary frames and JSON nested too deeply are logged and dropped, and the connection
// stays up.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/json.h"

namespace rot {

// Settings of one client. The defaults are the ones the game uses.
struct SocketIoOptions {
    // PEM file of extra trusted certificate authorities for wss (e.g. the local servers' CA).
    // Empty: the build setting ROTLAN_NET_CA_FILE when it was given, else the system's store only.
    std::string caFile;
    // Largest WebSocket message accepted, in bytes; a larger one closes the connection.
    std::size_t maxMessageSize = 16 * 1024 * 1024;
    // Most message bytes of received events that may wait for poll(); past it the connection is
    // closed (and reconnects). Well above any real burst.
    std::size_t maxQueuedBytes = 32 * 1024 * 1024;
    // Used when the server's Engine.IO handshake gives no usable ping interval or timeout.
    std::chrono::milliseconds pingIntervalFallback{25000};
    std::chrono::milliseconds pingTimeoutFallback{20000};
    // Reconnect back-off: first delay and ceiling (randomised by +-50 %).
    std::chrono::milliseconds reconnectDelay{1000};
    std::chrono::milliseconds reconnectDelayMax{5000};
    // Time allowed for one connection attempt up to the socket.io connect ack.
    std::chrono::milliseconds connectTimeout{20000};
    // Log the names of received and sent events at debug level (never their payloads).
    bool logEvents = false;
};

// The interface the scenes code against; tests use a scripted fake.
class SocketIoClient {
  public:
    // `data` is nullptr when the event carried no payload. Handlers run on the main thread
    // inside poll().
    using Handler = std::function<void(const Json* data)>;

    virtual ~SocketIoClient() = default;

    // Sets the URL used by the next connect(); a connection already up is not touched.
    virtual void setUrl(std::string url) = 0;

    // Starts connecting and returns at once; progress is reported through "open", "error" and
    // the server's events. Reconnects by itself after a drop. Does nothing while already
    // connecting or connected.
    virtual void connect() = 0;

    // Closes the connection and stops reconnecting; queues "closed". Safe to call twice (the
    // second call does nothing) and before connect() (nothing is queued then). connect() may
    // start the client again afterwards.
    virtual void close() = 0;

    // Registers the handler of one event name; a second handler for the same name replaces the
    // first. May be called from inside a handler.
    virtual void on(std::string event, Handler handler) = 0;

    // Sends `42["event",data]`. Never fails: while the socket.io connection is not open the
    // event is dropped (with a debug log line naming the event only).
    virtual void emit(std::string_view event, const Json& data) = 0;

    // Runs every queued handler in arrival order (events with no handler are dropped). Call
    // once per frame on the main thread, before the fixed steps.
    virtual void poll() = 0;

    // True between "open" and the drop of that connection.
    virtual bool isConnected() const = 0;
};

// Makes the real client (it starts its network thread). Never fails.
std::unique_ptr<SocketIoClient> makeSocketIoClient(SocketIoOptions options = {});

}  // namespace rot
