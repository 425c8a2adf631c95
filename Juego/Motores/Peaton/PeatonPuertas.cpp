// Passing doors and pushing out of a sector: the order that carries a unit through a door (turn to
// face it, pass, stand at the far point) or a sector door, and the push that puts a unit just inside a
// neighbouring sector when its own has become forbidden to it.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

#include <cmath>

using namespace peaton;

namespace {

// The jump sub-mode of a unit passing a door.
constexpr int32_t MODO_SALTO_PUERTA = 6;

const CDatosPuerta* DatosPaso(const CBicho* puerta) {
    if (!puerta || puerta->GetTipoObjeto() != TPB_PUERTA) return nullptr;
    const auto* c = dynamic_cast<const ComporPuerta*>(puerta->GetComportamiento());
    return c ? &c->GetDatos() : nullptr;
}

const CDatosPuertaSectorMapa* DatosPuertaSector(const CBicho* puerta) {
    if (!puerta || puerta->GetTipoObjeto() != TPB_PUERTASECTOR) return nullptr;
    return static_cast<const CDatosPuertaSectorMapa*>(puerta->GetDatosTipo());
}

} // namespace

void MotorPeaton::PasaPuerta(CBicho* puerta) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* b = m_pBicho;
    const CDatosPuerta* d = DatosPaso(puerta);
    const CDatosPuertaSectorMapa* ds = DatosPuertaSector(puerta);
    // A door passes only with a far point in a sector: without one the unit would be put nowhere.
    const bool puertaValida = d && d->salidaDada && d->sectorSalida;
    const bool sectorValida = ds && !ds->bloqueada;
    if (!b || m_tipoEstado != TEP_LIBRE || (!puertaValida && !sectorValida)) {
        FallaOrden("PasaPuerta", !b                          ? "sin unidad"
                                 : m_tipoEstado != TEP_LIBRE ? "estado"
                                                             : "puerta sin paso");
        return;
    }
    m_puerta = puerta;
    // A door is passed along its own heading reversed; a sector door toward its centre, the entity's
    // place.
    m_anguloObjetivo = puertaValida ? puerta->GetAngulo() + 0x80000000u
                                    : RumboHacia(b->GetPosicion(), puerta->GetPosicion());
    if (AbsDiferenciaAngulos(b->GetAngulo(), m_anguloObjetivo) > GetAngulos().g1) {
        m_velGiro = m_velAngularMax;
        SetEstado(EP_PUERTA_ENCARAR);
        PasoEnSitio();
        StartGiroEnSitio(m_anguloObjetivo);
        m_corriendo = 0;
    } else {
        EntraPasoPuerta();
    }
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: pasa por %s", b->GetNombre(), puerta->GetNombre());
}

void MotorPeaton::EntraPasoPuerta() {
    SetEstado(DatosPaso(m_puerta) ? EP_PUERTA_PASAR : EP_PUERTA_SECTOR_PASAR);
    m_modoSalto = MODO_SALTO_PUERTA;
    m_ticksAnimacion = 1;
    m_tickCambio = 0;
}

void MotorPeaton::UpdatePuertaEncarar() {
    if (!GiraAntesDeManiobra()) return;
    EntraPasoPuerta();
}

void MotorPeaton::UpdatePuertaPasar() {
    m_ticksAnimacion--;
    if (m_ticksAnimacion > uint32_t(m_tickCambio) && m_ticksAnimacion <= MAX_TICKS_ANIMACION) return;
    const CDatosPuerta* d = DatosPaso(m_puerta);
    // The door left the world or lost its far side while the unit waited: it stays on this side.
    if (!d || !d->salidaDada || !d->sectorSalida) {
        FallaOrden("PasaPuerta", "puerta sin paso");
        return;
    }
    SetEstado(EP_PUERTA_OTRO_LADO);
    m_modoSalto = MODO_SALTO_PUERTA;
    m_ticksAnimacion = 0;
    m_pBicho->SetPosicion(d->puntoSalida, d->sectorSalida, d->anguloSalida);
    Copia3(m_paso.pos, d->puntoSalida);
    m_paso.sector = d->sectorSalida;
    m_paso.angulo = d->anguloSalida;
}

void MotorPeaton::TerminaPasoPuerta() {
    StopAnimacionMovimiento();
    EnterReposo();
    m_tipoEstado = TEP_LIBRE;
    m_modoSalto = 0;
    RefreshPostura();
    SetAnimacionesMarcha();
    plat::Traza("PEATON %s: al otro lado de %s", m_pBicho->GetNombre(),
                m_puerta ? m_puerta->GetNombre() : "-");
}

void MotorPeaton::UpdatePuertaOtroLado() {
    // The unit stands at the far point already: the move ends on the tick after the passage.
    TerminaPasoPuerta();
}

void MotorPeaton::UpdatePuertaSectorPasar() {
    m_ticksAnimacion--;
    if (m_ticksAnimacion != 0) TerminaPasoPuerta();
}

void MotorPeaton::StopAnimacionMovimiento() {
    if (!m_congelado) m_peticion.StopAnimacion();
}

void MotorPeaton::EmpujaASector(CSector* destino) {
    if (m_congelado) return;
    CBicho* b = m_pBicho;
    CSector* propio = b ? b->GetSector() : nullptr;
    if (m_tipoEstado != TEP_CABLE && m_tipoEstado != TEP_CANALON && propio && destino) {
        const CBordeSector* borde = propio->GetBordeCon(destino);
        if (borde && borde->v0 && borde->v1) {
            const float p0[2] = {borde->v0->x, borde->v0->y};
            const float v[2] = {borde->v1->x - p0[0], borde->v1->y - p0[1]};
            float t = GetFraccionProyeccion(b->GetPosicion(), p0, v);
            t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
            float p[3] = {p0[0] + t * v[0], p0[1] + t * v[1], 0.0f};
            const float dx = destino->cx - p[0], dy = destino->cy - p[1];
            const float d2 = dx * dx + dy * dy;
            const float paso = d2 >= 0.2f ? 0.2f : d2 / 2.0f;
            const float d = std::sqrt(d2);
            if (d > 0.0f) {
                p[0] += dx / d * paso;
                p[1] += dy / d * paso;
            }
            p[2] = destino->GetAltura(p[0], p[1]);
            CServiciosMundo* mundo = GetServiciosMundo();
            const int32_t escenario = mundo ? mundo->GetEscenarioSector(destino) : -1;
            plat::Traza("PEATON %s: empujado al sector %d", b->GetNombre(), int(destino->numero));
            b->Teletransporta(p, b->GetAngulo(), escenario, destino, 0);
        } else {
            // Sectors without a shared border: a push would put the unit nowhere it could reach.
            plat::Traza("PEATON %s: sin borde con el sector al que se le empuja", b->GetNombre());
        }
    }
    FailOrden();
}
