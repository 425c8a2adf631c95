// The movement manager's ops (each gives one order or waits for one) and their reactions to stop,
// brake, pause and resume requests. Every order given to the unit leaves a trace line.
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/PuntosAguaYCobertura.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>

using G = CGestorMovimiento;

// A wait on a state: wait while moving, next once arrived, failed on anything else.
int32_t G::PorEstado(int32_t estado, int32_t moviendo, int32_t llegado) {
    return estado == moviendo ? OP_ESPERA : estado == llegado ? OP_SIGUIENTE : OP_FALLA;
}

// A unit without an engine counts as failed, so a wait built on this ends its program instead of
// waiting for an arrival that cannot come.
int32_t G::EstadoMotor() const {
    CMotor* m = GetMotor();
    return m ? m->GetEstado() : ESTADO_MOTOR_FALLIDO;
}

// ---- Posture ------------------------------------------------------------------------------------------

bool G::CambiarPostura(int32_t modo, CBicho* objeto) {
    // With no posture record there is nothing to change, and that counts as success. The other
    // paths return true as well: whether the posture is really reached shows later, in
    // EsperaPostura.
    if (!m_pPostura) return true;
    // A window's in-use flag lives in its record, which windows do not carry yet: every window is free.
    if (modo == m_pPostura->GetModo() && objeto == m_pPostura->GetObjeto()) return true;
    // The new mode is only requested here. It becomes the unit's posture when EsperaPostura sees
    // the engine arrive and confirms it, or is cancelled when the engine fails. The engine gets
    // its own posture code, not the mode number.
    m_pPostura->PideModo(modo, objeto);
    const int32_t codigo = CEstadoAnimacionUnidad::GetPosturaMotor(modo);
    Orden("postura %d (codigo %d)", modo, codigo);
    if (CMotor* m = GetMotor()) m->StartAccionSobre(codigo, reinterpret_cast<intptr_t>(objeto));
    return true;
}

// Brings the posture record back in line with the posture code the unit really has, without an
// engine order. Code 1 leads to mode 0. Code 11 leads to mode 4, except that mode 2 is also
// accepted for it: a unit at code 11 with mode 3 goes to 4, one with mode 2 keeps it.
void G::ResetPostura() {
    if (!m_pBicho || !m_pPostura) return;
    const int32_t codigo = m_pBicho->GetPostura();
    if (codigo == 1 && m_pPostura->GetModo() != 0) {
        Orden("postura de vuelta a 0");
        m_pPostura->SetModo(0, nullptr);
    } else if (codigo == 11 && m_pPostura->GetModo() != 4 && m_pPostura->GetModo() != 2) {
        Orden("postura de vuelta a 4");
        m_pPostura->SetModo(4, nullptr);
    }
}

// Mode 7 is the one that ties the unit to a window. The old tie must be cut before ConfirmaModo,
// while GetModo still gives the mode being left, and the new one made after it. Going from 7 to 1
// only clears; going from 7 on one window to 7 on another clears and then sets.
void G::ConfirmaPostura() {
    if (!m_pPostura) return;
    if (m_pPostura->GetModo() == 7 && m_pBicho) m_pBicho->ClearVentana();
    m_pPostura->ConfirmaModo();
    if (m_pPostura->GetModo() == 7 && m_pBicho) m_pBicho->SetVentana(m_pPostura->GetObjeto());
}

// Settles the change that CambiarPostura requested. With none pending it passes at once, so a
// program can place this wait after an order that turned out to change nothing. sinFallo makes a
// failed change count as done: the preparation uses it so that an old change gone wrong does not
// stop the new order.
int32_t G::EsperaPostura(bool sinFallo) {
    if (!m_pPostura || !m_pPostura->IsCambioPendiente()) return OP_SIGUIENTE;
    switch (EstadoMotor()) {
    case ESTADO_MOTOR_MOVIENDOSE:
        return OP_ESPERA;
    case ESTADO_MOTOR_LLEGADO:
        ConfirmaPostura();
        return OP_SIGUIENTE;
    case ESTADO_MOTOR_FALLIDO:
        // The request is withdrawn even when sinFallo lets the program go on, so the record does
        // not keep a mode the unit did not reach.
        m_pPostura->AnulaModo();
        return sinFallo ? OP_SIGUIENTE : OP_FALLA;
    default:
        return sinFallo ? OP_SIGUIENTE : OP_FALLA;
    }
}

// ---- Handlers -----------------------------------------------------------------------------------------

int32_t G::OpNula() {
    // Closes each program list: a program that gets this far without being fulfilled fails.
    return OP_FALLA;
}

// A launched sequence is waited for at most this many ticks beyond its frame count: an animation that
// something else stopped or replaced never reaches its last frame, and the program must still end.
constexpr int32_t kMargenSecuencia = 50;

// Starts m_animacion, where -1 stands for no animation. GM_SECUENCIA is set only after a
// successful start, and OpEsperaSecTr looks at that flag to know whether there is anything to wait
// for.
bool G::LanzaSecuencia() {
    if (m_animacion == -1 || !m_pBicho) return false;
    if (m_pBicho->PlayAnimacion(m_animacion, -1.0f, 1.0f) != 0) {
        Orden("la secuencia %d no se puede lanzar", m_animacion);
        return false;
    }
    Orden("secuencia %d", m_animacion);
    m_flags |= GM_SECUENCIA;
    const int32_t frames = m_pBicho->GetNumFrames(m_animacion);
    // Sets the limit OpEsperaSecTr counts down from: 30 frames give 80 ticks, and a frame count of
    // zero or less gives the bare margin of 50.
    m_contador = (frames > 0 ? frames : 0) + kMargenSecuencia;
    return true;
}

int32_t G::OpLanzaSecLibre() {
    // The result is dropped on purpose of the flow: a sequence that cannot start does not hold up
    // the program.
    LanzaSecuencia();
    return OP_SIGUIENTE;
}

int32_t G::OpQuitaSecLibre() {
    ParaSecuencia();
    return OP_SIGUIENTE;
}

// Gives the jump animation for the door being crossed, or -1. It takes a door whose animAntes is 0
// and a unit that owns the animation; a window, a lost target or any other door gives -1.
int32_t G::GetSecuenciaTr() const {
    const CBicho* tr = m_objetivo.Get();
    const auto* puerta = tr && tr->GetTipoObjeto() == TPB_PUERTA
                             ? dynamic_cast<const ComporPuerta*>(tr->GetComportamiento())
                             : nullptr;
    if (!puerta || puerta->GetDatos().animAntes != 0 || !m_pBicho) return -1;
    const int32_t salto = IndexOfAnimacion("SALTAR_POR_TRAMPILLA");
    return salto >= 0 && m_pBicho->HasAnimacion(salto) ? salto : -1;
}

int32_t G::OpLanzaSecTr() {
    // This overwrites m_animacion. When it becomes -1 LanzaSecuencia starts nothing, and the
    // crossing goes on without an animation.
    m_animacion = GetSecuenciaTr();
    LanzaSecuencia();
    return OP_SIGUIENTE;
}

int32_t G::OpNotificaTr() {
    return OP_SIGUIENTE; // only network games are told
}

// Takes the next door or window off the queue, makes it the target and starts the walk to it in
// the same step. The walk's end is awaited by OpEsperaLlegaATr.
int32_t G::OpPasaPrimerTr() {
    // An entry whose door or window left the world is passed over.
    CBicho* tr = nullptr;
    while (!tr && !m_cola.empty()) {
        tr = m_cola.front().Get();
        m_cola.erase(m_cola.begin());
    }
    // The queue held no entry that still exists, so there is nothing to cross.
    if (!tr) return OP_FALLA;
    SetObjetivo(tr);
    return OpVeAPuntoManejo();
}

// Closes the loop over the queue. While a live entry is left it moves the program counter back to
// op 5, OpPasaPrimerTr, which takes that entry off; with an empty queue it lets the program run on
// to its end.
int32_t G::OpPasaSiguienteTr() {
    // Dead entries are dropped first; otherwise the loop would go back for a door that is gone and
    // OpPasaPrimerTr would fail a program that had finished its work.
    while (!m_cola.empty() && !m_cola.front().Get())
        m_cola.erase(m_cola.begin());
    if (m_cola.empty()) return OP_SIGUIENTE;
    const int32_t pc = int32_t(m_flags & GM_PC);
    for (int32_t i = pc - 1; i >= 0; i--)
        if (s_programas[m_programa][i] == 5) {
            // The counter goes one before op 5 because OP_SIGUIENTE then moves it on by one. In
            // program 7 op 5 is at index 9, so 8 is stored. Op 5 must not open a program: i - 1
            // would be -1 and set every flag bit.
            m_flags = (m_flags & ~GM_PC) | uint32_t(i - 1);
            break;
        }
    return OP_SIGUIENTE;
}

// Puts the unit on the far side of its target. Windows take their own path; a door needs a passage
// record with an exit and an exit sector. The engine's movement is then awaited by
// OpEsperaAtraviesaTr.
int32_t G::OpAtraviesaTr() {
    CBicho* tr = m_objetivo.Get();
    CMotor* m = GetMotor();
    if (tr && m && tr->GetTipoObjeto() == TPB_VENTANA) return AtraviesaVentana(tr, m);
    // A door's passage record gives its far side; a door without a far sector has none to put the
    // unit on, so the crossing fails with the unit where it stands.
    const auto* puerta = tr && tr->GetTipoObjeto() == TPB_PUERTA
                             ? dynamic_cast<const ComporPuerta*>(tr->GetComportamiento())
                             : nullptr;
    const CDatosPuerta* d = puerta ? &puerta->GetDatos() : nullptr;
    if (!d || !d->salidaDada || !d->sectorSalida || !m) {
        Orden("sin paso al otro lado de %s", tr ? tr->GetNombre() : "-");
        // The program ends here and does not reach its NoUsareTr op, so the use begun by OpUsareTr
        // has to be dropped on the failing path itself.
        OlvidaUso();
        return OP_FALLA;
    }
    Orden("atraviesa %s", tr->GetNombre());
    if (dynamic_cast<MotorPeaton*>(m)) {
        // On foot the engine faces the door, passes and stands at its far point.
        m->EncaraPuerta(reinterpret_cast<intptr_t>(tr));
    } else if (!m->TeletransportaSimple(d->sectorSalida, d->puntoSalida, d->anguloSalida, 1)) {
        Orden("no cabe al otro lado de %s", tr->GetNombre());
        OlvidaUso();
        return OP_FALLA;
    }
    // Reached only when the crossing was ordered or done; a failed one returns earlier and leaves
    // the unit's reference as it was.
    if (m_pBicho) m_pBicho->SetReferenciaBicho(tr);
    return OP_SIGUIENTE;
}

// A window's record gives where its far side stands (its own place in the other scenario) and the
// heading there; the unit is put there only when the place is free.
int32_t G::AtraviesaVentana(CBicho* tr, CMotor* m) {
    const CInfoVentana* v = GetInfoVentana(tr);
    // The record must exist, be placed and have a sector before any of its values are used as a
    // destination.
    if (!v || !v->colocada || !v->posicion.sector) {
        Orden("sin paso al otro lado de %s", tr->GetNombre());
        OlvidaUso();
        return OP_FALLA;
    }
    if (!m->Teletransporta(v->posicion.sector, v->posicion.pos, v->anguloVentana, 1, 0)) {
        Orden("no cabe al otro lado de %s", tr->GetNombre());
        OlvidaUso();
        return OP_FALLA;
    }
    Orden("atraviesa %s", tr->GetNombre());
    if (m_pBicho) m_pBicho->SetReferenciaBicho(tr);
    return OP_SIGUIENTE;
}

// A target that has left the world is not marked and does not fail the program here; the steps
// that need it do that.
int32_t G::OpUsareTr() {
    if (m_pBicho && m_objetivo.Get()) {
        Orden("usa %s", m_objetivo.Get()->GetNombre());
        m_pBicho->SetObjetoEnUso(m_objetivo.Get(), 1);
    }
    return OP_SIGUIENTE;
}

int32_t G::OpNoUsareTr() {
    Orden("deja de usar %s", m_objetivo.Get() ? m_objetivo.Get()->GetNombre() : "-");
    if (m_pBicho) m_pBicho->ClearObjetoEnUso();
    return OP_SIGUIENTE;
}

int32_t G::OpEnfundaArma() {
    // Orders the holstering but does not wait for it. The programs put EsperaDisparador after this
    // op, so that the posture change which follows starts with the weapon at rest.
    if (m_pDisparo && IsArmaDesenfundada(m_pDisparo)) {
        Orden("enfunda el arma");
        EnfundaArma(m_pDisparo);
    }
    return OP_SIGUIENTE;
}

int32_t G::OpCambiaPostura() {
    return CambiarPostura(m_modoPostura, nullptr) ? OP_SIGUIENTE : OP_FALLA;
}

// Takes both mode and object from the position to be occupied, where OpCambiaPostura uses the
// order's own mode and no object.
int32_t G::OpCambiaPosturaPos() {
    if (!m_pPosicion) return OP_FALLA;
    return CambiarPostura(m_pPosicion->modoPostura, m_pPosicion->objetoTransfer) ? OP_SIGUIENTE : OP_FALLA;
}

int32_t G::OpCambiaPosturaTr() {
    return CambiarPostura(m_modoPostura, m_pObjeto) ? OP_SIGUIENTE : OP_FALLA;
}

// Sets the posture at once instead of requesting it: SetModo leaves no change to confirm, and
// programs 10 and 16 go on without a posture wait.
int32_t G::OpCambiaPosASaco() {
    if (m_pPostura) m_pPostura->SetModo(m_modoPostura, m_pObjeto);
    const int32_t codigo = CEstadoAnimacionUnidad::GetPosturaMotor(m_modoPostura);
    Orden("postura %d de golpe (codigo %d)", m_modoPostura, codigo);
    if (CMotor* m = GetMotor()) m->StartAccionConObjeto(codigo, reinterpret_cast<intptr_t>(m_pObjeto));
    return OP_SIGUIENTE;
}

int32_t G::OpSalDeVentana() {
    return CambiarPostura(1, nullptr) ? OP_SIGUIENTE : OP_FALLA;
}

// Orders the unit out of a special posture. GM_SALIENDO_POSTURA tells OpEsperaFSTChungo that there
// is an exit to wait for, so it is taken back for the codes below that need none. A unit that
// cannot be asked counts as code 1, one of those.
int32_t G::OpSalDeFSTChungo() {
    m_flags |= GM_SALIENDO_POSTURA;
    const int32_t codigo = m_pBicho ? m_pBicho->GetPostura() : 1;
    CMotor* m = GetMotor();
    switch (codigo) {
    case 1:
    case 5:
    case 6:
    case 11:
    case 12:
    case 16:
    case 17:
    case 18:
    case 24:
    case 26:
    case 27:
    case 28:
    case 29:
    case 38:
    case 46:
        m_flags &= ~GM_SALIENDO_POSTURA;
        return OP_SIGUIENTE;
    case 8:
    case 9:
    case 10:
    case 15:
    case 21:
    case 23:
    case 34:
    case 41:
    case 42:
        // The flag stays set without an engine order, so the next op still waits until the engine
        // has finished.
        return OP_SIGUIENTE; // the engine leaves by itself
    case 13:
        Orden("deja la pared");
        if (m) m->StopPegadoPared();
        return OP_SIGUIENTE;
    case 2:
    case 14: // the same ladder posture under its other number
        Orden("deja la escala");
        if (m) m->StopEscala();
        return OP_SIGUIENTE;
    default:
        Orden("no sale de la postura %d", codigo);
        return OP_FALLA;
    }
}

// Asks the path tool for a way to m_pos in m_pSector with the order's settings. RequestCamino
// answers 0 when it accepts; the result here is turned round, so true means the walk has begun.
bool G::PideCamino(int32_t /*intentos*/) {
    if (!m_pPathTool) return false;
    Orden("camino a (%.1f, %.1f, %.1f)", double(m_pos[0]), double(m_pos[1]), double(m_pos[2]));
    return m_pPathTool->RequestCamino(m_pSector, m_pos, m_distancia, m_tipoMovimiento, m_correr,
                                      uint32_t(m_peticion), float(m_opcionCamino), m_byteCamino) == 0;
}

int32_t G::OpVeADescPos() {
    return PideCamino() ? OP_SIGUIENTE : OP_FALLA;
}

// Moves the target to a place the unit is permitted to stand on before asking for the way. The
// change is kept in m_pos and m_pSector, so a later VeADescPos in the same program goes to the
// adjusted place too.
int32_t G::OpVeAAndar() {
    if (!m_pBicho) return OP_FALLA;
    CSector* sector = nullptr;
    CPunto3D punto{};
    if (!GetPosicionPermitida({m_pos[0], m_pos[1], m_pos[2]}, m_pSector, m_pBicho, &sector, &punto, 0, 0))
        return OP_FALLA;
    m_pos[0] = punto.x, m_pos[1] = punto.y, m_pos[2] = punto.z;
    m_pSector = sector;
    return PideCamino() ? OP_SIGUIENTE : OP_FALLA;
}

int32_t G::OpVeANadar() {
    CSector* orilla = nullptr;
    CPunto3D entrada{};
    uint32_t rumbo = 0;
    if (!m_pSector || !GetPuntoEntradaAgua({m_pos[0], m_pos[1], m_pos[2]}, m_pSector, &orilla, &entrada, &rumbo) ||
        !orilla) {
        Orden("sin punto de entrada al agua");
        return OP_FALLA;
    }
    // The walk goes to the shore point; the target place stays the point in the water, where the swim
    // that follows the dive takes the creature.
    m_rumbo = rumbo;
    // PideCamino reads its goal from m_pos and m_pSector, so the shore point is lent to them for
    // the request and the place in the water put back afterwards, whether or not the request was
    // accepted.
    const float destino[3] = {m_pos[0], m_pos[1], m_pos[2]};
    CSector* sectorDestino = m_pSector;
    m_pos[0] = entrada.x, m_pos[1] = entrada.y, m_pos[2] = entrada.z;
    m_pSector = orilla;
    const bool pedido = PideCamino();
    m_pos[0] = destino[0], m_pos[1] = destino[1], m_pos[2] = destino[2];
    m_pSector = sectorDestino;
    return pedido ? OP_SIGUIENTE : OP_FALLA;
}

// Starts the swim from the unit's present place and heading, which is why the program turns it
// towards the water first. Without an engine nothing happens here and the EsperaMotor after it
// fails.
int32_t G::OpZambullete() {
    if (CMotor* m = GetMotor(); m && m_pBicho) {
        Orden("se tira al agua");
        m->StartNadar(reinterpret_cast<intptr_t>(m_pBicho->GetPosicion()),
                      reinterpret_cast<intptr_t>(m_pBicho->GetSector()), intptr_t(m_pBicho->GetAngulo()));
    }
    return OP_SIGUIENTE;
}

int32_t G::OpSalDelAgua() {
    if (CMotor* m = GetMotor()) {
        Orden("sale del agua");
        // The posture mode of the order picks the engine call: mode 4 ends the swim with
        // StopNadar, the others with StopEspecial.
        if (m_modoPostura == 4)
            m->StopNadar();
        else
            m->StopEspecial();
    }
    return OP_SIGUIENTE;
}

int32_t G::OpTeleport() {
    if (!m_pBicho) return OP_FALLA;
    Orden("teletransporte a (%.1f, %.1f, %.1f)", double(m_pos[0]), double(m_pos[1]), double(m_pos[2]));
    // The scenario is looked up from the target sector, so the two arguments of the jump always
    // agree.
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(m_pSector);
    return m_pBicho->Teletransporta(m_pos, m_rumbo, escenario, m_pSector, 1) ? OP_SIGUIENTE : OP_FALLA;
}

// Hands the resolver a full copy of the order's settings. The resolver finds the place from which
// the target is handled and walks there; Ir answers 0 when it has accepted. The SigueBicho row of
// the op table runs this same handler.
int32_t G::OpVeAPuntoManejo() {
    CResolutorDestino::CPeticion p;
    p.objetivo = m_objetivo.Get();
    p.modo = m_modoResolutor;
    p.distancia = m_distancia;
    p.tipoMovimiento = m_tipoMovimiento;
    p.correr = m_correr;
    p.opcionCamino = m_opcionCamino;
    p.byteCamino = m_byteCamino;
    p.peticion = m_peticion;
    Orden("va al punto de manejo de %s (modo %d)", p.objetivo ? p.objetivo->GetNombre() : "-", p.modo);
    return m_resolutor.Ir(p) == 0 ? OP_SIGUIENTE : OP_FALLA;
}

// Here m_rumbo is a heading to face, while OpGiraEnHabitaculo passes the same field as an amount
// to turn by.
int32_t G::OpGira() {
    Orden("gira a %u", m_rumbo);
    if (CMotor* m = GetMotor()) m->Girar(uint32_t(m_rumbo), m_parametroGiro);
    return OP_SIGUIENTE;
}

int32_t G::OpGiraHaciaPos() {
    if (!m_pBicho) return OP_FALLA;
    const float* p = m_pBicho->GetPosicion();
    // The heading runs from the unit to the target place in the ground plane; height plays no
    // part. When both are at the same x and y, atan2 gives 0, so the unit turns to heading 0.
    const uint32_t rumbo = AnguloDesdeRadianes(std::atan2(m_pos[1] - p[1], m_pos[0] - p[0]));
    Orden("gira hacia el destino (%u)", rumbo);
    if (CMotor* m = GetMotor()) m->Girar(uint32_t(rumbo), m_parametroGiro);
    return OP_SIGUIENTE;
}

int32_t G::OpGiraEnHabitaculo() {
    Orden("gira %u en el habitaculo", m_rumbo);
    if (CMotor* m = GetMotor()) m->GirarRelativo(intptr_t(m_rumbo), m_parametroGiro);
    return OP_SIGUIENTE;
}

// Fails when the position is taken. Programs 8 and 9 ask this before they move the unit, so a
// refusal leaves it where it was.
int32_t G::OpReservaPosicion() {
    const bool libre = ReservaPosicion(m_pBicho, m_pPosicion);
    Orden("reserva la posicion %s: %s", m_pPosicion ? m_pPosicion->GetNombre() : "-",
          libre ? "libre" : "ocupada");
    return libre ? OP_SIGUIENTE : OP_FALLA;
}

int32_t G::OpOcupaPosicion() {
    Orden("ocupa la posicion %s", m_pPosicion ? m_pPosicion->GetNombre() : "-");
    OcupaPosicion(m_pBicho, m_pPosicion);
    return OP_SIGUIENTE;
}

// Holding no position is fine here, which lets a program start with this op whatever the unit was
// doing. OpLiberaPosicionCF is the form that fails in that case.
int32_t G::OpLiberaPosicion() {
    if (GetPosicionDeBicho(m_pBicho)) {
        Orden("libera su posicion");
        ReleaseAtril(m_pBicho);
    }
    return OP_SIGUIENTE;
}

int32_t G::OpLiberaPosicionCF() {
    if (!GetPosicionDeBicho(m_pBicho)) return OP_FALLA;
    return OpLiberaPosicion();
}

// Moves the unit from the surface to the scenario below. A unit already diving, a sector with no
// dive destination (-1) or a place without floor is refused, and nothing is moved before those
// tests have passed.
int32_t G::OpSumerge() {
    if (!m_pBicho || m_pBicho->GetPostura() == POSTURA_BUCEANDO) return OP_FALLA;
    CMundo* mundo = GetMundo();
    CMotor* motor = GetMotor();
    const int32_t destino = mundo ? mundo->GetDestinoBuceo(m_pBicho->GetSector()) : -1;
    if (destino == -1 || !motor) return OP_FALLA;
    const CGestorDescEscenarios* descripciones = mundo->GetDescEscenarios();
    const float* p = m_pBicho->GetPosicion();
    // The unit keeps its x and y, and the height starts from the top of the destination scenario,
    // so the floor is looked for from above. Without descriptions its present height is used.
    float lugar[3] = {p[0], p[1], descripciones ? descripciones->GetAlturaMaxima(destino) : p[2]};
    if (!motor->GetSectorSuelo(reinterpret_cast<intptr_t>(lugar), destino)) return OP_FALLA;
    Orden("bucea hacia el escenario %d", destino);
    motor->ColocaEnSuelo(reinterpret_cast<intptr_t>(lugar), destino, 0);
    // Reports the program fulfilled straight from here, so the Cumple op that follows in the list
    // does not run.
    return OP_CUMPLE;
}

// The way back up from OpSumerge, for a diving unit only. The destination is found from its
// scenario, not its sector, and the place must have a water sector there.
int32_t G::OpEmerge() {
    if (!m_pBicho || m_pBicho->GetPostura() != POSTURA_BUCEANDO) return OP_FALLA;
    CMundo* mundo = GetMundo();
    CMotor* motor = GetMotor();
    const int32_t destino = mundo ? mundo->GetDestinoSalidaBuceo(m_pBicho->GetEscenario()) : -1;
    if (destino == -1 || !motor) return OP_FALLA;
    const intptr_t lugar = reinterpret_cast<intptr_t>(m_pBicho->GetPosicion());
    if (!motor->GetSectorAgua(lugar, destino)) return OP_FALLA;
    Orden("sale a la superficie en el escenario %d", destino);
    motor->ColocaEnAgua(lugar, destino);
    return OP_CUMPLE;
}

// Asks the path tool for a braked stop. Program 18 runs this and then waits for the tool to report
// its end.
int32_t G::OpFrena() {
    Orden("frena el camino");
    if (m_pPathTool) m_pPathTool->Frena();
    ResetPostura();
    return OP_SIGUIENTE;
}

int32_t G::OpFrenaPuntoManejo() {
    Orden("frena el camino al punto de manejo");
    m_resolutor.Frena();
    ResetPostura();
    return OP_SIGUIENTE;
}

int32_t G::OpEsperaSecTr() {
    // No sequence was started, so there is nothing to wait for.
    if (!(m_flags & GM_SECUENCIA)) return OP_SIGUIENTE;
    // Frames count from 0: a sequence of 30 frames is over at frame 29.
    if (m_pBicho && m_pBicho->EstaEnFrame(m_animacion, m_pBicho->GetNumFrames(m_animacion) - 1)) {
        Orden("secuencia %d acabada", m_animacion);
        return OP_SIGUIENTE;
    }
    // The old value decides and the lowered one is stored. From 2 the op waits at 2 and at 1 and
    // fails at 0. The unsigned subtraction lets any loaded value wrap without signed overflow.
    const int32_t n = m_contador;
    m_contador = int32_t(uint32_t(n) - 1u);
    if (n > 0) return OP_ESPERA;
    Orden("la secuencia %d no llega a su ultimo cuadro", m_animacion);
    ParaSecuenciaYUso();
    return OP_FALLA;
}

// Waits for the walk that OpPasaPrimerTr began. An idle resolver reports the same state as a
// failed one, so a walk that is no longer under way fails as well and drops the use.
int32_t G::OpEsperaLlegaATr() {
    const int32_t r = PorEstado(m_resolutor.GetEstado(), RESOLUTOR_ANDANDO, RESOLUTOR_LLEGADO);
    if (r == OP_FALLA) OlvidaUso();
    return r;
}

int32_t G::OpEsperaAtraviesaTr() {
    const int32_t r = PorEstado(EstadoMotor(), ESTADO_MOTOR_MOVIENDOSE, ESTADO_MOTOR_LLEGADO);
    if (r == OP_FALLA) OlvidaUso();
    return r;
}

int32_t G::OpEsperaTiempo() {
    // A counter of 3 waits at 3, 2 and 1 and passes on the fourth call, at 0.
    const int32_t n = m_contador;
    m_contador = int32_t(uint32_t(n) - 1u); // a loaded counter may be anything: wrap, never overflow
    return n == 0 ? OP_SIGUIENTE : OP_ESPERA;
}

// Lines the posture record up with the unit before reporting success, so the next order starts
// from the posture it really has.
int32_t G::OpCumple() {
    ResetPostura();
    return OP_CUMPLE;
}

int32_t G::OpEsperaMotor() {
    return PorEstado(EstadoMotor(), ESTADO_MOTOR_MOVIENDOSE, ESTADO_MOTOR_LLEGADO);
}

int32_t G::OpEsperaFSTChungo() {
    if (!(m_flags & GM_SALIENDO_POSTURA)) return OP_SIGUIENTE;
    const int32_t r = OpEsperaMotor();
    // Arrival and failure both clear the flag, so a later wait does not take an old exit for a new
    // one.
    if (r != OP_ESPERA) m_flags &= ~GM_SALIENDO_POSTURA;
    return r;
}

int32_t G::OpEsperaPostura() {
    return EsperaPostura(false);
}

int32_t G::OpEsperaPosturaSF() {
    return EsperaPostura(true);
}

int32_t G::OpEsperaDisparador() {
    if (!m_pDisparo) return OP_SIGUIENTE;
    const int32_t e = GetEstadoDisparo(m_pDisparo);
    if (e > 7) return OP_FALLA;
    // Weapon states 1, 3 and 5 are waited out. The others up to 7 let the program go on, as does a
    // unit without a weapon record; anything above 7 fails.
    return e == 1 || e == 3 || e == 5 ? OP_ESPERA : OP_SIGUIENTE;
}

// Keeps the unit behind a moving target by asking for a new way at intervals. It returns either
// wait or failure, not next, so program 21 follows until it is stopped, braked or fails.
int32_t G::OpPegateACulo() {
    const int32_t n = m_contador;
    m_contador = int32_t(uint32_t(n) - 1u); // a loaded counter may be anything: wrap, never overflow
    if (n != 0) return OP_ESPERA;
    // After a new plan the counter runs 6, 5, 4, 3, 2, 1 and plans again at 0, which is once in
    // seven calls.
    m_contador = 6;
    CBicho* o = m_objetivo.Get();
    if (!o) return OP_FALLA;
    // The point 25 units behind the target, or where a walk from the target towards it stops.
    const double h = double(o->GetAngulo()) * (2.0 * M_PI / 4294967296.0);
    const float* po = o->GetPosicion();
    // Angles use the full 32 bits for one turn. A target at (100, 100) with angle 1073741824, a
    // quarter turn, gives h = pi/2, so the point behind it is (100, 75).
    float punto[3] = {po[0] - 25.0f * float(std::cos(h)), po[1] - 25.0f * float(std::sin(h)), po[2]};
    CSector* sector = nullptr;
    CMundo* mundo = GetMundo();
    if (const CEscenario* escenario = mundo ? mundo->GetEscenario(o->GetEscenario()) : nullptr) {
        const CPunto3D detras{punto[0], punto[1], punto[2]};
        CPunto3D parada = detras;
        escenario->TestMovimientoTipo({po[0], po[1], po[2]}, detras, o->GetSector(), m_tipoMovimiento,
                                      &sector, &parada, nullptr, o);
        punto[0] = parada.x, punto[1] = parada.y, punto[2] = parada.z;
    }
    // No sector came from the test, or there was no scenario to test in: the target's own place is
    // used instead.
    if (!sector) {
        for (int i = 0; i < 3; i++)
            punto[i] = po[i];
        sector = o->GetSector();
    }
    // The target has not moved or turned, so the walk under way already leads to the right point
    // and a new request is spared. The exact comparison works because the same input gives the
    // same floats.
    if (punto[0] == m_pos[0] && punto[1] == m_pos[1] && punto[2] == m_pos[2] && sector == m_pSector)
        return OP_ESPERA;
    for (int i = 0; i < 3; i++)
        m_pos[i] = punto[i];
    m_pSector = sector;
    CMotor* mo = o->GetMotor();
    // The follower takes its pace from the target's engine; a target without one gives 0.
    m_correr = mo && mo->IsAndandoA() ? 1 : 0;
    // The distance setting is an eighth of the way left, so it shrinks as the unit closes in: a
    // way of 80 gives 10.
    m_distancia = GetDistanciaCamino(m_pos, m_pSector, m_tipoMovimiento, m_peticion) * 0.125f;
    return PideCamino() ? OP_ESPERA : OP_FALLA;
}

int32_t G::OpEsperaPathTool() {
    if (!m_pPathTool) return OP_FALLA;
    switch (m_pPathTool->GetEstado()) {
    case PATHTOOL_MOVIENDO:
        return OP_ESPERA;
    case PATHTOOL_LLEGADO:
        return OP_SIGUIENTE;
    case PATHTOOL_RUTA_ABANDONADA:
        // An abandoned route is asked for again with the same goal and settings, and the program
        // fails only if the new request is refused.
        return PideCamino() ? OP_ESPERA : OP_FALLA;
    default:
        return OP_FALLA;
    }
}

int32_t G::OpEsperaPathToolVer() {
    const int32_t r = OpEsperaPathTool();
    // Arrival and failure are passed on as they are; the sight test is for a walk still under way.
    if (r != OP_ESPERA || !m_pBicho || !m_pPathTool) return r;
    // On a ladder, or in a posture the unit does not know, the walk goes on to the end.
    const int32_t postura = m_pBicho->GetPostura();
    if (postura == 2 || postura == 14 || postura == 15) return r;
    if (!VePuntoBicho(m_pBicho, m_pos, m_pSector)) return r;
    Orden("ve el destino: para el camino");
    // The walk is cut short and the op reports next as if it had arrived. Program 3 then turns the
    // unit to face the place it has seen.
    m_pPathTool->Stop();
    return OP_SIGUIENTE;
}

int32_t G::OpEsperaPuntoManejo() {
    return PorEstado(m_resolutor.GetEstado(), RESOLUTOR_ANDANDO, RESOLUTOR_LLEGADO);
}

// ---- Reactions ----------------------------------------------------------------------------------------

void G::Aborta() {
    ParaSecuencia();
    OlvidaUso();
    CargaPrograma(0);
}

void G::ParaSecuenciaYUso() {
    ParaSecuencia();
    OlvidaUso();
}

// A sequence is not resumed after a pause. The counter moves one op on, past the wait, so the
// program continues after it.
void G::PausaSecuencia() {
    ParaSecuencia();
    // GM_PC covers the lowest bits, so adding 1 to the flags adds 1 to the counter. The mask keeps
    // a carry out of the other flags.
    m_flags = (m_flags & ~GM_PC) | ((m_flags + 1) & GM_PC);
}

void G::StopLlegaATr() {
    m_resolutor.Stop();
    ResetPostura();
    OlvidaUso();
}

// A brake does not end a resolver walk on the spot: program 19 replaces the present one, asks the
// resolver to brake and waits for it. FrenaAPrograma18 does the same for a path tool walk.
void G::FrenaAPrograma19() {
    ParaSecuencia();
    OlvidaUso();
    CargaPrograma(19);
}

void G::FrenaAPrograma18() {
    ParaSecuencia();
    OlvidaUso();
    CargaPrograma(18);
}

void G::StopAtraviesaTr() {
    StopMotor();
    OlvidaUso();
}

void G::StopMotor() {
    if (CMotor* m = GetMotor()) {
        Orden("para el motor");
        m->Stop();
    }
}

void G::PausaMotor() {
    if (CMotor* m = GetMotor()) {
        Orden("pausa el motor");
        m->Pausa();
    }
}

void G::ReanudaMotor() {
    if (CMotor* m = GetMotor()) {
        Orden("reanuda el motor");
        m->Reanuda();
    }
}

// The posture being taken is confirmed although the engine was cut short, so the record does not
// stay halfway between two modes.
void G::StopPostura() {
    StopMotor();
    ConfirmaPostura();
}

void G::PausaPostura() {
    PausaMotor();
    // Confirmed at the pause already, not when the engine arrives, so the record holds a settled
    // mode for as long as the pause lasts.
    ConfirmaPostura();
}

void G::StopDisparador() {
    if (!m_pDisparo) return;
    Orden("para el arma");
    StopDisparo(m_pDisparo);
}

void G::PausaDisparador() {
    if (!m_pDisparo) return;
    Orden("arma en reposo");
    SetReposoDisparo(m_pDisparo);
}

// Stops the walk outright, unlike OpFrena, which brakes it. The posture record is then lined up
// with the unit, as the program will not reach its Cumple op.
void G::StopPathTool() {
    Orden("para el camino");
    if (m_pPathTool) m_pPathTool->Stop();
    ResetPostura();
}

void G::StopResolutor() {
    Orden("para el camino al punto de manejo");
    m_resolutor.Stop();
    ResetPostura();
}
