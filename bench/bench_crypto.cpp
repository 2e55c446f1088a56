// EncryptWithAES on 64 KiB against OpenSSL's AES-256-CBC alone on the same bytes, measured in
// the same run; the ratios of the fastest of five repetitions each are printed after the
// table (aim: at most 1.2).

#include "link/crypto.h"

#include <benchmark/benchmark.h>

#include "support/fastestrunreporter.h"

#include <openssl/evp.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kTextSize = 64 * 1024;
const QByteArray kSessionKey(32, '\x5a');
const QByteArray kIv(16, '\x33');

QByteArray utf8Text() {
    QByteArray text(kTextSize, '\0');
    for (int i = 0; i < kTextSize; ++i) {
        text[i] = char('a' + i % 26);
    }
    return text;
}

// The floor: one AES-256-CBC encryption with PKCS#7 of the same bytes, buffers reused.
void BM_OpenSslAes256Cbc(benchmark::State& state) {
    const QByteArray text = utf8Text();
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    QByteArray out(kTextSize + 16, '\0');
    for (auto _ : state) {
        int written = 0;
        int last = 0;
        auto* o = reinterpret_cast<unsigned char*>(out.data());
        EVP_EncryptInit_ex2(ctx, cipher, reinterpret_cast<const unsigned char*>(kSessionKey.data()),
                            reinterpret_cast<const unsigned char*>(kIv.data()), nullptr);
        EVP_EncryptUpdate(ctx, o, &written, reinterpret_cast<const unsigned char*>(text.data()),
                          kTextSize);
        EVP_EncryptFinal_ex(ctx, o + written, &last);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextSize);
}
BENCHMARK(BM_OpenSslAes256Cbc)->Repetitions(5);

// The command as the link hands it over: text, encoded to UTF-8 inside.
void BM_EncryptWithAES(benchmark::State& state) {
    const QString text = QString::fromLatin1(utf8Text());
    Crypto crypto;
    for (auto _ : state) {
        Result<QByteArray> payload = crypto.EncryptWithAES(text, kSessionKey);
        benchmark::DoNotOptimize(payload);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextSize);
}
BENCHMARK(BM_EncryptWithAES)->Repetitions(5);

// The same on bytes already in UTF-8, as the practice simulator uses it.
void BM_EncryptBytes(benchmark::State& state) {
    const QByteArray text = utf8Text();
    Crypto crypto;
    for (auto _ : state) {
        Result<QByteArray> payload = crypto.EncryptBytes(text, kSessionKey);
        benchmark::DoNotOptimize(payload);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kTextSize);
}
BENCHMARK(BM_EncryptBytes)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FastestRunReporter reporter([](const FastestRunReporter& runs) {
        const double floor = runs.fastest("BM_OpenSslAes256Cbc");
        for (const char* name : {"BM_EncryptWithAES", "BM_EncryptBytes"}) {
            const double time = runs.fastest(name);
            if (floor > 0 && time > 0) {
                std::printf("ratio %s / BM_OpenSslAes256Cbc (64 KiB): %.3f\n", name, time / floor);
            }
        }
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
