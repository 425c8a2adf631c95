// Placements and teleports: the creature put at once at a point of any scenario, as a door transfer
// or a script puts it. The order ends at once as arrived (a placement above the floor starts a fall).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"

namespace {

constexpr uint32_t BICHO_CANIJO = 0x200;
using peaton::Copia3;

} // namespace

// Placement kinds 1 and 11 put the creature standing or lying on dry walkable ground, kind 6 diving
// and kind 5 swimming in the water; any other kind puts it on the floor under the point, or lets it fall from
// a point more than 3 above that floor. With the check byte an unsuitable sector refuses the placement.
bool MotorPeaton::Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                 int32_t modo) {
    CBicho* b = m_pBicho;
    if (!pos || !b) return false;
    if (!sector) {
        FailOrden();
        return false;
    }
    if (comprueba) {
        CPasoMotor prueba = m_paso;
        Copia3(prueba.pos, pos);
        prueba.sector = sector;
        prueba.angulo = angulo;
        if (TestColisionBichos(&prueba)) {
            FailOrden();
            return false;
        }
    }
    if (b->GetPostura() == 6) ResetCabeceo();
    const bool transitable = sector->HasFlags(FlagSector::TRANSITABLE);
    const bool agua = sector->medio == MEDIO_AGUA || sector->medio == MEDIO_SUBMARINO;
    switch (modo) {
    case 1:
    case 11:
        if (comprueba && (!transitable || agua || sector->HasFlags(FlagSector::ALAMBRADA) ||
                          (modo == 1 && sector->HasFlags(FlagSector::SOLOAGACHADO))))
            return false;
        PonEnPuntoConPostura(pos, sector, angulo, modo);
        break;
    case 6:
        if (comprueba && (!transitable || !IsMedioAgua(sector->medio))) return false;
        // Put there diving: the posture, the dive's rest state and its requests at once.
        EnterBuceo(pos, sector, angulo, 0.0f);
        m_peticion.Flush();
        break;
    case 5: {
        // Put there swimming, at the water's surface.
        if (comprueba && (!transitable || !IsAguaParaPeaton(sector))) return false;
        const float p[3] = {pos[0], pos[1], sector->GetAltura(pos[0], pos[1])};
        b->SetPosicion(p, sector, angulo);
        if (!EntraEnAguaEnPunto(p, sector) && comprueba) return false;
        break;
    }
    default: {
        if (comprueba) {
            CPasoMotor prueba = m_paso;
            Copia3(prueba.pos, pos);
            prueba.sector = sector;
            CPasoMotor guardado = m_paso;
            m_paso = prueba;
            const bool permitido = IsPasoPermitido(&m_paso);
            m_paso = guardado;
            if (!permitido) return false;
        }
        const float suelo = sector->GetAltura(pos[0], pos[1]);
        if (suelo + 3.0f >= pos[2]) {
            const float p[3] = {pos[0], pos[1], suelo};
            b->SetPosicion(p, sector, angulo);
        } else {
            // Placed above the floor: it falls from there.
            b->SetPosicion(pos, sector, angulo);
            Copia3(m_paso.pos, pos);
            m_paso.sector = sector;
            if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
            m_velVertical = -1.0f;
            SetManiobraEspecial(false);
            SetEstado(EP_CAIDA_TRAS_SALTO);
            m_caidaAlAgua = 0;
            EmpiezaCaida();
        }
        break;
    }
    }
    b->ClearPosOrdAnimacion();
    b->ClearPosRefAnimacion();
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    if ((GetFilaEstado().propiedades & PEP_ANIMACION_UNICA) && !m_congelado &&
        m_estadoPeaton != EP_CAIDA_TRAS_SALTO)
        m_peticion.StopAnimacion();
    m_estado = ESTADO_MOTOR_LLEGADO;
    return true;
}

void MotorPeaton::PonEnPuntoConPostura(const float* pos, CSector* sector, uint32_t angulo, int32_t postura) {
    CBicho* b = m_pBicho;
    Copia3(m_paso.pos, pos);
    m_paso.pos[2] = sector->GetAltura(pos[0], pos[1]);
    m_paso.sector = sector;
    m_paso.angulo = angulo;
    b->SetPosicion(m_paso.pos, sector, angulo);
    m_posturaObjetivo = postura;
    StartCambioPostura();
    EndCambioPostura();
    m_peticion.Flush();
}

bool MotorPeaton::TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                                       int32_t comprueba) {
    if (!sector || !pos || !m_pBicho) return false;
    if (comprueba &&
        (!sector->HasFlags(FlagSector::TRANSITABLE) ||
         (sector->HasFlags(FlagSector::SOLO_CANIJOS) && !(m_pBicho->GetFlags(1) & BICHO_CANIJO))))
        return false;
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_pBicho->SetPosicion(pos, sector, angulo);
    if (!m_congelado && m_tipoEstado == TEP_LIBRE) {
        m_corriendo = 0;
        EnterLibre();
    }
    m_estado = ESTADO_MOTOR_LLEGADO;
    return true;
}
