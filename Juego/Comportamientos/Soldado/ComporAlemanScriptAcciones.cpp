// The action entries that take a positioned creature, a caller, a footprint, a noise or two positions.
// Each runs the common pre-step (but for the two positions, whose activities leave the running mode
// themselves) and starts the activity of its code; a code the entry does not list starts nothing.
#include "ComporAlemanScript.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Objetos/CBicho.h"

int32_t ComporAlemanScript::StartAccionLlamada(int32_t codigo, CBicho* llamador, const CBichoConPos& estimulo) {
    PrepareAccion();
    switch (codigo) {
    case 19: {
        // Answering whoever spoke: the caller when the record names nobody.
        CBichoConPos quien = estimulo;
        if (quien.bicho.IsNula()) quien = CBichoConPos::De(llamador);
        return m_pActs->StartAtenderLlamada(llamador, quien.Estimulo());
    }
    default:
        return 1;
    }
}

int32_t ComporAlemanScript::StartAccionBichoPos(int32_t codigo, const CBichoConPos& registro) {
    PrepareAccion();
    switch (codigo) {
    case CActividadesSoldado::ACT_MIRAR_MUERTO:
        return m_pActs->StartMirarMuerto(registro.Estimulo());
    case CActividadesSoldado::ACT_DESCUBRIR_CADAVER:
        return m_pActs->StartDescubrirCadaver(registro.Estimulo());
    case CActividadesSoldado::ACT_VIGILAR:
        return m_pActs->StartVigilar(registro.Estimulo());
    case CActividadesSoldado::ACT_LIBERAR:
        return m_pActs->StartLiberar(registro.Estimulo());
    case CActividadesSoldado::ACT_IR_A_VER_CAIDO:
        return m_pActs->StartIrAVerCaido(registro.Estimulo());
    case CActividadesSoldado::ACT_BUSCAR_OBJETO:
        return m_pActs->StartBuscarObjeto(registro.Estimulo());
    case CActividadesSoldado::ACT_IR_A_CHARLAR:
        return m_pActs->StartIrACharlar(registro.Estimulo());
    case CActividadesSoldado::ACT_ECHAR_CHARLA:
        return m_pActs->StartEcharCharla(registro.Estimulo());
    default:
        return 1;
    }
}

int32_t ComporAlemanScript::StartAccionHuellas(int32_t /*codigo*/, const CBloqueB& pisada) {
    PrepareAccion();
    // Only one activity follows footprints: the code is not looked at.
    return StartAccionPosCombate(CActividadesSoldado::ACT_SEGUIR_HUELLAS, CLugarPercibido::En(pisada.pos, pisada.sector));
}

int32_t ComporAlemanScript::StartAccionRuido(int32_t codigo, const CBloqueC& ruido) {
    PrepareAccion();
    const CLugarPercibido l = CLugarPercibido::En(ruido.pos, ruido.sector);
    switch (codigo) {
    case CActividadesSoldado::ACT_SENUELO:
        return StartAccionPosCombate(codigo, l);
    case CActividadesSoldado::ACT_GOLPE_PARED:
        return m_pActs->StartGolpePared(l.pos, l.sector);
    default:
        return 1;
    }
}

int32_t ComporAlemanScript::StartAccionDosPos(int32_t codigo, const CBloqueA& posiciones) {
    switch (codigo) {
    case CActividadesSoldado::ACT_REVISAR_POS:
        return m_pActs->StartRevisarPos(posiciones.pos[0], posiciones.sector[0], posiciones.pos[1],
                                        posiciones.sector[1]);
    case CActividadesSoldado::ACT_GRANADA_LUGAR:
        return m_pActs->StartGranadaLugar(posiciones.pos[0], posiciones.sector[0], posiciones.pos[1],
                                          posiciones.sector[1]);
    default:
        return 1;
    }
}

bool ComporAlemanScript::RecibeMensajeConsulta(int32_t codigo, void* datos) {
    switch (codigo) {
    case 24:
        // While he defends his post the message stays with him; else the unit he rides takes it.
        if (!(m_modo == 2 && m_actividad == CActividadesSoldado::ACT_DEFENDER_PUESTO) && EnAccion() && m_pBicho &&
            m_pBicho->GetPadre())
            m_pBicho->GetPadre()->RecibeMensaje(24, datos);
        return true;
    case 83: {
        auto* mitad = static_cast<CBichoConPos*>(datos);
        if (!mitad) return true;
        *mitad = m_modo == 2 ? CBichoConPos::De(m_estimuloActividad) : CBichoConPos();
        return true;
    }
    case 94:
        if (datos) *static_cast<uint8_t*>(datos) = (m_modo == 9 || m_modo == 3) ? 1 : 0;
        return true;
    case 99:
        m_vista.ResetVista();
        return true;
    case 100:
        m_vista.StartBarrido();
        return true;
    case 168:
    case 216:
        if (EnAccion()) RestoreActividad();
        return true;
    default:
        return false;
    }
}
