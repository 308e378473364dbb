// The WebSocket connection against a hand-written server on a raw socket: what a library server
// never does (frames dribbled byte by byte, frames in the same packet as the handshake answer,
// pings, fragments, refused handshakes).
#include "platform/net/websocket_connection.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "platform/net/websocket_frames.h"

namespace rot::net {
namespace {

using namespace std::chrono_literals;

// Runs the client connection against a scripted server whose bytes the test picks one by one.
// RawServer listens on a loopback port and runs one script for the connection it accepts, on its
// own thread. Meanwhile runClient drives an io_context on the test thread until the connection
// ends or five seconds pass, and returns what the callbacks saw. A script first reads the request
// key, since a valid handshake answer is computed from it, and then writes or reads raw frames
// through the helpers.
std::string serverFrame(unsigned first, std::string_view payload) {
    std::string out(1, static_cast<char>(first));
    out += static_cast<char>(payload.size());  // short payloads only
    return out + std::string(payload);
}

// Accepts one connection and runs `script` on it in a thread of its own.
class RawServer {
  public:
    explicit RawServer(std::function<void(int fd)> script) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port in addr is still zero, so the system picks a free one; getsockname below reads
        // it back for url().
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // Listening starts before the thread does, so a client can connect as soon as the
        // constructor has returned, even if accept has not been reached yet.
        listen(listener_, 1);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, script = std::move(script)] {
            int fd = accept(listener_, nullptr, nullptr);
            // Taken when the destructor shuts the listener down before a client has connected.
            if (fd < 0) return;
            int one = 1;
            // Sends small writes at once instead of merging them, which the test that writes
            // single bytes depends on.
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            script(fd);
            close(fd);
        });
    }
    ~RawServer() {
        // The shutdown wakes a thread still waiting in accept, so the join can finish. The
        // descriptor is closed last: closed earlier, its number could be reused while the thread
        // still held it.
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    WebSocketUrl url() const {
        WebSocketUrl u;
        u.host = "127.0.0.1";
        u.port = std::to_string(port_);
        u.target = "/socket.io/?EIO=4&transport=websocket";
        u.hostHeader = u.host + ":" + u.port;
        return u;
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// Reads the upgrade request and returns its key.
std::string readRequestKey(int fd) {
    std::string request;
    // Reads one byte at a time so as not to take anything past the blank line; readClientFrame can
    // then start exactly at the first frame.
    char c;
    while (request.find("\r\n\r\n") == std::string::npos && read(fd, &c, 1) == 1) request += c;
    const std::string field = "Sec-WebSocket-Key: ";
    auto at = request.find(field);
    // Without the field the key is empty, and an answer computed from it will not match what the
    // client expects.
    if (at == std::string::npos) return {};
    at += field.size();
    return request.substr(at, request.find("\r\n", at) - at);
}

std::string switchingProtocols(std::string_view accept) {
    return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
           "Sec-WebSocket-Accept: " +
           std::string(accept) + "\r\n\r\n";
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than it was given, so the loop goes on with the rest. It
        // gives up quietly when the peer has gone; the test then fails on its own checks.
        ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

// One client frame read and unmasked: opcode and payload; opcode -1 when it was not masked.
std::pair<int, std::string> readClientFrame(int fd) {
    unsigned char h[2];
    // Opcode -2 stands for a connection that ended in the middle of a frame, apart from the -1 for
    // a missing mask.
    if (read(fd, h, 2) != 2) return {-2, {}};
    // The low seven bits hold the length, the top bit tells whether the frame is masked.
    std::size_t n = h[1] & 0x7F;
    unsigned char ext[8];
    if (n == 126) {
        if (read(fd, ext, 2) != 2) return {-2, {}};
        // After the marker 126 comes a 16-bit length, high byte first: 0x01 0x2C is 300.
        n = (std::size_t{ext[0]} << 8) | ext[1];
    }
    unsigned char mask[4];
    // Comes after the length because the key follows the length bytes on the wire.
    if (!(h[1] & 0x80) || read(fd, mask, 4) != 4) return {-1, {}};
    std::string payload(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = read(fd, payload.data() + got, n - got);
        if (r <= 0) return {-2, {}};
        got += static_cast<std::size_t>(r);
    }
    // The four key bytes repeat over the payload, so byte 5 uses mask[1]; applying the same XOR
    // again restores the text.
    for (std::size_t i = 0; i < n; ++i) payload[i] = static_cast<char>(payload[i] ^ mask[i % 4]);
    // Drops the final-fragment bit: a first byte of 0x8A gives opcode 0xA, a pong.
    return {h[0] & 0x0F, payload};
}

// What the callbacks recorded. If the time runs out first, ended stays false and endReason stays
// empty.
struct Outcome {
    bool opened = false;
    std::vector<std::string> texts;
    std::string endReason;
    bool ended = false;
};

// The callbacks refer to locals of this function, connection among them. It is still null when
// they are written, but is assigned before the io_context runs.
Outcome runClient(const RawServer& server, std::function<void(WebSocketConnection&)> onOpen = {}) {
    boost::asio::io_context io;
    Outcome out;
    std::shared_ptr<WebSocketConnection> connection;
    WebSocketConnection::Callbacks cb;
    cb.onOpen = [&] {
        out.opened = true;
        if (onOpen) onOpen(*connection);
    };
    cb.onText = [&](std::string_view text) { out.texts.emplace_back(text); };
    cb.onEnd = [&](std::string reason, bool) {
        out.endReason = std::move(reason);
        out.ended = true;
        // Ends run_for at once, so a normal run does not last the full five seconds.
        io.stop();
    };
    connection = makeWebSocketConnection(io, nullptr, server.url(), 1 << 20, std::move(cb));
    connection->start();
    io.run_for(5s);
    // Also called after a normal end, so abort() has to accept a connection that is already over.
    connection->abort();
    return out;
}

TEST(WebSocketConnection, FramesWithTheAnswerDribbledPingsAndFragments) {
    std::pair<int, std::string> pong, hello;
    RawServer server([&](int fd) {
        const std::string key = readRequestKey(fd);
        // The first frame rides in the same write as the answer.
        writeAll(fd, switchingProtocols(webSocketAccept(key)) + serverFrame(0x81, "first"));
        // The client sends "hello" from its onOpen callback, so this also shows that sending is
        // allowed as soon as the connection opens.
        hello = readClientFrame(fd);
        // A text message in two fragments, 0x01 and the final 0x80, with a ping (0x89) between
        // them, then a whole message. The ping must be answered without disturbing the half-built
        // text.
        const std::string rest = serverFrame(0x01, "Пр") + serverFrame(0x89, "pi") +
                                 serverFrame(0x80, "ивет") + serverFrame(0x81, "last");
        // One byte per write splits the frame headers and the two-byte Cyrillic letters between
        // reads.
        for (char c : rest) {
            writeAll(fd, std::string_view(&c, 1));
            std::this_thread::sleep_for(1ms);
        }
        pong = readClientFrame(fd);
        writeAll(fd, serverFrame(0x88, ""));
    });
    Outcome out = runClient(server, [](WebSocketConnection& c) { c.send("hello"); });
    EXPECT_TRUE(out.opened);
    EXPECT_EQ(out.texts, (std::vector<std::string>{"first", "Привет", "last"}));
    EXPECT_EQ(out.endReason, "server closed the WebSocket");
    // readClientFrame gives opcode -1 for an unmasked frame, so this and the next check also prove
    // that the client masks what it sends.
    EXPECT_EQ(hello, (std::pair<int, std::string>{0x1, "hello"}));
    EXPECT_EQ(pong, (std::pair<int, std::string>{0xA, "pi"}));
}

TEST(WebSocketConnection, RefusedHandshakesEndBeforeOpen) {
    // The four refusals in turn: a status other than 101, an accept value not computed from the
    // key, a missing Upgrade field, and text that is not HTTP.
    const std::function<std::string(const std::string&)> answers[] = {
        [](const std::string&) {
            return std::string("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n");
        },
        [](const std::string&) { return switchingProtocols("d3JvbmcgYW5zd2Vy"); },
        [](const std::string& key) {
            return "HTTP/1.1 101 Switching Protocols\r\nConnection: Upgrade\r\n"
                   "Sec-WebSocket-Accept: " +
                   webSocketAccept(key) + "\r\n\r\n";
        },
        [](const std::string&) { return std::string("not http at all\r\n\r\n"); },
    };
    for (const auto& answer : answers) {
        RawServer server([&](int fd) {
            // A well-formed frame follows the bad answer; its text must not reach onText.
            writeAll(fd, answer(readRequestKey(fd)) + serverFrame(0x81, "never"));
            char c;
            // Reads until the client closes, so the server does not hang up first and the reason
            // for the end is the client's own.
            while (read(fd, &c, 1) == 1) {
            }
        });
        Outcome out = runClient(server);
        EXPECT_FALSE(out.opened);
        EXPECT_TRUE(out.texts.empty());
        // rfind with position 0 tests for a prefix; what follows it differs from answer to answer.
        EXPECT_EQ(out.endReason.rfind("WebSocket handshake failed: ", 0), 0u) << out.endReason;
    }
}

TEST(WebSocketConnection, AMaskedServerFrameEndsTheConnection) {
    RawServer server([](int fd) {
        std::string masked = serverFrame(0x81, "ab");
        // Sets the mask bit and then inserts a key of four zero bytes, giving 81 82 00 00 00 00 61
        // 62. XOR with zero leaves "ab" readable, so the mask bit is the only thing wrong.
        masked[1] = static_cast<char>(masked[1] | 0x80);
        masked.insert(2, std::string(4, '\0'));
        writeAll(fd, switchingProtocols(webSocketAccept(readRequestKey(fd))) + masked);
        char c;
        while (read(fd, &c, 1) == 1) {
        }
    });
    Outcome out = runClient(server);
    // The handshake itself was valid, so the connection opens before the frame ends it.
    EXPECT_TRUE(out.opened);
    EXPECT_TRUE(out.texts.empty());
    EXPECT_EQ(out.endReason, "connection lost: a server frame was masked");
}

}  // namespace
}  // namespace rot::net
