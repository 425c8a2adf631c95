// The network game's message kinds: what a machine does with each one it receives, what each one
// does in its turn, and the senders. Every field read goes through the message's bounded accessors
// on an image whose kind and size were checked when it arrived.
#include "Red/CPartidaRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"
#include "Red/IJuegoRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>

void CPartidaRed::SendATodos(const CMensajeRed& m) {
    if (CTablaJugadoresRed* t = GetTabla()) t->SendTodos(m);
}

void CPartidaRed::SendAServidor(const CMensajeRed& m) {
    if (CTablaJugadoresRed* t = GetTabla()) t->SendServidor(m);
}

// A message of a kind with no payload, or with one flag byte at 5 (bandera -1: none).
void CPartidaRed::SendSimple(int32_t tipo, int32_t destino, int32_t turno, int32_t bandera) {
    CMensajeRed m;
    if (m.SetTipo(tipo) != 0) return;
    m.SetTurno(turno);
    if (bandera >= 0) m.SetU8(5, uint8_t(bandera));
    if (destino == CMensajeRed::ID_SERVIDOR)
        SendAServidor(m);
    else
        SendATodos(m);
}

void CPartidaRed::SendCrc(int32_t turno, int32_t tipo, uint32_t valor) {
    CMensajeRed m;
    m.SetTipo(CMensajeRed::SEND_CRC);
    m.SetI32(5, int32_t(valor));
    m.SetI32(9, tipo);
    m.SetTurno(turno);
    SendAServidor(m);
}

void CPartidaRed::SendIdQuickSave() {
    // The host's identity of the save: its profile's name stands in as "Z3" and the time it was made.
    char fecha[32];
    std::snprintf(fecha, sizeof(fecha), "Z3 %u", plat::GetTickCount());
    std::u16string id(fecha, fecha + std::strlen(fecha));
    const std::string mision = "DEMO";
    CMensajeRed m;
    const uint32_t extra = uint32_t(2 * (id.size() + 1) + mision.size() + 1);
    if (m.SetTipo(CMensajeRed::SEND_ID_QUICKSAVE, 0, 0, extra) != 0) return;
    uint32_t o = 5;
    for (char16_t c : id) {
        m.SetU8(o, uint8_t(c));
        m.SetU8(o + 1, uint8_t(c >> 8));
        o += 2;
    }
    o += 2;
    m.SetTexto(o, uint32_t(mision.size()), mision.c_str());
    SendATodos(m);
}

// The host answers a request by sending the same message back to everyone, answered. While it waits
// for answers of its own it refuses the request, and tells the one who asked.
// Orders and unpauses are echoed in every state: a game paused before the turn of a load the host
// already echoed must be able to go on to that turn, or the host would wait for ever.
bool CPartidaRed::Eco(CMensajeRed* m, uint8_t contestado) {
    if (!m_sesion || !m_sesion->IsHost()) return false;
    const int32_t tipo = m->GetTipo();
    if (tipo != CMensajeRed::ORDENES_USUARIO && tipo != CMensajeRed::DESPAUSAR_JUEGO &&
        m_estadoServidor >= ESPERANDO_CARGADAS && m_estadoServidor <= SERVIDOR_FRACASADA) {
        if (m->GetTipo() != CMensajeRed::SEND_CRC) {
            plat::Traza("Red: peticion %s de %d rechazada: el servidor espera (%s)", m->GetNombreTipo(),
                        m->GetRemitente(), GetNombreEstadoServidor(m_estadoServidor));
            m->SetU8(CMensajeRed::GetOffsetContestado(m->GetTipo()), RESPUESTA_RECHAZO);
            if (m->GetRemitente() == m_sesion->GetJugadorLocal())
                Rechaza(*m);
            else if (CTablaJugadoresRed* t = GetTabla())
                t->SendJugador(m->GetRemitente(), *m);
        }
        return false;
    }
    m->SetU8(CMensajeRed::GetOffsetContestado(tipo), contestado);
    SendATodos(*m);
    return true;
}

// Only the host answers, echoes, resumes and says farewell: its player is the table's first.
bool CPartidaRed::DelHost(const CMensajeRed& m) const {
    const CTablaJugadoresRed* tabla = GetTabla();
    const CTablaJugadoresRed::CJugador* host = tabla ? tabla->GetJugador(0) : nullptr;
    return host && host->id >= 0 && m.GetRemitente() == host->id;
}

CPartidaRed::CEcoJugador* CPartidaRed::EcoRemitente(const CMensajeRed& m) {
    CTablaJugadoresRed* tabla = GetTabla();
    if (!m_sesion || !m_sesion->IsHost() || !tabla || m.GetDestino() != CMensajeRed::ID_SERVIDOR)
        return nullptr;
    const int32_t p = tabla->FindIndiceJugador(m.GetRemitente());
    if (p < 0 || size_t(p) >= m_ecos.size() || m_ecos[size_t(p)].expulsado) return nullptr;
    return &m_ecos[size_t(p)];
}

void CPartidaRed::ReiniciaEcos() {
    // Turns 0 to C - 1 are the host's seeds: every player's first orders are for turn C. A player let
    // go stays gone across a resume.
    std::vector<CEcoJugador> nuevos(size_t(std::max(0, m_numJugadores)));
    for (size_t p = 0; p < nuevos.size(); ++p) {
        nuevos[p].ultima = m_colchon - 1;
        nuevos[p].expulsado = p < m_ecos.size() && m_ecos[p].expulsado;
    }
    m_ecos = std::move(nuevos);
    m_crcsRetenidos.clear();
}

// Whether the host may echo a player's request, orders or checksum. An honest machine sends, for each
// turn and in this order, at most one request, one checksum of each kind and then its orders, all
// stamped with the turn after its last orders; and it never stamps a turn more than the cushion past
// the orders any active player has sent, since it cannot have run the turns before it. Within those
// bounds every machine still has the stamp's slot free, so an echo is filed on all of them; a player
// who goes past them is let go. An unpause is echoed once a turn, never more than the cushion ahead.
bool CPartidaRed::AdmiteEco(const CMensajeRed& m) {
    CEcoJugador* e = EcoRemitente(m);
    if (!e) {
        // What is still on its way from a player already let go is dropped without a word.
        CTablaJugadoresRed* t = GetTabla();
        const int32_t p = t ? t->FindIndiceJugador(m.GetRemitente()) : -1;
        if (p < 0 || size_t(p) >= m_ecos.size() || !m_ecos[size_t(p)].expulsado)
            plat::Traza("Red: %s de %d no llega al servidor como peticion; descartado", m.GetNombreTipo(),
                        m.GetRemitente());
        return false;
    }
    CTablaJugadoresRed* tabla = GetTabla();
    int64_t limite = INT64_MAX;
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p)
        if (!m_ecos[size_t(p)].expulsado && !tabla->GetFueraPorIndice(p))
            limite = std::min<int64_t>(limite, int64_t(m_ecos[size_t(p)].ultima) + m_colchon);
    const int32_t tipo = m.GetTipo(), turno = m.GetTurno();
    const int32_t slot = int32_t(e - m_ecos.data());
    if (tipo == CMensajeRed::DESPAUSAR_JUEGO) {
        if (turno < m_vuelta || turno > limite || turno == e->despausa) {
            plat::Traza("Red: DESPAUSAR_JUEGO de %d para la vuelta %d descartado", m.GetRemitente(), turno);
            return false;
        }
        e->despausa = turno;
        return true;
    }
    const char* falta = nullptr;
    if (turno != e->ultima + 1 || turno > limite)
        falta = "fuera de su vuelta";
    else if (tipo == CMensajeRed::ORDENES_USUARIO) {
        e->ultima = turno;
        e->peticion = false;
        e->crcs = 0;
    } else if (tipo == CMensajeRed::SEND_CRC) {
        const int32_t k = m.GetI32(9);
        if (k < 0 || k >= NUM_CRC || (e->crcs >> k & 1))
            falta = "dos comprobaciones en una vuelta";
        else
            e->crcs |= uint8_t(1u << k);
    } else if (e->peticion) {
        falta = "dos peticiones en una vuelta";
    } else {
        e->peticion = true;
    }
    if (falta) {
        plat::Traza("Red: %s de %d para la vuelta %d (%s)", m.GetNombreTipo(), m.GetRemitente(), turno,
                    falta);
        DejaIr(slot, "manda mas de lo que cabe en sus vueltas");
        return false;
    }
    return true;
}

void CPartidaRed::DejaIr(int32_t slot, const char* por) {
    CTablaJugadoresRed* tabla = GetTabla();
    if (slot < 0 || size_t(slot) >= m_ecos.size() || m_ecos[size_t(slot)].expulsado || !tabla) return;
    const CTablaJugadoresRed::CJugador* j = tabla->GetJugador(slot);
    if (!j || j->id == m_sesion->GetJugadorLocal()) return;
    m_ecos[size_t(slot)].expulsado = true;
    plat::Traza("Red: el servidor deja ir al jugador %d: %s", j->id, por);
    m_sesion->Expulsa(j->id);
}

// The players the host waits for past the no-answer time: while it waits for loaded or restarted
// games, those that have not answered; in play, those whose orders for the current turn are missing.
void CPartidaRed::DejaIrCallados() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (!tabla || !m_sesion->IsHost()) return;
    const bool respuestas = IsEsperaRespuestas();
    const CVueltaRed* v = m_anillo.empty() ? nullptr : &m_anillo[size_t(m_indiceAnillo)];
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p) {
        if (tabla->GetFueraPorIndice(p)) continue;
        const bool falta = respuestas ? !m_ecos[size_t(p)].respondido
                                      : v && size_t(p) < v->ordenes.size() && !v->ordenes[size_t(p)];
        if (falta) DejaIr(p, "no responde");
    }
}

// Orders held back just under the no-answer time, turn after turn, would stall the game without end.
// What the host waits for a player's orders past the time the cushion's turns take, and past the
// waiting notice (a loaded machine or a lossy link holds a turn for less), is charged to him; the time
// the game plays without waiting for him pays it off, all of it in 20 s. Past a third of the no-answer
// time owed he is warned, while he can still mend his link; past the whole of it he is let go, so that
// no one holds a game, a turn at a time, longer than a silent player would.
namespace {
constexpr int32_t kMsVuelta = 40;
constexpr int64_t kMsOlvido = 20000;
} // namespace

void CPartidaRed::CuentaTardones() {
    CTablaJugadoresRed* tabla = GetTabla();
    if (!tabla || m_anillo.empty()) return;
    const int32_t tarde = Ms(m_refEspera) - std::max(m_colchon * kMsVuelta, ESPERA_MS);
    if (tarde <= 0) return;
    const CVueltaRed& v = m_anillo[size_t(m_indiceAnillo)];
    for (int32_t p = 0; p < int32_t(m_ecos.size()) && size_t(p) < v.ordenes.size(); ++p) {
        CEcoJugador& e = m_ecos[size_t(p)];
        if (tabla->GetFueraPorIndice(p) || e.expulsado || v.ordenes[size_t(p)]) continue;
        e.tardeMs = tarde;
        const int64_t debe = e.deudaMs + tarde;
        const CTablaJugadoresRed::CJugador* j = tabla->GetJugador(p);
        if (debe >= SIN_RESPUESTA_MS) {
            plat::Traza("Red: la vuelta %d espera al jugador %d; sus ordenes llegan %lld ms tarde", m_vuelta,
                        j ? j->id : -1, static_cast<long long>(debe));
            DejaIr(p, "sus ordenes llegan tarde vuelta tras vuelta");
        } else if (debe >= SIN_RESPUESTA_MS / 3 && !e.avisadoTarde && j) {
            e.avisadoTarde = true;
            AvisaJugador(j->id, "MCTA");
        }
    }
}

// A turn is ready: each player's wait of it joins what he owes, and the time it played pays some off.
void CPartidaRed::SaldaTardones() {
    const int64_t vuelta = Ms(m_ultimaVuelta);
    for (CEcoJugador& e : m_ecos) {
        // A turn that waited for him long pays nothing off.
        const int64_t jugado = e.tardeMs > 0 ? 0 : std::clamp<int64_t>(vuelta, 0, kMsOlvido);
        e.deudaMs += e.tardeMs - e.deudaMs * jugado / kMsOlvido;
        e.tardeMs = 0;
        if (e.deudaMs < SIN_RESPUESTA_MS / 6) e.avisadoTarde = false;
    }
}

void CPartidaRed::EmpiezaEsperaServidor(int32_t estado) {
    m_estadoServidor = estado;
    m_cargadas = m_restarteadas = 0;
    for (CEcoJugador& e : m_ecos)
        e.respondido = false;
    m_inicioEsperaServidor = Ahora();
}

// The host waits for answers only once its own load or restart has run: until that turn comes (the
// game may be paused before it) the others have nothing to answer yet.
bool CPartidaRed::IsEsperaRespuestas() const {
    return (m_estadoServidor == ESPERANDO_CARGADAS && m_estadoJuego == ESPERANDO_REANUDAR_CARGADA) ||
           (m_estadoServidor == ESPERANDO_RESTARTEADA && m_estadoJuego == ESPERANDO_REANUDAR_RESTART);
}

// Whether every player still in the game (neither out nor let go) has the mark: a player who left
// never sends what the host waits for.
bool CPartidaRed::TodosCon(bool CEcoJugador::*marca) const {
    const CTablaJugadoresRed* tabla = GetTabla();
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p) {
        const CEcoJugador& e = m_ecos[size_t(p)];
        if (!(e.*marca) && !e.expulsado && !(tabla && tabla->GetFueraPorIndice(p))) return false;
    }
    return true;
}

void CPartidaRed::DejaIrSin(bool CEcoJugador::*marca) {
    const CTablaJugadoresRed* tabla = GetTabla();
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p)
        if (!(m_ecos[size_t(p)].*marca) && !(tabla && tabla->GetFueraPorIndice(p))) DejaIr(p, "no responde");
}

bool CPartidaRed::TodosRespondieron() const {
    const CTablaJugadoresRed* tabla = GetTabla();
    for (int32_t p = 0; p < int32_t(m_ecos.size()); ++p)
        if (!m_ecos[size_t(p)].respondido && !(tabla && tabla->GetFueraPorIndice(p))) return false;
    return true;
}

// A request the host refused comes back with its answered byte 2: it is dropped here too, said so.
void CPartidaRed::Rechaza(const CMensajeRed& m) {
    ++m_rechazadas;
    plat::Traza("Red: el servidor rechaza la peticion %s", m.GetNombreTipo());
    if (m.GetTipo() == CMensajeRed::RESTART_MISION_FRACASADA) Aviso("ESPL", &m_avisoEspera, false);
    MensajeTemporal(IdTexto("PRRE"), 50);
}

void CPartidaRed::HandleMensaje(std::unique_ptr<CMensajeRed> m) {
    TrazaMensajeRecibido(*m);
    CTablaJugadoresRed* tabla = GetTabla();
    const int32_t tipo = m->GetTipo();
    const uint32_t oc = CMensajeRed::GetOffsetContestado(tipo);
    if (oc && m->GetU8(oc) == RESPUESTA_RECHAZO) {
        // Only the host refuses (the table's first player), and only to the one who asked.
        if (DelHost(*m) && !m_sesion->IsHost() && m->GetDestino() == m_sesion->GetJugadorLocal()) Rechaza(*m);
        return;
    }
    const bool host = m_sesion && m_sesion->IsHost();
    const bool delHost = DelHost(*m);
    // What the host alone sends is honoured from its slot only, on every machine, so that what one
    // machine files every machine files; the same kinds from a player are dropped here and everywhere.
    auto soloHost = [&] {
        if (!delHost)
            plat::Traza("Red: %s de %d, que solo manda el servidor; descartado", m->GetNombreTipo(),
                        m->GetRemitente());
        return delHost;
    };
    auto archiva = [&] {
        CVueltaRed* v = GetVuelta(m->GetTurno());
        if (v) v->control.push_back(std::move(m));
    };
    switch (tipo) {
    case CMensajeRed::CHAT:
        if (m->GetDestino() != CMensajeRed::ID_SERVIDOR) RecibeChat(*m);
        break;
    case CMensajeRed::SET_DATOS_CHEATS:
        if (soloHost()) archiva();
        break;
    case CMensajeRed::SWITCH_CHEAT:
    case CMensajeRed::SET_CHEAT:
    case CMensajeRed::SALVAR_PARTIDA:
    case CMensajeRed::CARGAR_PARTIDA:
    case CMensajeRed::RESTART_MISION:
    case CMensajeRed::SALIR_DE_BRIEFING:
    case CMensajeRed::PAUSAR_JUEGO:
    case CMensajeRed::FIN_WAVE:
        if (m->IsContestado()) {
            if (soloHost()) archiva();
        } else if (host && AdmiteEco(*m)) {
            if (tipo == CMensajeRed::SALVAR_PARTIDA &&
                !(m_estadoServidor >= ESPERANDO_CARGADAS && m_estadoServidor <= SERVIDOR_FRACASADA))
                SendIdQuickSave();
            if (Eco(m.get())) {
                if (tipo == CMensajeRed::CARGAR_PARTIDA)
                    EmpiezaEsperaServidor(ESPERANDO_CARGADAS);
                else if (tipo == CMensajeRed::RESTART_MISION)
                    EmpiezaEsperaServidor(ESPERANDO_RESTARTEADA);
            }
        }
        break;
    case CMensajeRed::DESPAUSAR_JUEGO:
        // Filed for the turn the game stopped at; the paused machine carries it out (StepLockstep).
        if (m->IsContestado()) {
            if (soloHost()) archiva();
        } else if (host && AdmiteEco(*m)) {
            Eco(m.get());
        }
        break;
    case CMensajeRed::ORDENES_USUARIO:
        if (m->IsContestado()) {
            if (!soloHost()) break;
            const int32_t p = tabla ? tabla->FindIndiceJugador(m->GetI32(5)) : -1;
            CVueltaRed* v = GetVuelta(m->GetTurno());
            if (p < 0 || !v || size_t(p) >= v->ordenes.size()) {
                if (p < 0) plat::Traza("Red: ordenes de un jugador desconocido descartadas");
            } else if (!v->ordenes[size_t(p)]) {
                v->ordenes[size_t(p)] = std::move(m);
                ++v->presentes;
            }
        } else if (host) {
            // Only a player's own orders are echoed: the payload's sender must be the message's.
            if (m->GetI32(5) != m->GetRemitente())
                plat::Traza("Red: ordenes en nombre de otro jugador descartadas");
            else if (AdmiteEco(*m)) {
                // The turn's checksums go out before the orders that may complete it.
                LiberaCrcs();
                Eco(m.get());
            }
        }
        break;
    case CMensajeRed::PARTIDA_CARGADA:
    case CMensajeRed::MISION_RESTARTEADA:
        // Each player answers the host's wait once; an answer to no wait, or a second one, counts nothing.
        if (CEcoJugador* e = EcoRemitente(*m)) {
            const int32_t espera =
                tipo == CMensajeRed::PARTIDA_CARGADA ? ESPERANDO_CARGADAS : ESPERANDO_RESTARTEADA;
            if (m_estadoServidor == espera && !e->respondido) {
                e->respondido = true;
                ++(tipo == CMensajeRed::PARTIDA_CARGADA ? m_cargadas : m_restarteadas);
            }
        }
        break;
    case CMensajeRed::JUEGO_ABANDONADO:
        // One answer a player, as for the other waits: a player who repeats his cannot end it alone.
        if (CEcoJugador* e = EcoRemitente(*m); e && !e->abandonado) {
            e->abandonado = true;
            ++m_abandonados;
        }
        break;
    case CMensajeRed::REANUDAR_DESPUES_DE_PARTIDA_CARGADA:
    case CMensajeRed::REANUDAR_DESPUES_DE_RESTART_MISION:
        if (soloHost()) Reanuda();
        break;
    case CMensajeRed::MISION_FRACASADA:
        if (CEcoJugador* e = EcoRemitente(*m); e && !e->fracaso) {
            e->fracaso = true;
            ++m_fracasos;
        }
        break;
    case CMensajeRed::RESTART_MISION_FRACASADA:
        if (m->GetU8(5) == 1 ? delHost : EcoRemitente(*m) != nullptr) m_restartPedido = true;
        break;
    case CMensajeRed::SEND_ID_QUICKSAVE: {
        if (!soloHost()) break;
        // A wide text and its terminator, then an 8-bit text: both are read only inside the image.
        m_idQuickSave.clear();
        uint32_t o = 5;
        while (o + 1 < m->GetTam() && (m->GetU8(o) || m->GetU8(o + 1)) && m_idQuickSave.size() < 64) {
            m_idQuickSave.push_back(char16_t(m->GetU8(o) | m->GetU8(o + 1) << 8));
            o += 2;
        }
        char mision[33];
        m->GetTexto(o + 2, 32, mision, sizeof(mision));
        m_misionQuickSave = mision;
        break;
    }
    case CMensajeRed::REFRESCAR:
        if (m->GetU8(5)) {
            if (!soloHost()) break;
            m_ultimaVuelta = Ahora();
            Aviso("ESMU", &m_avisoSinRespuesta, false);
            m_escapes = 0;
        } else if (EcoRemitente(*m) && tabla) {
            const int32_t p = tabla->FindIndiceJugador(m->GetRemitente());
            if (p >= 0 && size_t(p) < m_refrescos.size()) ++m_refrescos[size_t(p)];
            bool todos = !m_refrescos.empty();
            for (int32_t r : m_refrescos)
                todos &= r > 0;
            if (todos) {
                SendSimple(CMensajeRed::REFRESCAR, 0, -1, 1);
                for (int32_t& r : m_refrescos)
                    --r;
            }
        }
        break;
    case CMensajeRed::MISION_TERMINADA:
        if (m->GetU8(5)) {
            if (soloHost()) m_misionTerminada = true;
        } else if (CEcoJugador* e = EcoRemitente(*m); e && !e->terminada) {
            e->terminada = true;
            ++m_terminadas;
            if (TodosCon(&CEcoJugador::terminada)) {
                m->SetU8(5, 1);
                SendATodos(*m);
            }
        }
        break;
    case CMensajeRed::SEND_CRC:
        ArchivaCrc(*m);
        break;
    case CMensajeRed::DESPEDIR_JUGADOR:
        if (soloHost()) HandleDespedida(*m);
        break;
    default:
        // Lobby kinds and kinds no one sends have nothing to do in a game.
        break;
    }
}

void CPartidaRed::HandleMensajeFracaso(std::unique_ptr<CMensajeRed> m) {
    // A player who leaves meanwhile leaves on every machine, and the chat goes on.
    if (m->GetTipo() == CMensajeRed::DESPEDIR_JUGADOR || m->GetTipo() == CMensajeRed::CHAT) {
        HandleMensaje(std::move(m));
        return;
    }
    if (m->GetTipo() == CMensajeRed::MISION_FRACASADA) {
        if (CEcoJugador* e = EcoRemitente(*m); e && !e->fracaso) {
            e->fracaso = true;
            ++m_fracasos;
        }
    } else if (m->GetTipo() == CMensajeRed::RESTART_MISION_FRACASADA) {
        if (m->GetU8(5) == 1) {
            if (!DelHost(*m)) return;
            Aviso("ESPL", &m_avisoEspera, false);
            if (m_juego) m_juego->RestartMision();
            SendSimple(CMensajeRed::MISION_RESTARTEADA, CMensajeRed::ID_SERVIDOR, -1, -1);
            m_estadoJuego = ESPERANDO_REANUDAR_RESTART;
            StartGracia();
        } else if (EcoRemitente(*m)) {
            m_restartPedido = true;
        }
    }
}

void CPartidaRed::ArchivaCrc(const CMensajeRed& m) {
    const int32_t tipo = m.GetI32(9);
    if (tipo == CRC_DATOS) {
        // Each player's data version counts once, on the host.
        CEcoJugador* e = EcoRemitente(m);
        if (!e || e->crcDatos) return;
        e->crcDatos = true;
        e->valorDatos = uint32_t(m.GetI32(5));
        if (m_numCrcDatos++ == 0) m_crcDatos = e->valorDatos;
        CompruebaDatos();
        return;
    }
    if (tipo < 0 || tipo >= NUM_CRC) return;
    if (!m.IsContestado()) {
        if (!m_sesion || !m_sesion->IsHost() || !AdmiteEco(m)) return;
        RetieneCrc(m);
        return;
    }
    if (!DelHost(m)) {
        plat::Traza("Red: SEND_CRC contestado de %d, que solo manda el servidor; descartado",
                    m.GetRemitente());
        return;
    }
    CVueltaRed* v = GetVuelta(m.GetTurno());
    if (!v) return;
    const uint32_t valor = uint32_t(m.GetI32(5));
    // Who sent it, as the host's echo says; an echo without the slot names no one.
    const uint8_t de = m.GetU8(CMensajeRed::GetOffsetContestado(CMensajeRed::SEND_CRC));
    const CTablaJugadoresRed::CJugador* j =
        de >= CMensajeRed::CRC_CONTESTADO_DESDE && GetTabla() ? GetTabla()->GetJugador(de - CMensajeRed::CRC_CONTESTADO_DESDE) : nullptr;
    const int32_t jugador = j ? j->id : -1;
    if (!v->registrado[tipo]) {
        v->registrado[tipo] = true;
        v->crc[tipo] = valor;
        v->crcDe[tipo] = jugador;
    } else if (v->crc[tipo] != valor) {
        static const char* const kNombres[NUM_CRC] = {"posiciones", "datos", "unidades", "generadores", "guion"};
        const int32_t vuelta = m.GetTurno() - m_colchon;
        // The first turn that differs names the desync; a subsystem's hash of that turn names its part.
        if (!m_desincronizado || (vuelta == m_vueltaDesinc && tipo >= CRC_SUBSISTEMA && m_subsistemaDesinc < 0)) {
            m_vueltaDesinc = vuelta;
            if (tipo >= CRC_SUBSISTEMA) m_subsistemaDesinc = tipo - CRC_SUBSISTEMA;
            const int32_t tick = m_ticksVuelta.empty() ? -1 : m_ticksVuelta[size_t(vuelta) % m_ticksVuelta.size()];
            m_tickDesinc = tick;
            plat::Traza("Red: desincronizacion en la vuelta %d (tick %d): %s %08x del jugador %d y %08x del jugador %d",
                        vuelta, tick, kNombres[tipo], v->crc[tipo], v->crcDe[tipo], valor, jugador);
        }
        m_desincronizado = true;
    }
}

void CPartidaRed::Efecto(const CMensajeRed& m) {
    switch (m.GetTipo()) {
    case CMensajeRed::SET_DATOS_CHEATS:
        for (int32_t i = 0; i < 5; ++i)
            m_switches[i] = m.GetU8(15 + uint32_t(i));
        m_switchExtra = m.GetU8(20);
        break;
    case CMensajeRed::SWITCH_CHEAT: {
        const int32_t accion = m.GetI32(5), indice = m.GetI32(10);
        if (accion == 2 && indice >= 0 && indice < 5) {
            m_switches[indice] ^= 1;
        } else if (accion == 3) {
            m_switchExtra ^= 1;
        } else if (accion == 4) {
            bool alguno = false;
            for (uint8_t s : m_switches)
                alguno |= s != 0;
            for (uint8_t& s : m_switches)
                s = alguno ? 0 : 1;
        }
        plat::Traza("Red: interruptores %d%d%d%d%d en la vuelta %d", m_switches[0], m_switches[1], m_switches[2],
                    m_switches[3], m_switches[4], m_vuelta);
        break;
    }
    case CMensajeRed::SALVAR_PARTIDA: {
        const std::string fichero = NombreQuickSave();
        const int32_t r = m_juego ? m_juego->SavePartida(fichero.c_str()) : 1;
        plat::Traza("Red: partida grabada en la vuelta %d (tick %d): %s", m_vuelta,
                    m_juego ? m_juego->GetTicks() : -1, r == 0 ? "ok" : "falla");
        m_mismaQuickSave = r == 0;
        StartGracia();
        break;
    }
    case CMensajeRed::CARGAR_PARTIDA: {
        m_cargando = true;
        const std::string fichero = NombreQuickSave();
        const int32_t r = m_juego ? m_juego->LoadPartida(fichero.c_str()) : 1;
        plat::Traza("Red: partida cargada en la vuelta %d: %s (tick %d)", m_vuelta, r == 0 ? "ok" : "falla",
                    m_juego ? m_juego->GetTicks() : -1);
        SendSimple(CMensajeRed::PARTIDA_CARGADA, CMensajeRed::ID_SERVIDOR, -1, -1);
        m_estadoJuego = ESPERANDO_REANUDAR_CARGADA;
        m_inicioEsperaServidor = Ahora();
        StartGracia();
        m_cargando = false;
        break;
    }
    case CMensajeRed::RESTART_MISION:
        if (m_juego) m_juego->RestartMision();
        SendSimple(CMensajeRed::MISION_RESTARTEADA, CMensajeRed::ID_SERVIDOR, -1, -1);
        m_estadoJuego = ESPERANDO_REANUDAR_RESTART;
        m_inicioEsperaServidor = Ahora();
        StartGracia();
        break;
    case CMensajeRed::PAUSAR_JUEGO:
        Aviso("GAPA", &m_avisoPausa, true);
        m_estadoJuego = JUEGO_PAUSADO;
        plat::Traza("Red: pausa en la vuelta %d", m_vuelta);
        break;
    case CMensajeRed::FIN_WAVE: {
        CTablaJugadoresRed* tabla = GetTabla();
        const int32_t p = tabla ? tabla->FindIndiceJugador(m.GetI32(5)) : -1;
        if (p >= 0 && size_t(p) < m_waveHecha.size()) m_waveHecha[size_t(p)] = 1;
        bool todos = true;
        for (uint8_t w : m_waveHecha)
            todos &= w != 0;
        if (todos) {
            m_esperaWave = false;
            if (m_juego && m_juego->IsSecuencia()) m_juego->FinWave();
            for (uint8_t& w : m_waveHecha)
                w = 0;
        }
        break;
    }
    case CMensajeRed::SALIR_DE_BRIEFING:
        if (m_juego && m_juego->IsSecuencia()) m_juego->SalirDeBriefing();
        for (uint8_t& w : m_waveHecha)
            w = 0;
        break;
    default:
        break;
    }
}

std::string CPartidaRed::NombreQuickSave() const {
    // Two machines on one computer share the install folder: the host's save keeps its own name.
    return m_sesion && m_sesion->IsHost() ? "QUICKSAVERED_S.SAV" : "QUICKSAVERED.SAV";
}

std::string CPartidaRed::CreaIdentidad(uint32_t semilla) {
    // The C library's generator formula, with a state of our own.
    uint32_t estado = semilla;
    std::string id;
    for (int i = 0; i < 19; ++i) {
        estado = estado * 214013u + 2531011u;
        const int32_t r = int32_t((estado >> 16) & 0x7fff);
        id.push_back(char('A' + int32_t(float(r) * 26.0f * 3.0518509e-5f)));
    }
    return id;
}

void CPartidaRed::CalculaCrcVuelta() {
    if (!m_usarCrc || !m_juego) return;
    if (!m_ticksVuelta.empty() && m_vuelta > 0)
        m_ticksVuelta[size_t(m_vuelta - 1) % m_ticksVuelta.size()] = m_juego->GetTicks();
    m_crcVuelta = m_juego->GetCrcMundo();
    if (m_crcSubsistemas)
        for (int32_t k = 0; k < 3; ++k)
            m_crcSub[k] = m_juego->GetHashSubsistema(k);
}
