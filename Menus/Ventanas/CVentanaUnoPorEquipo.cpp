// The unit places window: the four places, the chat and the host's start.
#include "Menus/Ventanas/CVentanaUnoPorEquipo.h"

#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CVestibuloRed.h"
#include "utils/Textos/CTablaTextos.h"

namespace {
// Shows the four unit places of a network game over the shared lobby window, which supplies the
// title, chat, pump and way out. The names are read from the lobby at each draw, so no copy of the
// places is kept here. Only the host sees the start button; leaving goes through the inherited
// Sale.
constexpr const char* kTextos[CVentanaUnoPorEquipo::NUM_BOTONES] = {"EMPE", "MCCN"};
constexpr int32_t kElementos[CVentanaUnoPorEquipo::NUM_BOTONES] = {130, 131};
// The places are not in screen order: from left to right they read 3 (70), 1 (243), 2 (426) and 4
// (605).
constexpr int32_t kPlazaX[4] = {243, 426, 70, 605};
} // namespace

int32_t CVentanaUnoPorEquipo::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                   const CRectangulo& rect) {
    // InitVestibulo begins with the virtual Destroy, which clears m_botones, so the buttons must
    // be created after it.
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, true, "MFPV") != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = CreaBoton(kTextos[i], true);
    SetRect(rect);
    return 0;
}

void CVentanaUnoPorEquipo::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaUnoPorEquipo::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    // Without buttons only the base rectangle is set; Init calls SetRect again once they exist.
    if (!m_botones[0]) return;
    ColocaTitulo(129, kPagina);
    m_botones[EMPIEZA]->SetRectCentro(300, 428, 225, 35);
    m_botones[CANCELA]->SetRectCentro(520, 428, 225, 35);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        g->SetElementoBoton(kElementos[EMPIEZA], kPagina, m_botones[EMPIEZA], 15, 38, 32, true, 300, 428, 100,
                            1.0f);
        g->SetElementoBoton(kElementos[CANCELA], kPagina, m_botones[CANCELA], 15, 38, 32, true, 520, 428, 100,
                            1.0f);
    }
}

// An index outside the places gives an empty text, while a free place gives the text for one.
std::u16string CVentanaUnoPorEquipo::GetNombrePlaza(int32_t k) const {
    if (k < 0 || k >= CVestibuloRed::NUM_PLAZAS) return {};
    return GetNombreOLibre(Vestibulo().GetPlazas()[size_t(k)]);
}

void CVentanaUnoPorEquipo::OnAbrir() {
    AbreUnidades(m_botones[EMPIEZA], m_botones[CANCELA], "plazas");
}

void CVentanaUnoPorEquipo::Update() {
    // A false result means the game has begun or the window is being left, so the base update is
    // skipped.
    if (BombeaUnidades()) CVentanaMenu::Update();
}

void CVentanaUnoPorEquipo::DrawTextos(CSuperficieDibujo* superficie) {
    for (int32_t k = 0; k < CVestibuloRed::NUM_PLAZAS; ++k) {
        const std::u16string n = GetNombrePlaza(k);
        // Places count from 0 in the code and from 1 on screen: k = 0 draws "1:", with the name 22
        // pixels below.
        const std::string rotulo = std::to_string(k + 1) + ":";
        DrawTexto(superficie, kPlazaX[k], 340, kColorBoton,
                  std::u16string(rotulo.begin(), rotulo.end()).c_str());
        DrawTexto(superficie, kPlazaX[k], 362, kColorBoton, n.c_str());
    }
}

void CVentanaUnoPorEquipo::OnBoton(void* fuente) {
    if (fuente == m_botones[EMPIEZA]) {
        Destella(kElementos[EMPIEZA]);
        // A start the lobby turns down, with a result other than 0, only brings up a notice and
        // the window stays.
        if (Vestibulo().Empieza() != 0) Avisa("AJSC");
    } else if (fuente == m_botones[CANCELA]) {
        Destella(kElementos[CANCELA]);
        Sale();
    }
}
