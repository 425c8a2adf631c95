// The railing jump: the orders that jump a railing from where the unit stands or from a given start
// point, the turn to face across it (state 87) and the arc over it with its landing or fall (state 88).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// The take-off stands this far before the railing; the jump carries this far across it.
constexpr float DISTANCIA_ANTES_BARANDA = 22.14f;
constexpr float LARGO_SALTO_BARANDA = 42.7f;
// The landing lies this far below the take-off on level ground.
constexpr float FIN_ARCO_BARANDA = -38.3671f;
// A jump whose landing floor is farther than this from the arc's end falls on.
constexpr float TOLERANCIA_ATERRIZAJE = 3.0f;
constexpr float VEL_VERTICAL_CAIDA_BARANDA = -14.3671f;
constexpr float AVANCE_CAIDA_BARANDA = 2.0333f;

} // namespace

int32_t MotorPeaton::FramesSaltoBaranda() const {
    // Each half counts at least one frame, so the jump always has a step to divide by.
    return int32_t(FramesAnim(IdAnimPeaton(AP_SALTO_BARANDA_T1)) +
                   FramesAnim(IdAnimPeaton(AP_SALTO_BARANDA_T2)));
}

void MotorPeaton::JumpBaranda(const CBarandaSalto* baranda) {
    JumpBarandaComun(baranda, nullptr, nullptr);
}

void MotorPeaton::JumpBarandaDesde(const CBarandaSalto* baranda, const float* inicio, const float* fin) {
    if (!inicio || !fin) {
        if (m_congelado) return;
        m_paradaPedida = 0;
        FallaOrden("JumpBaranda", "sin puntos");
        return;
    }
    JumpBarandaComun(baranda, inicio, fin);
}

void MotorPeaton::JumpBarandaComun(const CBarandaSalto* baranda, const float* inicio, const float* fin) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    CSector* propio = b ? b->GetSector() : nullptr;
    if (!b || !propio || !propio->escenario || m_tipoEstado != TEP_LIBRE || !baranda) {
        FallaOrden("JumpBaranda", "estado");
        return;
    }
    const CEscenario* esc = propio->escenario;
    const float dx = baranda->p1[0] - baranda->p0[0], dy = baranda->p1[1] - baranda->p0[1];
    const float largo = std::hypot(dx, dy);
    const int32_t n = FramesSaltoBaranda();
    // A railing of no length has no side, and a jump of no frames no step: neither is divided by.
    if (!(largo > 0.0f) || n <= 0) {
        FallaOrden("JumpBaranda", !(largo > 0.0f) ? "baranda sin largo" : "sin animacion");
        return;
    }
    const float nx = -dy / largo, ny = dx / largo;
    const float* desde = inicio ? inicio : b->GetPosicion();
    const bool derecha = (desde[0] - baranda->p0[0]) * nx + (desde[1] - baranda->p0[1]) * ny < 0.0f;
    if (!(derecha ? baranda->desdeDerecha : baranda->desdeIzquierda)) {
        FallaOrden("JumpBaranda", "lado no permitido");
        return;
    }
    const float signo = derecha ? 1.0f : -1.0f;
    const float j[2] = {signo * LARGO_SALTO_BARANDA * nx, signo * LARGO_SALTO_BARANDA * ny};
    const float* pb = b->GetPosicion();
    float s[3];
    CSector* aterrizaje = nullptr;
    if (inicio) {
        Copia3(s, inicio);
        aterrizaje = esc->GetSectorDestino(P3(pb), P3(fin), propio);
    } else {
        const float v[2] = {dx, dy};
        float t = GetFraccionProyeccion(pb, baranda->p0, v);
        t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
        const float f[2] = {baranda->p0[0] + t * dx, baranda->p0[1] + t * dy};
        s[0] = f[0] - signo * DISTANCIA_ANTES_BARANDA * nx;
        s[1] = f[1] - signo * DISTANCIA_ANTES_BARANDA * ny;
        s[2] = pb[2];
        aterrizaje = esc->GetSectorDestino2D({s[0], s[1]}, {s[0] + j[0], s[1] + j[1]}, propio);
    }
    CSector* alcanzado = nullptr;
    CPunto3D parada{};
    const bool libre = esc->IsLineaLibre(P3(pb), P3(s), propio, 15.0f, 15.0f, &alcanzado, &parada, nullptr);
    if (!aterrizaje || !Transitable(aterrizaje) || !libre || !alcanzado) {
        FallaOrden("JumpBaranda",
                   !aterrizaje || !Transitable(aterrizaje) ? "sin suelo al otro lado" : "camino cortado");
        return;
    }
    if (!inicio) s[2] = alcanzado->GetAltura(s[0], s[1]);
    // The foot of the railing under the take-off, and the arc's apex above the railing's top.
    const float v[2] = {dx, dy};
    float t = GetFraccionProyeccion(s, baranda->p0, v);
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    const float f[2] = {baranda->p0[0] + t * dx, baranda->p0[1] + t * dy};
    CSector* sf = esc->GetSectorDestino2D({s[0], s[1]}, {f[0], f[1]}, alcanzado);
    const float sueloPie = sf ? sf->GetAltura(f[0], f[1]) : s[2];
    CSaltoPeaton salto;
    salto.lado = derecha ? 1 : 0;
    salto.zInicio = s[2];
    salto.zApice = sueloPie - s[2] + baranda->altura;
    if (!ArcoSalto(FIN_ARCO_BARANDA, salto.zApice, &salto.coefA, &salto.coefB)) {
        FallaOrden("JumpBaranda", "arco sin altura");
        return;
    }
    m_salto = salto;
    if (inicio) {
        Copia3(m_destino, fin);
        m_sectorCaida = aterrizaje;
    } else {
        // Where the arc comes down: the landing of a jump from where the unit stands.
        m_destino[0] = s[0] + j[0];
        m_destino[1] = s[1] + j[1];
        m_destino[2] = aterrizaje->GetAltura(m_destino[0], m_destino[1]);
    }
    m_velSalto[0] = j[0] / float(n);
    m_velSalto[1] = j[1] / float(n);
    b->SetPosicion(s, alcanzado, b->GetAngulo());
    const uint32_t rumbo = AnguloDesdeDireccion(j[0], j[1]);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: salta la baranda hacia (%.1f, %.1f)", b->GetNombre(), double(m_destino[0]),
                double(m_destino[1]));
    if (AbsDiferenciaAngulos(b->GetAngulo(), rumbo) > GetAngulos().g1) {
        m_velGiro = m_velAngularMax;
        m_anguloObjetivo = rumbo;
        SetEstado(EP_GIRAR_ANTES_BARANDA);
        PasoEnSitio();
        StartGiroEnSitio(rumbo);
        return;
    }
    EmpiezaSaltoBaranda();
}

void MotorPeaton::EmpiezaSaltoBaranda() {
    if (m_pBicho) SetPosturaUnidad(9);
    EnterSaltoBaranda();
    m_ticksAnimacion = uint32_t(FramesSaltoBaranda());
}

void MotorPeaton::UpdateGirarAntesBaranda() {
    if (!GiraAntesDeManiobra()) return;
    EmpiezaSaltoBaranda();
}

void MotorPeaton::AterrizaBaranda(float suelo) {
    m_paso.pos[2] = suelo;
    CSector* s = m_paso.sector;
    CSector* destino =
        s && s->escenario ? s->escenario->GetSectorDestino(P3(m_paso.pos), P3(m_destino), s) : nullptr;
    // Without a sector at the landing point the unit comes down where the arc ended.
    if (destino) {
        m_paso.sector = destino;
        Copia3(m_paso.pos, m_destino);
        m_paso.pos[2] = destino->GetAltura(m_destino[0], m_destino[1]);
    }
    if (m_congelado) {
        // On the floor already: the wounded fall lands him where the jump came down.
        m_paso.dx = m_paso.dy = 0.0f;
        StartCaidaHerido(0.0f);
    } else if (AguaOSumergido(m_paso.sector) || (m_paso.sector && m_paso.sector->medio == MEDIO_ORILLA)) {
        SetEstado(EP_CAIDA_TRAS_SALTO);
        EmpiezaCaida();
    } else {
        Aterriza(m_paso.pos[2]);
    }
}

void MotorPeaton::UpdateSaltoBaranda() {
    const int32_t total = FramesSaltoBaranda();
    if (total <= 0 || m_ticksAnimacion == 0 || m_ticksAnimacion > uint32_t(total)) {
        FallaSinSector();
        return;
    }
    CalcPasoSalto(total);
    const bool cortado = !m_paso.sector || !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0);
    if (cortado && m_congelado) {
        // A frozen body whose arc is cut falls from where it is instead of hanging there.
        Copia3(m_paso.pos, m_pBicho->GetPosicion());
        m_paso.sector = m_pBicho->GetSector();
        m_paso.dx = m_paso.dy = 0.0f;
        StartCaidaHerido(0.0f);
        return;
    }
    if (!m_paso.sector) {
        // Nothing under the arc: the unit never takes a step without a sector.
        FallaSinSector();
        return;
    }
    if (cortado) {
        FailOrden();
        return;
    }
    const uint32_t n = m_ticksAnimacion;
    m_ticksAnimacion = n - 1;
    const float f = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (n == 1) {
        if (std::fabs(f - m_paso.pos[2]) > TOLERANCIA_ATERRIZAJE) {
            m_velVertical = VEL_VERTICAL_CAIDA_BARANDA;
            const float h = AnguloARadianesPeaton(m_pBicho->GetAngulo());
            m_paso.dx = AVANCE_CAIDA_BARANDA * std::cos(h);
            m_paso.dy = AVANCE_CAIDA_BARANDA * std::sin(h);
            if (m_congelado) {
                StartCaidaHerido(VEL_VERTICAL_CAIDA_BARANDA);
            } else {
                if (!Transitable(m_paso.sector)) {
                    m_paso.dx = 0.2f * (m_destino[0] - m_paso.pos[0]);
                    m_paso.dy = 0.2f * (m_destino[1] - m_paso.pos[1]);
                    SetEstado(EP_CAIDA_VERTICAL);
                } else {
                    SetEstado(EP_CAIDA_TRAS_SALTO);
                }
                EmpiezaCaida();
            }
        } else {
            AterrizaBaranda(f);
        }
    } else {
        if (m_ticksAnimacion == uint32_t(FramesAnim(IdAnimPeaton(AP_SALTO_BARANDA_T2))) && !m_congelado)
            m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T2));
        if (Transitable(m_paso.sector) && f > m_paso.pos[2]) AterrizaBaranda(f);
    }
    ConfirmaPasoCaida();
}
