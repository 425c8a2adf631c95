// The success window: its music, its end text and the step to the score.
#include "Menus/Ventanas/CVentanaMisionCompleta.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Entrada/CEventoEntrada.h"

// Shows the end text of a won mission over its background while the success music plays, then
// moves on to the score. OnAbrir starts the music and keeps its handle, OnCerrar stops it, and the
// key and mouse handlers both end in Sigue, which asks the owner for the score.
int32_t CVentanaMisionCompleta::Init(IPantallaMenu* pantalla) {
    Destroy();
    return InitMenu(pantalla, 0, nullptr, {0, 0, 800, 600});
}

void CVentanaMisionCompleta::OnAbrir() {
    SetRect({0, 0, 800, 600});
    if (GetDueno()) GetDueno()->SetFondo("DATA\\INTENDENCIA\\INTENDENCIA_PLUS.GRL", "MISION_COMPLETA");
    m_musica = PlayMusicaMenu("M_Exito", false);
}

void CVentanaMisionCompleta::OnCerrar() {
    if (m_musica) StopSonidoStream(m_musica);
    // Zero means no music, so closing twice does not stop the same handle again.
    m_musica = 0;
}

void CVentanaMisionCompleta::Draw(CSuperficieDibujo* superficie) {
    DrawHijos(superficie);
    const CFuente* fuente = g_pFuentes[FUENTE_TERMINAL3];
    const char16_t* texto = GetDueno() ? GetDueno()->GetTextoFin() : u"";
    // The children are already drawn by now; only the text is skipped when there is no surface,
    // font or text.
    if (!superficie || !fuente || !texto || !*texto) return;
    // A bitmap font gets its outline from two passes a little lower first.
    if (!fuente->IsUnicode()) {
        superficie->DrawTextoCentrado(fuente, 320, 265, 0xffffffff, texto, 2);
        superficie->DrawTextoCentrado(fuente, 320, 265, 0xffffffff, texto, 3);
    }
    superficie->DrawTextoCentrado(fuente, 320, 260, 0xffffffff, texto, 1);
}

void CVentanaMisionCompleta::Sigue() {
    plat::Traza("Fin de mision: puntuacion");
    if (GetDueno()) GetDueno()->MostrarPuntuacion();
}

bool CVentanaMisionCompleta::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Only Enter (13) and Escape (27) go on, with or without modifiers; other keys are reported as
    // not taken.
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO || (evento.teclaX != 13 && evento.teclaX != 27))
        return false;
    Sigue();
    return true;
}

bool CVentanaMisionCompleta::OnMouse(int32_t, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // Only presses of the three buttons count, so moving the mouse or releasing a button does not
    // skip the window.
    if (evento.codigo != EV_BOTON1_ABAJO && evento.codigo != EV_BOTON2_ABAJO && evento.codigo != EV_BOTON3_ABAJO)
        return false;
    Sigue();
    return true;
}
