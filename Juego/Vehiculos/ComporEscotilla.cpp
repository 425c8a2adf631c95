/*
 * Runs a small state machine that lets units out of the vehicle named in the data. Load keeps the
 * vehicle's name, and the first Tick turns it into a reference, which leads to LISTA or
 * SIN_VEHICULO. A request that arrives in LISTA goes to SacaUnidad, which moves the unit, starts
 * its animation and has EmpiezaTapa work out the lid's timing. From then on Tick counts m_frames
 * down for the unit and m_tick up for the lid, two separate counters, until TerminaSalida frees
 * the hatch.
 */
#include "Juego/Vehiculos/ComporEscotilla.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/SalidaEscotilla.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/CPuntoManejo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

constexpr const char* ANIMACION_SALIDA = "SALIR_DE_TANKE";
constexpr double kPi = 3.14159265358979323846;

} // namespace

void ComporEscotilla::LiberaPropio() {
    std::memset(m_nombreVehiculo, 0, sizeof(m_nombreVehiculo));
    m_vehiculo.Set(nullptr);
    m_saliendo.Set(nullptr);
    m_estado = SIN_VEHICULO;
    m_frames = 0;
    m_bTapa = 0;
    m_valorTapa = 0;
    m_tick = 0;
    m_fines[0] = m_fines[1] = m_fines[2] = 0;
    m_bajada = m_subida = 0;
}

int32_t ComporEscotilla::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    if (CComportamiento::Load(nodo) != 0 || !nodo) {
        Reset();
        return 1;
    }
    nodo->GetCadena("VEHICULO_DUENO", m_nombreVehiculo, sizeof(m_nombreVehiculo), "");
    // Load just notes that a search is due, and Tick makes it once. With an empty name the hatch
    // stays in SIN_VEHICULO and refuses requests.
    m_estado = m_nombreVehiculo[0] ? BUSCANDO_VEHICULO : SIN_VEHICULO;
    return 0;
}

int32_t ComporEscotilla::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(GetTipoDeclarado(), nullptr);
    bicho->Flags(1) |= 0x8000u;
    return 0;
}

void ComporEscotilla::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_PIDE_SALIDA_ESCOTILLA || !datos) return;
    auto* p = static_cast<CPeticionSalidaEscotilla*>(datos);
    // An answer of 1 is a refusal: another unit is on its way out, there is no vehicle, or the
    // request names no unit.
    p->respuesta = m_estado == LISTA && p->unidad ? SacaUnidad(p->unidad) : 1;
}

int32_t ComporEscotilla::SacaUnidad(CBicho* unidad) {
    CBicho* v = m_vehiculo.Get();
    if (!v) return 1;
    m_saliendo.Set(unidad);
    m_estado = SACANDO;
    const float* pv = v->GetPosicion();
    const CPuntoManejo* manejo = v->GetPuntoManejo();
    const CPuntoManejoPunto* q = manejo ? manejo->GetPunto(0) : nullptr;
    const float o[2] = {q ? q->pos[0] : 0.0f, q ? q->pos[1] : 0.0f};
    // Binary angle to radians, a full turn being 2^32. The offset is turned by it: at a quarter
    // turn (-3, 0) becomes (0, -3). Without a handling point the offset is 0 and the unit lands on
    // the vehicle's own position.
    const double h = double(v->GetAngulo()) * 2.0 * kPi / 4294967296.0;
    const float punto[3] = {pv[0] + o[0] * float(std::cos(h)) - o[1] * float(std::sin(h)),
                            pv[1] + o[0] * float(std::sin(h)) + o[1] * float(std::cos(h)), pv[2]};
    const double a = std::atan2(double(pv[1] - punto[1]), double(pv[0] - punto[0]));
    // atan2 can be negative, hence the step through int64_t: -pi/2 gives about -2^30, which wraps
    // to about 0xC0000000, three quarters of a turn.
    const uint32_t rumbo = uint32_t(int64_t(a * 4294967296.0 / (2.0 * kPi)));
    CSector* s = v->GetSector() && v->GetSector()->escenario ? v->GetSector()->escenario->GetSector(punto[0], punto[1])
                                                             : nullptr;
    m_frames = 0;
    if (!s || !unidad->Teletransporta(punto, rumbo, v->GetEscenario(), s, 1)) {
        plat::Traza("ComporEscotilla: %s no puede sacar a %s", m_pBicho ? m_pBicho->GetNombre() : "?",
                    unidad->GetNombre());
        return 1;
    }
    SetBichoActualInterfaz(unidad);
    const int32_t anim = IndexOfAnimacion(ANIMACION_SALIDA);
    // Without this animation m_frames stays 0, so the exit ends on the next Tick and the lid does
    // not move.
    if (anim >= 0 && unidad->HasAnimacion(anim)) {
        m_frames = unidad->GetNumFrames(anim);
        unidad->PlayAnimacion(anim, -1.0f, 1.0f);
        EmpiezaTapa(unidad, anim);
    }
    plat::Traza("ComporEscotilla: %s saca a %s por la escotilla de %s", m_pBicho ? m_pBicho->GetNombre() : "?",
                unidad->GetNombre(), v->GetNombre());
    return 0;
}

// Marks missing from the animation follow one another a tick apart.
void ComporEscotilla::EmpiezaTapa(CBicho* unidad, int32_t anim) {
    m_bTapa = 1;
    m_valorTapa = 0;
    m_tick = 0;
    const int32_t abriendo = unidad->GetMarcaTiempo(anim, "ABRIENDO_TAPA_TANQUE");
    const int32_t abierta = unidad->GetMarcaTiempo(anim, "TAPA_TANQUE_ABIERTA");
    const int32_t cerrando = unidad->GetMarcaTiempo(anim, "CERRANDO_TAPA_TANQUE");
    // The ends are made to rise strictly, so neither division below is by 0. Marks 10, 30 and 40
    // give steps of -0.1 for ten ticks, a hold of twenty and steps of 0.1 for ten.
    m_fines[0] = abriendo > 0 ? abriendo : 1;
    m_fines[1] = abierta > m_fines[0] ? abierta : m_fines[0] + 1;
    m_fines[2] = cerrando > m_fines[1] ? cerrando : m_fines[1] + 1;
    m_bajada = -1.0f / float(m_fines[0]);
    m_subida = 1.0f / float(m_fines[2] - m_fines[1]);
}

// Puts the lid back to 0 whatever value it had reached, as the animation may end before the last
// mark. The state is LISTA again before the unit is told, so a request made in answer finds the
// hatch free.
void ComporEscotilla::TerminaSalida() {
    if (CBicho* v = m_vehiculo.Get()) v->SetParamModeloVehiculo(0.0f);
    m_bTapa = 0;
    m_valorTapa = 0;
    CBicho* u = m_saliendo.Get();
    m_saliendo.Set(nullptr);
    m_estado = LISTA;
    if (u) {
        u->StopAnimacion();
        u->RecibeMensaje(MSG_SALIDA_ESCOTILLA_HECHA, nullptr);
    }
}

void ComporEscotilla::Tick() {
    if (m_estado == BUSCANDO_VEHICULO) {
        CServiciosMundo* mundo = GetServiciosMundo();
        CBicho* v = mundo ? mundo->BuscaBicho(m_nombreVehiculo) : nullptr;
        m_vehiculo.Set(v);
        m_estado = v ? LISTA : SIN_VEHICULO;
        if (!v) plat::Traza("ComporEscotilla: no hay vehiculo \"%s\"", m_nombreVehiculo);
    } else if (m_estado == SACANDO) {
        // With m_frames at 3 the exit ends on the fourth tick, and the decrement that follows
        // leaves -1.
        if (m_frames <= 0) TerminaSalida();
        m_frames--;
    }
    if (!m_bTapa) return;
    const int64_t t = int64_t(m_tick);
    if (t < m_fines[0])
        m_valorTapa += m_bajada;
    else if (t >= m_fines[1] && t < m_fines[2])
        m_valorTapa += m_subida;
    else if (t >= m_fines[2])
        m_bTapa = 0;
    if (CBicho* v = m_vehiculo.Get()) v->SetParamModeloVehiculo(m_valorTapa);
    m_tick++;
}

int32_t ComporEscotilla::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeTextoFijo(e, m_nombreVehiculo, TAM_NOMBRE, f) | SerializeRefBichoReferencia(e, &m_vehiculo, f) |
                SerializeRefBichoReferencia(e, &m_saliendo, f) | SerializeI32(e, &m_estado, f) |
                SerializeI32(e, &m_frames, f) | SerializeU8(e, &m_bTapa, f) | SerializeF32(e, &m_valorTapa, f) |
                SerializeU32(e, &m_tick, f);
    for (int32_t& fin : m_fines)
        r |= SerializeI32(e, &fin, f);
    r |= SerializeF32(e, &m_bajada, f) | SerializeF32(e, &m_subida, f);
    // The ends may be equal here because LiberaPropio leaves all three at 0.
    if (r || m_estado < LISTA || m_estado > SACANDO || m_bTapa > 1 || !std::isfinite(m_valorTapa) ||
        !std::isfinite(m_bajada) || !std::isfinite(m_subida) || m_fines[0] < 0 || m_fines[1] < m_fines[0] ||
        m_fines[2] < m_fines[1])
        return 1;
    // The way out's frames are lowered once past 0, when it ends.
    return CompruebaRango(m_frames, -1, INT32_MAX, "hatch frames");
}
