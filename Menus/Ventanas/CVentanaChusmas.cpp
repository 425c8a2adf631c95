// The crowd purchase window: the eight kinds with the local player's counts, buy, return, ready (the
// host's start once ready), the four players with their readiness, the credits left and the chat.
#include "Menus/Ventanas/CVentanaChusmas.h"

#include "Menus/CGraficosMenu.h"
#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/FilasMenu.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CVestibuloRed.h"
#include "utils/Textos/CTablaTextos.h"

#include <string>

namespace {
constexpr const char* kTextos[CVentanaChusmas::NUM_BOTONES] = {"MCOC", "MCOD", "MCRE", "", ""};
// In the order of the button enum. SetRect writes the same ids out as numbers and OnBoton flashes
// by this table, so a change has to be made in both.
constexpr int32_t kElementos[CVentanaChusmas::NUM_BOTONES] = {142, 143, 144, 174, 175};
// The index is the kind passed to Compra, Devuelve and GetCosteChusma. The codes are not in
// numeric order, and kDescripciones follows the same order (index 1 is CHN3 and MCD3), so move
// entries in both together.
constexpr const char* kNombres[CVentanaChusmas::NUM_TIPOS] = {"CHN1", "CHN3", "CHN2", "CHN5",
                                                               "CHN4", "CHN6", "CHN7", "CHN8"};
constexpr const char* kDescripciones[CVentanaChusmas::NUM_TIPOS] = {"MCD1", "MCD3", "MCD2", "MCD5",
                                                                     "MCD4", "MCD6", "MCD7", "MCD8"};
// One x per player slot. DrawTextos takes 60 off it, so slot 0 is written at 183 and slot 2 at 10.
constexpr int32_t kNombreX[4] = {243, 426, 70, 605};

// Widens byte by byte without decoding, which is right for ASCII such as the numbers it is given
// here.
std::u16string Ancho(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}
// A code with no text gives an empty string, so callers can use the result without a null test.
std::u16string Texto(const char* codigo) {
    const char16_t* t = TextoGlobal(PackCodigo(codigo));
    return t ? t : u"";
}
} // namespace

// SetRect is called at the end because it needs the buttons and does nothing until the first one
// exists. Returns 1 if the base lobby window fails, before any button is made.
int32_t CVentanaChusmas::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                              const CRectangulo& rect) {
    if (InitVestibulo(dueno, tipoDueno, nombre, rect, true, "MCCT") != 0) return 1;
    for (int32_t i = 0; i < NUM_BOTONES; ++i)
        m_botones[i] = i == ANTERIOR || i == SIGUIENTE ? CreaBotonTexto(i == ANTERIOR ? u"<" : u">")
                                                       : CreaBoton(kTextos[i], true);
    for (int32_t k = 0; k < NUM_TIPOS; ++k)
        m_tipos[k] = CreaBotonTexto(u"0");
    SetRect(rect);
    return 0;
}

// With the pointers cleared, a later SetRect stops at its null test.
void CVentanaChusmas::Destroy() {
    for (CBotonImagen*& b : m_botones)
        b = nullptr;
    for (CBotonImagen*& b : m_tipos)
        b = nullptr;
    CVentanaVestibulo::Destroy();
}

void CVentanaChusmas::SetRect(const CRectangulo& rect) {
    CVentanaMenu::SetRect(rect);
    if (!m_botones[0]) return;
    ColocaTitulo(147, kPagina);
    m_botones[COMPRA]->SetRectCentro(327, 279, 111, 35);
    m_botones[DEVUELVE]->SetRectCentro(327, 327, 111, 35);
    m_botones[LISTO]->SetRectCentro(396, 428, IsBotonesAnchos() ? 324 : 225, 35);
    m_botones[ANTERIOR]->SetRectCentro(381, 290, 14, 23);
    m_botones[SIGUIENTE]->SetRectCentro(456, 290, 14, 23);
    // Two rows of four, 50 apart: kind 5 falls in column 1 of the second row, centred at 137, 337.
    // The element loop below repeats the same sums and must change with this one.
    for (int32_t k = 0; k < NUM_TIPOS; ++k)
        m_tipos[k]->SetRectCentro(87 + 50 * (k % 4), k < 4 ? 277 : 337, 27, 37);
    if (CGraficosMenu* g = GetGraficosMenu()) {
        g->SetElementoBoton(142, kPagina, m_botones[COMPRA], 30, -1, 37, true, 327, 279, 100, 1.0f);
        g->SetElementoBoton(143, kPagina, m_botones[DEVUELVE], 30, -1, 37, true, 327, 327, 100, 1.0f);
        if (IsBotonesAnchos())
            g->SetElementoBoton(144, kPagina, m_botones[LISTO], 18, 43, 35, true, 396, 428, 100, 1.0f);
        else
            g->SetElementoBoton(144, kPagina, m_botones[LISTO], 15, 38, 32, true, 396, 428, 100, 1.0f);
        g->SetElementoBoton(174, kPagina, m_botones[ANTERIOR], 8, -1, 9, true, 381, 290, 100, 1.0f);
        g->SetElementoBoton(175, kPagina, m_botones[SIGUIENTE], 6, -1, 7, true, 456, 290, 100, 1.0f);
        for (int32_t k = 0; k < NUM_TIPOS; ++k)
            g->SetElementoBoton(154 + k, kPagina, m_tipos[k], 29, 53, -1, true, 87 + 50 * (k % 4), k < 4 ? 277 : 337,
                                100, 1.0f);
    }
}

void CVentanaChusmas::OnAbrir() {
    AbreVestibulo();
    m_elegido = 0;
    // OnBoton changes this text once the host is ready, so it is put back for the next visit.
    m_botones[LISTO]->SetTexto(Texto("MCRE").c_str());
    SetFocoNavegable(m_botones[COMPRA]);
    plat::Traza("Vestibulo: ventana de chusmas (%s)", Vestibulo().IsHost() ? "anfitrion" : "cliente");
}

void CVentanaChusmas::Update() {
    CVestibuloRed& v = Vestibulo();
    // When BombeaUnidades returns false the rest of the update is skipped, the base class's
    // included.
    if (!BombeaUnidades()) return;
    const CamposRed::CChusmas& c = v.GetChusmas();
    const int32_t r = v.GetRanuraChusmaLocal();
    // A negative r means the local player has no slot; the counters then show 0 and the arrays are
    // not indexed with it.
    for (int32_t k = 0; k < NUM_TIPOS; ++k)
        m_tipos[k]->SetTexto(Ancho(std::to_string(r >= 0 ? c.unidades[k][r] : 0)).c_str());
    // The arrows disappear at the first and last kind, since the choice doesn't wrap round.
    m_botones[ANTERIOR]->m_bVisible = m_elegido > 0;
    m_botones[SIGUIENTE]->m_bVisible = m_elegido < NUM_TIPOS - 1;
    if (v.IsHost() && v.IsListoLocal()) {
        // The host's start is dim while a present player is not ready.
        bool esperando = false;
        for (int32_t k = 0; k < CVestibuloRed::NUM_PLAZAS; ++k)
            esperando |= c.jugador[k] != -1 && !c.terminado[k] && GetPartidaRed().FindJugador(c.jugador[k]);
        m_botones[LISTO]->SetColor(esperando ? kColorInactivo : kColorBoton);
    }
    CVentanaMenu::Update();
}

void CVentanaChusmas::DrawTextos(CSuperficieDibujo* superficie) {
    const CVestibuloRed& v = Vestibulo();
    const CamposRed::CChusmas& c = v.GetChusmas();
    const int32_t r = v.GetRanuraChusmaLocal();
    DrawTexto(superficie, 60, 220, kColorBoton,
              (Ancho(std::to_string(r >= 0 ? c.creditos[r] : 0) + " ") + Texto("MCCL")).c_str());
    DrawTexto(superficie, 535, 220, kColorBoton, Texto(kNombres[m_elegido]).c_str());
    DrawTexto(superficie, 497, 260, 0xffe7e7ceu, Texto(kDescripciones[m_elegido]).c_str());
    DrawTexto(superficie, 389, 343, 0xffe7e7ceu,
              (Ancho(std::to_string(CVestibuloRed::GetCosteChusma(m_elegido)) + " ") + Texto("CRED")).c_str());
    // Cuts the name to its first four characters; a shorter or empty text is accepted as it is.
    DrawTexto(superficie, 420, 280, kColorBoton, Texto(kNombres[m_elegido]).substr(0, 4).c_str());
    for (int32_t k = 0; k < CVestibuloRed::NUM_PLAZAS; ++k) {
        // Both a free slot (-1) and a player who is no longer found give null, and no name is
        // drawn for them.
        const CPartidaRed::CJugadorLista* j = c.jugador[k] == -1 ? nullptr : GetPartidaRed().FindJugador(c.jugador[k]);
        if (!j) continue;
        // A ready player's name is lit.
        DrawTexto(superficie, kNombreX[k] - 60, 368, c.terminado[k] ? 0xffffffffu : kColorBoton,
                  j->nombre.substr(0, 15).c_str());
    }
}

// A press on a counter just chooses that kind; buying and returning then act on m_elegido, one
// call per press.
void CVentanaChusmas::OnBoton(void* fuente) {
    CVestibuloRed& v = Vestibulo();
    for (int32_t k = 0; k < NUM_TIPOS; ++k)
        if (fuente == m_tipos[k]) {
            m_elegido = k;
            return;
        }
    for (int32_t i = 0; i < NUM_BOTONES; ++i) {
        if (fuente != m_botones[i]) continue;
        Destella(kElementos[i]);
        switch (i) {
        case COMPRA:
            v.Compra(m_elegido);
            break;
        case DEVUELVE:
            v.Devuelve(m_elegido);
            break;
        case ANTERIOR:
            // Keeps m_elegido between 0 and NUM_TIPOS - 1, as the name and description tables are
            // indexed with it unchecked.
            if (m_elegido > 0) --m_elegido;
            break;
        case SIGUIENTE:
            if (m_elegido < NUM_TIPOS - 1) ++m_elegido;
            break;
        case LISTO:
            // One button serves two steps. The first press calls Listo, and if that returns
            // CON_CREDITOS a message is shown. Otherwise the host's button takes the MCEM text,
            // and once IsListoLocal is true the host's next press calls Empieza, with a message on
            // SIN_UNIDAD. For a client that is already ready, a press does nothing more than
            // flash.
            if (v.IsListoLocal()) {
                if (v.IsHost() && v.Empieza() == CVestibuloRed::SIN_UNIDAD) Avisa("AJSC");
            } else if (v.Listo() == CVestibuloRed::CON_CREDITOS) {
                Avisa("MCWB");
            } else if (v.IsHost()) {
                m_botones[LISTO]->SetTexto(Texto("MCEM").c_str());
            }
            break;
        }
        return;
    }
}
