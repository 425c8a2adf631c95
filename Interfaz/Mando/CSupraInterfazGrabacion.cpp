// The interface's part of a saved game, in the order the mission writes it: the mode block, the
// terminal flags, the cursor block, the latches, the generator, the elements, the speech and
// exclusive-tool words, the pad's selector, the controllers, then the units it names and the selection
// groups. Reading checks every count and value and takes the state over only when the whole part read well.
#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/CUnidadActivaInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Interfaz/Ventanas/CVentanaTips.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The terminal has 200 owner slots; 0 and 1 are the interface's and the multiple controller's.
constexpr int32_t kMaxControladores = 198;
// Notices wait for units of the player; no mission has more.
constexpr int32_t kMaxAvisos = 256;
// The script's unlock conditions are the interface's elements' own, at most one per element.
constexpr int32_t kMaxCondiciones = CSeccionSupraInterfaz::MAX_ELEMENTOS;
const char kNombreMultiple[] = "MULTIPLE";

int32_t Falla(const char* motivo) {
    plat::Traza("Interfaz: la partida guardada no se lee: %s", motivo);
    return 1;
}

// A presence word of a part this program never writes: reading one that is set is a record of
// something else.
int32_t Ausente(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint32_t presente = 0;
    if (SerializeU32(bEscribe, &presente, flujo) != 0) return 1;
    return presente != 0;
}

int32_t SerializeElemento(int32_t bEscribe, CElementoSupraInterfaz* e, CFlujoGrabacion* flujo) {
    int32_t r = SerializeI32(bEscribe, &e->item, flujo);
    r |= SerializeI32(bEscribe, &e->eventoInicializa, flujo);
    r |= SerializeI32(bEscribe, &e->eventoLanza, flujo);
    r |= SerializeI32(bEscribe, &e->eventoFinaliza, flujo);
    r |= SerializeI32(bEscribe, &e->indiceDesbloqueo, flujo);
    r |= SerializeU8(bEscribe, &e->lanzado, flujo);
    r |= SerializeU8(bEscribe, &e->encendido, flujo);
    r |= SerializeU8(bEscribe, &e->bloqueado, flujo);
    r |= SerializeU8(bEscribe, &e->temporizado, flujo);
    r |= SerializeU8(bEscribe, &e->apagable, flujo);
    r |= SerializeI32(bEscribe, &e->ticks, flujo);
    for (auto& a : e->aceleraciones) {
        r |= SerializeI32(bEscribe, &a.evento, flujo);
        r |= SerializeF32(bEscribe, &a.factor, flujo);
    }
    return r;
}

// A unit reference held weakly: written by name, read back through the world.
int32_t SerializeRef(int32_t bEscribe, CRefBicho* ref, CFlujoGrabacion* flujo) {
    CBicho* b = ref->Get();
    if (SerializeRefBicho(bEscribe, &b, flujo) != 0) return 1;
    if (!bEscribe) ref->Set(b);
    return 0;
}

} // namespace

int32_t CSupraInterfaz::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    uint8_t inicializado = m_bInicializado;
    if (SerializeU8(bEscribe, &inicializado, flujo) != 0) return bEscribe ? 1 : Falla("truncada");
    if (!inicializado) return 0;
    if (!bEscribe && !m_bInicializado) return Falla("el interfaz no esta iniciado");
    if (bEscribe) return SerializeEstado(1, flujo);
    // What a loaded game shows of its hints was there before it was saved: no notice tells of it.
    m_bInfosVistas = false;
    m_avisosMision.Clear();
    // Reading goes into a copy first, so a record that fails half way leaves the running one whole.
    return SerializeEstado(0, flujo);
}

int32_t CSupraInterfaz::SerializeEstado(int32_t bEscribe, CFlujoGrabacion* flujo) {
    CPalabrasInterfaz p = m_palabras;
    int32_t bloque[4] = {m_modoReservado, m_modo, m_modoAnterior, m_tipoActivo};
    int32_t cursor = m_cursor, saltos = m_saltosVoz, reservadoCursor = 0;
    uint8_t accion27 = m_bUltimaAccion27;
    uint8_t latches[3] = {m_bLatchCamara, m_bLatchMirar, p.peticionMirar};
    std::vector<CElementoSupraInterfaz> elementos = m_seccion.elementos;
    int32_t r = 0;
    for (int32_t& v : bloque)
        r |= SerializeI32(bEscribe, &v, flujo);
    for (uint8_t& v : p.terminal)
        r |= SerializeU8(bEscribe, &v, flujo);
    r |= SerializeI32(bEscribe, &cursor, flujo);
    for (int32_t& v : p.cursores)
        r |= SerializeI32(bEscribe, &v, flujo);
    r |= SerializeU8(bEscribe, &accion27, flujo);
    r |= SerializeI32(bEscribe, &reservadoCursor, flujo);
    for (uint8_t& v : latches)
        r |= SerializeU8(bEscribe, &v, flujo);
    uint32_t hayAleatorio = 1;
    r |= SerializeU32(bEscribe, &hayAleatorio, flujo);
    if (r) return bEscribe ? 1 : Falla("truncada");
    if (hayAleatorio > 1) return Falla("generador");
    if (hayAleatorio && SerializeU32(bEscribe, &p.aleatorio, flujo) != 0)
        return bEscribe ? 1 : Falla("truncada");
    int32_t n = int32_t(elementos.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return bEscribe ? 1 : Falla("truncada");
    if (n < 0 || n > CSeccionSupraInterfaz::MAX_ELEMENTOS) return Falla("numero de elementos");
    elementos.resize(size_t(n));
    for (CElementoSupraInterfaz& e : elementos)
        if (SerializeElemento(bEscribe, &e, flujo) != 0) return bEscribe ? 1 : Falla("elemento");
    r = SerializeI32(bEscribe, &saltos, flujo);
    r |= SerializeU8(bEscribe, &p.exclusiva, flujo);
    r |= SerializeI32(bEscribe, &p.itemExclusiva, flujo);
    r |= SerializeI32(bEscribe, &p.cuentaEscenario, flujo);
    r |= SerializeU32(bEscribe, &p.flagsInterfaz, flujo);
    if (r) return bEscribe ? 1 : Falla("truncada");
    if (!bEscribe) {
        if (bloque[1] < MODO_NORMAL || bloque[1] > MODO_PARACAIDISTA || bloque[2] < MODO_NORMAL ||
            bloque[2] > MODO_PARACAIDISTA)
            return Falla("modo fuera de rango");
        if (bloque[3] < CONTROLADOR_NINGUNO || bloque[3] > CONTROLADOR_MULTIPLE)
            return Falla("tipo de controlador");
        for (const CElementoSupraInterfaz& e : elementos) {
            if (e.item < 1 || e.item >= NUM_ITEMS_INTERFAZ) return Falla("elemento de item desconocido");
            // A lock waits on a condition of the script's table; an index out of it never opens.
            if (e.bloqueado > 1 || (e.bloqueado && (e.indiceDesbloqueo < -1 || e.indiceDesbloqueo >= kMaxCondiciones)))
                return Falla("bloqueo de elemento");
        }
        if (p.exclusiva > 1 || (p.exclusiva && GetSlotHerramientaExclusiva(p.itemExclusiva) < 0))
            return Falla("herramienta exclusiva");
    }

    // The controllers' own part; reading keeps what it read aside until the whole record is read.
    std::vector<std::unique_ptr<CControladorMochila>> controladores;
    auto multiple = std::make_unique<CControladorMultiple>();
    char nombreActivo[CControladorInterfaz::TAM_NOMBRE] = {};
    uint32_t hayActivo = 0;
    CSelectorMando selector = m_selector;
    if (selector.Serialize(bEscribe, flujo) != 0) return bEscribe ? 1 : Falla("selector del mando");
    // The terminal's open option lists and chosen options; reading loads a fresh layout for them.
    std::unique_ptr<CDescripcionInterfaz> terminal;
    if (bEscribe) {
        CDescripcionInterfaz vacia;
        if ((m_pTerminal ? m_pTerminal.get() : &vacia)->Serialize(1, flujo, nullptr) != 0) return 1;
    } else {
        terminal = std::make_unique<CDescripcionInterfaz>();
        const bool conFichero = m_pTerminal != nullptr;
        terminal->SetRaiz(m_pTerminal ? m_pTerminal->GetRaiz() : nullptr);
        if (terminal->Serialize(0, flujo, conFichero ? this : nullptr) != 0) return Falla("terminal");
        if (!conFichero) terminal.reset();
    }
    n = GetNumControladores();
    if (SerializeI32(bEscribe, &n, flujo) != 0) return bEscribe ? 1 : Falla("truncada");
    if (bEscribe) {
        for (auto& c : m_controladores)
            if (c->Serialize(1, flujo) != 0) return 1;
    } else {
        if (n < 0 || n > kMaxControladores) return Falla("numero de controladores");
        for (int32_t i = 0; i < n; ++i) {
            auto c = std::make_unique<CControladorMochila>();
            if (c->Serialize(0, flujo) != 0) return Falla("controlador");
            if (c->IsInicializado()) controladores.push_back(std::move(c));
        }
    }
    uint32_t hayMultiple = m_pMultiple ? 1 : 0;
    if (SerializeU32(bEscribe, &hayMultiple, flujo) != 0) return bEscribe ? 1 : Falla("truncada");
    if (bEscribe) {
        if (m_pMultiple && m_pMultiple->Serialize(1, flujo) != 0) return 1;
    } else {
        if (hayMultiple ? multiple->Serialize(0, flujo) != 0 : multiple->Load() != 0)
            return Falla("seleccion multiple");
        if (!multiple->IsInicializado()) multiple->Load();
    }
    if (Ausente(bEscribe, flujo) != 0) return bEscribe ? 1 : Falla("controlador de chusma");
    hayActivo = m_pActivo ? 1 : 0;
    if (SerializeU32(bEscribe, &hayActivo, flujo) != 0) return bEscribe ? 1 : Falla("truncada");
    if (hayActivo) {
        if (bEscribe) std::snprintf(nombreActivo, sizeof(nombreActivo), "%s", m_pActivo->GetNombre());
        const int32_t k = bEscribe ? flujo->Write(nombreActivo, sizeof(nombreActivo))
                                   : flujo->Read(nombreActivo, sizeof(nombreActivo));
        if (k != int32_t(sizeof(nombreActivo))) return bEscribe ? 1 : Falla("truncada");
        nombreActivo[sizeof(nombreActivo) - 1] = 0;
    }
    // A reserved part, then the tips and tutorial windows.
    if (Ausente(bEscribe, flujo) != 0) return bEscribe ? 1 : Falla("ventanas");
    std::unique_ptr<CVentanaTips> tips;
    std::unique_ptr<CVentanaTutorial> tutorial;
    if (SerializeVentanas(bEscribe, flujo, &tips, &tutorial) != 0) return bEscribe ? 1 : Falla("ventanas");

    // The units it names and the selection groups.
    CRefBicho resaltado, ultimo, centrado, portador, soldado, marcador, intercambio[2];
    if (bEscribe) {
        resaltado = m_resaltado, ultimo = m_ultimo, centrado = m_centrado, portador = m_portador;
        soldado = m_soldadoVista, marcador = m_marcador, intercambio[0] = m_intercambio[0];
        intercambio[1] = m_intercambio[1];
    }
    int32_t ciclo = m_indiceCiclo;
    r = SerializeRef(bEscribe, &resaltado, flujo);
    r |= SerializeRef(bEscribe, &ultimo, flujo);
    r |= SerializeRef(bEscribe, &centrado, flujo);
    r |= SerializeI32(bEscribe, &p.cuentaRetrato, flujo);
    r |= SerializeI32(bEscribe, &p.reservado, flujo);
    r |= SerializeI32(bEscribe, &ciclo, flujo);
    uint32_t hayGrupos = m_pGrupos ? 1 : 0;
    r |= SerializeU32(bEscribe, &hayGrupos, flujo);
    if (r) return bEscribe ? 1 : Falla("truncada");
    // The portrait waits at most its longest delay; -1 is a count that ran out.
    if (p.cuentaRetrato < -1 || p.cuentaRetrato > CAnimacionRetrato::RETARDO_MAXIMO) return Falla("retrato");
    CGruposBichos grupos;
    if (hayGrupos > 1) return Falla("grupos");
    if (hayGrupos && (bEscribe ? m_pGrupos->Serialize(1, flujo) : grupos.Serialize(0, flujo)) != 0)
        return bEscribe ? 1 : Falla("grupos");
    r = SerializeRef(bEscribe, &intercambio[0], flujo);
    r |= SerializeRef(bEscribe, &intercambio[1], flujo);
    r |= SerializeRef(bEscribe, &portador, flujo);
    r |= SerializeRef(bEscribe, &soldado, flujo);
    r |= SerializeRef(bEscribe, &marcador, flujo);
    for (int32_t& v : p.gesto)
        r |= SerializeI32(bEscribe, &v, flujo);
    uint8_t camaraLibre = m_bCamaraLibre;
    r |= SerializeU8(bEscribe, &camaraLibre, flujo);
    for (uint8_t& v : p.guardados)
        r |= SerializeU8(bEscribe, &v, flujo);
    r |= SerializeU8(bEscribe, &p.panel3, flujo);
    r |= SerializeU8(bEscribe, &p.panel4, flujo);
    r |= SerializeU8(bEscribe, &p.cuaderno, flujo);
    std::vector<CBicho*> avisos;
    if (bEscribe)
        for (const CRefBicho& a : m_avisos)
            if (a.Get()) avisos.push_back(a.Get());
    n = int32_t(avisos.size());
    r |= SerializeI32(bEscribe, &n, flujo);
    if (r) return bEscribe ? 1 : Falla("truncada");
    if (n < 0 || n > kMaxAvisos) return Falla("numero de avisos");
    avisos.resize(size_t(n));
    for (CBicho*& b : avisos)
        if (SerializeRefBicho(bEscribe, &b, flujo) != 0) return bEscribe ? 1 : Falla("aviso");
    if (bEscribe) return 0;

    // Everything read: the saved state replaces the running one.
    ClearControladorActivo();
    m_pTerminal = std::move(terminal);
    m_controladores = std::move(controladores);
    m_pMultiple = std::move(multiple);
    m_pTips = std::move(tips);
    if (m_pTutorial) m_pTutorial->Free();
    m_pTutorial = std::move(tutorial);
    m_modoReservado = bloque[0];
    m_modo = bloque[1];
    m_modoAnterior = bloque[2];
    m_cursor = cursor;
    m_bUltimaAccion27 = accion27 != 0;
    m_bLatchCamara = latches[0] != 0;
    m_bLatchMirar = latches[1] != 0;
    p.peticionMirar = latches[2];
    m_saltosVoz = saltos;
    m_seccion.elementos = std::move(elementos);
    CambianEscuchasEventos();
    m_palabras = p;
    // A saved tool this program does not have is not restored: nothing could end it.
    m_pExclusiva =
        p.exclusiva ? GetHerramientaInterfaz(GetSlotHerramientaExclusiva(p.itemExclusiva)) : nullptr;
    m_palabras.exclusiva = m_pExclusiva ? 1 : 0;
    m_bCamaraLibre = camaraLibre != 0;
    m_selector = selector;
    m_indiceCiclo = ciclo;
    m_resaltado = resaltado, m_centrado = centrado, m_portador = portador;
    m_soldadoVista = soldado, m_marcador = marcador;
    m_intercambio[0] = intercambio[0], m_intercambio[1] = intercambio[1];
    m_avisos.clear();
    for (CBicho* b : avisos) {
        m_avisos.emplace_back();
        m_avisos.back().Set(b);
    }
    if (hayGrupos) {
        if (!m_pGrupos) m_pGrupos = std::make_unique<CGruposBichos>();
        *m_pGrupos = std::move(grupos);
    }
    CControladorInterfaz* activo = nullptr;
    if (hayActivo)
        activo = strcasecmp(nombreActivo, kNombreMultiple) == 0
                     ? static_cast<CControladorInterfaz*>(m_pMultiple.get())
                     : FindControladorPorNombre(nombreActivo);
    // A controller with no unit left in play is not restored as the active one.
    if (activo && !activo->GetListaBichos().empty()) {
        const int32_t modo = m_modo, anterior = m_modoAnterior;
        SetControladorActivo(activo);
        m_modo = modo;
        m_modoAnterior = anterior;
        // Activating starts the portrait over; a restored game goes on with the saved one's countdown.
        m_palabras.cuentaRetrato = p.cuentaRetrato;
        CRegistroCara cara;
        if (auto* c = dynamic_cast<CControladorMochila*>(activo); c && c->GetCara(&cara))
            m_retrato.Continua(cara);
    }
    // Activating a controller remembers the one before it; the saved unit stands.
    m_ultimo = ultimo;
    AvisaCambioControladorActivo(this);
    // The restored panel shows as the saved one did from the first frame.
    UpdateVentanaTutorial();
    return 0;
}
