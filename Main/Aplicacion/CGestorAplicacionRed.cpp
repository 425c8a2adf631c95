// The end of a network game on the application's side: whatever ended it, the session closes, the
// network state starts afresh and the player is told why.
#include "Main/Aplicacion/CGestorAplicacion.h"

#include "Main/Principal.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Traza.h"
#include "Red/CLanzadorRed.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/CVestibuloRed.h"

namespace {
std::string Estrecho(const std::u16string& t) {
    std::string s;
    for (char16_t c : t)
        s.push_back(c < 0x80 ? char(c) : '?');
    return s;
}
} // namespace

void CGestorAplicacion::SetMotivoFinRed(const char* codigo) {
    const char16_t* t = TextoGlobal(PackCodigo(codigo));
    SetMotivoFinRed(std::u16string(t && *t ? t : u""));
}

void CGestorAplicacion::SetMotivoFinRed(const std::u16string& texto) {
    // The first reason stands: a game lost by time is not retold as the lost link that followed it. A
    // text with nothing to read (a blank one from the tables) gives way to the next.
    if (m_motivoFinRed.empty() && texto.find_first_not_of(u" \t\r\n") != std::u16string::npos)
        m_motivoFinRed = texto;
}

void CGestorAplicacion::RefrescaRed() {
    if (!m_bPartidaRed || !GetPropietariosRed().IsRed()) return;
    GetPartidaRed().SendRefrescar();
}

void CGestorAplicacion::OnPartidaRedDejada() {
    const CPartidaRed& p = GetPartidaRed();
    if (p.IsAvisoConexionPerdida())
        SetMotivoFinRed("FRCO");
    else if (p.IsAvisoSinRespuesta())
        SetMotivoFinRed("FRNR");
    else if (p.GetEstadoServidor() == CPartidaRed::VERSION_DISTINTA)
        SetMotivoFinRed("VJUI");
    // Closing the game from the main menu's entry must not enter the menu again.
    if (!m_bCerrandoRed && m_numPantalla != 3) PostVolverMenu();
}

bool CGestorAplicacion::CierraPartidaRed() {
    CPartidaRed& partida = GetPartidaRed();
    CLanzadorRed& lanzador = GetLanzadorRed();
    if (!lanzador.IsEmpezada() && !(m_bPartidaRed && (partida.IsIniciada() || partida.IsFuera()))) return false;
    m_bCerrandoRed = true;
    if (partida.IsIniciada()) partida.Leave();
    m_bCerrandoRed = false;
    lanzador.Reset();
    partida.Init(nullptr, nullptr);
    CVestibuloRed& vestibulo = GetVestibuloRed();
    const bool lobby = vestibulo.IsLanzadoLobby();
    vestibulo.Free();
    CPropietariosRed& propietarios = GetPropietariosRed();
    propietarios.Reset();
    propietarios.ranuraRed = nullptr;
    propietarios.idPorNumero = nullptr;
    m_bPartidaRed = false;
    SetMotivoFinRed("FRFI");
    plat::Traza("Aplicacion: fin de la partida en red: %s", Estrecho(m_motivoFinRed).c_str());
    vestibulo.SetAvisoFin(m_motivoFinRed);
    m_motivoFinRed.clear();
    // A program a lobby started plays one game.
    if (lobby) RequestSalir();
    return true;
}
