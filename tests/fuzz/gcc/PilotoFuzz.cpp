// A stand-in for libFuzzer's driver where only gcc builds: runs a fuzz target on its seeds, then on
// random mutations of them (bit flips, byte changes, cuts, inserted and repeated spans, dictionary
// tokens), under the same sanitizers as the checked build. A fault aborts with the sanitizer's report;
// the input that caused it is written beside the run first.
// Usage: <target> [-runs=N] [-seed=S] [-dict=file] <seed file or folder>...
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam);

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Lee(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// The dictionary's quoted tokens, with \" and \\ undone.
std::vector<Bytes> LeeDiccionario(const char* ruta) {
    std::vector<Bytes> tokens;
    std::ifstream f(ruta);
    std::string linea;
    while (std::getline(f, linea)) {
        const size_t a = linea.find('"'), b = linea.rfind('"');
        if (linea.empty() || linea[0] == '#' || a == std::string::npos || b <= a) continue;
        Bytes t;
        for (size_t i = a + 1; i < b; ++i)
            t.push_back(uint8_t(linea[i] == '\\' && i + 1 < b ? linea[++i] : linea[i]));
        tokens.push_back(std::move(t));
    }
    return tokens;
}

Bytes Muta(Bytes d, std::mt19937& g, const std::vector<Bytes>& diccionario) {
    auto r = [&](size_t n) { return n ? size_t(g() % n) : 0; };
    const int cambios = 1 + int(r(6));
    for (int c = 0; c < cambios; ++c) {
        switch (r(8)) {
        case 0:
            if (!d.empty()) d[r(d.size())] ^= uint8_t(1u << r(8));
            break;
        case 1:
            if (!d.empty()) d[r(d.size())] = uint8_t(g());
            break;
        case 2: // a cut at the end
            d.resize(r(d.size() + 1));
            break;
        case 3: { // a span taken out
            if (d.size() < 2) break;
            const size_t a = r(d.size()), n = 1 + r(std::min<size_t>(d.size() - a, 16));
            d.erase(d.begin() + long(a), d.begin() + long(a + n));
            break;
        }
        case 4: { // a span repeated somewhere else
            if (d.empty()) break;
            const size_t a = r(d.size()), n = 1 + r(std::min<size_t>(d.size() - a, 32));
            const Bytes trozo(d.begin() + long(a), d.begin() + long(a + n));
            d.insert(d.begin() + long(r(d.size() + 1)), trozo.begin(), trozo.end());
            break;
        }
        case 5: { // an extreme 32-bit value
            static const uint32_t extremos[] = {0,   1,   0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u,
                                                255, 256, 4096,        4097};
            if (d.size() < 4) break;
            const uint32_t v = extremos[r(std::size(extremos))];
            std::memcpy(d.data() + r(d.size() - 3), &v, 4);
            break;
        }
        case 6:
            if (!diccionario.empty()) {
                const Bytes& t = diccionario[r(diccionario.size())];
                d.insert(d.begin() + long(r(d.size() + 1)), t.begin(), t.end());
            }
            break;
        default: // a digit changed: numbers in text forms
            for (size_t k = 0, i = r(d.size() + 1); k < d.size(); ++k, ++i)
                if (std::isdigit(d[i % d.size()])) {
                    d[i % d.size()] = uint8_t('0' + r(10));
                    break;
                }
            break;
        }
    }
    if (d.size() > 65536) d.resize(65536);
    return d;
}

} // namespace

int main(int argc, char** argv) {
    long runs = 1000;
    unsigned semilla = 1;
    std::vector<Bytes> semillas, diccionario;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("-runs=", 0) == 0) {
            runs = std::atol(a.c_str() + 6);
        } else if (a.rfind("-seed=", 0) == 0) {
            semilla = unsigned(std::atol(a.c_str() + 6));
        } else if (a.rfind("-dict=", 0) == 0) {
            diccionario = LeeDiccionario(a.c_str() + 6);
        } else if (std::filesystem::is_directory(a)) {
            for (const auto& e : std::filesystem::directory_iterator(a))
                if (e.is_regular_file()) semillas.push_back(Lee(e.path()));
        } else {
            semillas.push_back(Lee(a));
        }
    }
    if (semillas.empty()) semillas.push_back({});
    for (const Bytes& s : semillas)
        LLVMFuzzerTestOneInput(s.data(), s.size());
    std::mt19937 g(semilla);
    for (long n = 0; n < runs; ++n) {
        Bytes d = Muta(semillas[g() % semillas.size()], g, diccionario);
        std::ofstream("piloto-ultima-entrada", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(d.data()), std::streamsize(d.size()));
        LLVMFuzzerTestOneInput(d.data(), d.size());
        // Inputs that ran cleanly may seed later ones, so mutations reach deeper.
        if (g() % 8 == 0 && semillas.size() < 4096) semillas.push_back(std::move(d));
    }
    std::printf("%ld entradas sin fallo (%zu semillas)\n", runs, semillas.size());
    std::remove("piloto-ultima-entrada");
    return 0;
}
