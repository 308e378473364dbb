/*
 * Runs a client WebSocket over a plain or TLS stream as a chain of asynchronous steps, each
 * completion handler starting the next. The chain goes from resolving and connecting through the
 * optional TLS handshake and the HTTP upgrade into a loop that alternates one socket read with
 * decoding what arrived. Outgoing frames, pongs included, collect in one buffer while another is
 * being written, so writes do not overlap. Handlers hold a shared pointer to the connection, which
 * keeps it alive while work is pending. They also check a common ended flag first, so work cut
 * short by a close finishes silently.
 */
#include "platform/net/websocket_connection.h"

#include <openssl/evp.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/rfc7230.hpp>
#include <boost/beast/version.hpp>
#include <charconv>
#include <optional>
#include <random>
#include <type_traits>

#include "platform/base/secure_random.h"
#include "platform/net/websocket_frames.h"

namespace rot::net {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// A concrete executor type: the type-erased default costs a copy per operation.
using Socket = asio::basic_stream_socket<tcp, asio::io_context::executor_type>;
using TlsStream = asio::ssl::stream<Socket>;

// Bytes asked of the socket per read: many small messages arrive in one read and are decoded
// in a loop, with no operation per message.
constexpr std::size_t kReadChunk = 64 * 1024;
// A read buffer grown for one large message is given back once it is empty.
constexpr std::size_t kKeptReadBuffer = 1024 * 1024;

// EVP_EncodeBlock() writes four characters per three input bytes, rounded up, plus a NUL. The
// 64-byte buffer therefore limits `n` to 45; the 16-byte nonce takes 24 characters and the NUL.
std::string base64(const unsigned char* bytes, int n) {
    unsigned char out[64];
    const int written = EVP_EncodeBlock(out, bytes, n);
    return std::string(reinterpret_cast<const char*>(out), static_cast<std::size_t>(written));
}

// One implementation for both transports, with the differences settled at compile time through
// kTls. It must be owned by a shared_ptr before start(), since shared_from_this() is what keeps it
// alive across asynchronous calls. There is no locking: all calls and handlers are expected on the
// one network thread.
template <class Stream>
class Connection : public WebSocketConnection,
                   public std::enable_shared_from_this<Connection<Stream>> {
  public:
    static constexpr bool kTls = std::is_same_v<Stream, TlsStream>;

    Connection(asio::io_context& io, asio::ssl::context* tls, WebSocketUrl url,
               std::size_t maxMessageSize, Callbacks cb)
        : resolver_(io.get_executor()),
          stream_(makeStream(io, tls)),
          url_(std::move(url)),
          cb_(std::move(cb)),
          decoder_(maxMessageSize) {}

    void start() override {
        // A numeric host needs no lookup, and so no resolver thread.
        beast::error_code ec;
        const auto address = asio::ip::make_address(url_.host, ec);
        if (!ec) {
            unsigned short port = 0;
            std::from_chars(url_.port.data(), url_.port.data() + url_.port.size(), port);
            // This path skips onResolve() and joins the other at onConnect(). The socket is opened
            // by async_connect() itself, for the endpoint's protocol.
            stream_.lowest_layer().async_connect(
                tcp::endpoint(address, port),
                [self = this->shared_from_this()](beast::error_code ec2) { self->onConnect(ec2); });
            return;
        }
        resolver_.async_resolve(url_.host, url_.port,
                                [self = this->shared_from_this()](beast::error_code ec2, auto r) {
                                    self->onResolve(ec2, std::move(r));
                                });
    }

    void send(std::string text) override {
        // Before the upgrade is accepted the stream still carries HTTP, so a frame written then
        // would corrupt the handshake. The text is dropped, not held for later.
        if (!open_ || ended_) return;
        sendFrame(Opcode::Text, text);
    }

    void abort() override {
        // Set before anything is cancelled: the pending handlers still run, with an error, and
        // this flag makes them return without calling onEnd.
        ended_ = true;
        beast::error_code ec;
        resolver_.cancel();
        stream_.lowest_layer().close(ec);
    }

  private:
    // The branch not taken is discarded during instantiation, which matters because the plain
    // socket cannot be constructed from a TLS context. For TLS, `tls` is dereferenced and must not
    // be null.
    static Stream makeStream(asio::io_context& io, asio::ssl::context* tls) {
        if constexpr (kTls) {
            return Stream(io.get_executor(), *tls);
        } else {
            (void)tls;
            return Stream(io.get_executor());
        }
    }

    void onResolve(beast::error_code ec, const tcp::resolver::results_type& results) {
        if (ended_) return;
        if (ec) return end("cannot resolve " + url_.host + ": " + ec.message());
        // Tries the resolved endpoints in order until one connects; an error reaches onConnect()
        // only when none did.
        asio::async_connect(
            stream_.lowest_layer(), results,
            [self = this->shared_from_this()](beast::error_code ec2, const tcp::endpoint&) {
                self->onConnect(ec2);
            });
    }

    void onConnect(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("cannot connect: " + ec.message());
        beast::error_code ignored;
        // Sends small frames at once instead of letting the system hold them back to merge. A
        // failure costs only latency, so it is ignored.
        stream_.lowest_layer().set_option(tcp::no_delay(true), ignored);
        if constexpr (kTls) {
            beast::error_code addrEc;
            asio::ip::make_address(url_.host, addrEc);
            // SNI only for names; an IP literal is checked against the certificate's IP entries.
            if (addrEc && !SSL_set_tlsext_host_name(stream_.native_handle(), url_.host.c_str())) {
                return end("cannot set the TLS server name");
            }
            // Verification has to be configured before the handshake starts. A certificate that
            // fails the chain or host check then surfaces as an error in onTlsHandshake(), before
            // any HTTP is sent.
            stream_.set_verify_mode(asio::ssl::verify_peer);
            stream_.set_verify_callback(asio::ssl::host_name_verification(url_.host));
            stream_.async_handshake(asio::ssl::stream_base::client,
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

    // The HTTP upgrade. The URL parser refused spaces and controls, so no field can be split.
    void handshake() {
        // A fresh nonce for this connection; its base64 form is the key that onResponse() checks
        // the server's answer against.
        unsigned char nonce[16];
        if (!secureRandomBytes(nonce, sizeof nonce)) {
            return end("WebSocket handshake failed: no random key");
        }
        key_ = base64(nonce, sizeof nonce);
        // Kept in a member because async_write() refers to the bytes without copying them, so they
        // must live until onRequestSent().
        request_ = "GET " + url_.target + " HTTP/1.1\r\nHost: " + url_.hostHeader +
                   "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key_ +
                   "\r\nSec-WebSocket-Version: 13\r\nUser-Agent: " BOOST_BEAST_VERSION_STRING
                   "\r\n\r\n";
        asio::async_write(stream_, asio::buffer(request_),
                          [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                              self->onRequestSent(ec);
                          });
    }

    void onRequestSent(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("WebSocket handshake failed: " + ec.message());
        response_.emplace();
        // The parser stops at the end of the response. Bytes read beyond it stay in rx_, where
        // decode() finds them as the first frames.
        http::async_read(stream_, rx_, *response_,
                         [self = this->shared_from_this()](beast::error_code ec2, std::size_t) {
                             self->onResponse(ec2);
                         });
    }

    void onResponse(beast::error_code ec) {
        if (ended_) return;
        if (ec) return end("WebSocket handshake failed: " + ec.message());
        const auto& res = response_->get();
        std::string refused;
        // The status is tested first, so an ordinary HTTP refusal is reported with its code. The
        // Connection header is searched as a list, so "keep-alive, Upgrade" passes; the accept
        // value must match exactly.
        if (res.result() != http::status::switching_protocols) {
            refused = "the server answered HTTP " + std::to_string(res.result_int());
        } else if (!beast::iequals(res[http::field::upgrade], "websocket") ||
                   !http::token_list{res[http::field::connection]}.exists("upgrade")) {
            refused = "the server did not upgrade to WebSocket";
        } else if (res[http::field::sec_websocket_accept] != webSocketAccept(key_)) {
            refused = "the server's accept key does not match";
        }
        // `res` refers into the parser and dangles from here on, which is why the verdict was
        // first built as a separate string.
        response_.reset();
        request_.clear();
        if (!refused.empty()) return end("WebSocket handshake failed: " + refused);
        // Set before the callback so that onOpen can already send(). The callback may also
        // abort(), hence the check after it.
        open_ = true;
        if (cb_.onOpen) cb_.onOpen();
        if (!ended_) decode();  // frames may have come with the answer
    }

    // `needed` is the full size of the next frame, part of which may already be buffered. With
    // needed = 200010 and 65536 bytes held, it asks for 134474; for small frames the 64 KiB chunk
    // wins. Only one read is outstanding at a time, because the next starts from decode().
    void read(std::size_t needed) {
        const std::size_t have = rx_.size();
        const std::size_t want = std::max(kReadChunk, needed > have ? needed - have : 0);
        stream_.async_read_some(rx_.prepare(want),
                                [self = this->shared_from_this()](
                                    beast::error_code ec, std::size_t n) { self->onRead(ec, n); });
    }

    void onRead(beast::error_code ec, std::size_t n) {
        if (ended_) return;
        if (ec) return end("connection lost: " + ec.message());
        // Until committed, the received bytes are not part of what rx_.data() returns.
        rx_.commit(n);
        decode();
    }

    // Every whole frame in the buffer, then the next read.
    void decode() {
        using Kind = FrameDecoder::Item::Kind;
        for (;;) {
            const auto bytes = rx_.data();
            const FrameDecoder::Item item = decoder_.next(
                std::string_view(static_cast<const char*>(bytes.data()), bytes.size()));
            switch (item.kind) {
                case Kind::NeedMore:
                    // `used` can be above zero here, for fragments the decoder has already copied.
                    // They must be dropped, or the next call would append them again.
                    rx_.consume(item.used);
                    if (rx_.size() == 0 && rx_.capacity() > kKeptReadBuffer) rx_.shrink_to_fit();
                    if (cb_.onReadDone) cb_.onReadDone();
                    // onReadDone may have called abort(), in which case no new read may start.
                    if (!ended_) read(item.needed);
                    return;
                case Kind::Text:
                    if (cb_.onText) cb_.onText(item.payload);
                    break;
                case Kind::Binary:
                    if (cb_.onBinary) cb_.onBinary();
                    break;
                case Kind::Ping:
                    // The payload is copied into the send buffer right away, so consuming the
                    // input below does not affect the pong.
                    sendFrame(Opcode::Pong, item.payload);
                    break;
                case Kind::Pong:
                    break;
                case Kind::Close:
                    return end("server closed the WebSocket");
                case Kind::Error:
                    if (item.oversized) return end("message over the size cap", true);
                    return end("connection lost: " + std::string(item.error));
            }
            // A callback may have ended the connection, and then the remaining frames are not
            // delivered. Consuming comes after the callbacks because the payload may point into
            // rx_.
            if (ended_) return;
            rx_.consume(item.used);
        }
    }

    // Frames leave in the order of these calls. The frame is appended to pending_, never to the
    // buffer being written, whose memory must stay put until onWrite().
    void sendFrame(Opcode opcode, std::string_view payload) {
        unsigned char mask[4];
        nextMask(mask);
        appendClientFrame(pending_, opcode, payload, mask);
        if (!writing_) writePending();
    }

    // Frames queued while a write is out go together in the next one.
    void writePending() {
        // The swap hands the collected frames to the write and reuses the other string's storage.
        // If three sends arrive during one write, they go out as one buffer in the next.
        std::swap(pending_, inFlight_);
        pending_.clear();
        writing_ = true;
        asio::async_write(stream_, asio::buffer(inFlight_),
                          [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                              self->onWrite(ec);
                          });
    }

    void onWrite(beast::error_code ec) {
        writing_ = false;
        if (ended_) return;
        if (ec) return end("send failed: " + ec.message());
        inFlight_.clear();
        if (!pending_.empty()) writePending();
    }

    // Masking keys come from the cryptographic generator, fetched many at a time.
    void nextMask(unsigned char (&mask)[4]) {
        // The 256-byte pool holds 64 keys. maskUsed_ starts at 256, so the first call already
        // fills it: 256 + 4 > 256.
        if (maskUsed_ + 4 > sizeof maskPool_) {
            if (!secureRandomBytes(maskPool_, sizeof maskPool_)) {
                std::random_device device;
                for (auto& b : maskPool_) b = static_cast<unsigned char>(device());
            }
            maskUsed_ = 0;
        }
        std::copy_n(maskPool_ + maskUsed_, 4, mask);
        maskUsed_ += 4;
    }

    // The single way out for failures and server closes. The flag is set before the callback, so
    // onEnd runs at most once even if it calls back into the connection or cancelled handlers
    // arrive later.
    void end(std::string reason, bool oversized = false) {
        if (ended_) return;
        ended_ = true;
        beast::error_code ignored;
        stream_.lowest_layer().close(ignored);
        if (cb_.onEnd) cb_.onEnd(std::move(reason), oversized);
    }

    asio::ip::basic_resolver<tcp, asio::io_context::executor_type> resolver_;
    Stream stream_;
    WebSocketUrl url_;
    Callbacks cb_;
    FrameDecoder decoder_;
    // Holds the upgrade response first and then undecoded frame bytes; the two share it so nothing
    // is lost between them.
    beast::flat_buffer rx_;
    std::string key_;
    std::string request_;
    std::optional<http::response_parser<http::empty_body>> response_;
    std::string pending_;   // framed, waiting for the write in flight
    std::string inFlight_;  // being written
    // True from the start of a write until onWrite(), and what keeps a second async_write() from
    // interleaving with the first.
    bool writing_ = false;
    unsigned char maskPool_[256];
    std::size_t maskUsed_ = sizeof maskPool_;
    bool open_ = false;
    // Once true it stays true, so a connection object cannot be started again.
    bool ended_ = false;
};

}  // namespace

// Only builds the object; no network activity begins until start(). A plain URL ignores `tls`.
std::shared_ptr<WebSocketConnection> makeWebSocketConnection(asio::io_context& io,
                                                             asio::ssl::context* tls,
                                                             WebSocketUrl url,
                                                             std::size_t maxMessageSize,
                                                             WebSocketConnection::Callbacks cb) {
    if (url.tls) {
        return std::make_shared<Connection<TlsStream>>(io, tls, std::move(url), maxMessageSize,
                                                       std::move(cb));
    }
    return std::make_shared<Connection<Socket>>(io, nullptr, std::move(url), maxMessageSize,
                                                std::move(cb));
}

}  // namespace rot::net
