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

// The greeting names the link and its version. The link's secret:
// hexadecimal digits of random bytes, made by the device's service at each
// start and handed to the PC side with its port; it never crosses the link.
const uint32_t kMagic = 0x4950524D; // "MRPI"
const uint32_t kVersion = 3;
const size_t kSecretLength = 64;

// Largest body of one frame. File reads and writes travel in chunks of at
// most kMaxChunk bytes, so that neither side ever buffers more.
const uint32_t kMaxChunk = 1u << 20;
const uint32_t kMaxFrame = kMaxChunk + 4096;
// How long the PC waits for the reply to a request. The device ends an
// invocation a little earlier, so that the PC gets its failure rather than
// a silence.
const uint32_t kReplyTimeoutMs = 60000;
const uint32_t kInvokeTimeoutMs = kReplyTimeoutMs - 5000;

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
    OpProve,
};

// One request. Which fields an operation uses:
//   Hello              Values[0] magic, Values[1] version, Data the PC's challenge
//   Prove              Values[0] magic, Values[1] version, Data the PC's proof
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
// the limit.
bool ReadFrameLength(const uint8_t header[4], uint32_t& length, uint32_t limit = kMaxFrame);

Bytes EncodeRequest(const Request& request);
Bytes EncodeReply(const Reply& reply);

// False for a body that is not exactly one well-formed message of a known
// operation within the limits above; the message is then incomplete.
bool DecodeRequest(const uint8_t* body, size_t size, Request& request);
bool DecodeReply(const uint8_t* body, size_t size, Reply& reply);

// The greeting, a challenge both ways: each side proves that it knows the
// secret by a keyed hash (HMAC-SHA256) over its own name and both sides'
// random challenges, so that neither shows the secret to a peer that has not
// proved itself, and neither side's proof serves as the other's.
//   PC      Hello: its challenge
//   device  answer: its challenge and its proof
//   PC      Prove: its proof
//   device  welcome; a peer that fails any step gets no answer at all
const size_t kChallengeLength = 32;
const size_t kProofLength = 32;
// The largest greeting message (the device's answer): what either side reads
// of a peer that has not proved itself.
const uint32_t kMaxGreetingBody = 8 * 4 + kChallengeLength + kProofLength;

enum ProofSide { PcProof, DeviceProof };

Request Hello(const Bytes& challenge);
Reply HelloAnswer(const Bytes& challenge, const Bytes& proof);
Request Prove(const Bytes& proof);
Reply Welcome();
// Each reader takes out the fields of a greeting message of this version, or
// gives false.
bool ReadHello(const Request& hello, Bytes& challenge);
bool ReadHelloAnswer(const Reply& answer, Bytes& challenge, Bytes& proof);
bool ReadProve(const Request& prove, Bytes& proof);
bool IsWelcome(const Reply& welcome);

// What one side's proof is the keyed hash of.
Bytes ProofMessage(ProofSide side, const Bytes& pcChallenge, const Bytes& deviceChallenge);
// Compares two proofs in a time that does not depend on where they differ;
// an empty proof matches nothing.
bool SameProof(const Bytes& proof, const Bytes& expected);

} // namespace rapiwire
