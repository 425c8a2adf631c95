// Fuzzes what another machine can send: the input is one received transport message (a packed batch
// whose deflate stream and lengths come from the input, or a raw image), handed to the player table
// of a loopback session and then, message by message, to a running network game's handlers.
#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/IJuegoRed.h"

#include "utils/LittleEndian.h"

#include <zlib.h>

namespace {

class JuegoVacio : public IJuegoRed {
public:
    bool HayMision() override { return true; }
    int32_t GetTicks() override { return ticks; }
    void Tick(bool mundo) override { ticks += mundo; }
    int32_t TomaOrdenes(std::vector<uint8_t>* b) override {
        b->clear();
        return 0;
    }
    void EjecutaOrdenes(const uint8_t* bytes, uint32_t tam, int32_t n, int32_t) override {
        volatile uint32_t suma = 0;
        for (uint32_t i = 0; i < tam && int32_t(i) < n * 64; ++i)
            suma = suma + bytes[i];
    }
    uint32_t GetCrcMundo() override { return uint32_t(ticks); }
    uint32_t GetHashSubsistema(int32_t) override { return 0; }
    int32_t SavePartida(const char*) override { return 0; }
    int32_t LoadPartida(const char*) override { return 0; }
    void RestartMision() override {}
    void TerminaPartida() override {}
    int32_t ticks = 0;
};

struct CEntorno {
    CEntorno() {
        red = plat::CreaRedLocal();
        host.Init(plat::CreaEnlaceLocal(red));
        host.CreaSesion(9100, u"F", u"H", 0);
        cliente.Init(plat::CreaEnlaceLocal(red));
        cliente.UneSesion("", 9100, u"C");
        for (int i = 0; i < 4; ++i) {
            host.RecibeMensajes();
            cliente.RecibeMensajes();
        }
        partida.Init(&host, &juego);
        partida.Start();
    }
    std::shared_ptr<plat::CRedLocal> red;
    CSesionDirectPlay host, cliente;
    JuegoVacio juego;
    CPartidaRed partida;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static CEntorno e;
    CTablaJugadoresRed* t = e.host.GetTabla();
    if (!t || tam < 1) return 0;
    const int32_t remitente = e.cliente.GetJugadorLocal();
    std::vector<uint8_t> imagen;
    if (datos[0] & 1) {
        // A batch: the rest is its unpacked form, compressed here so the runs themselves are fuzzed;
        // the low bits of the first byte bend the declared lengths.
        uLongf n = compressBound(uLong(tam - 1));
        std::vector<uint8_t> z(n);
        if (compress(z.data(), &n, datos + 1, uLong(tam - 1)) != Z_OK) return 0;
        imagen.assign(13 + n, 0);
        imagen[0] = 49;
        le::Store32(&imagen[1], uint32_t(-1));
        le::Store32(&imagen[5], uint32_t(n) + ((datos[0] >> 1) & 1));
        le::Store32(&imagen[9], uint32_t(tam - 1) + ((datos[0] >> 2) & 3) - 1);
        std::copy(z.begin(), z.begin() + long(n), imagen.begin() + 13);
    } else {
        imagen.assign(datos + 1, datos + tam);
    }
    t->RecibeMensaje(remitente, 1, imagen.data(), uint32_t(imagen.size()));
    while (std::unique_ptr<CMensajeRed> m = t->PopMensaje())
        e.partida.HandleMensaje(std::move(m));
    return 0;
}
