// The host's hold on each turn's checksums. Echoed as they came, one machine's checksum that differs
// from everyone else's would raise the desync on every machine, though only that one is out of step
// (or lies). Held until the turn has every player's, they show who differs: one alone against two or
// more that agree is let go and its checksums are not echoed, so the others play on in step; any other
// difference is echoed whole and every machine sees the desync, the host's line naming each player's.
#include "Red/CPartidaRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Traza.h"

#include <algorithm>

namespace {

const char* NombreCrc(int32_t tipo) {
    static const char* const kNombres[CPartidaRed::NUM_CRC] = {"posiciones", "datos", "unidades", "generadores",
                                                               "guion"};
    return tipo >= 0 && tipo < CPartidaRed::NUM_CRC ? kNombres[tipo] : "?";
}

} // namespace

void CPartidaRed::RetieneCrc(const CMensajeRed& m) {
    m_crcsRetenidos.push_back(m);
    LiberaCrcs();
}

// A turn's checksums are all in when every player still playing sent its turn checksum, or when every
// one of them sent its orders for that turn (an honest machine sends its checksums first, so one that
// sent none has the option off).
bool CPartidaRed::IsCrcsCompletos(int32_t turno) const {
    const CTablaJugadoresRed* tabla = GetTabla();
    if (!tabla) return true;
    bool ordenes = true, crcs = true;
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p) {
        if (m_ecos[size_t(p)].expulsado || tabla->GetFueraPorIndice(p)) continue;
        const CTablaJugadoresRed::CJugador* j = tabla->GetJugador(p);
        const int32_t id = j ? j->id : -1;
        ordenes &= m_ecos[size_t(p)].ultima >= turno;
        crcs &= std::any_of(m_crcsRetenidos.begin(), m_crcsRetenidos.end(), [&](const CMensajeRed& c) {
            return c.GetTurno() == turno && c.GetRemitente() == id && c.GetI32(9) == CRC_VUELTA;
        });
    }
    return ordenes || crcs;
}

void CPartidaRed::LiberaCrcs() {
    for (;;) {
        int32_t turno = INT32_MAX;
        for (const CMensajeRed& c : m_crcsRetenidos)
            turno = std::min(turno, c.GetTurno());
        if (turno == INT32_MAX || !IsCrcsCompletos(turno)) return;
        EcoCrcsVuelta(turno);
    }
}

void CPartidaRed::EcoCrcsVuelta(int32_t turno) {
    CTablaJugadoresRed* tabla = GetTabla();
    std::vector<CMensajeRed> vuelta;
    for (auto it = m_crcsRetenidos.begin(); it != m_crcsRetenidos.end();)
        if (it->GetTurno() == turno) {
            vuelta.push_back(std::move(*it));
            it = m_crcsRetenidos.erase(it);
        } else {
            ++it;
        }
    // What a player let go meanwhile sent is dropped with it.
    auto fuera = [&](const CMensajeRed& c) {
        const int32_t p = tabla ? tabla->FindIndiceJugador(c.GetRemitente()) : -1;
        return p < 0 || size_t(p) >= m_ecos.size() || m_ecos[size_t(p)].expulsado || tabla->GetFueraPorIndice(p);
    };
    bool hayRaro = false;
    int32_t raro = 0;
    for (int32_t tipo = 0; tipo < NUM_CRC && !hayRaro; ++tipo) {
        std::vector<const CMensajeRed*> k;
        for (const CMensajeRed& c : vuelta)
            if (c.GetI32(9) == tipo && !fuera(c)) k.push_back(&c);
        if (k.size() < 2) continue;
        bool iguales = true;
        for (const CMensajeRed* c : k)
            iguales &= c->GetI32(5) == k[0]->GetI32(5);
        if (iguales) continue;
        for (const CMensajeRed* c : k)
            plat::Traza("Red: comprobacion %s de la vuelta %d del jugador %d: %08x", NombreCrc(tipo),
                        turno - m_colchon, c->GetRemitente(), uint32_t(c->GetI32(5)));
        // Two values, one of them sent by a single player and the other by all the rest (two or more).
        const CMensajeRed* solo = nullptr;
        size_t conPrimero = 0;
        for (const CMensajeRed* c : k)
            conPrimero += c->GetI32(5) == k[0]->GetI32(5);
        if (conPrimero == 1 && k.size() >= 3) {
            const CMensajeRed* otro = k[1];
            size_t conOtro = 0;
            for (const CMensajeRed* c : k)
                conOtro += c->GetI32(5) == otro->GetI32(5);
            if (conOtro == k.size() - 1) solo = k[0];
        } else if (conPrimero == k.size() - 1 && k.size() >= 3) {
            for (const CMensajeRed* c : k)
                if (c->GetI32(5) != k[0]->GetI32(5)) solo = c;
        }
        if (!solo) continue;
        plat::Traza("Red: la comprobacion %s de la vuelta %d del jugador %d difiere de la de todos los demas",
                    NombreCrc(tipo), turno - m_colchon, solo->GetRemitente());
        // The host cannot let itself go: its own odd checksum goes out, and every machine sees the desync.
        if (solo->GetRemitente() != m_sesion->GetJugadorLocal()) {
            hayRaro = true;
            raro = solo->GetRemitente();
        }
        break;
    }
    if (hayRaro && tabla) DejaIr(tabla->FindIndiceJugador(raro), "su partida no va al paso de las demas");
    for (CMensajeRed& c : vuelta)
        if (!fuera(c)) Eco(&c, uint8_t(CMensajeRed::CRC_CONTESTADO_DESDE + tabla->FindIndiceJugador(c.GetRemitente())));
}
