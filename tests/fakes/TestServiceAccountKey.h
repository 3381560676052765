#pragma once
#include <string>
#include <string_view>

namespace Fakes {

// A throw-away service-account key made at test time: an RSA key, its self-signed certificate
// and the PKCS#12 file that carries both under a password. Nothing of it is ever stored.
class TestServiceAccountKey {
public:
    enum class Cipher { Modern, Legacy3Des };
    // Modern: AES-256 and SHA-256 MAC; Legacy3Des: 3DES key bag and RC2-40 certificate bag, as
    // older key files are made.
    explicit TestServiceAccountKey(std::string password, Cipher cipher = Cipher::Modern, bool rsa = true);
    ~TestServiceAccountKey();
    TestServiceAccountKey(const TestServiceAccountKey&) = delete;
    TestServiceAccountKey& operator=(const TestServiceAccountKey&) = delete;

    bool IsValid() const { return !_pkcs12.empty(); }
    const std::string& Pkcs12() const { return _pkcs12; }
    const std::string& Password() const { return _password; }
    // The certificate in PEM, for checks outside the process.
    const std::string& CertificatePem() const { return _certificatePem; }
    // RS256 check of a signature over `data` against the certificate's public key.
    bool Verify(std::string_view data, std::string_view signature) const;

private:
    std::string _password;
    std::string _pkcs12;
    std::string _certificatePem;
    void* _publicKey = nullptr;  // EVP_PKEY
};

}  // namespace Fakes
