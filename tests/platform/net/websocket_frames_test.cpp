// WebSocket framing on the client's side: server frames out of arbitrary byte splits, protocol
// errors, and the masked frames the client writes.
#include "platform/net/websocket_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rot::net {
namespace {

using Kind = FrameDecoder::Item::Kind;

// A server frame: unmasked, with the shortest length form unless `lengthBytes` forces one.
std::string frame(unsigned first, std::string_view payload, int lengthBytes = 0) {
    // The caller passes the whole first byte, final bit, reserved bits and opcode together: 0x81
    // is a final text frame.
    std::string out(1, static_cast<char>(first));
    const std::size_t n = payload.size();
    // The borders are 125 to 126 and 65535 to 65536. Forcing a longer form lets a test build a
    // length that is not the shortest.
    if (lengthBytes == 0) lengthBytes = n < 126 ? 1 : n <= 0xFFFF ? 2 : 8;
    if (lengthBytes == 1) {
        out += static_cast<char>(n);
    } else if (lengthBytes == 2) {
        out += static_cast<char>(126);
        // High byte first: 300 is written as 0x01 0x2C.
        out += static_cast<char>(n >> 8);
        out += static_cast<char>(n & 0xFF);
    } else {
        out += static_cast<char>(127);
        // Eight bytes, high byte first: 70000 becomes 00 00 00 00 00 01 11 70.
        for (int shift = 56; shift >= 0; shift -= 8) out += static_cast<char>((n >> shift) & 0xFF);
    }
    return out + std::string(payload);
}

struct Seen {
    Kind kind;
    std::string payload;
};

// Feeds `bytes` to a decoder `step` bytes at a time, as reads would deliver them, keeping the
// unconsumed rest as the connection does.
std::vector<Seen> decodeAll(std::string_view bytes, std::size_t step, std::size_t cap = 1 << 20,
                            std::string* error = nullptr, bool* oversized = nullptr) {
    FrameDecoder decoder(cap);
    std::vector<Seen> seen;
    std::string buffer;
    std::size_t fed = 0;
    while (true) {
        // The first call passes an empty buffer, so the decoder must ask for more there too.
        auto item = decoder.next(buffer);
        if (item.kind == Kind::Error) {
            if (error) *error = std::string(item.error);
            if (oversized) *oversized = item.oversized;
            // The error is kept as a last item, so a caller can look at seen.back() and still see
            // what was decoded before it.
            seen.push_back({Kind::Error, {}});
            return seen;
        }
        if (item.kind == Kind::NeedMore) {
            // The decoder must ask for more than is left after the used bytes go. Otherwise a
            // reader that waits for that amount would call again with the same bytes and make no
            // progress.
            EXPECT_GT(item.needed, buffer.size() - item.used);
            // Bytes can be used up although no item came out, so they are dropped here as well.
            buffer.erase(0, item.used);
            // With the input at its end, an unfinished frame or message leaves no entry.
            if (fed == bytes.size()) return seen;
            const std::size_t n = std::min(step, bytes.size() - fed);
            buffer.append(bytes.substr(fed, n));
            fed += n;
            continue;
        }
        // The payload is copied before the erase below, which would change the bytes if it points
        // into buffer.
        seen.push_back({item.kind, std::string(item.payload)});
        buffer.erase(0, item.used);
    }
}

TEST(FrameDecoder, MessagesOutOfAnySplitOfTheStream) {
    // This length needs the eight-byte form, the 300 below the two-byte form.
    const std::string big(70000, 'x');
    const std::string mid(300, 'y');
    const std::string stream = frame(0x81, "42[\"a\",{}]") +            // one text frame
                               frame(0x01, "Пр") + frame(0x89, "pi") +  // fragment, ping inside
                               frame(0x00, "ив") + frame(0x80, "ет") +  // continuation, final
                               frame(0x82, "\x01\x02") + frame(0x8A, "") + frame(0x81, mid) +
                               frame(0x81, big) + frame(0x81, "") + frame(0x88, "\x03\xE8");
    // Eleven frames give nine items, because the three text fragments join into one. The ping
    // comes before that text, as its frame arrived before the last fragment. The close payload is
    // the status 1000, high byte first.
    const std::vector<Seen> want = {{Kind::Text, "42[\"a\",{}]"},
                                    {Kind::Ping, "pi"},
                                    {Kind::Text, "Привет"},
                                    {Kind::Binary, "\x01\x02"},
                                    {Kind::Pong, ""},
                                    {Kind::Text, mid},
                                    {Kind::Text, big},
                                    {Kind::Text, ""},
                                    {Kind::Close, "\x03\xE8"}};
    // Step 1 cuts the stream at every byte, and the last step delivers it in one piece; the result
    // must be the same.
    for (std::size_t step :
         {std::size_t{1}, std::size_t{3}, std::size_t{7}, std::size_t{4096}, stream.size()}) {
        auto seen = decodeAll(stream, step);
        // Stops here on a wrong count, so the loop below cannot index past the end of seen.
        ASSERT_EQ(seen.size(), want.size()) << "step " << step;
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(seen[i].kind, want[i].kind) << "step " << step << " item " << i;
            EXPECT_EQ(seen[i].payload, want[i].payload) << "step " << step << " item " << i;
        }
    }
}

TEST(FrameDecoder, ProtocolErrorsEndTheStream) {
    struct Case {
        std::string bytes;
        const char* error;
    };
    std::string masked = frame(0x81, "ab");
    masked[1] = static_cast<char>(masked[1] | 0x80);
    // The count is given because a zero byte would otherwise end the literal at once.
    masked.insert(2, "\0\0\0\0", 4);
    // Each row breaks one rule, and its text is a part of the message that names the rule. The "63
    // bits" row sets the top bit of an eight-byte length. In the last row \xA9 completes the
    // character begun in the first fragment, and the \xFF after it is the fault.
    const Case cases[] = {
        {masked, "masked"},
        {frame(0xC1, "a"), "reserved"},
        {frame(0x83, "a"), "opcode"},
        {frame(0x8B, "a"), "opcode"},
        {frame(0x09, "a"), "control frame was fragmented"},
        {frame(0x89, std::string(126, 'p')), "longer than 125"},
        {frame(0x80, "a"), "continuation"},
        {frame(0x01, "a") + frame(0x81, "b"), "new message"},
        {frame(0x81, "a", 2), "shortest"},
        {frame(0x81, std::string(200, 'a'), 8), "shortest"},
        {std::string("\x81\x7F\x80\0\0\0\0\0\0\0", 10), "63 bits"},
        {frame(0x81, "\xC3"), "UTF-8"},
        {frame(0x01, "\xC3") + frame(0x80, "\xA9\xFF"), "UTF-8"},
    };
    for (const auto& c : cases) {
        std::string error;
        // Starts as true so that the check below passes only if the decoder reports false; these
        // errors are not about size.
        bool oversized = true;
        auto seen = decodeAll(c.bytes, 1, 1 << 20, &error, &oversized);
        ASSERT_FALSE(seen.empty()) << c.error;
        EXPECT_EQ(seen.back().kind, Kind::Error) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_FALSE(oversized) << c.error;
    }
    // A UTF-8 character split between fragments is fine.
    auto seen = decodeAll(frame(0x01, "\xC3") + frame(0x80, "\xA9"), 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].payload, "é");
}

TEST(FrameDecoder, SizeCapCountsTheWholeMessageAndStopsBeforeItsPayload) {
    bool oversized = false;
    std::string error;
    // Exactly at the cap passes; one byte past it, in one frame or over fragments, does not.
    EXPECT_EQ(decodeAll(frame(0x81, std::string(100, 'a')), 1, 100).at(0).kind, Kind::Text);
    // 60 + 41 = 101 bytes: each fragment fits under the cap of 100 and their sum does not.
    auto seen = decodeAll(frame(0x01, std::string(60, 'a')) + frame(0x80, std::string(41, 'a')), 1,
                          100, &error, &oversized);
    EXPECT_EQ(seen.back().kind, Kind::Error);
    EXPECT_TRUE(oversized);
    // The header alone is enough to refuse: a claimed 2^62 bytes never waits for its payload.
    FrameDecoder decoder(1 << 20);
    // The length bytes 40 00 ... 00 are 2^62. The top bit is clear, so the length is well formed
    // and the cap has to refuse it. The explicit count keeps the zero bytes in the view.
    auto item = decoder.next(std::string_view("\x81\x7F\x40\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(item.kind, Kind::Error);
    EXPECT_TRUE(item.oversized);
}

TEST(ClientFrames, MaskedWithTheKeyInEveryLengthForm) {
    const unsigned char mask[4] = {0x37, 0xFA, 0x21, 0x3D};
    // Apart from 0 and 5, the sizes sit on both sides of the borders where the length form
    // changes.
    for (std::size_t n : {std::size_t{0}, std::size_t{5}, std::size_t{125}, std::size_t{126},
                          std::size_t{65535}, std::size_t{65536}}) {
        std::string payload(n, '\0');
        for (std::size_t i = 0; i < n; ++i) payload[i] = static_cast<char>('a' + i % 26);
        std::string out;
        appendClientFrame(out, Opcode::Text, payload, mask);
        const auto* b = reinterpret_cast<const unsigned char*>(out.data());
        EXPECT_EQ(b[0], 0x81);
        EXPECT_TRUE(b[1] & 0x80) << "masked";
        // The header size as the frame itself states it: 2 bytes for a short length, 4 after the
        // marker 126, 10 after 127. The next check compares it with the size that n calls for, so
        // a longer form than needed would fail.
        std::size_t header = (b[1] & 0x7F) < 126 ? 2 : (b[1] & 0x7F) == 126 ? 4 : 10;
        EXPECT_EQ(header, n < 126 ? 2u : n <= 0xFFFF ? 4u : 10u);
        // Header, four key bytes and payload: 6 bytes in all for an empty message, 65550 for the
        // largest. Stopping on a mismatch keeps the reads below inside out.
        ASSERT_EQ(out.size(), header + 4 + n);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b[header + i], mask[i]);
        for (std::size_t i = 0; i < n; ++i) {
            // XOR with the key must give the payload back. ASSERT stops at the first wrong byte
            // instead of reporting thousands.
            ASSERT_EQ(static_cast<char>(b[header + 4 + i] ^ mask[i % 4]), payload[i]) << i;
        }
    }
    // The example of the protocol's own description.
    EXPECT_EQ(webSocketAccept("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
}

}  // namespace
}  // namespace rot::net
