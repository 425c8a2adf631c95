// The tank logic's life: loading, binding the bones, the per-tick order, the hatch lid, the crew carried
// along, the destruction and the damage smoke.
#include "Juego/Vehiculos/CLogicaTanque.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Modelos/CRecursoABI.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int32_t EXPLOSION_DESTRUCCION = 7;
constexpr const char* ANIMACION_HUMO = "HUMOTRASEXPLOSION.AN2";
constexpr float RADIO_HUMO = 40.0f, ALTURA_HUMO = 80.0f;

// One kind's wheel bones, the same count on each side. Names come either from the two printf
// formats or from the two lists; the unused pair is null, and Attach picks by testing listaDer.
struct HuesosTipo {
    int32_t ruedas;
    const char* formatoDer; // "%s%02d" style names, or a list
    const char* formatoIzq;
    const char* const* listaDer;
    const char* const* listaIzq;
};
// A wheel's index is its place in this list, and the left list keeps the same order so that index
// i means the same wheel on both sides. The length must match the 13 that Huesos returns, since
// Attach reads that many entries.
constexpr const char* DER_DESCUBIERTO[] = {
    "rueda_cade_der_1", "rueda_cade_der_2", "rueda_cade_der_3", "rueda_cade_der_4",  "rueda_cade_der_5",
    "rueda_cade_der_6", "rueda_cade_der_7", "rueda_cade_der_8", "rueda_cade_der_9",  "rueda_cade_der_10",
    "rueda_cade_der_11", "rueda_tract_der_del", "rueda_tract_der_tras"};
constexpr const char* IZQ_DESCUBIERTO[] = {
    "rueda_cade_izq_1", "rueda_cade_izq_2", "rueda_cade_izq_3", "rueda_cade_izq_4",  "rueda_cade_izq_5",
    "rueda_cade_izq_6", "rueda_cade_izq_7", "rueda_cade_izq_8", "rueda_cade_izq_9",  "rueda_cade_izq_10",
    "rueda_cade_izq_11", "rueda_tract_izq_del", "rueda_tract_izq_tras"};

HuesosTipo Huesos(int32_t tipo) {
    switch (tipo) {
    case TQ_PANZER:
    case TQ_T18:
    case TQ_97:
    case TQ_ANFIBIO: return {6, "rueda_drh%02d", "rueda_izq%02d", nullptr, nullptr};
    // This kind spells its right-hand bones "dch" where the others use "drh"; the text has to
    // match the model's node names or Attach fails.
    case TQ_SDK: return {4, "rueda_dch%02d", "rueda_izq%02d", nullptr, nullptr};
    case TQ_TIGER: return {4, "rueda_drh%02d", "rueda_izq%02d", nullptr, nullptr};
    case TQ_DESCUBIERTO: return {13, nullptr, nullptr, DER_DESCUBIERTO, IZQ_DESCUBIERTO};
    // With zero wheels the loop in Attach never runs, so the null formats and lists are not
    // touched.
    default: return {0, nullptr, nullptr, nullptr, nullptr};
    }
}

// The boarding and leaving animations of the kind's hatch, or null for a kind without one.
const char* AnimacionTapa(int32_t tipo, bool subiendo) {
    switch (tipo) {
    case TQ_PANZER:
    case TQ_TIGER: return subiendo ? "MONTAR_TANKE" : "SALIR_DE_TANKE";
    case TQ_SDK: return subiendo ? "MONTAR_TANKE_SDK" : "SALIR_DE_TANKE_SDK";
    case TQ_97: return subiendo ? "MONTAR_TANKE_97" : "SALIR_DE_TANKE_97";
    case TQ_ANFIBIO: return subiendo ? "MONTAR_TANKE_ANFIBIO" : "SALIR_DE_TANKE_ANFIBIO";
    default: return nullptr;
    }
}

// A bone's rest place in the model's frame (the model files keep each node's place in it). False when the
// model has no such bone.
bool ReposoHueso(const IRecursoFigura* recurso, const char* nombre, float* salida) {
    // Each step passes a null on to the next: no resource, another resource class, no mesh or no
    // data all end as index -1 and a false result, with salida left as it was.
    auto* abi = dynamic_cast<const CRecursoABI*>(recurso);
    CMallaGrafica* malla = abi ? const_cast<CRecursoABI*>(abi)->GetMalla() : nullptr;
    const CDatosMalla* d = malla ? malla->GetDatos() : nullptr;
    const int32_t i = d ? d->FindNodo(nombre) : -1;
    if (i < 0) return false;
    for (int k = 0; k < 3; k++)
        salida[k] = d->GetNodo(uint32_t(i)).reposo[k];
    return true;
}

// The smoke is held by number and looked up again at each use, so one that has left the world's
// list gives null instead of a dangling pointer. The type is checked before the downcast because
// the list holds other kinds of special objects too.
CObjetoAnim2D* FindHumo(int32_t id) {
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo && id >= 0 ? mundo->GetEfectos() : nullptr;
    CObjetoEspecialMapa* o = efectos ? FindObjetoEspecial(*efectos, id) : nullptr;
    return o && o->GetTipo() == TOE_ANIM_2D ? static_cast<CObjetoAnim2D*>(o) : nullptr;
}

} // namespace

// Loading over a loaded logic goes through Free, which also clears the unit, turret and cannon
// pointers, so Attach, SetTorreta and SetCanion have to be called again afterwards. If the data
// block fails to load, m_bCargado stays 0 and Update does nothing.
int32_t CLogicaTanque::Load(CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    if (m_bCargado) Free();
    // Type and mode are carried across the reset so that the block is read with them in place and
    // all other data at its defaults.
    const int32_t tipo = m_datos.tipo, modo = m_datos.modo;
    m_datos = CDatosLogicaTanque{};
    m_datos.tipo = tipo;
    m_datos.modo = modo;
    if (m_datos.Load(nodo) != 0) return 1;
    m_volante = 0.5f;
    // Loaded ahead of time for the blast that StepDestruccion plays.
    LoadSonido(CodigoSonido("EXB2"));
    m_bCargado = 1;
    return 0;
}

void CLogicaTanque::Free() {
    // The smoke belongs to the world's list, not to this object, so it has to be released before
    // the assignment below wipes the number that finds it.
    if (CObjetoAnim2D* humo = FindHumo(m_idHumo)) humo->Free();
    *this = CLogicaTanque{};
}

int32_t CLogicaTanque::GetNumRuedas() const {
    return Huesos(m_datos.tipo).ruedas;
}

void CLogicaTanque::SetRueda(bool derecha, int32_t i, const float* pos) {
    if (i < 0 || i >= MAX_RUEDAS_TANQUE || !pos) return;
    float* r = derecha ? m_der[i] : m_izq[i];
    for (int k = 0; k < 3; k++)
        r[k] = std::isfinite(pos[k]) ? pos[k] : 0.0f;
}

// Run it after Load, since the kind decides which bones are looked up. m_pUnidad is set only once
// every bone has been found, so a failure leaves the previous binding in place, though some rest
// places may already be overwritten. A null unit changes nothing and returns 0.
int32_t CLogicaTanque::Attach(CBicho* unidad) {
    if (!unidad) return 0;
    // Without a model there are no bones to bind: the logic still fires, carries its crew and shakes.
    if (!unidad->GetAnimador()) {
        m_pUnidad = unidad;
        return 0;
    }
    if (!m_datos.IsTipoValido()) {
        plat::Traza("CLogicaTanque: %s no tiene un TIPO de tanque conocido", unidad->GetNombre());
        return 1;
    }
    const CDescripcionFigura* figura = unidad->GetAnimador()->GetFigura();
    const IRecursoFigura* recurso = figura ? figura->GetRecurso() : nullptr;
    auto falta = [&](const char* hueso) {
        plat::Traza("CLogicaTanque: %s no tiene el hueso \"%s\"", unidad->GetNombre(), hueso);
        return 1;
    };
    if (HasTorreta() && !ReposoHueso(recurso, "torreta", m_huesoTorreta)) return falta("torreta");
    const HuesosTipo h = Huesos(m_datos.tipo);
    for (int32_t i = 0; i < h.ruedas; i++) {
        char der[40], izq[40];
        if (h.listaDer) {
            std::snprintf(der, sizeof(der), "%s", h.listaDer[i]);
            std::snprintf(izq, sizeof(izq), "%s", h.listaIzq[i]);
        } else {
            // Bone numbers start at 1 while wheel indices start at 0: wheel 0 of a Panzer is
            // "rueda_drh01" on the right and "rueda_izq01" on the left.
            std::snprintf(der, sizeof(der), h.formatoDer, int(i + 1));
            std::snprintf(izq, sizeof(izq), h.formatoIzq, int(i + 1));
        }
        if (!ReposoHueso(recurso, der, m_der[i])) return falta(der);
        if (!ReposoHueso(recurso, izq, m_izq[i])) return falta(izq);
    }
    m_pUnidad = unidad;
    return 0;
}

// Samples the unit's motion once per tick into members that the later steps read, so it has to run
// before them.
void CLogicaTanque::Muestrea() {
    const float* p = m_pUnidad->GetPosicion();
    for (int i = 0; i < 3; i++)
        m_pos[i] = p[i];
    m_angulo = m_pUnidad->GetAngulo();
    // Cleared first so that a unit without an engine, or one reporting a non-finite velocity,
    // counts as standing still.
    m_vel[0] = m_vel[1] = 0.0f;
    m_velFirmada = m_velOrden = 0.0f;
    m_giro = 0;
    if (CMotor* motor = m_pUnidad->GetMotor()) {
        const float* v = motor->GetVectorVelocidad();
        if (v && std::isfinite(v[0]) && std::isfinite(v[1])) m_vel[0] = v[0], m_vel[1] = v[1];
        const float orden = motor->GetVelocidad();
        m_velOrden = std::isfinite(orden) ? orden : 0.0f;
        uint32_t giro = 0;
        motor->GetVelocidadAngular(&giro);
        m_giro = int32_t(giro);
    }
    // A full turn is 2^32 units, so 2^31 is pi: a heading of 0x40000000 gives pi/2, a quarter
    // turn.
    const double h = double(m_angulo) * 3.14159265358979323846 / 2147483648.0;
    const float c = float(std::cos(h)), s = float(std::sin(h));
    // World velocity turned into the hull's frame, lateral first and longitudinal second. Heading
    // 0 points along +x; at a quarter turn a velocity of (0, 3) gives {0, 3}, which is straight
    // ahead.
    const float casco[2] = {-m_vel[0] * s + m_vel[1] * c, m_vel[0] * c + m_vel[1] * s};
    const float largo = std::sqrt(m_vel[0] * m_vel[0] + m_vel[1] * m_vel[1]);
    // The size is the whole ground speed, sideways part included; only the sign comes from the
    // longitudinal part. At a quarter turn, (0, -3) gives -3, which is reversing.
    m_velFirmada = casco[1] < 0.0f ? -largo : largo;
    for (int i = 0; i < 2; i++) {
        // The change per tick needs last tick's m_velCasco, so it is taken before the next line
        // overwrites it.
        m_acelCasco[i] = casco[i] - m_velCasco[i];
        m_velCasco[i] = casco[i];
        m_velAnterior[i] = m_vel[i];
    }
}

// A missing turret or cannon control poses its part at angle 0. The cast rereads the unsigned
// angle as signed, so 0xC0000000 goes in as -1073741824, a negative angle instead of a large
// positive one.
void CLogicaTanque::TorretaAlModelo() {
    const float t = m_pTorreta ? AnguloARadianes(int32_t(m_pTorreta->GetAngulo())) : 0.0f;
    const float c = m_pCanion ? AnguloARadianes(int32_t(m_pCanion->GetAngulo())) : 0.0f;
    CModelo& m = m_pUnidad->GetTipoModelo();
    m.SetGiroTorreta(t);
    m.SetElevacionCanon(c);
    m.SetRetrocesoCanon(m_retroceso);
}

// Sampling comes first because the other steps work from this tick's place, heading and speed.
// Driving, posing and crew run only in the rails and free modes; the hatch, smoke and destruction
// run in any mode.
void CLogicaTanque::Update() {
    if (!m_bCargado || !m_pUnidad) return;
    Muestrea();
    const int32_t t = m_datos.tipo;
    // Being in water matters only to the amphibian; it swaps the hull pose and the output step,
    // and stops the tracks from advancing.
    const bool agua = t == TQ_ANFIBIO && m_bEnAgua;
    if (m_datos.modo == MODO_TQ_RAILES || m_datos.modo == MODO_TQ_LIBRE) {
        const bool railes = m_datos.modo == MODO_TQ_RAILES;
        if (t == TQ_SDK) StepVolante();
        if (t == TQ_SDK) {
            GiraRuedas();
        } else if (!agua) {
            AvanzaCadenas();
            if (t == TQ_DESCUBIERTO && railes) GiraRuedas();
        }
        if (t == TQ_ANFIBIO) GetMamboleo();
        if (m_bDisparo) StepDisparo();
        if (m_bImpacto) StepImpacto();
        // On rails a kind without a turret skips this call, so its cannon elevation and recoil are
        // not passed to the model either.
        if (!railes || HasTorreta()) TorretaAlModelo();
        StepFaseMamboleo();
        if (agua)
            ModeloAgua();
        else if (t != TQ_QUITAMINAS)
            ModeloSuelo();
        if (m_mostrado.Get()) SigueMostrado();
        ArrastraOcupantes();
        if (agua)
            SalidaAgua();
        else
            SalidaSuelo();
    }
    StepTapa();
    SigueHumo();
    if (m_bDestruido) StepDestruccion();
}

// A missing turret or cannon counts as still. A moving hatch and the settling stage of the bobbing
// do not count against rest.
bool CLogicaTanque::IsReposo() const {
    return !m_bDestruido && !m_rampa[0] && !m_rampa[1] && !m_bDisparo && !m_bImpacto &&
           m_estadoMamboleo != MAMBOLEO_MECIENDO && !(m_pTorreta && m_pTorreta->IsGirando()) &&
           !(m_pCanion && m_pCanion->IsGirando());
}

// The crew rides inside: each seated occupant is kept at the tank, facing as it faces.
void CLogicaTanque::ArrastraOcupantes() {
    COcupacionVehiculo* o = m_pUnidad->GetOcupacionVehiculo();
    if (!o) return;
    for (o->BeginOcupantes(); !o->IsFinOcupantes(); o->NextOcupante()) {
        const COcupanteVehiculo* oc = o->GetOcupanteActual();
        CBicho* u = oc ? oc->unidad.Get() : nullptr;
        const COcupacionAsiento* asiento = u ? u->GetOcupacionAsiento() : nullptr;
        // Only occupants with state 0 whose seat is in state 1 are moved. The crewman shown out of
        // the hatch is left out because SigueMostrado handles him, and moving him here would pull
        // him back to the tank's origin.
        if (!u || oc->estado != 0 || !asiento || asiento->GetEstado() != 1 || u == m_mostrado.Get()) continue;
        // Within one sector a plain move is enough. Once the tank has crossed into another, the
        // occupant is transferred with the tank's scenario and sector before his place is set.
        if (u->GetSector() == m_pUnidad->GetSector()) {
            u->SetPosicion(m_pos, u->GetSector(), m_angulo);
        } else {
            u->Teletransporta(m_pos, m_angulo, m_pUnidad->GetEscenario(), m_pUnidad->GetSector(), 0);
            u->SetPosicion(m_pos, nullptr, m_angulo);
        }
    }
    o->EndOcupantes();
}

// Opening cancels a closing in progress and restarts the hatch clock. The timing comes from the
// marks of the climbing soldier's own animation, so the lid keeps step with him; a negative mark
// becomes 0. CierraTapa mirrors this with the leaving animation.
void CLogicaTanque::AbreTapa(CBicho* unidad) {
    if (!m_bCargado || !unidad) return;
    m_bAbriendo = 1;
    m_bCerrando = 0;
    m_tickTapa = 0;
    for (int32_t& m : m_marcasTapa)
        m = 0;
    // A kind without a hatch animation keeps four zero marks, so StepTapa drops the flags after a
    // single step.
    if (const char* anim = AnimacionTapa(m_datos.tipo, true)) {
        const int32_t a = IndexOfAnimacion(anim);
        const char* marcas[] = {"T0_TAPA_ABRIR", "T1_TAPA_ABRIR", "T2_TAPA_ABRIR", "T3_TAPA_ABRIR"};
        for (int i = 0; i < 4; i++)
            m_marcasTapa[i] = std::max(0, unidad->GetMarcaTiempo(a, marcas[i]));
    }
    plat::Traza("CLogicaTanque: %s abre la escotilla a %s", m_pUnidad ? m_pUnidad->GetNombre() : "?",
                unidad->GetNombre());
}

void CLogicaTanque::CierraTapa(CBicho* unidad) {
    if (!m_bCargado || !unidad) return;
    m_bCerrando = 1;
    m_bAbriendo = 0;
    m_tickTapa = 0;
    for (int32_t& m : m_marcasTapa)
        m = 0;
    if (const char* anim = AnimacionTapa(m_datos.tipo, false)) {
        const int32_t a = IndexOfAnimacion(anim);
        const char* marcas[] = {"T0_TAPA_CERRAR", "T1_TAPA_CERRAR", "T2_TAPA_CERRAR", "T3_TAPA_CERRAR"};
        for (int i = 0; i < 4; i++)
            m_marcasTapa[i] = std::max(0, unidad->GetMarcaTiempo(a, marcas[i]));
    }
}

// The lid opens to its full value between the first two marks, holds and shuts between the last two;
// marks out of order are taken in order.
void CLogicaTanque::StepTapa() {
    if (!m_bAbriendo && !m_bCerrando) return;
    // Each mark is raised to at least the one before it: 10, 5, 40, 50 becomes 10, 10, 40, 50. The
    // first ramp then has no length, and the guard against dividing by zero makes the lid jump
    // straight to fully open.
    int32_t t[4];
    for (int i = 0; i < 4; i++)
        t[i] = std::max(i ? t[i - 1] : 0, m_marcasTapa[i]);
    const float M = m_datos.maxTapa;
    const int64_t n = int64_t(m_tickTapa);
    float v = 0.0f;
    // The value is negative while open. With marks 10, 20, 40, 50 and a maximum of 90, tick 15
    // gives -45, tick 30 gives -90, tick 45 gives -45 and tick 50 gives 0.
    if (n >= t[0] && n <= t[1])
        v = t[1] > t[0] ? -(M / float(t[1] - t[0])) * float(n - t[0]) : -M;
    else if (n >= t[1] && n <= t[2])
        v = -M;
    else if (n >= t[2] && n <= t[3])
        v = t[3] > t[2] ? -(M - (M / float(t[3] - t[2])) * float(n - t[2])) : 0.0f;
    m_valorTapa = v;
    // The animation lookup serves here as the test for a kind that has a hatch. The sign is turned
    // back, so the model receives a positive opening.
    if (m_pUnidad && AnimacionTapa(m_datos.tipo, true)) m_pUnidad->GetTipoModelo().SetAperturaTrampillas(-v);
    m_tickTapa++;
    if (int64_t(m_tickTapa) > t[3]) m_bAbriendo = m_bCerrando = 0;
}

// Starts the sequence that StepDestruccion carries on. A second call while it runs does not
// restart it, but the damage smoke is removed on every call.
void CLogicaTanque::StartDestruccion() {
    if (!m_bCargado || !m_pUnidad) return;
    if (!m_bDestruido) {
        if (Animador* a = m_pUnidad->GetAnimador()) {
            const float* p = m_pUnidad->GetPosicion();
            const float ref[3] = {p[0], p[1], p[2] - 1.0f};
            a->SetPosReferenciaFija(ref);
        }
        if (CMotor* m = m_pUnidad->GetMotor()) m->Detener();
        m_bDestruido = 1;
        m_faseDestruccion = 0;
        m_tickExplosion = 0;
        m_framesExplosion = 0;
        plat::Traza("CLogicaTanque: %s destruido", m_pUnidad->GetNombre());
    }
    if (CObjetoAnim2D* humo = FindHumo(m_idHumo)) humo->Free();
    m_idHumo = -1;
    m_bHumo = 0;
}

// Phase 0 waits until the engine is no longer moving, then sets off the blast. Phase 1 counts
// frameInicio ticks, makes the visual changes once, lets the animation's frames run out and ends
// the sequence.
void CLogicaTanque::StepDestruccion() {
    if (m_faseDestruccion == 0) {
        CMotor* m = m_pUnidad->GetMotor();
        if (m && m->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) return;
        m_faseDestruccion = 1;
        const float* p = m_pUnidad->GetPosicion();
        const CForma* volumen = m_pUnidad->GetVolumenColision();
        // The blast sits at half the height of the collision volume, or at the unit's own place
        // when it has none.
        const float punto[3] = {p[0], p[1], p[2] + (volumen ? volumen->altura * 0.5f : 0.0f)};
        CreateExplosion(punto, m_pUnidad->GetSector(), EXPLOSION_DESTRUCCION);
        PlaySonidoPos(CodigoSonido("EXB2"), p, m_pUnidad->GetEscenario(), m_pUnidad->GetNombre(), 0.75f);
        return;
    }
    const uint32_t inicio = uint32_t(m_datos.frameInicio);
    // With frameInicio 2, two calls after the blast only count and the third makes the change
    // below.
    if (m_tickExplosion < inicio) {
        m_tickExplosion++;
        return;
    }
    if (m_tickExplosion == inicio) {
        if (m_datos.cambiarAni) {
            if (m_datos.nombreAni[0]) m_pUnidad->SetAnimaciones(m_datos.nombreAni, nullptr);
            m_pUnidad->PlayAnimacion(m_datos.secExplotando, -1.0f, 1.0f);
            m_framesExplosion = std::max(0, m_pUnidad->GetNumFrames(m_datos.secExplotando));
        }
        if (m_datos.alturaExplosion != 0.0f) m_pUnidad->SetAlturaContorno(m_datos.alturaExplosion);
        // Moves the clock past inicio, so this branch cannot run a second time.
        m_tickExplosion++;
        return;
    }
    // Counts the frames down, one per tick: with 3 frames, two calls return here and the third
    // goes on to finish. With 0 frames, as when the animation is not changed, the very next call
    // finishes.
    if (m_framesExplosion != 0 && --m_framesExplosion != 0) return;
    // The flag means that the sequence is running, not that the tank is a wreck: it drops here,
    // while m_faseDestruccion stays at 1.
    m_bDestruido = 0;
    if (!m_datos.noCambiarVisual) m_pUnidad->SetFlasheo(true);
    if (m_datos.tipo == TQ_ANFIBIO && m_bEnAgua) m_pUnidad->SetPintable(0);
    plat::Traza("CLogicaTanque: %s termina de explotar", m_pUnidad->GetNombre());
}

// Does nothing while smoke is already on. m_bHumo is set only after the world's list has accepted
// the object, so a failed attempt can be repeated; until then the unique_ptr owns the object and
// an early return destroys it.
void CLogicaTanque::StartHumo() {
    if (!m_bCargado || !m_pUnidad || m_bHumo) return;
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    if (!efectos) return;
    std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEspecial(TOE_ANIM_2D);
    // The downcast relies on the type requested in the line above; a null result stays null and is
    // caught next.
    auto* humo = static_cast<CObjetoAnim2D*>(o.get());
    if (!humo) return;
    const float* p = m_pUnidad->GetPosicion();
    // Only the height offset is applied here; SigueHumo adds the horizontal part, turned with the
    // hull, at the next Update.
    const float pos[3] = {p[0], p[1], p[2] + m_datos.posHumillo[2]};
    humo->SetId(efectos->NuevoIdEspecial());
    if (humo->CreateAnim2D(m_pUnidad->GetEscenario(), pos, m_pUnidad->GetAngulo(), RADIO_HUMO, ALTURA_HUMO, 0.0f,
                           ANIMACION_HUMO) != 0) {
        plat::Traza("CLogicaTanque: %s no puede humear (%s)", m_pUnidad->GetNombre(), ANIMACION_HUMO);
        return;
    }
    // Read before the move, because ownership then passes to the call and the raw pointer may no
    // longer be valid if it fails.
    const int32_t id = humo->GetId();
    if (efectos->AddObjetoEspecial(std::move(o)) != 0) return;
    m_idHumo = id;
    m_bHumo = 1;
    plat::Traza("CLogicaTanque: %s humea, humo %d", m_pUnidad->GetNombre(), int(id));
}

// The smoke's offset turns with the hull.
void CLogicaTanque::SigueHumo() {
    if (!m_bHumo) return;
    CObjetoAnim2D* humo = FindHumo(m_idHumo);
    // When the object has gone, only the number is cleared. m_bHumo stays set, so StartHumo will
    // not create another smoke.
    if (!humo) {
        m_idHumo = -1;
        return;
    }
    const double h = double(m_angulo) * 3.14159265358979323846 / 2147483648.0;
    const float* d = m_datos.posHumillo;
    // A plane rotation by the heading, with the height simply added. At a quarter turn an offset
    // of (10, 0) lands 10 units along +y from the tank.
    const float pos[3] = {m_pos[0] + d[0] * float(std::cos(h)) - d[1] * float(std::sin(h)),
                          m_pos[1] + d[0] * float(std::sin(h)) + d[1] * float(std::cos(h)), m_pos[2] + d[2]};
    humo->SetPosicion(pos);
}
