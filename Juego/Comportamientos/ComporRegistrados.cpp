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
    m_datos = CDatosAccesoEscalaMapa{};
    m_idTapa = -1;
    m_estadoTapa = 0;
    m_cuentaTapa = 0;
}

int32_t ComporAccesoEscala::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (bicho) bicho->SetTipoObjeto(TPB_ACCESOESCALA, &m_datos);
    return 0;
}

void ComporAccesoEscala::ClearBicho() {
    if (m_pBicho && m_pBicho->GetDatosTipo() == &m_datos) m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    CComportamiento::ClearBicho();
}

// The record's 23 bytes (upward, 3 of padding, place, angle, taken, manhole, open), its sector and
// ladder, then the cover's id, state and countdown.
int32_t ComporAccesoEscala::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    CDatosAccesoEscalaMapa& d = m_datos;
    if (SerializeU8(w, &d.subida, f) || SerializeHueco(w, 3, f) || SerializeF32s(w, d.lugarPie.pos, 3, f) ||
        SerializeU32(w, &d.angulo, f) || SerializeU8(w, &d.enUso, f) || SerializeU8(w, &d.alcantarilla, f) ||
        SerializeU8(w, &d.abierta, f) || SerializeRefEnte(w, &d.lugarPie.sector, f) ||
        SerializeRefBicho(w, &d.escala, f) || SerializeI32(w, &m_idTapa, f) || SerializeI32(w, &m_estadoTapa, f) ||
        SerializeI32(w, &m_cuentaTapa, f))
        return 1;
    if (!w) {
        d.escenarioDestino = -1;
        CMundo* mundo = GetMundo();
        const CEscenario* e = d.lugarPie.sector ? d.lugarPie.sector->escenario : nullptr;
        for (int32_t i = 0; mundo && e && i < mundo->GetNumEscenarios(); ++i)
            if (mundo->GetEscenario(i) == e) d.escenarioDestino = i;
    }
    return 0;
}

const CDatosAccesoEscalaMapa* GetDatosAccesoEscalaMapa(const CBicho* bicho) {
    if (!bicho || bicho->GetTipoObjeto() != TPB_ACCESOESCALA) return nullptr;
    return static_cast<const CDatosAccesoEscalaMapa*>(bicho->GetDatosTipo());
}



