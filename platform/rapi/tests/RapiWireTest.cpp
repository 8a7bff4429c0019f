// The link's messages and device paths: what one side writes the other
// reads back, and no body that breaks the format or its limits is read.
#include "DevicePath.h"
#include "RapiWire.h"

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
        {"unknown operation past the last", 0, OpInvoke + 1},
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

TEST(RapiWire, AHelloIsAcceptedOnlyWithTheServicesSecret)
{
    const std::string secret(kSecretLength, 'c');
    std::string oneDiffers = secret;
    oneDiffers[kSecretLength - 1] = 'd';
    Request wrongVersion = Hello(secret);
    wrongVersion.Values[1] = kVersion - 1;
    struct Case {
        const char* name;
        Request hello;
        bool accepted;
    };
    const Case cases[] = {
        {"the secret", Hello(secret), true},
        {"no secret", Hello(""), false},
        {"the last digit differs", Hello(oneDiffers), false},
        {"shorter", Hello(secret.substr(1)), false},
        {"longer", Hello(secret + "c"), false},
        {"an older version of the link", wrongVersion, false},
    };
    for (const Case& c : cases) {
        // As it crosses the wire.
        Bytes body = EncodeRequest(c.hello);
        Request read;
        ASSERT_TRUE(DecodeRequest(body.data(), body.size(), read)) << c.name;
        EXPECT_EQ(IsHelloWithSecret(read, secret), c.accepted) << c.name;
    }
    EXPECT_FALSE(IsHelloWithSecret(Hello(""), "")) << "a service without a secret serves nobody";
    EXPECT_TRUE(IsHelloAnswer(HelloAnswer()));
}

TEST(DevicePath, LibrariesAreFoundInWindowsUnlessAFolderIsNamed)
{
    struct Case {
        const char* library;
        const char* local; // nullptr: refused
    };
    const Case cases[] = {
        {"farctl", "C:\\windows\\farctl.dll"},
        {"farctl.dll", "C:\\windows\\farctl.dll"},
        {"\\Program Files\\x\\lib", "C:\\Program Files\\x\\lib.dll"},
        {"\\my.folder\\lib", "C:\\my.folder\\lib.dll"},
        {"", nullptr},
        {"Z:\\lib.dll", nullptr},
        {"\\windows\\..\\..\\lib", nullptr},
    };
    for (const Case& c : cases) {
        Text local;
        uint32_t error = 0;
        bool ok = LibraryPathToLocal(Wide(c.library), local, error);
        EXPECT_EQ(ok, c.local != nullptr) << c.library;
        if (c.local && ok) {
            EXPECT_EQ(Narrow(local), c.local) << c.library;
        }
    }
}
