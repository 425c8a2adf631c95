// Getting onto a facade from above it: from the floor over its top edge (turn to the wall, then lower
// oneself over the edge) and from a fence standing on that edge (turn, then the little jump out and down
// onto the wall). Both end hanging still, as the climb on from the foot does.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Plataforma/Traza.h"

#include <algorithm>

using namespace peaton;

namespace {
// Where the hands take hold below the top edge, and how far out of the wall every hanging point lies.
constexpr float BAJA_BORDE = 54.0f, FUERA = 12.0f;
// The fence jump: its hanging point lies this far below the fence top, its arc peaks this far above
// the take-off, and it carries the body this far out of the wall.
constexpr float BAJA_VALLA = 24.42f, APICE_VALLA = 35.99f, SALTO_FUERA = 24.0f;
constexpr float SOBRE_BASE = 2.0f;
constexpr float CONTORNO_SALIDA = 8.0f;
constexpr int32_t POSTURA_FACHADA = 37;

void Fuera(const CInfoFachada* f, float d, float* p) {
    p[0] += d * f->GetNormalFuera()[0];
    p[1] += d * f->GetNormalFuera()[1];
}

} // namespace

// ---- From the floor above ----
void MotorPeaton::ClimbFachadaDesdeArriba(CInfoFachada* f) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    if (m_tipoEstado != TEP_LIBRE || !f || !b || !b->GetSector()) {
        FallaOrden("ClimbFachadaDesdeArriba", "no esta libre sobre una fachada");
        return;
    }
    // The hands go where the top edge carries something to go over; a bare top has nowhere to take hold.
    if (!f->FindElementoFrente(b->GetPosicion(), m_destino)) {
        FallaOrden("ClimbFachadaDesdeArriba", "sin elemento en el borde de arriba");
        return;
    }
    m_fachadaDestino = GetIndiceFachadaMundo(f);
    m_anguloObjetivo = f->GetAnguloFrente();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_destino[2] -= BAJA_BORDE;
    Fuera(f, FUERA, m_destino);
    m_velGiro = m_velAngularMax;
    SetEstado(EP_GIRO_A_FACHADA_ARRIBA);
    StartGiroEnSitio(m_anguloObjetivo);
    m_contactosActivos = 0;
    plat::Traza("PEATON %s: baja a la fachada %d desde arriba hacia (%.1f, %.1f, %.1f)", b->GetNombre(),
                int(f->numero), double(m_destino[0]), double(m_destino[1]), double(m_destino[2]));
}

void MotorPeaton::UpdateGiroAFachadaArriba() {
    if (!GiraAntesDeManiobra()) return;
    CBicho* b = m_pBicho;
    CInfoFachada* f = GetFachadaDestino();
    CSector* desde = b->GetSector();
    CSector* s = f && desde && desde->escenario
                     ? desde->escenario->GetSectorDestino(P3(b->GetPosicion()), P3(m_destino), desde)
                     : nullptr;
    if (!s) {
        FallaOrden("ClimbFachadaDesdeArriba", "sin sitio bajo el borde");
        return;
    }
    AgarraFachada(f);
    ResetCabeceo();
    Copia3(m_paso.pos, m_destino);
    m_paso.sector = s;
    m_paso.pos[2] = std::max(m_paso.pos[2], s->GetAltura(m_paso.pos[0], m_paso.pos[1]));
    m_paso.angulo = f->GetAnguloFrente();
    SetEstado(EP_PEGARSE_FACHADA_ARRIBA);
    SetPosturaUnidad(POSTURA_FACHADA);
    const int32_t anim = IdAnimPeaton(AP_FACHADA_PEGARSE_POR_ARRIBA);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    // A small facade is short enough that the hands are on it before the animation ends.
    const int32_t marca = f->pequena && anim >= 0 ? b->GetMarcaTiempo(anim, "ACABA_FCHD_TXIKI") : -1;
    m_tickCambio = marca >= 0 ? int32_t(m_ticksAnimacion) - marca : 1;
    // The body is drawn from where he stood until the animation has lowered it onto the wall.
    const float dibujo[3] = {m_destino[0], m_destino[1], b->GetPosicion()[2]};
    b->SetPosOrdAnimacion(dibujo);
    b->SetAnguloAnimacion(f->GetAnguloFrente());
    ApplyGiroPaso();
}

void MotorPeaton::UpdatePegarseFachadaArriba() {
    const bool temprano = GetFachada() && GetFachada()->pequena && int32_t(m_ticksAnimacion) == m_tickCambio;
    bool fin = temprano;
    if (!fin) {
        if (m_ticksAnimacion > 1 && m_ticksAnimacion <= MAX_TICKS_ANIMACION)
            m_ticksAnimacion--;
        else
            fin = true;
    }
    if (fin)
        EndPegarseFachadaArriba();
    else
        ApplyPaso();
}

void MotorPeaton::EndPegarseFachadaArriba() {
    m_ticksAnimacion = 0;
    m_pBicho->ClearPosOrdAnimacion();
    m_pBicho->ClearAnguloAnimacion();
    AsientaEnFachada(false);
}

// ---- From a fence on the top edge ----
void MotorPeaton::ClimbFachadaDesdeValla(CInfoValla* valla) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CInfoFachada* f = valla ? valla->fachada : nullptr;
    const CInfoFachada::CElemento* el = f ? f->FindElementoObjeto(valla) : nullptr;
    const size_t n = f ? f->vertices.size() : 0;
    if (m_tipoEstado != TEP_LIBRE || !b || !b->GetSector() || !el || el->arista < 0 || size_t(el->arista) + 3 >= n) {
        FallaOrden("ClimbFachadaDesdeValla", "la valla no esta sobre una fachada");
        return;
    }
    const CPunto3D& a = f->vertices[size_t(el->arista) + 2];
    const CPunto3D& c = f->vertices[size_t(el->arista) + 3];
    const float* p = b->GetPosicion();
    const float ex = c.x - a.x, ey = c.y - a.y, l2 = ex * ex + ey * ey;
    const float t = l2 > 0.0f ? std::clamp(((p[0] - a.x) * ex + (p[1] - a.y) * ey) / l2, 0.0f, 1.0f) : 0.0f;
    m_destino[0] = a.x + t * ex;
    m_destino[1] = a.y + t * ey;
    m_destino[2] = valla->posIni[2] - BAJA_VALLA;
    if (!f->IsPuntoDentro(m_destino)) {
        // Below the base the hands still find the wall just over it; anywhere else there is no wall.
        const float base = f->vertices[0].z;
        m_destino[2] = base + SOBRE_BASE;
        if (valla->posIni[2] - BAJA_VALLA >= base || !f->IsPuntoDentro(m_destino)) {
            FallaOrden("ClimbFachadaDesdeValla", "sin muro bajo la valla");
            return;
        }
    }
    m_fachadaDestino = GetIndiceFachadaMundo(f);
    Fuera(f, FUERA, m_destino);
    m_anguloObjetivo = f->GetAnguloFrente();
    const int32_t anim = IdAnimPeaton(AP_FACHADA_PEGAR_POR_VALLA);
    const int32_t k = std::max(anim >= 0 ? b->GetMarcaTiempo(anim, nullptr) : -1, 1);
    m_velSalto[0] = SALTO_FUERA * f->GetNormalFuera()[0] / float(k);
    m_velSalto[1] = SALTO_FUERA * f->GetNormalFuera()[1] / float(k);
    m_salto.zInicio = p[2];
    ArcoSalto(-BAJA_VALLA, APICE_VALLA, &m_salto.coefA, &m_salto.coefB);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_velGiro = m_velAngularMax;
    SetEstado(EP_GIRO_A_FACHADA_VALLA);
    StartGiroEnSitio(m_anguloObjetivo);
    m_contactosActivos = 0;
    plat::Traza("PEATON %s: salta de la valla %s a la fachada %d", b->GetNombre(), valla->nombre, int(f->numero));
}

void MotorPeaton::UpdateGiroAFachadaValla() {
    if (!GiraAntesDeManiobra()) return;
    CBicho* b = m_pBicho;
    CInfoFachada* f = GetFachadaDestino();
    if (!f) {
        FallaOrden("ClimbFachadaDesdeValla", "fachada perdida");
        return;
    }
    b->SetValorContorno(CONTORNO_SALIDA);
    b->SetPosOrdAnimacion(b->GetPosicion());
    AgarraFachada(f);
    SetEstado(EP_PEGARSE_DESDE_VALLA);
    SetPosturaUnidad(POSTURA_FACHADA);
    const int32_t anim = IdAnimPeaton(AP_FACHADA_PEGAR_POR_VALLA);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    const int32_t marca = anim >= 0 ? b->GetMarcaTiempo(anim, nullptr) : -1;
    const int32_t cambio = anim >= 0 ? b->GetMarcaTiempo(anim, "CAMBIO_POS_DESTINO") : -1;
    m_tickMarca = std::max(marca, 1);
    m_tickCambio = int32_t(m_ticksAnimacion) - m_tickMarca;
    m_ticksTranscurridos = 0;
    // Without the event the drawing reference never moves before the end puts him on the wall.
    m_tickFinSalto = cambio >= 0 ? int32_t(m_ticksAnimacion) - cambio : -1;
    ApplyGiroPaso();
}

void MotorPeaton::UpdatePegarseDesdeValla() {
    if (m_ticksAnimacion > 0 && m_ticksAnimacion <= MAX_TICKS_ANIMACION) m_ticksAnimacion--;
    if (int32_t(m_ticksAnimacion) == m_tickFinSalto) m_pBicho->SetPosRefAnimacion(m_destino);
    m_ticksTranscurridos++;
    if (int32_t(m_ticksAnimacion) > m_tickCambio) {
        // Only the drawing follows the arc; the arc is still checked so that a jump into a wall stops.
        CalcPasoSaltoEn(m_tickMarca, m_ticksTranscurridos - 1);
        if (!IsPasoPermitido(&m_paso)) {
            m_pBicho->SetValorContorno(m_valorContorno);
            m_pBicho->ClearPosOrdAnimacion();
            SueltaFachada();
            FallaOrden("ClimbFachadaDesdeValla", "el salto no cabe");
            return;
        }
    }
    if (m_ticksAnimacion == 0) EndPegarseDesdeValla();
}

void MotorPeaton::EndPegarseDesdeValla() {
    CBicho* b = m_pBicho;
    if (!m_congelado) m_peticion.StopAnimacion();
    b->ClearPosRefAnimacion();
    CInfoFachada* f = GetFachadaDestino();
    CSector* s = f ? SectorBajoFachada(m_destino, f) : nullptr;
    b->SetValorContorno(m_valorContorno);
    b->ClearPosOrdAnimacion();
    // With nothing under the hanging point he stays on the fence rather than hang in the void.
    if (!s) {
        SueltaFachada();
        FallaOrden("ClimbFachadaDesdeValla", "sin sitio bajo la valla");
        return;
    }
    AgarraFachada(f);
    m_paso.angulo = f->GetAnguloFrente();
    Copia3(m_paso.pos, m_destino);
    m_paso.sector = s;
    m_objetivoVerticalValido = m_objetivoLateralValido = m_llegaElemento = m_llegaConexion = 0;
    m_ticksAnimacion = 0;
    AsientaEnFachada(false);
}
