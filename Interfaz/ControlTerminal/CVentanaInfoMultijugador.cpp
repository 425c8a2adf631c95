// The score panel: its pictures in a network game, the sides' bars and their drawing.
#include "Interfaz/ControlTerminal/CVentanaInfoMultijugador.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Red/CPropietariosRed.h"

#include <algorithm>
#include <cstdio>

namespace {

// The source lives in a function static, made at first use; while it is empty, DrawContenido
// counts for itself.
CVentanaInfoMultijugador::FuentePuntos& Fuente() {
    static CVentanaInfoMultijugador::FuentePuntos f;
    return f;
}

// A picture that is not there measures 0, so the layout closes up instead of failing.
int32_t Ancho(const char* nombre) {
    const CImagen* i = CVentanaTerminal::GetImagen(nombre);
    return i ? int32_t(i->m_ancho) : 0;
}

int32_t Alto(const char* nombre) {
    const CImagen* i = CVentanaTerminal::GetImagen(nombre);
    return i ? int32_t(i->m_alto) : 0;
}

// Players in the game: the teams' taken places.
int32_t NumJugadores(const CPropietariosRed& red) {
    int32_t n = 0;
    for (int32_t e = 0; e < CPropietariosRed::NUM_EQUIPOS; ++e)
        for (int32_t p = 0; p < CPropietariosRed::PLAZAS_EQUIPO; ++p)
            n += red.GetEquipo(e).valores[p] >= 0;
    // A place counts as taken when its value is 0 or more; the total never passes the number of
    // player slots.
    return std::min(n, CPropietariosRed::MAX_JUGADORES);
}

} // namespace

void CVentanaInfoMultijugador::SetFuentePuntos(FuentePuntos fuente) {
    Fuente() = std::move(fuente);
}

int32_t CVentanaInfoMultijugador::GetMeta(int32_t victoria, int32_t tipo, int32_t metaPuntos, int32_t metaBanderas) {
    return victoria == 1 || (victoria >= 2 && tipo == 1) ? metaBanderas : metaPuntos;
}

std::vector<int32_t> CVentanaInfoMultijugador::GetPuntosBandos(int32_t numBandos,
                                                               const std::function<int32_t(int32_t)>& bandoDe,
                                                               const std::function<int32_t(int32_t)>& contadorDe) {
    // A negative count would turn into a huge size, so it is raised to 0 first.
    std::vector<int32_t> puntos(size_t(std::max(numBandos, 0)), 0);
    for (int32_t slot = 0; slot < CPropietariosRed::MAX_JUGADORES; ++slot) {
        const int32_t bando = bandoDe(slot);
        // Players of one side add up: slots on sides 0, 1, 0 with counters 2, 5, 3 give the scores
        // 5 and 5.
        if (bando >= 0 && bando < numBandos) puntos[size_t(bando)] += contadorDe(slot);
    }
    return puntos;
}

// Walks the world's controllable units, keeps the living ones whose owner maps to the slot, and
// adds up the banners in their inventories. Without a world the loop does not run and the answer
// is 0.
int32_t CVentanaInfoMultijugador::GetBanderasJugador(int32_t slot) {
    const CMundo* mundo = GetMundo();
    CPropietariosRed& red = GetPropietariosRed();
    int32_t banderas = 0;
    for (int32_t i = 0; mundo && i < mundo->GetNumManejables(); ++i) {
        const CBicho* b = mundo->GetManejable(i);
        if (!b || !b->EstaVivo()) continue;
        const int32_t propietario = red.GetPropietario(b->GetNombre());
        // An owner of -1 is no player, so it is dropped before being turned into a slot.
        if (propietario == -1 || red.GetIndiceJugador(propietario) != slot) continue;
        const CContenedorItems* inv = b->GetInventario();
        if (const CBicho* bandera = inv ? inv->FindItem(TPB_BANDERACTF) : nullptr)
            banderas += std::max(GetCantidadApilada(bandera), 0);
    }
    return banderas;
}

std::vector<CVentanaInfoMultijugador::CBarra>
CVentanaInfoMultijugador::GetBarras(int32_t bandoLocal, const std::vector<int32_t>& puntos, int32_t meta) {
    // With scores 3, 12, 0, a goal of 10 and local side 1, the bars are side 1 at 100, side 0 at
    // 30 and side 2 at 0: scores are held between 0 and the goal.
    std::vector<CBarra> barras;
    if (bandoLocal < 0 || bandoLocal > 3) return barras;
    auto porcentaje = [&](int32_t bando) {
        // A side without a score counts as 0, so the local side gets its bar even when it lies
        // outside the list.
        const int32_t p = bando >= 0 && bando < int32_t(puntos.size()) ? puntos[size_t(bando)] : 0;
        return meta > 0 ? float(std::clamp(p, 0, meta)) * 100.0f / float(meta) : 0.0f;
    };
    barras.push_back({bandoLocal, porcentaje(bandoLocal)});
    for (int32_t i = 0; i < int32_t(puntos.size()); ++i)
        if (i != bandoLocal) barras.push_back({i, porcentaje(i)});
    return barras;
}

int32_t CVentanaInfoMultijugador::Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) {
    // Outside a network game the library is not touched and the window loads like any other.
    if (!GetPropietariosRed().IsRed()) return CVentanaTerminal::Load(elemento, nodo);
    LoadLibreria(LIBRERIA);
    // These two pictures stand for the whole library: if either is missing the window is taken
    // down and the load fails.
    if (!GetImagen("FondoTipoJuego") || !GetImagen("Botonera")) {
        Destroy();
        return 1;
    }
    return CVentanaTerminal::Load(elemento, nodo);
}

int32_t CVentanaInfoMultijugador::GetAnchoDefecto() const {
    return Ancho("BarraPrincipal");
}

// The height follows the number of players: 4 players and a Botonera 20 pixels high give 80.
int32_t CVentanaInfoMultijugador::GetAltoDefecto() const {
    return NumJugadores(GetPropietariosRed()) * Alto("Botonera");
}

// Gathers the score of each side, turns the scores into bars and stacks them to the right of the
// game type picture, below the Botonera strip.
void CVentanaInfoMultijugador::DrawContenido(CSuperficieDibujo& s) {
    CPropietariosRed& red = GetPropietariosRed();
    if (!red.IsRed()) return;
    const int32_t n = NumJugadores(red);
    const int32_t victoria = red.GetAjuste(CPropietariosRed::AJ_TIPO);
    const int32_t tipo = victoria == 1 ? 1 : 0;
    const int32_t meta = GetMeta(victoria, tipo, red.GetAjuste(CPropietariosRed::AJ_VALOR_TIPO),
                                 red.GetAjuste(CPropietariosRed::AJ_BANDERAS));
    DibujaImagen(s, 0, 0, GetImagen("FondoTipoJuego"));
    DibujaImagen(s, Ancho("FondoTipoJuego"), 0, GetImagen("Botonera"));
    // A side's score: its players' counters of the game type.
    const std::vector<int32_t> puntos = GetPuntosBandos(
        n, [&red](int32_t slot) { return red.GetResumenJugador(slot); },
        [tipo](int32_t slot) {
            // A source that has been set replaces both counts; otherwise flags come from the units
            // and points from the mission's statistics, 0 without them.
            if (Fuente()) return Fuente()(slot, tipo);
            if (tipo == 1) return GetBanderasJugador(slot);
            return g_pEstadisticasMision ? g_pEstadisticasMision->GetPuntosJugador(slot) : 0;
        });
    const int32_t x = Ancho("FondoTipoJuego");
    int32_t y = Alto("Botonera");
    for (const CBarra& b : GetBarras(red.GetBandoLocal(), puntos, meta)) {
        char fondo[32], relleno[32];
        // Picture names count sides from 1: side 0 uses FondoBarraEquipo1 and BarraEquipo1.
        std::snprintf(fondo, sizeof(fondo), "FondoBarraEquipo%d", b.bando + 1);
        std::snprintf(relleno, sizeof(relleno), "BarraEquipo%d", b.bando + 1);
        DibujaImagen(s, x, y, GetImagen(fondo));
        if (const CImagen* r = GetImagen(relleno)) {
            // Only the side's share of the filling shows.
            CSuperficieDibujo parte;
            // The filling sits 3 pixels inside its background and is cut, not stretched: a picture
            // 200 wide at 50 percent shows its left 100 pixels.
            const CRectangulo clip{x + 3, y + 3, int32_t(float(r->m_ancho) * b.porcentaje * 0.01f),
                                   int32_t(r->m_alto)};
            // A share that rounds down to no pixels draws no filling, only the background.
            if (clip.ancho > 0 && parte.SetSubSuperficie(s, clip) == 0) DibujaImagen(parte, 0, 0, r);
        }
        // Each bar moves the next one down by the height of its own background.
        y += Alto(fondo);
    }
}
