// A small client for testing the end-to-end runner without the game: connects to a lobby URL,
// emits a few events, answers one server event, sends one UDP datagram and exits.
//
//   net_probe --url URL --udp-port PORT [--quit-after SECONDS]
// Exit status: 0 when the whole exchange finished, 1 on time-out, 2 on bad arguments.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/base/log.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/udp_socket.h"

int main(int argc, char** argv) {
    std::string url;
    int udpPort = 0;
    double quitAfter = 10;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--url") {
            url = argv[i + 1];
        } else if (key == "--udp-port") {
            udpPort = std::atoi(argv[i + 1]);
        } else if (key == "--quit-after") {
            quitAfter = std::atof(argv[i + 1]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (url.empty() || udpPort <= 0 || udpPort > 65535) return 2;

    auto client = rot::makeSocketIoClient();
    bool done = false;
    int welcomes = 0;
    client->on("welcome", [&](const rot::Json*) {
        ++welcomes;
        rot::Json hello = rot::Json::object();
        hello["text"] = "Привет \"q\" \\";
        hello["n"] = welcomes;
        client->emit("probe", hello);
        client->emit("ping1", rot::Json::object());
    });
    client->on("note", [&](const rot::Json* data) {
        client->emit("noted", data ? *data : rot::Json(nullptr));
    });
    client->on("pong1", [&](const rot::Json*) {
        rot::UdpSocket udp;
        if (udp.open(rot::UdpSocket::Family::V4)) {
            udp.sendTo("127.0.0.1", static_cast<std::uint16_t>(udpPort), "probe-udp");
        }
        done = true;
    });
    client->setUrl(url);
    client->connect();
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(quitAfter);
    while (!done && std::chrono::steady_clock::now() < end) {
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Let the last emits leave before closing.
    for (int i = 0; i < 20; ++i) {
        client->poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    client->close();
    return done ? 0 : 1;
}
