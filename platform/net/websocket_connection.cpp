#include "platform/net/websocket_connection.h"

#include <openssl/ssl.h>

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <type_traits>

namespace rot::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

// A concrete executor type: the type-erased default costs a copy per operation.
using TcpStream = beast::basic_stream<tcp, asio::io_context::executor_type>;
using PlainStream = websocket::stream<TcpStream>;
using TlsStream = websocket::stream<beast::ssl_stream<TcpStream>>;

template <class Ws>
class Connection : public WebSocketConnection, public std::enable_shared_from_this<Connection<Ws>> {
  public:
    static constexpr bool kTls = std::is_same_v<Ws, TlsStream>;

    Connection(asio::io_context& io, asio::ssl::context& tls, WebSocketUrl url,
               std::size_t maxMessageSize, Callbacks cb)
        : resolver_(io.get_executor()),
          ws_(makeStream(io, tls)),
          url_(std::move(url)),
          cb_(std::move(cb)) {
        ws_.read_message_max(maxMessageSize);
        ws_.auto_fragment(false);
    }

    void start() override {
        resolver_.async_resolve(url_.host, url_.port,
                                [self = this->shared_from_this()](beast::error_code ec, auto r) {
                                    self->onResolve(ec, std::move(r));
                                });
    }

    void send(std::string text) override {
        if (!open_ || ended_) return;
        outbox_.push_back(std::move(text));
        if (outbox_.size() == 1) writeFront();
    }

    void abort() override {
        ended_ = true;
        beast::error_code ec;
        resolver_.cancel();
        beast::get_lowest_layer(ws_).socket().close(ec);
    }

  private:
    static Ws makeStream(asio::io_context& io, asio::ssl::context& tls) {
        if constexpr (kTls) {
            return Ws(io.get_executor(), tls);
        } else {
            (void)tls;
            return Ws(io.get_executor());
        }
    }

    void onResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (ended_) return;
        if (ec) return end("cannot resolve " + url_.host + ": " + ec.message());
        beast::get_lowest_layer(ws_).async_connect(
            results, [self = this->shared_from_this()](
                         beast::error_code ec2, const tcp::endpoint&) { self->onConnect(ec2); });
    }

    void onConnect(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("cannot connect: " + ec.message());
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().set_option(tcp::no_delay(true), ignored);
        if constexpr (kTls) {
            auto& ssl = ws_.next_layer();
            beast::error_code addrEc;
            asio::ip::make_address(url_.host, addrEc);
            // SNI only for names; an IP literal is checked against the certificate's IP entries.
            if (addrEc && !SSL_set_tlsext_host_name(ssl.native_handle(), url_.host.c_str())) {
                return end("cannot set the TLS server name");
            }
            ssl.set_verify_mode(asio::ssl::verify_peer);
            ssl.set_verify_callback(asio::ssl::host_name_verification(url_.host));
            ssl.async_handshake(asio::ssl::stream_base::client,
                                [self = this->shared_from_this()](beast::error_code ec2) {
                                    self->onTlsHandshake(ec2);
                                });
        } else {
            handshake();
        }
    }

    void onTlsHandshake(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("TLS handshake failed: " + ec.message());
        handshake();
    }

    void handshake() {
        ws_.async_handshake(
            url_.hostHeader, url_.target,
            [self = this->shared_from_this()](beast::error_code ec) { self->onHandshake(ec); });
    }

    void onHandshake(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("WebSocket handshake failed: " + ec.message());
        open_ = true;
        if (cb_.onOpen) cb_.onOpen();
        read();
    }

    void read() {
        if (ended_) return;
        ws_.async_read(buffer_, [self = this->shared_from_this()](
                                    beast::error_code ec, std::size_t) { self->onRead(ec); });
    }

    void onRead(beast::error_code ec) {
        if (ended_) return;
        if (ec == websocket::error::message_too_big || ec == websocket::error::buffer_overflow) {
            return end("message over the size cap", true);
        }
        if (ec == websocket::error::closed) return end("server closed the WebSocket");
        if (ec) return end("connection lost: " + ec.message());
        if (ws_.got_text()) {
            // A flat buffer holds the message in one piece: decode it in place.
            auto data = buffer_.data();
            std::string_view text(static_cast<const char*>(data.data()), data.size());
            if (cb_.onText) cb_.onText(text);
            buffer_.consume(buffer_.size());
        } else {
            buffer_.consume(buffer_.size());
            if (cb_.onBinary) cb_.onBinary();
        }
        read();
    }

    void writeFront() {
        ws_.text(true);
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                            self->onWrite(ec);
                        });
    }

    void onWrite(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("send failed: " + ec.message());
        outbox_.pop_front();
        if (!outbox_.empty()) writeFront();
    }

    void end(std::string reason, bool oversized = false) {
        if (ended_) return;
        ended_ = true;
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
        if (cb_.onEnd) cb_.onEnd(std::move(reason), oversized);
    }

    asio::ip::basic_resolver<tcp, asio::io_context::executor_type> resolver_;
    Ws ws_;
    WebSocketUrl url_;
    Callbacks cb_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
    bool open_ = false;
    bool ended_ = false;
};

}  // namespace

std::shared_ptr<WebSocketConnection> makeWebSocketConnection(asio::io_context& io,
                                                             asio::ssl::context& tls,
                                                             WebSocketUrl url,
                                                             std::size_t maxMessageSize,
                                                             WebSocketConnection::Callbacks cb) {
    if (url.tls) {
        return std::make_shared<Connection<TlsStream>>(io, tls, std::move(url), maxMessageSize,
                                                       std::move(cb));
    }
    return std::make_shared<Connection<PlainStream>>(io, tls, std::move(url), maxMessageSize,
                                                     std::move(cb));
}

}  // namespace rot::net
