// The action entries that take a positioned creature, a caller, a footprint, a noise or two positions.
// Each runs the common pre-step (but for the two positions, whose activities leave the running mode
// themselves) and starts the activity of its code; a code the entry does not list starts nothing.
#include "ComporAlemanScript.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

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
    case 81:
        if (datos) RespondeQueTrata(*static_cast<CRespuestaBicho*>(datos));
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

// What he deals with, asked by a comrade who sees him aim or hears him fire: the one who hit him while the
// hit plays out (5 a creature, 6 an object, 0 neither), else the enemy he investigates or holds his post
// against (1 a creature, 2 an object; 3 and 4 while he aims at it); nothing else is written.
void ComporAlemanScript::RespondeQueTrata(CRespuestaBicho& r) const {
    const auto copiaBicho = [&r](const CRegistroEstimulo& e) {
        r.estimulo.bicho.Set(e.bicho.Get());
        std::memcpy(r.estimulo.posBicho, e.posBicho, sizeof r.estimulo.posBicho);
        r.estimulo.sectorBicho = e.sectorBicho;
    };
    const auto copiaObjeto = [&r](const CRegistroEstimulo& e) {
        r.estimulo.objeto.Set(e.objeto.Get());
        std::memcpy(r.estimulo.posObjeto, e.posObjeto, sizeof r.estimulo.posObjeto);
        r.estimulo.sectorObjeto = e.sectorObjeto;
        std::memcpy(r.estimulo.posDuenio, e.posDuenio, sizeof r.estimulo.posDuenio);
        r.estimulo.sectorDuenio = e.sectorDuenio;
    };
    if (!m_pActs || !m_pBicho) return;
    if (m_flags & FL_HERIDO) {
        const CRegistroEstimulo& t = m_pActs->GetTirador();
        if (t.bicho.Get()) {
            r.codigo = 5;
            copiaBicho(t);
        } else if (t.objeto.Get()) {
            r.codigo = 6;
            copiaObjeto(t);
        } else {
            r.codigo = 0;
        }
        return;
    }
    if (m_modo != 2 ||
        (m_actividad != CActividadesSoldado::ACT_INVESTIGAR && m_actividad != CActividadesSoldado::ACT_DEFENDER_PUESTO))
        return;
    const CRegistroEstimulo& e = m_pActs->GetEstimulo();
    const bool apunta = (m_pBicho->m_actividadVisible & 0x400u) != 0;
    if (e.bicho.Get() && e.sectorBicho) {
        r.codigo = apunta ? 3 : 1;
        copiaBicho(e);
    } else if (e.objeto.Get() && e.sectorDuenio) {
        r.codigo = apunta ? 4 : 2;
        copiaObjeto(e);
    }
}
