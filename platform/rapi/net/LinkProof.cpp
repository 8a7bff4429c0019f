#include "LinkProof.h"

#include <windows.h>

#include <bcrypt.h>

namespace rapilink {

bool RandomBytes(size_t count, rapiwire::Bytes& bytes)
{
    bytes.assign(count, 0);
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(count),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool MakeProof(const std::string& secret, rapiwire::ProofSide side,
               const rapiwire::Bytes& pcChallenge, const rapiwire::Bytes& deviceChallenge,
               rapiwire::Bytes& proof)
{
    if (secret.empty())
        return false;
    rapiwire::Bytes message = rapiwire::ProofMessage(side, pcChallenge, deviceChallenge);
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
    proof.assign(rapiwire::kProofLength, 0);
    bool made =
        BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr,
                                                   BCRYPT_ALG_HANDLE_HMAC_FLAG)) &&
        BCRYPT_SUCCESS(BCryptCreateHash(algorithm, &hash, nullptr, 0,
                                        reinterpret_cast<PUCHAR>(const_cast<char*>(secret.data())),
                                        static_cast<ULONG>(secret.size()), 0)) &&
        BCRYPT_SUCCESS(BCryptHashData(hash, message.data(), static_cast<ULONG>(message.size()), 0)) &&
        BCRYPT_SUCCESS(BCryptFinishHash(hash, proof.data(), static_cast<ULONG>(proof.size()), 0));
    if (hash)
        BCryptDestroyHash(hash);
    if (algorithm)
        BCryptCloseAlgorithmProvider(algorithm, 0);
    if (!made)
        proof.clear();
    return made;
}

} // namespace rapilink
