// The lobby's unit choice after the settings: two teams of six unit slots claimed through the host,
// or crowds of eight kinds bought with the mission's credits, the host keeping and broadcasting the
// state; and what the chosen units become in the unit-ownership data when the game starts.
#include "Red/CVestibuloRed.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Red/CPartidaRed.h"
#include "Red/CPropietariosRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstdio>

namespace {

// Both tables run in kind order, and that order is also the kind number in the buy and return
// messages and the row index of CChusmas::unidades. Reordering one table alone would charge the
// price of one crowd class and field another.
constexpr const char* kClasesChusma[CVestibuloRed::NUM_CHUSMAS] = {
    "CHUSMAPISTOLERO", "CHUSMAMETRALLERO", "CHUSMAFUSIL",     "CHUSMASANITARIO",
    "CHUSMASUBFUSIL",  "CHUSMAZAPADOR",    "CHUSMAGRANADERO", "CHUSMABAZOKERO"};
constexpr int32_t kCostesChusma[CVestibuloRed::NUM_CHUSMAS] = {1, 2, 3, 3, 4, 6, 6, 8};
// SET_DATOS_PARTIDA: four side records of 13 words, the version key, then a byte of the game's.
constexpr uint32_t kRegistros = 5, kClave = 213, kByte = 217;

// Finds the slot a player holds, or -1. The test for id -1 matters because free slots hold -1 too:
// without it, a machine with no player would be matched to the first free slot.
int32_t RanuraDe(const CamposRed::CChusmas& c, int32_t id) {
    for (int32_t k = 0; id != -1 && k < CVestibuloRed::NUM_PLAZAS; ++k)
        if (c.jugador[k] == id) return k;
    return -1;
}

// Leaves slot k free and unspent. A caller that wants to keep the player must write the id back
// afterwards, as BORRAR_TODO does.
void VaciaRanura(CamposRed::CChusmas* c, int32_t k, int32_t creditos) {
    c->jugador[k] = -1;
    c->terminado[k] = 0;
    c->creditos[k] = creditos;
    for (auto& fila : c->unidades)
        fila[k] = 0;
}

} // namespace

const char* CVestibuloRed::GetClaseChusma(int32_t k) {
    return k >= 0 && k < NUM_CHUSMAS ? kClasesChusma[k] : "";
}

int32_t CVestibuloRed::GetCosteChusma(int32_t k) {
    return k >= 0 && k < NUM_CHUSMAS ? kCostesChusma[k] : 0;
}

void CVestibuloRed::EntraUnidades() {
    m_fase = UNIDADES;
    m_tipoUnidades = ETipoUnidades(m_ajustes.GetTipoUnidades());
    m_sesion->SetMisionSesion(m_datos.mision);
    plat::Traza("Vestibulo: eleccion de unidades %d (mision %d)", int32_t(m_tipoUnidades), m_datos.mision);
    m_plazas.fill(-1);
    m_lugares.fill(-1);
    const CMisionCatalogo* mision = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(m_datos.mision) : nullptr;
    // Clamped to the range Comprueba accepts, since a table holding more could not be written into
    // a message. With no catalogue, or a mission it lacks, the credits are 25.
    m_creditosMision = mision ? std::clamp(mision->creditosChusmas, 0, CamposRed::MAX_CREDITOS) : 25;
    for (int32_t k = 0; k < NUM_PLAZAS; ++k)
        VaciaRanura(&m_chusmas, k, m_creditosMision);
    m_listoLocal = false;
    m_envioChusmasHecho = false;
    // The resets above run on host and guests alike; from here the host alone fills the tables,
    // and the guests wait for its broadcast.
    if (!IsHost()) return;
    switch (m_tipoUnidades) {
    case UNO_POR_EQUIPO:
        AsignaPlazas();
        EnviaPlazas();
        break;
    case DOS_EQUIPOS:
        EnviaLugares();
        break;
    case CHUSMAS:
        AsignaChusmas();
        break;
    }
}

// Two teams.

bool CVestibuloRed::AplicaPeticionLugar(std::array<int32_t, NUM_LUGARES>* lugares, int32_t r, int32_t i) {
    // Settles a claim by player r on place i, and changes the table only when it returns true.
    // Places 0 to 5 are the first team, 6 to 11 the second. The id -1 is refused because it marks
    // a free place.
    if (!lugares || i < 0 || i >= NUM_LUGARES || r == -1) return false;
    std::array<int32_t, NUM_LUGARES>& l = *lugares;
    const int32_t equipo = i >= NUM_LUGARES / 2 ? 1 : 0;
    const int32_t h = l[size_t(i)];
    // nh counts the holder's places, nr the claimant's, and equipoR is the claimant's team, or -1
    // while he holds nothing.
    int32_t nh = 0, nr = 0, equipoR = -1;
    for (int32_t k = 0; k < NUM_LUGARES; ++k) {
        nh += l[size_t(k)] == h;
        if (l[size_t(k)] == r) {
            ++nr;
            if (equipoR == -1) equipoR = k >= NUM_LUGARES / 2 ? 1 : 0;
        }
    }
    // A player stays on one team: to cross over he first has to give up every place he holds.
    // LlenaPropietarios needs this to find a single side for the local player.
    if (equipoR != -1 && equipoR != equipo) return false;
    // A place can be taken from another player only if he has at least two more than the claimant,
    // so the transfer never leaves him with fewer. With 3 against 1 it passes and both end with 2;
    // with 2 against 1, or 1 against 0, it is refused. Claiming one's own place gives it up.
    if (h != -1 && h != r && nh <= nr + 1) return false;
    l[size_t(i)] = h == r ? -1 : r;
    return true;
}

void CVestibuloRed::PideLugar(int32_t i) {
    if (!m_sesion || m_fase != UNIDADES || m_tipoUnidades != DOS_EQUIPOS || i < 0 || i >= NUM_LUGARES) return;
    CMensajeRed m;
    m.SetTipo(CMensajeRed::PET_SEL_MANEJABLE);
    m.SetI32(5, i);
    m_sesion->SendServidor(m);
}

void CVestibuloRed::EnviaLugares() {
    CMensajeRed m;
    m.SetTipo(CMensajeRed::SET_DATOS_PARTIDA_CVSCVSA);
    for (uint32_t e = 0; e < 4; ++e)
        for (uint32_t p = 0; p < 13; ++p) {
            // Each side record has six player ids, then seven zeros. Only the first two records
            // carry places, so m_lugares is read only below 12; the other two hold -1. Place 8,
            // which is record 1, word 2, goes to offset 5 + 52 + 8 = 65.
            const uint32_t lugar = e * 6 + p;
            m.SetI32(kRegistros + 52 * e + 4 * p, p < 6 ? (e < 2 ? m_lugares[lugar] : -1) : 0);
        }
    m.SetI32(kClave, m_version);
    m.SetU8(kByte, 0);
    m_sesion->SendTodos(m);
}

// Crowds.

bool CVestibuloRed::AplicaPeticionChusma(CamposRed::CChusmas* c, int32_t tipo, int32_t id, int32_t kind,
                                         int32_t creditosMision) {
    // A null table or a sender without a slot stops here. Past this point s is the sender's own
    // slot, the only one a request can change.
    const int32_t s = c ? RanuraDe(*c, id) : -1;
    if (s < 0) return false;
    switch (tipo) {
    case CMensajeRed::COMPRAR_UNIDAD:
        // Buying and returning move the same cost in opposite directions, so credits plus the
        // price of the units held stay at the mission's credits. From 25, a kind 7 at 8 leaves 17,
        // and returning it restores 25. Both are refused once the slot is finished.
        if (kind < 0 || kind >= NUM_CHUSMAS || c->terminado[s] || c->creditos[s] < kCostesChusma[kind]) return false;
        c->creditos[s] -= kCostesChusma[kind];
        ++c->unidades[kind][s];
        return true;
    case CMensajeRed::DEVOLVER_UNIDAD:
        if (kind < 0 || kind >= NUM_CHUSMAS || c->terminado[s] || c->unidades[kind][s] <= 0) return false;
        --c->unidades[kind][s];
        c->creditos[s] += kCostesChusma[kind];
        return true;
    // Starting over works on a finished slot too and clears its flag. VaciaRanura drops the
    // player, hence the id written back.
    case CMensajeRed::BORRAR_TODO:
        VaciaRanura(c, s, creditosMision);
        c->jugador[s] = id;
        return true;
    case CMensajeRed::TERMINADO:
        c->terminado[s] = 1;
        return true;
    default:
        return false;
    }
}

int32_t CVestibuloRed::GetRanuraChusmaLocal() const {
    return m_sesion ? RanuraDe(m_chusmas, m_sesion->GetJugadorLocal()) : -1;
}

// The host: the crowd slots follow the players, a slot emptied gets the mission's credits back.
void CVestibuloRed::AsignaChusmas() {
    if (AsignaRanuras(m_chusmas.jugador, [this](int32_t k) { VaciaRanura(&m_chusmas, k, m_creditosMision); }))
        m_chusmasCambiadas = true;
}

void CVestibuloRed::EnviaChusmas(bool ahora) {
    const uint32_t t = plat::GetTickCount();
    // A change waits until more than MS_ENVIO_CHUSMAS has passed since the last broadcast, so a
    // run of purchases shares one message; the flag stays set and a later call sends the newest
    // table. ahora skips the wait, but an unchanged table is still not sent. The unsigned
    // subtraction stays right when the tick counter wraps.
    if (!m_chusmasCambiadas || (!ahora && m_envioChusmasHecho && t - m_ultimoEnvioChusmas <= MS_ENVIO_CHUSMAS))
        return;
    CMensajeRed m;
    if (CamposRed::Escribe(m_chusmas, &m) != 0) return;
    m_sesion->SendTodos(m);
    m_ultimoEnvioChusmas = t;
    m_envioChusmasHecho = true;
    m_chusmasCambiadas = false;
}

void CVestibuloRed::PideChusma(int32_t tipoMensaje, int32_t kind) {
    // The slot test also covers a missing session, for which GetRanuraChusmaLocal gives -1.
    if (m_fase != UNIDADES || m_tipoUnidades != CHUSMAS || m_listoLocal || GetRanuraChusmaLocal() < 0) return;
    CMensajeRed m;
    m.SetTipo(tipoMensaje);
    m.SetI32(5, kind);
    m_sesion->SendServidor(m);
}

void CVestibuloRed::Compra(int32_t kind) {
    PideChusma(CMensajeRed::COMPRAR_UNIDAD, kind);
}

void CVestibuloRed::Devuelve(int32_t kind) {
    PideChusma(CMensajeRed::DEVOLVER_UNIDAD, kind);
}

int32_t CVestibuloRed::Listo() {
    const int32_t r = GetRanuraChusmaLocal();
    if (m_fase != UNIDADES || m_tipoUnidades != CHUSMAS || r < 0 || m_listoLocal) return NO_PUEDE;
    // All credits must be spent first, which can be done since one kind costs 1. The figure comes
    // from the local copy of the table, so a purchase the host hasn't broadcast yet doesn't count.
    if (m_chusmas.creditos[r] > 0) return CON_CREDITOS;
    CMensajeRed m;
    m.SetTipo(CMensajeRed::TERMINADO);
    m_sesion->SendServidor(m);
    m_listoLocal = true;
    plat::Traza("Vestibulo: listo con la chusma");
    return OK;
}

// The unit phase's messages; false for a kind this phase does not take.
bool CVestibuloRed::TrataUnidades(const CMensajeRed& m) {
    const int32_t tipo = m.GetTipo();
    if (m_tipoUnidades == DOS_EQUIPOS) {
        if (tipo == CMensajeRed::PET_SEL_MANEJABLE) {
            // Claims are the host's to settle; the table goes out whether or not it changed.
            if (IsHost()) {
                // A malformed index arrives as -1, which AplicaPeticionLugar refuses.
                AplicaPeticionLugar(&m_lugares, m.GetRemitente(), CamposRed::LeeIndice(m));
                EnviaLugares();
            }
            return true;
        }
        if (tipo == CMensajeRed::SET_DATOS_PARTIDA_CVSCVSA) {
            // The host's own copy is older than its table: only the others take it.
            if (!IsHost() && DelHost(m))
                for (uint32_t i = 0; i < NUM_LUGARES; ++i)
                    m_lugares[i] = m.GetI32(kRegistros + 52 * (i / 6) + 4 * (i % 6));
            return true;
        }
        return false;
    }
    if (m_tipoUnidades != CHUSMAS) return false;
    switch (tipo) {
    case CMensajeRed::COMPRAR_UNIDAD:
    case CMensajeRed::DEVOLVER_UNIDAD:
    case CMensajeRed::BORRAR_TODO:
    case CMensajeRed::TERMINADO:
        if (IsHost()) {
            const int32_t kind = tipo == CMensajeRed::COMPRAR_UNIDAD || tipo == CMensajeRed::DEVOLVER_UNIDAD
                                     ? CamposRed::LeeIndice(m)
                                     : -1;
            if (AplicaPeticionChusma(&m_chusmas, tipo, m.GetRemitente(), kind, m_creditosMision))
                m_chusmasCambiadas = true;
        }
        return true;
    case CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS: {
        CamposRed::CChusmas c;
        if (!IsHost() && DelHost(m) && CamposRed::Lee(m, &c) == 0) m_chusmas = c;
        return true;
    }
    default:
        return false;
    }
}

// True as soon as one player still in the game has nothing in the current type's table. Players
// marked as out are skipped, and with no session or player table the answer is false.
bool CVestibuloRed::PresenteSinSitio() const {
    const CTablaJugadoresRed* t = m_sesion ? m_sesion->GetTabla() : nullptr;
    for (int32_t i = 0; t && i < t->GetNumJugadores(); ++i) {
        const int32_t id = t->GetJugador(i)->id;
        if (t->GetFueraPorIndice(i)) continue;
        bool tiene = false;
        switch (m_tipoUnidades) {
        case UNO_POR_EQUIPO:
            for (int32_t p : m_plazas)
                tiene |= p == id;
            break;
        case DOS_EQUIPOS:
            for (int32_t l : m_lugares)
                tiene |= l == id;
            break;
        case CHUSMAS:
            tiene = RanuraDe(m_chusmas, id) >= 0;
            break;
        }
        if (!tiene) {
            plat::Traza("Vestibulo: el jugador %d no tiene unidades; no se empieza", id);
            return true;
        }
    }
    return false;
}

void CVestibuloRed::LlenaPropietarios() const {
    CPropietariosRed& p = GetPropietariosRed();
    m_ajustes.GetFlags();
    const int32_t local = m_sesion ? m_sesion->GetJugadorLocal() : -1;
    CPropietariosRed::CEquipo equipos[CPropietariosRed::NUM_EQUIPOS];
    for (CPropietariosRed::CEquipo& e : equipos)
        for (int32_t k = 0; k < CPropietariosRed::VALORES_EQUIPO; ++k)
            e.valores[k] = k < CPropietariosRed::PLAZAS_EQUIPO ? -1 : 0;
    switch (m_tipoUnidades) {
    case UNO_POR_EQUIPO:
        break;
    case DOS_EQUIPOS:
        p.SetBandoLocal(-1);
        for (int32_t i = NUM_LUGARES - 1; i >= 0; --i) {
            // Place 8 lands in side 1, place 2. The local side stays -1 for a player without a
            // place.
            equipos[i / 6].valores[i % 6] = m_lugares[size_t(i)];
            if (m_lugares[size_t(i)] == local) p.SetBandoLocal(i / 6);
        }
        p.SetEquipos(equipos);
        break;
    case CHUSMAS:
        p.SetBandoLocal(GetRanuraChusmaLocal());
        for (int32_t k = 0; k < NUM_PLAZAS; ++k) {
            CPropietariosRed::CChusma c;
            c.jugador = m_chusmas.jugador[k];
            for (int32_t j = 0; c.jugador != -1 && j < NUM_CHUSMAS; ++j) {
                std::snprintf(c.entradas[j].clase, sizeof c.entradas[j].clase, "%s", kClasesChusma[j]);
                c.entradas[j].cuenta = m_chusmas.unidades[j][k];
            }
            p.SetChusma(k, c);
            // A crowd game of mode 1 is played by sides: each slot's side is its player's.
            if (m_ajustes.Get(CAjustesVestibulo::MODO) == 1 && c.jugador != -1)
                for (int32_t u = 0; u < CPropietariosRed::PLAZAS_EQUIPO; ++u)
                    equipos[k].valores[u] = c.jugador;
        }
        // The sides are handed over only in mode 1; otherwise the crowds alone go to the ownership
        // data.
        if (m_ajustes.Get(CAjustesVestibulo::MODO) == 1) p.SetEquipos(equipos);
        break;
    }
}
