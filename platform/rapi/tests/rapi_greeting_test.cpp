// The link's greeting from the PC's side: the device's service and rapi.dll
// each prove that they know the secret before the other serves them, the
// secret never crosses the link, and a peer that does not greet properly
// ties nothing up.
#include <winsock2.h>

#include "LinkProof.h"
#include "LinkRelay.h"
#include "LinkSession.h"
#include "RawGreeting.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using rapiwire::Bytes;

class RapiGreeting : public testing::Test {
protected:
    void SetUp() override
    {
        port_ = ServicePort();
        secret_ = ServiceSecret();
        ASSERT_NE(port_, 0) << "MV_RAPI_DEVICE_FILES names no started device";
        ASSERT_EQ(secret_.size(), rapiwire::kSecretLength);
        PointLinkAtTheDevice();
    }
    void TearDown() override { PointLinkAtTheDevice(); }

    u_short port_ = 0;
    std::string secret_;
};

TEST_F(RapiGreeting, OnlyAPcThatProvesTheSecretIsServed)
{
    struct Case {
        const char *what;
        std::string secret;
        PcProves proves;
        std::string outcome;
    };
    const Case cases[] = {
        {"the secret", secret_, PcProves::WithTheSecret, "welcome"},
        {"another secret", secret_, PcProves::WithAnotherSecret, "after the proof: closed"},
        {"the device's own proof sent back", secret_, PcProves::WithTheDevicesOwnProof,
         "after the proof: closed"},
        // The whole greeting has 5 s.
        {"no proof", secret_, PcProves::NotAtAll, "after no proof: closed"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Greet(port_, c.secret, c.proves), c.outcome) << c.what;

    // The greeting of an older PC, which showed the secret itself.
    SOCKET s = LoopbackSocket(port_, false);
    rapiwire::Request older;
    older.Operation = rapiwire::OpHello;
    older.Values[0] = rapiwire::kMagic;
    older.Values[1] = 2;
    older.Data.assign(secret_.begin(), secret_.end());
    EXPECT_TRUE(SendBody(s, rapiwire::EncodeRequest(older)));
    Bytes body;
    EXPECT_EQ(ReceiveBody(s, 3000, body), "closed") << "an older PC's greeting";
    closesocket(s);

    EXPECT_EQ(ConnectToDevice(), S_OK);
    EXPECT_NE(CeGetFileAttributes(L"\\windows"), INVALID_FILE_ATTRIBUTES);
    CeRapiUninit();
}

// A peer on the port named for the device that does not know the secret:
// it answers each greeting as the row says and welcomes any proof.
class FakeDevice {
public:
    typedef std::function<rapiwire::Reply(const Bytes &pcChallenge)> Answer;

    explicit FakeDevice(Answer answer)
        : answer_(answer), listener_(LoopbackSocket(0, true)), thread_([this] { Run(); })
    {
    }
    ~FakeDevice()
    {
        stop_ = true;
        thread_.join();
        closesocket(listener_);
    }
    u_short Port() const { return PortOf(listener_); }
    // Every byte that the PC sent it, and whether a proof came.
    std::string Received()
    {
        std::lock_guard<std::mutex> lock(lock_);
        return received_;
    }
    bool Proved() const { return proved_; }

private:
    void Run()
    {
        while (!stop_) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(listener_, &readable);
            timeval tick = {0, 50000};
            if (select(0, &readable, nullptr, nullptr, &tick) == 1)
                Serve(accept(listener_, nullptr, nullptr));
        }
    }
    void Serve(SOCKET pc)
    {
        Bytes body;
        rapiwire::Request request;
        while (!stop_ && ReceiveBody(pc, 1000, body) == "frame") {
            {
                std::lock_guard<std::mutex> lock(lock_);
                received_.append(body.begin(), body.end());
            }
            if (!rapiwire::DecodeRequest(body.data(), body.size(), request))
                break;
            bool sent = false;
            if (request.Operation == rapiwire::OpHello)
                sent = SendBody(pc, rapiwire::EncodeReply(answer_(request.Data)));
            if (request.Operation == rapiwire::OpProve) {
                proved_ = true;
                sent = SendBody(pc, rapiwire::EncodeReply(rapiwire::Welcome()));
            }
            if (!sent)
                break;
        }
        closesocket(pc);
    }

    Answer answer_;
    SOCKET listener_;
    std::atomic<bool> stop_{false}, proved_{false};
    std::mutex lock_;
    std::string received_;
    std::thread thread_;
};

TEST_F(RapiGreeting, TheDeviceProvesTheSecretToo)
{
    const std::string other(rapiwire::kSecretLength, 'e');
    struct Case {
        const char *what;
        FakeDevice::Answer answer;
    };
    const Case cases[] = {
        {"an older device's answer, without a proof",
         [](const Bytes &) {
             rapiwire::Reply answer;
             answer.Operation = rapiwire::OpHello;
             answer.Values[0] = rapiwire::kMagic;
             answer.Values[1] = 2;
             return answer;
         }},
        {"a proof of random bytes",
         [](const Bytes &) {
             Bytes challenge, proof;
             rapilink::RandomBytes(rapiwire::kChallengeLength, challenge);
             rapilink::RandomBytes(rapiwire::kProofLength, proof);
             return rapiwire::HelloAnswer(challenge, proof);
         }},
        {"a proof made with another secret",
         [&](const Bytes &pcChallenge) {
             Bytes challenge(rapiwire::kChallengeLength, 7), proof;
             rapilink::MakeProof(other, rapiwire::DeviceProof, pcChallenge, challenge, proof);
             return rapiwire::HelloAnswer(challenge, proof);
         }},
    };
    for (const Case &c : cases) {
        FakeDevice fake(c.answer);
        SetServicePort(fake.Port());
        RAPIINIT init = {sizeof init, 0, 0};
        ASSERT_EQ(CeRapiInitEx(&init), S_OK) << c.what;
        EXPECT_TRUE(WaitFor([&] { return !fake.Received().empty(); }, 5000)) << c.what;
        EXPECT_EQ(WaitForSingleObject(RapiInitEvent(&init), 3000), DWORD(WAIT_TIMEOUT))
            << c.what << ": the PC took the peer for the device";
        EXPECT_EQ(CeRapiUninit(), S_OK) << c.what;
        EXPECT_FALSE(fake.Proved()) << c.what << ": the PC proved itself to an unproven peer";
        EXPECT_EQ(fake.Received().find(secret_), std::string::npos)
            << c.what << ": the secret crossed the link";
    }
}

// Whether the service has closed the connection: "closed", or "open" while
// it waits.
std::string State(SOCKET s)
{
    Bytes body;
    std::string got = ReceiveBody(s, 200, body);
    return got == "silent" ? "open" : got;
}

// Before a peer has proved itself, the service reads no more than a
// greeting's size and gives the whole greeting 5 s, however the peer spaces
// its bytes.
TEST_F(RapiGreeting, AGreetingMustFitAndFinishInTime)
{
    SOCKET s = LoopbackSocket(port_, false);
    const uint8_t large[4] = {0, 0, 0x10, 0}; // 1 MiB announced
    send(s, reinterpret_cast<const char *>(large), 4, 0);
    DWORD start = GetTickCount();
    EXPECT_TRUE(WaitFor([&] { return State(s) == "closed"; }, 2000)) << "a 1 MiB greeting";
    EXPECT_LT(GetTickCount() - start, 2000u);
    closesocket(s);

    s = LoopbackSocket(port_, false);
    Bytes challenge(rapiwire::kChallengeLength, 3);
    Bytes hello = rapiwire::Frame(rapiwire::EncodeRequest(rapiwire::Hello(challenge)));
    start = GetTickCount();
    std::string state = "open";
    // A byte every 400 ms: the service ends the greeting 5 s after it began,
    // although no byte is late by itself.
    for (size_t i = 0; i < hello.size() && state == "open"; ++i) {
        send(s, reinterpret_cast<const char *>(&hello[i]), 1, 0);
        state = State(s);
        Sleep(200);
    }
    EXPECT_EQ(state, "closed") << "a greeting a byte at a time";
    EXPECT_LT(GetTickCount() - start, 8000u);
    closesocket(s);
}

// Connections that never greet take no more than a few places; the others
// are closed at once, and a PC greets again once those few have gone.
TEST_F(RapiGreeting, OnlyAFewConnectionsWaitForTheirGreeting)
{
    std::vector<SOCKET> silent;
    for (int i = 0; i < 16; ++i)
        silent.push_back(LoopbackSocket(port_, false));
    int open = 0;
    for (SOCKET s : silent)
        open += State(s) == "open";
    EXPECT_GE(open, 1);
    EXPECT_LE(open, 8) << "connections kept waiting for their greeting";
    for (SOCKET s : silent)
        closesocket(s);
    EXPECT_TRUE(WaitFor([&] { return Greet(port_, secret_, PcProves::WithTheSecret) == "welcome"; },
                        5000));
}

}  // namespace
