// The exchange window's life: its windows, buttons, partner portraits, per-frame checks, keys,
// drawing and saved form. The object moves are in CVentanaInventarioMovimientos.cpp.
#include "Interfaz/Mando/CVentanaInventario.h"

#include "Interfaz/ControlTerminal/CVentanaRejillaInventario.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/ControlTerminal/VentanasInventario.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GraficosItem.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/Textos/CTablaTextos.h"

#include <algorithm>
#include <cstring>

namespace {

// Packs a four-letter key into 32 bits with the first letter in the top byte, so "BOTO" gives
// 0x424F544F. The array size of five counts the terminator, so a literal of any other length does
// not compile. The step through uint8_t stops a negative char from spreading its sign over the
// higher bytes.
constexpr uint32_t Codigo(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint32_t(uint8_t(c[3]));
}
// A code added here also has to join the list in Open, which loads them before the window counts
// as open.
constexpr uint32_t SONIDO_BOTON = Codigo("BOTO"), SONIDO_MOCHILA = Codigo("MOCH"), SONIDO_COGE = Codigo("ENGN"),
                   SONIDO_DEJA = Codigo("DEEN"), SONIDO_SUELO = Codigo("SOLL");
constexpr float VOLUMEN = 0.75f;
constexpr int32_t TECLA_ESCAPE = 27;
// Interaction flag words of the partner test; the examined mark.
constexpr int PALABRA_CONDICION = 11;
// FLAG_INACTIVO is tested together with EST_INACTIVO on the same word, and either bit alone makes
// a unit unable.
constexpr uint32_t FLAG_INACTIVO = 0x10, COND_EXAMINADO = 0x1000000;
// An enemy may be searched while knocked out, tied or stunned (the senses' condition word), or while his
// fourth flag word opens him to everyone.
constexpr int PALABRA_SENTIDOS = 1, PALABRA_CUARTA = 12;
constexpr uint32_t COND_INDEFENSO = 0x100000u | 0x8000000u | 0x40000000u, MARCA_EXAMINABLE_TODOS = 0x20000000u;

// The portrait table: the names units are shown under, and what each portrait draws.
struct CRegistroRetrato {
    const char* nombre;
    const char* datos;
};
// BuildCaras searches this table ignoring case. A name that is not in it still gets a portrait,
// created with null data, so a unit with a new name needs a row here to have its own picture.
constexpr CRegistroRetrato kRetratos[] = {{"TURVANO", "RetratoTurvano"},
                                         {"FRANCOTIRADOR", "RetratoFrancotirador"},
                                         {"LANCHERO", "RetratoLanchero"},
                                         {"CONDUCTOR", "RetratoConductor"},
                                         {"ARTIFICIERO", "RetratoArtificiero"},
                                         {"RATERO", "RetratoRatero"},
                                         {"ESPIA", "RetratoEspia"},
                                         {"ALEMAN", "RetratoAleman"},
                                         {"VEHICULO", "RetratoVehiculo"}};

// Looks a label up by its packed key. With no text table, an error or an empty text the key itself
// becomes the label, so a missing "INSA" shows as those four letters and the button is not left
// blank.
std::u16string Texto(const char (&clave)[5]) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(Codigo(clave), &error) : nullptr;
    if (t && t[0] && !error) return t;
    std::u16string r;
    for (int i = 0; i < 4; ++i)
        r.push_back(char16_t(clave[i]));
    return r;
}

bool IsRed() {
    return GetPropietariosRed().IsRed();
}

// Outside a network game every unit counts as own, even a null one. In a network game null is not
// own, and ownership is decided by the unit's name.
bool IsMio(const CBicho* b) {
    return !IsRed() || (b && GetPropietariosRed().IsBichoMio(b->GetNombre()));
}

CSupraInterfaz* Interfaz() {
    return CSupraInterfaz::GetActual();
}

} // namespace

CVentanaInventario::CVentanaInventario() {
    Limpia();
}

// The registration with the grids is withdrawn only if it still points here, so destroying this
// window does not disconnect another one that registered later.
CVentanaInventario::~CVentanaInventario() {
    BorraVentanas();
    if (CCuadriculaInventario::GetVentana() == this) CCuadriculaInventario::SetVentana(nullptr);
}

// Resets the state but deletes no window and leaves m_bAbierta alone. Where windows may exist
// BorraVentanas has to run first, because the pointers to the pressed button, the lit portrait and
// the source grid are simply dropped here.
void CVentanaInventario::Limpia() {
    m_modo = MODO_QUIETO;
    m_emparejamiento = UNA_PROPIA;
    m_botonPulsado = nullptr;
    m_izquierda.Set(nullptr);
    m_derecha.Set(nullptr);
    m_vivoIzquierda = m_vivoDerecha = 0;
    m_caraResaltada = nullptr;
    m_entradaArrastrada = nullptr;
    m_rejillaOrigen = nullptr;
    m_posArrastre[0] = m_posArrastre[1] = 0;
    m_posRaton[0] = m_posRaton[1] = 0;
    m_desplazamiento[0] = m_desplazamiento[1] = 0;
    m_cursor = 0;
    m_bEsperando = m_bOrdenHecha = m_bDerechaNoJugador = 0;
    m_modoDivision = 0;
    m_cursorTeclado[0] = m_cursorTeclado[1] = 0;
    m_bCursorIzquierda = 1;
}

// A root handed in through SetRaiz wins over the mission's. The result can be null, and then the
// windows are made but joined to nothing, which Quita allows for.
V_Ventana* CVentanaInventario::Raiz() const {
    if (m_pRaiz) return m_pRaiz;
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    return s ? s->GetRaiz() : nullptr;
}

void CVentanaInventario::Suena(uint32_t codigo) {
    if (m_sonido) {
        m_sonido(codigo);
        return;
    }
    PlaySonidoSimple(codigo, VOLUMEN, nullptr);
}

// The members are assigned before any Create call, so when one fails Open can delete the whole set
// through BorraVentanas. Nothing joins the root yet; SetBichoIzquierda does that.
int32_t CVentanaInventario::CreateBotones() {
    m_panel = new CPanelInventario;
    m_botonIntercambiar = new CBotonInventario;
    m_botonSalir = new CBotonInventario;
    m_botonUsar = new CBotonInventario;
    if (m_panel->Create(ID_PANEL, this) != 0 ||
        m_botonIntercambiar->Create(ID_BOTON, nullptr, "BotonInvBlanco", "BotonInvIluminado", this,
                                    BOTON_INTERCAMBIAR, "INTERCAMBIAR", 126, 515) != 0 ||
        m_botonSalir->Create(ID_BOTON, "BotonInvRojo", "BotonInvBlanco", "BotonInvIluminado", this, BOTON_SALIR,
                             "SALIR", 184, 167) != 0 ||
        m_botonUsar->Create(ID_BOTON, nullptr, "BotonInvBlanco", "BotonInvIluminado", this, BOTON_USAR, "USAR", 242,
                            515) != 0)
        return 1;
    return 0;
}

// Starts from nothing even if the window was already open. Success leaves the panel and buttons
// made but no grid, so SetBichoIzquierda has to follow before there is anything to show or before
// Update finds a left unit.
int32_t CVentanaInventario::Open() {
    BorraVentanas();
    Limpia();
    if (CreateBotones() != 0) {
        BorraVentanas();
        return 1;
    }
    // Without a world there is nothing to play them in (a test); with one, every code must load.
    CGestorSonidosFisicos* sonidos = GetMundo() ? GetMundo()->GetGestorSonidos() : nullptr;
    // A sound manager that is not initialised does not stop the window from opening; the loading
    // is just skipped.
    if (sonidos && sonidos->IsInicializado())
        for (uint32_t c : {SONIDO_BOTON, SONIDO_MOCHILA, SONIDO_COGE, SONIDO_DEJA, SONIDO_SUELO})
            if (sonidos->CargaSonido(c) != 0) {
                plat::Traza("Inventario: no se carga el sonido %c%c%c%c", char(c >> 24), char(c >> 16), char(c >> 8),
                            char(c));
                BorraVentanas();
                return 1;
            }
    m_textoSalir = Texto("INSA");
    m_textoIntercambiar = Texto("ININ");
    m_textoUsar = Texto("INUS");
    // Both steps come last, so the failure paths above return without marking the window open or
    // registering it for the grids' notices.
    m_bAbierta = true;
    CCuadriculaInventario::SetVentana(this);
    return 0;
}

CBotonInventario* CVentanaInventario::GetBoton(int32_t numero) const {
    switch (numero) {
    case BOTON_INTERCAMBIAR:
        return m_botonIntercambiar;
    case BOTON_SALIR:
        return m_botonSalir;
    case BOTON_USAR:
        return m_botonUsar;
    default:
        return nullptr;
    }
}

// The answer is stored as 0 or 1 when a unit's grid is opened, and Update compares it with the
// present one. A null unit is not able.
bool CVentanaInventario::IsAble(const CBicho* b) const {
    return b && !(b->GetFlags(PALABRA_CONDICION) & (EST_INACTIVO | FLAG_INACTIVO));
}

// The unit must have a grid, otherwise nothing changes. The former left grid goes before the new
// one is created, and m_rejillaIzquierda stays null if that creation fails.
int32_t CVentanaInventario::SetBichoIzquierda(CBicho* bicho) {
    if (!bicho || !bicho->GetCuadricula()) return 1;
    Quita(m_rejillaIzquierda);
    auto* r = new CVentanaRejillaInventario;
    if (r->Create(ID_REJILLA_IZQUIERDA, bicho->GetCuadricula(), this, 125, 140) != 0) {
        delete r;
        return 1;
    }
    m_rejillaIzquierda = r;
    m_izquierda.Set(bicho);
    if (V_Ventana* raiz = Raiz()) {
        // The panel and buttons made by Open join the root here, together with the first grid.
        // When the left unit is replaced later they already have this parent and are passed over,
        // so only the new grid is added.
        for (V_Ventana* v : std::initializer_list<V_Ventana*>{m_panel, m_rejillaIzquierda, m_botonSalir, m_botonUsar,
                                                             m_botonIntercambiar})
            if (v && v->GetPadre() != raiz) Anade(raiz, v);
    }
    m_emparejamiento = bicho->GetTipoObjeto() == TPB_MANEJABLE ? UNA_PROPIA : UNA_AJENA;
    m_vivoIzquierda = IsAble(bicho) ? 1 : 0;
    m_cursorTeclado[0] = m_cursorTeclado[1] = 0;
    m_bCursorIzquierda = 1;
    plat::Traza("Inventario: abre la rejilla de %s", bicho->GetNombre());
    return 0;
}

// An earlier right grid is dropped without an unmark order, so a caller that wants the mark lifted
// calls BorraRejillaDerecha(true) first. The new unit is marked as being examined once its grid
// exists; Serialize silences that order while it restores a game.
int32_t CVentanaInventario::SetBichoDerecha(CBicho* bicho) {
    if (m_rejillaDerecha) BorraRejillaDerecha(false);
    if (!bicho || !bicho->GetCuadricula()) return 1;
    auto* r = new CVentanaRejillaInventario;
    if (r->Create(ID_REJILLA_DERECHA, bicho->GetCuadricula(), this, 425, 140) != 0) {
        delete r;
        return 1;
    }
    m_rejillaDerecha = r;
    m_derecha.Set(bicho);
    if (V_Ventana* raiz = Raiz()) Anade(raiz, r);
    const bool jugador = bicho->GetTipoObjeto() == TPB_MANEJABLE;
    m_emparejamiento = jugador ? DOS_PROPIA : DOS_AJENA;
    m_bDerechaNoJugador = jugador ? 0 : 1;
    COrdenBicho o;
    o.Verbo = V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO;
    o.SetRef(0, bicho);
    EnviaAlControlador(nullptr, o);
    m_vivoDerecha = IsAble(bicho) ? 1 : 0;
    plat::Traza("Inventario: abre la rejilla de %s junto a la de %s", bicho->GetNombre(),
                m_izquierda.Get() ? m_izquierda.Get()->GetNombre() : "-");
    return 0;
}

// Does nothing without a right grid. The unmark order is built before m_derecha is cleared because
// it needs the unit. With desmarca false the mark stays on the unit.
void CVentanaInventario::BorraRejillaDerecha(bool desmarca) {
    if (!m_rejillaDerecha) return;
    if (desmarca && m_derecha.Get()) {
        COrdenBicho o;
        o.Verbo = V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO;
        o.SetRef(0, m_derecha.Get());
        EnviaAlControlador(nullptr, o);
    }
    // A drag that started in this grid has to end before the grid is deleted, or m_rejillaOrigen
    // would point at freed memory.
    if (m_rejillaOrigen == m_rejillaDerecha) TerminaArrastre();
    Quita(m_rejillaDerecha);
    m_derecha.Set(nullptr);
    if (m_caraResaltada) m_caraResaltada->SetResaltado(false);
    m_caraResaltada = nullptr;
    m_emparejamiento = UNA_PROPIA;
    m_bDerechaNoJugador = 0;
}

// m_anadidas remembers which windows were handed to a root, once each. Quita relies on it to tell
// a window that was never attached from one whose root may already have deleted it.
void CVentanaInventario::Anade(V_Ventana* raiz, V_Ventana* v) {
    raiz->AddHijo(v);
    if (std::find(m_anadidas.begin(), m_anadidas.end(), v) == m_anadidas.end()) m_anadidas.push_back(v);
}

// The caller's pointer is nulled first, then one of three cases applies. A window never added is
// deleted here; one still under the root is detached and then deleted; one that was added but is
// no longer a child is left alone, since deleting it again would be a double free.
template <class T> void CVentanaInventario::Quita(T*& ventana) {
    V_Ventana* v = ventana;
    ventana = nullptr;
    if (!v) return;
    const auto i = std::find(m_anadidas.begin(), m_anadidas.end(), v);
    if (i != m_anadidas.end()) {
        m_anadidas.erase(i);
        // A root that went first took its children with it.
        V_Ventana* raiz = Raiz();
        // The address is only compared here and not followed, because the window behind it may
        // already be gone.
        if (!raiz || !raiz->IsHijo(v)) return;
        raiz->RemoveHijo(v);
    }
    // The window system is told while the window still exists, just before the delete.
    if (CSistemaVentanas* s = v->GetSistema()) s->OlvidaVentana(v);
    delete v;
}

// The loop variable is a copy, so Quita nulls the copy and the vector keeps dangling pointers
// until the clear that follows. Nothing may read m_caras in between.
void CVentanaInventario::BorraCaras() {
    for (CVentanaCaraInventario* c : m_caras)
        Quita(c);
    m_caras.clear();
    m_caraResaltada = nullptr;
}

// m_anadidas is emptied only after the windows are gone, because Quita consults it for each of
// them. The drag state is not touched, so callers deal with it themselves through Limpia or, in
// Close, by lowering the entry.
void CVentanaInventario::BorraVentanas() {
    BorraCaras();
    Quita(m_rejillaIzquierda);
    Quita(m_rejillaDerecha);
    Quita(m_botonIntercambiar);
    Quita(m_botonSalir);
    Quita(m_botonUsar);
    Quita(m_panel);
    m_anadidas.clear();
    m_botonPulsado = nullptr;
    m_bAbierta = false;
}

// Rebuilds the portrait row from x 125, moving on by each portrait's width: with widths of 40 they
// stand at 125, 165 and 205. A null unit or a portrait that cannot be created takes no space. Each
// call plays the pack sound, which is why Update calls it only when the units differ.
void CVentanaInventario::BuildCaras(const std::vector<CBicho*>& bichos, int32_t indiceSeleccionado) {
    BorraCaras();
    V_Ventana* raiz = Raiz();
    CMundo* mundo = GetMundo();
    int32_t x = 125;
    std::string nombre;
    for (CBicho* b : bichos) {
        if (!b) continue;
        if (COcupacionVehiculo* asiento = b->GetOcupacionVehiculo(); asiento && b->GetTipoObjeto() == TPB_VEHICULO)
            nombre = "VEHICULO";
        else if (!b->GetOcupacionVehiculo() && b->GetTipoObjeto() != TPB_MANEJABLE)
            nombre = "ALEMAN";
        else if (!b->GetOcupacionVehiculo())
            nombre = b->GetNombre();
        const char* datos = nullptr;
        for (const CRegistroRetrato& r : kRetratos)
            if (strcasecmp(r.nombre, nombre.c_str()) == 0) datos = r.datos;
        auto* c = new CVentanaCaraInventario;
        if (c->Create(ID_CARA, this, b, x, 60, nombre.c_str(), datos) != 0) {
            delete c;
            continue;
        }
        x += c->GetRect().ancho;
        m_caras.push_back(c);
        if (raiz) Anade(raiz, c);
        // An index of -1 asks for no highlight. Otherwise the index is compared with the unit's
        // place among the world's controllable units, not with its place in the row.
        if (indiceSeleccionado != -1 && mundo && mundo->FindManejable(b) == indiceSeleccionado) {
            c->SetResaltado(true);
            m_caraResaltada = c;
        }
    }
    Suena(SONIDO_MOCHILA);
}

// Changes neither mode nor cursor; callers set those to match.
void CVentanaInventario::SueltaBoton() {
    if (m_botonPulsado) m_botonPulsado->SetSeleccionado(false);
    m_botonPulsado = nullptr;
}

// Clicks are ignored while an order is awaited. Clicking the button that is already pressed
// switches its mode off again, and clicking another releases the first, so at most one is shown
// pressed.
void CVentanaInventario::OnBoton(int32_t numero) {
    if (m_bEsperando) return;
    CBotonInventario* boton = GetBoton(numero);
    if (boton && boton == m_botonPulsado) {
        SueltaBoton();
        m_modo = MODO_QUIETO;
        m_cursor = 0;
        Suena(SONIDO_BOTON);
        return;
    }
    SueltaBoton();
    switch (numero) {
    case BOTON_INTERCAMBIAR:
        // In a network game a pair with exactly one own unit cannot change partner: with the left
        // unit own and the right one not, the click ends here and the right grid stays.
        if (IsRed() && m_rejillaDerecha && IsMio(m_izquierda.Get()) != IsMio(m_derecha.Get())) return;
        m_botonPulsado = boton;
        if (boton) boton->SetSeleccionado(true);
        m_modo = MODO_COMPANERO;
        m_cursor = CURSOR_COMPANERO;
        // Choosing a partner starts with the left grid alone, so the present partner is unmarked
        // and his grid closed before a portrait is clicked.
        if (m_rejillaDerecha) BorraRejillaDerecha(true);
        Suena(SONIDO_BOTON);
        return;
    case BOTON_SALIR:
        // The window does not close itself here; it asks the mission, and an object being carried
        // blocks the request.
        if (m_modo != MODO_ARRASTRE && g_pMision) g_pMision->PideCerrarInventario();
        return;
    case BOTON_USAR:
        m_botonPulsado = boton;
        if (boton) boton->SetSeleccionado(true);
        m_modo = MODO_USAR;
        m_cursor = CURSOR_USAR;
        Suena(SONIDO_BOTON);
        return;
    default:
        return;
    }
}

// Drops whatever is in progress, a drag included, and goes back to the idle mode. It has no effect
// while an order is awaited, so the state that the notice will find is not disturbed.
void CVentanaInventario::Cancel() {
    if (m_bEsperando) return;
    SueltaBoton();
    if (m_modo == MODO_ARRASTRE) TerminaArrastre();
    m_modo = MODO_QUIETO;
    m_cursor = 0;
    Suena(SONIDO_BOTON);
}

// Portraits respond only in the partner mode. Clicking the left unit's own portrait leaves that
// mode on, so the player can still choose another.
void CVentanaInventario::OnCara(CBicho* bicho) {
    if (m_modo != MODO_COMPANERO || m_bEsperando || !bicho) return;
    if (bicho == m_izquierda.Get()) return;
    // This has to be worked out before the right grid is closed, because closing it clears
    // m_derecha.
    const bool mismo = bicho == m_derecha.Get();
    if (m_rejillaDerecha && !m_bDerechaNoJugador) BorraRejillaDerecha(true);
    SueltaBoton();
    m_modo = MODO_QUIETO;
    if (mismo) return;
    m_cursor = 0;
    if (!bicho->GetInventario() || !bicho->GetCuadricula()) return;
    for (CVentanaCaraInventario* c : m_caras)
        if (c->GetBicho() == bicho) {
            if (m_caraResaltada) m_caraResaltada->SetResaltado(false);
            c->SetResaltado(true);
            m_caraResaltada = c;
        }
    SetBichoDerecha(bicho);
}

// Compares squared lengths and so needs no square root: offsets of 3, 4 and 0 give 25, which must
// be strictly below ALCANCE_CUADRADO. Both units must also be in the same scenario.
bool CVentanaInventario::IsAlcanceIntercambio(const CBicho* a, const CBicho* b) {
    if (!a || !b) return false;
    const float* pa = a->GetPosicion();
    const float* pb = b->GetPosicion();
    const float dx = pa[0] - pb[0], dy = pa[1] - pb[1], dz = pa[2] - pb[2];
    return dx * dx + dy * dy + dz * dz < ALCANCE_CUADRADO && a->GetEscenario() == b->GetEscenario();
}

// One reason is enough: not an enemy, inactive, helpless, open to everyone, or carried by the left
// unit. Distance is not considered here; IsCompaneroAceptable adds it.
bool CVentanaInventario::IsCompanneroIntercambio(const CBicho* candidato, const CBicho* izquierda) {
    if (!candidato || !izquierda) return false;
    return !IsBichoEnemigo(candidato, izquierda) || (candidato->GetFlags(PALABRA_CONDICION) & (EST_INACTIVO | FLAG_INACTIVO)) ||
           (candidato->GetFlags(PALABRA_SENTIDOS) & COND_INDEFENSO) ||
           (candidato->GetFlags(PALABRA_CUARTA) & MARCA_EXAMINABLE_TODOS) || candidato->GetPortador() == izquierda;
}

// Two units without a parent must be within reach and pass the partner test. Otherwise both must
// have the same parent, and then distance and enmity do not matter; one unit with a parent and one
// without never match.
bool CVentanaInventario::IsCompaneroAceptable(const CBicho* c, const CBicho* izquierda) const {
    if (!c || !izquierda || c == izquierda) return false;
    const bool dentro = !c->GetPadre() && !izquierda->GetPadre();
    const bool base = dentro ? IsAlcanceIntercambio(c, izquierda) && IsCompanneroIntercambio(c, izquierda)
                             : c->GetPadre() && c->GetPadre() == izquierda->GetPadre();
    if (!base) return false;
    if (!IsRed()) return true;
    // In a network game an open pair limits the choice. If both units are own, any other own unit
    // will do; otherwise only the two already shown are accepted.
    if (m_rejillaDerecha) {
        if (IsMio(m_izquierda.Get()) && IsMio(m_derecha.Get())) return IsMio(c);
        return c == m_izquierda.Get() || c == m_derecha.Get();
    }
    return IsMio(izquierda) && IsMio(c);
}

// The left unit comes first, then the acceptable candidates in the order their source gives them.
// Without a left unit the list is empty.
std::vector<CBicho*> CVentanaInventario::GetCompaneros() const {
    std::vector<CBicho*> r;
    CBicho* izquierda = m_izquierda.Get();
    if (!izquierda) return r;
    r.push_back(izquierda);
    std::vector<CBicho*> candidatos;
    if (m_companeros) {
        candidatos = m_companeros();
    } else if (CSupraInterfaz* i = Interfaz()) {
        for (int32_t k = 0; k < i->GetNumControladores(); ++k)
            if (CBicho* b = i->GetControlador(k)->GetBicho()) candidatos.push_back(b);
    }
    for (CBicho* c : candidatos)
        if (c != izquierda && IsCompaneroAceptable(c, izquierda)) r.push_back(c);
    // A body being searched keeps its place in the row.
    if (CBicho* d = m_derecha.Get(); d && m_bDerechaNoJugador && std::find(r.begin(), r.end(), d) == r.end())
        r.push_back(d);
    return r;
}

// Runs the checks in order of severity: first whether the window may stay open, then the portrait
// row, then the partner's reach.
void CVentanaInventario::Update() {
    if (!m_bAbierta) return;
    CBicho* izquierda = m_izquierda.Get();
    CBicho* derecha = m_derecha.Get();
    // A change in either direction closes the window. A left unit recorded as 1 that becomes
    // inactive now gives 0, and a searched body recorded as 0 that recovers gives 1; both differ
    // from the record. A unit that no longer exists closes it as well.
    if (!izquierda || (IsAble(izquierda) ? 1 : 0) != m_vivoIzquierda ||
        (m_rejillaDerecha && (!derecha || (IsAble(derecha) ? 1 : 0) != m_vivoDerecha))) {
        if (g_pMision) g_pMision->PideCerrarInventario();
        return;
    }
    const std::vector<CBicho*> companeros = GetCompaneros();
    // Compares the units without regard to order: equal sizes and every companion found among the
    // portraits. The same three units in another order keep the row, which avoids a rebuild and
    // its sound.
    bool iguales = companeros.size() == m_caras.size();
    for (size_t i = 0; iguales && i < companeros.size(); ++i)
        iguales = std::any_of(m_caras.begin(), m_caras.end(),
                              [&](const CVentanaCaraInventario* c) { return c->GetBicho() == companeros[i]; });
    if (!iguales) {
        CMundo* mundo = GetMundo();
        BuildCaras(companeros, mundo ? mundo->FindManejable(izquierda) : -1);
        // The rebuild lit the left unit at most, so the partner's portrait is lit again here and
        // becomes the one that BorraRejillaDerecha later darkens.
        for (CVentanaCaraInventario* c : m_caras)
            if (c->GetBicho() == derecha) {
                c->SetResaltado(true);
                m_caraResaltada = c;
            }
    }
    if (derecha && !IsCompaneroAceptable(derecha, izquierda)) {
        // In a network game losing the partner asks for the whole window to close; in a
        // single-player game only his grid goes and the left one stays.
        if (IsRed()) {
            if (g_pMision) g_pMision->PideCerrarInventario();
        } else {
            plat::Traza("Inventario: %s queda fuera de alcance", derecha->GetNombre());
            BorraRejillaDerecha(true);
        }
    }
    for (CVentanaCaraInventario* c : m_caras)
        c->Animar();
    m_bOrdenHecha = 0;
}

// Mouse events get the window system's answer. Keyboard events are all reported as handled, used
// or not, so they do not go on to the game behind the window. Escape during a drag or while an
// order is awaited is swallowed without effect.
bool CVentanaInventario::OnTecla(const CEventoEntrada& evento) {
    if (evento.codigo & EV_CLASE_RATON) {
        ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
        return s && s->OnMouse(evento);
    }
    if (!(evento.codigo & EV_CLASE_TECLADO)) return false;
    if ((evento.codigo == EV_TECLA_ABAJO || evento.codigo == EV_CARACTER) && evento.teclaX == TECLA_ESCAPE) {
        if (m_modo != MODO_ARRASTRE && !m_bEsperando && g_pMision) g_pMision->PideCerrarInventario();
        return true;
    }
    return true;
}

// A closed window answers true. The orders go out first because they need both unit references and
// the right grid pointer, which the later steps clear.
bool CVentanaInventario::Close() {
    if (!m_bAbierta) return true;
    if (m_modo == MODO_ARRASTRE && !IsRed()) return false;
    if (CBicho* izquierda = m_izquierda.Get()) {
        COrdenBicho o;
        o.Verbo = V_DEJA_DE_EXAMINAR;
        EnviaAlControlador(izquierda, o);
        // A unit that opened its own inventory has no examination to end: its mark goes here.
        if (izquierda->GetFlags(PALABRA_CONDICION) & COND_EXAMINADO) {
            COrdenBicho d;
            d.Verbo = V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO;
            d.SetRef(0, izquierda);
            EnviaAlControlador(izquierda, d);
        }
        if (m_rejillaDerecha && m_derecha.Get()) {
            COrdenBicho d;
            d.Verbo = V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO;
            d.SetRef(0, m_derecha.Get());
            EnviaAlControlador(izquierda, d);
        }
    }
    // A network game can close in the middle of a drag, so the entry's lifted mark is taken off
    // before the pointer to it is forgotten.
    if (m_entradaArrastrada) m_entradaArrastrada->levantado = 0;
    m_entradaArrastrada = nullptr;
    BorraVentanas();
    m_modo = MODO_QUIETO;
    Suena(SONIDO_MOCHILA);
    plat::Traza("Inventario: se cierra la ventana de %s", m_izquierda.Get() ? m_izquierda.Get()->GetNombre() : "-");
    m_izquierda.Set(nullptr);
    m_derecha.Set(nullptr);
    if (CCuadriculaInventario::GetVentana() == this) CCuadriculaInventario::SetVentana(nullptr);
    return true;
}

// Reading and writing share one list of fields, so a change here changes the saved format in both
// directions. A closed window is a single zero byte with nothing after it. When reading, the
// present window is torn down first.
int32_t CVentanaInventario::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe && m_bAbierta) {
        BorraVentanas();
        Limpia();
    }
    uint8_t abierta = m_bAbierta ? 1 : 0;
    if (SerializeU8(bEscribe, &abierta, flujo) != 0) return 1;
    if (!abierta) return 0;
    int32_t modo = m_modo, pareja = m_emparejamiento;
    // The carried entry is kept by its grid (0 left, 1 right, -1 none) and the object it holds.
    int32_t origen = !m_entradaArrastrada ? -1 : m_rejillaOrigen == m_rejillaDerecha ? 1 : 0;
    CBicho* arrastrado = m_entradaArrastrada ? m_entradaArrastrada->objeto : nullptr;
    CBicho* izquierda = m_izquierda.Get();
    CBicho* derecha = m_derecha.Get();
    // Buttons are numbered from 1, so 0 stands for none pressed and GetBoton turns it back into
    // null on reading.
    int32_t boton = m_botonPulsado ? m_botonPulsado->GetNumero() : 0;
    int32_t r = SerializeI32(bEscribe, &modo, flujo) | SerializeI32(bEscribe, &pareja, flujo) |
                SerializeU8(bEscribe, &m_vivoIzquierda, flujo) | SerializeU8(bEscribe, &m_vivoDerecha, flujo) |
                SerializeI32(bEscribe, &m_posArrastre[0], flujo) | SerializeI32(bEscribe, &m_posArrastre[1], flujo) |
                SerializeI32(bEscribe, &m_posRaton[0], flujo) | SerializeI32(bEscribe, &m_posRaton[1], flujo) |
                SerializeI32(bEscribe, &m_desplazamiento[0], flujo) |
                SerializeI32(bEscribe, &m_desplazamiento[1], flujo) | SerializeI32(bEscribe, &m_cursor, flujo) |
                SerializeU8(bEscribe, &m_bEsperando, flujo) | SerializeU8(bEscribe, &m_bOrdenHecha, flujo) |
                SerializeU8(bEscribe, &m_bDerechaNoJugador, flujo) | SerializeI32(bEscribe, &m_modoDivision, flujo) |
                SerializeI32(bEscribe, &m_cursorTeclado[0], flujo) |
                SerializeI32(bEscribe, &m_cursorTeclado[1], flujo) | SerializeU8(bEscribe, &m_bCursorIzquierda, flujo) |
                SerializeI32(bEscribe, &boton, flujo) | SerializeI32(bEscribe, &origen, flujo);
    if (r != 0) return 1;
    if (SerializeRefBicho(bEscribe, &izquierda, flujo) != 0 || SerializeRefBicho(bEscribe, &derecha, flujo) != 0 ||
        SerializeRefBicho(bEscribe, &arrastrado, flujo) != 0)
        return 1;
    if (bEscribe) return 0;
    // Every refusal from here on goes through this, so a bad record leaves the window closed and
    // its state reset, with the reason in the trace.
    auto falla = [this](const char* motivo) {
        plat::Traza("Inventario: %s en la partida", motivo);
        BorraVentanas();
        Limpia();
        return 1;
    };
    // The modes are tested by name because they have a gap: 1 lies between 0 and 4 but is not a
    // mode.
    if (modo != MODO_QUIETO && modo != MODO_COMPANERO && modo != MODO_USAR && modo != MODO_ARRASTRE)
        return falla("modo no valido");
    if (pareja < UNA_PROPIA || pareja > DOS_AJENA || origen < -1 || origen > 1 || boton < 0 || boton > 4 ||
        m_vivoIzquierda > 1 || m_vivoDerecha > 1 || m_bEsperando > 1 || m_bOrdenHecha > 1 ||
        m_bDerechaNoJugador > 1 || m_bCursorIzquierda > 1 || m_modoDivision < 0 || m_modoDivision > 2)
        return falla("registro no valido");
    if (!izquierda || !izquierda->GetCuadricula() || (derecha && !derecha->GetCuadricula()))
        return falla("unidad sin rejilla");
    // The mode and the carried entry must agree: drag mode with origin -1 is refused, and so is
    // the idle mode with origin 0. Origin 1 also needs a right unit, and either grid needs the
    // carried object.
    if ((modo == MODO_ARRASTRE) != (origen >= 0) || (origen == 1 && !derecha) || (origen >= 0 && !arrastrado))
        return falla("arrastre no valido");
    // The windows are made again and the grids reopened as they stood.
    const uint8_t vivoI = m_vivoIzquierda, vivoD = m_vivoDerecha, noJugador = m_bDerechaNoJugador;
    // The fields were read straight into the members, and Open resets those through Limpia, so
    // they are copied out here and put back once the windows exist.
    const uint8_t esperando = m_bEsperando, hecha = m_bOrdenHecha;
    const int32_t pos[6] = {m_posArrastre[0], m_posArrastre[1], m_posRaton[0], m_posRaton[1], m_desplazamiento[0],
                            m_desplazamiento[1]};
    const int32_t cursor = m_cursor, division = m_modoDivision, teclado[2] = {m_cursorTeclado[0], m_cursorTeclado[1]};
    const uint8_t enIzquierda = m_bCursorIzquierda;
    if (Open() != 0 || SetBichoIzquierda(izquierda) != 0) return falla("ventana no creada");
    if (derecha) {
        // The mark the right grid sends went with the game: it is not sent again.
        auto destino = std::move(m_destino);
        m_destino = [](CBicho*, const COrdenBicho&) {};
        const int32_t d = SetBichoDerecha(derecha);
        // The real destination returns before the result is looked at, so a failed right grid does
        // not leave the window with orders going nowhere.
        m_destino = std::move(destino);
        if (d != 0) return falla("ventana no creada");
    }
    // Opening the grids worked these values out afresh from the units; the saved ones replace
    // them, so Update goes on comparing with the condition recorded in the game.
    m_modo = modo;
    m_emparejamiento = pareja;
    m_vivoIzquierda = vivoI, m_vivoDerecha = vivoD, m_bDerechaNoJugador = noJugador;
    m_bEsperando = esperando;
    m_bOrdenHecha = hecha;
    m_posArrastre[0] = pos[0], m_posArrastre[1] = pos[1], m_posRaton[0] = pos[2], m_posRaton[1] = pos[3];
    m_desplazamiento[0] = pos[4], m_desplazamiento[1] = pos[5];
    m_cursor = cursor;
    m_modoDivision = division;
    m_cursorTeclado[0] = teclado[0], m_cursorTeclado[1] = teclado[1];
    m_bCursorIzquierda = enIzquierda;
    if (CBotonInventario* b = GetBoton(boton)) {
        m_botonPulsado = b;
        b->SetSeleccionado(true);
    }
    if (origen >= 0) {
        CVentanaRejillaInventario* rejilla = origen == 1 ? m_rejillaDerecha : m_rejillaIzquierda;
        // An entry's address means nothing after loading, so the entry is found again by the
        // object it holds, in the grid the drag started from. If that grid no longer lists the
        // object the load is refused.
        CCeldaItem* e = nullptr;
        for (CCeldaItem* c : rejilla->GetCuadricula()->GetLista())
            if (c->objeto == arrastrado) e = c;
        if (!e) return falla("objeto arrastrado ausente");
        m_entradaArrastrada = e;
        m_rejillaOrigen = rejilla;
        e->levantado = 1;
        rejilla->SetDrag(e, m_posArrastre[0], m_posArrastre[1], m_desplazamiento[0], m_desplazamiento[1]);
    }
    return 0;
}
