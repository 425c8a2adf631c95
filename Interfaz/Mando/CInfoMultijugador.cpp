// The statistics panel's companion and screen, fed from the network game.
#include "Interfaz/Mando/CInfoMultijugador.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "Interfaz/ControlTerminal/CVentanaInfoMultijugador.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/ContextoOverlayMision.h"
#include "Plataforma/Traza.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "utils/Textos/CTablaTextos.h"

namespace {

CInfoMultijugador* s_actual = nullptr;
const IAccionesMapeadas* s_acciones = nullptr;

// Looks a label up in the text table and gives the id itself, widened character by character, when
// there is no table, the lookup reports an error or it finds no text. A missing translation
// therefore still shows something on the panel.
std::u16string Texto(const char* id) {
    uint32_t codigo = 0;
    // The first character ends up in the highest byte, so "ABCD" becomes 0x41424344 and the
    // two-letter "AB" becomes 0x41420000.
    for (int32_t i = 0; i < 4; ++i)
        codigo = codigo << 8 | uint8_t(id && id[0] && (i == 0 || id[i - 1]) ? id[i] : 0);
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(codigo, &error) : nullptr;
    return t && !error ? std::u16string(t) : std::u16string(id, id + std::char_traits<char>::length(id));
}

} // namespace

CInfoMultijugador::CInfoMultijugador() {
    // The companion made last is the current one; the constructor replaces the pointer without
    // looking at the previous value.
    s_actual = this;
}

CInfoMultijugador::~CInfoMultijugador() {
    // Only the current companion clears the pointer. When a new one is made before the old one is
    // destroyed, the late destructor must not unregister its successor.
    if (s_actual == this) s_actual = nullptr;
}

int CInfoMultijugador::Init() {
    const int32_t r = m_panel.Init();
    // The failure is traced and still returned. CPantallaInfoJugadores::IsActiva depends on the
    // panel being initialised.
    if (r != 0) plat::Traza("Mision: sin INFOMULTIPLAYER.GRL; la partida sigue sin el panel de estadisticas");
    return r;
}

void CInfoMultijugador::Free() {
    m_panel.Free();
}

CInfoMultijugador* CInfoMultijugador::GetActual() {
    return s_actual;
}

void CInfoMultijugador::SetAcciones(const IAccionesMapeadas* acciones) {
    // Kept apart from any companion: the pointer stays set when one is destroyed, so whoever sets
    // it must replace it or set null before the mapper goes away.
    s_acciones = acciones;
}

const IAccionesMapeadas* CInfoMultijugador::GetAcciones() {
    return s_acciones;
}

// Builds a new description on each call from the network settings, the session's players and the
// mission statistics; nothing is cached between two draws.
CPanelInfoMultiplayer::CPartida CInfoMultijugador::GetPartida() {
    CPropietariosRed& red = GetPropietariosRed();
    CPanelInfoMultiplayer::CPartida p;
    // The game's type is its variant, the sub-mode its end condition.
    p.tipo = red.GetAjuste(CPropietariosRed::AJ_OPCION38);
    p.subModo = red.GetAjuste(CPropietariosRed::AJ_TIPO);
    p.equipos = red.GetAjuste(CPropietariosRed::AJ_OPCION39) == 1;
    // The same limit goes into two fields of the description, here and on the next line, so a
    // change to one must reach the other.
    p.limites[0] = p.valor27 = red.GetAjuste(CPropietariosRed::AJ_VALOR_TIPO);
    p.limites[1] = p.valor28 = red.GetAjuste(CPropietariosRed::AJ_BANDERAS);
    p.selectorBarra = red.GetAjuste(CPropietariosRed::AJ_OPCION37);
    p.unicode = CFuente::GetJuegoFuentes() == 1 || CFuente::GetJuegoFuentes() == 2;
    const CPartidaRed& partida = GetPartidaRed();
    for (int32_t slot = 0; slot < CPanelInfoMultiplayer::MAX_JUGADORES; ++slot) {
        const CPartidaRed::CJugadorLista* j = partida.GetJugador(slot);
        // A free slot keeps its default entry instead of being skipped over, so the index in
        // `jugadores` stays equal to the session slot.
        if (!j) continue;
        CPanelInfoMultiplayer::CJugador& d = p.jugadores[size_t(slot)];
        d.enUso = true;
        // The name is cut to 15 UTF-16 units and reduced to ASCII: "Peña" becomes "Pe?a".
        for (char16_t c : j->nombre.substr(0, 15))
            d.nombre.push_back(c < 128 ? char(c) : '?');
        // A negative summary counts as side 0.
        d.bando = std::max(red.GetResumenJugador(slot), 0);
        // The points his kills earned, and the banners his units carry.
        d.contadores[0] = g_pEstadisticasMision ? g_pEstadisticasMision->GetPuntosJugador(slot) : 0;
        d.contadores[1] = CVentanaInfoMultijugador::GetBanderasJugador(slot);
    }
    return p;
}

bool CPantallaInfoJugadores::IsActiva() const {
    const CInfoMultijugador* c = CInfoMultijugador::GetActual();
    return c && c->IsInicializado();
}

void CPantallaInfoJugadores::Draw() {
    CSuperficieDibujo* superficie = GetContextoOverlayMision().superficie;
    const CInfoMultijugador* c = CInfoMultijugador::GetActual();
    // The description is only built when there is both a companion and a surface to draw on.
    if (c && superficie) c->GetPanel().Draw(*superficie, CInfoMultijugador::GetPartida(), Texto);
}

void CPantallaInfoJugadores::OnAccion(int32_t codigo) {
    (void)codigo;
    const CEventoEntrada* evento = GetContextoOverlayMision().evento;
    const CInfoMultijugador* c = CInfoMultijugador::GetActual();
    // The action code is ignored; the panel itself decides from the raw event and the mapper
    // whether this is the closing key. Closing is only requested from the mission, not done here.
    if (c && g_pMision && evento && c->GetPanel().OnInput(*evento, CInfoMultijugador::GetAcciones())) {
        plat::Traza("Mision: se cierra el panel de estadisticas");
        g_pMision->PideCerrarInfoJugadores();
    }
}
