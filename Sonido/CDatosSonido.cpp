// Whole-file loading of a sound.
#include "Sonido/CDatosSonido.h"

#include "Plataforma/Traza.h"
#include "Sonido/CFicheroSonido.h"

#include <cstring>
#include <new>

int CDatosSonido::Load(const char* ruta, uint32_t codigo) {
    Free();
    this->codigo = codigo;
    CFicheroSonido fichero;
    CFormatoSonido formato;
    int r = fichero.Open(ruta, &formato);
    if (r != 0) return r;
    if (formato.longitud == 0 || formato.GetBloque() == 0) {
        plat::Traza("Sound %s has no samples", ruta);
        fichero.Close();
        return 1;
    }
    datos = new (std::nothrow) uint8_t[formato.longitud];
    if (!datos) {
        plat::Traza("Sound %s: no memory for %u bytes", ruta, formato.longitud);
        fichero.Close();
        return 1;
    }
    // A Vorbis stream shorter than its header says leaves silence at the end, not stale memory.
    std::memset(datos, formato.bits == 8 ? 0x80 : 0, formato.longitud);
    fichero.Read(datos, formato.longitud);
    fichero.Close();
    static_cast<CFormatoSonido&>(*this) = formato;
    return 0;
}

void CDatosSonido::Free() {
    delete[] datos;
    datos = nullptr;
}
