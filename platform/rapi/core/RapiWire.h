// What travels between the PC's rapi.dll and the device's RAPI service over
// their TCP connection. Pure: compiles on the host, where its readers are
// tested with the sanitizers and fuzzed.
//
// A frame is a little-endian 32-bit body length followed by the body. A
// request body is the operation and its fields; a reply body is the same
// operation, its result, the device's last error, four values and a block
// of bytes. Texts are UTF-16 units preceded by their count, never
// terminated on the wire. Every reader checks each length against what is
// left and against its own limit before it takes anything.
#pragma once

#include "text16.h"

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

namespace rapiwire {

typedef std::basic_string<wchar16> Text;
typedef std::vector<uint8_t> Bytes;

// Sent first by the PC with the link's secret, answered by the service with
// the magic and version alone.
const uint32_t kMagic = 0x4950524D; // "MRPI"
const uint32_t kVersion = 2;
// The link's secret: hexadecimal digits of random bytes, made by the
// device's service at each start and handed to the PC side with its port.
const size_t kSecretLength = 64;

// Largest body of one frame. File reads and writes travel in chunks of at
// most kMaxChunk bytes, so that neither side ever buffers more.
const uint32_t kMaxChunk = 1u << 20;
const uint32_t kMaxFrame = kMaxChunk + 4096;
// Paths and names are device paths: MAX_PATH units at most.
const size_t kMaxText = 260;

enum Op : uint32_t {
    OpHello = 1,
    OpCreateFile,
    OpReadFile,
    OpWriteFile,
    OpGetFileSize,
    OpGetFileAttributes,
    OpDeleteFile,
    OpCloseHandle,
    OpCreateProcess,
    OpInvoke,
};

// One request. Which fields an operation uses:
//   Hello              Values[0] magic, Values[1] version, Data the secret
//   CreateFile         Name; Values: access, share, creation, flags and attributes
//   ReadFile           Handle; Values[0] bytes wanted (at most kMaxChunk)
//   WriteFile          Handle; Data
//   GetFileSize        Handle
//   GetFileAttributes  Name
//   DeleteFile         Name
//   CloseHandle        Handle
//   CreateProcess      Name (the program), Second (the command line, when
//                      HasSecond), Values[0] creation flags
//   Invoke             Name (the library), Second (the function), Data (input)
struct Request {
    uint32_t Operation = 0;
    uint32_t Handle = 0;
    uint32_t Values[4] = {};
    Text Name;
    Text Second;
    bool HasSecond = false;
    Bytes Data;
};

// One reply. Result is the call's own result: a handle, a BOOL, a size, the
// attributes or an HRESULT. Values carry what else the call returns
// (ReadFile: nothing; WriteFile: bytes written; GetFileSize: the high
// word; CreateProcess: process and thread handles and ids; Invoke: 1 when
// the function returned an output block). Data: bytes read, or the output
// block.
struct Reply {
    uint32_t Operation = 0;
    uint32_t Result = 0;
    uint32_t LastError = 0;
    uint32_t Values[4] = {};
    Bytes Data;
};

// The frame of a body: its length, then the body.
Bytes Frame(const Bytes& body);
// The body length that a frame header announces, or false when it exceeds
// kMaxFrame.
bool ReadFrameLength(const uint8_t header[4], uint32_t& length);

Bytes EncodeRequest(const Request& request);
Bytes EncodeReply(const Reply& reply);

// False for a body that is not exactly one well-formed message of a known
// operation within the limits above; the message is then incomplete.
bool DecodeRequest(const uint8_t* body, size_t size, Request& request);
bool DecodeReply(const uint8_t* body, size_t size, Reply& reply);

// The greeting both ways. A hello is accepted only with the service's own
// secret, compared in a time that does not depend on where they differ; an
// empty secret accepts nothing.
Request Hello(const std::string& secret);
bool IsHelloWithSecret(const Request& hello, const std::string& secret);
Reply HelloAnswer();
bool IsHelloAnswer(const Reply& answer);

} // namespace rapiwire
