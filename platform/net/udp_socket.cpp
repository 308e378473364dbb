/*
 * Sends and receives UDP datagrams through a bound, unconnected socket, with a pipe beside it that
 * can interrupt a blocked reader. open() must succeed before sendTo() or receive() can do
 * anything, and it fixes the address family that sendTo() builds destinations for. receive() polls
 * the socket and the pipe together, and shutdown() writes to the pipe to wake it. The pipe lives
 * as long as the object while the socket comes and goes with open() and close(), so a shutdown
 * outlasts a reopen.
 */
#include "platform/net/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/base/log.h"

namespace rot {

namespace {

// Reads errno, so it has to run before another system call can overwrite the failure being
// reported.
std::string systemError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

UdpSocket::UdpSocket() {
    int fds[2];
    // Non-blocking ends keep shutdown() from stalling on a full pipe. If creation fails, both
    // descriptors stay -1, and receive() then waits on the socket alone.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
    } else {
        log::error("udp: " + systemError("pipe"));
    }
}

UdpSocket::~UdpSocket() {
    close();
    if (wakeRead_ >= 0) ::close(wakeRead_);
    if (wakeWrite_ >= 0) ::close(wakeWrite_);
}

bool UdpSocket::open(Family family) {
    close();
    int domain = family == Family::V4 ? AF_INET : AF_INET6;
    int fd = ::socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        log::error("udp: " + systemError("socket"));
        return false;
    }
    int rc;
    if (family == Family::V6) {
        // Turning V6ONLY off lets this one socket exchange datagrams with IPv4 peers through
        // mapped addresses, which sendTo() builds and receive() turns back.
        int off = 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof off);
        // Zero initialisation leaves the port at 0, which makes bind() pick a free one;
        // localPort() can report it before anything is sent.
        sockaddr_in6 local{};
        local.sin6_family = AF_INET6;
        local.sin6_addr = in6addr_any;
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    } else {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_addr.s_addr = htonl(INADDR_ANY);
        rc = ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
    }
    if (rc != 0) {
        // Logged before the descriptor is closed, because ::close() may change errno.
        log::error("udp: " + systemError("bind"));
        ::close(fd);
        return false;
    }
    // The members are set only once bind() has succeeded, so a failed open() leaves the object
    // closed.
    fd_ = fd;
    family_ = family;
    return true;
}

// The copy supplies the terminating NUL that inet_pton() needs and a string_view may lack. An
// IPv4-mapped IPv6 address counts as V6 here, although canonicalAddress() gives it in IPv4 form.
// `family` may be null when only validity matters.
bool UdpSocket::familyOf(std::string_view address, Family* family) {
    std::string text(address);
    in_addr v4;
    in6_addr v6;
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        if (family) *family = Family::V4;
        return true;
    }
    if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (family) *family = Family::V6;
        return true;
    }
    return false;
}

std::string UdpSocket::canonicalAddress(std::string_view address) {
    // INET6_ADDRSTRLEN counts the NUL, so text of that length or more cannot be a numeric address.
    // It is refused before the copy.
    if (address.size() >= INET6_ADDRSTRLEN) return {};
    const std::string text(address);
    char out[INET6_ADDRSTRLEN] = {};
    in_addr v4;
    in6_addr v6;
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        ::inet_ntop(AF_INET, &v4, out, sizeof out);
    } else if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        if (IN6_IS_ADDR_V4MAPPED(&v6)) {
            ::inet_ntop(AF_INET, &v6.s6_addr[12], out, sizeof out);
        } else {
            ::inet_ntop(AF_INET6, &v6, out, sizeof out);
        }
    }
    // When neither parse matched, `out` is still all zeros and this returns an empty string.
    return out;
}

bool UdpSocket::sendTo(std::string_view address, std::uint16_t port,
                       std::span<const std::byte> bytes) {
    if (fd_ < 0) return false;
    std::string text(address);
    sockaddr_storage to{};
    socklen_t toLen = 0;
    in_addr v4;
    in6_addr v6;
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        if (family_ == Family::V4) {
            auto* sa = reinterpret_cast<sockaddr_in*>(&to);
            sa->sin_family = AF_INET;
            sa->sin_port = htons(port);
            sa->sin_addr = v4;
            toLen = sizeof(sockaddr_in);
        } else {
            // IPv4 through an IPv6 socket: the mapped form ::ffff:a.b.c.d.
            auto* sa = reinterpret_cast<sockaddr_in6*>(&to);
            sa->sin6_family = AF_INET6;
            sa->sin6_port = htons(port);
            sa->sin6_addr.s6_addr[10] = 0xff;
            sa->sin6_addr.s6_addr[11] = 0xff;
            // inet_pton() already gave network byte order, so the four bytes are copied unswapped.
            // The first ten address bytes are zero from the initialisation of `to`.
            std::memcpy(&sa->sin6_addr.s6_addr[12], &v4, 4);
            toLen = sizeof(sockaddr_in6);
        }
    } else if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1 && family_ == Family::V6) {
        auto* sa = reinterpret_cast<sockaddr_in6*>(&to);
        sa->sin6_family = AF_INET6;
        sa->sin6_port = htons(port);
        sa->sin6_addr = v6;
        toLen = sizeof(sockaddr_in6);
    } else {
        return false;
    }
    ssize_t sent = ::sendto(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL,
                            reinterpret_cast<sockaddr*>(&to), toLen);
    // An empty datagram is a valid send: 0 bytes sent equals size 0.
    return sent == static_cast<ssize_t>(bytes.size());
}

bool UdpSocket::sendTo(std::string_view address, std::uint16_t port, std::string_view text) {
    return sendTo(address, port, std::as_bytes(std::span(text.data(), text.size())));
}

UdpSocket::Received UdpSocket::receive(std::span<std::byte> buffer) {
    Received out;
    if (fd_ < 0) {
        out.error = "socket not open";
        return out;
    }
    // Failed is the default status, so the error exits below fill in only `error`. Interrupted
    // calls and false wakeups go round again.
    for (;;) {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}};
        int n = ::poll(fds, wakeRead_ >= 0 ? 2 : 1, -1);
        if (n < 0) {
            if (errno == EINTR) continue;
            out.error = systemError("poll");
            return out;
        }
        // Checked before the socket, so a shutdown wins over datagrams still queued. The byte is
        // left in the pipe on purpose.
        if (wakeRead_ >= 0 && (fds[1].revents & POLLIN)) {
            out.status = Received::Status::ShutDown;
            return out;
        }
        // Error flags also lead to recvfrom(), which supplies the errno that explains them.
        if (!(fds[0].revents & (POLLIN | POLLERR | POLLHUP | POLLNVAL))) continue;
        sockaddr_storage from{};
        socklen_t fromLen = sizeof from;
        // The socket itself is blocking, so MSG_DONTWAIT keeps a false readiness report from
        // hanging here, out of reach of shutdown(). MSG_TRUNC makes the result the datagram's full
        // length.
        ssize_t got = ::recvfrom(fd_, buffer.data(), buffer.size(), MSG_DONTWAIT | MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) continue;
            out.error = systemError("recvfrom");
            return out;
        }
        out.status = Received::Status::Datagram;
        // A 1500-byte datagram read into a 1200-byte buffer gives got = 1500 and size = 1200. Size
        // 0 is a real, empty datagram, not an end of stream.
        out.size = std::min(static_cast<std::size_t>(got), buffer.size());
        char text[INET6_ADDRSTRLEN] = {};
        if (from.ss_family == AF_INET) {
            auto* sa = reinterpret_cast<sockaddr_in*>(&from);
            ::inet_ntop(AF_INET, &sa->sin_addr, text, sizeof text);
            out.senderPort = ntohs(sa->sin_port);
        } else if (from.ss_family == AF_INET6) {
            auto* sa = reinterpret_cast<sockaddr_in6*>(&from);
            if (IN6_IS_ADDR_V4MAPPED(&sa->sin6_addr)) {
                ::inet_ntop(AF_INET, &sa->sin6_addr.s6_addr[12], text, sizeof text);
            } else {
                ::inet_ntop(AF_INET6, &sa->sin6_addr, text, sizeof text);
            }
            out.senderPort = ntohs(sa->sin6_port);
        }
        out.senderAddress = text;
        return out;
    }
}

void UdpSocket::shutdown() {
    // Touches only the pipe, whose descriptor does not change between constructor and destructor,
    // so this needs no lock against receive().
    if (wakeWrite_ < 0) return;
    char one = 1;
    // The pipe stays readable, so every later receive() returns at once too. A full pipe
    // (EAGAIN) already wakes.
    ssize_t ignored = ::write(wakeWrite_, &one, 1);
    (void)ignored;
}

std::uint16_t UdpSocket::localPort() const {
    if (fd_ < 0) return 0;
    sockaddr_storage local{};
    socklen_t len = sizeof local;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&local), &len) != 0) return 0;
    if (local.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&local)->sin_port);
    return ntohs(reinterpret_cast<sockaddr_in6*>(&local)->sin6_port);
}

void UdpSocket::close() {
    if (fd_ >= 0) ::close(fd_);
    // Resetting to -1 makes a second close() harmless and lets the other methods see that the
    // socket is closed.
    fd_ = -1;
}

}  // namespace rot
