/*
 * Makes a key, a self-signed certificate and a PKCS#12 file in memory with OpenSSL, then checks
 * signatures against the certificate's public key. All the building happens in the constructor; if
 * the PKCS#12 step is not reached or fails, _pkcs12 stays empty and IsValid() is false. Only the
 * public key is kept as an OpenSSL object, and the destructor frees it.
 */
#include "tests/fakes/TestServiceAccountKey.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

namespace Fakes {
namespace {

std::string BioText(BIO* bio) {
    char* data = nullptr;
    long length = BIO_get_mem_data(bio, &data);
    // The data pointer belongs to the BIO, so the bytes are copied out before the caller frees it.
    // The explicit length matters because PKCS#12 data is binary and can hold zero bytes.
    return length > 0 ? std::string(data, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

TestServiceAccountKey::TestServiceAccountKey(std::string password, Cipher cipher, bool rsa)
    : _password(std::move(password)) {
    // Loading a provider by name turns off OpenSSL's automatic fallback to the default one, so
    // both are loaded. RC2-40 for the Legacy3Des certificate bag comes from the legacy provider.
    OSSL_PROVIDER_load(nullptr, "default");
    OSSL_PROVIDER_load(nullptr, "legacy");
    EVP_PKEY* key = rsa ? EVP_RSA_gen(2048) : EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    if (!key || !certificate) {
        // One of the two may be null here; both free functions accept that.
        EVP_PKEY_free(key);
        X509_free(certificate);
        return;
    }
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("test account"), -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    // Signing comes last because the signature covers the serial, dates, key and names set above.
    X509_sign(certificate, key, EVP_sha256());
    int keyNid = cipher == Cipher::Legacy3Des ? NID_pbe_WithSHA1And3_Key_TripleDES_CBC : NID_aes_256_cbc;
    int certNid = cipher == Cipher::Legacy3Des ? NID_pbe_WithSHA1And40BitRC2_CBC : NID_aes_256_cbc;
    PKCS12* p12 =
        PKCS12_create(_password.c_str(), "test account", key, certificate, nullptr, keyNid, certNid, 0, 0, 0);
    if (p12) {
        BIO* out = BIO_new(BIO_s_mem());
        i2d_PKCS12_bio(out, p12);
        _pkcs12 = BioText(out);
        BIO_free(out);
        PKCS12_free(p12);
    }
    BIO* pem = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(pem, certificate);
    _certificatePem = BioText(pem);
    BIO_free(pem);
    // This call returns a reference of its own, so the key outlives the certificate freed next.
    _publicKey = X509_get_pubkey(certificate);
    X509_free(certificate);
    EVP_PKEY_free(key);
}

TestServiceAccountKey::~TestServiceAccountKey() {
    EVP_PKEY_free(static_cast<EVP_PKEY*>(_publicKey));
}

bool TestServiceAccountKey::Verify(std::string_view data, std::string_view signature) const {
    if (!_publicKey) return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // OpenSSL answers 1 for a match, 0 for a mismatch and may give a negative value on errors, so
    // only an exact 1 counts.
    bool ok =
        context &&
        EVP_DigestVerifyInit(context, nullptr, EVP_sha256(), nullptr, static_cast<EVP_PKEY*>(_publicKey)) ==
            1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    return ok;
}

}  // namespace Fakes
