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
constexpr const char* kTextos[CVentanaUnoPorEquipo::NUM_BOTONES] = {"EMPE", "MCCN"};
constexpr int32_t kElementos[CVentanaUnoPorEquipo::NUM_BOTONES] = {130, 131};
constexpr int32_t kPlazaX[4] = {243, 426, 70, 605};
} // namespace

int32_t CVentanaUnoPorEquipo::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                   const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, true) != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = CreaBoton(kTextos[i], true);
    m_titulo = CreaEtiqueta(this, "MFPV", kColorTitulo);
    SetRect(rect);
    return 0;
}

void CVentanaUnoPorEquipo::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_titulo = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaUnoPorEquipo::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (!m_botones[0]) return;
    m_titulo->SetRect({287, 194, 226, 41});
    m_botones[EMPIEZA]->SetRectCentro(300, 428, 225, 35);
    m_botones[CANCELA]->SetRectCentro(520, 428, 225, 35);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        g->SetElementoEtiqueta(129, kPagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
        g->SetElementoBoton(kElementos[EMPIEZA], kPagina, m_botones[EMPIEZA], 15, 38, 32, true, 300, 428, 100,
                            1.0f);
        g->SetElementoBoton(kElementos[CANCELA], kPagina, m_botones[CANCELA], 15, 38, 32, true, 520, 428, 100,
                            1.0f);
    }
}

std::u16string CVentanaUnoPorEquipo::GetNombrePlaza(int32_t k) const {
    const CVestibuloRed& v = Vestibulo();
    if (k < 0 || k >= CVestibuloRed::NUM_PLAZAS) return {};
    const int32_t id = v.GetPlazas()[size_t(k)];
    const CPartidaRed::CJugadorLista* j = id == -1 ? nullptr : GetPartidaRed().FindJugador(id);
    return j ? j->nombre : std::u16string(TextoGlobal(PackCodigo("MNUL")));
}

void CVentanaUnoPorEquipo::OnAbrir() {
    SetRect({0, 0, 800, 600});
    AbreChat();
    const bool host = Vestibulo().IsHost();
    m_botones[EMPIEZA]->m_bVisible = host;
    SetFocoNavegable(host ? m_botones[EMPIEZA] : m_botones[CANCELA]);
    plat::Traza("Vestibulo: ventana de plazas (%s)", host ? "anfitrion" : "cliente");
}

void CVentanaUnoPorEquipo::Update() {
    if (Vestibulo().GetFase() == CVestibuloRed::EMPEZADA) return;
    if (!Bombea()) return;
    CVentanaMenu::Update();
}

void CVentanaUnoPorEquipo::Draw(CSuperficieDibujo* superficie) {
    CVentanaVestibulo::Draw(superficie);
    for (int32_t k = 0; k < CVestibuloRed::NUM_PLAZAS; ++k) {
        const std::u16string n = GetNombrePlaza(k);
        const std::string rotulo = std::to_string(k + 1) + ":";
        DrawTexto(superficie, kPlazaX[k], 340, kColorBoton,
                  std::u16string(rotulo.begin(), rotulo.end()).c_str());
        DrawTexto(superficie, kPlazaX[k], 362, kColorBoton, n.c_str());
    }
}

void CVentanaUnoPorEquipo::OnBoton(void* fuente) {
    if (fuente == m_botones[EMPIEZA]) {
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementos[EMPIEZA]);
        if (Vestibulo().Empieza() != 0) Avisa("AJSC");
    } else if (fuente == m_botones[CANCELA]) {
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementos[CANCELA]);
        Sale();
    }
}
