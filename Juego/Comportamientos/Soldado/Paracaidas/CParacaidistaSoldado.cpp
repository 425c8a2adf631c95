// The enemy parachutist's keys, its drop by steps and its saved record.
#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidistaSoldado.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/GradosDato.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <new>

namespace {
// The fall starts 1 to this many ticks after the jump event.
constexpr uint32_t RETARDO_MAXIMO = 100;
// The highest landing count accepted from a saved record.
constexpr int32_t MAX_CUENTA = 65535;

uint32_t Evento(const CNodoEtiqueta* nodo, const char* clave) {
    char texto[33] = {};
    nodo->GetCadena(clave, texto, sizeof(texto), "");
    return CodigoEvento(texto);
}

// Null when there is no world, or when its script is missing or of another class; callers then
// skip their event work.
CSeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? dynamic_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
}
} // namespace

// Gives null, meaning no parachutist, unless PARACAIDISTA is true and a POSPARACAIDAS child
// exists. An angle that cannot be read also discards the whole object.
std::unique_ptr<CParacaidistaSoldado> CParacaidistaSoldado::Load(const CNodoEtiqueta* nodo) {
    const CNodoEtiqueta* pos = nodo ? nodo->GetHijo("POSPARACAIDAS") : nullptr;
    if (!nodo || !nodo->GetBool("PARACAIDISTA", false) || !pos) return nullptr;
    std::unique_ptr<CParacaidistaSoldado> p(new (std::nothrow) CParacaidistaSoldado);
    if (!p) return nullptr;
    p->m_eventoSalto = Evento(nodo, "EVPARACAIDAS");
    p->m_eventoFin = Evento(nodo, "EVFINPARACAIDAS");
    pos->GetVector3("XYZ", p->m_pos, 0.0f, 0.0f, 0.0f);
    pos->GetNombre32("ESC", p->m_escenario, "EXTERIOR");
    double grados = 0.0;
    if (!LeeGradosDato(pos, "ANGULO", "Paracaidista", &grados)) return nullptr;
    // Degrees become a fraction of a 2^32 turn: 90 gives 1073741824. Going through 64 bits lets
    // 360 wrap to 0 and -90 become three quarters of a turn.
    p->m_angulo = uint32_t(int64_t(grados * 4294967296.0 / 360.0));
    return p;
}

// Past the waiting step the jump event has no more use, so no subscription is made.
void CParacaidistaSoldado::Suscribe(CBicho* bicho) {
    if (!m_eventoSalto || !bicho || m_paso > PASO_ESPERA) return;
    if (CSeccionesScript* g = Guion()) g->AddSuscriptorEvento(m_eventoSalto, bicho);
}

// Just records the request; Tick acts on it. An event that comes before the first tick is kept,
// because Empieza does not clear the flag, while one that comes after the wait is ignored.
void CParacaidistaSoldado::RecibeEvento(uint32_t codigo) {
    if (codigo && codigo == m_eventoSalto && m_paso <= PASO_ESPERA) m_saltoPedido = 1;
}

// Takes the soldier out of the world's lists while he waits and falls. Aterriza puts him back with
// the same list mask, so the two must stay paired.
void CParacaidistaSoldado::Empieza(ComporAlemanScript& soldado, CBicho* bicho) {
    soldado.EnterModo(MODO_PARACAIDAS, 0);
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(bicho, CMundo::LISTAS_PARACAIDISTA);
    m_paso = PASO_ESPERA;
    plat::Traza("Soldado %s: paracaidista, espera el evento %s", bicho->GetNombre(),
                TextoCodigo(m_eventoSalto).c_str());
}

// The motor is given the landing point and moves the creature; the parachute only follows it. If
// the stage is unknown, the sector passed on is null.
void CParacaidistaSoldado::StartCaida(ComporAlemanScript& soldado, CBicho* bicho) {
    m_paso = PASO_CAYENDO;
    CServiciosMundo* serv = GetServiciosMundo();
    const int32_t esc = serv ? serv->GetNumEscenario(m_escenario) : -1;
    CSector* sector = serv && esc >= 0 ? serv->GetSectorBajo(esc, m_pos) : nullptr;
    plat::Traza("Soldado %s: salta en paracaidas hacia (%.1f, %.1f, %.1f)", bicho->GetNombre(), double(m_pos[0]),
                double(m_pos[1]), double(m_pos[2]));
    if (CMotor* motor = bicho->GetMotor())
        motor->StartParacaidas(ArgReal(m_pos[0]), ArgReal(m_pos[1]), ArgReal(m_pos[2]), intptr_t(sector));
    if (!m_paracaidas) m_paracaidas.reset(new (std::nothrow) CParacaidas);
    // With height 0 the canopy is placed at the creature's own position.
    if (m_paracaidas) m_paracaidas->Start(bicho, 0.0f);
    soldado.GetReproductor().Play(IndexOfAnimacion("CAYENDO_PARACAIDAS"));
    // Sight and hearing stay off during the drop. Both ways out of it, the normal landing and the
    // interrupted one in Tick, switch them on again.
    if (CSentidos* s = soldado.GetSentidos()) s->m_bVista = s->m_bOido = 0;
}

void CParacaidistaSoldado::Aterriza(CBicho* bicho) {
    // Without a canopy (none could be made) he still lands and comes back to the world's lists.
    m_cuentaArrugar = !m_paracaidas || m_paracaidas->IsArrugando() || m_paracaidas->IsTerminado()
                          ? 0
                          : m_paracaidas->StartArrugar();
    m_paso = PASO_ATERRIZADO;
    if (CMundo* m = GetMundo()) m->AddBichoListas(bicho, CMundo::LISTAS_PARACAIDISTA);
    m_aterrizado = 1;
    plat::Traza("Soldado %s: aterriza en paracaidas", bicho->GetNombre());
}

// Holds the soldier until the landing count has run out and then until his motor has stopped
// moving. It returns true once, on the tick that ends the drop.
bool CParacaidistaSoldado::UpdateAterrizaje(ComporAlemanScript& soldado, CBicho* bicho) {
    // StartArrugar returns one more than the canopy's own counter, so the canopy is already laid
    // down when this reaches 0. A count of 10 gives ten waiting calls, and the eleventh goes on to
    // the motor.
    if (m_cuentaArrugar > 0) {
        m_cuentaArrugar--;
        return false;
    }
    CMotor* motor = bicho->GetMotor();
    if (motor && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) return false;
    if (CSentidos* s = soldado.GetSentidos()) s->m_bVista = s->m_bOido = 1;
    // A soldier who is dying or dead keeps his current animation; stopping it here would cut it
    // off.
    if (soldado.GetMuerte().GetEstadoMuerte() < CComponenteMuerte::MURIENDO) soldado.GetReproductor().Stop();
    if (m_eventoFin)
        if (CSeccionesScript* g = Guion()) g->SendEvento(m_eventoFin);
    plat::Traza("Soldado %s: deja el paracaidas y vuelve a su rutina", bicho->GetNombre());
    m_paso = PASO_TERMINADO;
    // The drop took the place of his first tick: he starts now as a soldier placed where he landed.
    soldado.EnterModo(1, 0);
    return true;
}

// Runs the drop as a sequence of steps kept in m_paso. True means the drop has used this tick;
// false means it is over, or there is no creature.
bool CParacaidistaSoldado::Tick(ComporAlemanScript& soldado, CBicho* bicho) {
    if (!bicho || m_paso == PASO_TERMINADO) return false;
    if (m_paso == PASO_SIN_EMPEZAR) {
        Empieza(soldado, bicho);
        return true;
    }
    // Something took the soldier out of the drop in the air (a hit, an order): the canopy still comes
    // down and the soldier back into the lists.
    if (soldado.GetModo() != MODO_PARACAIDAS) {
        // Only a soldier caught in the air still has to land. One who was already down has been
        // put back in the lists, and a second landing would add him again.
        if (m_paso == PASO_CAYENDO) Aterriza(bicho);
        if (CSentidos* s = soldado.GetSentidos()) s->m_bVista = s->m_bOido = 1;
        m_paso = PASO_TERMINADO;
        return false;
    }
    switch (m_paso) {
    case PASO_ESPERA:
        if (m_saltoPedido) {
            // The remainder runs from 0 to 99, so the delay is 1 to 100 ticks and never 0. The
            // countdown starts on the next tick.
            m_retardo = 1 + int32_t(soldado.GetAleatorio().Next() % RETARDO_MAXIMO);
            m_paso = PASO_RETARDO;
            plat::Traza("Soldado %s: saltara en %d ticks", bicho->GetNombre(), int(m_retardo));
        }
        break;
    case PASO_RETARDO:
        if (--m_retardo <= 0) StartCaida(soldado, bicho);
        break;
    case PASO_CAYENDO: {
        CMotor* motor = bicho->GetMotor();
        // He counts as landed when the motor has left its parachute state or is no longer moving.
        // A creature without a motor lands at once instead of hanging in this step for good.
        if (!motor || motor->IsParacaidas() || motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) Aterriza(bicho);
        break;
    }
    case PASO_ATERRIZADO:
        // On the finishing tick the updates below are skipped, as he has just entered his new
        // mode.
        if (UpdateAterrizaje(soldado, bicho)) return true;
        break;
    default:
        break;
    }
    // The step is tested after the switch, so the canopy gets its first update on the very tick
    // the fall starts, and its first crumpling update on the tick of landing.
    if ((m_paso == PASO_CAYENDO || m_paso == PASO_ATERRIZADO) && m_paracaidas) m_paracaidas->Update();
    // The drop stands in for the soldier's tick, so his death component and his animation have to
    // be advanced here.
    soldado.GetMuerte().Update();
    soldado.GetReproductor().Update();
    return true;
}

// One chain of calls serves both writing and reading, so the field order is the format. The
// presence of the canopy comes last, ahead of the canopy's own record.
int32_t CParacaidistaSoldado::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t hay = m_paracaidas ? 1 : 0;
    const bool r = SerializeU32(e, &m_eventoSalto, f) || SerializeU32(e, &m_eventoFin, f) ||
                      SerializeF32s(e, m_pos, 3, f) || SerializeNombre32(e, m_escenario, f) ||
                      SerializeU32(e, &m_angulo, f) || SerializeI32(e, &m_paso, f) || SerializeU8(e, &m_saltoPedido, f) ||
                      SerializeI32(e, &m_retardo, f) || SerializeU8(e, &m_aterrizado, f) ||
                      SerializeI32(e, &m_cuentaArrugar, f) || SerializeI32(e, &hay, f);
    // On reading, the step, the delay and the count must lie in their ranges, and a record in the
    // falling or landed step must carry a canopy. The check comes before the current canopy is
    // replaced.
    if (r || (!e && (m_paso < PASO_SIN_EMPEZAR || m_paso > PASO_TERMINADO || m_retardo < 0 ||
                     m_retardo > int32_t(RETARDO_MAXIMO) || m_cuentaArrugar < 0 || m_cuentaArrugar > MAX_CUENTA ||
                     uint32_t(hay) > 1 || (!hay && (m_paso == PASO_CAYENDO || m_paso == PASO_ATERRIZADO)))))
        return 1;
    if (!e) m_paracaidas.reset(hay ? new (std::nothrow) CParacaidas : nullptr);
    if (hay && (!m_paracaidas || m_paracaidas->Serialize(e, f) != 0)) return 1;
    return 0;
}

// The soldier's sub-record of his drop: a presence word, then the parachutist's record.
int32_t ComporAlemanScript::SerializeParacaidista(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t hay = m_pParacaidista ? 1 : 0;
    if (SerializeI32(bEscribe, &hay, flujo) != 0 || uint32_t(hay) > 1) return 1;
    // Reading replaces the parachutist the soldier had, and removes him if the record has none.
    if (!bEscribe) m_pParacaidista.reset(hay ? new (std::nothrow) CParacaidistaSoldado : nullptr);
    if (!hay) return 0;
    // Reached with a null pointer only when the allocation failed on reading, which is reported as
    // 1.
    return m_pParacaidista ? m_pParacaidista->Serialize(bEscribe, flujo) : 1;
}
