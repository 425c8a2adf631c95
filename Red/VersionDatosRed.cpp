// The data check of a network game's start: every machine tells the host the checksum of the data its
// mission load read, and the host, which keeps the first one, leaves a game whose machines differ
// (the handling of what arrives is the host's, with the other checksums).
#include "Red/CPartidaRed.h"

#include "Red/IJuegoRed.h"

#include "Plataforma/Traza.h"

void CPartidaRed::SendCrcDatos() {
    if (!m_usarCrc || !m_comprobarVersion || !m_juego) return;
    const uint32_t crc = m_juego->GetCrcDatos();
    plat::Traza("Red: version de los datos %08x enviada al servidor", crc);
    SendCrc(1, CRC_DATOS, crc);
}
