// Activity 2: shooting at a creature (or, with none, at a point ahead): he turns to it, aims, the
// hit lands as a wild impact once the shot is over, and he goes back to his routine or his script.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"

namespace {

constexpr int32_t SUB_GIRA = 19;
constexpr int32_t SUB_APUNTA = 20;
// The look code of looking at a point.
constexpr uint32_t PEDIDO_PUNTO = 73;
// How far ahead a shot with no creature goes.
constexpr float DISTANCIA_SIN_BICHO = 50.0f;

} // namespace

int32_t CActividadesSoldado::StartDisparoA(CBicho* blanco, uint8_t continuaScript) {
    CEstadoCombate& c = m_c;
    c.blancoDisparo.Clear();
    if (blanco) c.blancoDisparo.SetBicho(blanco);
    c.sinBichoDisparo = blanco ? 0 : 1;
    c.sigueScriptDisparo = continuaScript ? 1 : 0;
    if (const int32_t r = m_s.ExitModo(1)) {
        AplazaCombate(r, ACT_DISPARAR_A);
        return 0;
    }
    CBicho* yo = m_s.m_pBicho;
    const bool apuntaba = m_s.m_modo == 2 && m_s.m_subestado == SUB_APUNTA;
    m_s.EnterActividad(ACT_DISPARAR_A, 0);
    if (blanco) {
        c.posDisparo.Set(blanco->GetPosicion(), blanco->GetSector());
    } else {
        CLugar aqui;
        for (int i = 0; i < 3; ++i)
            aqui.pos[i] = yo->GetPosicion()[i];
        aqui.sector = yo->GetSector();
        const CLugar delante = GetPuntoEnDireccion(aqui, 0, DISTANCIA_SIN_BICHO, 0);
        c.posDisparo.Set(delante.pos, delante.sector ? delante.sector : aqui.sector);
    }
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    yo->m_actividadVisible &= ~0x400u;
    if (apuntaba) m_s.m_disparo.SetReposo();
    m_s.SetEstado(SUB_GIRA);
    TrazaCombate("dispara a %s", blanco ? blanco->GetNombre() : "un punto delante");
    CLugarPercibido lugar;
    for (int i = 0; i < 3; ++i)
        lugar.pos[i] = c.posDisparo.pos[i];
    lugar.sector = c.posDisparo.sector;
    if (m_s.m_vista.IsEnMiEscenario(lugar)) {
        m_s.m_vista.LookAtPos(lugar, PEDIDO_PUNTO);
    } else {
        TrazaCombate("el blanco esta en otro escenario");
        AcabaDisparoA();
        return 0;
    }
    yo->SetMotorAutomatico(false);
    return 0;
}

void CActividadesSoldado::AcabaDisparoA() {
    // With the script to go on, it steps past the order that asked for the shot.
    if (m_c.sigueScriptDisparo && m_s.TieneScriptGrupo() && !m_s.m_pScript->IsTerminado()) m_s.m_pScript->Step();
    m_s.RestoreActividad();
}

void CActividadesSoldado::AcabaSinDisparar() {
    TrazaCombate("se queda sin disparar");
    AcabaDisparoA();
}

void CActividadesSoldado::UpdateDisparoA() {
    CEstadoCombate& c = m_c;
    CBicho* blanco = c.blancoDisparo.bicho.Get();
    if (!c.sinBichoDisparo && !blanco) {
        TrazaCombate("el blanco ya no esta");
        AcabaDisparoA();
        return;
    }
    CComponenteDisparo& d = m_s.m_disparo;
    if (m_s.m_subestado == SUB_GIRA) {
        const int32_t clase = m_s.m_vista.GetTipoEstado();
        if (clase == 1) {
            m_s.SetEstado(SUB_APUNTA);
            TrazaCombate("apunta");
            if (!d.IsDesenfundada())
                d.Desenfunda();
            else if (!d.DisparaAPosicionDada(c.posDisparo.pos, c.posDisparo.sector))
                AcabaSinDisparar();
        } else if (clase == 2) {
            TrazaCombate("no llega a mirar al blanco");
            AcabaDisparoA();
        }
        return;
    }
    if (m_s.m_subestado != SUB_APUNTA) return;
    switch (d.GetEstado()) {
    case CComponenteDisparo::REPOSO:
    case CComponenteDisparo::OBJETIVO_PERDIDO:
        if (blanco) EnviaImpactoSalvaje(blanco, m_s.m_pBicho);
        d.ParaPostura();
        TrazaCombate("acierta a %s", blanco ? blanco->GetNombre() : "-");
        AcabaDisparoA();
        return;
    case CComponenteDisparo::ENFUNDADO:
        AcabaSinDisparar();
        return;
    case CComponenteDisparo::DESENFUNDADO:
        // A weapon that will not fire would leave him aiming for ever.
        if (!d.DisparaAPosicionDada(c.posDisparo.pos, c.posDisparo.sector)) AcabaSinDisparar();
        return;
    default:
        return;
    }
}
