/*
 * Decodes server frames from a byte buffer the caller owns, encodes masked client frames, and
 * computes the handshake's accept value. The decoder keeps only the fragments of an unfinished
 * message between calls, so the caller must drop the bytes reported as used and present the rest
 * again with more data behind it. Header rules and the size cap are checked before the payload is
 * awaited, so a bad frame is refused early. Payloads are views, valid until the next decoding
 * call.
 */
#include "platform/net/websocket_frames.h"

#include <openssl/evp.h>

#include <cstring>
#include <limits>

#include "platform/base/text.h"

namespace rot::net {

namespace {

using Item = FrameDecoder::Item;
using Kind = Item::Kind;

// `why` is stored as a view, so it must outlive the item; the callers pass string literals.
Item failed(std::string_view why, bool oversized = false) {
    Item item;
    item.kind = Kind::Error;
    item.error = why;
    item.oversized = oversized;
    return item;
}

bool isControl(unsigned opcode) {
    return opcode >= 0x8;
}

// Accepts 0 to 2 (continuation, text, binary) and 8 to 10 (close, ping, pong).
bool isKnown(unsigned opcode) {
    return opcode <= 0x2 || (opcode >= 0x8 && opcode <= 0xA);
}

}  // namespace

Item FrameDecoder::next(std::string_view input) {
    // Cleared here and not when a message completes, because the item returned last time may still
    // have pointed into message_.
    if (!inMessage_) message_.clear();
    std::size_t used = 0;
    for (;;) {
        const std::string_view frame = input.substr(used);
        // `needed` counts from after `used`. A 7-byte fragment followed by one stray byte gives
        // used = 7 and needed = 2.
        auto needMore = [&](std::size_t bytes) {
            Item item;
            item.used = used;
            item.needed = bytes;
            return item;
        };
        if (frame.size() < 2) return needMore(2);
        const auto* b = reinterpret_cast<const unsigned char*>(frame.data());
        const bool fin = b[0] & 0x80;
        const unsigned opcode = b[0] & 0x0F;
        const bool masked = b[1] & 0x80;
        // Up to 125 this is the length itself; 126 and 127 announce a 2-byte or 8-byte big-endian
        // length after it. Bytes 0x01 0x00 after a 126 give 256.
        std::uint64_t length = b[1] & 0x7F;
        std::size_t header = 2;
        if (length == 126) {
            header = 4;
        } else if (length == 127) {
            header = 10;
        }
        if (frame.size() < header) return needMore(header);
        if (header == 4) {
            length = (std::uint64_t{b[2]} << 8) | b[3];
            if (length < 126) return failed("a frame length was not in its shortest form");
        } else if (header == 10) {
            length = 0;
            for (int i = 2; i < 10; ++i) length = (length << 8) | b[i];
            if (length >> 63) return failed("a frame length was beyond 63 bits");
            if (length <= 0xFFFF) return failed("a frame length was not in its shortest form");
        }
        if (b[0] & 0x70) return failed("a frame had reserved bits set");
        if (!isKnown(opcode)) return failed("a frame had an unknown opcode");
        if (masked) return failed("a server frame was masked");
        if (isControl(opcode)) {
            if (!fin) return failed("a control frame was fragmented");
            if (length > 125) return failed("a control frame was longer than 125 bytes");
        } else if (opcode == 0 && !inMessage_) {
            return failed("a continuation frame came without a message");
        } else if (opcode != 0 && inMessage_) {
            return failed("a new message began inside a fragmented one");
        }
        // Control frames are exempt: they may arrive between fragments and are already held to 125
        // bytes.
        if (!isControl(opcode)) {
            const std::uint64_t before = inMessage_ ? message_.size() : 0;
            // The cap covers the joined message: with a cap of 1000 and 900 bytes collected, a
            // 200-byte fragment fails. The last test keeps header + length from overflowing
            // size_t.
            if (length > maxMessageSize_ || before + length > maxMessageSize_ ||
                length > std::numeric_limits<std::size_t>::max() - header) {
                return failed("a message exceeded the size cap", true);
            }
        }
        const std::size_t total = header + static_cast<std::size_t>(length);
        if (frame.size() < total) return needMore(total);
        const std::string_view payload = frame.substr(header, static_cast<std::size_t>(length));
        used += total;

        Item item;
        item.used = used;
        // Returns without touching the fragment state, so a ping in the middle of a message does
        // not disturb it.
        if (isControl(opcode)) {
            item.kind = opcode == 0x9 ? Kind::Ping : opcode == 0xA ? Kind::Pong : Kind::Close;
            item.payload = payload;
            return item;
        }
        // An unfragmented message is handed out as a view of the input, without a copy. Opcode 0
        // was refused above, so what is not text here is binary.
        if (fin && !inMessage_) {
            item.payload = payload;
            item.kind = opcode == 0x1 ? Kind::Text : Kind::Binary;
        } else {
            if (!inMessage_) {
                // The first fragment fixes the type, as continuation frames carry opcode 0.
                inMessage_ = true;
                messageIsText_ = opcode == 0x1;
            }
            message_.append(payload);
            if (!fin) continue;
            inMessage_ = false;
            item.payload = message_;
            item.kind = messageIsText_ ? Kind::Text : Kind::Binary;
        }
        // Checked on the joined message, since a character may be split across two fragments.
        if (item.kind == Kind::Text && !isValidUtf8(item.payload)) {
            return failed("a text message was not valid UTF-8");
        }
        return item;
    }
}

void appendClientFrame(std::string& out, Opcode opcode, std::string_view payload,
                       const unsigned char (&mask)[4]) {
    // The top bit marks the frame as final; a text frame starts with 0x81.
    out += static_cast<char>(0x80 | static_cast<unsigned>(opcode));
    const std::size_t n = payload.size();
    // The shortest length form is chosen, with the top bit marking the payload as masked. A length
    // of 5 gives 0x85; 300 gives 0xFE 0x01 0x2C.
    if (n < 126) {
        out += static_cast<char>(0x80 | n);
    } else if (n <= 0xFFFF) {
        out += static_cast<char>(0x80 | 126);
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 0xFF);
    } else {
        out += static_cast<char>(0x80 | 127);
        for (int shift = 56; shift >= 0; shift -= 8) {
            out += static_cast<char>((static_cast<std::uint64_t>(n) >> shift) & 0xFF);
        }
    }
    out.append(reinterpret_cast<const char*>(mask), 4);
    // An offset, not a pointer, because the append may reallocate. `out` may already hold earlier
    // frames.
    const std::size_t start = out.size();
    out.append(payload);
    char* p = out.data() + start;
    std::size_t i = 0;
    // Eight bytes at a time: the key repeats every four, so a doubled key lines up.
    std::uint64_t wide;
    unsigned char doubled[8] = {mask[0], mask[1], mask[2], mask[3],
                                mask[0], mask[1], mask[2], mask[3]};
    std::memcpy(&wide, doubled, sizeof wide);
    // memcpy avoids unaligned access, and XOR works in either byte order since both words are
    // loaded the same way. For 13 bytes this runs once and the tail loop resumes at i = 8, where
    // the key starts over.
    for (; i + 8 <= n; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        word ^= wide;
        std::memcpy(p + i, &word, sizeof word);
    }
    for (; i < n; ++i) p[i] = static_cast<char>(p[i] ^ mask[i % 4]);
}

std::string webSocketAccept(std::string_view key) {
    static constexpr std::string_view kGuid = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";
    std::string text(key);
    text += kGuid;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &digestLength, EVP_sha1(), nullptr) != 1) {
        return {};
    }
    unsigned char encoded[64];
    // The 20-byte SHA-1 digest becomes 28 characters and a NUL, well within the buffer.
    const int n = EVP_EncodeBlock(encoded, digest, static_cast<int>(digestLength));
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(n));
}

}  // namespace rot::net
