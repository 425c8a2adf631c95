// Save records of the behaviours the registry builds in place.
#include "Juego/Comportamientos/ComporRegistrados.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Animaciones/Animador.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstring>
#include <new>

namespace {
template <size_t N> int32_t Bloque(int32_t bEscribe, uint8_t (&b)[N], CFlujoGrabacion* flujo) {
    return SerializeDatos(flujo, bEscribe, b, static_cast<int32_t>(N));
}
template <size_t N> void Cero(uint8_t (&b)[N]) {
    std::memset(b, 0, N);
}

} // namespace

int32_t CComporConRegistro::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    const auto limpia = [this] { LiberaPropio(); };
    if (int32_t r; !AbreRegistro(bEscribe, flujo, limpia, &r)) return r;
    if (SerializePropio(bEscribe, flujo) != 0) {
        // The class's own Reset: some of these behaviours keep more than the loaded flag.
        LiberaPropio();
        Reset();
        return 1;
    }
    if (!bEscribe && m_pBicho && GetTipoDeclarado())
        m_pBicho->SetTipoObjeto(GetTipoDeclarado(), GetDatosTipo());
    return 0;
}

void ComporAccesoEscala::LiberaPropio() {
    Cero(m_bloque23);
    m_pEnte = nullptr;
    m_pCriatura = nullptr;
    for (int32_t& v : m_valores)
        v = 0;
}

int32_t ComporAccesoEscala::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (Bloque(w, m_bloque23, f) || SerializeRefEnte(w, &m_pEnte, f) || SerializeRefBicho(w, &m_pCriatura, f))
        return 1;
    for (int32_t& v : m_valores)
        if (SerializeI32(w, &v, f)) return 1;
    return 0;
}



