// The score window: its texts, its rows of grades, and its pages.
#include "Menus/Ventanas/CVentanaPuntuacion.h"

#include <cstdio>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// The library's name as the window asks the picture cache for it.
constexpr const char* kLibreria = "DATA\\MENUS\\SCORE.GRL";
// The rows of the eight grades, then of the score.
constexpr int32_t kFilasNotas[9] = {66, 101, 283, 137, 192, 248, 321, 358, 395};

// Widens each byte to one UTF-16 unit. The cast through uint8_t stops a signed char from extending
// its sign: byte 0xE9 becomes 0x00E9, not 0xFFE9. The text must not be null.
std::u16string Ancho(const char* texto) {
    std::u16string r;
    for (const char* c = texto; *c; ++c)
        r.push_back(char16_t(uint8_t(*c)));
    return r;
}
} // namespace

int32_t CVentanaPuntuacion::Init(IPantallaMenu* pantalla) {
    Destroy();
    // The base may place the window before the button exists, which SetRect allows for by checking
    // m_seguir.
    if (InitMenu(pantalla, 0, nullptr, {0, 0, 800, 600}) != 0) return 1;
    m_seguir = new CBotonImagen;
    m_seguir->Init();
    m_seguir->m_fuente = g_pFuentes[FUENTE_TERMINAL3];
    m_seguir->SetTexto(TextoGlobal(PackCodigo("CONT")));
    AddHijo(m_seguir);
    m_seguir->SetRectCentro(320, 447, 225, 35);
    return 0;
}

void CVentanaPuntuacion::Destroy() {
    // The library goes back to the cache first; the button is a child, so its pointer is just
    // cleared before the base's Destroy.
    SueltaLibreria();
    m_seguir = nullptr;
    m_modo = NADA;
    CVentanaMenu::Destroy();
}

// Copies the figures and prepares their texts. It has to run before the window opens, because
// OnAbrir picks the page from the stored score and decoration.
void CVentanaPuntuacion::SetEstadisticas(const CEstadisticasFin& e) {
    m_estadisticas = e;
    // At 25 ticks a second, 93150 ticks are 3726 seconds, shown as 01:02:06. Zero or negative
    // ticks give 00:00:00, and the hours wrap after 99.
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
    // A main mission with a decoration of 2 gives PUNTOS_Y_CONDECORACION, and with 0 gives PUNTOS.
    if (hayMision) return principal ? (condecoracion > 0 ? PUNTOS_Y_CONDECORACION : PUNTOS) : NADA;
    // The decoration's value is not looked at here: a score of 0 gives the decoration page even if
    // that is 0 too.
    return puntuacion > 0 ? PUNTOS : CONDECORACION;
}

void CVentanaPuntuacion::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (m_seguir) m_seguir->SetRectCentro(320, 447, 225, 35);
}

void CVentanaPuntuacion::OnAbrir() {
    const bool hayMision = g_pMision && g_pMision->IsInicializada();
    // Without a catalogue, a player's game or a matching entry the record is null, and a running
    // mission then counts as not main and shows no page.
    const CMisionCatalogo* registro = g_pCatalogoMisiones && g_pPartidaJugador
                                          ? g_pCatalogoMisiones->FindMision(g_pPartidaJugador->GetMision())
                                          : nullptr;
    m_modo = CalculaModo(hayMision, registro && registro->tipo == TM_SINGLE_PRINCIPAL,
                         m_estadisticas.puntuacion, m_estadisticas.condecoracion);
    plat::Traza("Fin de mision: puntuacion (pagina %d, tiempo %d ticks)", m_modo, m_estadisticas.ticks);
    // Moves on before any library is taken, so there is nothing to give back.
    if (m_modo == NADA) {
        Siguiente();
        return;
    }
    SetRect({0, 0, 800, 600});
    // The texts are read when the page shows: the table may come after the window was built.
    if (m_seguir) m_seguir->SetTexto(TextoGlobal(PackCodigo("CONT")));
    // Runs after m_modo is set, since the mode chooses the background and whether medals are
    // needed.
    TomaLibreria();
}

void CVentanaPuntuacion::OnCerrar() {
    m_modo = NADA;
    // Just the decoration is reset; the other figures stay until the next SetEstadisticas.
    m_estadisticas.condecoracion = 0;
    SueltaLibreria();
}

void CVentanaPuntuacion::TomaLibreria() {
    // Each load is matched by one release, so whatever is held goes back before another is taken.
    SueltaLibreria();
    m_libreria = g_pFactoriaGRL ? g_pFactoriaGRL->LoadAnim(kLibreria) : nullptr;
    // The page still works without its library: the texts and the button are drawn, and the
    // pictures are left out.
    if (!m_libreria) {
        plat::Traza("Fin de mision: falta %s, la puntuacion va sin dibujos", kLibreria);
        return;
    }
    const bool puntos = m_modo == PUNTOS || m_modo == PUNTOS_Y_CONDECORACION;
    // The decoration page draws no medals, so the pointer stays null there.
    m_medalla = puntos ? m_libreria->GetImagen("MEDALLA") : nullptr;
    const char* fondo = puntos ? "BackGroundPuntos" : "BackGroundCondecoracion";
    m_fondo = m_libreria->GetImagen(fondo);
    // The device draws the pictures from textures of them.
    if (const int32_t formato = GetFormatoMenus(); formato >= 0) {
        LoadImagenMenu(m_libreria, fondo, formato, m_texFondo);
        if (m_medalla) LoadImagenMenu(m_libreria, "MEDALLA", formato, m_texMedalla);
    }
}

// May be called repeatedly: after the first call the library pointer is null and is not released
// again.
void CVentanaPuntuacion::SueltaLibreria() {
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    // These pictures come from inside the library, so they must not outlive it.
    m_fondo = m_medalla = nullptr;
    ReleaseImagenMenu(m_texFondo);
    ReleaseImagenMenu(m_texMedalla);
}

void CVentanaPuntuacion::DrawDibujo(CSuperficieDibujo* superficie, const CImagenMenu& textura,
                                    const CImagen* imagen, int32_t x, int32_t y) {
    // A slot of 0 or more means the texture was loaded; otherwise imagen is used, and must then
    // not be null.
    if (textura.slot >= 0 && g_pDispositivoD3D) {
        const CRectangulo& clip = superficie->GetClip();
        g_pDispositivoD3D->SetTextureFactor(0xff000000u);
        // The device works in screen coordinates, so the clip's origin is added. The half pixel
        // lines texels up with pixels: x 209 with the clip at 0 becomes 208.5.
        DrawQuadImagenMenu(textura, float(x + clip.x) - 0.5f, float(y + clip.y) - 0.5f, float(textura.ancho),
                           float(textura.alto), 1.0f);
        return;
    }
    // Adding the hot spot makes the picture's corner, not its hot spot, land on (x, y).
    DibujaImagenMenu(superficie, x + imagen->m_hotX, y + imagen->m_hotY, imagen);
}

void CVentanaPuntuacion::DrawNota(CSuperficieDibujo* superficie, const CFuente* fuente, int32_t fila,
                                  uint8_t nota) const {
    if (nota < 1 || nota > 5) {
        superficie->DrawTexto(fuente, 209, fila, 0xffffffff, u"---", 1);
        return;
    }
    // Half the height is taken off to centre on the row: row 66 with a medal 30 high starts at y
    // 51. m_medalla must not be null here, which Draw checks before calling.
    const int32_t y = fila - int32_t(m_medalla->m_alto) / 2;
    // A grade of 3 puts medals at x 209, 249 and 289.
    for (int32_t i = 0; i < nota; ++i)
        DrawDibujo(superficie, m_texMedalla, m_medalla, 209 + 40 * i, y);
}

void CVentanaPuntuacion::DrawEtiquetas(CSuperficieDibujo* superficie, const CFuente* fuente) const {
    // What the graded rows measure, with the counts, left of the medals; the texts are data.
    const char* codigos[4] = {"PTIE", "PBAJ", "PALA", "PDIS"};
    // -1 marks a row that has a label but no count; a count of 0 is still printed.
    const int32_t valores[4] = {-1, m_estadisticas.bajas, m_estadisticas.alarmas, m_estadisticas.disparos};
    for (int32_t i = 0; i < 4; ++i) {
        std::u16string t = TextoGlobal(PackCodigo(codigos[i]));
        // A text that is missing from the table drops the whole line, count included.
        if (t.empty()) continue;
        if (valores[i] >= 0) {
            char n[16];
            std::snprintf(n, sizeof(n), " %d", valores[i]);
            t += Ancho(n);
        }
        superficie->DrawTexto(fuente, 40, kFilasNotas[i], 0xffffffff, t.c_str(), 1);
    }
    const std::u16string p = TextoGlobal(PackCodigo("PPUN"));
    if (!p.empty()) superficie->DrawTexto(fuente, 40, kFilasNotas[8], 0xffffffff, p.c_str(), 1);
}

void CVentanaPuntuacion::Draw(CSuperficieDibujo* superficie) {
    const CFuente* fuente = g_pFuentes[FUENTE_TERMINAL3];
    // The background goes first and the children last, so texts and medals lie over it and the
    // button over them.
    if (superficie && m_fondo) DrawDibujo(superficie, m_texFondo, m_fondo, 0, 0);
    // The page's title in its header strip: the score, or the decoration earned.
    if (superficie && fuente && m_modo != NADA) {
        const std::u16string titulo = TextoGlobal(PackCodigo(m_modo == CONDECORACION ? "PCON" : "PTIT"));
        if (!titulo.empty()) superficie->DrawTextoCentrado(fuente, 400, 30, 0xffffffff, titulo.c_str(), 1);
    }
    if (superficie && fuente && (m_modo == PUNTOS || m_modo == PUNTOS_Y_CONDECORACION)) {
        DrawEtiquetas(superficie, fuente);
        superficie->DrawTexto(fuente, 465, 128, 0xffffffff, m_tiempo.c_str(), 1);
        superficie->DrawTexto(fuente, 465, 288, 0xffffffff, m_cuenta.c_str(), 1);
        superficie->DrawTexto(fuente, 465, 368, 0xffffffff, m_nota.c_str(), 1);
        // Without the medal picture the grade rows are skipped altogether, even those that would
        // show dashes.
        if (m_medalla) {
            for (int32_t i = 0; i < 8; ++i)
                DrawNota(superficie, fuente, kFilasNotas[i], m_estadisticas.notas[i]);
            DrawNota(superficie, fuente, kFilasNotas[8], m_estadisticas.puntuacion);
        }
    }
    DrawHijos(superficie);
}

void CVentanaPuntuacion::Siguiente() {
    // The mode becomes CONDECORACION here, so the next call falls through and leaves the window.
    if (m_modo == PUNTOS_Y_CONDECORACION) {
        SueltaLibreria();
        m_modo = CONDECORACION;
        // Loads again for the new mode, which swaps the background and drops the medal.
        TomaLibreria();
        plat::Traza("Fin de mision: condecoracion");
        return;
    }
    plat::Traza("Fin de mision: tras la puntuacion, la mision siguiente o el menu principal");
    if (GetDueno()) GetDueno()->SiguienteMisionOMenu();
}

bool CVentanaPuntuacion::OnTecla(int32_t, const CEventoEntrada& evento) {
    // Any key goes on, with or without modifiers.
    if (IsBloqueada() || evento.codigo != EV_TECLA_ABAJO) return false;
    Siguiente();
    return true;
}

bool CVentanaPuntuacion::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (IsBloqueada()) return false;
    // A press anywhere in the window goes on, and is taken before the base class sees it.
    if (evento.codigo == EV_BOTON1_ABAJO || evento.codigo == EV_BOTON2_ABAJO) {
        Siguiente();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}

void CVentanaPuntuacion::Notify(void* fuente, int32_t codigo, int32_t) {
    // The button's own notice leads to the same step as a key or a mouse press.
    if (!IsBloqueada() && fuente == m_seguir && codigo == NOTIFICA_CLIC) Siguiente();
}
