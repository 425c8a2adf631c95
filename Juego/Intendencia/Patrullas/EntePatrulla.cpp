// The patrol's definition: its settings, the creation of its column from the unit macro, the member
// slots and the queries on them, its start and its release.
#include "Juego/Intendencia/Patrullas/EntePatrulla.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/CarcelesMundo.h"
#include "Juego/Posiciones/CGestorCarceles.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The macro folder's library, read once for every patrol's members.
CBibliotecaMacros* Macros() {
    static std::unique_ptr<CBibliotecaMacros> propia;
    if (!propia) {
        propia = std::make_unique<CBibliotecaMacros>();
        propia->Init();
    }
    return propia.get();
}

// The position in this table is the side's number, as kept in m_bando; CreaMiembro turns the
// number back into the name for the macro text.
const char* const kBandos[] = {"ALIADO", "BANDO2", "ALEMAN", "BANDO4", "NEUTRAL"};

int32_t BandoPorNombre(const char* nombre) {
    for (int32_t i = 0; i < 5; ++i)
        if (MismoNombre(nombre, kBandos[i])) return i;
    return -1;
}

// The lists a member joins: selectable, visible, collidable, executed and the fifth (mask 333).
constexpr uint32_t LISTAS_MIEMBRO = 333;

float Radianes(uint32_t angulo) {
    // A full turn is 2^32 units, so 0x40000000 gives a quarter turn, about 1.5708. The product is
    // made in double and narrowed at the end, because a float cannot hold every 32-bit angle.
    return float(double(angulo) * (2.0 * 3.141592653589793 / 4294967296.0));
}

} // namespace

EntePatrulla::EntePatrulla() = default;

EntePatrulla::~EntePatrulla() {
    if (m_cargado) Free();
}

void EntePatrulla::Traza(const char* formato, ...) const {
    char texto[256];
    va_list args;
    va_start(args, formato);
    std::vsnprintf(texto, sizeof texto, formato, args);
    va_end(args);
    plat::Traza("Patrulla %s: %s (estado %d)", GetNombre(), texto, m_estado);
}

void EntePatrulla::Clear() {
    // The soldiers' pointers back to this patrol are cut while the slots still name them; once the
    // vector is emptied they could no longer be reached. The creatures themselves are not deleted.
    for (CRefBicho& m : m_miembros)
        if (CSoldadoPatrulla* s = GetSoldadoPatrulla(m.Get())) s->SetPatrulla(nullptr);
    m_miembros.clear();
    m_bajas.clear();
    m_numMiembros = m_numBajas = 0;
    m_capacidad = 0;
    m_numColumnas = 1;
    m_gestor.Free();
    m_rutas.Clear();
    // The cursor and the current step refer to the routes, so they are reset together with the
    // bank.
    m_cursor = CCursorRuta();
    m_paso = nullptr;
    m_nodoInvasion.reset();
    m_destinoInvasion = CPasoRecorrido();
    m_eventosRuta.clear();
    m_interlocutor.Set(nullptr);
    m_objetoInvestigado.Set(nullptr);
    m_posCarcel = m_posVuelta = m_posDestino = CPosPatrulla();
    m_anguloCarcel = m_anguloVuelta = 0;
    m_eventoActual.SetReposo();
    m_aleatorio.SetEstado(0);
    m_atencionBicho.Set(nullptr);
    m_atencionObjetivo.Set(nullptr);
    m_ultimoEventoMision = 0xFFFFFFFFu;
    m_estado = EP_INICIO;
    m_modo = 0;
    m_modoInicio = EP_PATRULLANDO;
    m_zonaLlamada = -1;
    m_cuenta = 0;
    m_nombreNodoInvasion[0] = m_animSargento[0] = m_aspectoSargento[0] = 0;
    m_animSoldado[0] = m_aspectoSoldado[0] = m_nombreZonaLlamada[0] = 0;
    m_detiene = m_scriptAvisado = m_alertada = 0;
    m_ejecutor.reset();
    m_sinFallo = 1;
    m_numSenuelos = 0;
    m_ticksEsperaVistaAzul = m_cuentaVistaAzul = 0;
    std::memset(m_colorVista, 0, sizeof m_colorVista);
    m_tiempoParaLaCalma = m_cuentaCalma = 0;
    m_bando = 2;
    m_turnoColumna = 0;
    m_carcel = -1;
    m_estadoRuta.propio = 0;
}

int32_t EntePatrulla::Free() {
    if (!m_cargado) return 0;
    ClearAtencion();
    // No zone keeps a freed patrol in its register.
    if (m_estado != EP_SIN_SOLDADOS) RegistraZonaLlamada(false);
    Clear();
    return Ente::Free();
}

// Builds a PATRULLE macro as text, parses it, loads a creature from the result and puts it in the
// world, in the next free slot and under this patrol's command. Returns null when any stage up to
// the world's acceptance fails. The slots must already be sized, as LoadParams does before its
// first call.
CBicho* EntePatrulla::CreaMiembro(const char* nombre, const CPosPatrulla& pos, int32_t escenario,
                                  float angulo, const char* anim, const char* aspecto) {
    CMundo* mundo = GetMundo();
    if (!mundo || !g_pGestorParser) return nullptr;
    const char* esc = mundo->GetNombreEscenario(escenario);
    char texto[640];
    std::snprintf(texto, sizeof texto,
                  " MACRO PATRULLE Bando %s Token %s PosMundo [ .XYZ ( %f %f %f ) .ESC %s ] Angulo %f"
                  " Anima [ .NOMBRE_ANI %s .ASPECTO %s ] Vigilador [ .LONG_CORTA %f .LONG_NORMAL %f"
                  " .LONG_LARGA %f .AMPL_CORTA %f .AMPL_NORMAL %f .AMPL_LARGA %f ] ENDMACRO",
                  kBandos[m_bando >= 0 && m_bando < 5 ? m_bando : 2], nombre, double(pos.pos[0]),
                  double(pos.pos[1]), double(pos.pos[2]), esc ? esc : "EXTERIOR", double(angulo),
                  anim[0] ? anim : "MORADO.ANI", aspecto[0] ? aspecto : "BASE", 350.0, 500.0, 750.0, 80.0,
                  40.0, 40.0);
    CFicheroEtiquetas* doc = g_pGestorParser->ParseTexto(texto, Macros());
    if (!doc) {
        Traza("ERR: el miembro %s no se lee de la macro PATRULLE", nombre);
        return nullptr;
    }
    auto* b = doc->GetRaiz() ? new (std::nothrow) CBicho : nullptr;
    bool bien = b && b->Load(doc->GetRaiz(), nullptr) == 0;
    if (bien) {
        b->InsertaEnMundo();
        bien = mundo->AddBicho(b) == 0;
    }
    g_pGestorParser->Release(doc);
    if (!bien) {
        Traza("ERR: el miembro %s no se crea", nombre);
        delete b;
        return nullptr;
    }
    // Lists and slot are filled only after the world has accepted the creature, so a failed one
    // leaves m_numMiembros as it was.
    mundo->AddBichoListas(b, LISTAS_MIEMBRO);
    m_miembros[size_t(m_numMiembros++)].Set(b);
    Vincula(b);
    if (CSoldadoPatrulla* s = GetSoldadoPatrulla(b))
        if (s->AlistaEnPatrulla(this) != 0) Traza("%s: su uniforme no se crea", nombre);
    return b;
}

// The soldier's kind and its binding to this patrol.
void EntePatrulla::Vincula(CBicho* b) {
    CSoldadoPatrulla* s = GetSoldadoPatrulla(b);
    // The type changes but the creature's own type data is passed back in unchanged. The type
    // matters later: GetComporMiembro counts as soldiers only members that still have it.
    b->SetTipoObjeto(TPB_PATRULLERO, b->GetDatosTipo());
    if (s) s->SetPatrulla(this);
}

// Reads the settings, creates the sergeant and then the rows behind him, and last the duty data.
// Any member or route that fails makes the whole load fail, but the reading goes on to the end
// first, so each problem gets its trace line.
int32_t EntePatrulla::LoadParams(const CNodoEtiqueta* nodo) {
    if (m_cargado) Free();
    Clear();
    int32_t r = Ente::LoadParams(nodo);
    if (r != 0 || !nodo) return r ? r : 1;
    m_aleatorio.Set(GetNombre());
    static int32_t iAzul = -2, iCalma = -2;
    GetParametroGlobalInt("TICKS_ESPERA_VISTA_AZUL", &iAzul, &m_ticksEsperaVistaAzul);
    GetParametroGlobalInt("TIEMPO_PARA_LA_CALMA", &iCalma, &m_tiempoParaLaCalma);
    char texto[256];
    nodo->GetCadena("BANDO", texto, sizeof texto, "ALEMAN");
    m_bando = BandoPorNombre(texto);
    if (m_bando < 0) {
        Traza("WAR: BANDO %s no es un bando; la columna es ALEMAN", texto);
        m_bando = 2;
    }
    nodo->GetCadena("EMPIEZA", texto, sizeof texto, "PATRULLANDO");
    // Exact, case-sensitive matches: PATRULLANDO gives 8 and EN_CASA gives 1, while any other word
    // gives 2, the number of EP_PARADA.
    m_modoInicio = !std::strcmp(texto, "PATRULLANDO") ? EP_PATRULLANDO
                   : !std::strcmp(texto, "EN_CASA")   ? 1
                                                      : 2;
    m_gestor.Reset(this);
    m_eventoActual.SetReposo();
    if (const CNodoEtiqueta* ev = nodo->GetHijo("EVENTOSRUTA")) {
        for (int32_t i = 0; i < ev->GetNumItems(); ++i) {
            char cod[64] = {};
            if (const CNodoEtiqueta* it = ev->GetItem(i)) it->ToCadena(cod, sizeof cod);
            // A missing item still adds a code, that of an empty text, so the positions in
            // m_eventosRuta stay those of the list.
            m_eventosRuta.push_back(CodigoEvento(cod));
        }
    }
    const int32_t filas = nodo->GetInt("NSOLDADOSCOLUMNA", 1), columnas = nodo->GetInt("NCOLUMNAS", 1);
    // Out-of-range shapes are refused: every slot array below is sized from them.
    if (filas < 0 || filas > MAX_FILAS || columnas < 1 || columnas > MAX_COLUMNAS) {
        Traza("ERR: columna de %d filas y %d columnas fuera de 0..%d y 1..%d", filas, columnas, MAX_FILAS,
              MAX_COLUMNAS);
        Free();
        // Written after Free, since Clear sets m_modoInicio back to EP_PATRULLANDO.
        m_modoInicio = 3;
        return 1;
    }
    m_numColumnas = columnas;
    // Room for twice the soldiers of the shape plus the sergeant, so that others can join later.
    // With 3 rows and 2 columns, 7 members are created, the capacity is 13 and each vector gets 14
    // slots.
    m_capacidad = 2 * filas * columnas + 1;
    m_miembros.resize(size_t(m_capacidad + 1));
    m_bajas.resize(size_t(m_capacidad + 1));

    CPosPatrulla base;
    float xyz[3] = {};
    nodo->GetVector3("XYZ", xyz, 0.0f, 0.0f, 0.0f);
    std::memcpy(base.pos, xyz, sizeof xyz);
    const float angulo = nodo->GetFloat("ANGULO", 0.0f);
    nodo->GetCadena("ESC", texto, sizeof texto, "EXTERIOR");
    CMundo* mundo = GetMundo();
    const int32_t escenario = mundo ? mundo->GetNumEscenario(texto) : -1;
    char stem[32];
    nodo->GetCadena("TOKEN", stem, sizeof stem, "");
    if (const CNodoEtiqueta* a = nodo->GetHijo("ANIMSARGENTO")) {
        // This default serves only an ANIMSARGENTO node that names no animation. Without the node
        // the name stays empty and CreaMiembro uses its own fallback. The soldiers' pair below
        // works alike.
        a->GetCadena("NOMBRE_ANI", m_animSargento, sizeof m_animSargento, "ALECABO.ANI");
        a->GetCadena("ASPECTO", m_aspectoSargento, sizeof m_aspectoSargento, "");
    }
    char nombre[48];
    std::snprintf(nombre, sizeof nombre, "%s_S", stem);
    // Created first so that he takes slot 0, which is the one GetLider returns and the animation
    // queries treat as the sergeant's.
    CBicho* sargento = CreaMiembro(nombre, base, escenario, angulo, m_animSargento, m_aspectoSargento);
    if (!sargento) r = 1;
    if (const CNodoEtiqueta* a = nodo->GetHijo("ANIMSOLDADO")) {
        a->GetCadena("NOMBRE_ANI", m_animSoldado, sizeof m_animSoldado, "ALEMET.ANI");
        a->GetCadena("ASPECTO", m_aspectoSoldado, sizeof m_aspectoSoldado, "");
    }
    if (sargento) {
        // The rows are laid out from the angle the created sergeant really has, not from the
        // ANGULO setting.
        const float a = Radianes(sargento->GetAngulo());
        const float ca = std::cos(a), sa = std::sin(a);
        for (int32_t f = 0; f < filas; ++f)
            for (int32_t c = 0; c < columnas; ++c) {
                // d is the distance behind the sergeant and s the sideways shift, centred on him.
                // Two columns give s = 16 and -16, three give 32, 0 and -32. At angle 0 with two
                // columns, the first soldier stands at x - 45, y + 16.
                const float d = 45.0f * float(f + 1), s = float((columnas - 1) * 16 - 32 * c);
                CPosPatrulla p;
                p.pos[0] = base.pos[0] - d * ca - s * sa;
                p.pos[1] = base.pos[1] - d * sa + s * ca;
                p.pos[2] = base.pos[2];
                // base carries no sector, so the origin for the adjustment is built again with the
                // sergeant's.
                CPosPatrulla origen{{base.pos[0], base.pos[1], base.pos[2]}, sargento->GetSector()};
                p.sector = sargento->GetSector();
                AjustarDestino(p, origen);
                std::snprintf(nombre, sizeof nombre, "%s_%u_%u", stem, unsigned(f), unsigned(c));
                if (!CreaMiembro(nombre, p, escenario, angulo, m_animSoldado, m_aspectoSoldado)) r = 1;
            }
    }
    if (m_numMiembros == 0) Traza("ERR: la patrulla no tiene ningun miembro");
    nodo->GetCadena("NODOINVASION", m_nombreNodoInvasion, sizeof m_nombreNodoInvasion, "NO_ESPECIFICADO");
    // Only created here; it stays unloaded until its Load is called with a node name.
    m_nodoInvasion = CreaRecorridoRuta();
    m_detiene = nodo->GetInt("DETIENE", 0) != 0;
    if (m_detiene) {
        nodo->GetCadena("CARCEL", texto, sizeof texto, "");
        const CGestorCarceles* carceles = GetCarcelesMundo();
        m_carcel = carceles && texto[0] ? carceles->GetIndice(texto) : -1;
        // An unknown prison is only a warning: the patrol loads with m_carcel at -1.
        if (texto[0] && m_carcel < 0) Traza("WAR: la carcel %s no es una carcel de la mision", texto);
    }
    m_estadoRuta.propio = 1;
    m_estado = EP_INICIO;
    if (const CNodoEtiqueta* p = nodo->GetHijo("PATRULLAJE")) {
        if (m_rutas.Load(p->GetHijo("RECPATRULLA"), &m_cursor) != 0) {
            Traza("ERR: PATRULLAJE no se lee");
            r = 1;
        }
    } else {
        // Without a PATRULLAJE node there is no route to walk, so this overrides whatever EMPIEZA
        // asked for.
        m_modoInicio = 2;
    }
    nodo->GetCadena("ZONADELLAMADA", texto, sizeof texto, "");
    // Only a patrol that arrests keeps a call zone. The name is turned into an index later, by
    // ResuelveZonaLlamada.
    if (texto[0] && m_detiene) CopiaNombre(m_nombreZonaLlamada, sizeof m_nombreZonaLlamada, texto);
    if (r != 0 || m_numMiembros == 0) {
        // The members made so far stay in the world; the patrol lets them go.
        Clear();
        m_modoInicio = 3;
        Ente::Free();
        return 1;
    }
    m_tipo = 1;
    Traza("%d miembros, %d columnas, ruta %s", m_numMiembros, m_numColumnas,
          m_cursor.ruta ? m_cursor.ruta->GetNombre() : "ninguna");
    return 0;
}

void EntePatrulla::Start() {
    if (!m_cargado) return;
    for (int32_t i = 0; i < m_numMiembros; ++i)
        if (CBicho* b = GetMiembro(i)) Vincula(b);
}

// Event 0 and a world without a script are ignored, and the check for an earlier subscription
// keeps the patrol listed once per event.
void EntePatrulla::Suscribe(uint32_t evento) {
    CMundo* m = GetMundo();
    auto* g = m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    if (!evento || !g) return;
    CSuscriptoresEvento& s = g->GetSuscriptores();
    if (!s.IsSuscrito(evento, CSuscriptoresEvento::TIPO_BICHO, this))
        s.Add(evento, CSuscriptoresEvento::TIPO_BICHO, this);
}

CGestorZonasMapa* EntePatrulla::ZonasMapa() {
    CMundo* m = GetMundo();
    auto* g = m ? static_cast<CSeccionesScript*>(m->GetScript()) : nullptr;
    return g ? &g->GetZonas() : nullptr;
}

void EntePatrulla::ResuelveZonaLlamada() {
    // With no name the index stays at the -1 set by Clear, and RegistraZonaLlamada then does
    // nothing.
    if (!m_nombreZonaLlamada[0]) return;
    CGestorZonasMapa* z = ZonasMapa();
    m_zonaLlamada = z ? z->FindZona(m_nombreZonaLlamada) : -1;
    if (m_zonaLlamada < 0)
        Traza("WAR: la zona de llamada %s no es una zona del mapa", m_nombreZonaLlamada);
    else
        RegistraZonaLlamada(true);
}

void EntePatrulla::RegistraZonaLlamada(bool dentro) {
    CGestorZonasMapa* z = m_zonaLlamada >= 0 ? ZonasMapa() : nullptr;
    if (!z) return;
    // Listed once, whatever brought it back.
    z->RemoveOcupante(m_zonaLlamada, this);
    if (dentro) z->AddOcupante(m_zonaLlamada, this);
    Traza(dentro ? "se apunta en la zona de llamada %s" : "deja la zona de llamada %s", m_nombreZonaLlamada);
}

// Null means either an index outside the column or a slot whose creature has left the world;
// DepuraMiembros drops the latter.
CBicho* EntePatrulla::GetMiembro(int32_t i) const {
    return i >= 0 && i < m_numMiembros ? m_miembros[size_t(i)].Get() : nullptr;
}

CSoldadoPatrulla* EntePatrulla::GetComporMiembro(int32_t i) const {
    CBicho* b = GetMiembro(i);
    // A member whose type has changed still holds its slot but is no longer a soldier, so it gets
    // no orders component here and GetNumNoPatrulleros counts it.
    return b && b->GetTipoObjeto() == TPB_PATRULLERO ? GetSoldadoPatrulla(b) : nullptr;
}

int32_t EntePatrulla::GetIndiceMiembro(const CBicho* bicho) const {
    // Without this test a null argument would match a slot whose creature is gone.
    if (!bicho) return -1;
    for (int32_t i = m_numMiembros - 1; i >= 0; --i)
        if (m_miembros[size_t(i)].Get() == bicho) return i;
    return -1;
}

int32_t EntePatrulla::GetIndiceBaja(const CBicho* bicho) const {
    if (!bicho) return -1;
    for (int32_t i = 0; i < m_numBajas; ++i)
        if (m_bajas[size_t(i)].Get() == bicho) return i;
    return -1;
}

int32_t EntePatrulla::GetNumSoldados() const {
    int32_t n = 0;
    for (int32_t i = 0; i < m_numMiembros; ++i)
        n += IsSoldado(i);
    return n;
}

int32_t EntePatrulla::GetNumNoPatrulleros() const {
    int32_t n = 0;
    for (int32_t i = 0; i < m_numMiembros; ++i)
        n += GetMiembro(i) && !IsSoldado(i);
    // A slot with no creature counts neither here nor in GetNumSoldados, so the two sums can fall
    // short of m_numMiembros.
    return n;
}

bool EntePatrulla::IsMiembroSoldado(const CBicho* bicho) const {
    const int32_t i = GetIndiceMiembro(bicho);
    return i >= 0 && IsSoldado(i);
}

void EntePatrulla::QuitaHueco(int32_t i) {
    if (i < 0 || i >= m_numMiembros) return;
    // The members behind move up one: removing slot 1 from A B C D leaves A C D and an emptied
    // last slot. Removing slot 0 makes the next member the leader.
    for (int32_t j = i; j + 1 < m_numMiembros; ++j)
        m_miembros[size_t(j)].Set(m_miembros[size_t(j + 1)].Get());
    m_miembros[size_t(--m_numMiembros)].Set(nullptr);
}

// The index must be a valid one, below num; the callers pass what GetIndiceBaja or their own loop
// found.
static void QuitaDeBajas(std::vector<CRefBicho>& bajas, int32_t& num, int32_t i) {
    for (int32_t j = i; j + 1 < num; ++j)
        bajas[size_t(j)].Set(bajas[size_t(j + 1)].Get());
    bajas[size_t(--num)].Set(nullptr);
}

bool EntePatrulla::AddMiembro(CBicho* bicho, bool conserva) {
    if (!bicho || m_numMiembros >= int32_t(m_miembros.size())) {
        Traza("la columna esta llena: %s no entra", bicho ? bicho->GetNombre() : "nadie");
        return false;
    }
    const int32_t k = GetIndiceBaja(bicho);
    // Joining the column takes a soldier off the casualty list, unless conserva asks to keep the
    // entry or he does not have the patrol soldier's type.
    if (!conserva && k >= 0 && bicho->GetTipoObjeto() == TPB_PATRULLERO) QuitaDeBajas(m_bajas, m_numBajas, k);
    m_miembros[size_t(m_numMiembros++)].Set(bicho);
    return true;
}

bool EntePatrulla::InsertMiembro(CBicho* bicho, int32_t hueco) {
    // A hueco equal to m_numMiembros is allowed and appends; 0 puts the newcomer in the leader's
    // slot.
    if (!bicho || m_numMiembros >= int32_t(m_miembros.size()) || hueco < 0 || hueco > m_numMiembros) {
        Traza("la columna esta llena: %s no entra", bicho ? bicho->GetNombre() : "nadie");
        return false;
    }
    const int32_t k = GetIndiceBaja(bicho);
    if (k >= 0 && bicho->GetTipoObjeto() == TPB_PATRULLERO) QuitaDeBajas(m_bajas, m_numBajas, k);
    // Runs from the back so that each slot is copied before it is overwritten.
    for (int32_t j = m_numMiembros; j > hueco; --j)
        m_miembros[size_t(j)].Set(m_miembros[size_t(j - 1)].Get());
    m_miembros[size_t(hueco)].Set(bicho);
    m_numMiembros++;
    return true;
}

// Rates a member for answering a stimulus; the lowest score is the best. Bonuses are subtracted
// for having the same target already, for an order that is done or failed and for perceiving the
// stimulus, and then the squared distance is added.
int32_t EntePatrulla::PuntuarMiembro(int32_t i, const CRegistroEstimulo& e) const {
    CSoldadoPatrulla* s = GetComporMiembro(i);
    CBicho* b = GetMiembro(i);
    // The same value GetMejorMiembro starts from, so with its strict comparison such a slot is not
    // chosen.
    if (!s || !b) return 100000000;
    int32_t p = 0;
    const COrdenSoldado& o = s->GetOrden();
    CBicho* objetivo = e.bicho.Get();
    if (objetivo && s->TieneObjetivoVivo() && o.Estimulo.bicho.Get() == objetivo)
        p -= o.Tipo == 23 ? 19000000 : 10000000;
    if (s->GetEstadoOrden() & (CSoldadoPatrulla::ORDEN_HECHA | CSoldadoPatrulla::ORDEN_FALLIDA)) p -= 4000000;
    if (s->PercibeEstimulo(e)) p -= 2000000;
    const float* pos = objetivo ? e.posBicho : e.posObjeto;
    CSector* sector = objetivo ? e.sectorBicho : e.sectorObjeto;
    CServiciosMundo* w = GetServiciosMundo();
    const int32_t esc = sector && w ? w->GetEscenarioSector(sector) : -1;
    // Without a sector the place is unknown, and only a target creature in the member's own
    // scenario counts as the same one.
    const bool mismo =
        sector ? esc == b->GetEscenario() : objetivo && objetivo->GetEscenario() == b->GetEscenario();
    // Distances between scenarios mean nothing, so a fixed charge replaces them. A member with a
    // finished order scores -1000000 here, against -6000000 for one in the right scenario 1000
    // units away.
    if (!mismo) return p + 3000000;
    const float* q = b->GetPosicion();
    const double dx = double(q[0]) - pos[0], dy = double(q[1]) - pos[1], dz = double(q[2]) - pos[2];
    const double d = dx * dx + dy * dy + dz * dz + double(p) - 3000000.0;
    // Capped while still a double, because a larger squared distance might not fit in 32 bits.
    return d > 1e9 ? 1000000000 : int32_t(d);
}

CBicho* EntePatrulla::GetMejorMiembro(const CRegistroEstimulo& e) const {
    CBicho* mejor = nullptr;
    int32_t puntos = 100000000;
    // Goes from the back with a strict comparison, so on equal scores the member furthest back is
    // sent and the sergeant stays. Scores of 100000000 or more are passed over: with no bonus,
    // that is beyond about 10149 units. Null when nobody qualifies.
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) {
        if (!IsSoldado(i)) continue;
        const int32_t p = PuntuarMiembro(i, e);
        if (p < puntos) {
            puntos = p;
            mejor = GetMiembro(i);
        }
    }
    return mejor;
}

bool EntePatrulla::IsRetaguardia(const CBicho* soldado) const {
    const int32_t i = GetIndiceMiembro(soldado);
    // True for the last member when he stands alone in his row. With 2 columns, slot 3 as the last
    // gives 3 % 2 = 1; with slot 4 filled the row is complete. In a single column the remainder is
    // 0, so nobody is.
    return i >= 0 && i == m_numMiembros - 1 && m_numColumnas > 0 && i % m_numColumnas == 1;
}

float EntePatrulla::GetEspaciado(float longitud) const {
    // The rows behind the sergeant, rounded up: 7 members in 2 columns give 3, and so do 6. A
    // length of 250 then gives 200 / 4 = 50 between rows. The usable length does not go below 2.
    const int32_t r = (m_numMiembros + m_numColumnas - 2) / (m_numColumnas > 0 ? m_numColumnas : 1);
    const float l = longitud - 50.0f > 2.0f ? longitud - 50.0f : 2.0f;
    return l / float(r + 1);
}

const char* EntePatrulla::GetAnimMiembro(const CBicho* soldado) const {
    // Anybody not in slot 0, a stranger included, gets the soldiers' name. The pointer is to the
    // patrol's own buffer, which Clear empties.
    return GetIndiceMiembro(soldado) == 0 ? m_animSargento : m_animSoldado;
}

const char* EntePatrulla::GetAspectoMiembro(const CBicho* soldado) const {
    return GetIndiceMiembro(soldado) == 0 ? m_aspectoSargento : m_aspectoSoldado;
}

CPosPatrulla EntePatrulla::PosMiembro(int32_t i) const {
    CPosPatrulla p;
    if (CBicho* b = GetMiembro(i)) {
        std::memcpy(p.pos, b->GetPosicion(), sizeof p.pos);
        p.sector = b->GetSector();
    }
    return p;
}

const float* EntePatrulla::GetPosSargento() const {
    CBicho* b = GetLider();
    if (!b) return nullptr;
    // A sergeant who is being carried is where his carrier is; the sector and angle queries below
    // follow the same rule.
    if (CBicho* p = b->GetPortador()) return p->GetPosicion();
    return b->GetPosicion();
}

const float* EntePatrulla::GetPosSargentoODefecto() const {
    // Lets callers read three coordinates without a null test; the origin then stands for having
    // no sergeant.
    static const float kVacia[3] = {};
    const float* p = GetPosSargento();
    return p ? p : kVacia;
}

CSector* EntePatrulla::GetSectorSargento() const {
    CBicho* b = GetLider();
    if (!b) return nullptr;
    return b->GetPortador() ? b->GetPortador()->GetSector() : b->GetSector();
}

uint32_t EntePatrulla::GetAnguloSargento() const {
    CBicho* b = GetLider();
    // An angle of 0 is also a real heading, so this value alone does not tell that the sergeant is
    // missing.
    if (!b) return 0;
    return b->GetPortador() ? b->GetPortador()->GetAngulo() : b->GetAngulo();
}

int32_t EntePatrulla::GetEscenarioSargento() const {
    CBicho* b = GetLider();
    return b ? b->GetEscenario() : -1;
}

void EntePatrulla::SetColorVista(uint8_t r, uint8_t g, uint8_t bl) {
    for (int32_t i = 0; i < m_numMiembros; ++i)
        if (CBicho* b = GetMiembro(i))
            if (Vista* v = b->GetVista()) v->SetColor(r, g, bl);
}

void EntePatrulla::DepuraMiembros() {
    // Walks backwards because a removal moves the later members up; going forwards would skip the
    // one that slides into the freed slot.
    for (int32_t i = m_numMiembros - 1; i >= 0; --i) {
        CBicho* b = m_miembros[size_t(i)].Get();
        if (!b) {
            Traza("el miembro del hueco %d ya no esta en el mundo", i);
            QuitaHueco(i);
            // When the creature that vanished was the last soldier, the loss is reported with a
            // null creature, there being none left to name. A patrol not yet started, or already
            // without soldiers, is left out.
            if (m_estado != EP_SIN_SOLDADOS && GetNumSoldados() == 0 && m_estado != EP_INICIO) {
                OnMiembroBaja(nullptr, false);
            }
            continue;
        }
        // Only members that still have the patrol soldier's type are judged, and dead, out of life
        // or inactive each suffices. The loss goes through OnMiembroBaja, not straight to
        // QuitaHueco.
        if (b->GetTipoObjeto() == TPB_PATRULLERO &&
            (!b->EstaVivo() || b->GetVida() <= 0 || (b->GetFlags(11) & EST_INACTIVO))) {
            Traza("%s ha caido y deja la columna", b->GetNombre());
            OnMiembroBaja(b, true);
        }
    }
    for (int32_t i = m_numBajas - 1; i >= 0; --i)
        if (!m_bajas[size_t(i)].Get()) QuitaDeBajas(m_bajas, m_numBajas, i);
}

int32_t EntePatrulla::GetTpat(const char* nombre) const {
    int32_t indice = -2, valor = 0;
    // A parameter that cannot be read counts as 100.
    return GetParametroGlobalInt(nombre, &indice, &valor) == 0 ? valor : 100;
}
