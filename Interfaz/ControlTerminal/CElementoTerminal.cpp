// The terminal elements: the base reader, visibility, clicks, and the kinds with their widgets.
#include "Interfaz/ControlTerminal/CElementoTerminal.h"

#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"
#include "Interfaz/ControlTerminal/CVentanaInfoMultijugador.h"
#include "Interfaz/ControlTerminal/CVentanaLibreta.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/ControlTerminal/ElementosOpciones.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Textos/CTablaTextos.h"

#include <cstring>
#include <strings.h>

// Gives each entry of the terminal layout an element object that holds its item, shortcut, tooltip
// and presence flags and, for most kinds, owns one widget. CreaElementoTerminal picks the class
// from the type name, then Read runs Load for the common keys and creates the widget, in that
// order because Load begins by freeing the old one. Later, item states set presence and feed the
// widget, while clicks go out to the layout and then to the container. An element is shown when it
// is present, available and allowed by its container, and showing means hanging its widget from
// the layout's root window.
CElementoTerminal::~CElementoTerminal() {
    Free();
}

// Detaches the widget from its parent before deleting it, so the parent keeps no pointer to a dead
// child. Safe to repeat, since the pointer is cleared; Load, a failed widget load and the
// destructor all come through here.
void CElementoTerminal::Free() {
    if (m_ventana) {
        if (V_Ventana* padre = m_ventana->GetPadre()) padre->RemoveHijo(m_ventana);
        m_ventana->Destroy();
        delete m_ventana;
        m_ventana = nullptr;
    }
    m_hijos.clear();
    m_bConstruido = false;
}

// Resets the element and reads the keys common to the kinds. Returns 1 for a null block or an
// unknown item name, leaving the element unbuilt, and 0 on success. Availability always starts
// false, so even an element that begins present stays hidden until SetDisponible(true).
int32_t CElementoTerminal::Load(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                                CElementoTerminal* contenedor) {
    Free();
    m_dueno = dueno;
    m_contenedor = contenedor;
    m_layout = layout;
    m_item = 0;
    m_grupo = 0;
    m_bPresente = m_bDisponible = m_bDeshabilitado = false;
    m_tecla = SIN_TECLA;
    m_nombreTecla.clear();
    m_textoAyuda = -1;
    if (!bloque) return 1;
    m_item = FindItemInterfaz(bloque->GetCadenaPtr("ELEM", ""));
    if (m_item == 0) return 1;
    m_grupo = FindGrupoInterfaz(bloque->GetCadenaPtr("GRUPO", ""));
    const bool empieza = bloque->GetBool("EMPIEZADISPONIBLE", false);
    // Packs the first four bytes into one text id, first byte highest: "ABCD" gives 0x41424344.
    // The uint8_t casts stop bytes above 127 from sign-extending over the others. A shorter value
    // leaves -1, meaning no tooltip.
    if (const char* htip = bloque->GetCadenaPtr("HTIP", ""); htip && std::strlen(htip) >= 4)
        m_textoAyuda = int32_t(uint32_t(uint8_t(htip[0])) << 24 | uint32_t(uint8_t(htip[1])) << 16 |
                               uint32_t(uint8_t(htip[2])) << 8 | uint32_t(uint8_t(htip[3])));
    if (const char* tecla = bloque->GetCadenaPtr("JVKEY", ""); tecla && tecla[0] && layout) {
        m_nombreTecla = tecla;
        // Tries to resolve the shortcut now; if the action is not found, the stored name lets a
        // later GetTecla try again.
        GetTecla();
    }
    m_bPresente = empieza;
    // The container is told after the flag is set but before the widget exists, since the derived
    // Read creates it only once Load returns.
    if (empieza && m_contenedor) m_contenedor->OnHijoPresente(this);
    m_bConstruido = true;
    return 0;
}

// Text from the layout's receptor takes precedence: it is returned when `propia` is true, and
// otherwise the result is empty. Without it, the table text is followed by a space and the names
// of the bound keys. Either result is cut to TAM_TOOLTIP - 1 units.
std::u16string CElementoTerminal::ComponeTooltip(int32_t item, int32_t texto, int32_t tecla, bool propia) const {
    if (texto == -1) return {};
    int error = 0;
    const char16_t* base = g_pTablaTextos ? g_pTablaTextos->GetTexto(uint32_t(texto), &error) : u"";
    if (!base) base = u"";
    std::u16string propio;
    if (m_layout && m_layout->GetTextoAyuda(m_dueno, item, base, tecla, &propio))
        return propia ? propio.substr(0, TAM_TOOLTIP - 1) : std::u16string();
    std::u16string t = base;
    t += u' ';
    if (m_layout && tecla != SIN_TECLA)
        for (char c : m_layout->GetNombresTeclas(tecla))
            t += char16_t(uint8_t(c));
    return t.substr(0, TAM_TOOLTIP - 1);
}

// Resolves the shortcut name on demand and caches it. Only values from 0 up to, but not including,
// SIN_TECLA are accepted; a -1, as when the layout has no receptor, leaves SIN_TECLA and the next
// call asks again.
int32_t CElementoTerminal::GetTecla() const {
    if (m_tecla == SIN_TECLA && !m_nombreTecla.empty() && m_layout) {
        const int32_t a = m_layout->FindAccion(m_nombreTecla.c_str());
        m_tecla = a >= 0 && a < SIN_TECLA ? a : SIN_TECLA;
    }
    return m_tecla;
}

int32_t CElementoTerminal::Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                                CElementoTerminal* contenedor) {
    return Load(layout, dueno, bloque, contenedor);
}

void CElementoTerminal::Show() {
    // A widget that already has a parent is left alone, so repeated calls do not add it twice.
    if (!m_ventana || m_ventana->GetPadre() || !m_layout || !m_layout->GetRaiz()) return;
    m_layout->GetRaiz()->AddHijo(m_ventana);
}

// Only detaches the widget; it stays owned here and keeps its state for the next Show.
void CElementoTerminal::Hide() {
    if (m_ventana && m_ventana->GetPadre()) m_ventana->GetPadre()->RemoveHijo(m_ventana);
}

bool CElementoTerminal::IsMostrado() const {
    return m_bPresente && m_bDisponible && (!m_contenedor || m_contenedor->IsHijoMostrable(this));
}

void CElementoTerminal::Refresh() {
    IsMostrado() ? Show() : Hide();
}

// Notifies the container only on a real change. The widget is not attached or detached here; that
// is the work of Refresh.
void CElementoTerminal::SetDisponible(bool disponible) {
    if (m_bDisponible == disponible) return;
    m_bDisponible = disponible;
    if (m_contenedor) m_contenedor->OnHijoDisponible(this);
}

void CElementoTerminal::SetPresente(bool presente) {
    if (m_bPresente == presente) return;
    m_bPresente = presente;
    if (m_contenedor) m_contenedor->OnHijoPresente(this);
}

// States for other items are ignored. The widget gets the new state before presence changes, so it
// is up to date when the container reacts.
void CElementoTerminal::SetEstadoItem(const CEstadoItemInterfaz& estado) {
    if (estado.item != m_item) return;
    if (m_ventana) m_ventana->SetEstado(estado);
    SetPresente(estado.presente != 0);
}

void CElementoTerminal::OnClick() {
    if (m_layout) m_layout->OnClickItem(m_dueno, m_item);
    if (m_contenedor) m_contenedor->OnClickHijo(this);
}

void CElementoTerminal::OnClickDerecho() {
    if (m_layout) m_layout->OnClickDerechoItem(m_dueno, m_item);
    if (m_contenedor) m_contenedor->OnClickDerechoHijo(this);
}

bool CElementoTerminal::GetPosicion(int32_t* x, int32_t* y) const {
    if (!m_ventana) {
        *x = *y = -1;
        return false;
    }
    m_ventana->GetPosicion(x, y);
    return true;
}

void CElementoTerminal::SetPosicion(int32_t x, int32_t y) {
    if (m_ventana) m_ventana->SetPosicion(x, y);
}

// Falls back to the element's own block when no layout is named or found. Layout lookups return
// null once the document is released, so this belongs to reading.
const CNodoEtiqueta* CElementoTerminal::GetNodoLayout(const CNodoEtiqueta* bloque) const {
    const char* nombre = bloque ? bloque->GetCadenaPtr("LAYOUT", "") : nullptr;
    const CNodoEtiqueta* n = m_layout && nombre && nombre[0] ? m_layout->GetLayout(nombre) : nullptr;
    return n ? n : bloque;
}

const CInfoBoton* CElementoTerminal::GetBoton(const CNodoEtiqueta* bloque) const {
    return m_layout && bloque ? m_layout->FindBoton(bloque->GetCadenaPtr("BMPS", "")) : nullptr;
}

template <class V> int32_t CElementoTerminal::CreaVentana(const CNodoEtiqueta* bloque) {
    auto* v = new V;
    // Stored before loading so that Free can delete the widget if its Load fails.
    m_ventana = v;
    if (v->Load(this, bloque) != 0) {
        Free();
        return 1;
    }
    return 0;
}

namespace {

// Kinds whose widget reads the element's own block and that take their state as it comes.
template <class V, bool Seleccionable> class CElementoVentana : public CElementoTerminal {
public:
    int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor) override {
        if (Load(layout, dueno, bloque, contenedor) != 0) return 1;
        return CreaVentana<V>(bloque);
    }
    bool IsSeleccionable() const override { return Seleccionable; }
};

class CElementoMinimapa : public CElementoVentana<CVentanaMinimapa, false> {
public:
    // Unlike the base version, passes the widget no state, only whether it is active, and does so
    // after updating presence.
    void SetEstadoItem(const CEstadoItemInterfaz& estado) override {
        if (estado.item != m_item) return;
        SetPresente(estado.presente != 0);
        if (m_ventana) m_ventana->SetActivo(estado.presente != 0);
    }
};

// "CARA": the portrait reads the "LAYOUT" block its key names.
class CElementoCara : public CElementoTerminal {
public:
    int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor) override {
        if (Load(layout, dueno, bloque, contenedor) != 0) return 1;
        return CreaVentana<CVentanaCara>(GetNodoLayout(bloque));
    }
};

// "BOTON": the button set's pictures by the item's state; a disabled one locks its widget.
class CElementoBoton : public CElementoTerminal {
public:
    int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor) override {
        if (Load(layout, dueno, bloque, contenedor) != 0) return 1;
        // Does not use CreaVentana because LoadBoton also needs the button set, which may be null;
        // the cleanup on failure is the same.
        auto* v = new CVentanaBoton;
        m_ventana = v;
        if (v->LoadBoton(this, GetNodoLayout(bloque), GetBoton(bloque)) != 0) {
            Free();
            return 1;
        }
        return 0;
    }
    void SetEstadoItem(const CEstadoItemInterfaz& estado) override {
        if (estado.item != m_item) return;
        if (m_ventana) {
            m_ventana->SetEstado(estado);
            m_ventana->SetBloqueado(estado.deshabilitado != 0);
        }
        // Recorded even without a widget, so the element itself knows it is disabled.
        m_bDeshabilitado = estado.deshabilitado != 0;
        SetPresente(estado.presente != 0);
    }
};

// "CARASELECCIONADA": the selected unit's portrait. A request either replaces what the face plays with
// a sequence and queues the one to follow it, or (with no follower) queues a sequence after the rest.
class CElementoCaraSeleccionada : public CElementoVentana<CVentanaCaraSeleccionada, true> {
public:
    void SetEstadoItem(const CEstadoItemInterfaz& estado) override {
        if (estado.item != m_item) return;
        if (m_ventana) m_ventana->SetEstado(estado);
        SetPresente(estado.presente != 0);
    }
    // Reads datos[1] to datos[4], so the caller must supply at least five values. A request also
    // makes the element present, without waiting for the next item state.
    void OnCodigo(int32_t codigo, const int32_t* datos) override {
        if (codigo != 229 || !datos) return;
        if (auto* v = dynamic_cast<CVentanaCaraSeleccionada*>(m_ventana)) {
            CCaraAnimada& cara = v->GetCara();
            if (datos[4] == -1) {
                cara.AddAnimacion(datos[1], datos[2], datos[3] != 0, false);
            } else {
                // The replacing call must come first, or it would discard the queued follower.
                // With datos[1..4] = 7, 3, 1, 5 this plays (7, 3, true) at once and then queues
                // (7, 5, false).
                cara.AddAnimacion(datos[1], datos[2], datos[3] != 0, true);
                cara.AddAnimacion(datos[1], datos[4], false, false);
            }
        }
        SetPresente(true);
    }
};

// Must list the same names as CreaElementoTerminal: one present only here would pass
// IsTipoElementoTerminal and still create nothing.
constexpr const char* kTipos[] = {"TECLA",   "INFOMULTIPLAYER", "MINIMAPA", "CONTADOR",  "CARASELECCIONADA",
                                  "TRIBARRA", "BARRA",          "LIBRETA",  "CARA",      "STATIC",
                                  "BOTON",    "GESTORCARAS",    "MULTI",    "DESPLEGABLE"};

} // namespace

bool IsTipoElementoTerminal(const char* tipo) {
    if (!tipo) return false;
    for (const char* t : kTipos)
        if (strcasecmp(t, tipo) == 0) return true;
    return false;
}

// Returns a new, unread element that the caller owns and must Read before use, or null for an
// unknown type. Names are compared whole and without regard to case, so "BARRA" does not match
// "TRIBARRA" and the order of the tests is free.
CElementoTerminal* CreaElementoTerminal(const char* tipo) {
    if (!tipo) return nullptr;
    auto es = [tipo](const char* t) { return strcasecmp(tipo, t) == 0; };
    // The base class itself: its Read creates no widget, so the element has a shortcut and clicks
    // but nothing to show.
    if (es("TECLA")) return new CElementoTerminal;
    if (es("INFOMULTIPLAYER")) return new CElementoVentana<CVentanaInfoMultijugador, true>;
    if (es("LIBRETA")) return new CElementoVentana<CVentanaLibreta, true>;
    if (es("MINIMAPA")) return new CElementoMinimapa;
    if (es("CONTADOR")) return new CElementoVentana<CVentanaContador, false>;
    if (es("CARASELECCIONADA")) return new CElementoCaraSeleccionada;
    if (es("TRIBARRA")) return new CElementoVentana<CVentanaTriBarra, true>;
    if (es("BARRA")) return new CElementoVentana<CVentanaBarra, true>;
    if (es("CARA")) return new CElementoCara;
    if (es("STATIC")) return new CElementoVentana<CVentanaStatic, false>;
    if (es("BOTON")) return new CElementoBoton;
    if (es("MULTI")) return new CElementoMulti;
    if (es("DESPLEGABLE")) return new CElementoDesplegable;
    if (es("GESTORCARAS")) return new CElementoGestorCaras;
    return nullptr;
}
