// The network part of the mission statistics: the kills credited to the players and their messages,
// and the tick's decision whether a side has won. Everything here that reaches the game (the result,
// the players out) is computed from the world and the ownership table, which every machine holds
// alike; only the local player's notice depends on the machine.
#include "Juego/Mision/CEstadisticasMision.h"

#include "Juego/Mision/CMision.h"
#include "Juego/Mision/EstadisticasRedInterna.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "utils/Textos/CTablaTextos.h"

#include <algorithm>
#include <cctype>

namespace {

// UpdateRed recounts the units, runs the checks that the game's mode and victory type call for,
// and hands their verdict to AnunciaRed. A verdict is -1 while undecided, 0 to 3 for the winning
// side and 4 for a draw. Once one is stored in m_resultadoRed the checks stop, and later calls
// only retry MuestraResultado until the application is ready to end. Kills come in apart from
// this, through AddBaja, which counts them and posts the chat message.
constexpr uint32_t kColorMensajeBaja = 0xffffffffu;      // colour -1
constexpr uint32_t kColorMensajeResultado = 0xffffaf96u; // colour -20586
constexpr int32_t kTipoManejableNinguno = 7;
// Out of play: dead, or no life left (either inactive bit, or the death mark).
constexpr uint32_t kFueraDeJuego = EST_INACTIVO | EST_INACTIVO2 | EST_MUERTO;
constexpr uint32_t kAmordazado = 1u << 27; // second flag word

// The parameter's type admits only four-letter codes plus their terminator. A missing table or an
// unknown code gives an empty string, so callers never hold a null pointer.
std::u16string Texto(const char (&codigo)[5]) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(IdTexto(codigo), &error) : nullptr;
    return t && !error ? std::u16string(t) : std::u16string();
}

// The name of the session player who owns a controllable unit; empty otherwise.
std::u16string NombreJugador(const CBicho* b) {
    if (!b || b->GetTipoObjeto() != TPB_MANEJABLE) return {};
    const int32_t id = GetPropietariosRed().GetPropietario(b->GetNombre());
    const CPartidaRed::CJugadorLista* j = id > 0 ? GetPartidaRed().FindJugador(id) : nullptr;
    return j ? j->nombre : std::u16string();
}

// Only the text at p is upper-cased, so palabra must be given in capitals. Characters outside
// ASCII become 0 and match nothing, and the test for the terminator comes first so that a short
// text is not read past its end.
bool Empieza(const char16_t* p, const char* palabra) {
    for (; *palabra; ++p, ++palabra)
        if (!*p || std::toupper(*p < 128 ? int(*p) : 0) != *palabra) return false;
    return true;
}

} // namespace

int32_t JugadorPropietario(const CBicho* bicho) {
    CPropietariosRed& red = GetPropietariosRed();
    if (!bicho || !red.IsRed()) return -1;
    const int32_t id = red.GetPropietario(bicho->GetNombre());
    if (id <= 0) return -1;
    const int32_t slot = red.GetIndiceJugador(id);
    // The slot indexes the per-player arrays, so one outside them becomes -1 here and callers need
    // only test the sign.
    return slot >= 0 && slot < CEstadisticasMision::kJugadores ? slot : -1;
}

uint32_t CEstadisticasMision::GetTicksTranscurridos() const {
    if (!g_pMision) return 0;
    // The floor of 0 comes before the conversion: a count of -1 would otherwise turn into
    // 4294967295 ticks.
    return uint32_t(std::max(m_temporizador ? g_pMision->GetTicksCuentaAtras() : g_pMision->GetTicks(), 0));
}

// The killer may be null: the kill is still counted for the player, and only the message is left
// out, by FormatMensajeBaja. Outside a network game a single counter grows and no message is made.
void CEstadisticasMision::AddBaja(int32_t jugador, CBicho* muerto, CBicho* asesino) {
    if (!muerto || !Valido(jugador)) return;
    CPropietariosRed& red = GetPropietariosRed();
    if (!red.IsRed()) {
        Suma(m_bajasSolo, 1);
        return;
    }
    const int32_t bando = muerto->GetBando();
    if (!ValidoBando(bando)) return;
    const int32_t suyo = red.GetResumenJugador(jugador);
    // The test on suyo keeps a negative side from reaching IsBandoEnemigo; such a kill is counted
    // as not being of an enemy.
    CuentaBaja(jugador, bando, suyo >= 0 && IsBandoEnemigo(suyo, bando), muerto->m_puntosMuerte);
    const std::u16string plantilla = Texto("MBMG");
    FormatMensajeBaja(muerto, asesino, plantilla.c_str());
}

std::u16string CEstadisticasMision::NombreUnidad(const CBicho* b) {
    static const char* const kTipos[6] = {"CCOM", "CFCT", "CLCH", "CART", "CSPY", "CRAT"};
    // The order is not numerical and m_tipoChusma indexes it directly: 1 gives CHN3 and 2 gives
    // CHN2. Sorting the list would swap those names.
    static const char* const kChusmas[8] = {"CHN1", "CHN3", "CHN2", "CHN4", "CHN5", "CHN6", "CHN7", "CHN8"};
    if (!b || b->GetTipoObjeto() != TPB_MANEJABLE) return {};
    const int32_t tipo = b->m_tipoManejable, sub = b->m_tipoChusma;
    const char* codigo = tipo >= 0 && tipo < 6 ? kTipos[tipo] : tipo == 6 && sub >= 0 && sub < 8 ? kChusmas[sub] : nullptr;
    if (!codigo) return {};
    char c[5] = {codigo[0], codigo[1], codigo[2], codigo[3], 0};
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(IdTexto(c), &error) : nullptr;
    return t && !error ? std::u16string(t) : std::u16string();
}

// Replaces each mark after a percent sign, in capitals or not: "%CHARACTERDEAD!" with muerto "Ana"
// gives "Ana!". A percent sign without a known mark is dropped and the text after it copied, so
// "50% more" becomes "50 more".
std::u16string CEstadisticasMision::FormatMensaje(const char16_t* plantilla, const std::u16string& asesino,
                                                  const std::u16string& muerto,
                                                  const std::u16string& jugadorAsesino,
                                                  const std::u16string& jugadorMuerto) {
    static constexpr size_t kMax = 999;
    // In this order: a longer placeholder is tried before the one it starts with.
    const struct {
        const char* nombre;
        const std::u16string* texto;
    } kMarcas[4] = {{"CHARACTERKILLERPLAYER", &jugadorAsesino},
                    {"CHARACTERDEADPLAYER", &jugadorMuerto},
                    {"CHARACTERKILLER", &asesino},
                    {"CHARACTERDEAD", &muerto}};
    std::u16string r;
    for (const char16_t* p = plantilla; p && *p && r.size() < kMax;) {
        if (*p != u'%') {
            r.push_back(*p++);
            continue;
        }
        ++p;
        for (const auto& m : kMarcas)
            if (Empieza(p, m.nombre)) {
                r += *m.texto;
                p += std::char_traits<char>::length(m.nombre);
                break;
            }
    }
    // The loop tests the length only before each step, so a name inserted at 998 characters can
    // overshoot; the excess is cut here.
    if (r.size() > kMax) r.resize(kMax);
    return r;
}

void CEstadisticasMision::FormatMensajeBaja(CBicho* muerto, CBicho* asesino, const char16_t* plantilla) {
    if (!muerto || !asesino || !plantilla || muerto->m_tipoManejable == kTipoManejableNinguno ||
        asesino->m_tipoManejable == kTipoManejableNinguno)
        return;
    const std::u16string m = FormatMensaje(plantilla, NombreUnidad(asesino), NombreUnidad(muerto),
                                           NombreJugador(asesino), NombreJugador(muerto));
    GetPartidaRed().AddTextoChat(m, kColorMensajeBaja);
}

// Every tally is built from nothing on each call, so the counters are cleared before the world is
// even looked for. The checks that follow rely on these figures being from the same tick.
void CEstadisticasMision::RecuentoRed() {
    for (int32_t b = 0; b < kBandos; ++b)
        m_unidadesBando[b] = m_fueraBando[b] = m_amordazadosBando[b] = 0;
    for (int32_t j = 0; j < kJugadores; ++j)
        m_unidadesJugador[j] = m_fueraJugador[j] = m_amordazadosJugador[j] = m_banderas[j] = 0;
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    // The units of a player who left are counted too: the session learns of a departure at a different
    // moment on each machine, but every machine strikes those units down at the tick the host stamped.
    const CLista<CBicho*>& l = mundo->GetBichos().GetElementos();
    // The list is a ring whose head holds no unit: the walk starts after it and ends on coming
    // back to it.
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || b->GetTipoObjeto() != TPB_MANEJABLE) continue;
        const int32_t j = JugadorPropietario(b), bando = b->GetBando();
        if (j < 0 || !ValidoBando(bando)) continue;
        ++m_unidadesBando[bando];
        ++m_unidadesJugador[j];
        // A unit out of play must not be counted as gagged too: CompruebaEliminacion compares the
        // total with the sum of both, and a unit counted twice would break the equality. Its flags
        // are not counted either.
        if (b->GetFlags(11) & kFueraDeJuego) {
            ++m_fueraBando[bando];
            ++m_fueraJugador[j];
            continue;
        }
        if (b->GetFlags(2) & kAmordazado) {
            ++m_amordazadosBando[bando];
            ++m_amordazadosJugador[j];
        }
        if (const CContenedorItems* inv = b->GetInventario())
            if (const CBicho* bandera = inv->FindItem(TPB_BANDERACTF))
                Suma(m_banderas[j], std::max(GetCantidadApilada(bandera), 0));
    }
}

// A side is out when each of its units is either out of play or gagged. With 4 units on side 0, 3
// out and 1 gagged, and 5 on side 1 with 2 out, enJuego is 1, conUnidades is 2 and side 1 wins.
int32_t CEstadisticasMision::CompruebaEliminacion(uint32_t ticks) {
    int32_t conUnidades = 0, enJuego = 0;
    for (int32_t b = 0; b < kBandos; ++b) {
        if (m_unidadesBando[b] == 0) continue;
        ++conUnidades;
        if (m_unidadesBando[b] == m_fueraBando[b] + m_amordazadosBando[b]) {
            // Only the first tick is kept, since -1 means the side has never been out. The cap
            // keeps a huge count from turning negative.
            if (m_ticksFueraBando[b] == -1) m_ticksFueraBando[b] = int32_t(std::min<uint32_t>(ticks, INT32_MAX));
        } else {
            ++enJuego;
        }
    }
    int32_t resultado = -1;
    // A game whose players all stand on one side has no one to eliminate: it is decided only when
    // that side is out too.
    if (enJuego == 1 && conUnidades > 1) {
        for (int32_t b = 0; b < kBandos && resultado == -1; ++b)
            if (m_unidadesBando[b] > 0 && m_ticksFueraBando[b] == -1) resultado = b;
    } else if (enJuego == 0) {
        resultado = 4;
    }
    CPropietariosRed& red = GetPropietariosRed();
    const int32_t local = red.GetIndiceJugador(red.GetJugadorLocal());
    for (int32_t j = 0; j < kJugadores; ++j) {
        // Gagged units do not put a player out, unlike the test for sides above. Slots without
        // units are skipped, or 0 out of 0 would mark them as eliminated.
        if (m_unidadesJugador[j] == 0 || m_fueraJugador[j] < m_unidadesJugador[j]) continue;
        red.SetEliminado(j);
        // This runs again on later ticks, so the shown mark is what limits the notice to one;
        // AnunciaRed delivers it.
        if (j == local && !m_avisoFueraMostrado) m_avisoFueraPendiente = true;
    }
    return resultado;
}

// A negative goal means none. Two or more sides reaching it on the same tick draw: with a goal of
// 10 and sums of 12, 4, 10 and 0, side 0 is taken first and side 2 then turns the result into 4.
int32_t CEstadisticasMision::CompruebaObjetivo(const int32_t (&porJugador)[kJugadores], int32_t objetivo) const {
    if (objetivo < 0) return -1;
    CPropietariosRed& red = GetPropietariosRed();
    int32_t sumas[kBandos] = {};
    for (int32_t j = 0; j < kJugadores; ++j)
        if (const int32_t b = red.GetResumenJugador(j); ValidoBando(b)) Suma(sumas[b], porJugador[j]);
    int32_t resultado = -1;
    for (int32_t b = 0; b < kBandos; ++b)
        if (sumas[b] >= objetivo) resultado = resultado == -1 ? b : 4;
    return resultado;
}

// Unlike the other checks this one always decides: sums of 7, 3, 5 and 1 give side 0, while 7, 3,
// 7 and 1 give 4 because the highest is shared.
int32_t CEstadisticasMision::CompruebaTiempo(const int32_t (&porJugador)[kJugadores]) const {
    CPropietariosRed& red = GetPropietariosRed();
    int32_t sumas[kBandos] = {};
    for (int32_t j = 0; j < kJugadores; ++j)
        if (const int32_t b = red.GetResumenJugador(j); ValidoBando(b)) Suma(sumas[b], porJugador[j]);
    const int32_t* mayor = std::max_element(sumas, sumas + kBandos);
    return std::count(sumas, sumas + kBandos, *mayor) > 1 ? 4 : int32_t(mayor - sumas);
}

void CEstadisticasMision::UpdateRed(uint32_t ticks) {
    CPropietariosRed& red = GetPropietariosRed();
    if (!red.IsRed() || !red.IsPartida()) return;
    // This test must come before the next one: a pending result already has m_resultadoRed set,
    // and in the other order the end would never be retried.
    if (m_resultadoPendiente) return MuestraResultado();
    if (m_resultadoRed != -1) return;
    RecuentoRed();
    const int32_t modo = red.GetAjuste(CPropietariosRed::AJ_OPCION38);
    const int32_t victoria = red.GetAjuste(CPropietariosRed::AJ_TIPO);
    const int32_t limite = red.GetAjuste(CPropietariosRed::AJ_LIMITE);
    const bool porTiempo = victoria >= 3 && victoria <= 6;
    // The sign is tested before the cast, so a negative limit means no limit.
    const bool alLimite = porTiempo && limite >= 0 && ticks >= uint32_t(limite);
    int32_t r = -1;
    if (modo == 0 && victoria == 0) {
        // The goal is looked at before elimination, so a side that reaches it wins even if it is
        // wiped out on that tick.
        r = CompruebaObjetivo(m_puntos, red.GetAjuste(CPropietariosRed::AJ_VALOR_TIPO));
        if (r == -1) r = CompruebaEliminacion(ticks);
    } else if (modo == 0 && (victoria == 2 || porTiempo)) {
        r = CompruebaEliminacion(ticks);
        // Time is consulted last: a side left alone on the final tick wins whatever the scores.
        if (r == -1 && alLimite) r = CompruebaTiempo(m_puntos);
    } else if (modo == 1 && victoria == 1) {
        r = CompruebaObjetivo(m_banderas, red.GetAjuste(CPropietariosRed::AJ_BANDERAS));
        if (r == -1) r = CompruebaEliminacion(ticks);
    } else if (modo == 1 && porTiempo) {
        r = CompruebaEliminacion(ticks);
        if (r == -1 && alLimite) r = CompruebaTiempo(m_banderas);
    }
    // Called even with -1, because the local player's notice is delivered there too.
    AnunciaRed(r);
}

// The texts of a result: the side that won (0 to 3), or a draw.
constexpr char kCodigos[5][5] = {"MCYR", "MCYG", "MCYB", "MCYY", "MCYD"};

void CEstadisticasMision::AnunciaRed(int32_t resultado) {
    IAplicacionMision* app = g_pMision ? g_pMision->GetAplicacion() : nullptr;
    if (resultado != -1) {
        m_resultadoRed = std::clamp(resultado, 0, 4);
        GetPropietariosRed().SetResultado(m_resultadoRed);
        const std::u16string t = Texto(kCodigos[m_resultadoRed]);
        plat::Traza("Estadisticas: la partida en red se decide: %s", kCodigos[m_resultadoRed]);
        GetPartidaRed().AddTextoChat(t, kColorMensajeResultado);
        // Set before the call below, which clears it again if the application is ready at once.
        m_resultadoPendiente = true;
        m_finRedPedido = false;
        MuestraResultado();
        return;
    }
    // Reached only while the game is undecided; a result on the same tick returns above and
    // replaces the notice.
    if (!m_avisoFueraPendiente) return;
    m_avisoFueraPendiente = false;
    m_avisoFueraMostrado = true;
    const std::u16string t = Texto("MCLA");
    plat::Traza("Estadisticas: el jugador local ha perdido todas sus unidades");
    GetPartidaRed().AddTextoChat(t, kColorMensajeResultado);
    // The player watches the rest of the game: the card of his end goes back to it.
    if (app) app->PostFinMision(CMision::FIN_RED_FUERA, t.c_str(), u"");
}

// Asks the application for the end once, then returns with the result still pending, and UpdateRed
// calls again until IsFinRedListo holds. With no application the pending mark is simply cleared.
void CEstadisticasMision::MuestraResultado() {
    IAplicacionMision* app = g_pMision ? g_pMision->GetAplicacion() : nullptr;
    // A machine that ended the game at once would leave one a tick behind, which had not yet decided
    // it, told that the connection was lost.
    if (app && !app->IsFinRedListo()) {
        if (!m_finRedPedido) app->PideFinRed();
        m_finRedPedido = true;
        return;
    }
    m_resultadoPendiente = false;
    const std::u16string t = Texto(kCodigos[std::clamp(m_resultadoRed, 0, 4)]);
    if (app) app->PostFinMision(CMision::FIN_RED_DECIDIDA, t.c_str(), u"");
}
