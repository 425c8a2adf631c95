// The command interface's lifecycle, its per-tick step, the check and the queueing of orders, and the
// units' speech.
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CUnidadActivaInterfaz.h"
#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/CModoInterrogacion.h"
#include "utils/CAleatorio.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/EnemigoCerca.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Interfaz/Ventanas/CVentanaTips.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Juego/Contratos/PeticionIntercambio.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/VozBicho.h"
#include "Juego/Contratos/GruposUnidades.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "utils/Textos/CTablaTextos.h"
#include "Sonido/CVocesESA.h"

#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Not owned. Init sets it after the last step whose failure it checks, and Free clears it only
// while it still points at the object being freed.
CSupraInterfaz* g_pActual = nullptr;

// Where an argument kind keeps its points: the first word of the point and the word of its sector.
struct CPuntoArgumento {
    int punto;
    int sector;
};
// One row per argument kind; only the first n entries of p count. A kind without a row has no
// points, so its orders skip the point checks in ComprobarOrden.
struct CPuntosTipo {
    int32_t tipo;
    int n;
    CPuntoArgumento p[2];
};
// Word indexes into the order. Kind 9, for example, has its points at words 1 to 3 and 5 to 7 with
// their sectors in 4 and 8, which leaves word 0 for the border.
constexpr CPuntosTipo kPuntosPorTipo[] = {
    {1, 1, {{0, 3}, {}}},      {8, 1, {{1, 4}, {}}},      {9, 2, {{1, 4}, {5, 8}}},
    {10, 2, {{0, 3}, {4, 7}}}, {11, 2, {{0, 3}, {4, 7}}}, {12, 2, {{0, 3}, {4, 7}}},
};

// The order's points and sectors as its argument kind lays them out (a wall's border comes before its
// point), each with the words it was read from.
void DescribeArgumentos(const COrdenBicho& orden, char* texto, size_t tam) {
    texto[0] = '\0';
    const CVerboOrden* verbo = CVerboOrden::Get(orden.Verbo);
    if (!verbo) return;
    size_t n = 0;
    // The wall kinds name their border first.
    if (verbo->tipoArgumento == 8 || verbo->tipoArgumento == 9) {
        const int r = std::snprintf(texto, tam, " A0 %p", orden.GetRef<void>(0));
        // snprintf returns the length it wanted, not the length it wrote, so it is cut to what
        // fits: with 160 bytes and a result of 200, n becomes 159 and the loop below adds nothing
        // more.
        n = r > 0 ? std::min(size_t(r), tam - 1) : 0;
    }
    for (const CPuntosTipo& t : kPuntosPorTipo) {
        if (t.tipo != verbo->tipoArgumento) continue;
        for (int i = 0; i < t.n && n + 1 < tam; ++i) {
            const CPuntoArgumento& a = t.p[i];
            const CPunto3D p = orden.GetPunto(a.punto);
            const int r =
                std::snprintf(texto + n, tam - n, " A%d-A%d %g %g %g A%d %p", a.punto, a.punto + 2,
                              double(p.x), double(p.y), double(p.z), a.sector, orden.GetRef<void>(a.sector));
            if (r < 0) break;
            n = std::min(n + size_t(r), tam - 1);
        }
    }
}

// Verbs that send the unit to their point: without a floor there is nowhere to go.
bool IsVerboDesplazamiento(int32_t verbo) {
    return verbo == V_VETE_A_PUNTO || verbo == V_VETE_A_PUNTO_CON_METRALLON || verbo == V_NADA_A_PUNTO ||
           verbo == V_TELETRANSPORTATE_A_PUNTO || verbo == V_VE_A_PUNTO_EN_PARACAIDAS;
}

// The units' speech, said by the interface in use.
void VozDeUnidad(CBicho* bicho, int32_t voz) {
    if (g_pActual) g_pActual->PlayVozBicho(bicho, voz);
}

// A fallen unit leaves the groups of the interface in use.
int32_t GruposDeUnidad(const CBicho* bicho) {
    CGruposBichos* grupos = g_pActual ? g_pActual->GetGrupos() : nullptr;
    return grupos ? grupos->RemoveBicho(bicho) : 0;
}

} // namespace

// The new object is not yet the one GetActual gives; that takes a successful Init.
std::unique_ptr<ISupraInterfaz> CreaSupraInterfaz() {
    return std::make_unique<CSupraInterfaz>();
}

CSupraInterfaz* CSupraInterfaz::GetActual() {
    return g_pActual;
}

CSupraInterfaz::CSupraInterfaz() {
    Reset();
    // The units' actions reach whichever interface runs the mission now.
    SetReceptorIntercambio([](CBicho* bicho, CBicho* otro) {
        // Captures nothing and looks the interface up at each call, so it does not depend on the
        // object that registered it; with none in use the exchange is dropped.
        if (CSupraInterfaz* i = GetActual()) i->PideIntercambio(bicho, otro);
    });
}

CSupraInterfaz::~CSupraInterfaz() {
    Free();
}

// Puts the selection, modes, flags and saved words back to their start values, but destroys no
// controller or window and leaves m_bInicializado alone; releasing those is Free's work.
void CSupraInterfaz::Reset() {
    m_bInfosVistas = false;
    m_avisosMision.Clear();
    m_modo = m_modoAnterior = m_modoReservado = MODO_NORMAL;
    m_tipoActivo = CONTROLADOR_NINGUNO;
    m_pActivo = nullptr;
    // Sent after the pointer is cleared, so whoever asks for the active controller in response
    // finds none.
    AvisaCambioControladorActivo(this);
    m_cursor = 0;
    m_bLatchCamara = m_bLatchMirar = false;
    m_bSobreTerminal = m_bGesto = m_bForzarOrden = m_bAnadir = m_bMirar = false;
    m_bArrastre = m_bGiro = m_bCamaraLibre = m_bRatonSobreMundo = m_bUltimaAccion27 = false;
    m_saltosVoz = m_rotacionVoz = 0;
    m_indiceCiclo = 0;
    m_palabras = CPalabrasInterfaz{};
    // Must follow the assignment above, since it is handed the address of one of the words just
    // cleared.
    m_retrato.Reset(nullptr, &m_palabras.cuentaRetrato);
    m_pExclusiva = nullptr;
    m_gestos.Reset();
    m_selector.Reset();
    m_pVistaArrastre = nullptr;
    for (CRefBicho* r : {&m_centrado, &m_resaltado, &m_ultimo, &m_portador, &m_soldadoVista, &m_marcador,
                         &m_intercambio[0], &m_intercambio[1]})
        r->Clear();
    m_avisos.clear();
}

// Gives 0 when ready and 1 on failure. A second Init first releases the previous mission's
// objects, and a failure after the null test goes through Free, so no half-built interface
// remains.
int CSupraInterfaz::Init(const CNodoEtiqueta* nodo) {
    if (m_bInicializado) Free();
    Reset();
    if (!nodo) return 1;
    if (m_seccion.Load(nodo) != 0 || CargaTerminal() != 0) {
        Free();
        return 1;
    }
    m_pMultiple = std::make_unique<CControladorMultiple>();
    // The controllers read their item buttons from the item tables.
    if (RegisterItemsSimples() != 0 || RegisterItemsMultiples() != 0 || m_pMultiple->Load(nodo) != 0) {
        Free();
        return 1;
    }
    m_pGrupos = std::make_unique<CGruposBichos>();
    m_pGrupos->Init();
    m_ayudaMando.Init();
    LoadVentanas();
    RuedaCamara::Vacia();
    m_cursor = 1;
    const int32_t cursores[] = {11, 25, 14, 14, 19, 21, 2};
    // The order is that of the cursores words, and std::copy does not check the size: the list
    // must not outgrow their seven places.
    std::copy(std::begin(cursores), std::end(cursores), m_palabras.cursores);
    CAleatorio aleatorio;
    // Seeded from a fixed text rather than a clock; only the resulting state is kept, in the words
    // that are saved.
    aleatorio.Set("POR_EJEMPLO");
    m_palabras.aleatorio = aleatorio.GetEstado();
    m_bInicializado = true;
    m_pVoces = std::make_unique<CVocesESA>();
    m_pVoces->Load();
    // The object is published and takes over the receivers only here, so an Init that fails above
    // never becomes the interface in use.
    g_pActual = this;
    SetReceptorVozBicho(&VozDeUnidad);
    SetReceptorGruposUnidades(&GruposDeUnidad);
    ConectaUnidadActiva(this);
    return 0;
}

int32_t CSupraInterfaz::Start() {
    CMundo* mundo = GetMundo();
    // Without Init this is a failure (1); initialised but without a world there is simply nothing
    // to do (0).
    if (!m_bInicializado || !mundo) return m_bInicializado ? 0 : 1;
    // Every unit the player commands gets its controller, in the world's order.
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    // The list is circular and its head is a sentinel without a unit, so the walk starts after it
    // and ends on coming back to it. The cast below holds only for the other nodes.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // The search for an existing controller lets Start run again without giving a unit two.
        if (!GetFuenteManejables()->IsSeleccionable(b) || FindControlador(b)) continue;
        // A backpack that is present must have both blocks. A unit with no backpack at all passes
        // this test and gets the default set in AddControladorBicho.
        if (b->m_mochila.presente && (!b->m_mochila.hayBasicos || !b->m_mochila.hayItems)) {
            plat::Traza("Interfaz: %s no tiene JUEGO_BASICO e ITEMS en su MOCHILA: sin panel", b->GetNombre());
            continue;
        }
        // Owner numbers start at 2 and follow the number of controllers, so skipped units leave no
        // gap: the first unit accepted gets 2, the next 3. Owner 0 is the interface itself. A
        // failure stops the walk but keeps the controllers already made.
        if (AddControladorBicho(GetNumControladores() + 2, b) != 0) return 1;
    }
    RegistraDesbloqueos();
    // The unit services find each unit's controller from now on.
    AvisaCambioControladorActivo(this);
    // Needs the controllers made above, because their items fill the terminal.
    ConstruyeTerminal(m_pTerminal.get());
    return 0;
}

int32_t CSupraInterfaz::AddControladorBicho(int32_t dueno, CBicho* bicho) {
    auto controlador = std::make_unique<CControladorMochila>();
    if (!bicho) return 1;
    // A description with a backpack names the panel's items; one that predates the block shows the
    // player units' usual set.
    const CListasMochila& listas = bicho->m_mochila;
    const int32_t r = listas.presente ? controlador->Load(dueno, bicho, listas.basicos, listas.items)
                                      : controlador->Load(dueno, bicho);
    if (r != 0) return 1;
    plat::Traza("Interfaz: %s lleva %d items en la mochila", bicho->GetNombre(),
                int(controlador->GetItems().size()));
    // Added only once loaded; on the earlier returns the unique_ptr destroys it. The vector holds
    // pointers, so its growth does not move the controllers and m_pActivo stays valid.
    m_controladores.push_back(std::move(controlador));
    return 0;
}

// Reached from a failed Init, a repeated Init and the destructor, so it has to cope with members
// that were never created.
void CSupraInterfaz::Free() {
    QuitaInterrogacion();
    DesconectaUnidadActiva(this);
    // Before the controllers go: m_pActivo is a plain pointer to one of them or to the multiple
    // controller, and would dangle.
    ClearControladorActivo();
    m_controladores.clear();
    m_pMultiple.reset();
    m_pTerminal.reset();
    m_pPick.reset();
    m_pVoces.reset();
    m_pGrupos.reset();
    m_pTutorial.reset();
    m_pTips.reset();
    m_seccion = CSeccionSupraInterfaz{};
    m_bInicializado = false;
    // If another interface has been initialised since, the receivers now serve that one and must
    // stay.
    if (g_pActual == this) {
        g_pActual = nullptr;
        SetReceptorVozBicho(nullptr);
        SetReceptorGruposUnidades(nullptr);
    }
}

void CSupraInterfaz::Update() {
    if (!m_bInicializado) return;
    m_gestos.UpdateRueda(m_pVistaGestos, m_bCamaraLibre);
    UpdateParacaidistas();
    UpdateModificadores();
    // A drag holds the view it started on.
    m_pVistaArrastre = m_bArrastre || m_bGiro || m_bCamaraLibre
                           ? (m_pVistaArrastre ? m_pVistaArrastre : m_pVistaGestos)
                           : nullptr;
    // Turning acts on the current view, while panning below acts on the held one.
    m_gestos.UpdateGiro(m_pVistaGestos);
    m_gestos.UpdateDesplazamiento(m_pVistaArrastre);
    UpdateMando();
    UpdateTeclasFachada();
    if (m_tipoActivo == CONTROLADOR_MULTIPLE) LimpiaMultiple();
    UpdateRetrato();
    // The active controller goes first and is skipped in the loop, so it is updated once. The
    // multiple controller is not in m_controladores and is updated only while active.
    if (m_pActivo) m_pActivo->Update();
    for (auto& c : m_controladores)
        if (c.get() != m_pActivo) c->Update();
    if (m_pVoces) m_pVoces->Update();
    // Runs after the controllers, so the item states it shows are those of this tick.
    UpdateTerminal();
    CompruebaDesbloqueos();
    UpdateVentanaTutorial();
    UpdateAvisos();
    UpdateInterrogacion();
}

// Orders.

const char* const CSupraInterfaz::kMotivoAjena = "la unidad es de otro jugador";

// The unit must not be null. The line reads as the unit's name, a dash and the table's text;
// without a table or on a lookup error the text's code stands in.
void CSupraInterfaz::AvisaOrdenAjena(const CBicho* bicho) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(IdTexto("ONOT"), &error) : nullptr;
    std::u16string linea;
    // The cast through uint8_t prevents sign extension where char is signed: byte 0xF1 becomes
    // 0x00F1 and not 0xFFF1.
    for (const char* c = bicho->GetNombre(); c && *c; ++c)
        linea.push_back(char16_t(uint8_t(*c)));
    linea += u" - ";
    linea += t && !error ? t : u"ONOT";
    GetPartidaRed().AddLineaChat(linea, 0xffffffffu);
}

// Writes *motivo only when it refuses. The order of the tests matters: the verb must be known
// before its argument kind is read, and the unit present before its name is used.
bool CSupraInterfaz::ComprobarOrden(CBicho* bicho, const COrdenBicho& orden, const char** motivo) const {
    const CVerboOrden* verbo = CVerboOrden::Get(orden.Verbo);
    if (!verbo || orden.Verbo == V_NULO) {
        *motivo = "verbo desconocido";
        return false;
    }
    if (!bicho || !bicho->EstaVivo()) {
        *motivo = "la unidad no vive";
        return false;
    }
    // The state word counts only when GetEstado fills it; then its lowest bit refuses a unit that
    // IsSeleccionable accepts.
    CEstadoManejable e;
    if (!GetFuenteManejables()->IsSeleccionable(bicho) ||
        (GetFuenteManejables()->GetEstado(bicho, &e) && (e.estado & 1))) {
        *motivo = "la unidad no es seleccionable";
        return false;
    }
    // Another player's unit obeys only him: every machine would refuse the order in its turn, by the
    // same rule (the unit's owner must be the player who gave it).
    if (const CPropietariosRed& red = GetPropietariosRed();
        red.IsRed() && red.GetPropietario(bicho->GetNombre()) != red.GetJugadorLocal()) {
        *motivo = kMotivoAjena;
        return false;
    }
    for (const CPuntosTipo& t : kPuntosPorTipo) {
        if (t.tipo != verbo->tipoArgumento) continue;
        for (int i = 0; i < t.n; ++i) {
            const CPunto3D p = orden.GetPunto(t.p[i].punto);
            // NaN and infinities are stopped before the sector is examined.
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                *motivo = "punto no finito";
                return false;
            }
            const CSector* sector = orden.GetRef<CSector>(t.p[i].sector);
            // A named sector must belong to a scenario, whatever the verb. A null sector is
            // refused only for verbs that move the unit: V_VETE_A_PUNTO without one fails here,
            // while a verb outside IsVerboDesplazamiento passes.
            if (sector ? AccionInterfaz::GetEscenarioSector(sector) < 0
                       : IsVerboDesplazamiento(orden.Verbo)) {
                *motivo = "punto fuera de los escenarios";
                return false;
            }
        }
    }
    return true;
}

bool CSupraInterfaz::EntregaOrden(CBicho* bicho, const COrdenBicho& orden) {
    // Compared below with kMotivoAjena by address and not by text, so ComprobarOrden must hand
    // back that very pointer. That reason also implies a unit that exists, which AvisaOrdenAjena
    // needs.
    const char* motivo = "";
    const char* nombre = bicho ? bicho->GetNombre() : "-";
    if (!ComprobarOrden(bicho, orden, &motivo)) {
        plat::Traza("Interfaz: orden %s a %s rechazada: %s", CVerboOrden::GetNombre(orden.Verbo), nombre,
                    motivo);
        // Dead or null units are refused silently, apart from the trace.
        if (bicho && bicho->EstaVivo()) PlayVozBicho(bicho, CVocesESA::NEGACION);
        // The player is told why, in the game's notices.
        if (motivo == kMotivoAjena) AvisaOrdenAjena(bicho);
        return false;
    }
    char argumentos[160];
    DescribeArgumentos(orden, argumentos, sizeof(argumentos));
    plat::Traza("Interfaz: orden %s a %s correr %d jugador %d%s", CVerboOrden::GetNombre(orden.Verbo), nombre,
                int(orden.Correr), int(orden.Jugador), argumentos);
    if (m_destino)
        m_destino(bicho, orden);
    else if (g_pMision)
        g_pMision->AddOrden(bicho, orden);
    // The unit's own action says the order is accepted.
    return true;
}

// Speech.

void CSupraInterfaz::PlayVozBicho(CBicho* bicho, int32_t tipo) {
    // Decides in turn whether the event may be heard, who says it and in which manner, then hands
    // it to the voices. The unit passed in is the one the event happened to; in a multiple
    // selection another member may speak.
    if (!bicho || tipo < 0 || tipo >= CVocesESA::NUM_EVENTOS) return;
    const bool herida = tipo == CVocesESA::HERIDO || tipo == CVocesESA::MUERTO;
    // A foe within earshot: the unit whispers, and a wound or a death is a lone cry, not the group's.
    const bool cerca = HayEnemigoCerca(bicho);
    const bool precavido = cerca && !herida;
    const bool multiple = m_tipoActivo == CONTROLADOR_MULTIPLE && m_pMultiple && m_pMultiple->Contiene(bicho);
    bool forzada = false;
    bool ajenoInvisible = false;
    // With no skips pending, wounds and deaths bypass the check of the voice count; with some
    // pending they are treated like any other event.
    if (m_saltosVoz <= 0 && (herida || tipo == CVocesESA::MUERTO_BUCEANDO)) {
        // Another player's unit is heard only where this player looks.
        const CPropietariosRed& red = GetPropietariosRed();
        if (red.IsRed() && !red.IsBichoMio(bicho->GetNombre())) {
            // A carried unit is looked for where its carrier stands.
            const CBicho* lugar = bicho->GetPortador() ? bicho->GetPortador() : bicho;
            ajenoInvisible = !GetVistasControlador().IsEnVista(lugar->GetEscenario(), lugar->GetPosicion());
        }
    } else {
        // A count of 0 forces the line, 1 to 99 lets it through unforced, and a negative count or
        // 100 and above leaves the decision to PuedeHablar. So 40 goes on, while 100 may end here.
        const int32_t estado = m_pVoces ? m_pVoces->GetCuenta() : 0;
        if (estado == 0)
            forzada = true;
        else if ((estado < 0 || estado >= 100) && m_pVoces && !m_pVoces->PuedeHablar(bicho, tipo, multiple))
            return;
    }
    CBicho* hablante = bicho;
    if (multiple) {
        const std::vector<CBicho*> lista = m_pMultiple->GetListaBichos();
        hablante = nullptr;
        // The rotation persists between calls so that members take turns: with three units and the
        // counter at 4, index 1 is tried, then 2. Inactive units are passed over, and ten tries go
        // once round a selection of MAX_SELECCION. If nobody is found, hablante stays null and
        // nothing is said.
        for (int intento = 0; intento < 10 && !hablante && !lista.empty(); ++intento) {
            CBicho* b = lista[size_t(m_rotacionVoz++) % lista.size()];
            if (!lectura::Inactivo(b)) hablante = b;
        }
        // Set even when nobody could speak. For four units it becomes 3, or 0 after a selection
        // line; a positive value closes the first branch above to wounds.
        m_saltosVoz = tipo == CVocesESA::SELECCION ? 0 : int32_t(lista.size()) - 1;
    }
    // Tested after the choice of speaker, so an unseen unit's event is silent.
    if (!hablante || ajenoInvisible) return;
    // Looks at the chosen speaker, not at the unit of the event: in movement mode 6 only
    // MUERTO_BUCEANDO is voiced.
    if (hablante->m_modoMovimiento == 6 && tipo != CVocesESA::MUERTO_BUCEANDO) return;
    // For a group member near a foe, an ordinary event is whispered and keeps the group form,
    // whereas a wound is neither whispered nor in the group form.
    const bool variante = multiple && !(cerca && herida);
    plat::Traza("Interfaz: voz %d de %s%s%s", int(tipo), hablante->GetNombre(), precavido ? " precavida" : "",
                variante ? " multiple" : "");
    if (!m_pVoces) return;
    // Kept so that the trace below reports a channel only if PlayVoz changed the current line.
    const uint32_t antes = m_pVoces->GetLineaActual();
    m_pVoces->PlayVoz(hablante, hablante->m_sonidosEsa, tipo, precavido, variante, forzada);
    if (m_pVoces->GetLineaActual() != antes)
        plat::Traza("Interfaz: %s habla por el canal de voz %u", hablante->GetNombre(),
                    unsigned(m_pVoces->GetLineaActual()));
}

// Does nothing when no one is speaking or the voices do not exist, as before Init and after Free.
void CSupraInterfaz::CallaVoces() {
    if (m_pVoces && m_pVoces->IsHablando()) m_pVoces->StopVoz();
}
