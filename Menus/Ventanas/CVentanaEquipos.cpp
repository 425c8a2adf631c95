// The two-team unit choice: the twelve slots, the claims sent to the host, the chat and the start.
#include "Menus/Ventanas/CVentanaEquipos.h"

#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CVestibuloRed.h"
#include "utils/Textos/CTablaTextos.h"

namespace {
constexpr const char* kTextos[CVentanaEquipos::NUM_BOTONES] = {"EMPE", "MCCN"};
constexpr int32_t kElementos[CVentanaEquipos::NUM_BOTONES] = {236, 237};
constexpr int32_t kColumnas[4] = {54, 225, 444, 615};
constexpr int32_t kFilas[3] = {276, 321, 366};
// Slot i: team i / 6, column by the slot's half of its team, row by its place in that half.
int32_t LugarX(int32_t i) {
    // Slot 10: 10 / 6 gives team 1, so columns 2 and 3; its place in the team is 4, the second
    // half, so column 3, x 615. Its row is 10 % 3 = 1, y 321.
    return kColumnas[(i / 6) * 2 + (i % 6) / 3];
}
int32_t LugarY(int32_t i) {
    return kFilas[i % 3];
}
} // namespace

int32_t CVentanaEquipos::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                              const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, true, "MVCL") != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = CreaBoton(kTextos[i], true);
    for (int32_t i = 0; i < NUM_LUGARES; ++i) {
        // The numbers start again for the second team: slot 7 is labelled 2. They are plain
        // digits, so widening each char gives valid UTF-16.
        const std::string n = std::to_string(i % 6 + 1);
        m_lugares[i] = CreaBotonTexto(std::u16string(n.begin(), n.end()).c_str());
    }
    // The buttons exist from here on, so this call is the one that places them.
    SetRect(rect);
    return 0;
}

void CVentanaEquipos::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    for (CBotonImagen*& b : m_lugares)
        b = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaEquipos::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    // The rectangle can be set before the buttons are made. Testing the first is enough, since
    // Init makes them all before it calls SetRect.
    if (!m_botones[0]) return;
    ColocaTitulo(176, kPagina);
    m_botones[EMPIEZA]->SetRectCentro(280, 429, 225, 25);
    m_botones[CANCELA]->SetRectCentro(520, 429, 225, 25);
    for (int32_t i = 0; i < NUM_LUGARES; ++i)
        m_lugares[i]->SetRectCentro(LugarX(i), LugarY(i), 38, 46);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        g->SetElementoBoton(kElementos[EMPIEZA], kPagina, m_botones[EMPIEZA], 15, 39, 32, true, 280, 429, 100, 1.0f);
        g->SetElementoBoton(kElementos[CANCELA], kPagina, m_botones[CANCELA], 15, 40, 32, true, 520, 429, 100, 1.0f);
    }
}

std::u16string CVentanaEquipos::GetNombreLugar(int32_t i) const {
    // An index out of range gives an empty text. Otherwise the name is read from the lobby at each
    // call, so the drawing follows the slots without a copy kept here.
    if (i < 0 || i >= NUM_LUGARES) return {};
    return GetNombreOLibre(Vestibulo().GetLugares()[size_t(i)]);
}

void CVentanaEquipos::OnAbrir() {
    AbreUnidades(m_botones[EMPIEZA], m_botones[CANCELA], "dos equipos");
}

void CVentanaEquipos::Update() {
    // When BombeaUnidades returns false, the base's update is skipped for this frame.
    if (BombeaUnidades()) CVentanaMenu::Update();
}

void CVentanaEquipos::DrawTextos(CSuperficieDibujo* superficie) {
    DrawTexto(superficie, 94, 212, kColorBoton, TextoGlobal(PackCodigo("MEQ1")));
    DrawTexto(superficie, 560, 212, kColorBoton, TextoGlobal(PackCodigo("MEQ2")));
    // The names start 24 to the right of the slot's centre: the button is 38 wide, so its edge is
    // at 19 and a gap of 5 remains. Slot 0 has its name at 78, 266.
    for (int32_t i = 0; i < NUM_LUGARES; ++i)
        DrawTexto(superficie, LugarX(i) + 24, LugarY(i) - 10, kColorBoton, GetNombreLugar(i).c_str());
}

void CVentanaEquipos::OnBoton(void* fuente) {
    CVestibuloRed& v = Vestibulo();
    // A click just asks for the slot; nothing in the window changes here. The name shown changes
    // when the lobby's own slots do.
    for (int32_t i = 0; i < NUM_LUGARES; ++i)
        if (fuente == m_lugares[i]) {
            plat::Traza("Vestibulo: se pide la unidad %d", i);
            v.PideLugar(i);
            return;
        }
    if (fuente == m_botones[EMPIEZA]) {
        Destella(kElementos[EMPIEZA]);
        // Two refusals are explained to the player; any other result, a successful start among
        // them, shows no notice.
        switch (v.Empieza()) {
        case CVestibuloRed::SIN_UNIDAD:
            Avisa("AJSC");
            break;
        case CVestibuloRed::UNIDAD_LIBRE:
            Avisa("NTAE");
            break;
        default:
            break;
        }
    } else if (fuente == m_botones[CANCELA]) {
        Destella(kElementos[CANCELA]);
        Sale();
    }
}
