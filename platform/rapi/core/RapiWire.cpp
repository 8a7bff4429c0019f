#include "RapiWire.h"

namespace rapiwire {

namespace {

void PutU32(Bytes& out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutText(Bytes& out, const Text& text)
{
    PutU32(out, static_cast<uint32_t>(text.size()));
    for (wchar16 unit : text) {
        out.push_back(static_cast<uint8_t>(unit));
        out.push_back(static_cast<uint8_t>(unit >> 8));
    }
}

void PutBytes(Bytes& out, const Bytes& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

// Takes fields off the front of a body; once a field does not fit, every
// later read fails too.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    bool U32(uint32_t& value)
    {
        if (!ok_ || left_ < 4)
            return ok_ = false;
        value = static_cast<uint32_t>(data_[0]) | static_cast<uint32_t>(data_[1]) << 8 |
                static_cast<uint32_t>(data_[2]) << 16 | static_cast<uint32_t>(data_[3]) << 24;
        Skip(4);
        return true;
    }

    bool TextField(Text& text)
    {
        uint32_t count = 0;
        if (!U32(count) || count > kMaxText || left_ / 2 < count)
            return ok_ = false;
        text.resize(count);
        for (uint32_t i = 0; i < count; ++i)
            text[i] = static_cast<wchar16>(data_[2 * i] | data_[2 * i + 1] << 8);
        Skip(2 * static_cast<size_t>(count));
        return true;
    }

    bool BytesField(Bytes& bytes)
    {
        uint32_t count = 0;
        if (!U32(count) || count > kMaxChunk || left_ < count)
            return ok_ = false;
        bytes.assign(data_, data_ + count);
        Skip(count);
        return true;
    }

    bool Flag(bool& flag)
    {
        uint32_t value = 0;
        if (!U32(value) || value > 1)
            return ok_ = false;
        flag = value == 1;
        return true;
    }

    // Whether every field was read and nothing is left over.
    bool Complete() const { return ok_ && left_ == 0; }

private:
    void Skip(size_t count)
    {
        data_ += count;
        left_ -= count;
    }

    const uint8_t* data_;
    size_t left_;
    bool ok_ = true;
};

bool KnownOperation(uint32_t operation)
{
    return operation >= OpHello && operation <= OpProve;
}

} // namespace

Bytes Frame(const Bytes& body)
{
    Bytes frame;
    frame.reserve(4 + body.size());
    PutU32(frame, static_cast<uint32_t>(body.size()));
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

bool ReadFrameLength(const uint8_t header[4], uint32_t& length, uint32_t limit)
{
    Reader reader(header, 4);
    return reader.U32(length) && length <= limit;
}

Bytes EncodeRequest(const Request& request)
{
    Bytes body;
    PutU32(body, request.Operation);
    PutU32(body, request.Handle);
    for (uint32_t value : request.Values)
        PutU32(body, value);
    PutText(body, request.Name);
    PutU32(body, request.HasSecond ? 1 : 0);
    PutText(body, request.Second);
    PutBytes(body, request.Data);
    return body;
}

Bytes EncodeReply(const Reply& reply)
{
    Bytes body;
    PutU32(body, reply.Operation);
    PutU32(body, reply.Result);
    PutU32(body, reply.LastError);
    for (uint32_t value : reply.Values)
        PutU32(body, value);
    PutBytes(body, reply.Data);
    return body;
}

bool DecodeRequest(const uint8_t* body, size_t size, Request& request)
{
    Reader reader(body, size);
    reader.U32(request.Operation);
    reader.U32(request.Handle);
    for (uint32_t& value : request.Values)
        reader.U32(value);
    reader.TextField(request.Name);
    reader.Flag(request.HasSecond);
    reader.TextField(request.Second);
    reader.BytesField(request.Data);
    return reader.Complete() && KnownOperation(request.Operation);
}

bool DecodeReply(const uint8_t* body, size_t size, Reply& reply)
{
    Reader reader(body, size);
    reader.U32(reply.Operation);
    reader.U32(reply.Result);
    reader.U32(reply.LastError);
    for (uint32_t& value : reply.Values)
        reader.U32(value);
    reader.BytesField(reply.Data);
    return reader.Complete() && KnownOperation(reply.Operation);
}

namespace {

bool NamesTheLink(const uint32_t values[4])
{
    return values[0] == kMagic && values[1] == kVersion && values[2] == 0 && values[3] == 0;
}

// A greeting request carries the link's name and its data alone.
bool GreetingData(const Request& request, uint32_t operation, size_t size, Bytes& data)
{
    if (request.Operation != operation || !NamesTheLink(request.Values) || request.Handle != 0 ||
        !request.Name.empty() || request.HasSecond || !request.Second.empty() ||
        request.Data.size() != size)
        return false;
    data = request.Data;
    return true;
}

template <typename Message>
void NameTheLink(Message& message, uint32_t operation)
{
    message.Operation = operation;
    message.Values[0] = kMagic;
    message.Values[1] = kVersion;
}

} // namespace

Request Hello(const Bytes& challenge)
{
    Request hello;
    NameTheLink(hello, OpHello);
    hello.Data = challenge;
    return hello;
}

Reply HelloAnswer(const Bytes& challenge, const Bytes& proof)
{
    Reply answer;
    NameTheLink(answer, OpHello);
    answer.Data = challenge;
    answer.Data.insert(answer.Data.end(), proof.begin(), proof.end());
    return answer;
}

Request Prove(const Bytes& proof)
{
    Request prove;
    NameTheLink(prove, OpProve);
    prove.Data = proof;
    return prove;
}

Reply Welcome()
{
    Reply welcome;
    NameTheLink(welcome, OpProve);
    return welcome;
}

bool ReadHello(const Request& hello, Bytes& challenge)
{
    return GreetingData(hello, OpHello, kChallengeLength, challenge);
}

bool ReadHelloAnswer(const Reply& answer, Bytes& challenge, Bytes& proof)
{
    if (answer.Operation != OpHello || !NamesTheLink(answer.Values) || answer.Result != 0 ||
        answer.LastError != 0 || answer.Data.size() != kChallengeLength + kProofLength)
        return false;
    challenge.assign(answer.Data.begin(), answer.Data.begin() + kChallengeLength);
    proof.assign(answer.Data.begin() + kChallengeLength, answer.Data.end());
    return true;
}

bool ReadProve(const Request& prove, Bytes& proof)
{
    return GreetingData(prove, OpProve, kProofLength, proof);
}

bool IsWelcome(const Reply& welcome)
{
    return welcome.Operation == OpProve && NamesTheLink(welcome.Values) && welcome.Result == 0 &&
           welcome.LastError == 0 && welcome.Data.empty();
}

Bytes ProofMessage(ProofSide side, const Bytes& pcChallenge, const Bytes& deviceChallenge)
{
    static const char kPc[] = "MRPI pc";
    static const char kDevice[] = "MRPI device";
    Bytes message = side == PcProof ? Bytes(kPc, kPc + sizeof kPc)
                                    : Bytes(kDevice, kDevice + sizeof kDevice);
    message.insert(message.end(), pcChallenge.begin(), pcChallenge.end());
    message.insert(message.end(), deviceChallenge.begin(), deviceChallenge.end());
    return message;
}

bool SameProof(const Bytes& proof, const Bytes& expected)
{
    if (expected.empty() || proof.size() != expected.size())
        return false;
    uint8_t difference = 0;
    for (size_t i = 0; i < expected.size(); ++i)
        difference |= proof[i] ^ expected[i];
    return difference == 0;
}

} // namespace rapiwire
