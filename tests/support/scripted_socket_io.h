// A socket.io client with no sockets, for scene tests: records every emit and delivers injected
// events on the next poll(), in order, as the real client does.
//
// With ROTLAN_CAPTURE_EVENTS=FILE in the environment, each socket appends one JSON line to FILE
// when it goes: {"registrations": [...], "events": [[name, data or null], ...]}, the events in the
// order they were injected (seeds for the scene fuzz targets).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/socket_io_client.h"

namespace rot::test {

class ScriptedSocketIo : public SocketIoClient {
  public:
    struct Emit {
        std::string event;
        Json data;
    };

    ScriptedSocketIo() : capture_(std::getenv("ROTLAN_CAPTURE_EVENTS")) {}
    ~ScriptedSocketIo() override {
        if (!capture_ || captured_.empty()) return;
        // One write of the whole line: tests run in parallel append to the same file.
        const std::string line =
            dumpJson(Json{{"registrations", registrations_}, {"events", captured_}}) + '\n';
        const int fd = ::open(capture_, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return;
        [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
        ::close(fd);
    }
    ScriptedSocketIo(const ScriptedSocketIo&) = delete;
    ScriptedSocketIo& operator=(const ScriptedSocketIo&) = delete;

    void setUrl(std::string url) override { url_ = std::move(url); }
    void connect() override { ++connectCount_; }
    void close() override { ++closeCount_; }
    void on(std::string event, Handler handler) override {
        registrations_.push_back(event);
        handlers_[std::move(event)] = std::move(handler);
    }
    // Recorded whatever the connection state; check isConnected() in the test when it matters.
    void emit(std::string_view event, const Json& data) override {
        emits_.push_back(Emit{std::string(event), data});
        if (journal) journal->push_back(emits_.back());
    }
    void poll() override {
        // Events injected by a handler wait for the next poll, as on the wire.
        std::deque<Queued> now;
        now.swap(queue_);
        for (auto& q : now) {
            auto it = handlers_.find(q.event);
            if (it == handlers_.end() || !it->second) continue;
            Handler handler = it->second;
            handler(q.data ? &*q.data : nullptr);
        }
    }
    bool isConnected() const override { return connected_; }

    // --- test side

    void inject(std::string event, Json data) {
        if (capture_) captured_.push_back(Json::array({event, data}));
        queue_.push_back(Queued{std::move(event), std::move(data)});
    }
    void injectNoData(std::string event) {
        if (capture_) captured_.push_back(Json::array({event, nullptr}));
        queue_.push_back(Queued{std::move(event), std::nullopt});
    }
    // Runs a handler at once, outside poll() (for tests of one handler).
    bool deliverNow(const std::string& event, const Json* data) {
        auto it = handlers_.find(event);
        if (it == handlers_.end() || !it->second) return false;
        Handler handler = it->second;
        handler(data);
        return true;
    }

    const std::vector<Emit>& emits() const { return emits_; }
    std::vector<Emit> emitsNamed(std::string_view event) const {
        std::vector<Emit> out;
        for (const auto& e : emits_) {
            if (e.event == event) out.push_back(e);
        }
        return out;
    }
    void clearEmits() { emits_.clear(); }

    bool hasHandler(const std::string& event) const { return handlers_.count(event) != 0; }
    // Every on() call's event name, in order.
    const std::vector<std::string>& registrations() const { return registrations_; }
    std::size_t queued() const { return queue_.size(); }
    const std::string& url() const { return url_; }
    int connectCount() const { return connectCount_; }
    int closeCount() const { return closeCount_; }
    void setConnected(bool connected) { connected_ = connected; }

    // When set, also gets every emit; it outlives the socket, which goes with its scene.
    std::vector<Emit>* journal = nullptr;

  private:
    struct Queued {
        std::string event;
        std::optional<Json> data;
    };

    std::map<std::string, Handler> handlers_;
    std::vector<std::string> registrations_;
    std::deque<Queued> queue_;
    std::vector<Emit> emits_;
    std::string url_;
    int connectCount_ = 0;
    int closeCount_ = 0;
    bool connected_ = false;
    const char* capture_;
    Json captured_ = Json::array();
};

}  // namespace rot::test
