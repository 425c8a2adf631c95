// Fuzz target: arbitrary bytes as the DEFLATE data of a compressed save, checked against zlib (read
// from a file that lends its bytes in place and from one that does not), and the same bytes
// compressed and read back.
#include "tests/utils/FicheroMemoria.h"
#include "utils/Compresion/CCompresorDeflate.h"
#include "utils/Compresion/CDescompresorDeflate.h"
#include "utils/LittleEndian.h"

#include <zlib.h>

#include <cstdlib>

namespace {

constexpr size_t kMaxSalida = 1 << 20;

// zlib's reading of raw DEFLATE data: 1 done, 0 failed, -1 more output than is worth comparing.
int InflateZlib(const uint8_t* p, size_t n, std::vector<uint8_t>& salida) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return 0;
    static std::vector<uint8_t> buffer(kMaxSalida + 1);
    salida.clear();
    z.next_in = const_cast<uint8_t*>(p);
    z.avail_in = uInt(n);
    z.next_out = buffer.data();
    z.avail_out = uInt(buffer.size());
    int r = inflate(&z, Z_FINISH);
    salida.assign(buffer.begin(), buffer.begin() + long(z.total_out));
    inflateEnd(&z);
    if (salida.size() > kMaxSalida) return -1;
    return r == Z_STREAM_END ? 1 : 0;
}

// Our reading in pieces of the given size, from a file that lends its bytes in place or from one
// read only through Read; false on an error.
bool Lee(const std::vector<uint8_t>& fichero, int32_t trozo, std::vector<uint8_t>& salida, bool enSitio) {
    CFicheroMemoria f(fichero);
    f.m_bEnSitio = enSitio;
    CDescompresorDeflate d;
    if (d.Open(&f) != 0) return false;
    std::vector<uint8_t> buf(static_cast<size_t>(trozo));
    salida.clear();
    for (;;) {
        int32_t r = d.Read(buf.data(), trozo);
        if (r < 0) return false;
        salida.insert(salida.end(), buf.begin(), buf.begin() + r);
        if (r < trozo) return true;
        if (salida.size() > kMaxSalida) return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    if (n < 1) return 0;
    static const int32_t kTrozos[] = {1, 3, 100, 4096, 32768, 32769, 100000, 300000};
    const int32_t trozo = kTrozos[datos[0] & 7];
    datos++;
    n--;

    // The CRC that makes the data acceptable when zlib can decode it, so the decoders are compared.
    std::vector<uint8_t> referencia;
    const int rZlib = InflateZlib(datos, n, referencia);
    if (rZlib < 0) return 0;
    const bool bZlib = rZlib == 1;
    std::vector<uint8_t> fichero(4 + n);
    le::Store32(fichero.data(), bZlib ? uint32_t(crc32(0, referencia.data(), uInt(referencia.size()))) : 0);
    if (n) memcpy(fichero.data() + 4, datos, n);
    std::vector<uint8_t> salida;
    for (bool enSitio : {true, false}) {
        const bool bNuestro = Lee(fichero, trozo, salida, enSitio);
        if (bZlib != bNuestro || (bZlib && salida != referencia)) abort();
    }

    // The input as plain data through the compressor and back.
    CFicheroMemoria comprimido;
    CCompresorDeflate c;
    if (c.Open(&comprimido) != 0) abort();
    for (size_t i = 0; i < n; i += size_t(trozo)) {
        int32_t k = int32_t(std::min(n - i, size_t(trozo)));
        if (c.Write(datos + i, k) != k) abort();
    }
    if (c.Close() != 0) abort();
    if (!Lee(comprimido.m_datos, trozo, salida, true)) abort();
    if (salida.size() != n || (n && memcmp(salida.data(), datos, n) != 0)) abort();
    if (InflateZlib(comprimido.m_datos.data() + 4, comprimido.m_datos.size() - 4, referencia) != 1 ||
        referencia != salida)
        abort();
    return 0;
}
