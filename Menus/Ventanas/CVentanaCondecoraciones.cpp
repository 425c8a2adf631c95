// The decorations window: its places, the medals drawn on them, the title under the mouse and the way back.
#include "Menus/Ventanas/CVentanaCondecoraciones.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>

// Fills a fixed table of ten places, two rows of five, from the mission catalogue and the current
// profile, then draws from it and finds the mouse in it. OnAbrir loads the pictures and calls
// Rellena, so the table is ready before the first Draw; OnMouse keeps the index under the pointer,
// which Draw turns into the title. The table is static and so shared by all windows of the class.
// The last two fields of each row, won and title, are the ones Rellena writes.
CVentanaCondecoraciones::CPlaza CVentanaCondecoraciones::s_plazas[kPlazas] = {
    {47, 74, 47, 144, false, {}},   {161, 74, 161, 144, false, {}},  {275, 74, 275, 144, false, {}},
    {389, 74, 389, 144, false, {}}, {503, 74, 503, 144, false, {}},  {47, 267, 47, 338, false, {}},
    {161, 267, 161, 338, false, {}}, {275, 267, 275, 338, false, {}}, {389, 267, 389, 338, false, {}},
    {503, 267, 503, 338, false, {}},
};

int32_t CVentanaCondecoraciones::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                      const CRectangulo& rect) {
    Destroy();
    return InitMenu(dueno, tipoDueno, nombre, rect);
}

void CVentanaCondecoraciones::Destroy() {
    m_fondo.Free();
    m_medalla.Free();
    m_bajoRaton = -1;
    CVentanaMenu::Destroy();
}

void CVentanaCondecoraciones::OnAbrir() {
    SetRect({0, 0, 800, 600});
    m_fondo.Set(kLibreria, "Fondo");
    m_medalla.Set(kLibreria, "Condec");
    // No mouse event has come yet, so no title shows until the pointer moves.
    m_bajoRaton = -1;
    Rellena();
    int32_t ganadas = 0;
    for (const CPlaza& p : s_plazas)
        ganadas += p.ganada ? 1 : 0;
    plat::Traza("Menu: condecoraciones (%d)", ganadas);
}

void CVentanaCondecoraciones::OnCerrar() {
    m_fondo.Free();
    m_medalla.Free();
}

void CVentanaCondecoraciones::Rellena() {
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    const CPartidaJugador* partida = g_pPartidaJugador;
    if (!c || !partida || partida->perfil == -1) return;
    // A null profile does not stop the filling: the titles are still written, and each filled
    // place is marked as not won.
    const CPerfil* perfil = g_pPerfiles ? g_pPerfiles->GetPerfil(partida->perfil) : nullptr;
    int32_t n = 0;
    for (int32_t i = 0; i < c->GetNumMisiones() && n < kPlazas; ++i) {
        const CMisionCatalogo* m = c->GetMisionPorIndice(i);
        if (!m || m->tipo != TM_SINGLE_PRINCIPAL) continue;
        // The place number advances only for main missions, so other missions leave no gaps and
        // the tenth main mission ends the loop.
        CPlaza& p = s_plazas[n++];
        // A completed mission of the profile is its won decoration: the profile file keeps no other record.
        p.ganada = perfil && std::find(perfil->completadas.begin(), perfil->completadas.end(), m->id) !=
                                 perfil->completadas.end();
        p.titulo = m->titulo;
    }
}

// The far edges are exclusive: the first place takes x from 47 to 134 and y from 144 to 253, and x
// = 135 falls in the gap before the second place at 161.
int32_t CVentanaCondecoraciones::FindPlaza(int32_t x, int32_t y) {
    for (int32_t i = 0; i < kPlazas; ++i) {
        const CPlaza& p = s_plazas[i];
        if (x >= p.areaX && x < p.areaX + kAnchoPlaza && y >= p.areaY && y < p.areaY + kAltoPlaza) return i;
    }
    return -1;
}

void CVentanaCondecoraciones::Draw(CSuperficieDibujo* superficie) {
    if (superficie) {
        m_fondo.Draw(superficie);
        if (m_medalla.IsPuesto())
            for (const CPlaza& p : s_plazas)
                if (p.ganada) m_medalla.DrawEn(superficie, p.x, p.y);
    }
    DrawHijos(superficie);
    // The title of the place under the mouse, below it, as its tooltip.
    const CFuente* fuente = g_pFuentes[FUENTE_MENU];
    // Tested after the children are drawn, so the title lies over them; the index must be checked
    // because -1 means no place.
    if (!superficie || !fuente || m_bajoRaton < 0) return;
    const CPlaza& p = s_plazas[m_bajoRaton];
    if (!p.titulo.empty())
        superficie->DrawTextoCentrado(fuente, p.areaX + kAnchoPlaza / 2, p.areaY + kAltoPlaza + 14, kColorBoton,
                                      p.titulo.c_str(), 1);
}

void CVentanaCondecoraciones::Volver() {
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_CAMPANAS);
}

bool CVentanaCondecoraciones::OnTecla(int32_t, const CEventoEntrada& evento) {
    // 13 is Enter and 27 is Escape; other keys are left for someone else to handle.
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || (evento.teclaX != 13 && evento.teclaX != 27))
        return false;
    Volver();
    return true;
}

bool CVentanaCondecoraciones::OnMouse(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_RATON_MOVER) {
        // For mouse events teclaX and repeticionY carry the pointer's position.
        m_bajoRaton = FindPlaza(evento.teclaX, evento.repeticionY);
        return true;
    }
    if (evento.codigo == EV_BOTON1_ABAJO || evento.codigo == EV_BOTON2_ABAJO) {
        Volver();
        return true;
    }
    return false;
}
