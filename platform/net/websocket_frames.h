// The client's side of WebSocket framing: server frames taken out of the received bytes, and the
// masked frames the client sends. No I/O here: the connection feeds bytes in and writes bytes out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace rot::net {

class FrameDecoder {
  public:
    struct Item {
        enum class Kind {
            NeedMore,  // no whole frame yet; `needed` bytes make the next one
            Text,      // a whole text message, valid UTF-8
            Binary,    // a whole binary message
            Ping,      // answer with a pong carrying `payload`
            Pong,
            Close,  // the server closes
            Error,  // the stream broke the protocol; `error` says how
        };
        Kind kind = Kind::NeedMore;
        // The message or control payload. It points into the input or into the decoder and is
        // valid until the next call, while the input bytes are kept.
        std::string_view payload;
        std::size_t used = 0;    // input bytes this item consumed
        std::size_t needed = 0;  // NeedMore: bytes of input the next frame needs in all
        std::string_view error;  // Error
        bool oversized = false;  // Error: a message would exceed the size cap
    };

    explicit FrameDecoder(std::size_t maxMessageSize) : maxMessageSize_(maxMessageSize) {}

    // Decodes the next item from the start of `input`. After an Error the stream is unusable.
    Item next(std::string_view input);

  private:
    std::size_t maxMessageSize_;
    std::string message_;  // the fragments of a message so far
    bool inMessage_ = false;
    bool messageIsText_ = false;
};

enum class Opcode : std::uint8_t { Text = 0x1, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA };

// Appends one final client frame: header, the masking key, the payload masked with it.
void appendClientFrame(std::string& out, Opcode opcode, std::string_view payload,
                       const unsigned char (&mask)[4]);

// The handshake key's expected answer: base64(SHA-1(key + the protocol's GUID)).
std::string webSocketAccept(std::string_view key);

}  // namespace rot::net
