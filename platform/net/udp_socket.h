// A plain, unconnected UDP socket for numeric IPv4 and IPv6 addresses.
//
// One thread may block in receive() while another sends; shutdown() from any thread wakes a
// blocked receive() and makes every later one return at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace rot {

class UdpSocket {
  public:
    enum class Family { V4, V6 };

    // What receive() got.
    struct Received {
        enum class Status { Datagram, ShutDown, Failed };
        Status status = Status::Failed;
        std::size_t size = 0;       // bytes written into the buffer (a longer datagram is cut)
        std::string senderAddress;  // numeric; an IPv4 sender on an IPv6 socket reads as IPv4
        std::uint16_t senderPort = 0;
        std::string error;  // Failed: why
    };

    UdpSocket();
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens the socket on an ephemeral port of all local addresses of the family (an IPv6
    // socket also reaches IPv4 peers). Returns false (with a log line) when the system refuses;
    // opening an open socket closes it first.
    bool open(Family family);

    // The family the numeric address belongs to, or false when it is not a numeric address.
    static bool familyOf(std::string_view address, Family* family);

    // A numeric address in the form receive() reports senders in ("0:0::1" is "::1", an
    // IPv4-mapped IPv6 address is its IPv4 form), or "" when it is not a numeric address.
    static std::string canonicalAddress(std::string_view address);

    // Sends one datagram. Returns false when the socket is not open, the address is not numeric
    // or not reachable from this family, or the system refuses the send.
    bool sendTo(std::string_view address, std::uint16_t port, std::span<const std::byte> bytes);
    bool sendTo(std::string_view address, std::uint16_t port, std::string_view text);

    // Blocks until a datagram arrives, shutdown() is called, or the socket fails.
    Received receive(std::span<std::byte> buffer);

    // Wakes a blocked receive(); safe from any thread and more than once.
    void shutdown();

    // The local port, 0 when not open.
    std::uint16_t localPort() const;

    // Closes the socket. Do not call while another thread is inside receive(): shutdown() and
    // join that thread first.
    void close();

    bool isOpen() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
    Family family_ = Family::V4;
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
};

}  // namespace rot
