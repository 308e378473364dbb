/*
 * Keeps one Socket.IO session going over a WebSocket on its own thread and delivers its events on
 * the thread that calls poll(). connect(), close() and emit() post work to the network thread.
 * There startAttempt() opens a connection, onText() moves phase_ from Connecting through
 * EngineOpen to Open, and drop() ends it and schedules the next attempt. Events travel through
 * events_ into inbox_, where poll() runs their handlers. Each callback and timer that acts on a
 * connection carries the generation it was made in and does nothing once generation_ has moved on.
 */
#include "platform/net/socket_io_client.h"

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <exception>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/base/log.h"
#include "platform/net/handover.h"
#include "platform/net/reconnect_backoff.h"
#include "platform/net/socket_io_packet.h"
#include "platform/net/socket_io_url.h"
#include "platform/net/websocket_connection.h"

#ifndef ROTLAN_NET_CA_FILE
#define ROTLAN_NET_CA_FILE ""
#endif

namespace rot {

namespace {

namespace asio = boost::asio;
using net::Packet;
using std::chrono::milliseconds;

// Ten minutes, or 600000 ms. A larger ping setting from the server is replaced by the fallback.
constexpr milliseconds kMaxPingSetting{10 * 60 * 1000};

milliseconds handshakeMillis(const Json& handshake, const char* key, milliseconds fallback) {
    auto it = handshake.find(key);
    if (it == handshake.end() || !it->is_number()) return fallback;
    double v = it->get<double>();
    // The negated comparison also catches NaN. A setting of 25000 is kept, while 0, -5 and 600001
    // give the fallback.
    if (!(v > 0.0) || v > static_cast<double>(kMaxPingSetting.count())) return fallback;
    return milliseconds(static_cast<long long>(v));
}

// Two threads use each object. on() and poll() touch handlers_ and inbox_ without a lock, so they
// must be called from the same thread; connection state is touched only by handlers running on the
// network thread.
class RealSocketIoClient final : public SocketIoClient {
  public:
    // The work guard keeps run_one() waiting while nothing is pending, so the thread lives on
    // between connections. The timers need io_ and the backoff reads options_, so those two
    // members must be declared earlier.
    explicit RealSocketIoClient(SocketIoOptions options)
        : options_(std::move(options)),
          io_(1),
          work_(asio::make_work_guard(io_)),
          pingTimer_(io_),
          attemptTimer_(io_),
          reconnectTimer_(io_),
          backoff_(options_.reconnectDelay, options_.reconnectDelayMax),
          random_(std::random_device{}()) {
        // Started in the body, when every other member is ready, because the thread uses them at
        // once.
        thread_ = std::thread([this] {
            // A throwing handler must not end the network thread: close() and the destructor
            // still need it.
            for (;;) {
                // An exception leaves io_ usable, so the loop simply enters runNetwork() again. A
                // normal return means no work is left and ends the thread.
                try {
                    runNetwork();
                    return;
                } catch (const std::exception& e) {
                    log::error(std::string("socket.io: network thread error: ") + e.what());
                }
            }
        });
    }

    ~RealSocketIoClient() override {
        // Posted because stopAll() changes network-thread state. Releasing the work guard lets
        // run_one() return 0 once the cancelled handlers have run; without it join() would wait
        // forever. The join must come before the members go, since handlers hold this.
        asio::post(io_, [this] {
            stopAll();
            work_.reset();
        });
        thread_.join();
    }

    // Takes effect at the next startAttempt(); a connection already open stays on its old URL.
    void setUrl(std::string url) override {
        std::lock_guard lock(urlMutex_);
        url_ = std::move(url);
    }

    void connect() override {
        // A second connect() while active does nothing, even during a reconnect delay, so there is
        // never more than one attempt in progress.
        asio::post(io_, [this] {
            if (active_) return;
            active_ = true;
            backoff_.reset();
            startAttempt();
        });
    }

    void close() override {
        // Cleared right away so that an emit() following close() is dropped without waiting for
        // the posted task.
        connected_ = false;
        asio::post(io_, [this] {
            if (!active_) return;
            stopAll();
            queue("closed", Json{{"reason", "client close"}});
            events_.publish();
        });
    }

    void on(std::string event, Handler handler) override {
        handlers_[std::move(event)] = std::make_shared<Handler>(std::move(handler));
    }

    void emit(std::string_view event, const Json& data) override {
        if (!connected_) {
            log::debug("socket.io: not connected, dropped emit \"" + std::string(event) + "\"");
            return;
        }
        if (options_.logEvents) log::debug("socket.io: emit \"" + std::string(event) + "\"");
        // The text is encoded on the calling thread, so data need not outlive the call. The
        // connection may end before the task runs, so the phase is checked again there, and the
        // text is dropped if it is no longer Open.
        asio::post(io_, [this, text = net::encodeEvent(event, data)]() mutable {
            if (phase_ == Phase::Open && connection_) connection_->send(std::move(text));
        });
    }

    void poll() override {
        // A handler that polls again would run events twice.
        if (polling_) return;
        // Only what is queued now: a flood that keeps arriving waits for the next frame.
        events_.take(inbox_);
        if (inbox_.empty()) return;
        polling_ = true;
        // Counts an event before its handler runs, so one whose handler throws is not run again.
        // If the third of five throws, done is 3, Finish removes three and the last two stay in
        // inbox_, ahead of whatever take() appends next.
        std::size_t done = 0;
        // When a handler throws, the events after it stay first in line for the next poll().
        struct Finish {
            RealSocketIoClient& self;
            std::size_t& done;
            ~Finish() {
                auto& inbox = self.inbox_;
                if (done == inbox.size()) {
                    net::Handover<Event>::recycle(inbox);
                } else {
                    inbox.erase(inbox.begin(), inbox.begin() + static_cast<std::ptrdiff_t>(done));
                }
                self.polling_ = false;
            }
        } finish{*this, done};
        while (done < inbox_.size()) {
            Event& event = inbox_[done++];
            // Gives the bytes back to the limit checked in onText(). Relaxed order is enough for a
            // plain counter, as the events themselves are passed under the hand-over's lock.
            queuedBytes_.fetch_sub(event.bytes, std::memory_order_relaxed);
            auto it = handlers_.find(event.name);
            if (it != handlers_.end()) {
                // A handler may replace itself through on(); keep this one alive while it runs.
                std::shared_ptr<Handler> handler = it->second;
                if (*handler) (*handler)(event.data ? &*event.data : nullptr);
            }
            if (event.data) releaseJson(*event.data);
        }
    }

    bool isConnected() const override { return connected_; }

    // Runs the network thread's handlers. After each one it keeps looking for more for a short
    // while before it sleeps: a reply or the next emit of an exchange usually follows within
    // microseconds, and is then taken without waking a sleeping thread.
    void runNetwork() {
        using Clock = std::chrono::steady_clock;
        constexpr auto kLinger = std::chrono::microseconds(100);
        // run_one() sleeps until a handler is ready. The inner loop then polls without sleeping,
        // and each handler it finds starts the 100 microseconds afresh.
        while (io_.run_one() > 0) {
            auto until = Clock::now() + kLinger;
            while (Clock::now() < until) {
                if (io_.poll() > 0) {
                    until = Clock::now() + kLinger;
                } else {
                    std::this_thread::yield();
                }
            }
            // poll() stops the context when no work is left, which can happen only after the
            // destructor has released the guard.
            if (io_.stopped()) return;
        }
    }

  private:
    // Idle has no connection, Connecting waits for the Engine.IO handshake, EngineOpen waits for
    // the Socket.IO connect answer, and Open passes events both ways.
    enum class Phase { Idle, Connecting, EngineOpen, Open };

    struct Event {
        std::string name;
        std::optional<Json> data;
        std::size_t bytes = 0;  // of the message it came in
    };

    // Made on the first wss:// attempt: the system's certificate store is large, and a client
    // that only speaks ws:// never needs it.
    asio::ssl::context& tls() {
        if (tls_) return *tls_;
        tls_.emplace(asio::ssl::context::tls_client);
        boost::system::error_code ec;
        tls_->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                              asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 |
                              asio::ssl::context::no_tlsv1_1,
                          ec);
        tls_->set_default_verify_paths(ec);
        if (ec) log::warning("socket.io: no system certificate store: " + ec.message());
        // A file named in the options takes the place of the one set at build time. It is loaded
        // in addition to the system's store.
        std::string caFile = options_.caFile.empty() ? ROTLAN_NET_CA_FILE : options_.caFile;
        if (!caFile.empty()) {
            tls_->load_verify_file(caFile, ec);
            if (ec) log::error("socket.io: cannot load CA file " + caFile + ": " + ec.message());
        }
        // Set even when the loads above failed, so missing certificates do not turn verification
        // off.
        tls_->set_verify_mode(asio::ssl::verify_peer);
        return *tls_;
    }

    // --- network thread only below

    // Hands an event to poll() with the next publish(): after the messages of one read, and
    // right after each connection event. The network thread is the only producer.
    void queue(std::string name, std::optional<Json> data, std::size_t bytes = 0) {
        // Added before the event can be published, so poll() never subtracts bytes that were not
        // yet counted, which would wrap the unsigned total.
        queuedBytes_.fetch_add(bytes, std::memory_order_relaxed);
        events_.add(Event{std::move(name), std::move(data), bytes});
    }

    void startAttempt() {
        std::string url;
        {
            // The lock covers only the copy, so setUrl() never waits for an attempt.
            std::lock_guard lock(urlMutex_);
            url = url_;
        }
        auto parsed = net::parseWebSocketUrl(url);
        if (!parsed) {
            log::error("socket.io: not a ws:// or wss:// URL: \"" + url + "\"");
            queue("error", Json{{"message", "bad URL"}});
            events_.publish();
            // A bad URL is not retried. Clearing active_ lets a later connect() try again, for
            // instance after setUrl().
            active_ = false;
            return;
        }
        // Raised before the callbacks are made, so they capture the new value and anything late
        // from an earlier connection no longer matches.
        ++generation_;
        phase_ = Phase::Connecting;
        std::uint64_t gen = generation_;
        net::WebSocketConnection::Callbacks cb;
        cb.onText = [this, gen](std::string_view text) {
            if (gen == generation_) onText(text);
        };
        cb.onBinary = [this, gen] {
            if (gen == generation_) log::warning("socket.io: dropped a binary message");
        };
        // Needs no generation check: it only hands over what is already queued, and publish()
        // returns at once when that is nothing.
        cb.onReadDone = [this] { events_.publish(); };
        cb.onEnd = [this, gen](std::string reason, bool oversized) {
            if (gen != generation_) return;
            if (oversized) {
                log::warning("socket.io: a message exceeded " +
                             std::to_string(options_.maxMessageSize) +
                             " bytes; closing the connection");
            }
            drop(reason);
        };
        asio::ssl::context* tls = parsed->tls ? &this->tls() : nullptr;
        connection_ = net::makeWebSocketConnection(io_, tls, std::move(*parsed),
                                                   options_.maxMessageSize, std::move(cb));
        connection_->start();
        // The time limit covers everything up to phase Open, including both handshakes, not just
        // the network connection.
        attemptTimer_.expires_after(options_.connectTimeout);
        attemptTimer_.async_wait([this, gen](boost::system::error_code ec) {
            // Cancelling cannot recall a handler that is already due, and that one arrives without
            // an error. The generation and phase checks stop it from ending a newer or finished
            // attempt.
            if (!ec && gen == generation_ && phase_ != Phase::Open) drop("connect timed out");
        });
    }

    void onText(std::string_view text) {
        Packet p = net::decodePacket(text);
        switch (p.kind) {
            case Packet::Kind::Open: {
                if (phase_ != Phase::Connecting) {
                    log::warning("socket.io: dropped a second Engine.IO handshake");
                    return;
                }
                pingInterval_ =
                    handshakeMillis(*p.data, "pingInterval", options_.pingIntervalFallback);
                pingTimeout_ =
                    handshakeMillis(*p.data, "pingTimeout", options_.pingTimeoutFallback);
                phase_ = Phase::EngineOpen;
                // Asks for the Socket.IO connection inside the Engine.IO session. The answer comes
                // back as a Connect or ConnectError packet.
                connection_->send("40");
                // The watch can start only now, as its length comes from the handshake just read.
                armPingWatch();
                return;
            }
            case Packet::Kind::Ping:
                connection_->send("3");
                armPingWatch();
                return;
            case Packet::Kind::Pong:
            case Packet::Kind::Noop:
            case Packet::Kind::Upgrade:
                return;
            case Packet::Kind::Close:
                return drop("server closed the session");
            case Packet::Kind::Connect: {
                if (phase_ != Phase::EngineOpen) {
                    log::warning("socket.io: dropped an unexpected connect packet");
                    return;
                }
                phase_ = Phase::Open;
                connected_ = true;
                // Reset here and not at the Engine.IO handshake, so a server that accepts the
                // WebSocket but refuses the Socket.IO connect still meets growing delays.
                backoff_.reset();
                attemptTimer_.cancel();
                Json open = Json::object();
                if (p.data) {
                    auto sid = p.data->find("sid");
                    if (sid != p.data->end() && sid->is_string()) open["sid"] = *sid;
                }
                log::info("socket.io: connected");
                // Only queued; the onReadDone callback publishes it together with any events from
                // the same read.
                queue("open", std::move(open));
                return;
            }
            case Packet::Kind::Disconnect:
                // A disconnect by the server is treated like a lost connection, so drop()
                // schedules a reconnect.
                return drop("server disconnected the socket");
            case Packet::Kind::ConnectError: {
                std::string message = "connect refused by the server";
                if (p.data) {
                    auto m = p.data->find("message");
                    if (m != p.data->end() && m->is_string())
                        message += ": " + m->get<std::string>();
                }
                return drop(message);
            }
            case Packet::Kind::Event:
                if (phase_ != Phase::Open) {
                    log::warning("socket.io: dropped event \"" + p.name + "\" before connect");
                    return;
                }
                // Bounds the memory held when poll() falls behind. With a limit of 1000 and 900
                // bytes waiting, a message of 100 is still queued and one of 101 ends the
                // connection. Events already queued are kept and still delivered.
                if (queuedBytes_.load(std::memory_order_relaxed) + text.size() >
                    options_.maxQueuedBytes) {
                    log::warning("socket.io: events waiting for the main thread would exceed " +
                                 std::to_string(options_.maxQueuedBytes) +
                                 " bytes; closing the connection");
                    return drop("too many bytes waiting for the main thread");
                }
                if (options_.logEvents) log::debug("socket.io: received \"" + p.name + "\"");
                queue(std::move(p.name), std::move(p.data), text.size());
                return;
            case Packet::Kind::Ack:
            case Packet::Kind::Binary:
                log::warning("socket.io: dropped an ack or binary packet (not spoken)");
                return;
            case Packet::Kind::Invalid:
                log::warning("socket.io: dropped a malformed packet (" + p.error + ", " +
                             std::to_string(text.size()) + " bytes)");
                return;
        }
    }

    void armPingWatch() {
        std::uint64_t gen = generation_;
        // With an interval of 25000 and a timeout of 20000, the connection is dropped after 45000
        // ms without a ping. Setting the timer again cancels the earlier wait, whose handler then
        // sees an error and returns.
        milliseconds limit = pingInterval_ + pingTimeout_;
        pingTimer_.expires_after(limit);
        pingTimer_.async_wait([this, gen, limit](boost::system::error_code ec) {
            if (ec || gen != generation_) return;
            drop("no ping from the server within " + std::to_string(limit.count()) + " ms");
        });
    }

    // Ends the current connection; reports it and schedules the next attempt.
    void drop(const std::string& reason) {
        // Read before endConnection() sets the phase to Idle. It decides between "close" for a
        // session that was open and "error" for an attempt that never got there.
        bool wasOpen = phase_ == Phase::Open;
        endConnection();
        if (wasOpen) {
            log::warning("socket.io: connection closed: " + reason);
            queue("close", Json{{"reason", reason}});
        } else {
            log::warning("socket.io: connect failed: " + reason);
            queue("error", Json{{"message", reason}});
        }
        // Published here because drop() can also be called from a timer, where no onReadDone
        // follows.
        events_.publish();
        if (!active_) return;
        std::uniform_real_distribution<double> uniform(0.0, 1.0);
        milliseconds delay = backoff_.next(uniform(random_));
        // Taken after endConnection() has raised it. If close() and connect() come during the
        // delay, the number has moved on and this timer cannot start a second attempt.
        std::uint64_t gen = generation_;
        reconnectTimer_.expires_after(delay);
        reconnectTimer_.async_wait([this, gen](boost::system::error_code ec) {
            if (!ec && gen == generation_ && active_ && phase_ == Phase::Idle) startAttempt();
        });
    }

    void endConnection() {
        // Raised before abort(), so an onEnd caused by the abort no longer matches and cannot lead
        // back into drop().
        ++generation_;
        connected_ = false;
        phase_ = Phase::Idle;
        if (connection_) connection_->abort();
        connection_.reset();
        pingTimer_.cancel();
        attemptTimer_.cancel();
    }

    void stopAll() {
        // Unlike drop(), this reports nothing and schedules nothing; close() queues its own event
        // afterwards.
        active_ = false;
        endConnection();
        reconnectTimer_.cancel();
    }

    SocketIoOptions options_;
    // Declared before the guard, the timers and the connection, so it is destroyed after them.
    asio::io_context io_;
    asio::executor_work_guard<asio::io_context::executor_type> work_;
    std::optional<asio::ssl::context> tls_;  // network thread

    std::mutex urlMutex_;
    std::string url_;

    net::Handover<Event> events_;  // network thread -> main thread
    // Message bytes of events queued but not yet taken up by poll(). Connection events such as
    // "open" count as 0.
    std::atomic<std::size_t> queuedBytes_{0};
    // Main thread.
    std::unordered_map<std::string, std::shared_ptr<Handler>> handlers_;
    std::vector<Event> inbox_;  // taken from events_, being run
    bool polling_ = false;
    // Atomic because both threads write it and emit() and isConnected() read it without a lock. It
    // can lag behind phase_, which is why emit() checks the phase again on the network thread.
    std::atomic<bool> connected_{false};

    // Network thread state.
    bool active_ = false;  // connect() called and close() not since
    Phase phase_ = Phase::Idle;
    std::uint64_t generation_ = 0;
    std::shared_ptr<net::WebSocketConnection> connection_;
    // Starting values only; each handshake overwrites both before armPingWatch() reads them.
    milliseconds pingInterval_{25000};
    milliseconds pingTimeout_{20000};
    asio::steady_timer pingTimer_;
    asio::steady_timer attemptTimer_;
    asio::steady_timer reconnectTimer_;
    net::ReconnectBackoff backoff_;
    std::mt19937_64 random_;

    std::thread thread_;
};

}  // namespace

// The network thread already runs when this returns, but no connection is tried until connect().
std::unique_ptr<SocketIoClient> makeSocketIoClient(SocketIoOptions options) {
    return std::make_unique<RealSocketIoClient>(std::move(options));
}

}  // namespace rot
