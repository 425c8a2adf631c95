// The data check of a network game's start: every machine tells the host the checksum of the data its
// mission load read. A player's claim alone cannot send the host away: a player whose data differ from
// the host's is let go, and the host leaves only when its own data are the odd ones, against
// two or more players who agree.
#include "Red/CPartidaRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/IJuegoRed.h"

#include "Plataforma/Traza.h"

void CPartidaRed::SendCrcDatos() {
    if (!m_usarCrc || !m_comprobarVersion || !m_juego) return;
    const uint32_t crc = m_juego->GetCrcDatos();
    plat::Traza("Red: version de los datos %08x enviada al servidor", crc);
    SendCrc(1, CRC_DATOS, crc);
}

void CPartidaRed::CompruebaDatos() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (m_datosComprobados || !tabla || !m_sesion || !m_sesion->IsHost()) return;
    const int32_t local = tabla->FindIndiceJugador(m_sesion->GetJugadorLocal());
    if (local < 0 || size_t(local) >= m_ecos.size() || !m_ecos[size_t(local)].crcDatos) return;
    auto juega = [&](int32_t p) { return !m_ecos[size_t(p)].expulsado && !tabla->GetFueraPorIndice(p); };
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p)
        if (juega(p) && !m_ecos[size_t(p)].crcDatos) return;
    m_datosComprobados = true;
    const uint32_t propio = m_ecos[size_t(local)].valorDatos;
    std::vector<int32_t> distintos;
    bool alguienIgual = false;
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p) {
        if (p == local || !juega(p)) continue;
        if (m_ecos[size_t(p)].valorDatos != propio)
            distintos.push_back(p);
        else
            alguienIgual = true;
    }
    if (distintos.empty()) return;
    bool acuerdan = !alguienIgual && distintos.size() >= 2;
    for (int32_t p : distintos)
        acuerdan &= m_ecos[size_t(p)].valorDatos == m_ecos[size_t(distintos[0])].valorDatos;
    if (acuerdan) {
        plat::Traza("Red: los datos del servidor (%08x) no son los de los demas (%08x)", propio,
                    m_ecos[size_t(distintos[0])].valorDatos);
        MensajeTemporal(IdTexto("VJUI"), 75);
        m_estadoServidor = VERSION_DISTINTA;
        m_cuentaSalida = 75;
        return;
    }
    for (int32_t p : distintos) {
        const CTablaJugadoresRed::CJugador* j = tabla->GetJugador(p);
        if (!j) continue;
        plat::Traza("Red: los datos del jugador %d (%08x) no son los del servidor (%08x)", j->id,
                    m_ecos[size_t(p)].valorDatos, propio);
        DejaIr(p, "sus datos no son los del servidor");
    }
}
