// The weapons' sounds loaded after a mission (see the header).
#include "Juego/Mision/SonidosArmas.h"

#include "Juego/Mundo/FachadaSonido.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"

namespace {

// In the order the weapons ask for them; a code that repeats is asked for again (the manager queues
// each code once).
constexpr const char* kSonidosArmas[] = {"PIST", "PIN1", "DMEL", "PIN1", "DMET", "DTNK", "DTNK", "DTNK",
                                         "EXB2", "PIN1", "DRFL", "DRFS", "PIN1", "EXGR", "ARPN", "PIST",
                                         "PIN1", "DRFL", "PIN1", "DMEP", "DTNK", "DMEP", "DMEP", "RS2E",
                                         "PIS2", "DRFL", "DMEL", "ROSA", "PIN1", "BA01", "BA02", "BA03"};

} // namespace

int32_t PrecargaSonidosArmas() {
    int32_t n = 0;
    for (const char* codigo : kSonidosArmas) {
        if (LoadSonido(CodigoSonido(codigo)) != 0) {
            plat::Traza("Sonidos de armas: %s no se carga, la precarga se detiene tras %d", codigo, int(n));
            return n;
        }
        n++;
    }
    return n;
}
