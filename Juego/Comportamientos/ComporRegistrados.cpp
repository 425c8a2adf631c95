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

int32_t Dato12(int32_t bEscribe, CDato12* d, CFlujoGrabacion* flujo) {
    return SerializeF32s(bEscribe, d->pos, 3, flujo) != 0 ||
           SerializeRefEnte(bEscribe, &d->sector, flujo) != 0;
}

// An element of a scenario's graphic file, by its index and its scenario's; -1 and -1 for none. No
// scenario element can be resolved before the world exists, so reading any other value fails.
int32_t RefElemento(int32_t bEscribe, int32_t* ref, CFlujoGrabacion* flujo) {
    if (SerializeI32(bEscribe, &ref[0], flujo) != 0 || SerializeI32(bEscribe, &ref[1], flujo) != 0) return 1;
    if (!bEscribe && (ref[0] != -1 || ref[1] != -1)) {
        plat::Traza("Referencia a elemento %d del escenario %d sin escenario cargado", ref[0], ref[1]);
        return 1;
    }
    return 0;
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

void ComporGancho::LiberaPropio() {
    Cero(m_bloque24);
    Cero(m_estadoUso);
    m_entes[0] = m_entes[1] = nullptr;
    for (auto& e : m_elementos)
        e[0] = e[1] = -1;
    m_pos = CDato12{};
    Cero(m_bloque9);
    m_pCriatura = m_pCriatura2 = nullptr;
    Cero(m_bloque12);
    m_palabra = 0;
    Cero(m_bloque32);
    m_colocacion = CEstadoGancho{};
}

int32_t ComporGancho::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return Bloque(w, m_bloque24, f) || Bloque(w, m_estadoUso, f) || SerializeRefBicho(w, &m_entes[0], f) ||
           SerializeRefBicho(w, &m_entes[1], f) || RefElemento(w, m_elementos[0], f) ||
           RefElemento(w, m_elementos[1], f) || Dato12(w, &m_pos, f) || Bloque(w, m_bloque9, f) ||
           SerializeRefBicho(w, &m_pCriatura, f) || Bloque(w, m_bloque12, f) ||
           SerializeI32(w, &m_palabra, f) || SerializeRefBicho(w, &m_pCriatura2, f) ||
           Bloque(w, m_bloque32, f);
}


