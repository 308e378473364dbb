/*
 * Measures round trips to numeric addresses on one worker thread. start() fails unparsable text at
 * once and otherwise queues a job under the mutex; the worker takes jobs in order, runs pingOnce
 * with the mutex released and publishes the result through the shared Ping. pingOnce sends an ICMP
 * echo over the first kind of socket that opens, or else times a TCP connection. Both wait in
 * waitFor, which polls in short slices so that the stop flag can end them early.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/icmp6.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/ping/ping_service.h"

namespace rot {

namespace {

using Clock = std::chrono::steady_clock;

// A wait is cut into slices this long so that a stop is seen soon.
constexpr int kSliceMillis = 100;

struct Target {
    int family = AF_UNSPEC;
    sockaddr_storage address{};
    socklen_t length = 0;
};

bool parseAddress(const std::string& text, int port, Target& out) {
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out.address);
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        out.family = AF_INET;
        out.length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out.address);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        out.family = AF_INET6;
        out.length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

// Owns one descriptor and closes it on every return path. A negative value stands for a failed
// open and is not closed. Copying is deleted because two owners would close the same number twice.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

  private:
    int fd_;
};

// Whole milliseconds, rounded down: 1.9 ms gives 1 and anything under 1 ms gives 0, so 0 is a
// valid time and only -1 means failure.
int millisSince(Clock::time_point t0) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t0).count());
}

// Waits for `events` on `fd` until the deadline or a stop; true when they came.
bool waitFor(int fd, short events, Clock::time_point deadline, const std::atomic<bool>* stop) {
    for (;;) {
        if (stop && stop->load()) return false;
        // Recomputed on every pass, so slices and interrupted polls never extend the deadline.
        // With 250 ms left and no events, the polls last about 100, 100 and 50 ms.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, static_cast<int>(std::min<long long>(left, kSliceMillis)));
        if (r > 0) return true;
        if (r < 0 && errno != EINTR) return false;
    }
}

// The Internet checksum: big-endian 16-bit words are added, carries are folded back in and the
// result is inverted. Bytes 08 00 ff ff add up to 0x107ff, fold to 0x0800 and give 0xf7ff. An odd
// last byte counts as the high half of a word.
uint16_t checksum(const unsigned char* data, size_t n) {
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < n; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    if (n % 2) sum += static_cast<uint32_t>(data[n - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return htons(static_cast<uint16_t>(~sum));
}

// One ICMP echo on an open socket. `raw`: the socket is raw (v4 replies carry the IP header, and
// our own request may come back on loopback). -1 when no reply came.
int echo(int fd, const Target& to, bool raw, uint16_t id, uint16_t seq, int timeoutMillis,
         const std::atomic<bool>* stop) {
    const bool v6 = to.family == AF_INET6;
    unsigned char packet[16] = {};
    packet[0] = v6 ? ICMP6_ECHO_REQUEST : ICMP_ECHO;
    // id and seq are copied in host byte order. The reply echoes them unchanged and they are read
    // back the same way, so the order does not matter.
    std::memcpy(packet + 4, &id, 2);
    std::memcpy(packet + 6, &seq, 2);
    std::memcpy(packet + 8, "rotlan..", 8);
    // The kernel fills the checksum of ICMPv6 and of unprivileged sockets.
    if (raw && !v6) {
        // Must come after the other fields are filled in and while bytes 2 and 3 are still zero,
        // since the sum covers the whole packet.
        const uint16_t sum = checksum(packet, sizeof packet);
        std::memcpy(packet + 2, &sum, 2);
    }
    const Clock::time_point t0 = Clock::now();
    if (::sendto(fd, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to.address),
                 to.length) < 0)
        return -1;
    const Clock::time_point deadline = t0 + std::chrono::milliseconds(timeoutMillis);
    const unsigned char replyType = v6 ? ICMP6_ECHO_REPLY : ICMP_ECHOREPLY;
    // Packets that do not match are skipped with continue. The deadline stays fixed, so unrelated
    // traffic cannot prolong the wait.
    while (waitFor(fd, POLLIN, deadline, stop)) {
        unsigned char in[1500];
        sockaddr_storage from{};
        socklen_t fromLength = sizeof from;
        const ssize_t n =
            ::recvfrom(fd, in, sizeof in, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n <= 0) continue;
        size_t at = 0;
        if (raw && !v6) {
            // The low four bits count 32-bit words: a first byte of 0x45 gives 5 * 4 = 20, so the
            // ICMP type is at in[20] and the id at in[24].
            at = static_cast<size_t>(in[0] & 0x0f) * 4;  // the IP header's length
            const auto* src = reinterpret_cast<const sockaddr_in*>(&from);
            const auto* dst = reinterpret_cast<const sockaddr_in*>(&to.address);
            if (src->sin_addr.s_addr != dst->sin_addr.s_addr) continue;
        }
        // The length test comes first so that in[at] is read only within the received bytes. The
        // type test also drops our own request when loopback hands it back.
        if (static_cast<size_t>(n) < at + 8 || in[at] != replyType) continue;
        uint16_t gotSeq = 0, gotId = 0;
        std::memcpy(&gotId, in + at + 4, 2);
        std::memcpy(&gotSeq, in + at + 6, 2);
        // An unprivileged socket's id is the kernel's; the kernel routes only its replies here.
        if (gotSeq != seq || (raw && gotId != id)) continue;
        return millisSince(t0);
    }
    return -1;
}

// A TCP connection attempt; an accepted or refused connection is an answer.
int connectTime(const Target& to, int timeoutMillis, const std::atomic<bool>* stop) {
    // Non-blocking, so connect returns at once and waitFor can apply the time-out and the stop
    // flag.
    Fd fd(::socket(to.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!fd.ok()) return -1;
    const Clock::time_point t0 = Clock::now();
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&to.address), to.length) == 0)
        return millisSince(t0);
    if (errno == ECONNREFUSED) return millisSince(t0);
    if (errno != EINPROGRESS) return -1;
    if (!waitFor(fd.get(), POLLOUT, t0 + std::chrono::milliseconds(timeoutMillis), stop)) return -1;
    int error = 0;
    socklen_t length = sizeof error;
    // Being writable only says that the attempt has ended; SO_ERROR says how. 0 and ECONNREFUSED
    // both prove that the host answered, while another error, such as EHOSTUNREACH, gives -1.
    if (::getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &error, &length) != 0) return -1;
    return error == 0 || error == ECONNREFUSED ? millisSince(t0) : -1;
}

// Gives each ping its own number, so a late reply to an earlier one is not taken for the current
// one. Atomic because pingOnce may run on several threads; it wraps from 65535 to 0.
std::atomic<uint16_t> nextSequence{1};

}  // namespace

int pingOnce(const std::string& address, int fallbackPort, int timeoutMillis,
             const std::atomic<bool>* stop) {
    Target to;
    if (!parseAddress(address, fallbackPort, to)) return -1;
    const int protocol = to.family == AF_INET6 ? int{IPPROTO_ICMPV6} : int{IPPROTO_ICMP};
    const uint16_t seq = nextSequence.fetch_add(1);
    const auto id = static_cast<uint16_t>(::getpid());
    // The first socket that opens decides the method. If its echo fails, the result is -1 without
    // trying the next one, so the time-out is spent only once.
    for (const int type : {SOCK_DGRAM, SOCK_RAW}) {
        Fd fd(::socket(to.family, type | SOCK_CLOEXEC, protocol));
        if (fd.ok()) return echo(fd.get(), to, type == SOCK_RAW, id, seq, timeoutMillis, stop);
    }
    return connectTime(to, timeoutMillis, stop);
}

int connectPingOnce(const std::string& address, int port, int timeoutMillis,
                    const std::atomic<bool>* stop) {
    Target to;
    if (!parseAddress(address, port, to)) return -1;
    return connectTime(to, timeoutMillis, stop);
}

struct SystemPingService::Worker {
    explicit Worker(int port) : port(port), thread([this] { loop(); }) {}
    // stop is set under the mutex so that the worker cannot miss the wake-up between testing its
    // condition and going to sleep. After join no other thread uses jobs, so the leftovers are
    // failed without the lock and their holders still see done() turn true.
    ~Worker() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_all();
        thread.join();
        for (auto& job : jobs) job.second->finish(-1);
    }
    void loop() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop.load() || !jobs.empty(); });
            if (stop) return;
            // The job is moved out before unlocking because start() may change the deque
            // meanwhile. Holding the mutex during the ping would block start() for up to
            // kPingTimeoutMillis.
            auto job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            job.second->finish(pingOnce(job.first, port, kPingTimeoutMillis, &stop));
            lock.lock();
        }
    }

    int port;
    std::mutex mutex;
    std::condition_variable wake;
    std::atomic<bool> stop{false};
    std::deque<std::pair<std::string, std::shared_ptr<Ping>>> jobs;
    std::thread thread;  // last: it starts once the rest exists
};

SystemPingService::SystemPingService(int fallbackPort)
    : worker_(std::make_unique<Worker>(fallbackPort)) {}

// Defined here because unique_ptr needs the complete Worker type to destroy it.
SystemPingService::~SystemPingService() = default;

std::shared_ptr<const Ping> SystemPingService::start(std::string_view address) {
    auto ping = std::make_shared<Ping>();
    // Only checks the address, hence port 0; pingOnce parses it again with the fallback port.
    Target probe;
    if (!parseAddress(std::string(address), 0, probe)) {
        ping->finish(-1);
        return ping;
    }
    {
        std::lock_guard lock(worker_->mutex);
        // The job and the caller share the Ping, so a caller may drop its pointer early without
        // cancelling the measurement.
        worker_->jobs.emplace_back(std::string(address), ping);
    }
    worker_->wake.notify_one();
    return ping;
}

}  // namespace rot
