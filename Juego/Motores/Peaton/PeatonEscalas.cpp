// Ladders, getting on and climbing: the orders that put a creature on a ladder (from its foot, from its
// top, down a climbable border with no ladder), the climbing commands, the turn to face the ladder
// (state 47), getting on at the foot (57) and at the top (54), climbing (48) and climbing to a stop
// height (49). The climb's end starts the exits of PeatonEscalaSalidas.cpp.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"

#include <algorithm>
#include <cmath>

using namespace peaton;

namespace {
// The speed UseEscala takes when its caller passes a negative one. It is distance per update,
// since StepEscala adds it once to the height.
constexpr float VEL_ESCALA_DEFECTO = 2.0f;
// How far below the ladder's upper point the climb ends on a fence. ClimbUpEscala uses the same
// drop for automatic and hatch ladders, and GrabEscala takes it off its own end height.
constexpr float BAJADA_CIMA_VALLA = 67.82f;
constexpr float CONTORNO_ESCALA = 8.0f;
// How far below the upper point EndIncEscalaDesdeArriba leaves the creature, without and with a
// fence.
constexpr float ALTURA_INC_DESDE_ARRIBA = 54.1f, ALTURA_INC_DESDE_ARRIBA_VALLA = 37.82f;
constexpr int32_t POSTURA_ESCALA = 2;
// Movement requests on the ladder: climbing up and down (hands and feet), and the plain climb of a
// creature without the ladder gaits; idle on a ladder and on a sheet rope.
constexpr int32_t AVANCE_SUBIR = 31, AVANCE_BAJAR = 32, AVANCE_SUBIR_SABANA = 33, AVANCE_BAJAR_SABANA = 34,
                  AVANCE_TREPAR = 35, QUIETO_ESCALA = 11, QUIETO_SABANA = 12;
// Bit of m_capacidades that gives the creature separate gaits for up and down. Without it
// AvanceEscala answers AVANCE_TREPAR for both directions.
constexpr uint32_t CAP_ANIMACIONES_ESCALA = 0x100;
// Angles are 32-bit and wrap at a full turn, so one degree is 2^32 / 360 = 11930464.7, cut to a
// whole number.
constexpr uint32_t UN_GRADO = 11930464u;

// The heading that faces a border edge from its own sector.
uint32_t RumboEncaraBorde(const CBordeSector* e) {
    return AnguloDesdeRadianes(float(std::atan2(double(-(e->v1->x - e->v0->x)), double(e->v1->y - e->v0->y))));
}
// Both atan2 arguments have the opposite sign to those of RumboEncaraBorde, which gives a half
// turn. For an edge from (0,0) to (10,0) that one gives -90 degrees and this one +90.
uint32_t RumboOpuestoBorde(const CBordeSector* e) {
    return AnguloDesdeRadianes(float(std::atan2(double(e->v1->x - e->v0->x), double(-(e->v1->y - e->v0->y)))));
}
// Strictly less than one degree apart. Callers that accept this then set the exact heading or go
// on with the small difference.
bool Alineado(uint32_t a, uint32_t b) {
    return AbsDiferenciaAngulos(a, b) < UN_GRADO;
}
} // namespace

// Null when the climb has no ladder, as in DescendBorde, so callers test the result before reading
// it.
CInfoEscala* MotorPeaton::GetInfoEscalaActual() const {
    return GetInfoEscala(m_escala);
}

// The height the top exit animation covers by itself. SetupTrepar takes it off the upper floor so
// that the animation finishes the climb: floor at 300 and 60 of animation give a climb that ends
// at 240. With no creature, no animation or a value that isn't finite it is 0.
float MotorPeaton::GetAlturaSalidaArriba() const {
    float r[3] = {};
    const int32_t id = IdAnimPeaton(AP_SAL_ESCALA_POR_ARRIBA);
    if (m_pBicho && id >= 0) m_pBicho->GetPosRelGenAnimacion(id, r);
    return std::isfinite(r[2]) ? r[2] : 0.0f;
}

// Adds the creature to one of the ladder's three use counters; whatever is neither climbing up nor
// down, USO_QUIETO included, goes to the last. Each call needs a later DesregistraEnEscala with
// the same use, or the ladder keeps counting a creature that has left. Without a ladder it does
// nothing.
void MotorPeaton::RegistraEnEscala(int32_t como) {
    CInfoEscala* e = GetInfoEscalaActual();
    if (!e) return;
    if (como == USO_SUBIENDO) e->IncSubiendo();
    else if (como == USO_BAJANDO) e->IncBajando();
    else e->IncArriba();
}

void MotorPeaton::DesregistraEnEscala(int32_t como) {
    CInfoEscala* e = GetInfoEscalaActual();
    if (!e) return;
    if (como == USO_SUBIENDO) e->DecSubiendo();
    else if (como == USO_BAJANDO) e->DecBajando();
    else e->DecArriba();
}

// Doesn't save the previous value: ReleaseEscala and LetGoEscala restore it from
// m_valorContornoGuardado, which must already hold it.
void MotorPeaton::SetContornoEscala() {
    m_valorContorno = CONTORNO_ESCALA;
}

// Leaves the ladder's counters alone. DesregistraEnEscala has to come first, because once m_escala
// is null it finds no ladder to take the creature off.
void MotorPeaton::ReleaseEscala() {
    m_escala = nullptr;
    m_valorContorno = m_valorContornoGuardado;
}

int32_t MotorPeaton::AvanceEscala(bool subir) const {
    const CInfoEscala* e = GetInfoEscalaActual();
    if (!(m_capacidades & CAP_ANIMACIONES_ESCALA)) return AVANCE_TREPAR;
    const bool sabana = e && e->sabana;
    return subir ? (sabana ? AVANCE_SUBIR_SABANA : AVANCE_SUBIR) : (sabana ? AVANCE_BAJAR_SABANA : AVANCE_BAJAR);
}

int32_t MotorPeaton::QuietoEscala() const {
    const CInfoEscala* e = GetInfoEscalaActual();
    return e && e->sabana ? QUIETO_SABANA : QUIETO_ESCALA;
}

// The duration is set even when the animation isn't requested, so the states that count
// m_ticksAnimacion down still run. The change tick is half the length and at least 1: 25 frames
// give 12, and 1 frame gives 1 instead of 0.
void MotorPeaton::PlayAnimacionEscala(int32_t cual, bool aunCongelado) {
    const int32_t id = IdAnimPeaton(AnimPeaton(cual));
    m_ticksAnimacion = FramesAnim(id);
    m_tickCambio = std::max(1, int32_t(m_ticksAnimacion) / 2);
    // A frozen creature's falls go straight to the request block.
    if ((aunCongelado || !m_congelado) && id >= 0) m_peticion.PlayAnimacion(id);
}

// Climbing up when the creature stands strictly nearer the lower floor's centre height than the upper's.
uint8_t MotorPeaton::SubePor(const CSector* abajo, const CSector* arriba) const {
    // A tie counts as going down: at height 100 between centres 0 and 200 the result is 0. A
    // missing sector is taken as height 0.
    const float z = m_pBicho->GetPosicion()[2];
    const float zi = abajo ? abajo->cz : 0.0f, zs = arriba ? arriba->cz : 0.0f;
    return std::fabs(z - zi) < std::fabs(z - zs) ? 1 : 0;
}

// The step held where the creature stands and the order running; a creature not yet facing the
// heading turns first (state 47): true then, and the move goes on when it faces it.
bool MotorPeaton::GiraHaciaEscala(uint32_t rumbo) {
    // When this returns true the caller must return at once: UpdateGirarHaciaEscala then does the
    // line setup and starts getting on. When it returns false only the step, the turn speed and
    // m_estado have changed, and the caller does that work itself.
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    m_velGiro = m_velAngularMax;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    if (Alineado(b->GetAngulo(), rumbo)) return false;
    m_anguloObjetivo = rumbo;
    SetEstado(EP_GIRAR_HACIA_ESCALA);
    StartGiroEnSitio(rumbo);
    m_corriendo = 0;
    return true;
}

// ---- The orders ----

void MotorPeaton::UseEscala(CBicho* escala, uint8_t seguir, float velocidad) {
    // Checks the ladder, chooses direction and heading, and enters the turning state even if the
    // creature already faces the ladder. Getting on starts from UpdateGirarHaciaEscala, so this
    // order has a single path for both cases.
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CInfoEscala* e = GetInfoEscala(escala);
    const int32_t t = escala ? escala->GetTipoObjeto() : 0;
    // Only the roll-up and sheet ladders are refused here for not being usable. For the others the
    // flag is looked at after the turn, and only when going up.
    if (!b || m_tipoEstado != TEP_LIBRE || !e || ((t == TPB_ESCALA_ENROLLABLE || t == TPB_ESCALA_SABANA) && !e->utilizable)) {
        FallaOrden("UseEscala", !e ? "no es una escala" : "estado o escala sin desplegar");
        return;
    }
    m_escala = escala;
    m_velEscala = velocidad < 0.0f ? VEL_ESCALA_DEFECTO : velocidad;
    m_seguirTrepando = seguir;
    m_ladoOpuestoNoTransitable = 0;
    uint32_t rumbo;
    // A window ladder has no border to take a heading from: it is climbed upward, facing against
    // the ladder's own angle. Adding 0x80000000 is a half turn and wraps by itself: 0xC0000000
    // (270 degrees) becomes 0x40000000 (90).
    if (e->IsEscalaVentana()) {
        m_subiendo = 1;
        m_bordeActual = nullptr;
        rumbo = escala->GetAngulo() + 0x80000000u;
    } else {
        m_subiendo = SubePor(e->sectorInferior, e->sectorSuperior);
        m_bordeActual = e->bordeInferior;
        // The heading reads both vertices, and the climb needs the sector on the other side. The
        // ladder is dropped before failing so that m_escala doesn't keep one that was never taken.
        if (!m_bordeActual || !m_bordeActual->gemelo || !m_bordeActual->v0 || !m_bordeActual->v1) {
            m_escala = nullptr;
            FallaOrden("UseEscala", "la escala no tiene borde");
            return;
        }
        // On a fence the creature going down stands on the far side of the border, so it faces the
        // opposite way.
        rumbo = e->valla && !m_subiendo ? RumboOpuestoBorde(m_bordeActual) : RumboEncaraBorde(m_bordeActual);
    }
    const bool alineado = Alineado(b->GetAngulo(), rumbo);
    if ((!alineado || e->automatica) && e->valla) {
        if (m_subiendo && e->automatica) m_zCimaEscala = e->puntoSuperior[2] - BAJADA_CIMA_VALLA;
    }
    Copia3(m_paso.pos, b->GetPosicion());
    m_paso.sector = b->GetSector();
    m_paso.dx = m_paso.dy = 0.0f;
    m_velGiro = m_velAngularMax;
    // A creature that doesn't turn toward ladders takes the heading at once, and one within a
    // degree loses the remainder. The others keep their angle and turn in place during state 47.
    if (!m_encaraEscalas || alineado) b->SetAngulo(rumbo);
    m_anguloObjetivo = rumbo;
    SetEstado(EP_GIRAR_HACIA_ESCALA);
    StartGiroEnSitio(rumbo);
    m_corriendo = 0;
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: va a %s por la escala %s", b->GetNombre(), m_subiendo ? "subir" : "bajar",
                escala->GetNombre());
}

// Takes hold from the foot. Unlike UseEscala, a creature that already faces the border gets on
// within this same call, without passing through the turning state.
void MotorPeaton::GrabEscala(CBicho* escala, uint8_t seguir) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CInfoEscala* e = GetInfoEscala(escala);
    if (!b || m_tipoEstado != TEP_LIBRE || !e || !e->bordeInferior || !e->bordeInferior->gemelo) {
        FallaOrden("GrabEscala", "estado o escala");
        return;
    }
    m_escala = escala;
    m_seguirTrepando = seguir;
    m_ladoOpuestoNoTransitable = 0;
    // Read now because SetPosicionSector further down moves the creature onto the ladder's line.
    const float z = b->GetPosicion()[2];
    m_subiendo = SubePor(e->sectorInferior, e->sectorSuperior);
    m_bordeActual = e->bordeInferior;
    if (GiraHaciaEscala(RumboEncaraBorde(m_bordeActual))) return;
    if (!e->utilizable) {
        FallaOrden("GrabEscala", "la escala no se puede usar");
        return;
    }
    SetupTrepar(true);
    // Replaces the top that SetupTrepar(true) has just written in m_destino[2], so it must follow
    // that call. On a rope or hatch it is measured from the lower end, otherwise from the height
    // where the creature stood: 100 gives 32.18.
    m_destino[2] = ((e->sabana || e->escotilla) ? e->extremoInferior : z) - BAJADA_CIMA_VALLA;
    SetPosicionSector(m_paso.pos, m_paso.sector);
    StartIncEscalaDesdeAbajo();
}

// Climbs a border without a ladder, in either direction despite the name: the creature's height
// decides. Only a border flagged IGUALA_GEMELO and with a twin is accepted.
void MotorPeaton::DescendBorde(CBordeSector* borde) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    if (!b || m_tipoEstado != TEP_LIBRE || !borde || !borde->HasFlag(FlagBorde::IGUALA_GEMELO) || !borde->gemelo) {
        FallaOrden("DescendBorde", "estado o borde");
        return;
    }
    m_seguirTrepando = 0;
    // A null ladder sends SetupTrepar to its border branch and turns the use counters into no-ops.
    m_escala = nullptr;
    // Picks the side whose own sector is the lower one, so that GetVecino is the upper. SubePor,
    // the heading and SetupTrepar rely on this order.
    m_bordeActual = borde->HasFlag(FlagBorde::BAJADA) ? borde->gemelo : borde;
    m_ladoOpuestoNoTransitable = Transitable(m_bordeActual->GetVecino()) ? 0 : 1;
    m_subiendo = SubePor(m_bordeActual->sector, m_bordeActual->GetVecino());
    if (GiraHaciaEscala(RumboEncaraBorde(m_bordeActual))) return;
    SetupTrepar(m_subiendo != 0);
    SetPosicionSector(m_paso.pos, m_paso.sector);
    if (m_subiendo)
        StartIncEscalaDesdeAbajo();
    else
        StartIncEscalaDesdeArriba();
}

// ---- The climbing line ----

void MotorPeaton::SetupTrepar(bool subir) {
    // Works out the climb without moving the creature: the starting point and sector in m_paso,
    // the top in m_zCimaEscala and the end in m_destino. The caller then applies m_paso with
    // SetPosicionSector. m_bordeActual and m_escala must be set beforehand.
    CBicho* b = m_pBicho;
    const CInfoEscala* e = GetInfoEscalaActual();
    CSector* encontrado = b->GetSector();
    if (!e) {
        // A border climbed without a ladder: the line stands at the creature, the top on the far side.
        Copia3(m_paso.pos, b->GetPosicion());
        CSector* arriba = m_bordeActual ? m_bordeActual->GetVecino() : nullptr;
        // The upper floor at the creature's own x and y, less what the exit animation climbs: a
        // floor at 200 and an exit of 60 give 140. Without a neighbour the top is the creature's
        // present height.
        m_zCimaEscala = m_zCimaEscalaCopia =
            arriba ? arriba->GetAltura(m_paso.pos[0], m_paso.pos[1]) - GetAlturaSalidaArriba() : m_paso.pos[2];
        m_destino[2] = subir ? m_zCimaEscala
                             : (m_bordeActual ? m_bordeActual->sector->GetAltura(m_paso.pos[0], m_paso.pos[1])
                                              : m_paso.pos[2]);
        m_paso.sector = m_bordeActual ? m_bordeActual->sector : encontrado;
        m_destino[0] = m_paso.pos[0];
        m_destino[1] = m_paso.pos[1];
        SetPosturaUnidad(POSTURA_ESCALA);
        return;
    }
    const float R = GetAlturaSalidaArriba();
    const float pieZ = e->puntoInferior[2];
    if (e->IsEscalaVentana()) {
        Copia3(m_paso.pos, e->puntoInferior);
        // The window and hatch tops use a fixed 50 instead of the exit animation's height: a foot
        // at 100 and a height of 300 give 350.
        m_zCimaEscala = m_zCimaEscalaCopia = e->altura + pieZ - 50.0f;
    } else if (!e->valla) {
        if (!e->escotilla) {
            Copia3(m_paso.pos, e->puntoInferior);
            m_zCimaEscala = e->altura + pieZ - R;
            // Going down a leaning ladder, the foot's x and y would be far from the creature, so
            // the line starts by the upper point, 20 units back along the upper border's normal.
            // For a border from (0,0) to (10,0) the normal is (0,1) and the start moves 20 down in
            // y. The sector is then followed from the creature to that point.
            if (e->inclinada && !subir && e->bordeSuperior) {
                float n[2] = {};
                const CBordeSector* s = e->bordeSuperior;
                Unitario(-(s->v1->y - s->v0->y), s->v1->x - s->v0->x, n);
                m_paso.pos[0] = e->puntoSuperior[0] - 20.0f * n[0];
                m_paso.pos[1] = e->puntoSuperior[1] - 20.0f * n[1];
                m_paso.pos[2] = e->puntoSuperior[2];
                CSector* s0 = b->GetSector();
                if (s0 && s0->escenario)
                    if (CSector* r = s0->escenario->GetSectorDestino(P3(b->GetPosicion()), P3(m_paso.pos), s0))
                        encontrado = r;
            }
        } else {
            Copia3(m_paso.pos, e->puntoSuperior);
            m_zCimaEscala = e->puntoSuperior[2] - 50.0f;
        }
    } else {
        // A plain portable ladder on a fence is descended from its upper point, and the sector is
        // looked up there since it may differ from the creature's.
        const bool bajaPortatil = !subir && e->portatil && !e->sabana && !e->escotilla && !e->automatica;
        Copia3(m_paso.pos, bajaPortatil ? e->puntoSuperior : e->puntoInferior);
        if (bajaPortatil && b->GetSector() && b->GetSector()->escenario)
            if (CSector* r = b->GetSector()->escenario->GetSector(m_paso.pos[0], m_paso.pos[1])) encontrado = r;
        if (!subir) m_paso.angulo += 0x80000000u;
        m_zCimaEscala = m_zCimaEscalaCopia = e->puntoSuperior[2] - BAJADA_CIMA_VALLA;
    }
    SetPosturaUnidad(POSTURA_ESCALA);
    const bool cuerda = e->sabana || e->escotilla;
    if (subir) {
        m_destino[2] = m_zCimaEscala;
    } else if (e->IsEscalaVentana()) {
        // A sheet ends at its own lower end, whether or not that is the floor; another window
        // ladder ends at the floor under its foot. The start is the top of the climb, not the
        // creature's height.
        m_destino[2] = e->sabana ? e->extremoInferior
                                 : (e->sectorInferior ? e->sectorInferior->GetAltura(e->puntoInferior[0], e->puntoInferior[1])
                                                      : pieZ);
        m_paso.pos[2] = m_zCimaEscala;
    } else {
        const CSector* s = m_bordeActual ? m_bordeActual->sector : e->sectorInferior;
        // Ropes and hatches end at their lower end, the rest at the floor below the line.
        m_destino[2] = cuerda ? e->extremoInferior : (s ? s->GetAltura(m_paso.pos[0], m_paso.pos[1]) : pieZ);
        m_paso.pos[2] = e->escotilla ? e->puntoSuperior[2] : b->GetPosicion()[2];
    }
    if (e->IsEscalaVentana())
        m_paso.sector = e->sectorInferior;
    else if (subir || cuerda || !e->portatil || e->automatica)
        m_paso.sector = m_bordeActual ? m_bordeActual->sector : e->sectorInferior;
    else
        m_paso.sector = encontrado;
    // The climb is vertical, so the end shares x and y with the start. GetFinBajadaEscala later
    // reads these two to find the floor height.
    m_destino[0] = m_paso.pos[0];
    m_destino[1] = m_paso.pos[1];
}

// Prepares one vertical step in m_paso and tests it; the caller still has to apply it. From height
// 100 at speed 2 it gives 102 going up and 98 going down. On false the order has already failed,
// so the caller must only return.
bool MotorPeaton::StepEscala() {
    const float* p = m_pBicho->GetPosicion();
    const float v = m_subiendo ? m_velEscala : -m_velEscala;
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    m_paso.pos[2] = p[2] + v;
    m_paso.dx = m_paso.dy = 0.0f;
    m_velVertical = v;
    m_paso.sector = m_pBicho->GetSector();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Escala", "paso bloqueado");
        return false;
    }
    return true;
}

// ---- Getting on ----

void MotorPeaton::StartIncEscalaDesdeAbajo() {
    // The creature is counted on the ladder from the start of the animation. The use chosen here
    // must match the state EndIncEscalaDesdeAbajo will enter, because the later commands take it
    // off by that state.
    SetEstado(EP_INC_ESCALA_DESDE_ABAJO);
    RegistraEnEscala(m_seguirTrepando ? USO_SUBIENDO : USO_QUIETO);
    SetContornoEscala();
    if (AguaOSumergido(m_pBicho->GetSector())) {
        // From the water the creature is already on the ladder.
        m_peticion.SetQuieto(QuietoEscala());
        EndIncEscalaDesdeAbajo();
        m_pBicho->ClearPosRefAnimacion();
        m_pBicho->ClearPosOrdAnimacion();
        // Set here because EndIncEscalaDesdeAbajo doesn't touch m_estado when the climb goes on.
        m_estado = ESTADO_MOTOR_LLEGADO;
        return;
    }
    PlayAnimacionEscala(AP_INC_ESCALA_DESDE_ABAJO);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// From here the creature is of ladder type, which the climbing commands require. It either keeps
// climbing toward m_destino[2] or rests until a command arrives, and only the rest reports
// arrival.
void MotorPeaton::EndIncEscalaDesdeAbajo() {
    m_tipoEstado = TEP_ESCALA;
    m_peticion.StopAnimacion();
    SetPosturaUnidad(POSTURA_ESCALA);
    if (m_seguirTrepando) {
        m_peticion.SetAvance(AvanceEscala(true));
        SetEstado(EP_ESCALA_TREPAR);
        return;
    }
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QuietoEscala());
    SetEstado(EP_ESCALA_QUIETO);
    m_contactosActivos = 0;
    m_estado = ESTADO_MOTOR_LLEGADO;
}

// Getting on from above doesn't look at m_seguirTrepando: it always counts as going down, and its
// end goes straight into climbing.
void MotorPeaton::StartIncEscalaDesdeArriba() {
    SetEstado(EP_INC_ESCALA_DESDE_ARRIBA);
    SetPosturaUnidad(POSTURA_ESCALA);
    PlayAnimacionEscala(AP_INC_ESCALA_DESDE_ARRIBA);
    SetContornoEscala();
    RegistraEnEscala(USO_BAJANDO);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}

// Places the creature at a fixed distance below the upper point, whatever height the animation
// reached. With that point at 300 it is left at 245.9, or at 262.18 on a fence. Without a ladder
// it stays where it is.
void MotorPeaton::EndIncEscalaDesdeArriba() {
    CBicho* b = m_pBicho;
    b->ClearPosOrdAnimacion();
    b->ClearPosRefAnimacion();
    m_peticion.StopAnimacion();
    if (const CInfoEscala* e = GetInfoEscalaActual()) {
        const float* p = b->GetPosicion();
        m_paso.pos[0] = p[0];
        m_paso.pos[1] = p[1];
        m_paso.pos[2] = e->puntoSuperior[2] - (e->valla ? ALTURA_INC_DESDE_ARRIBA_VALLA : ALTURA_INC_DESDE_ARRIBA);
        CSector* s = e->sectorInferior;
        // The foot and the top of a leaning ladder may lie over different sectors, so the one
        // under the creature is preferred to the lower sector.
        if (e->inclinada && b->GetSector() && b->GetSector()->escenario)
            if (CSector* r = b->GetSector()->escenario->GetSector(p[0], p[1])) s = r;
        m_paso.sector = s ? s : b->GetSector();
        // The climb may not end above where it starts.
        if (m_paso.pos[2] < m_destino[2]) m_paso.pos[2] = m_destino[2];
        SetPosicionSector(m_paso.pos, m_paso.sector);
    }
    SetPosturaUnidad(POSTURA_ESCALA);
    m_tipoEstado = TEP_ESCALA;
    m_peticion.SetAvance(AvanceEscala(false));
    SetEstado(EP_ESCALA_TREPAR);
}

// One update of the turn and, once facing, the start of getting on. It is the shared continuation
// of UseEscala, GrabEscala and DescendBorde, and relies on m_subiendo, m_bordeActual and m_escala
// as they left them.
void MotorPeaton::UpdateGirarHaciaEscala() {
    CalcGiroPaso();
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FallaOrden("Escala", "giro bloqueado");
        return;
    }
    // Judged on the angle of the step, before applying it. A turn speed of 0 also counts as
    // finished, since the creature would otherwise wait here forever; SetAngulo then sets the
    // exact heading.
    const bool alineado = Alineado(m_paso.angulo, m_anguloObjetivo) || m_velGiro == 0;
    ApplyGiroPaso();
    if (!alineado) return;
    m_pBicho->SetAngulo(m_anguloObjetivo);
    ClearAnimacionGiro();
    const CInfoEscala* e = GetInfoEscalaActual();
    // Going down a fence ladder skips the line setup, so the creature starts the animation from
    // where it stands.
    if (!(e && e->valla && !m_subiendo)) {
        SetupTrepar(m_subiendo != 0);
        SetPosicionSector(m_paso.pos, m_paso.sector);
    }
    if (m_subiendo) {
        // Checked after the turn, and only for climbing up: a ladder that can't be used still
        // makes the creature face it.
        if (e && !e->utilizable) {
            FallaOrden("Escala", "la escala no se puede usar");
            return;
        }
        StartIncEscalaDesdeAbajo();
        return;
    }
    StartIncEscalaDesdeArriba();
}

// Counts the animation down and ends on the update that reaches 0: 25 ticks end on the 25th. A
// count above the maximum is cut to 0 and ends at once.
void MotorPeaton::UpdateIncEscalaDesdeAbajo() {
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION) m_ticksAnimacion = 0;
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    if (m_ticksAnimacion == 0) EndIncEscalaDesdeAbajo();
}

void MotorPeaton::UpdateIncEscalaDesdeArriba() {
    if (m_ticksAnimacion > MAX_TICKS_ANIMACION) m_ticksAnimacion = 0;
    if (m_ticksAnimacion > 0) m_ticksAnimacion--;
    // The last tick makes no step of its own, because the end method places the creature.
    if (m_ticksAnimacion == 0) {
        EndIncEscalaDesdeArriba();
        return;
    }
    const int32_t id = IdAnimPeaton(AP_INC_ESCALA_DESDE_ARRIBA);
    const float* p = m_pBicho->GetPosicion();
    Copia3(m_paso.pos, p);
    if (m_escala && id >= 0) {
        float r[3] = {};
        m_pBicho->GetPosRelGenAnimacion(id, r);
        const float n = float(FramesAnim(id));
        // Spreads the animation's vertical travel evenly over its frames: -54 in 27 frames lowers
        // the creature 2 per tick.
        if (std::isfinite(r[2]) && n > 0) m_paso.pos[2] += r[2] / n;
    }
    if (CSector* s = m_pBicho->GetSector(); s && s->escenario)
        if (CSector* r = s->escenario->GetSector(m_paso.pos[0], m_paso.pos[1])) m_paso.sector = r;
    // A blocked tick is skipped without failing the order, and the countdown goes on. On a ladder
    // the final placement makes up the lost height.
    if (!TestColisionPaso(&m_paso, 0)) ApplyPaso();
}

// ---- Climbing ----

void MotorPeaton::UpdateEscalaTrepar() {
    // One climbing step, then a test for either end. The exits start only from here, after the
    // creature has been put exactly at the end height.
    CBicho* b = m_pBicho;
    if (!StepEscala()) return;
    const CInfoEscala* e = GetInfoEscalaActual();
    const float fin = m_destino[2];
    // Within 2 units the end counts as reached and the height is set to it, so a step can't leave
    // the creature just short. With the end at 340, a step to 339 passes 338 and becomes 340.
    if (m_subiendo && m_paso.pos[2] > fin - 2.0f) {
        m_paso.pos[2] = fin;
        ApplyPaso();
        StartSalidaArriba();
        return;
    }
    if (!m_subiendo && m_paso.pos[2] < fin + 2.0f) {
        // A rope that hangs short of the floor has no exit at the bottom. The order fails before
        // the step is applied.
        if (e && (e->sabana || e->escotilla) && !e->llegaSuelo) {
            FallaOrden("Escala", "la cuerda no llega al suelo");
            return;
        }
        m_paso.pos[2] = fin;
        ApplyPaso();
        StartSalidaAbajo();
        return;
    }
    ApplyPaso();
    if (e && e->inclinada) {
        // A leaning ladder carries the climber along its lean.
        const float den = e->altura - GetAlturaSalidaArriba();
        // Fraction of the climb already done. With the foot at 100, a height of 300 and an exit of
        // 60 the divisor is 240, so at height 220 it is 0.5 and the creature is moved half the
        // lean from the foot. A divisor of 0 keeps it over the foot.
        const float t = den != 0.0f ? (b->GetPosicion()[2] - e->puntoInferior[2]) / den : 0.0f;
        float p[3] = {e->puntoInferior[0] - t * e->inclinacion[0], e->puntoInferior[1] - t * e->inclinacion[1],
                      b->GetPosicion()[2]};
        CSector* s = b->GetSector();
        if (s && s->escenario)
            if (CSector* r = s->escenario->GetSectorDestino(P3(b->GetPosicion()), P3(p), s)) s = r;
        SetPosicionSector(p, s);
    }
}

// Climbs upward to m_destino[2] and rests there without starting an exit. It stops at the first
// height above the target less 2 and doesn't adjust it: for 200, anything over 198.
void MotorPeaton::UpdateEscalaSubirHastaAltura() {
    if (!m_escala) {
        FallaOrden("Escala", "sin escala");
        return;
    }
    if (!StepEscala()) return;
    ApplyPaso();
    if (m_paso.pos[2] <= m_destino[2] - 2.0f) return;
    m_estado = ESTADO_MOTOR_LLEGADO;
    m_peticion.SetAvance(0);
    m_peticion.SetQuieto(QuietoEscala());
    EnterQuietoEnEscala();
    // The creature passes from the climbing counter to the resting one, which is the one the next
    // command will take it off.
    DesregistraEnEscala(USO_SUBIENDO);
    RegistraEnEscala(USO_QUIETO);
}

// ---- Commands on the ladder ----

float MotorPeaton::GetFinBajadaEscala() const {
    // Without a sector the end is the creature's own height, which makes the descent finish on its
    // next step.
    const CInfoEscala* e = GetInfoEscalaActual();
    if (e && (e->sabana || e->escotilla)) return e->extremoInferior;
    const CSector* s = m_pBicho->GetSector();
    return s ? s->GetAltura(m_destino[0], m_destino[1]) : m_pBicho->GetPosicion()[2];
}

// Sends a creature already on the ladder to the top. In each change of use the old counter is
// released before the new one is taken, so it counts once.
void MotorPeaton::ClimbUpEscala() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    if (m_tipoEstado != TEP_ESCALA) return;
    const CInfoEscala* e = GetInfoEscalaActual();
    switch (m_estadoPeaton) {
    case EP_ESCALA_TREPAR:
        if (m_subiendo) break;
        // A creature without separate gaits already uses the same one for both directions and
        // needs no new request.
        if (m_capacidades & CAP_ANIMACIONES_ESCALA) m_peticion.SetAvance(AvanceEscala(true));
        if (e && (e->automatica || e->escotilla)) m_zCimaEscala = e->puntoSuperior[2] - BAJADA_CIMA_VALLA;
        m_destino[2] = m_zCimaEscala;
        m_subiendo = 1;
        DesregistraEnEscala(USO_BAJANDO);
        RegistraEnEscala(USO_SUBIENDO);
        break;
    // Only the stop height moves, up to the top of the climb. The state stays the same and the
    // creature is already counted as climbing up.
    case EP_ESCALA_SUBIR_HASTA_ALTURA:
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        m_destino[2] = m_zCimaEscala;
        break;
    case EP_ESCALA_QUIETO:
    // A failed order on the ladder is resumed as if the creature were resting.
    case EP_ORDEN_FALLIDA:
        m_subiendo = 1;
        m_peticion.SetAvance(AvanceEscala(true));
        SetEstado(EP_ESCALA_TREPAR);
        DesregistraEnEscala(USO_QUIETO);
        RegistraEnEscala(USO_SUBIENDO);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        m_destino[2] = m_zCimaEscala;
        break;
    default:
        return;
    }
    plat::Traza("PEATON %s: sube por la escala", m_pBicho->GetNombre());
}

void MotorPeaton::ClimbDownEscala() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    if (m_tipoEstado != TEP_ESCALA) return;
    switch (m_estadoPeaton) {
    case EP_ESCALA_TREPAR:
        if (!m_subiendo) break;
        if (m_capacidades & CAP_ANIMACIONES_ESCALA) m_peticion.SetAvance(AvanceEscala(false));
        m_destino[2] = GetFinBajadaEscala();
        m_subiendo = 0;
        DesregistraEnEscala(USO_SUBIENDO);
        RegistraEnEscala(USO_BAJANDO);
        break;
    // Going down has to leave this state, because its update only recognises a stop height reached
    // from below and would take any lower target as reached at once.
    case EP_ESCALA_SUBIR_HASTA_ALTURA:
        if (m_capacidades & CAP_ANIMACIONES_ESCALA) m_peticion.SetAvance(AvanceEscala(false));
        m_destino[2] = GetFinBajadaEscala();
        m_subiendo = 0;
        SetEstado(EP_ESCALA_TREPAR);
        DesregistraEnEscala(USO_SUBIENDO);
        RegistraEnEscala(USO_BAJANDO);
        break;
    case EP_ESCALA_QUIETO:
    case EP_ORDEN_FALLIDA:
        m_subiendo = 0;
        m_peticion.SetAvance(AvanceEscala(false));
        SetEstado(EP_ESCALA_TREPAR);
        DesregistraEnEscala(USO_QUIETO);
        RegistraEnEscala(USO_BAJANDO);
        m_estado = ESTADO_MOTOR_MOVIENDOSE;
        m_destino[2] = GetFinBajadaEscala();
        break;
    default:
        return;
    }
    plat::Traza("PEATON %s: baja por la escala", m_pBicho->GetNombre());
}

// Lets the creature fall from the ladder, from climbing, resting or a failed order. Getting on and
// the exits are refused.
void MotorPeaton::LetGoEscala() {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CancelManiobra();
    const int32_t s = m_estadoPeaton;
    if (m_tipoEstado != TEP_ESCALA ||
        (s != EP_ESCALA_TREPAR && s != EP_ESCALA_SUBIR_HASTA_ALTURA && s != EP_ESCALA_QUIETO && s != EP_ORDEN_FALLIDA)) {
        FallaOrden("LetGoEscala", "no esta en la escala");
        return;
    }
    // Clears the motion of the climb so that the fall doesn't start with the ladder's vertical
    // speed.
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    m_velVertical = 0.0f;
    const CInfoEscala* e = GetInfoEscalaActual();
    if (e) {
        // The counter to release follows from the state, and from the direction while climbing. It
        // must be done before m_escala is cleared below.
        if (s == EP_ESCALA_QUIETO || (s == EP_ORDEN_FALLIDA && (e->sabana || e->escotilla)))
            DesregistraEnEscala(USO_QUIETO);
        else if (s == EP_ESCALA_TREPAR || s == EP_ESCALA_SUBIR_HASTA_ALTURA)
            DesregistraEnEscala(m_subiendo ? USO_SUBIENDO : USO_BAJANDO);
        PlayAnimacionEscala(AP_SALTO_BARANDA_T3);
    }
    SetManiobraEspecial(true);
    plat::Traza("PEATON %s: se suelta de la escala", m_pBicho->GetNombre());
    m_paso.sector = m_pBicho->GetSector();
    // Restored here rather than through ReleaseEscala, which would also clear the ladder that the
    // leaning case still needs.
    m_valorContorno = m_valorContornoGuardado;
    // The drift off a leaning ladder reads the ladder while the fall lasts.
    if (e && e->inclinada) {
        EnterCaidaEscala();
    } else {
        EnterCaida();
        m_escala = nullptr;
    }
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
}
