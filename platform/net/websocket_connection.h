// One WebSocket connection (plain or TLS) on the network thread: connect, handshake, read loop
// and an ordered write queue. The socket.io client makes one per connection attempt.
//
// Pings are answered, fragments joined, text checked to be UTF-8; a frame that breaks the
// protocol (masked, reserved bits, unknown opcode, bad lengths) ends the connection.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/net/socket_io_url.h"

namespace rot::net {

class WebSocketConnection {
  public:
    struct Callbacks {
        std::function<void()> onOpen;                       // WebSocket handshake done
        std::function<void(std::string_view text)> onText;  // one whole text message
        std::function<void()> onBinary;                     // a binary message (not spoken)
        // The messages of one read were delivered (each through onText or onBinary); the next
        // come after another wait for the socket.
        std::function<void()> onReadDone;
        // The connection ended by itself (never after abort()). `oversized` tells that a message
        // exceeded the size cap.
        std::function<void(std::string reason, bool oversized)> onEnd;
    };

    virtual ~WebSocketConnection() = default;

    // Starts resolving, connecting and the handshakes. Call once, on the network thread.
    virtual void start() = 0;
    // Queues a text message; dropped before the handshake or after the end.
    virtual void send(std::string text) = 0;
    // Closes the socket at once; no callback runs afterwards.
    virtual void abort() = 0;
};

// `tls` is needed (and must outlive the connection) when `url.tls`; it verifies the peer and the
// host name.
std::shared_ptr<WebSocketConnection> makeWebSocketConnection(boost::asio::io_context& io,
                                                             boost::asio::ssl::context* tls,
                                                             WebSocketUrl url,
                                                             std::size_t maxMessageSize,
                                                             WebSocketConnection::Callbacks cb);

}  // namespace rot::net
