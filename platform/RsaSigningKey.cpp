/*
 * Turns PKCS#12 or PEM bytes into an owned OpenSSL key and signs data with it. Both factories load
 * the providers first, decode through a memory BIO, and either hand the key to a new object or
 * return null with a reason. The header keeps the key as an untyped pointer, which Key casts back,
 * so OpenSSL types stay inside this code. Signing leaves the key unchanged and makes its own
 * digest context per call.
 */
#include "platform/RsaSigningKey.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <climits>
#include <mutex>

namespace Platform {
namespace {

// The once_flag makes concurrent first callers wait until both providers are loaded, so no caller
// decodes a key before then.
void LoadProviders() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Loading any provider explicitly unloads the implicit default one: load both.
        OSSL_PROVIDER_load(nullptr, "default");
        OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

// Takes the earliest error of this thread's OpenSSL queue and clears the rest, so a later failure
// does not report a stale one. With an empty queue the answer is just `what`.
std::string LastOpenSslError(const char* what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return what;
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    return std::string(what) + ": " + text;
}

EVP_PKEY* Key(void* key) {
    return static_cast<EVP_PKEY*>(key);
}

}  // namespace

RsaSigningKey::~RsaSigningKey() {
    EVP_PKEY_free(Key(_key));
}

std::unique_ptr<RsaSigningKey> RsaSigningKey::FromPkcs12(std::string_view bytes, std::string_view password,
                                                         std::string& error) {
    LoadProviders();
    // The upper bound keeps the cast to int below in range: BIO_new_mem_buf takes a negative
    // length to mean NUL-terminated text.
    if (bytes.empty() || bytes.size() > INT_MAX) {
        error = "empty key file";
        return nullptr;
    }
    BIO* bio = BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size()));
    PKCS12* p12 = bio ? d2i_PKCS12_bio(bio, nullptr) : nullptr;
    BIO_free(bio);
    if (!p12) {
        error = LastOpenSslError("not a PKCS#12 file");
        return nullptr;
    }
    // PKCS12_parse wants a NUL-terminated password, which a string_view does not promise, hence
    // the copy.
    const std::string secret(password);
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // Fills up to three objects that the caller then owns. Just the key is kept; the certificate
    // and chain are freed whatever the result, since OpenSSL's free functions accept null.
    int parsed = PKCS12_parse(p12, secret.c_str(), &key, &certificate, &chain);
    PKCS12_free(p12);
    X509_free(certificate);
    sk_X509_pop_free(chain, X509_free);
    if (!parsed) {
        EVP_PKEY_free(key);
        error = LastOpenSslError("the PKCS#12 file does not open with the configured password");
        return nullptr;
    }
    if (!key) {
        error = "the PKCS#12 file holds no private key";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. From here the new object owns
    // the key.
    return std::unique_ptr<RsaSigningKey>(new RsaSigningKey(key));
}

std::unique_ptr<RsaSigningKey> RsaSigningKey::FromPem(std::string_view pem, std::string& error) {
    LoadProviders();
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio, nullptr, nullptr, nullptr) : nullptr;
    BIO_free(bio);
    if (!key) {
        error = LastOpenSslError("not a PEM private key");
        return nullptr;
    }
    return std::unique_ptr<RsaSigningKey>(new RsaSigningKey(key));
}

bool RsaSigningKey::IsRsa() const {
    return EVP_PKEY_is_a(Key(_key), "RSA") == 1;
}

// Calls EVP_DigestSign twice: with a null buffer it reports the room needed, then it writes the
// signature. A 2048-bit key gives 256 raw bytes, not text.
std::string RsaSigningKey::SignRs256(std::string_view data, std::string& error) const {
    if (!IsRsa()) {
        error = "the private key is not an RSA key";
        return {};
    }
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature;
    std::size_t length = 0;
    bool ok = context && EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, Key(_key)) == 1 &&
              EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(data.data()),
                             data.size()) == 1;
    if (ok) {
        signature.resize(length);
        ok = EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                            reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
        // The second call sets `length` to the bytes really written, which may be fewer than the
        // room first reported.
        signature.resize(length);
    }
    EVP_MD_CTX_free(context);
    if (!ok) {
        error = LastOpenSslError("signing failed");
        return {};
    }
    return signature;
}

}  // namespace Platform
