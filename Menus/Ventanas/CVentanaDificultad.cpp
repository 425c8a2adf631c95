// The difficulty window: its pictures, buttons, keys and the level chosen.
#include "Menus/Ventanas/CVentanaDificultad.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Menus/Ventanas/CBoton.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

namespace {
// Shared by the whole program and kept apart from the window, so the choice outlives closing and
// destroying it; the free functions below read and write it.
int32_t s_nivel = CVentanaDificultad::NORMAL;
constexpr const char* kImagenes[CVentanaDificultad::NUM_NIVELES] = {"easy", "normal", "hard"};
constexpr int32_t kY[CVentanaDificultad::NUM_NIVELES] = {133, 207, 285};
// Without the library's pictures the buttons show the levels' names.
constexpr const char* kTextos[CVentanaDificultad::NUM_NIVELES] = {"FACI", "NORM", "DIFI"};
} // namespace

int32_t GetNivelDificultad() {
    return s_nivel;
}

void SetNivelDificultad(int32_t nivel) {
    // A value outside 0 to 2 is ignored and the former level stays: after SetNivelDificultad(3)
    // the level is what it was before.
    if (nivel >= CVentanaDificultad::FACIL && nivel < CVentanaDificultad::NUM_NIVELES) s_nivel = nivel;
}

int32_t CVentanaDificultad::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                 const CRectangulo& rect) {
    // Clears what an earlier Init left, so that calling it twice does not add a second set of
    // buttons to the first.
    Destroy();
    if (InitMenu(dueno, tipoDueno, nombre, rect) != 0) return 1;
    for (CBotonImagen*& b : m_botones) {
        b = new CBotonImagen;
        b->Init();
        AddHijo(b);
        AddNavegable(b);
    }
    return 0;
}

void CVentanaDificultad::Destroy() {
    // AddHijo handed the buttons to the window's children, so here just the pointers are dropped;
    // the base's Destroy at the end deals with the children.
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_fondo = nullptr;
    CVentanaMenu::Destroy();
}

void CVentanaDificultad::OnAbrir() {
    SetRect({0, 0, 800, 600});
    // The pictures are held while the window is open: OnCerrar releases them, and a library still
    // held is not loaded again.
    if (!m_libreria && g_pFactoriaGRL) m_libreria = g_pFactoriaGRL->LoadAnim(kLibreria);
    if (!m_libreria) plat::Traza("Menu: dificultad: falta %s; los botones van sin dibujos", kLibreria);
    m_fondo = m_libreria ? m_libreria->GetImagen("DIFICULTAD") : nullptr;
    for (int32_t i = 0; i < NUM_NIVELES; i++) {
        const CImagen* img = m_libreria ? m_libreria->GetImagen(kImagenes[i]) : nullptr;
        m_botones[i]->SetImagenes(img, img);
        // Decided button by button, so a library that lacks one picture still gives that button
        // its text.
        m_botones[i]->SetTexto(img ? u"" : TextoGlobal(PackCodigo(kTextos[i])));
        m_botones[i]->m_fuente = g_pFuentes[FUENTE_MENU];
        // The current level is white. The colours are set at opening, so a level changed by other
        // code meanwhile shows at the next opening.
        m_botones[i]->SetColor(i == s_nivel ? 0xffffffff : kColorBoton);
    }
    // Placed again because the buttons' sizes depend on the pictures just given to them.
    SetRect({0, 0, 800, 600});
    RestoreFoco();
    if (!GetNavegableActual()) SetFocoNavegable(m_botones[NORMAL]);
    plat::Traza("Menu: dificultad (nivel %d)", s_nivel);
}

void CVentanaDificultad::OnCerrar() {
    // The pictures belong to the library, so the buttons and the background let go of them before
    // it is released.
    for (CBotonImagen* b : m_botones)
        b->SetImagenes(nullptr, nullptr);
    m_fondo = nullptr;
    if (m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    SetFoco(nullptr);
}

void CVentanaDificultad::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    for (int32_t i = 0; i < NUM_NIVELES; i++) {
        if (!m_botones[i]) continue;
        // With a picture the button starts at x 177 and takes the picture's size; without one it
        // is 225 by 35 at x 288. The normal level is at y 207 either way.
        const CImagen* img = m_botones[i]->m_imagen;
        m_botones[i]->SetRect(
            {img ? 177 : 288, kY[i], img ? int32_t(img->m_ancho) : 225, img ? int32_t(img->m_alto) : 35});
    }
}

void CVentanaDificultad::Draw(CSuperficieDibujo* superficie) {
    // Painted before the children so that the buttons lie over it.
    if (m_fondo) DibujaImagenMenu(superficie, m_fondo->m_hotX, m_fondo->m_hotY, m_fondo);
    DrawHijos(superficie);
}

void CVentanaDificultad::Volver() {
    if (GetDueno()) GetDueno()->AbrirVentana(IPantallaMenu::VM_CAMPANAS);
}

void CVentanaDificultad::Notify(void* fuente, int32_t codigo, int32_t) {
    if (codigo != NOTIFICA_CLIC) return;
    for (int32_t i = 0; i < NUM_NIVELES; i++)
        if (fuente == m_botones[i]) {
            SetNivelDificultad(i);
            plat::Traza("Menu: dificultad elegida %d", i);
            Volver();
        }
}

bool CVentanaDificultad::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (evento.codigo != EV_TECLA_ABAJO || evento.modificadores != 0) return false;
    switch (evento.teclaX) {
    case 13:
        PulsaHijo();
        return true;
    case 27:
        Volver();
        return true;
    case 38:
    case 40:
        MoverFoco(evento.teclaX);
        return true;
    default:
        return false;
    }
}

bool CVentanaDificultad::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    // Taken before the base sees it, so the second button goes back even when pressed over a
    // button.
    if (evento.codigo == EV_BOTON2_ABAJO) {
        Volver();
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
