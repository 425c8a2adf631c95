// Fuzzes the network session's own frames (greeting, welcome, player lists, relayed data), which
// arrive from another machine before any batch is unpacked. A raw loopback endpoint plays the other
// machine: with the first byte even it joins a hosting session, odd it hosts one that a session joins;
// the rest of the input is its frames, each a 16-bit length then that many bytes.
#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Red/SesionRed.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

void Bombea(plat::CSesionRed& sesion, plat::IEnlaceRed& crudo) {
    plat::CMensajeSesion m;
    while (sesion.Recibe(&m)) {
    }
    plat::CEventoEnlace e;
    while (crudo.Recibe(&e)) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    if (tam < 1) return 0;
    std::shared_ptr<plat::CRedLocal> red = plat::CreaRedLocal();
    plat::CSesionRed sesion(plat::CreaEnlaceLocal(red));
    std::unique_ptr<plat::IEnlaceRed> crudo = plat::CreaEnlaceLocal(red);
    const bool sesionHospeda = (datos[0] & 1) == 0;
    if (sesionHospeda) {
        if (sesion.Crea(9200, u"F", u"H", 0) != 0 || crudo->Conecta("", 9200) != 0) return 0;
    } else {
        if (crudo->Escucha(9200, 4) != 0 || sesion.Une("", 9200, u"C") != 0) return 0;
    }
    Bombea(sesion, *crudo);
    size_t i = 1;
    while (i + 2 <= tam) {
        const size_t n = std::min<size_t>(size_t(datos[i]) | size_t(datos[i + 1]) << 8, tam - i - 2);
        i += 2;
        // A hosting session sees the raw endpoint as its first connection (0); a joining one has
        // only the host.
        crudo->Envia(0, datos + i, uint32_t(n));
        i += n;
        Bombea(sesion, *crudo);
    }
    return 0;
}
