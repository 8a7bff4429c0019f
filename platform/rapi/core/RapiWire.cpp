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
    return operation >= OpHello && operation <= OpInvoke;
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

bool ReadFrameLength(const uint8_t header[4], uint32_t& length)
{
    Reader reader(header, 4);
    return reader.U32(length) && length <= kMaxFrame;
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

Request Hello(const std::string& secret)
{
    Request hello;
    hello.Operation = OpHello;
    hello.Values[0] = kMagic;
    hello.Values[1] = kVersion;
    hello.Data.assign(secret.begin(), secret.end());
    return hello;
}

bool IsHelloWithSecret(const Request& hello, const std::string& secret)
{
    if (hello.Operation != OpHello || hello.Values[0] != kMagic || hello.Values[1] != kVersion ||
        secret.empty() || hello.Data.size() != secret.size())
        return false;
    uint8_t difference = 0;
    for (size_t i = 0; i < secret.size(); ++i)
        difference |= hello.Data[i] ^ static_cast<uint8_t>(secret[i]);
    return difference == 0;
}

Reply HelloAnswer()
{
    Reply answer;
    answer.Operation = OpHello;
    answer.Values[0] = kMagic;
    answer.Values[1] = kVersion;
    return answer;
}

bool IsHelloAnswer(const Reply& answer)
{
    return answer.Operation == OpHello && answer.Values[0] == kMagic &&
           answer.Values[1] == kVersion;
}

} // namespace rapiwire
