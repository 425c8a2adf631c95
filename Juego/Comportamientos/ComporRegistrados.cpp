// Save records of the behaviours the registry builds in place.
#include "Juego/Comportamientos/ComporRegistrados.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Animaciones/Animador.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

namespace {
// N is deduced from the array itself, so the byte count always matches the field; a plain pointer
// will not compile here.
template <size_t N> int32_t Bloque(int32_t bEscribe, uint8_t (&b)[N], CFlujoGrabacion* flujo) {
    return SerializeDatos(flujo, bEscribe, b, static_cast<int32_t>(N));
}
template <size_t N> void Cero(uint8_t (&b)[N]) {
    std::memset(b, 0, N);
}

} // namespace

// When AbreRegistro returns false, the call ends with the code left in r; otherwise
// SerializePropio handles the class's own data, and any nonzero result counts as failure.
int32_t CComporConRegistro::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    const auto limpia = [this] { LiberaPropio(); };
    if (int32_t r; !AbreRegistro(bEscribe, flujo, limpia, &r)) return r;
    if (SerializePropio(bEscribe, flujo) != 0) {
        // The class's own Reset: some of these behaviours keep more than the loaded flag.
        LiberaPropio();
        Reset();
        return 1;
    }
    // Loading only, and after SerializePropio has succeeded, so a failed read never publishes its
    // data; a declared type of 0 publishes nothing.
    if (!bEscribe && m_pBicho && GetTipoDeclarado())
        m_pBicho->SetTipoObjeto(GetTipoDeclarado(), GetDatosTipo());
    return 0;
}

const CDatosAccesoEscalaMapa* GetDatosAccesoEscalaMapa(const CBicho* bicho) {
    // The type check must come before the cast, which verifies nothing at run time.
    if (!bicho || bicho->GetTipoObjeto() != TPB_ACCESOESCALA) return nullptr;
    return static_cast<const CDatosAccesoEscalaMapa*>(bicho->GetDatosTipo());
}



