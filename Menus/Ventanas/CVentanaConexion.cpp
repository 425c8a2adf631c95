// The connection window: the address field, connecting and going back.
#include "Menus/Ventanas/CVentanaConexion.h"

#include "Juego/Mision/CPerfiles.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Red/DireccionesLocales.h"
#include "Plataforma/Traza.h"
#include "Red/CVestibuloRed.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Textos/ConversionTexto.h"

// Lists the ways to connect, lets the player pick one and hands the resulting address to the
// lobby. Init makes the controls once, with a fixed set of hidden rows; each OnAbrir enumerates
// the connections again, fills and shows as many rows as there are choices, and preselects one.
// The selected index, m_elegida, then decides three things: where the marker is drawn, whether the
// address field is drawn and receives keys, and which address Conectar uses. Button and Enter
// share Conectar, cancel and Escape share Sale.
int32_t CVentanaConexion::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                               const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, false, "MCON") != 0) return 1;
    m_conectar = CreaBoton("MCCO", true);
    m_cancelar = CreaBoton("MCCN", true);
    m_perfil = CreaEtiqueta(this, nullptr, kColorBoton);
    m_direccion.Init(FuenteMenu(), 300, 352, kMaxDireccion, 360, u"127.0.0.1", kColorBoton, false, 0);
    for (CBotonImagen*& f : m_filas) {
        f = CreaBotonTexto(u"");
        f->m_bVisible = false;
    }
    SetRect(rect);
    return 0;
}

void CVentanaConexion::Destroy() {
    m_direccion.Free();
    // The pointers are dropped, not deleted here; a null m_conectar also makes SetRect stop after
    // the base part.
    m_conectar = m_cancelar = nullptr;
    for (CBotonImagen*& f : m_filas)
        f = nullptr;
    m_perfil = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaConexion::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    // Without the controls there is nothing to place, so the rest may assume that all of them
    // exist.
    if (!m_conectar) return;
    ColocaTitulo(96, kPagina);
    m_perfil->SetRect({287, 250, 226, 35});
    m_conectar->SetRectCentro(401, 430, 225, 35);
    m_cancelar->SetRectCentro(401, 480, 225, 35);
    // Rows sit 16 pixels apart, with centres from y = 290 for the first to 370 for the sixth.
    for (int32_t i = 0; i < kMaxFilas; ++i)
        m_filas[i]->SetRectCentro(401, 290 + 16 * i, 300, 15);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        // The element numbers 100 and 101 are the ones OnBoton passes to Destella, so they must
        // change together.
        g->SetElementoBoton(100, kPagina, m_conectar, 15, 38, 32, true, 401, 430, 100, 1.0f);
        g->SetElementoBoton(101, kPagina, m_cancelar, 15, 38, 32, true, 401, 480, 100, 1.0f);
    }
}

void CVentanaConexion::Update() {
    CVentanaMenu::Update();
}

void CVentanaConexion::OnAbrir() {
    SetRect({0, 0, 800, 600});
    const int32_t id = AsientaPerfilActivo();
    const CPerfil* p = g_pPerfiles ? g_pPerfiles->GetPerfil(id) : nullptr;
    SetTextoEtiqueta(m_perfil, p ? p->nombre.c_str() : u"");
    // The choices are counted and filled afresh: the machine's addresses may have changed.
    m_conexiones = ConexionesRed::EnumeraConexiones(ConexionesRed::GetProveedores(), plat::GetDireccionesLocales());
    m_elegida = -1;
    for (int32_t i = 0; i < kMaxFilas; ++i) {
        // Past the last connection this is null, which hides the row; connections beyond the sixth
        // stay in the vector but get no row.
        const ConexionesRed::CConexion* c = GetConexion(i);
        m_filas[i]->m_bVisible = c != nullptr;
        if (!c) continue;
        const char16_t* t = TextoGlobal(c->texto);
        std::u16string n = t ? t : u"";
        if (!c->direccion.empty()) n += u" " + std::u16string(c->direccion.begin(), c->direccion.end());
        m_filas[i]->SetTexto(n.c_str());
        // The choice that takes an address comes selected: the host is usually elsewhere.
        if (c->tipo == 2 || m_elegida < 0) m_elegida = i;
    }
    plat::Traza("Vestibulo: %d conexiones", GetNumConexiones());
    SetFocoNavegable(m_conectar);
    plat::Traza("Vestibulo: ventana de conexion (perfil %d)", id);
    // Back from a network game: why it ended.
    const std::u16string fin = Vestibulo().TomaAvisoFin();
    if (!fin.empty()) {
        plat::Traza("Vestibulo: aviso del fin de la partida en red");
        ShowMsgBoxTexto(fin.c_str(), kPeticionAviso);
    }
}

void CVentanaConexion::DrawTextos(CSuperficieDibujo* superficie) {
    for (int32_t i = 0; i < kMaxFilas; ++i)
        if (i == m_elegida) DrawTexto(superficie, 240, 282 + 16 * i, 0xffffffffu, u">");
    // The address field is live only for the choice that takes one.
    const ConexionesRed::CConexion* c = GetConexion(m_elegida);
    if (!c || c->tipo != 2) return;
    DrawTexto(superficie, 160, 390, kColorBoton, u"IP:");
    m_direccion.Draw(superficie);
}

void CVentanaConexion::Conectar() {
    // With nothing selected the index is -1 and this is null, which leads to the typed address, as
    // type 2 does.
    const ConexionesRed::CConexion* elegida = GetConexion(m_elegida);
    std::string direccion;
    if (elegida && elegida->tipo != 2) {
        direccion = elegida->direccion;
    } else {
        for (char16_t c : std::u16string(m_direccion.GetTexto()))
            direccion.push_back(c < 0x80 ? char(c) : '?');
    }
    const int32_t r = Vestibulo().Conecta(direccion.c_str());
    // A malformed address gets its own message; other failures share one, and the window stays
    // open for another try.
    if (r == CVestibuloRed::DIRECCION_INVALIDA) {
        Avisa("IPIN");
    } else if (r != CVestibuloRed::OK) {
        Avisa("ECON");
    } else if (GetDueno()) {
        GetDueno()->AbrirVentana(IPantallaMenu::VM_SESIONES);
    }
}

void CVentanaConexion::Sale() {
    plat::Traza("Vestibulo: vuelta al menu principal");
    // The lobby is disconnected before the main menu opens, so no connection is left behind by
    // leaving here.
    Vestibulo().Desconecta();
    if (GetDueno()) GetDueno()->AbrirMenuPrincipal();
}

bool CVentanaConexion::OnTecla(int32_t contexto, const CEventoEntrada& evento) {
    (void)contexto;
    if (IsBloqueada() || !evento.IsTeclado()) return false;
    // Plain Enter and Escape are taken before the address field sees them; with a modifier held
    // they go on to the field like other keys.
    if (evento.codigo == EV_TECLA_ABAJO && evento.modificadores == 0) {
        if (evento.teclaX == 13) {
            Conectar();
            return true;
        }
        if (evento.teclaX == 27) {
            Sale();
            return true;
        }
    }
    const ConexionesRed::CConexion* c = GetConexion(m_elegida);
    if (!c || c->tipo != 2) return false;
    bool tratado = false;
    m_direccion.OnInput(evento, &tratado);
    return tratado;
}

void CVentanaConexion::OnBoton(void* fuente) {
    for (int32_t i = 0; i < kMaxFilas; ++i)
        if (fuente == m_filas[i]) {
            // Clicking a row just moves the selection; connecting takes a second step.
            m_elegida = i;
            plat::Traza("Vestibulo: conexion %d elegida", i);
            return;
        }
    if (fuente == m_conectar) {
        Destella(100);
        Conectar();
    } else if (fuente == m_cancelar) {
        Destella(101);
        Sale();
    }
}
