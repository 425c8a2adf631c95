// The movement manager's life cycle, program starters, control, tick, footstep noise and saved form.
#include "Juego/Movimiento/CGestorMovimiento.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CSeguidorPatrulla.h"
#include "Juego/Movimiento/CSonidosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Contratos/MovimientoUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <new>

// Drives a unit's movement as numbered programs, each a list of operations looked up in
// s_programas and run through the handlers in s_ops. A starter stores its goal in the members,
// loads a program and runs its first step at once; Update then carries it on tick by tick. m_flags
// packs the position in the program together with the status and marker bits, so control, status
// queries and saving all work from that one word. Init builds the path tool and the optional
// patrol follower, and SetBicho must come after it, because Init resets the bound unit.
CGestorMovimiento::CGestorMovimiento() {
    // Reset leaves these four pointers alone, so they need a first value here; clearing the owned
    // ones inside Reset would lose objects that still have to be released.
    m_pPathTool = nullptr;
    m_pPatrulla = nullptr;
    m_pPostura = nullptr;
    m_pSonidos = nullptr;
    Reset();
}

CGestorMovimiento::~CGestorMovimiento() {
    Free();
}

// Forgets state without releasing anything: the noise pointer is dropped, not ended, and the path
// tool and patrol follower are not touched. Whoever holds live resources has to call Free first,
// as Init and Serialize do.
void CGestorMovimiento::Reset() {
    m_pBicho = nullptr;
    m_pDisparo = nullptr;
    m_pRuido = nullptr;
    m_cola.clear();
    m_flags = 0;
    m_programa = 0;
    m_radioRuido = 0.0f;
    m_opcionCamino = 0;
    m_bInicializado = 0;
    m_reservado = 0;
    m_bSilencioso = 0;
    // Holds back the creation of a footstep source until the second UpdateRuido after a reset.
    m_bPrimerTick = 1;
    m_peticionPermanente = 0;
    m_objetivo.Clear();
    m_pObjeto = nullptr;
    m_pPosicion = nullptr;
    m_tipoMovimiento = m_peticion = m_parametroGiro = 0;
    m_pos[0] = m_pos[1] = m_pos[2] = 0.0f;
    m_pSector = nullptr;
    m_rumbo = 0;
    m_distancia = 0.0f;
    m_modoPostura = 0;
    m_correr = m_byteCamino = 0;
    m_modoResolutor = 0;
    m_palabraReservada = 0;
    m_contador = 0;
    m_animacion = 0;
    m_resolutor.Unbind();
    m_resolutor.Reset();
}

void CGestorMovimiento::FreeNavegacion() {
    delete m_pPatrulla;
    m_pPatrulla = nullptr;
    // The tool goes back through DestroyPathTool, the counterpart of CreatePathTool, and not
    // through a plain delete like the follower.
    DestroyPathTool(&m_pPathTool);
}

void CGestorMovimiento::FreeTodo() {
    // Does nothing unless Init or a load finished, so a half-built navigation must be released
    // with FreeNavegacion directly.
    if (!m_bInicializado) return;
    m_cola.clear();
    FreeNavegacion();
    m_bInicializado = 0;
}

// Can be called repeatedly and on a manager that was never initialised. It keeps the bound unit
// and the program fields; only Reset clears those.
void CGestorMovimiento::Free() {
    FreeTodo();
    if (m_pRuido) EndRuido();
    m_objetivo.Clear();
    // Repeated here because FreeTodo returns before its own clear when the manager is not
    // initialised.
    m_cola.clear();
    m_resolutor.Unbind();
}

// Rebuilds the manager from its configuration node and returns 0 on success. A null node is
// accepted and simply gives no patrol follower. Anything set earlier, the unit included, is lost,
// except the pointers that Reset leaves alone.
int32_t CGestorMovimiento::Init(const CNodoEtiqueta* nodo) {
    Free();
    Reset();
    const CNodoEtiqueta* patrulla = nodo ? nodo->GetHijo("PATRULLAJE") : nullptr;
    // A PATRULLAJE node holding a NO_EXISTE child counts as having no patrol at all.
    if (patrulla && patrulla->GetHijo("NO_EXISTE")) patrulla = nullptr;
    int32_t r = CreatePathTool(&m_pPathTool);
    if (r == 0) r = m_pPathTool->Init();
    if (r == 0 && patrulla) {
        m_pPatrulla = new (std::nothrow) CSeguidorPatrulla;
        r = m_pPatrulla ? m_pPatrulla->Load(patrulla) : 1;
    }
    if (r != 0) {
        // m_bInicializado is still 0 here, so a later Free would skip these objects; they have to
        // go now.
        FreeNavegacion();
        return r;
    }
    m_bInicializado = 1;
    return 0;
}

// Ties the unit to the path tool, the follower and the resolver. The first error is returned and
// stops the resolver from being bound, but m_pBicho and the follower keep the new unit even then.
int32_t CGestorMovimiento::SetBicho(CBicho* bicho) {
    m_pBicho = bicho;
    int32_t r = m_pPathTool ? m_pPathTool->SetBicho(bicho) : 0;
    if (m_pPatrulla) {
        m_pPatrulla->SetBicho(bicho);
        m_pPatrulla->SetGestor(this);
    }
    if (r == 0) r = m_resolutor.SetBicho(bicho);
    if (r == 0) m_resolutor.SetPathTool(m_pPathTool);
    return r;
}

// Undoes SetBicho in the parts that hold the unit, then drops the pointer. The tool and follower
// stay alive, so another unit can be bound without a new Init.
void CGestorMovimiento::ClearBicho() {
    if (!m_pBicho) return;
    if (m_pPatrulla) {
        m_pPatrulla->SetBicho(nullptr);
        m_pPatrulla->SetGestor(nullptr);
    }
    if (m_pPathTool) m_pPathTool->ClearBicho();
    m_resolutor.ClearLigado();
    m_pBicho = nullptr;
}

CMotor* CGestorMovimiento::GetMotor() const {
    return m_pBicho ? m_pBicho->GetMotor() : nullptr;
}

void CGestorMovimiento::Orden(const char* formato, ...) const {
    // Longer messages are cut to 199 characters plus the terminator; vsnprintf never writes past
    // the buffer.
    char texto[200];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    plat::Traza("GMOV %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", texto);
}

// ---- Status and the interpreter --------------------------------------------------------------------

int32_t CGestorMovimiento::GetEstado() const {
    if (m_flags & GM_EN_MARCHA) return GESTOR_EN_MARCHA;
    if (m_flags & GM_CUMPLIDO) return GESTOR_CUMPLIDO;
    if (m_flags & GM_FALLADO) return GESTOR_FALLADO;
    if (m_flags & GM_FIN5) return GESTOR_TERMINADO;
    return GESTOR_PARADO;
}

// Anything not running may be interrupted. While running, program 15, the one RunCambiarPosturaTr
// starts, and the stretch marked GM_SALIENDO_POSTURA must be allowed to finish.
bool CGestorMovimiento::IsInterrumpible() const {
    if (GetEstado() != GESTOR_EN_MARCHA) return true;
    return m_programa != 15 && !(m_flags & GM_SALIENDO_POSTURA);
}

// Turns program and position into an index for s_ops. A bad program number or a position past the
// end gives 0, so callers can index the table without a check: in a program of 3 operations,
// positions 0 to 2 are looked up and 3 gives entry 0.
int32_t CGestorMovimiento::GetIndiceOp() const {
    const uint32_t pc = m_flags & GM_PC;
    if (m_programa < 0 || m_programa >= NUM_PROGRAMAS || int32_t(pc) >= GetLongitudPrograma(m_programa))
        return 0;
    return s_programas[m_programa][pc];
}

bool CGestorMovimiento::IsOpDeMarcha() const {
    return s_ops[GetIndiceOp()].deMarcha != 0;
}

// Runs operations back to back until one does not ask for the next. Several short operations can
// therefore finish within a single tick, and a manager that is not running falls straight through
// with its flags unchanged.
uint32_t CGestorMovimiento::Paso() {
    uint32_t r = 0;
    while (m_flags & GM_EN_MARCHA) {
        // Taken off before the handler runs and put back only by its result, so an operation that
        // ends the program leaves no running bit behind.
        m_flags &= ~GM_EN_MARCHA;
        const int32_t resultado = (this->*s_ops[GetIndiceOp()].manejador)();
        if (resultado == OP_SIGUIENTE) {
            // The position sits in the low bits of m_flags, so adding 1 moves to the next
            // operation and leaves the marker bits as they are.
            m_flags = (m_flags + 1) | GM_EN_MARCHA;
            continue;
        }
        // Waiting restores the running bit without moving the position, so the next Paso calls the
        // same operation again.
        if (resultado == OP_ESPERA)
            r = GM_EN_MARCHA;
        else if (resultado == OP_CUMPLE)
            r = GM_CUMPLIDO;
        else if (resultado == OP_FALLA)
            r = GM_FALLADO;
        else
            m_flags |= GM_FIN5;
        break;
    }
    m_flags |= r;
    return m_flags;
}

// Stops the unit's animation only when GM_SECUENCIA says a sequence is under way, so starting a
// program does not cut off other animations.
void CGestorMovimiento::ParaSecuencia() {
    if (!(m_flags & GM_SECUENCIA)) return;
    Orden("para la secuencia");
    if (m_pBicho) m_pBicho->StopAnimacion();
    m_flags &= ~GM_SECUENCIA;
}

void CGestorMovimiento::OlvidaUso() {
    if (m_pBicho) m_pBicho->ClearObjetoEnUso();
    m_cola.clear();
}

// Keeps only the 16 middle bits of the flags. The low byte goes to 0, which puts the position at
// the first operation, and the high byte loses the previous status: 0x00012305 becomes 0x00012300
// before the running bit is added.
void CGestorMovimiento::CargaPrograma(int32_t programa) {
    m_programa = programa;
    m_flags = (m_flags & 0x00FFFF00u) | GM_EN_MARCHA;
}

// Clears away what the previous program left before loading the new one. It empties m_cola, so
// transitions meant for the new program can only be queued after this call.
void CGestorMovimiento::Preludio(int32_t programa) {
    ParaSecuencia();
    OlvidaUso();
    CargaPrograma(programa);
}

// Goal members must be set before this call, since Paso may use them immediately. The program
// number is not checked here, unlike in SetPrograma.
void CGestorMovimiento::Arranca(int32_t programa) {
    Orden("programa %d", programa);
    Preludio(programa);
    // Starters overwrite m_peticion with their own value, so the permanent bits are merged in
    // again before the first step.
    m_peticion |= m_peticionPermanente;
    Paso();
}

// Loads a program without stepping it; its first operation runs at the next Paso, normally from
// Update. Numbers out of range are ignored and the current program goes on.
void CGestorMovimiento::SetPrograma(int32_t programa) {
    if (programa < 0 || programa >= NUM_PROGRAMAS) return;
    Preludio(programa);
}

void CGestorMovimiento::SetObjetivo(CBicho* objetivo) {
    m_objetivo.Set(objetivo);
}

// ---- Starters ----------------------------------------------------------------------------------------

void CGestorMovimiento::SetIda(const float* pos, CSector* sector, float distancia, uint8_t correr,
                               int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento,
                               int32_t peticion) {
    for (int i = 0; i < 3; i++)
        m_pos[i] = pos[i];
    m_pSector = sector;
    m_distancia = distancia;
    m_correr = correr;
    m_modoPostura = modoPostura;
    m_byteCamino = byteCamino;
    m_tipoMovimiento = tipoMovimiento;
    m_peticion = peticion;
}

int32_t CGestorMovimiento::ArrancaIda(int32_t programa, const float* pos, CSector* sector, float distancia,
                                      uint8_t correr, int32_t modoPostura, uint8_t byteCamino,
                                      int32_t tipoMovimiento, int32_t peticion) {
    SetIda(pos, sector, distancia, correr, modoPostura, byteCamino, tipoMovimiento, peticion);
    Arranca(programa);
    return ResultadoArranque();
}

int32_t CGestorMovimiento::RunIrAPosicion(const float* pos, CSector* sector, float distancia, uint8_t correr,
                                          int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento,
                                          int32_t peticion) {
    return ArrancaIda(2, pos, sector, distancia, correr, modoPostura, byteCamino, tipoMovimiento, peticion);
}

int32_t CGestorMovimiento::RunIrAPosicionYVer(const float* pos, CSector* sector, float distancia,
                                              uint8_t correr, int32_t modoPostura, uint8_t byteCamino,
                                              int32_t tipoMovimiento, int32_t peticion) {
    // Program 3 would otherwise inherit the turn parameter of whichever turn was ordered last.
    m_parametroGiro = 0;
    return ArrancaIda(3, pos, sector, distancia, correr, modoPostura, byteCamino, tipoMovimiento, peticion);
}

int32_t CGestorMovimiento::RunIrAPosicionAndando(const float* pos, CSector* sector, float distancia,
                                                 uint8_t correr, int32_t modoPostura, uint8_t byteCamino,
                                                 int32_t tipoMovimiento, int32_t peticion) {
    return ArrancaIda(4, pos, sector, distancia, correr, modoPostura, byteCamino, tipoMovimiento, peticion);
}

int32_t CGestorMovimiento::RunIrAPosicionNadando(const float* pos, CSector* sector, float distancia,
                                                 uint8_t correr, int32_t modoPostura, uint8_t byteCamino,
                                                 int32_t tipoMovimiento, int32_t peticion) {
    m_parametroGiro = 0;
    return ArrancaIda(5, pos, sector, distancia, correr, modoPostura, byteCamino, tipoMovimiento, peticion);
}

int32_t CGestorMovimiento::RunIrYGirar(const float* pos, CSector* sector, uint32_t rumbo, float distancia,
                                       uint8_t correr, int32_t modoPostura, uint8_t byteCamino,
                                       int32_t tipoMovimiento, int32_t peticion) {
    m_rumbo = rumbo;
    m_parametroGiro = 0;
    return ArrancaIda(17, pos, sector, distancia, correr, modoPostura, byteCamino, tipoMovimiento, peticion);
}

int32_t CGestorMovimiento::RunIrAPuntoManejo(CBicho* objetivo, float distancia, uint8_t correr,
                                             int32_t modoPostura, int32_t modoResolutor,
                                             int32_t tipoMovimiento, int32_t peticion) {
    SetObjetivo(objetivo);
    m_distancia = distancia;
    m_correr = correr;
    m_modoPostura = modoPostura;
    m_modoResolutor = modoResolutor;
    m_tipoMovimiento = tipoMovimiento;
    m_peticion = peticion;
    m_byteCamino = 1;
    m_parametroGiro = 0;
    Arranca(6);
    return ResultadoArranque();
}

int32_t CGestorMovimiento::RunIrAPuntoManejoHabitaculo(CBicho* objetivo, float distancia, uint8_t correr,
                                                       int32_t modoPostura, int32_t tipoMovimiento,
                                                       int32_t peticion) {
    return RunIrAPuntoManejo(objetivo, distancia, correr, modoPostura, 4, tipoMovimiento, peticion);
}

int32_t CGestorMovimiento::RunAtravesarTr(CBicho* transicion, float distancia, uint8_t correr,
                                          int32_t modoPostura, uint8_t byteCamino, int32_t tipoMovimiento,
                                          int32_t peticion) {
    // Follows the steps of Arranca by hand because the transition has to enter the queue between
    // Preludio, which empties it, and Paso, which may already need it.
    m_distancia = distancia;
    m_correr = correr;
    m_modoPostura = modoPostura;
    m_byteCamino = byteCamino;
    m_tipoMovimiento = tipoMovimiento;
    m_peticion = peticion;
    m_modoResolutor = 2;
    Orden("programa 7");
    Preludio(7);
    if (transicion) m_cola.emplace_back().Set(transicion);
    m_peticion |= m_peticionPermanente;
    Paso();
    return ResultadoArranque();
}

// Adds one more transition to the current queue. True means the program has already failed, not
// that the object was refused: the entry is queued either way, and the next starter discards it.
bool CGestorMovimiento::AddTr(CBicho* transicion) {
    if (transicion) m_cola.emplace_back().Set(transicion);
    return GetEstado() == GESTOR_FALLADO;
}

int32_t CGestorMovimiento::RunPegarseACulo(CBicho* objetivo, int32_t tipoMovimiento, int32_t peticion) {
    SetObjetivo(objetivo);
    m_tipoMovimiento = tipoMovimiento;
    m_peticion = peticion;
    // The target's present position and sector become the goal; with no target, the old m_pos and
    // m_pSector remain.
    if (objetivo) {
        for (int i = 0; i < 3; i++)
            m_pos[i] = objetivo->GetPosicion()[i];
        m_pSector = objetivo->GetSector();
    }
    m_modoPostura = 0;
    m_correr = 0;
    m_byteCamino = 1;
    m_contador = 0;
    Arranca(21);
    return ResultadoArranque();
}

// Keeps a heading within 35 degrees either side of the direction opposite the vehicle's. With the
// vehicle at 0 the centre is 180 degrees; a request for 90 lies 90 below it, is cut to 35 below,
// and gives 145.
uint32_t CGestorMovimiento::LimitaRumbo(uint32_t rumbo, uint32_t rumboVehiculo) {
    // A full turn is 2^32 units, so half a turn is 2^31 and 35 degrees come to 417566264. The
    // 64-bit product avoids overflow before the division.
    constexpr int64_t kLimite = int64_t(35) * 2147483648LL / 180;
    const uint32_t base = rumboVehiculo + 0x80000000u;
    // The unsigned subtraction wraps and the cast makes it signed, which gives the short way round
    // even when the two headings lie on either side of zero.
    int64_t d = int32_t(rumbo - base);
    if (d > kLimite) d = kLimite;
    if (d < -kLimite) d = -kLimite;
    return base + uint32_t(int32_t(d));
}

namespace {
// A position that belongs to an object has its angle limited by that object's current heading, so
// the result changes as the object turns; a free position uses its angle as stored.
uint32_t RumboPosicion(const CPosicionEstrategica* p) {
    return p->objetoTransfer ? CGestorMovimiento::LimitaRumbo(p->angulo, p->objetoTransfer->GetAngulo())
                             : p->angulo;
}
} // namespace

int32_t CGestorMovimiento::RunOcuparPosicion(const COcuparPosicion& datos) {
    CPosicionEstrategica* p = datos.posicion;
    if (!p || !m_pBicho) return 1;
    const float* b = m_pBicho->GetPosicion();
    // An exact comparison: the unit counts as in place only with identical coordinates and the
    // same sector. The smallest difference sends it through program 8, which gets the walking
    // parameters, instead of program 9.
    const bool enSitio =
        b[0] == p->pos[0] && b[1] == p->pos[1] && b[2] == p->pos[2] && m_pBicho->GetSector() == p->sector;
    m_pPosicion = p;
    m_pObjeto = p->objetoTransfer;
    for (int i = 0; i < 3; i++)
        m_pos[i] = p->pos[i];
    m_pSector = p->sector;
    m_rumbo = RumboPosicion(p);
    if (enSitio) {
        m_parametroGiro = 0;
        Arranca(9);
    } else {
        m_distancia = datos.distancia;
        m_correr = datos.correr;
        m_modoPostura = datos.modoPostura;
        m_tipoMovimiento = datos.tipoMovimiento;
        m_peticion = datos.peticion;
        m_byteCamino = 0;
        Arranca(8);
    }
    return GetEstado() == GESTOR_FALLADO ? 1 : 0;
}

// Runs program 9 whatever the unit's distance from the position, so the walking members keep their
// old values.
int32_t CGestorMovimiento::RunOcuparPosicionSinIr(CPosicionEstrategica* posicion) {
    if (!posicion) return 1;
    m_pPosicion = posicion;
    m_pObjeto = posicion->objetoTransfer;
    for (int i = 0; i < 3; i++)
        m_pos[i] = posicion->pos[i];
    m_pSector = posicion->sector;
    m_rumbo = RumboPosicion(posicion);
    m_parametroGiro = 0;
    Arranca(9);
    return ResultadoArranque();
}

int32_t CGestorMovimiento::RunTeleportarAPosicion(CPosicionEstrategica* posicion) {
    if (!posicion) return 1;
    m_pPosicion = posicion;
    m_pObjeto = posicion->objetoTransfer;
    // The posture comes from the position itself here, not from the caller as in
    // RunOcuparPosicion.
    m_modoPostura = posicion->modoPostura;
    for (int i = 0; i < 3; i++)
        m_pos[i] = posicion->pos[i];
    m_pSector = posicion->sector;
    m_rumbo = RumboPosicion(posicion);
    Arranca(10);
    return ResultadoArranque();
}

int32_t CGestorMovimiento::RunLiberarPosicion() {
    Arranca(11);
    return ResultadoArranque();
}

uint32_t CGestorMovimiento::RunGirar(uint32_t rumbo, int32_t parametroGiro) {
    m_rumbo = rumbo;
    m_parametroGiro = parametroGiro;
    Arranca(12);
    return m_flags;
}

uint32_t CGestorMovimiento::RunGirarRelativo(uint32_t angulo, int32_t parametroGiro) {
    // The sum wraps at a full turn, which is what binary angles need: 315 degrees plus 90,
    // 0xE0000000 + 0x40000000, gives 0x20000000, or 45.
    return RunGirar((m_pBicho ? m_pBicho->GetAngulo() : 0) + angulo, parametroGiro);
}

uint32_t CGestorMovimiento::RunGirarHaciaPunto(const float* punto, int32_t parametroGiro) {
    const float* p = m_pBicho ? m_pBicho->GetPosicion() : m_pos;
    // Only x and y count, with zero along positive x: from (0, 0), a point at (0, 5) gives a
    // quarter turn. Height is ignored. With no unit bound, the stored m_pos serves as the origin.
    return RunGirar(AnguloDesdeRadianes(std::atan2(punto[1] - p[1], punto[0] - p[0])), parametroGiro);
}

void CGestorMovimiento::RunSalirDeVentanaYGirar(uint32_t angulo, int32_t parametroGiro) {
    m_rumbo = (m_pBicho ? m_pBicho->GetAngulo() : 0) + angulo;
    m_parametroGiro = parametroGiro;
    Arranca(13);
}

void CGestorMovimiento::RunGirarEnHabitaculo(uint32_t angulo, int32_t parametroGiro) {
    m_rumbo = (m_pBicho ? m_pBicho->GetAngulo() : 0) + angulo;
    m_parametroGiro = parametroGiro;
    Arranca(14);
}

uint32_t CGestorMovimiento::RunCambiarPosturaTr(int32_t modoPostura, CBicho* objeto) {
    m_modoPostura = modoPostura;
    m_pObjeto = objeto;
    Arranca(15);
    return m_flags;
}

uint32_t CGestorMovimiento::RunCambiarPosturaASaco(int32_t modoPostura, CBicho* objeto) {
    m_modoPostura = modoPostura;
    m_pObjeto = objeto;
    Arranca(16);
    return m_flags;
}

uint32_t CGestorMovimiento::RunEsperar(int32_t ticks) {
    m_contador = ticks;
    Arranca(20);
    return m_flags;
}

uint32_t CGestorMovimiento::RunSumergir() {
    Arranca(22);
    return m_flags;
}

uint32_t CGestorMovimiento::RunEmerger() {
    Arranca(23);
    return m_flags;
}

// ---- Control -----------------------------------------------------------------------------------------

void CGestorMovimiento::ReaccionActual(int columna) {
    const COp& op = s_ops[GetIndiceOp()];
    const Reaccion r = columna == 1   ? op.stop
                       : columna == 2 ? op.frena
                       : columna == 3 ? op.pausa
                                      : op.reanuda;
    (this->*r)();
}

void CGestorMovimiento::Stop() {
    if (m_flags & GM_PATRULLA) {
        // Cleared before the follower is told, so a Stop that came back into the manager would
        // take the ordinary path below. A patrolling manager does not load program 1 from here.
        m_flags &= ~GM_PATRULLA;
        Orden("para la patrulla");
        if (m_pPatrulla) m_pPatrulla->Stop();
        return;
    }
    const int32_t e = GetEstado();
    // GESTOR_PARADO is included because a paused program reads that way and its operation may
    // still need to wind down. A program that has ended gets no reaction.
    if (e == GESTOR_EN_MARCHA || e == GESTOR_PARADO) ReaccionActual(1);
    Arranca(1);
}

// Lets the operation brake in its own way and then steps the program, so the effect can show
// without waiting for the next tick. No new program is loaded, and a paused one is not stepped.
int32_t CGestorMovimiento::Frena() {
    Orden("frena (op %s)", s_ops[GetIndiceOp()].nombre);
    ReaccionActual(2);
    m_peticion |= m_peticionPermanente;
    Paso();
    return GetEstado() == GESTOR_FALLADO ? 1 : 0;
}

void CGestorMovimiento::Pause() {
    if (m_flags & GM_PATRULLA) {
        if (m_pPatrulla) m_pPatrulla->Stop();
        // The mark must survive the pause, because it is what makes Resume restart the follower
        // instead of a program.
        m_flags |= GM_PATRULLA;
        return;
    }
    const int32_t e = GetEstado();
    if (e == GESTOR_EN_MARCHA || e == GESTOR_PARADO) ReaccionActual(3);
    // Program and position are kept, so Resume continues at the same operation.
    m_flags &= ~GM_EN_MARCHA;
    Orden("pausa (op %s)", s_ops[GetIndiceOp()].nombre);
}

void CGestorMovimiento::Resume() {
    if (m_flags & GM_PATRULLA) {
        if (m_pPatrulla) m_pPatrulla->Start();
        return;
    }
    // Any of the top four flag bits blocks the resume, so a program that is still marked does not
    // get its resume reaction a second time.
    if ((m_flags & 0xF0000000u) != 0) return;
    ReaccionActual(4);
    m_flags |= GM_EN_MARCHA;
    Orden("reanuda (op %s)", s_ops[GetIndiceOp()].nombre);
}

// These four act on the current operation alone: they do not look at the patrol mark, and StopOp
// does not load program 1 as Stop does.
void CGestorMovimiento::StopOp() {
    ReaccionActual(1);
}
void CGestorMovimiento::FrenaOp() {
    ReaccionActual(2);
}
void CGestorMovimiento::PauseOp() {
    ReaccionActual(3);
    m_flags &= ~GM_EN_MARCHA;
}
void CGestorMovimiento::ResumeOp() {
    ReaccionActual(4);
}

// ---- Patrol and path queries ------------------------------------------------------------------------

void CGestorMovimiento::RunPatrulla() {
    if (!m_pPatrulla) return;
    Orden("patrulla");
    m_pPatrulla->Start();
    // From here on Stop, Pause and Resume are directed to the follower until Stop removes this
    // mark.
    m_flags |= GM_PATRULLA;
}

int32_t CGestorMovimiento::RunPatrullaRuta(void* ruta) {
    if (!m_pPatrulla) return 1;
    m_pPatrulla->Stop();
    const int32_t r = m_pPatrulla->SetRuta(ruta);
    if (r == 0) {
        Orden("patrulla por una ruta");
        m_pPatrulla->Start();
        m_flags |= GM_PATRULLA;
    }
    return r;
}

// Goes back to route 0 without starting to walk; it returns 1 when there is no follower or it has
// no routes.
int32_t CGestorMovimiento::ReiniciaPatrulla() {
    if (!HayRutaPatrulla()) return 1;
    return m_pPatrulla->SetRutaIndice(0);
}

int32_t CGestorMovimiento::RunPatrullaDefecto() {
    if (ReiniciaPatrulla() != 0) return 1;
    RunPatrulla();
    return 0;
}

void CGestorMovimiento::SetRutaPatrulla(void* ruta) {
    if (m_pPatrulla) m_pPatrulla->SetRuta(ruta);
}

void CGestorMovimiento::SetRutaPatrullaBicho(CBicho* bicho) {
    if (m_pPatrulla) m_pPatrulla->SetRutaBicho(bicho);
}

void CGestorMovimiento::SetRutaPatrullaIndice(int32_t indice) {
    // An index the follower rejects falls back to route 0.
    if (m_pPatrulla && m_pPatrulla->SetRutaIndice(indice) != 0) m_pPatrulla->SetRutaIndice(0);
}

bool CGestorMovimiento::HayRutaPatrulla() const {
    return m_pPatrulla && m_pPatrulla->HayRutas();
}

void CGestorMovimiento::SetParamsPatrulla(int32_t a, int32_t b) {
    if (m_pPatrulla) m_pPatrulla->SetParams(a, b);
}

// Measures the route to one point by running a batch with a single candidate. Having no tool, no
// batch or no route gives 100000000, so callers can compare lengths without a separate failure
// test.
float CGestorMovimiento::GetDistanciaCamino(const float* pos, CSector* sector, int32_t tipoMovimiento,
                                            int32_t peticion) {
    constexpr float kSinCamino = 100000000.0f;
    if (!m_pPathTool) return kSinCamino;
    if (m_pPathTool->BeginCandidatos(tipoMovimiento, 0.0f, 1, uint32_t(peticion), float(m_opcionCamino), 0) !=
        0)
        return kSinCamino;
    m_pPathTool->AddCandidato(sector, pos);
    // The candidate's own route, read before the batch releases it: the tool's current route is the
    // walk in progress, if any, not this one.
    CRuta* ruta = m_pPathTool->GetCandidatoMasCorto(nullptr);
    const float longitud = ruta ? ruta->GetLongitud() : kSinCamino;
    m_pPathTool->EndCandidatos();
    return longitud;
}

// Puts all the points in one batch and lets the path tool pick the shortest route. It returns 0
// and the index on success, or 1 with the caller's index untouched; a null index pointer is
// allowed.
int32_t CGestorMovimiento::ElegirDestino(const float (*puntos)[3], CSector* const* sectores, int32_t n,
                                         int32_t* indice, int32_t tipoMovimiento, float a, float /*b*/,
                                         int32_t peticion) {
    if (!m_pPathTool || !puntos || !sectores || n <= 0 ||
        m_pPathTool->BeginCandidatos(tipoMovimiento, a, 1, uint32_t(peticion), float(m_opcionCamino), 0) != 0)
        return 1;
    for (int32_t i = 0; i < n; i++)
        m_pPathTool->AddCandidato(sectores[i], puntos[i]);
    int32_t elegido = -1;
    // Whether a route was found is settled before EndCandidatos, which releases the candidates;
    // after that only the number may be used.
    const bool hay = m_pPathTool->GetCandidatoMasCorto(&elegido) != nullptr && elegido >= 0 && elegido < n;
    m_pPathTool->EndCandidatos();
    if (!hay) return 1;
    if (indice) *indice = elegido;
    return 0;
}

// Measures the points one at a time, with one batch each, and skips those without a sector. On
// equal lengths the first one wins.
int32_t CGestorMovimiento::BuscaDestinoMasCercano(const float (*puntos)[3], CSector* const* sectores, int32_t n,
                                                  int32_t* indice, float /*velocidad*/, int32_t tipoMovimiento,
                                                  int32_t peticion) {
    constexpr float kSinCamino = 100000000.0f;
    if (!m_pPathTool || !puntos || !sectores || n <= 0) return 1;
    int32_t elegido = -1;
    // Starting from the no-route length with a strict comparison means an unreachable point can
    // never be chosen.
    float mejor = kSinCamino;
    for (int32_t i = 0; i < n; i++) {
        if (!sectores[i]) continue;
        const float d = GetDistanciaCamino(puntos[i], sectores[i], tipoMovimiento, peticion);
        if (d < mejor) {
            mejor = d;
            elegido = i;
        }
    }
    if (elegido < 0) return 1;
    if (indice) *indice = elegido;
    return 0;
}

int32_t CGestorMovimiento::RunIrAMejorDestino(const float (*puntos)[3], CSector* const* sectores, int32_t n,
                                              int32_t* indice, float distancia, uint8_t correr,
                                              int32_t modoPostura, int32_t tipoMovimiento, int32_t peticion) {
    int32_t elegido = -1;
    if (ElegirDestino(puntos, sectores, n, &elegido, tipoMovimiento, 0.0f, 0.0f, peticion) != 0) return 1;
    if (indice) *indice = elegido;
    return RunIrAPosicion(puntos[elegido], sectores[elegido], distancia, correr, modoPostura, 0,
                          tipoMovimiento, peticion);
}

// Has the path tool choose between two destinations in one request; index 0 means the first point
// and 1 the second. Returning 0 means a choice was made and the walk ordered; the state of that
// walk is read from GetEstado.
int32_t CGestorMovimiento::RunIrAMejorDeDos(const CParDestinos& par, int32_t* indice, float distancia,
                                            uint8_t correr, int32_t modoPostura, int32_t tipoMovimiento,
                                            int32_t peticion) {
    int32_t elegido = -1;
    if (!m_pPathTool ||
        m_pPathTool->RequestCaminoDoble(tipoMovimiento, uint32_t(peticion), &par, &elegido) != 0 ||
        (elegido != 0 && elegido != 1))
        return 1;
    if (indice) *indice = elegido;
    RunIrAPosicion(elegido ? par.punto2 : par.punto1, elegido ? par.sector2 : par.sector1, distancia, correr,
                   modoPostura, 0, tipoMovimiento, peticion);
    return 0;
}

bool CGestorMovimiento::IsBuceando() const {
    return m_pBicho && m_pBicho->GetPostura() == POSTURA_BUCEANDO;
}

uint32_t CGestorMovimiento::GetRumboPosicion() const {
    return m_pPosicion ? RumboPosicion(m_pPosicion) : 0;
}

float CGestorMovimiento::GetLongitudCamino() const {
    return m_pPathTool ? m_pPathTool->GetLongitudRuta() : -1.0f;
}

// ---- Tick and footstep noise ---------------------------------------------------------------------------

void CGestorMovimiento::Update() {
    // The tool and the resolver get their tick before the program step, so the operation works
    // with their latest state. The patrol comes after it and sees the status that step left, and
    // the noise goes last, once the current operation is settled.
    if (m_pPathTool) m_pPathTool->Update();
    m_resolutor.Update();
    m_peticion |= m_peticionPermanente;
    Paso();
    if (m_pPatrulla && m_pPatrulla->GetEstado() != CSeguidorPatrulla::ESTADO_SIN_UPDATE)
        m_pPatrulla->Update();
    UpdateRuido();
}

// Footsteps sound only for a unit of side 0 that is not silenced, whose motor is not in a blocking
// state and whose current operation is marked as marching.
bool CGestorMovimiento::IsPasoRuidoso() const {
    if (!m_pBicho || m_bSilencioso) return false;
    if (m_pBicho->GetBandoActual() != 0) return false;
    const CMotor* motor = m_pBicho->GetMotor();
    if (motor && const_cast<CMotor*>(motor)->IsEstadoBloqueante()) return false;
    return IsOpDeMarcha();
}

// Posture picks the movement sound, and m_correr picks the faster variant where there is one. Any
// other posture gives 0, which UpdateRuido turns into a radius of 0 and so no source.
uint32_t CGestorMovimiento::GetCodigoRuido() const {
    if (!m_pSonidos || !m_pBicho) return 0;
    switch (m_pBicho->GetPostura()) {
    case 1:
    case 27:
        return m_pSonidos->Get(0, m_correr ? CSonidosMovimiento::CORRER : CSonidosMovimiento::ANDAR);
    case 5:
        return m_pSonidos->Get(0, m_correr ? CSonidosMovimiento::NADARRAPIDO : CSonidosMovimiento::NADAR);
    case 11:
        return m_pSonidos->Get(0, CSonidosMovimiento::ARRASTRARSE);
    default:
        return 0;
    }
}

// The code the behaviour's movement-noise table gives for the unit's locomotion, the suit it wears picking
// the row. The footsteps themselves take theirs from the movement sounds (GetCodigoRuido).
uint32_t CGestorMovimiento::GetCodigoRuidoComportamiento() const {
    return GetCodigoRuidoMovimiento(m_pBicho, m_correr);
}

void CGestorMovimiento::EndRuido() {
    if (m_pRuido) EndRuidosFuente(m_pRuido);
    m_pRuido = nullptr;
    // A radius of -1 is the value for no footsteps, so the next noisy tick counts as a change.
    m_radioRuido = -1.0f;
}

// Keeps at most one endless source, replaced when the radius changes. Going from walking to
// running with radii of, say, 3 and 6 ends the old source and makes a new one in the same call;
// with equal radii the existing source goes on.
void CGestorMovimiento::UpdateRuido() {
    uint32_t codigo = 0;
    float radio = -1.0f;
    if (IsPasoRuidoso()) {
        codigo = GetCodigoRuido();
        radio = codigo ? ::GetRadioRuido(codigo) : 0.0f;
    }
    if (radio != m_radioRuido) {
        if (m_pRuido) EndRuidosFuente(m_pRuido);
        m_pRuido = nullptr;
        m_radioRuido = radio;
    }
    // The source is made whenever a positive radius has none, so that a radius that stays as it was on
    // the first tick still gets its source on the next one.
    if (!m_pRuido && m_radioRuido > 0.0f && !m_bPrimerTick && m_pBicho)
        m_pRuido = CreateRuido(codigo, m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho);
    if (m_pRuido && m_pBicho) {
        // The source does not follow the unit by itself, so position and sector are copied into it
        // each tick.
        for (int i = 0; i < 3; i++)
            m_pRuido->pos[i] = m_pBicho->GetPosicion()[i];
        m_pRuido->sector = m_pBicho->GetSector();
    }
    m_bPrimerTick = 0;
}

// ---- Saved form ----------------------------------------------------------------------------------------

int32_t CGestorMovimiento::SerializeNavegacion(int32_t bEscribe, CFlujoGrabacion* flujo) {
    bool hayHerramienta = m_pPathTool != nullptr;
    if (SerializePresencia(bEscribe, &hayHerramienta, flujo) != 0) return 1;
    if (hayHerramienta) {
        // A loaded tool is not created in the live array: it takes its saved slot once it is read.
        if (!bEscribe) DestroyPathTool(&m_pPathTool);
        if (!bEscribe && !(m_pPathTool = new (std::nothrow) CPathTool)) return 1;
        if (m_pPathTool->Serialize(bEscribe, flujo) != 0) return 1;
    }
    bool hayPatrulla = m_pPatrulla != nullptr;
    if (SerializePresencia(bEscribe, &hayPatrulla, flujo) != 0) return 1;
    if (hayPatrulla) {
        // The old follower is not deleted here; this relies on Serialize having called Free before
        // the load.
        if (!bEscribe && !(m_pPatrulla = new (std::nothrow) CSeguidorPatrulla)) return 1;
        if (m_pPatrulla->Serialize(bEscribe, flujo) != 0) return 1;
    }
    // The endless footstep noise by its id: a loaded unit goes on holding (and later ends) the very noise
    // the game never saved held, rather than leave it to sound for ever beside a new one.
    if (SerializeRefRuido(bEscribe, &m_pRuido, "Movimiento", flujo) != 0) return 1;
    if (!bEscribe && m_pPatrulla) m_pPatrulla->SetGestor(this);
    return 0;
}

// Reads or writes the whole manager through the same calls, depending on bEscribe. A load starts
// from an empty manager, and m_bInicializado is set only at the very end, once every part has been
// read and checked.
int32_t CGestorMovimiento::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Free();
        Reset();
    }
    uint8_t iniciado = m_bInicializado;
    if (SerializeU8(bEscribe, &iniciado, flujo) != 0) return 1;
    // An uninitialised manager is saved as this single byte, and loading it leaves the manager
    // reset.
    if (!iniciado) return 0;
    int32_t r = SerializeEtiqueta4(bEscribe, "GMOV", flujo) | SerializeRefBicho(bEscribe, &m_pBicho, flujo);
    // Entries whose object left the world are not saved.
    std::vector<CBicho*> cola;
    for (const CRefBicho& t : m_cola)
        if (t.Get()) cola.push_back(t.Get());
    // Once r is not 0 the following groups are skipped, so the first failure carries through to
    // the cleanup at the end.
    r = r ? r : SerializeListaBichos(bEscribe, cola, flujo);
    if (r == 0 && !bEscribe) {
        m_cola.clear();
        for (CBicho* t : cola)
            m_cola.emplace_back().Set(t);
    }
    r = r ? r
          : SerializeU32(bEscribe, &m_flags, flujo) | SerializeI32(bEscribe, &m_programa, flujo) |
                SerializeF32(bEscribe, &m_radioRuido, flujo) |
                SerializeI32(bEscribe, &m_opcionCamino, flujo) | SerializeU8(bEscribe, &m_reservado, flujo);
    if (r == 0) {
        char nombre[kTamNombre] = {};
        // The strategic position is saved by name and looked up again on load, since a pointer
        // means nothing in another session. With no position the buffer stays zeroed and the load
        // keeps a null pointer; an unknown name fails the load.
        if (bEscribe && m_pPosicion) std::snprintf(nombre, sizeof nombre, "%s", m_pPosicion->GetNombre());
        r = SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) |
            SerializeRefBicho(bEscribe, &m_pObjeto, flujo);
        r = r ? r : SerializeNombre32(bEscribe, nombre, flujo);
        if (r == 0 && !bEscribe && nombre[0] && !(m_pPosicion = BuscaPosicionEstrategica(nombre))) {
            plat::Traza("Posicion estrategica inexistente \"%s\" en la partida", nombre);
            r = 1;
        }
    }
    r = r ? r
          : SerializeI32(bEscribe, &m_tipoMovimiento, flujo) | SerializeI32(bEscribe, &m_peticion, flujo) |
                SerializeI32(bEscribe, &m_parametroGiro, flujo);
    r = r ? r : SerializeDato12(bEscribe, m_pos, &m_pSector, flujo);
    r = r ? r
          : SerializeU32(bEscribe, &m_rumbo, flujo) | SerializeF32(bEscribe, &m_distancia, flujo) |
                SerializeI32(bEscribe, &m_modoPostura, flujo) | SerializeU8(bEscribe, &m_correr, flujo) |
                SerializeU8(bEscribe, &m_byteCamino, flujo) | SerializeI32(bEscribe, &m_modoResolutor, flujo);
    if (r == 0) {
        // The reserved entity reference: always none.
        CBicho* reservado = nullptr;
        r = SerializeRefBicho(bEscribe, &reservado, flujo) |
            SerializeI32(bEscribe, &m_palabraReservada, flujo) | SerializeI32(bEscribe, &m_contador, flujo) |
            SerializeI32(bEscribe, &m_animacion, flujo);
    }
    r = r ? r : SerializeNavegacion(bEscribe, flujo);
    // The load has replaced the path tool, so the resolver must be given the new one before it
    // reads its own state.
    if (r == 0 && !bEscribe) m_resolutor.SetPathTool(m_pPathTool);
    r = r ? r : m_resolutor.Serialize(bEscribe, flujo);
    r = r ? r
          : SerializeU8(bEscribe, &m_bSilencioso, flujo) |
                SerializeI32(bEscribe, &m_peticionPermanente, flujo) |
                SerializeEtiqueta4(bEscribe, "GMOV", flujo);
    // A position outside its program would not crash later, because GetIndiceOp falls back to
    // entry 0, but the unit would carry out the wrong operation; such a load is refused.
    if (r == 0 && !bEscribe &&
        (m_programa < 0 || m_programa >= NUM_PROGRAMAS ||
         int32_t(m_flags & GM_PC) >= GetLongitudPrograma(m_programa))) {
        plat::Traza("Gestor de movimiento corrupto en la partida (programa %d, op %u)", m_programa,
                    m_flags & GM_PC);
        r = 1;
    }
    if (r != 0) {
        // A failed save leaves the running manager as it was; a failed load leaves nothing half built.
        if (!bEscribe) {
            // Free would not release these, since m_bInicializado is still 0 during a load.
            FreeNavegacion();
            m_resolutor.Unbind();
            Reset();
        }
        return 1;
    }
    if (!bEscribe) {
        m_bInicializado = 1;
        // The first tick after a load makes no new source. A noise restored from the save is kept
        // as long as the radius still equals the saved one.
        m_bPrimerTick = 1;
    }
    return 0;
}
