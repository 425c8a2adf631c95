// The ladder access's behaviour: its record as kind data, its place in its sector's list of accesses,
// and the manhole cover's opening and closing.
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <memory>

namespace {
// Runs a ladder access: it lists the entity among its sector's accesses for the path search and
// works the manhole cover over it. SetBicho publishes the record and enters the list, and
// ClearBicho and LiberaPropio take it out again. The cover belongs to the world's effects and is
// known here only by its id, so it is looked up each time it is needed. AbreTapasEscala opens the
// covers when a climber passes, and Tick counts down until CerrarTapa. The open state is held
// twice, in m_estadoTapa and in the record's abierta, and both must change together.
constexpr const char* MODELO_TAPA = "ALCANTARILLA.ABI";
constexpr float RADIO_TAPA = 14.0f, ALTURA_TAPA = 2.0f;
constexpr int32_t SOMBRA_TAPA = 2, CAPA_TAPA = 2;
} // namespace

// Leaves the sector's list first, because the wiping below does not touch m_apuntado or the list
// itself.
void ComporAccesoEscala::LiberaPropio() {
    Desapunta();
    m_datos = CDatosAccesoEscalaMapa{};
    m_idTapa = -1;
    m_estadoTapa = TAPA_CERRADA;
    m_cuentaTapa = 0;
}

void ComporAccesoEscala::Apunta() {
    // Does nothing when already listed or when the entity has no sector yet, so SetBicho and
    // Restaura may both call it: the first call that finds a sector enters the access, and a later
    // one adds no duplicate.
    if (m_apuntado || !m_pBicho || !m_pBicho->GetSector()) return;
    CAccesoEscala a;
    a.entidad = m_pBicho;
    // An upward access is entered with 0 and any other with 1.
    a.extremo2 = m_datos.subida ? 0 : 1;
    const float* p = m_pBicho->GetPosicion();
    a.posicion[0] = p[0];
    a.posicion[1] = p[1];
    a.posicion[2] = p[2];
    GetPasosCamino().AddAccesoEscala(m_pBicho->GetSector(), a);
    m_apuntado = true;
}

void ComporAccesoEscala::Desapunta() {
    // Safe to repeat: after the first call the flag is down and the list is left alone.
    if (!m_apuntado) return;
    m_apuntado = false;
    GetPasosCamino().RemoveAccesoEscala(m_pBicho);
}

int32_t ComporAccesoEscala::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    bicho->SetTipoObjeto(TPB_ACCESOESCALA, &m_datos);
    GetMascarasBicho(bicho).mascaras[0] |= OBJ_ACCESO_ESCALA;
    Apunta();
    return 0;
}

void ComporAccesoEscala::ClearBicho() {
    if (m_pBicho) {
        Desapunta();
        // The kind is cleared only while it still points to this record, so a kind set by somebody
        // else in the meantime survives.
        if (m_pBicho->GetDatosTipo() == &m_datos) m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        GetMascarasBicho(m_pBicho).mascaras[0] &= ~OBJ_ACCESO_ESCALA;
    }
    CComportamiento::ClearBicho();
}

// After a saved game is read the entity stands in its sector again: back into that sector's list.
void ComporAccesoEscala::Restaura() {
    if (m_pBicho) GetMascarasBicho(m_pBicho).mascaras[0] |= OBJ_ACCESO_ESCALA;
    Apunta();
}

CObjetoAnimSimple* ComporAccesoEscala::GetTapa() const {
    CMundo* mundo = GetMundo();
    // An id of -1 means no cover was made. Null also comes back when there is no world, when the
    // id is no longer listed, or when it belongs to an object of another type, so callers must
    // test the result.
    CEfectosMundo* efectos = mundo && m_idTapa >= 0 ? mundo->GetEfectos() : nullptr;
    CObjetoEspecialMapa* o = efectos ? FindObjetoEspecial(*efectos, m_idTapa) : nullptr;
    return o && o->GetTipo() == TOE_ANIM_SIMPLE ? static_cast<CObjetoAnimSimple*>(o) : nullptr;
}

bool ComporAccesoEscala::ColocaTapa(CObjetoAnimSimple* tapa, const char* animacion, bool bucle) const {
    CMundo* mundo = GetMundo();
    const CSector* s = m_datos.lugarPie.sector;
    if (!mundo || !s || !tapa) return false;
    // The cover is placed one unit above the foot of the access.
    const float pos[3] = {m_datos.lugarPie.pos[0], m_datos.lugarPie.pos[1], m_datos.lugarPie.pos[2] + 1.0f};
    // The cover turns with the ladder when there is one, and otherwise with the access's own
    // angle.
    const uint32_t angulo = m_datos.escala ? m_datos.escala->GetAngulo() : m_datos.angulo;
    if (tapa->CreateAnimSimple(MODELO_TAPA, animacion, mundo->GetEscenarioSector(s), pos, angulo, SOMBRA_TAPA,
                               RADIO_TAPA, ALTURA_TAPA, 0.0f, bucle, -1, 1.0f) != 0)
        return false;
    tapa->GetModelo().SetCapa(CAPA_TAPA);
    tapa->SetActiva(true);
    return true;
}

bool ComporAccesoEscala::CreaTapa() {
    CMundo* mundo = GetMundo();
    // Only an access marked as a manhole gets a cover; for others the effects stay null and the
    // method returns false.
    CEfectosMundo* efectos = mundo && m_datos.alcantarilla ? mundo->GetEfectos() : nullptr;
    if (!efectos || !m_pBicho) return false;
    std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEspecial(TOE_ANIM_SIMPLE);
    auto* tapa = static_cast<CObjetoAnimSimple*>(o.get());
    if (!tapa) return false;
    tapa->SetId(efectos->NuevoIdEspecial());
    if (!ColocaTapa(tapa, "base", true)) {
        plat::Traza("Acceso %s: la tapa (%s) no se abre en su escenario", m_pBicho->GetNombre(), MODELO_TAPA);
        return false;
    }
    // The id is copied before the move: from then on the list owns the object, and tapa must not
    // be relied on if the list refuses it.
    const int32_t id = tapa->GetId();
    if (efectos->AddObjetoEspecial(std::move(o)) != 0) return false;
    // The id is stored only once the list has accepted the cover, so a failure on the way leaves
    // the access as it was.
    m_idTapa = id;
    m_estadoTapa = TAPA_CERRADA;
    m_datos.abierta = 0;
    return true;
}

void ComporAccesoEscala::AbrirTapa() {
    CObjetoAnimSimple* tapa = GetTapa();
    if (!tapa) return;
    // The countdown restarts even when the cover is already open, so each new climber keeps it
    // open for another full wait, without playing the opening again.
    m_cuentaTapa = TICKS_TAPA;
    if (m_estadoTapa == TAPA_ABIERTA) return;
    m_datos.abierta = 1;
    m_estadoTapa = TAPA_ABIERTA;
    ColocaTapa(tapa, "abrir", false);
    plat::Traza("Acceso %s: se abre la tapa", m_pBicho ? m_pBicho->GetNombre() : "");
}

void ComporAccesoEscala::CerrarTapa() {
    if (m_estadoTapa != TAPA_ABIERTA) return;
    m_estadoTapa = TAPA_CERRADA;
    m_datos.abierta = 0;
    // The state is already closed at this point, so an access whose cover can no longer be found
    // still ends up closed.
    if (CObjetoAnimSimple* tapa = GetTapa()) ColocaTapa(tapa, "cerrar", false);
    plat::Traza("Acceso %s: se cierra la tapa", m_pBicho ? m_pBicho->GetNombre() : "");
}

// The world steps the cover's model with its special objects; here only its countdown runs.
void ComporAccesoEscala::Tick() {
    if (m_estadoTapa != TAPA_ABIERTA) return;
    // From 100, ninety-nine ticks bring the count down to 1 and the hundredth closes the cover. A
    // count of 0 read from a saved game closes it on the next tick.
    if (m_cuentaTapa < 2)
        CerrarTapa();
    else
        --m_cuentaTapa;
}

// The record's 23 bytes (upward, 3 of padding, place, angle, taken, manhole, open), its sector and
// ladder, then the cover's id, state and countdown.
int32_t ComporAccesoEscala::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    CDatosAccesoEscalaMapa& d = m_datos;
    // The order of these calls is the layout of the saved record, for reading as for writing; the
    // chain stops at the first one that fails.
    if (SerializeU8(w, &d.subida, f) || SerializeHueco(w, 3, f) || SerializeF32s(w, d.lugarPie.pos, 3, f) ||
        SerializeU32(w, &d.angulo, f) || SerializeU8(w, &d.enUso, f) || SerializeU8(w, &d.alcantarilla, f) ||
        SerializeU8(w, &d.abierta, f) || SerializeRefEnte(w, &d.lugarPie.sector, f) ||
        SerializeRefBicho(w, &d.escala, f) || SerializeI32(w, &m_idTapa, f) || SerializeI32(w, &m_estadoTapa, f) ||
        SerializeI32(w, &m_cuentaTapa, f))
        return 1;
    if (!w) {
        // What was read must be a state and a countdown this class can produce: the two cover
        // states only, and 0 to TICKS_TAPA.
        if (m_idTapa < -1 || (m_estadoTapa != TAPA_CERRADA && m_estadoTapa != TAPA_ABIERTA) || m_cuentaTapa < 0 ||
            m_cuentaTapa > TICKS_TAPA)
            return 1;
        // The destination's scenario number is not in the record. It is found again by matching
        // the sector's scenario against the world's, and stays -1 when there is no sector or no
        // match.
        d.escenarioDestino = -1;
        CMundo* mundo = GetMundo();
        const CEscenario* e = d.lugarPie.sector ? d.lugarPie.sector->escenario : nullptr;
        for (int32_t i = 0; mundo && e && i < mundo->GetNumEscenarios(); ++i)
            if (mundo->GetEscenario(i) == e) d.escenarioDestino = i;
    }
    return 0;
}

void AbreTapasEscala(CBicho* escala) {
    CMundo* mundo = escala ? GetMundo() : nullptr;
    if (!mundo) return;
    // The accesses are found by name: a ladder called L1 has EU_L1 and ED_L1, and either may be
    // missing.
    for (const char* prefijo : {"EU_", "ED_"}) {
        char nombre[48];
        std::snprintf(nombre, sizeof nombre, "%s%s", prefijo, escala->GetNombre());
        CBicho* a = mundo->FindBicho(nombre);
        const CDatosAccesoEscalaMapa* d = GetDatosAccesoEscalaMapa(a);
        // The name alone is not enough: the record must also point back to this ladder and be a
        // manhole.
        if (d && d->escala == escala && d->alcantarilla)
            if (auto* c = dynamic_cast<ComporAccesoEscala*>(a->GetComportamiento())) c->AbrirTapa();
    }
}
