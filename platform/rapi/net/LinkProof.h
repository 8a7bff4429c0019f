// What each side of the link proves itself with: random challenges and
// keyed hashes of them made with the link's secret (HMAC-SHA256, by the
// system's cryptography).
#pragma once

#include "RapiWire.h"

namespace rapilink {

// `count` random bytes of the system's; false when it has none to give.
bool RandomBytes(size_t count, rapiwire::Bytes& bytes);

// One side's proof for the challenges of a greeting; false without a secret
// or when the system cannot hash.
bool MakeProof(const std::string& secret, rapiwire::ProofSide side,
               const rapiwire::Bytes& pcChallenge, const rapiwire::Bytes& deviceChallenge,
               rapiwire::Bytes& proof);

} // namespace rapilink
