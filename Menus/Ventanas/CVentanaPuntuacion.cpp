// The score window: its texts, its rows of grades, and its pages.
#include "Menus/Ventanas/CVentanaPuntuacion.h"

#include <cstdio>

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
std::u16string Ancho(const char* texto) {
    std::u16string r;
    for (const char* c = texto; *c; ++c)
        r.push_back(char16_t(uint8_t(*c)));
    return r;
}
} // namespace

int32_t CVentanaPuntuacion::Init(IPantallaMenu* pantalla) {
    Destroy();
    if (InitMenu(pantalla, 0, nullptr, {0, 0, 800, 600}) != 0) return 1;
    m_seguir = new CBotonImagen;
    m_seguir->Init();
    m_seguir->m_fuente = g_pFuentes[FUENTE_TERMINAL3];
    m_seguir->SetTexto(u"");
    AddHijo(m_seguir);
    m_seguir->SetRectCentro(320, 447, 225, 35);
    return 0;
}

void CVentanaPuntuacion::Destroy() {
    m_seguir = nullptr;
    m_modo = NADA;
    CVentanaMenu::Destroy();
}

void CVentanaPuntuacion::SetEstadisticas(const CEstadisticasFin& e) {
    m_estadisticas = e;
    const int32_t segundos = e.ticks > 0 ? e.ticks / 25 : 0;
    char texto[32];
    std::snprintf(texto, sizeof(texto), "%02d:%02d:%02d", (segundos / 3600) % 100, (segundos / 60) % 60,
                  segundos % 60);
    m_tiempo = Ancho(texto);
    std::snprintf(texto, sizeof(texto), "%d", e.cuenta);
    m_cuenta = Ancho(texto);
    m_nota = u"---";
}

int32_t CVentanaPuntuacion::CalculaModo(bool hayMision, bool principal, uint8_t puntuacion, uint8_t condecoracion) {
    if (hayMision) return principal ? (condecoracion > 0 ? PUNTOS_Y_CONDECORACION : PUNTOS) : NADA;
    return puntuacion > 0 ? PUNTOS : CONDECORACION;
}

void CVentanaPuntuacion::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (m_seguir) m_seguir->SetRectCentro(320, 447, 225, 35);
}

void CVentanaPuntuacion::OnAbrir() {
    const bool hayMision = g_pMision && g_pMision->IsInicializada();
    const CMisionCatalogo* registro = g_pCatalogoMisiones && g_pPartidaJugador
                                          ? g_pCatalogoMisiones->FindMision(g_pPartidaJugador->GetMision())
                                          : nullptr;
    m_modo = CalculaModo(hayMision, registro && registro->tipo == TM_SINGLE_PRINCIPAL,
                         m_estadisticas.puntuacion, m_estadisticas.condecoracion);
    plat::Traza("Fin de mision: puntuacion (pagina %d, tiempo %d ticks)", m_modo, m_estadisticas.ticks);
    if (m_modo == NADA) {
        Siguiente();
        return;
    }
    SetRect({0, 0, 800, 600});
}

void CVentanaPuntuacion::OnCerrar() {
    m_modo = NADA;
    m_estadisticas.condecoracion = 0;
}

void CVentanaPuntuacion::Draw(CSuperficieDibujo* superficie) {
    const CFuente* fuente = g_pFuentes[FUENTE_TERMINAL3];
    if (superficie && fuente && (m_modo == PUNTOS || m_modo == PUNTOS_Y_CONDECORACION)) {
        superficie->DrawTexto(fuente, 465, 128, 0xffffffff, m_tiempo.c_str(), 1);
        superficie->DrawTexto(fuente, 465, 288, 0xffffffff, m_cuenta.c_str(), 1);
        superficie->DrawTexto(fuente, 465, 368, 0xffffffff, m_nota.c_str(), 1);
        // The grade rows are drawn with the score library's medal picture, which the demo does not have.
    }
    DrawHijos(superficie);
}

void CVentanaPuntuacion::Siguiente() {
    if (m_modo == PUNTOS_Y_CONDECORACION) {
        m_modo = CONDECORACION;
        plat::Traza("Fin de mision: condecoracion");
        return;
    }
    plat::Traza("Fin de mision: tras la puntuacion, la mision siguiente o el menu principal");
    if (GetDueno()) GetDueno()->SiguienteMisionOMenu();
}

bool CVentanaPuntuacion::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO) return false;
    Siguiente();
    return true;
}

bool CVentanaPuntuacion::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    if (evento.codigo == EV_BOTON1_ABAJO || evento.codigo == EV_BOTON2_ABAJO) {
        Siguiente();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaPuntuacion::Notify(void* fuente, int32_t codigo, int32_t) {
    if (!IsBloqueada() && fuente == m_seguir && codigo == NOTIFICA_CLIC) Siguiente();
}
