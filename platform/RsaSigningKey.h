#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The private key of a PKCS#12 file, through OpenSSL 3, for RS256 signatures. The legacy
// provider is loaded beside the default one, since older key files use RC2 or 3DES. The key
// never leaves the object and is freed with it. Thread-safe once made.
class RsaSigningKey {
public:
    ~RsaSigningKey();
    RsaSigningKey(const RsaSigningKey&) = delete;
    RsaSigningKey& operator=(const RsaSigningKey&) = delete;

    // The key of the file; null with the reason in `error` when the file does not read with this
    // password or holds no private key. The reason never holds the password.
    static std::unique_ptr<RsaSigningKey> FromPkcs12(std::string_view bytes, std::string_view password,
                                                     std::string& error);
    // A PEM private key (test tools).
    static std::unique_ptr<RsaSigningKey> FromPem(std::string_view pem, std::string& error);

    bool IsRsa() const;
    // RSASSA-PKCS1-v1_5 with SHA-256 over the bytes; empty (with the reason) when the key is not
    // an RSA key or signing fails.
    std::string SignRs256(std::string_view data, std::string& error) const;

private:
    explicit RsaSigningKey(void* key) : _key(key) {}
    void* _key;  // EVP_PKEY
};

}  // namespace Platform
