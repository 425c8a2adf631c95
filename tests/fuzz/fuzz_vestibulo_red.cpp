// Fuzzes what another machine can say in the network lobby. A fresh host and one joined player meet over
// loopback for each input; its first byte picks who receives (bit 0: the player, else the host), the
// lobby's step (bit 1: the unit places, else the settings), who seems to send (bit 2: the host, else the
// player) and the addressee (bit 3: the server player, else the receiver); bits 4-5 the unit choice the
// places step brings (1 two teams, 2 or 3 crowds, else one per player); the rest is the message image,
// of any of the table's kinds, taken by the receiver's player table and then by its lobby.
#include "Red/CPartidaRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/CVestibuloRed.h"

#include "Plataforma/Red/EnlaceRed.h"

#include <cstdlib>

namespace {

struct CEntorno {
    std::shared_ptr<plat::CRedLocal> red = plat::CreaRedLocal();
    CSesionDirectPlay sesion[2];
    CPartidaRed partida[2];
    CVestibuloRed vestibulo[2];

    CEntorno() {
        for (int i = 0; i < 2; ++i) {
            vestibulo[i].Init(&sesion[i], &partida[i], 1);
            vestibulo[i].fabrica = [this] { return plat::CreaEnlaceLocal(red); };
        }
        vestibulo[0].Conecta("127.0.0.1:9800");
        vestibulo[0].Crea(u"H");
        vestibulo[1].Conecta("127.0.0.1:9800");
        Bombea();
        if (vestibulo[1].Une(0, u"J") != 0) abort();
        Bombea();
        if (vestibulo[1].GetFase() != CVestibuloRed::DATOS) abort();
    }
    void Bombea() {
        for (int k = 0; k < 8; ++k)
            for (CVestibuloRed& v : vestibulo)
                v.Update();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    if (tam < 1) return 0;
    CEntorno e;
    const int receptor = datos[0] & 1;
    if (datos[0] & 2) {
        const int32_t clase = (datos[0] >> 4) & 3;
        if (clase == 1) e.vestibulo[0].CambiaAjuste(CAjustesVestibulo::EQUIPOS, true);
        if (clase >= 2) e.vestibulo[0].CambiaAjuste(CAjustesVestibulo::MODO, true);
        e.Bombea();
        e.vestibulo[0].ConfirmaDatos();
        e.Bombea();
    }
    CTablaJugadoresRed* t = e.sesion[receptor].GetTabla();
    if (!t) abort();
    const int32_t remitente = e.sesion[(datos[0] & 4) ? 0 : 1].GetJugadorLocal();
    const int32_t destino = (datos[0] & 8) ? CMensajeRed::ID_SERVIDOR : e.sesion[receptor].GetJugadorLocal();
    t->RecibeMensaje(remitente, destino, datos + 1, uint32_t(tam - 1));
    e.vestibulo[receptor].Update();
    e.vestibulo[receptor].Update();
    return 0;
}
