// The network exchange's request window and confirmation popup: layout, drawing, input and answers.
#include "Interfaz/Ventanas/VentanasPeticionIntercambio.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Mando/OrdenControlador.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"

#include <string>

namespace {

// Runs the two exchange windows from opening to answer. Abre builds a window of the root's size,
// sets its two units and hangs it from the root; that attachment calls SetPadre, which finds the
// pictures, lets Coloca place the buttons and takes the mouse capture and the focus. Keys, mouse
// and notifications then end in Envia, which sends an order but does not close the window; Cierra
// detaches and deletes it. The units must be set before attaching, because their faces are looked
// up there.
constexpr int32_t TECLA_ENTER = 13, TECLA_ESCAPE = 27, TECLA_IZQUIERDA = 37, TECLA_DERECHA = 39;
constexpr int32_t NOTIFICACION = 1025;
constexpr uint32_t kBlanco = 0xffffffffu;

// Packs the four letters into a number, first letter highest: "PDCA" gives 0x50444341. With no
// table, an error or an empty text, the four letters themselves are returned, so something still
// shows.
std::u16string Texto(const char (&clave)[5]) {
    const uint32_t id = uint32_t(uint8_t(clave[0])) << 24 | uint32_t(uint8_t(clave[1])) << 16 |
                        uint32_t(uint8_t(clave[2])) << 8 | uint32_t(uint8_t(clave[3]));
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(id, &error) : nullptr;
    if (t && t[0] && !error) return t;
    return std::u16string(clave, clave + 4);
}

bool SinModificadores(const CEventoEntrada& e) {
    return e.codigo == EV_TECLA_ABAJO && e.modificadores == 0;
}

} // namespace

// Destroy has to run here, while the picture libraries still exist; the base destructor reaches
// just the base version.
CVentanaIntercambioBase::~CVentanaIntercambioBase() {
    Destroy();
}

bool CVentanaIntercambioBase::Create(int32_t ancho, int32_t alto) {
    const CRectangulo r{0, 0, ancho, alto};
    V_Ventana::Create(ID, u"VENTANA_PETICION_INVENTARIO", &r);
    return false;
}

void CVentanaIntercambioBase::Destroy() {
    // Null once the window is detached; SetPadre has then already given back the capture and the
    // focus.
    if (CSistemaVentanas* s = GetSistema()) {
        s->ReleaseCaptura(this);
        if (s->GetFoco() == this) s->ReleaseFoco();
        s->OlvidaVentana(this);
    }
    m_popup.Release();
    m_caras.Release();
    V_Ventana::Destroy();
}

const CImagen* CVentanaIntercambioBase::Imagen(const char* nombre) const {
    const CImagen* i = m_popup.GetImagen(nombre);
    return i ? i : m_caras.GetImagen(nombre);
}

// A missing picture gives a piece of size zero, which is not drawn and which Contiene rejects at
// every point.
CVentanaIntercambioBase::CPieza CVentanaIntercambioBase::Pieza(const CImagen* i, int32_t x, int32_t y) {
    CPieza p;
    p.imagen = i;
    p.x = x, p.y = y;
    p.ancho = i ? int32_t(i->m_ancho) : 0;
    p.alto = i ? int32_t(i->m_alto) : 0;
    return p;
}

void CVentanaIntercambioBase::SetPadre(V_Ventana* padre) {
    // Read before the base call, which clears m_sistema on detaching; without it the capture and
    // the focus could not be given back.
    CSistemaVentanas* antes = GetSistema();
    V_Ventana::SetPadre(padre);
    if (!padre) {
        if (antes) {
            antes->ReleaseCaptura(this);
            if (antes->GetFoco() == this) antes->ReleaseFoco();
        }
        return;
    }
    m_popup.Take("DATA\\MENUS\\CONFIRMACION.GRL");
    m_caras.Take("DATA\\INTERFAZ\\CARASSELECC.GRL");
    const int32_t w = m_rect.ancho, h = m_rect.alto;
    const CImagen* fondo = Imagen("VEntanaPopUp");
    const int32_t bw = fondo ? int32_t(fondo->m_ancho) : 0, bh = fondo ? int32_t(fondo->m_alto) : 0;
    // Centred on the window: with w = 640 and a background 300 wide, x is 320 - 150 = 170.
    m_fondo = Pieza(fondo, w / 2 - bw / 2, h / 2 - bh / 2);
    const CImagen* a = m_a && m_a->m_nombreCara[0] ? m_caras.GetImagen(m_a->m_nombreCara) : nullptr;
    const CImagen* b = m_b && m_b->m_nombreCara[0] ? m_caras.GetImagen(m_b->m_nombreCara) : nullptr;
    m_caraA = Pieza(a, m_fondo.x + 20, h / 2 - (a ? int32_t(a->m_alto) : 0) / 2);
    // Face B ends 20 pixels inside the right edge: for x = 170, bw = 300 and a face 64 wide, it
    // starts at 386 and ends at 450 of 470.
    m_caraB = Pieza(b, m_fondo.x + bw - (b ? int32_t(b->m_ancho) : 0) - 20, h / 2 - (b ? int32_t(b->m_alto) : 0) / 2);
    // Comes after the background is placed, since the buttons are positioned from m_fondo.
    Coloca();
    if (CSistemaVentanas* s = GetSistema()) {
        s->SetCaptura(this);
        s->SetFoco(this);
    }
}

// The order goes to unit A from both windows; argumento, when given, becomes its reference 0. A
// destination set by SetDestino replaces the controller altogether.
void CVentanaIntercambioBase::Envia(int32_t verbo, CBicho* argumento) {
    COrdenBicho o;
    o.Verbo = verbo;
    if (argumento) o.SetRef(0, argumento);
    plat::Traza("Intercambio: %s de %s", CVerboOrden::GetNombre(verbo), m_a ? m_a->GetNombre() : "-");
    if (m_destino) {
        m_destino(m_a, o);
        return;
    }
    EnviaOrdenControlador(m_a, o);
}

void CVentanaIntercambioBase::DibujaComun(CSuperficieDibujo* s, const char (&clave)[5], const CBicho* propietario) {
    for (const CPieza* p : {&m_fondo, &m_caraA, &m_caraB})
        if (p->imagen) m_pintor.Draw(*s, p->x, p->y, p->imagen);
    const CFuente* f = g_pFuentes[FUENTE_MENU];
    const std::u16string texto = Texto(clave);
    if (f)
        s->DrawTextoCaja(f, m_fondo.x + 20, m_fondo.y + f->GetAltoLinea() + 15, m_fondo.ancho - 40, m_fondo.alto, 0,
                         false, kBlanco, texto.c_str(), false, MODO_NORMAL, false, true);
    // A null unit or a negative owner leaves the player line out. Owners count from 0 and are
    // shown from 1, so owner 0 reads "Jugador 1".
    const int32_t jugador = propietario ? GetPropietariosRed().GetPropietario(propietario->GetNombre()) : -1;
    if (jugador >= 0) {
        const std::string n = "Jugador " + std::to_string(jugador + 1);
        // Widening char by char works because the string is plain ASCII.
        const std::u16string nombre(n.begin(), n.end());
        s->DrawTextoCentrado(f, m_fondo.x + m_fondo.ancho / 2, m_fondo.y + m_fondo.alto / 2, kBlanco, nombre.c_str(),
                             MODO_NORMAL);
    }
}

// --- request window -----------------------------------------------------------------------------------

void CVentanaPeticionInventario::Coloca() {
    const CImagen* b = Imagen("No1");
    const int32_t bw = b ? int32_t(b->m_ancho) : 0, bh = b ? int32_t(b->m_alto) : 0;
    // The button's bottom edge lies 15 pixels above the background's: y = 100, height 200 and a
    // button 30 high give 255.
    m_boton = Pieza(b, m_fondo.x + m_fondo.ancho / 2 - bw / 2, m_fondo.y + m_fondo.alto - bh - 15);
    m_botonPulsado = Imagen("No2");
}

void CVentanaPeticionInventario::Retira() {
    Envia(V_CANCELA_PROPUESTA_INTERCAMBIO, nullptr);
}

void CVentanaPeticionInventario::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    // The player line is for unit B's owner here; the confirmation popup passes unit A.
    DibujaComun(superficie, "PDCA", m_b);
    if (const CImagen* i = m_bPulsado && m_botonPulsado ? m_botonPulsado : m_boton.imagen)
        m_pintor.Draw(*superficie, m_boton.x, m_boton.y, i);
    DrawHijos(superficie);
}

bool CVentanaPeticionInventario::OnTecla(int32_t, const CEventoEntrada& e) {
    if (SinModificadores(e) && (e.teclaX == TECLA_ENTER || e.teclaX == TECLA_ESCAPE)) {
        Retira();
        return true;
    }
    return false;
}

// m_bSujeto remembers that the press began on the button, and m_bPulsado that the pointer is still
// over it. Sliding off and back releases and presses it again, and letting go outside sends
// nothing.
bool CVentanaPeticionInventario::OnMouse(int32_t contexto, const CEventoEntrada& e) {
    const bool encima = m_boton.Contiene(e.teclaX, e.repeticionY);
    switch (e.codigo) {
    case EV_BOTON1_ABAJO:
        if (encima) m_bSujeto = m_bPulsado = true;
        return true;
    case EV_RATON_MOVER:
        m_bPulsado = m_bSujeto && encima;
        return true;
    case EV_BOTON1_ARRIBA:
        if (m_bPulsado) Retira();
        // Written after the order has gone out, so the window must still exist when Retira
        // returns.
        m_bSujeto = m_bPulsado = false;
        return true;
    case EV_BOTON2_ABAJO:
        Retira();
        return true;
    default:
        return V_Ventana::OnMouse(contexto, e);
    }
}

void CVentanaPeticionInventario::OnEvento(int32_t contexto, const CEventoEntrada& e) {
    if (e.codigo == NOTIFICACION && e.teclaX == 1) {
        Retira();
        return;
    }
    V_Ventana::OnEvento(contexto, e);
}

// --- confirmation popup -------------------------------------------------------------------------------

void CVentanaConfirmacionIntercambio::Coloca() {
    const CImagen* si = Imagen("PequeYes1");
    const CImagen* no = Imagen("PequeNo1");
    // The buttons are centred at one and two thirds of the width, the division coming first: a
    // width of 301 gives 100 and 200.
    m_si = Pieza(si, m_fondo.x + m_fondo.ancho / 3 - (si ? int32_t(si->m_ancho) : 0) / 2,
                 m_fondo.y + m_fondo.alto - (si ? int32_t(si->m_alto) : 0) - 15);
    m_no = Pieza(no, m_fondo.x + 2 * (m_fondo.ancho / 3) - (no ? int32_t(no->m_ancho) : 0) / 2,
                 m_fondo.y + m_fondo.alto - (no ? int32_t(no->m_alto) : 0) - 15);
    m_siPulsado = Imagen("PequeYes2");
    m_noPulsado = Imagen("PequeNo2");
}

void CVentanaConfirmacionIntercambio::Acepta() {
    // The one answer that carries a unit, B, as the order's reference.
    Envia(V_CONFIRMA_PETICION_INTERCAMBIO, m_b);
}

void CVentanaConfirmacionIntercambio::Rechaza() {
    Envia(V_CANCELA_PETICION_INTERCAMBIO, nullptr);
}

void CVentanaConfirmacionIntercambio::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    DibujaComun(superficie, "PDIN", m_a);
    if (const CImagen* i = m_bSi && m_siPulsado ? m_siPulsado : m_si.imagen) m_pintor.Draw(*superficie, m_si.x, m_si.y, i);
    if (const CImagen* i = m_bNoPulsado && m_noPulsado ? m_noPulsado : m_no.imagen)
        m_pintor.Draw(*superficie, m_no.x, m_no.y, i);
    DrawHijos(superficie);
}

bool CVentanaConfirmacionIntercambio::OnTecla(int32_t, const CEventoEntrada& e) {
    if (!SinModificadores(e)) return false;
    switch (e.teclaX) {
    case TECLA_ENTER:
        // m_bSi starts false, so Enter rejects until an arrow or the mouse has chosen Yes.
        m_bSi ? Acepta() : Rechaza();
        return true;
    case TECLA_ESCAPE:
        Rechaza();
        return true;
    case TECLA_IZQUIERDA:
    case TECLA_DERECHA:
        m_bSi = !m_bSi;
        return true;
    default:
        return false;
    }
}

bool CVentanaConfirmacionIntercambio::OnMouse(int32_t contexto, const CEventoEntrada& e) {
    switch (e.codigo) {
    case EV_BOTON1_ABAJO:
    case EV_RATON_MOVER:
        if (e.codigo == EV_BOTON1_ABAJO) m_bSujeto = true;
        // Without a held button a move leaves the choice alone, so passing the mouse over does not
        // undo the arrows. A press may begin anywhere and slide onto a button, unlike in the
        // request window.
        if (m_bSujeto) {
            m_bSi = m_si.Contiene(e.teclaX, e.repeticionY);
            m_bNoPulsado = m_no.Contiene(e.teclaX, e.repeticionY);
        }
        return true;
    case EV_BOTON1_ARRIBA:
        // A release whose press did not arrive here is ignored, and one over neither button
        // answers nothing.
        if (m_bSujeto) {
            if (m_bSi)
                Acepta();
            else if (m_bNoPulsado)
                Rechaza();
        }
        m_bSujeto = false;
        return true;
    case EV_BOTON2_ABAJO:
        Rechaza();
        return true;
    default:
        return V_Ventana::OnMouse(contexto, e);
    }
}

void CVentanaConfirmacionIntercambio::OnEvento(int32_t contexto, const CEventoEntrada& e) {
    if (e.codigo != NOTIFICACION) {
        V_Ventana::OnEvento(contexto, e);
        return;
    }
    // Value 1 acts like Enter, and 6 or 7 like the arrows; other notifications stop here without
    // reaching the children.
    if (e.teclaX == 1)
        m_bSi ? Acepta() : Rechaza();
    else if (e.teclaX == 6 || e.teclaX == 7)
        m_bSi = !m_bSi;
}

// --- the mission's pair ---------------------------------------------------------------------------------

namespace {

// These pointers own the windows, yet destroying the root deletes its children too, so a window
// must be closed before its root goes.
CVentanaIntercambioBase* g_peticion = nullptr;
CVentanaIntercambioBase* g_confirmacion = nullptr;

// An open window of the same kind is replaced. Without a mission or a root nothing changes.
template <class T> void Abre(CVentanaIntercambioBase*& v, CBicho* a, CBicho* b) {
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    V_Ventana* raiz = s ? s->GetRaiz() : nullptr;
    if (!raiz) return;
    if (v) {
        // Detached while still whole, so that its SetPadre override runs and gives back the
        // capture and the focus.
        raiz->RemoveHijo(v);
        delete v;
    }
    auto* nueva = new T;
    if (nueva->Create(raiz->GetRect().ancho, raiz->GetRect().alto)) {
        delete nueva;
        v = nullptr;
        return;
    }
    nueva->SetUnidades(a, b);
    raiz->AddHijo(nueva);
    v = nueva;
}

int32_t Cierra(CVentanaIntercambioBase*& v) {
    if (!v) return 0;
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    // Skipped when the root is gone or no longer lists the window; the delete below happens either
    // way.
    if (V_Ventana* raiz = s ? s->GetRaiz() : nullptr; raiz && raiz->IsHijo(v)) raiz->RemoveHijo(v);
    delete v;
    v = nullptr;
    return 1;
}

} // namespace

void AbrePeticionIntercambio(int32_t, CBicho* a, CBicho* b) {
    Abre<CVentanaPeticionInventario>(g_peticion, a, b);
}

int32_t CierraPeticionIntercambio() {
    return Cierra(g_peticion);
}

// Has its own pointer, so it can be open beside the request window; whichever is attached last
// asks for the capture and the focus last.
void AbreConfirmacionIntercambio(int32_t, CBicho* a, CBicho* b) {
    Abre<CVentanaConfirmacionIntercambio>(g_confirmacion, a, b);
}

int32_t CierraConfirmacionIntercambio() {
    return Cierra(g_confirmacion);
}
