// The settings window: the host's choices, the players and the move on to the unit places.
#include "Menus/Ventanas/CVentanaDatosSesion.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CVestibuloRed.h"

#include <string>

namespace {
constexpr const char* kTextos[CVentanaDatosSesion::NUM_BOTONES] = {"MCMI", "MCNJ", "MCEM", "MCCN"};
constexpr int32_t kElementos[CVentanaDatosSesion::NUM_BOTONES] = {120, 121, 122, 123};
} // namespace

int32_t CVentanaDatosSesion::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                  const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, true) != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = CreaBoton(kTextos[i], true);
    m_titulo = CreaEtiqueta(this, "MCSE", kColorTitulo);
    SetRect(rect);
    return 0;
}

void CVentanaDatosSesion::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    m_titulo = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaDatosSesion::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (!m_botones[0]) return;
    m_titulo->SetRect({287, 150, 226, 41});
    const int32_t x[NUM_BOTONES] = {600, 600, 600, 600};
    const int32_t y[NUM_BOTONES] = {230, 275, 360, 405};
    CGraficosMenu* g = GetGraficosMenu();
    if (g) g->SetElementoEtiqueta(119, kPagina, m_titulo, 14, -1, -1, true, -1, -1, 100, 1.0f);
    for (int32_t i = 0; i < NUM_BOTONES; ++i) {
        m_botones[i]->SetRectCentro(x[i], y[i], 225, 35);
        if (g)
            g->SetElementoBoton(kElementos[i], kPagina, m_botones[i], 15, 38, 32, true, x[i], y[i], 100,
                                1.0f);
    }
}

std::u16string CVentanaDatosSesion::GetNombreMision(int32_t id) {
    const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(id) : nullptr;
    if (!m) return u"?";
    if (m->codigoTitulo != 0 && !m->titulo.empty()) return m->titulo;
    return std::u16string(m->nombre.begin(), m->nombre.end());
}

int32_t CVentanaDatosSesion::SiguienteMision(int32_t id) {
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    if (!c || c->GetNumMisiones() == 0) return id;
    int32_t actual = -1;
    for (int32_t i = 0; i < c->GetNumMisiones(); ++i)
        if (c->GetMisionPorIndice(i)->id == id) actual = i;
    for (int32_t k = 1; k <= c->GetNumMisiones(); ++k) {
        const CMisionCatalogo* m = c->GetMisionPorIndice((actual + k) % c->GetNumMisiones());
        if (m && m->tipo == TM_SINGLE_PRINCIPAL) return m->id;
    }
    return id;
}

void CVentanaDatosSesion::OnAbrir() {
    SetRect({0, 0, 800, 600});
    AbreChat();
    CVestibuloRed& v = Vestibulo();
    m_host = v.IsHost();
    if (m_host) {
        // The host starts from the player's current mission, else the catalogue's first.
        CamposRed::CSesion d = v.GetDatos();
        const int32_t actual = g_pPartidaJugador ? g_pPartidaJugador->GetMision() : -1;
        d.mision = actual >= 0 && g_pCatalogoMisiones && g_pCatalogoMisiones->FindMision(actual)
                       ? actual
                       : SiguienteMision(-1);
        if (d.mision < 0) d.mision = 0;
        v.SetDatos(d);
    }
    for (int32_t i : {MISION, JUGADORES, CONFIRMA})
        m_botones[i]->m_bVisible = m_host;
    SetFocoNavegable(m_host ? m_botones[CONFIRMA] : m_botones[CANCELA]);
    plat::Traza("Vestibulo: ventana de datos (%s)", m_host ? "anfitrion" : "cliente");
}

void CVentanaDatosSesion::Update() {
    if (!Bombea()) return;
    CVestibuloRed& v = Vestibulo();
    m_host = v.IsHost();
    for (int32_t i : {MISION, JUGADORES, CONFIRMA})
        m_botones[i]->m_bVisible = m_host;
    if (v.GetFase() == CVestibuloRed::UNIDADES && GetDueno()) {
        GetDueno()->AbrirVentana(IPantallaMenu::VM_UNO_POR_EQUIPO);
        return;
    }
    CVentanaMenu::Update();
}

void CVentanaDatosSesion::Draw(CSuperficieDibujo* superficie) {
    CVentanaVestibulo::Draw(superficie);
    const CVestibuloRed& v = Vestibulo();
    if (v.GetFase() == CVestibuloRed::UNIENDO) {
        DrawTexto(superficie, 150, 230, kColorBoton, u"...");
        return;
    }
    const CamposRed::CSesion& d = v.GetDatos();
    DrawTexto(superficie, 150, 220, kColorBoton, GetNombreMision(d.mision).c_str());
    const std::string max =
        std::to_string(GetPartidaRed().GetNumJugadoresLista()) + " / " + std::to_string(d.maxJugadores);
    DrawTexto(superficie, 150, 265, kColorBoton, std::u16string(max.begin(), max.end()).c_str());
    const CPartidaRed& p = GetPartidaRed();
    for (int32_t i = 0; i < p.GetNumJugadoresLista() && i < 12; ++i)
        if (const CPartidaRed::CJugadorLista* j = p.GetJugador(i))
            DrawTexto(superficie, 150 + (i / 6) * 180, 310 + (i % 6) * 22, kColorBoton, j->nombre.c_str());
}

void CVentanaDatosSesion::OnBoton(void* fuente) {
    CVestibuloRed& v = Vestibulo();
    for (int32_t i = 0; i < NUM_BOTONES; ++i) {
        if (fuente != m_botones[i]) continue;
        if (CGraficosMenu* g = GetGraficosMenu()) g->Destello(kElementos[i]);
        CamposRed::CSesion d = v.GetDatos();
        switch (i) {
        case MISION:
            d.mision = SiguienteMision(d.mision);
            v.SetDatos(d);
            break;
        case JUGADORES:
            d.maxJugadores = d.maxJugadores >= 12 ? 2 : d.maxJugadores + 1;
            v.SetDatos(d);
            break;
        case CONFIRMA:
            v.ConfirmaDatos();
            break;
        case CANCELA:
            Sale();
            break;
        }
        return;
    }
}
