// wss against the real socket.io server with a CA and a certificate made for this test run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/base/log.h"
#include "platform/net/socket_io_client.h"
#include "tests/platform/net/dev_server.h"

namespace rot {
namespace {

using namespace std::chrono_literals;

// A CA and a server certificate for the name "localhost" only (no IP address entry).
bool makeCertificates(const std::filesystem::path& dir) {
    // Names a file inside dir as a string, the form the argument lists need.
    auto p = [&](const char* name) { return (dir / name).string(); };
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before openssl reads it in the last step.
    std::ofstream(dir / "ext.cnf") << "subjectAltName=DNS:localhost\n"
                                      "basicConstraints=CA:FALSE\n"
                                      "extendedKeyUsage=serverAuth\n";
    // The order matters: first the CA's key and certificate, then the server's key and signing
    // request, then the CA signs that request with the extensions from ext.cnf. The option -nodes
    // leaves the keys unencrypted, so no step stops to ask for a passphrase.
    const std::vector<std::vector<std::string>> steps = {
        {"openssl",
         "req",
         "-x509",
         "-newkey",
         "ec",
         "-pkeyopt",
         "ec_paramgen_curve:prime256v1",
         "-nodes",
         "-keyout",
         p("ca.key"),
         "-out",
         p("ca.pem"),
         "-days",
         "2",
         "-subj",
         "/CN=rotlan test CA",
         "-addext",
         "basicConstraints=critical,CA:TRUE",
         "-addext",
         "keyUsage=critical,keyCertSign,cRLSign"},
        {"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", p("server.key"), "-out", p("server.csr"), "-subj", "/CN=localhost"},
        {"openssl", "x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey",
         p("ca.key"), "-CAcreateserial", "-out", p("server.pem"), "-days", "2", "-extfile",
         p("ext.cnf")},
    };
    // Stops at the first failing command, since the signing step reads what the earlier ones
    // wrote.
    for (const auto& argv : steps) {
        if (test::runProgram(argv) != 0) return false;
    }
    return true;
}

// The tests share one set of certificates and one server, made once for the suite and kept in
// static members. Setup only records how far it got; SetUp then turns that record into a skip or a
// failure for each test.
class SocketIoTlsTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!test::DevServer::unavailableReason().empty()) return;
        certDir_ = test::makeTempDir();
        // The && keeps makeCertificates from running with an empty path, which would put its files
        // in the working directory.
        certsMade_ = !certDir_.empty() && makeCertificates(certDir_);
        if (!certsMade_) return;
        server_ = new test::DevServer;
        serverUp_ = server_->start("{}", {"--tls-cert", (certDir_ / "server.pem").string(),
                                          "--tls-key", (certDir_ / "server.key").string()});
    }

    static void TearDownTestSuite() {
        // Deleting a null pointer does nothing, so this also works when setup returned early. The
        // server goes before the directory with its certificate files.
        delete server_;
        server_ = nullptr;
        if (!certDir_.empty()) std::filesystem::remove_all(certDir_);
    }

    void SetUp() override {
        std::string why = test::DevServer::unavailableReason();
        // A machine that cannot run the dev server skips the tests; once it can, failing to make
        // certificates or to start the server is an error.
        if (!why.empty()) GTEST_SKIP() << why;
        ASSERT_TRUE(certsMade_) << "the openssl command could not make the test certificates";
        ASSERT_TRUE(serverUp_);
        log::setStderr(false);
    }

    // Connects and polls until "welcome" or "error"; returns the name of the first one.
    std::string firstOutcome(const std::string& url, const std::string& caFile) {
        SocketIoOptions options;
        options.caFile = caFile;
        options.reconnectDelay = 1000ms;
        auto client = makeSocketIoClient(options);
        std::string outcome;
        // Both handlers are in place before connect(), so neither outcome can be missed.
        for (const char* name : {"welcome", "error"}) {
            client->on(name, [&outcome, name](const Json* data) {
                // The first outcome wins: an error after "welcome" does not replace it.
                if (outcome.empty()) outcome = name;
                // An event may come without data, hence the check. The text is kept in a static
                // member so that a test can look at it after this method has returned.
                if (data) lastData_ = dumpJson(*data);
            });
        }
        client->setUrl(url);
        client->connect();
        // When neither event comes in time the result is an empty string, which matches no
        // expected outcome, so the test fails instead of hanging.
        auto end = std::chrono::steady_clock::now() + 5s;
        while (outcome.empty() && std::chrono::steady_clock::now() < end) {
            client->poll();
            std::this_thread::sleep_for(1ms);
        }
        return outcome;
    }

    // Stays empty until setup makes the directory; teardown uses that to tell whether there is
    // something to remove.
    static inline std::filesystem::path certDir_;
    static inline bool certsMade_ = false;
    static inline test::DevServer* server_ = nullptr;
    static inline bool serverUp_ = false;
    static inline std::string lastData_;
};

// Uses the same server and URL as the next test and differs in the CA file alone, so the refusal
// there can be put down to the missing CA.
TEST_F(SocketIoTlsTest, ConnectsWhenTheCaIsGiven) {
    EXPECT_EQ(firstOutcome(server_->lobbyUrl("wss", "localhost"), (certDir_ / "ca.pem").string()),
              "welcome");
}

TEST_F(SocketIoTlsTest, RefusesTheSameServerWithoutTheCa) {
    EXPECT_EQ(firstOutcome(server_->lobbyUrl("wss", "localhost"), ""), "error");
    // "error" could also come from a connection that never got through. The text shows that the
    // certificate check ended it.
    EXPECT_NE(lastData_.find("certificate verify failed"), std::string::npos) << lastData_;
}

TEST_F(SocketIoTlsTest, RefusesACertificateForAnotherHostName) {
    // Trusted CA, but the certificate names "localhost" and we asked for 127.0.0.1.
    EXPECT_EQ(firstOutcome(server_->lobbyUrl("wss", "127.0.0.1"), (certDir_ / "ca.pem").string()),
              "error");
    // The same words appear for an unknown CA, so the message does not tell the two cases apart;
    // here the CA is given, which leaves the name.
    EXPECT_NE(lastData_.find("certificate verify failed"), std::string::npos) << lastData_;
}

// The client sends a plain HTTP request where the server expects a TLS handshake. That must be
// reported as "error" within the time limit; silence would give an empty outcome.
TEST_F(SocketIoTlsTest, PlainWsToATlsServerFailsCleanly) {
    EXPECT_EQ(firstOutcome(server_->lobbyUrl("ws", "127.0.0.1"), ""), "error");
}

}  // namespace
}  // namespace rot
