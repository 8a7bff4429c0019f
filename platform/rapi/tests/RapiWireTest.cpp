// The link's messages and device paths: what one side writes the other
// reads back, and no body that breaks the format or its limits is read.
#include "DevicePath.h"
#include "RapiWire.h"

#include <ce/devicepath.h>
#include <gtest/gtest.h>

#include <string>

using namespace rapiwire;

namespace {

std::string Narrow(const Text& text)
{
    return std::string(text.begin(), text.end());
}

Text Wide(const std::string& text)
{
    return Text(text.begin(), text.end());
}

Request SampleRequest()
{
    Request request;
    request.Operation = OpInvoke;
    request.Handle = 0x1234;
    request.Values[0] = 1;
    request.Values[3] = 0xFFFFFFFF;
    request.Name = Wide("farctl");
    request.Name += wchar16(0x20AC); // a unit above one byte
    request.HasSecond = true;
    request.Second = Wide("CheckLogin");
    request.Data = {0, 1, 2, 0xFF};
    return request;
}

void PutU32At(Bytes& body, size_t offset, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        body[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// Offsets in a request body: operation, handle, four values, then the name's count.
const size_t kNameCountOffset = 24;

} // namespace

TEST(RapiWire, RequestReadsBackAsWritten)
{
    Request written = SampleRequest();
    Bytes body = EncodeRequest(written);
    Request read;
    ASSERT_TRUE(DecodeRequest(body.data(), body.size(), read));
    EXPECT_EQ(read.Operation, written.Operation);
    EXPECT_EQ(read.Handle, written.Handle);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read.Values[i], written.Values[i]) << "value " << i;
    EXPECT_TRUE(read.Name == written.Name);
    EXPECT_TRUE(read.HasSecond);
    EXPECT_EQ(Narrow(read.Second), "CheckLogin");
    EXPECT_EQ(read.Data, written.Data);
}

TEST(RapiWire, ReplyReadsBackAsWritten)
{
    Reply written;
    written.Operation = OpReadFile;
    written.Result = 1;
    written.LastError = 183;
    written.Values[2] = 7;
    written.Data.assign(kMaxChunk, 0x5A);
    Bytes body = EncodeReply(written);
    Reply read;
    ASSERT_TRUE(DecodeReply(body.data(), body.size(), read));
    EXPECT_EQ(read.Operation, written.Operation);
    EXPECT_EQ(read.Result, 1u);
    EXPECT_EQ(read.LastError, 183u);
    EXPECT_EQ(read.Values[2], 7u);
    EXPECT_EQ(read.Data, written.Data);
    EXPECT_LE(body.size(), kMaxFrame) << "the largest reply fits one frame";
}

TEST(RapiWire, FrameCarriesItsLength)
{
    Bytes frame = Frame(Bytes{9, 8, 7});
    ASSERT_EQ(frame.size(), 7u);
    uint32_t length = 0;
    ASSERT_TRUE(ReadFrameLength(frame.data(), length));
    EXPECT_EQ(length, 3u);
    uint8_t tooLong[4] = {0, 0, 0, 0x40};
    EXPECT_FALSE(ReadFrameLength(tooLong, length));
    // A greeting is read with its own, small limit.
    uint8_t greeting[4] = {kMaxGreetingBody, 0, 0, 0}, pastGreeting[4] = {kMaxGreetingBody + 1, 0, 0, 0};
    EXPECT_TRUE(ReadFrameLength(greeting, length, kMaxGreetingBody));
    EXPECT_FALSE(ReadFrameLength(pastGreeting, length, kMaxGreetingBody));
}

// Every proper prefix of a valid body is incomplete, and so is the body
// with anything after it.
TEST(RapiWire, CutOrLengthenedBodiesAreRefused)
{
    Bytes request = EncodeRequest(SampleRequest());
    Reply reply;
    reply.Operation = OpInvoke;
    reply.Data = {1, 2, 3};
    Bytes replyBody = EncodeReply(reply);
    Request readRequest;
    Reply readReply;
    for (size_t size = 0; size < request.size(); ++size)
        EXPECT_FALSE(DecodeRequest(request.data(), size, readRequest)) << "request cut at " << size;
    for (size_t size = 0; size < replyBody.size(); ++size)
        EXPECT_FALSE(DecodeReply(replyBody.data(), size, readReply)) << "reply cut at " << size;
    request.push_back(0);
    replyBody.push_back(0);
    EXPECT_FALSE(DecodeRequest(request.data(), request.size(), readRequest));
    EXPECT_FALSE(DecodeReply(replyBody.data(), replyBody.size(), readReply));
}

TEST(RapiWire, FieldsBeyondTheirLimitsAreRefused)
{
    struct Case {
        const char* name;
        size_t offset; // of the field overwritten
        uint32_t value;
    };
    Request small;
    small.Operation = OpDeleteFile;
    Bytes base = EncodeRequest(small);
    // Offsets after an empty name: flag, second's count, data's count.
    const size_t flagOffset = kNameCountOffset + 4;
    const Case cases[] = {
        {"unknown operation 0", 0, 0},
        {"unknown operation past the last", 0, OpProve + 1},
        {"name longer than a device path", kNameCountOffset, kMaxText + 1},
        {"name count past the body", kNameCountOffset, 0x7FFFFFFF},
        {"flag neither 0 nor 1", flagOffset, 2},
        {"second text past the body", flagOffset + 4, 1},
        {"data larger than a chunk", flagOffset + 8, kMaxChunk + 1},
    };
    for (const Case& c : cases) {
        Bytes body = base;
        PutU32At(body, c.offset, c.value);
        Request read;
        EXPECT_FALSE(DecodeRequest(body.data(), body.size(), read)) << c.name;
    }
    Request longest;
    longest.Operation = OpGetFileAttributes;
    longest.Name = Text(kMaxText, W16('a'));
    Bytes body = EncodeRequest(longest);
    Request read;
    EXPECT_TRUE(DecodeRequest(body.data(), body.size(), read)) << "a name of the limit's length";
}

// Each greeting message as it crosses the wire: read back with its fields,
// refused in any other form, and never larger than what a side reads of a
// peer that has not proved itself.
TEST(RapiWire, TheGreetingIsReadOnlyInItsOwnForm)
{
    const Bytes challenge(kChallengeLength, 0xC1), proof(kProofLength, 0xA7);
    Bytes bodies[] = {EncodeRequest(Hello(challenge)), EncodeReply(HelloAnswer(challenge, proof)),
                      EncodeRequest(Prove(proof)), EncodeReply(Welcome())};
    size_t largest = 0;
    for (const Bytes& body : bodies)
        largest = body.size() > largest ? body.size() : largest;
    EXPECT_EQ(largest, kMaxGreetingBody);

    Request request;
    Reply reply;
    Bytes readChallenge, readProof;
    ASSERT_TRUE(DecodeRequest(bodies[0].data(), bodies[0].size(), request));
    EXPECT_TRUE(ReadHello(request, readChallenge));
    EXPECT_EQ(readChallenge, challenge);
    EXPECT_FALSE(ReadProve(request, readProof)) << "a hello is no proof";
    ASSERT_TRUE(DecodeReply(bodies[1].data(), bodies[1].size(), reply));
    ASSERT_TRUE(ReadHelloAnswer(reply, readChallenge, readProof));
    EXPECT_EQ(readChallenge, challenge);
    EXPECT_EQ(readProof, proof);
    ASSERT_TRUE(DecodeRequest(bodies[2].data(), bodies[2].size(), request));
    EXPECT_TRUE(ReadProve(request, readProof));
    EXPECT_EQ(readProof, proof);
    ASSERT_TRUE(DecodeReply(bodies[3].data(), bodies[3].size(), reply));
    EXPECT_TRUE(IsWelcome(reply));
    EXPECT_FALSE(ReadHelloAnswer(reply, readChallenge, readProof)) << "a welcome is no answer";

    struct Case {
        const char* name;
        Request hello;
    };
    Request olderVersion = Hello(challenge), otherMagic = Hello(challenge),
            withName = Hello(challenge);
    olderVersion.Values[1] = kVersion - 1;
    otherMagic.Values[0] = kMagic + 1;
    withName.Name = Text(1, W16('x'));
    const Case refused[] = {
        {"an older version of the link", olderVersion},
        {"another magic", otherMagic},
        {"a name beside the challenge", withName},
        {"a short challenge", Hello(Bytes(kChallengeLength - 1, 1))},
        {"a long challenge", Hello(Bytes(kChallengeLength + 1, 1))},
        {"no challenge", Hello(Bytes())},
    };
    for (const Case& c : refused)
        EXPECT_FALSE(ReadHello(c.hello, readChallenge)) << c.name;
    EXPECT_FALSE(ReadProve(Prove(Bytes(kProofLength - 1, 1)), readProof)) << "a short proof";
    Reply shortAnswer = HelloAnswer(challenge, Bytes(kProofLength - 1, 1));
    EXPECT_FALSE(ReadHelloAnswer(shortAnswer, readChallenge, readProof)) << "a short proof";
}

// The two sides hash different messages over the same challenges, so that
// the device's proof sent back to it does not pass for the PC's.
TEST(RapiWire, ProofsAreTheSidesOwnAndComparedWhole)
{
    const Bytes pc(kChallengeLength, 1), device(kChallengeLength, 2);
    EXPECT_NE(ProofMessage(PcProof, pc, device), ProofMessage(DeviceProof, pc, device));
    EXPECT_NE(ProofMessage(PcProof, pc, device), ProofMessage(PcProof, device, pc));

    const Bytes proof(kProofLength, 0x5A);
    Bytes lastDiffers = proof, firstDiffers = proof;
    lastDiffers.back() ^= 1;
    firstDiffers.front() ^= 0x80;
    struct Case {
        const char* name;
        Bytes given;
        bool same;
    };
    const Case cases[] = {
        {"the proof", proof, true},
        {"the last byte differs", lastDiffers, false},
        {"the first byte differs", firstDiffers, false},
        {"shorter", Bytes(proof.begin(), proof.end() - 1), false},
        {"empty", Bytes(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameProof(c.given, proof), c.same) << c.name;
    EXPECT_FALSE(SameProof(Bytes(), Bytes())) << "no expected proof accepts nothing";
}

// A library is found in "\windows" unless a folder is named; a bare program
// name is left to the device's search. Either passes the device path rule
// first: it names no device and does not lead outside.
TEST(DevicePath, LibrariesAndProgramsPassTheDevicePathRule)
{
    using Rule = bool (*)(const Text&, Text&, uint32_t&);
    const Rule library = LibraryPathToLocal, program = ProgramPathToLocal;
    struct Case {
        Rule rule;
        const char* given;
        const char* local; // nullptr: refused
    };
    const Case cases[] = {
        {library, "farctl", "C:\\windows\\farctl.dll"},
        {library, "farctl.dll", "C:\\windows\\farctl.dll"},
        {library, "\\Program Files\\x\\lib", "C:\\Program Files\\x\\lib.dll"},
        {library, "\\my.folder\\lib", "C:\\my.folder\\lib.dll"},
        {library, "", nullptr},
        {library, "Z:\\lib.dll", nullptr},
        {library, "\\windows\\..\\..\\lib", nullptr},
        {library, "nul", nullptr},
        {library, "COM1.dll", nullptr},
        {library, "con.", nullptr},
        {library, "\\windows\\aux", nullptr},
        {program, "cmd.exe", "cmd.exe"},
        {program, "wceload", "wceload"},
        {program, "\\windows\\ctlpnl.exe", "C:\\windows\\ctlpnl.exe"},
        {program, "/Program Files/x.exe", "C:\\Program Files\\x.exe"},
        {program, "nul", nullptr},
        {program, "NUL.exe", nullptr},
        {program, "con", nullptr},
        {program, "com1", nullptr},
        {program, "Lpt2 .exe", nullptr},
        {program, "aux.", nullptr},
        {program, "\\windows\\nul", nullptr},
        {program, "\\windows\\CONOUT$.exe", nullptr},
        {program, "", nullptr},
        {program, "..", nullptr},
        {program, "C:cmd.exe", nullptr},
        {program, "Z:\\bin\\sh", nullptr},
        {program, "\\\\server\\x.exe", nullptr},
        {program, "\\windows\\..\\..\\x.exe", nullptr},
    };
    for (const Case& c : cases) {
        const std::string row = std::string(c.rule == library ? "library " : "program ") + c.given;
        Text local;
        uint32_t error = 0;
        bool ok = c.rule(Wide(c.given), local, error);
        EXPECT_EQ(ok, c.local != nullptr) << row;
        if (c.local && ok) {
            EXPECT_EQ(Narrow(local), c.local) << row;
        }
        if (!c.local) {
            EXPECT_EQ(error, ce::kErrorInvalidName) << row;
        }
    }
}
