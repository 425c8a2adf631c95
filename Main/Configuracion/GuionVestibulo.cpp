// The scripted lobby player: one step per window, each only once the window takes input.
#include "Main/Configuracion/GuionVestibulo.h"

#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Entrada/CColaEventos.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaDatosSesion.h"
#include "Menus/Ventanas/CVentanaMensajeInicio.h"
#include "Menus/Ventanas/CVentanaMenuPrincipal.h"
#include "Menus/Ventanas/CVentanaSesiones.h"
#include "Menus/Ventanas/CVentanaUnoPorEquipo.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CVestibuloRed.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Frames between two steps: a window that just opened changes its page first.
constexpr int32_t kPausa = 12;

void Empuja(int32_t codigo, int32_t x, int32_t y) {
    if (!g_pColaEventos) return;
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = x;
    e.repeticionY = y;
    g_pColaEventos->Push(e);
}
// The chat lines players said ("name: text"), among those the history holds: the host waits for each
// player's before it moves on.
int32_t LineasDichas() {
    int32_t n = 0;
    for (int32_t i = 0; const CPartidaRed::CLineaChat* l = GetPartidaRed().GetLineaChat(i); ++i)
        n += l->texto.find(u": ") != std::u16string::npos;
    return n;
}
} // namespace

CGuionVestibulo& GetGuionVestibulo() {
    static CGuionVestibulo guion;
    return guion;
}

void CGuionVestibulo::Activa(bool host, const std::string& direccion, int32_t jugadores) {
    m_activo = true;
    m_host = host;
    m_direccion = direccion;
    m_jugadores = jugadores;
    plat::Traza("GuionVestibulo: %s, %s, %d jugadores", host ? "anfitrion" : "invitado", direccion.c_str(),
                jugadores);
}

void CGuionVestibulo::Clic(const void* boton) {
    const auto* b = static_cast<const CBotonImagen*>(boton);
    if (!b) return;
    const CRectangulo& r = b->GetRect();
    const int32_t x = r.x + r.ancho / 2, y = r.y + r.alto / 2;
    Empuja(EV_RATON_MOVER, x, y);
    Empuja(EV_BOTON1_ABAJO, x, y);
    Empuja(EV_BOTON1_ARRIBA, x, y);
}

void CGuionVestibulo::Tecla(int32_t vk) {
    Empuja(EV_TECLA_ABAJO, vk, 0);
    Empuja(EV_TECLA_ARRIBA, vk, 0);
}

void CGuionVestibulo::Texto(const std::string& t) {
    for (char c : t)
        Empuja(EV_CARACTER, uint8_t(c), 0);
}

void CGuionVestibulo::Frame() {
    if (!m_activo || !g_pGestorAplicacion) return;
    auto* pantalla = dynamic_cast<CPantallaMenuPrincipal*>(g_pGestorAplicacion->GetPantalla());
    if (!pantalla) return;
    CVentanaMenu* v = pantalla->GetVentanaActual();
    if (!v || pantalla->GetVentanaPendiente()) return;
    if (v != m_ventana) {
        m_ventana = v;
        m_paso = 0;
        m_espera = kPausa;
    }
    if (v->IsBloqueada() || --m_espera > 0) return;
    m_espera = kPausa;
    CVestibuloRed& vest = GetVestibuloRed();
    if (v == pantalla->GetVentanaInicio()) {
        Tecla(27);
    } else if (v == pantalla->GetVentanaPrincipal()) {
        if (m_paso++ == 0)
            Clic(pantalla->GetVentanaPrincipal()->GetBoton(CVentanaMenuPrincipal::MULTIJUGADOR));
    } else if (v == pantalla->GetVentana(IPantallaMenu::VM_CONEXION)) {
        if (m_paso++ != 0) return;
        Texto(m_direccion);
        Tecla(13);
    } else if (auto* s = dynamic_cast<CVentanaSesiones*>(v)) {
        if (m_host && m_paso == 0) {
            ++m_paso;
            Empuja(EV_CARACTER, 'c', 0);
        } else if (!m_host && m_paso == 0 && s->GetNumFilas() > 0) {
            ++m_paso;
            Tecla(13);
        }
    } else if (auto* d = dynamic_cast<CVentanaDatosSesion*>(v)) {
        if (vest.GetFase() != CVestibuloRed::DATOS) return;
        if (m_paso == 0) {
            ++m_paso;
            Texto(m_host ? "hola, soy el anfitrion" : "hola, me uno");
            Tecla(13);
        } else if (m_host && m_paso == 1 && GetPartidaRed().GetNumJugadoresLista() >= m_jugadores &&
                   LineasDichas() >= m_jugadores) {
            ++m_paso;
            Clic(d->GetBoton(CVentanaDatosSesion::CONFIRMA));
        }
    } else if (auto* u = dynamic_cast<CVentanaUnoPorEquipo*>(v)) {
        int32_t ocupadas = 0;
        for (int32_t p : vest.GetPlazas())
            ocupadas += p != -1;
        if (m_host && m_paso == 0 && ocupadas >= std::min(m_jugadores, CVestibuloRed::NUM_PLAZAS)) {
            ++m_paso;
            Clic(u->GetBoton(CVentanaUnoPorEquipo::EMPIEZA));
        }
    }
}
