// The entity's life cycle, tick, messages and placement.
#include "Juego/Objetos/CBicho.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/ApuntadoBicho.h"
#include "Juego/Objetos/CGeneradorPisadas.h"
#include "Juego/Objetos/ImagenObjeto.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "Juego/Volumenes/VolumenesRegistro.h"

#include <cstring>
#include <string>
#include <new>

namespace {
// Runs a map entity from setup to release: it joins its side, takes its components, ticks, is
// placed in the world and gives everything back. Init frees and clears before it registers the
// side, components are then attached through setters that take ownership, and InsertaEnMundo
// readies them for play. Each Update moves the unit first, then lets it sense, then lets its
// behaviour act, and last brings pose, selection zone and side memories up to date. The placement
// methods share the position, sector and scenario, and they tell the world whenever the scenario
// changes.
template <class T> void Borra(T*& p) {
    delete p;
    p = nullptr;
}

// Folds the ASCII letters a to z and no others. The loop stops at the end of the shorter text, so
// the last comparison is true when both end together: "Aliado" equals "ALIADO", but "ALIADOS" does
// not. Neither text may be null.
bool IgualSinCaso(const char* a, const char* b) {
    for (; *a && *b; ++a, ++b) {
        char x = *a >= 'a' && *a <= 'z' ? char(*a - 32) : *a;
        char y = *b >= 'a' && *b <= 'z' ? char(*b - 32) : *b;
        if (x != y) return false;
    }
    return *a == *b;
}

// The first four characters as a four-character code, the first in the most significant byte, as
// the text tables and the sound codes pack theirs ("DXE1" -> 0x44584531); a shorter text leaves the
// low bytes zero; 0 for an empty text.
uint32_t CodigoCuatro(const char* texto) {
    uint32_t c = 0;
    // The test on texto[i] stops at the terminator, so nothing past a short text is read: "DX"
    // gives 0x44580000. The cast to uint8_t keeps a character above 127 from spreading its sign
    // over the higher bytes.
    for (int i = 0; i < 4 && texto && texto[i]; i++)
        c |= static_cast<uint32_t>(static_cast<uint8_t>(texto[i])) << (8 * (3 - i));
    return c;
}
} // namespace

uint32_t CodigoTextoBicho(const char* texto) {
    return CodigoCuatro(texto);
}
bool IgualSinCasoBicho(const char* a, const char* b) {
    return IgualSinCaso(a, b);
}

CBicho::CBicho() {
    Clear();
}

// Components of a unit that was never initialised (a failed start) go as well.
CBicho::~CBicho() {
    Free();
}

void CBicho::Clear() {
    m_bInicializado = 0;
    m_bPintable = 1;
    m_bPisadasSonoras = 0;
    m_bSoloDentroVista = 1;
    m_codigoTexto = 0;
    m_tipoColision = 6;
    m_bando = m_bandoActual = BANDO_NEUTRAL;
    m_radioManejo = 5.0f;
    m_tipoObjeto = 0;
    m_pDatosTipo = nullptr;
    m_escenario = -1;
    for (int i = 0; i < 3; i++) {
        m_pos[i] = 0.0f;
        m_posAnterior[i] = POS_ANTERIOR_NINGUNA;
    }
    m_pSector = nullptr;
    m_angulo = m_anguloAnterior = 0;
    m_postura = POSTURA_DE_PIE;
    m_vidaMaxima = 150;
    m_vida = 0;
    m_colorLibreta = 0;
    m_tipoTraza = 0;
    m_subtipoTraza = 0;
    m_tipoManejable = 7;
    m_tipoChusma = 9;
    m_sonidosEsa = -1;
    m_pesoGramos = 0;
    m_puntosMuerte = 0;
    m_palabrasPatrulla = CPalabrasPatrulla();
    m_seguido = CBloqueSeguido();
    m_modoSilueta = 0;
    m_modoMovimiento = 1;
    // A new unit starts with the age already at its limit, so it does not count as just placed
    // until a placement method sets the age to 0.
    m_edadColocacion = EDAD_COLOCACION_MAX;
    m_bFantasma = m_bInvulnerable = m_bTransferibleEnemigo = m_bTransferibleChusma = 0;
    m_bPintabilidadEnemigos = m_bSoloCon3o4Bandos = m_bSoloCon4Bandos = 0;
    std::memset(m_colorFlash, 0, sizeof(m_colorFlash));
    std::strcpy(m_nombreCara, "SIN_CARA");
    m_posAlternativa[0] = m_posAlternativa[1] = CLugar{};
    m_puntosGuardados[0] = m_puntosGuardados[1] = CLugar{};
    m_pVentana = m_pPuerta = m_pEscala = m_pAccesoEscala = m_pEnlace = nullptr;
    m_esquinaPared = CLugar{};
    m_bVistaTransfer = 0;
    m_valorVistaTransfer = 0;
    m_pPadre = nullptr;
    m_ultimoAtacante.Clear();
    m_bTieneTamanoCuadricula = false;
    // Components become null without being deleted: Clear follows a Free or a construction.
    m_pVolumenColision = nullptr;
    m_pComportamiento = nullptr;
    m_pVista = nullptr;
    m_pMotor = nullptr;
    m_pOido = nullptr;
    m_pOlfato = nullptr;
    m_pAnimador = nullptr;
    m_pAnimador2d = nullptr;
    m_pZonaSeleccion = nullptr;
    m_pAtenciones = nullptr;
    m_pReferencia = nullptr;
    m_pGestorImpactos = nullptr;
    m_pHuellasLogicas = nullptr;
    m_pNombreImagen = nullptr;
    m_pOcupacionVehiculo = nullptr;
    m_pOcupacionAsiento = nullptr;
}

int32_t CBicho::Init(const char* token, const char* bando, const char* sonido) {
    // Free has to come before Clear, because Clear sets the component pointers to null without
    // deleting what they point to.
    if (m_bInicializado) Free();
    Clear();
    SetNombre(token);
    m_codigoTexto = CodigoCuatro(sonido);
    // An unknown side name makes Init answer 1, but by then SetBando has registered the unit under
    // the neutral side that Clear left. Free takes that registration back, and it must run for a
    // failed unit as well.
    const int32_t r = SetBando(bando ? bando : "");
    m_pReferencia = new (std::nothrow) CReferenciaColocacion;
    if (r != 0 || !m_pReferencia) return 1;
    m_bInicializado = 1;
    return 0;
}

void CBicho::Free() {
    CServiciosMundo* mundo = GetServiciosMundo();
    // The animators are what tells that the unit may be in the world's animated list, so this test
    // has to run before they are deleted below.
    if (m_pAnimador || m_pAnimador2d) mundo->RemoveAnimado(this);
    if (m_bRegistradoBando) {
        // The world is given the side the unit was registered under, so m_bandoActual must still
        // hold it here. The flag keeps a second Free from removing the unit twice.
        mundo->QuitaDeBando(this, m_bandoActual);
        m_bRegistradoBando = false;
    }
    Borra(m_pVista);
    Borra(m_pMotor);
    Borra(m_pOido);
    Borra(m_pOlfato);
    Borra(m_pComportamiento);
    Borra(m_pZonaSeleccion);
    Borra(m_pVolumenColision);
    Borra(m_pAnimador);
    Borra(m_pAnimador2d);
    Borra(m_pSilueta);
    Borra(m_pAtenciones);
    Borra(m_pReferencia);
    delete[] m_pNombreImagen;
    m_pNombreImagen = nullptr;
    Borra(m_pGestorImpactos);
    Borra(m_pHuellasLogicas);
    AsignaPuntoManejo(nullptr);
    // Passing null to these two setters deletes the occupation held and leaves the pointer null,
    // so Free can be repeated.
    SetOcupacionAsiento(nullptr);
    SetOcupacionVehiculo(nullptr);
    FreeContenedores();
    m_bInicializado = 0;
}

int32_t CBicho::SetBando(const char* nombre) {
    static const struct {
        const char* nombre;
        int32_t bando;
    } bandos[] = {{"ALIADO", 0}, {"BANDO1", 0}, {"BANDO2", 1},  {"ALEMAN", 2},
                  {"BANDO3", 2}, {"BANDO4", 3}, {"NEUTRAL", 4}, {"BANDO5", 4}};
    CServiciosMundo* mundo = GetServiciosMundo();
    // The unit leaves its old side's list before m_bandoActual changes; afterwards the world would
    // be asked to take it out of the wrong list.
    if (m_bRegistradoBando) mundo->QuitaDeBando(this, m_bandoActual);
    int32_t r = 1;
    // Several names share a side: "ALEMAN" and "BANDO3" both give 2, in any mix of upper and lower
    // case.
    for (const auto& b : bandos)
        if (nombre && IgualSinCaso(nombre, b.nombre)) {
            m_bando = m_bandoActual = b.bando;
            r = 0;
            break;
        }
    // Registration happens for an unknown name too. The unit then returns to the side it already
    // had and the caller gets 1.
    mundo->RegistraEnBando(this, m_bandoActual);
    m_bRegistradoBando = true;
    return r;
}

// A soldier is dead by EST_MUERTO alone, while any other kind is also dead once EST_DESTRUIDO is
// set. The answer comes from the state flags and not from m_vida.
bool CBicho::EstaVivo() const {
    const uint32_t estado = m_flags[10];
    if (m_tipoObjeto == TPB_SOLDADO) return (estado & EST_MUERTO) == 0;
    return (estado & (EST_MUERTO | EST_DESTRUIDO)) == 0;
}

// The entity owns the behaviour once it attaches (0). A behaviour that refuses the entity (1) is left
// to the caller, and the entity holds none.
int32_t CBicho::SetComportamiento(CComportamiento* comportamiento) {
    // The pointer is stored before SetBicho runs, so whatever that call asks of the entity already
    // finds the new behaviour in place.
    m_pComportamiento = comportamiento;
    if (!comportamiento) return 1;
    if (comportamiento->SetBicho(this) == 0) return 0;
    // Refused: the caller still owns it (and frees it); the entity must not free it a second time.
    m_pComportamiento = nullptr;
    return 1;
}

// The entity becomes the owner of the animator and deletes the one it replaces. The comparison
// lets the same pointer be set again without destroying it. The setters for the occupations, the
// collision volume and the selection zone follow the same rule.
void CBicho::SetAnimadorObjeto(Animador* animador) {
    if (animador != m_pAnimador) delete m_pAnimador;
    m_pAnimador = animador;
}

void CBicho::SetOcupacionVehiculo(COcupacionVehiculo* ocupacion) {
    if (ocupacion != m_pOcupacionVehiculo) delete m_pOcupacionVehiculo;
    m_pOcupacionVehiculo = ocupacion;
}

void CBicho::SetOcupacionAsiento(COcupacionAsiento* ocupacion) {
    if (ocupacion != m_pOcupacionAsiento) delete m_pOcupacionAsiento;
    m_pOcupacionAsiento = ocupacion;
}

void CBicho::AsignaVolumenColision(CForma* forma) {
    if (forma != m_pVolumenColision) delete m_pVolumenColision;
    m_pVolumenColision = forma;
}

void CBicho::AsignaZonaSeleccion(CVolumenEspecial* zona) {
    if (zona != m_pZonaSeleccion) delete m_pZonaSeleccion;
    m_pZonaSeleccion = zona;
    // A new zone takes the unit's place, angle and scenario at once instead of waiting for the
    // next tick. With a null zone this call returns without doing anything.
    UpdateZonaSeleccion();
}

void CBicho::SetMotorAutomatico(bool activo) {
    if (m_pMotor) m_pMotor->SetAutomatico(activo ? 1 : 0);
}

void CBicho::RecibeMensajeComportamiento(int32_t codigo, void* datos) {
    if (m_pComportamiento) m_pComportamiento->RecibeMensaje(codigo, datos);
}

void CBicho::AvisaImpacto(void* impacto) {
    // At zero life the impact manager hears no more of impacts, though RecibeMensaje still passes
    // them to the behaviour.
    if (m_pGestorImpactos && m_vida > 0) m_pGestorImpactos->AvisaImpacto(impacto);
}

void CBicho::RecibeMensaje(int32_t codigo, void* datos) {
    // An impact reaches the impact manager first while the unit lives; every message then goes on.
    if (codigo == MSG_IMPACTO) AvisaImpacto(datos);
    RecibeMensajeComportamiento(codigo, datos);
}

void CBicho::Update() {
    CServiciosMundo* mundo = GetServiciosMundo();
    // The count stops at the limit, so it cannot overflow however long the unit stands; each
    // placement sets it back to 0.
    if (m_edadColocacion < EDAD_COLOCACION_MAX) m_edadColocacion++;
    // The state is read once for the whole tick. If the behaviour takes the unit out of play in
    // its Tick, the second block below still runs this time and is skipped from the next tick on.
    const bool enJuego = (m_flags[10] & EST_FUERA_DE_JUEGO) == 0;
    if (enJuego) {
        // The engine goes before the senses, so they work from the place the unit has reached in
        // this tick, and the behaviour further down acts on what they have just gathered.
        if (m_pMotor) m_pMotor->Update();
        const bool sentidos = mundo->SentidosActivos();
        // Sight needs the senses switched on and not suspended, smell needs them switched on, and
        // hearing depends on neither.
        if (m_pVista && sentidos && !mundo->VistaSuspendida()) m_pVista->Update();
        if (m_pOido) m_pOido->Update();
        if (m_pOlfato && sentidos) m_pOlfato->Update();
    }
    UpdateInventario();
    if (m_pOcupacionVehiculo) m_pOcupacionVehiculo->Update();
    if (m_pOcupacionAsiento) m_pOcupacionAsiento->Update();
    if (m_pComportamiento) m_pComportamiento->Tick();
    if (enJuego) {
        UpdateLuz();
        // The aim pose steps before UpdatePose, so the figure is posed with this tick's aim, or
        // without one if it has just run out.
        UpdateApuntado(this);
        if (m_pAnimador) {
            // A unit with an engine takes the shadow from it. One without looks at bits 15 and 17
            // of its sector's flags, mask 0x28000, and either is enough; with no sector it is not
            // in shadow.
            if (m_pMotor)
                m_pAnimador->m_bEnSombra = m_pMotor->IsEnSombra() ? 1 : 0;
            else
                m_pAnimador->m_bEnSombra =
                    m_pSector && (mundo->GetFlagsSector(m_pSector) & ((1u << 15) | (1u << 17))) != 0;
            m_pAnimador->UpdatePose(m_pSector, m_angulo, m_pos, 0);
        } else if (m_pAnimador2d) {
            m_pAnimador2d->Update();
        }
        UpdateZonaSeleccion();
        // What the sides saw and heard of the unit this tick becomes last tick's, and their memories age.
        UpdateMemoriaBandos();
    }
    // Footprints and the impact manager are updated even for a unit out of play, as are the
    // inventory, the occupations and the behaviour above.
    if (m_pHuellasLogicas) m_pHuellasLogicas->Update();
    if (m_pGestorImpactos) m_pGestorImpactos->Update();
}

// Sheet ladders, hiding seats and hooks whose kind data starts at 314 or more keep their zone where
// it was placed: they only turn it and carry it to their scenario.
void CBicho::UpdateZonaSeleccion() {
    if (!m_pZonaSeleccion) return;
    bool fija = m_tipoObjeto == TPB_ESCALA_SABANA || m_tipoObjeto == TPB_ASIENTOESCONDITE;
    if (m_tipoObjeto == TPB_GANCHO && m_pDatosTipo) {
        float primero;
        // The first bytes of the kind data are copied out as a float, which asks nothing of the
        // pointer's type or alignment. A hook with 314.0 there keeps its zone in place, while one
        // with 313.5 has it follow.
        std::memcpy(&primero, m_pDatosTipo, sizeof primero);
        fija = primero >= 314.0f;
    }
    // The zone stands on the unit's feet and is told his height: a cylinder raised by that height
    // would float over the drawn figure, and a click on his body would miss him.
    if (!fija) m_pZonaSeleccion->SetPosicion(m_pos, m_pVolumenColision ? m_pVolumenColision->altura : 0.0f);
    m_pZonaSeleccion->SetAngulo(m_angulo);
    m_pZonaSeleccion->SetEscenario(m_escenario);
    // The silhouette goes with the zone in the tick, not only when it is drawn: its place is saved, and a
    // game saved drawn must equal the game saved headless.
    ColocaSilueta();
}

void CBicho::InsertaEnMundo() {
    if (m_pComportamiento) {
        const uint32_t codigo = m_pComportamiento->GetCodigoTexto();
        // A code supplied by the behaviour replaces the one Init made from the sound text; a zero
        // leaves that one standing.
        if (codigo) m_codigoTexto = codigo;
    }
    if (m_pMotor) m_pMotor->Resincroniza();
    if (m_pVista) m_pVista->RecalculaCono();
    if (m_pAnimador) {
        // The pose and the tint are prepared before the unit joins the world's animated list a few
        // lines below.
        m_pAnimador->PreparaPoseModelo();
        m_pAnimador->UpdateTinteSector(m_pSector);
    }
    if (m_pAnimador || m_pAnimador2d) GetServiciosMundo()->AddAnimado(this);
    if (m_pOcupacionVehiculo) m_pOcupacionVehiculo->TestInterior();
    if (m_pOcupacionAsiento) m_pOcupacionAsiento->InsertaEnMundo();
    // A dynamic_cast of a null pointer gives null, so this one test covers both a unit without
    // footprints and one whose footprints are of another class.
    if (auto* pisadas = dynamic_cast<CGeneradorPisadas*>(m_pHuellasLogicas)) pisadas->EntraEnMundo();
    // The behaviour is told after the engine, sight, animators, occupations and footprints have
    // been set up, so it can use them from this call.
    if (m_pComportamiento) m_pComportamiento->OnInsertaEnMundo();
    UpdateZonaSeleccion();
    if (m_modoSilueta == 2) UpdateSilueta();
}

void CBicho::RestauraTrasCarga() {
    // The engine, the attached figure and the seat are restored before the behaviour, whose
    // Restaura can then rely on them.
    if (m_pMotor) m_pMotor->RestauraTrasCarga();
    if (m_pAnimador) m_pAnimador->ReenganchaAcoplado();
    if (m_pOcupacionAsiento) m_pOcupacionAsiento->RestoreTrasCarga();
    if (m_pComportamiento) m_pComportamiento->Restaura();
    RestauraSilueta();
    // The marker replaces the earlier position, so HaCambiadoPosicion does not measure the
    // restored unit against where it stood before the load.
    for (float& p : m_posAnterior)
        p = POS_ANTERIOR_NINGUNA;
}

// Brings the drawn figure to the unit's present place outside the tick. The behaviour is told the
// place even when the unit has no animator.
void CBicho::UpdatePoseGrafica() {
    if (m_pAnimador)
        m_pAnimador->CalculaPoseSiVisible(m_angulo, m_pos, m_pSector, m_escenario);
    else if (m_pAnimador2d)
        m_pAnimador2d->SetPosicionAngulo(m_pos, m_angulo);
    if (m_pComportamiento) m_pComportamiento->OnPosicion(m_angulo, m_pos, m_pSector, m_escenario);
}

void CBicho::AplicaTinteSector() {
    if (m_pAnimador) m_pAnimador->UpdateTinteSector(m_pSector);
}

void CBicho::CambiaEscenario(int32_t escenario) {
    // The world needs both scenarios to move the unit between them, so it is told while
    // m_escenario still holds the old one.
    GetServiciosMundo()->CambiaEscenario(this, m_escenario, escenario);
    m_escenario = escenario;
    if (m_pAnimador)
        m_pAnimador->SetEscenario(escenario);
    else if (m_pAnimador2d)
        m_pAnimador2d->SetEscenario(escenario);
}

void CBicho::SetPosicionYSector(int32_t escenario, const float* pos, CSector* sector) {
    for (int i = 0; i < 3; i++)
        m_pos[i] = pos[i];
    MarcaColocado();
    // The sector is stored before the branch below, because AplicaTinteSector tints the figure
    // from m_pSector.
    m_pSector = sector;
    // A scenario outside the world's table counts as no change.
    if (escenario == m_escenario || !GetServiciosMundo()->IsEscenarioValido(escenario))
        AplicaTinteSector();
    else
        CambiaEscenario(escenario);
    m_edadColocacion = 0;
}

void CBicho::SetPosicion(const float* pos, CSector* sector, uint32_t angulo) {
    for (int i = 0; i < 3; i++)
        m_pos[i] = pos[i];
    m_angulo = angulo;
    MarcaColocado();
    m_pSector = sector;
    // The scenario comes from the sector. A null sector gives -1, which leaves the unit in its
    // present scenario and just renews the tint.
    const int32_t escenario = sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
    if (escenario < 0 || escenario == m_escenario)
        AplicaTinteSector();
    else
        CambiaEscenario(escenario);
    m_edadColocacion = 0;
}

bool CBicho::Teletransporta(const float* pos, uint32_t angulo, int32_t escenario, CSector* sector,
                            int32_t flag) {
    CServiciosMundo* mundo = GetServiciosMundo();
    bool resultado = true;
    if (m_pMotor) {
        // A unit with an engine cannot be moved without a sector. This refusal and the engine's
        // own come before anything is released, so the unit still holds what it held.
        if (!sector) return false;
        resultado = m_pMotor->TeletransportaSimple(sector, pos, angulo, flag);
        if (!resultado) return false;
        // The engine placed the unit; its place is taken back from it.
        escenario = m_escenario;
        angulo = m_angulo;
    } else {
        for (int i = 0; i < 3; i++)
            m_pos[i] = pos[i];
        MarcaColocado();
        if (sector) m_pSector = sector;
        // If the sector below the point is not the unit's, the point may lie under its floor. The
        // sector above is taken then and the unit set 0.1 over its plane: a plane at 12.0 gives a
        // height of 12.1. With no sector above, the place stays as given.
        if (m_pSector && escenario >= 0 && mundo->GetSectorBajo(escenario, m_pos) != m_pSector) {
            if (CSector* encima = mundo->GetSectorEncima(escenario, m_pos)) {
                m_pSector = encima;
                m_pos[2] = mundo->GetAlturaPlano(encima, m_pos[0], m_pos[1]) + 0.1f;
            }
        }
    }
    // Whatever the unit held on to, it lets go.
    if (CBicho* enganchado = GetObjetoEnganchado()) {
        // The comparisons go in the order GetObjetoEnganchado searches, so what reaches the last
        // branch is the ladder access.
        if (enganchado == m_pEnlace)
            m_pEnlace = nullptr;
        else if (enganchado == m_pVentana)
            m_pVentana = nullptr;
        else if (enganchado == m_pPuerta)
            m_pPuerta = nullptr;
        else if (enganchado == m_pEscala)
            m_pEscala = nullptr;
        else
            m_pAccesoEscala = nullptr;
    }
    m_angulo = angulo;
    MarcaColocado();
    // With an engine, escenario was read back from m_escenario, so the two are equal here and just
    // the tint is renewed. The change of scenario is for units without an engine.
    if (escenario != m_escenario && mundo->IsEscenarioValido(escenario)) {
        mundo->CambiaEscenario(this, m_escenario, escenario);
        m_escenario = escenario;
        if (m_pAnimador) m_pAnimador->SetEscenario(escenario);
    } else {
        AplicaTinteSector();
    }
    // The pose is reset after position, angle and scenario are final, and the behaviour hears of
    // the move after that.
    if (m_pAnimador) m_pAnimador->ResetPose();
    if (m_pComportamiento) m_pComportamiento->OnTeletransporte();
    m_edadColocacion = 0;
    return resultado;
}

int32_t CBicho::GetColocacion(CColocacion* c) const {
    for (int i = 0; i < 3; i++)
        c->pos[i] = m_pos[i];
    c->angulo = m_angulo;
    c->escenario = m_escenario;
    return 20;
}

void CBicho::SetColocacion(const CColocacion* c) {
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!mundo->IsEscenarioValido(c->escenario)) return;
    // The placement record carries no sector, so it is looked up from the point. If there is none,
    // Teletransporta refuses a unit with an engine, while one without keeps the sector it had.
    CSector* sector = mundo->GetSectorBajo(c->escenario, c->pos);
    Teletransporta(c->pos, c->angulo, c->escenario, sector, 1);
}

// The comparison is exact, so the smallest shift counts, and so does a turn on the spot. A change
// of scenario alone does not.
bool CBicho::HaCambiadoPosicion() const {
    return m_pos[0] != m_posAnterior[0] || m_pos[1] != m_posAnterior[1] || m_pos[2] != m_posAnterior[2] ||
           m_angulo != m_anguloAnterior;
}

void CBicho::ColocaEnSuperficie() {
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!mundo->IsEscenarioValido(m_escenario)) return;
    // Each attempt stores its result in m_pSector, so the unit ends without a sector if all three
    // fail. Finding one below or above leaves the position alone; the fallback that follows moves
    // the unit to a reference point of the scenario's first sector.
    if ((m_pSector = mundo->GetSectorBajo(m_escenario, m_pos))) return;
    if ((m_pSector = mundo->GetSectorEncima(m_escenario, m_pos))) return;
    float referencia[3] = {};
    if ((m_pSector = mundo->GetPrimerSector(m_escenario, referencia))) {
        m_pos[0] = referencia[0];
        m_pos[1] = referencia[1];
        m_pos[2] = mundo->GetAlturaPlano(m_pSector, m_pos[0], m_pos[1]);
        MarcaColocado();
    }
}

// The order matters when several are set: the link wins over the window, then the door, the ladder
// and the ladder access. The answer is null when the unit holds nothing.
CBicho* CBicho::GetObjetoEnganchado() const {
    if (m_pEnlace) return m_pEnlace;
    if (m_pVentana) return m_pVentana;
    if (m_pPuerta) return m_pPuerta;
    if (m_pEscala) return m_pEscala;
    return m_pAccesoEscala;
}

void CBicho::SetEsquinaPared(const CLugar& lugar, bool asomado) {
    m_esquinaPared = lugar;
    // A false asomado leaves the dummy's visible flag as it is; ClearEsquinaPared is what takes it
    // away.
    if (asomado && m_pDummy) m_pDummy->flags |= CDummy::FL_DUMMY_VISIBLE;
}

void CBicho::ClearEsquinaPared() {
    if (m_pDummy) m_pDummy->flags &= ~CDummy::FL_DUMMY_VISIBLE;
    m_esquinaPared = CLugar{};
}

const CTransfer* CBicho::GetTransferEsquina() const {
    // The transfer is found by the wall corner's sector. Without a corner the world is not asked
    // and the answer is null, which the three methods below must expect.
    CMundo* mundo = m_esquinaPared.sector ? GetMundo() : nullptr;
    return mundo ? mundo->GetListasMundo().transfers.FindTransfer(m_esquinaPared.sector) : nullptr;
}

bool CBicho::GetPosTransfer(CLugar* lugar) const {
    const CTransfer* t = GetTransferEsquina();
    // On false the caller's place is left untouched, so it must not be read without checking the
    // result.
    if (!t || !t->destino) return false;
    std::memcpy(lugar->pos, t->puntoDestino, sizeof lugar->pos);
    lugar->sector = t->destino;
    return true;
}

uint32_t CBicho::GetAnguloTransfer() const {
    const CTransfer* t = GetTransferEsquina();
    return t ? t->anguloDestino : 0;
}

int32_t CBicho::GetDatoTransfer() const {
    // The two failures differ: 0 means that there is no wall corner, and -1 that its sector has no
    // transfer.
    if (!m_esquinaPared.sector) return 0;
    const CTransfer* t = GetTransferEsquina();
    return t ? t->escenarioDestino : -1;
}

void CBicho::SetPuntosGuardados(const CLugar* lugar1, const CLugar* lugar2) {
    m_puntosGuardados[0] = *lugar1;
    m_puntosGuardados[1] = *lugar2;
}

const CLugar* CBicho::GetPuntoGuardado() const {
    // The first place counts when it has a sector. Otherwise the second is returned even if it is
    // empty, so the pointer is not null but its sector may be.
    return m_puntosGuardados[0].sector ? &m_puntosGuardados[0] : &m_puntosGuardados[1];
}

void CBicho::SetZonaCilindro(float radio, float altura) {
    if (m_flags[11] & 0x4) return; // zone locked
    // The type number is what makes the cast valid: 7 is taken as a cylinder. A zone that already
    // is one changes its size and keeps its place.
    if (m_pZonaSeleccion && m_pZonaSeleccion->GetTipo() == 7) {
        static_cast<VolumenCilindro*>(m_pZonaSeleccion)->SetDimensiones(radio, altura);
        return;
    }
    auto* zona = new (std::nothrow) VolumenCilindro;
    // If memory runs out the old zone stays in use, since it is deleted after the new one is
    // ready.
    if (!zona) return;
    // Setting a zone up clears its place: the old zone's is copied afterwards.
    zona->SetDimensiones(radio, altura);
    if (m_pZonaSeleccion) zona->SetPosicion(m_pZonaSeleccion->GetPosicion());
    delete m_pZonaSeleccion;
    // The pointer is set without AsignaZonaSeleccion, so the new zone gets its angle and scenario
    // at the next UpdateZonaSeleccion.
    m_pZonaSeleccion = zona;
}

void CBicho::SetZonaCharco(int32_t radio) {
    if (m_flags[11] & 0x4) return;
    // The same steps as for the cylinder, with 13 as the type that allows the cast to Charco and a
    // whole number as radius.
    if (m_pZonaSeleccion && m_pZonaSeleccion->GetTipo() == 13) {
        static_cast<Charco*>(m_pZonaSeleccion)->SetRadio(radio);
        return;
    }
    auto* zona = new (std::nothrow) Charco;
    if (!zona) return;
    zona->SetRadio(radio);
    if (m_pZonaSeleccion) zona->SetPosicion(m_pZonaSeleccion->GetPosicion());
    delete m_pZonaSeleccion;
    m_pZonaSeleccion = zona;
}

void CBicho::SetObjetoEnUso(CBicho* objeto, int32_t valor) {
    m_pObjetoEnUso.Set(objeto);
    m_valorEnUso = valor;
    // A door is told that its use begins, with the user as the message's data. The reference is
    // stored first, so a door that looks back at the user finds itself there.
    if (objeto && objeto->GetTipoObjeto() == TPB_PUERTA) objeto->RecibeMensaje(MSG_EMPIEZA_USO_PUERTA, this);
}

void CBicho::ClearObjetoEnUso() {
    // The object is fetched before the reference is cleared, or a door could not be told that its
    // use has ended.
    CBicho* objeto = m_pObjetoEnUso.Get();
    if (objeto && objeto->GetTipoObjeto() == TPB_PUERTA) objeto->RecibeMensaje(MSG_TERMINA_USO_PUERTA, this);
    m_pObjetoEnUso.Clear();
    m_valorEnUso = 0;
}

void CBicho::SetReferenciaSuperficie(CSector* superficie) {
    if (!superficie || !m_pReferencia) return;
    // The reference is either a surface or a unit, so setting one clears the other. A null
    // argument leaves the earlier reference in force.
    m_pReferencia->superficie = superficie;
    m_pReferencia->bicho = nullptr;
}

void CBicho::SetReferenciaBicho(CBicho* bicho) {
    if (!bicho || !m_pReferencia) return;
    m_pReferencia->bicho = bicho;
    m_pReferencia->superficie = nullptr;
}

bool CBicho::ColocaEnObjeto(CBicho* objeto) {
    if (!objeto) return false;
    SetReferenciaBicho(objeto);
    // The standing places of windows and doors live in their kind data, which the map objects
    // define; until then every object is reached at its own place.
    bool resultado = true;
    if (m_pMotor) {
        m_pMotor->Teletransporta(objeto->GetSector(), objeto->GetPosicion(), objeto->GetAngulo(), 1, 0);
        // Success is judged by the engine's state after the move, not by what the call returned. A
        // unit without an engine is simply placed and counts as successful.
        resultado = m_pMotor->GetEstado() == 2;
    } else {
        SetPosicion(objeto->GetPosicion(), objeto->GetSector(), objeto->GetAngulo());
    }
    // The object is told even when the engine did not end in the expected state, so the message
    // alone does not prove that the unit arrived.
    objeto->RecibeMensaje(MSG_COLOCADO_EN_OBJETO, this);
    return resultado;
}

const char* GetNombreImagen(const CBicho* bicho) {
    // A null unit, a missing name and an empty one all give null, so callers need a single test.
    return bicho && bicho->m_pNombreImagen && *bicho->m_pNombreImagen ? bicho->m_pNombreImagen : nullptr;
}

bool AbreImagenObjeto(const CBicho* bicho) {
    const char* nombre = GetNombreImagen(bicho);
    if (!nombre) return false;
    // The folder and the name, cut to the 200 characters a path of the data may take.
    std::string ruta = std::string("DATA\\OBJETOSESPECIALES\\") + nombre;
    // The folder takes 23 characters, so a name of up to 177 stays whole and a longer one loses
    // its end.
    if (ruta.size() > 200) ruta.resize(200);
    GetEntradaAplicacion().ShowImagenObjeto(ruta.c_str());
    // True means that the unit has a picture name and the application was asked to show it, not
    // that the picture was found.
    return true;
}
