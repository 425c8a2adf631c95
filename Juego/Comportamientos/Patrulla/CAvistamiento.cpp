// The sighting record: what is kept, when a newer sighting replaces it, and its taking.
#include "Juego/Comportamientos/Patrulla/CAvistamiento.h"

#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"

#include <cstring>

// Keeps one sighting, copied from the block, position and sector of the creature that made it. Set
// stores without conditions, while Percibir filters by reference, side and stamp; both end in
// Guarda. Active means a sighting is held and pending means nobody has taken it yet, so Tomar
// clears only the second.
void CAvistamiento::Init() {
    Reset();
    m_bInicializado = 1;
}

// The reference goes too, so SetReferencia must follow, or Percibir rejects everything.
void CAvistamiento::Reset() {
    m_bloque.bicho = nullptr;
    m_referencia = nullptr;
    m_sector = nullptr;
    m_bActivo = m_bPendiente = 0;
    m_ultimoSello = 0;
}

void CAvistamiento::Guarda(const CBicho* quien) {
    std::memcpy(m_pos, quien->GetPosicion(), sizeof m_pos);
    m_sector = quien->GetSector();
    m_bloque = quien->m_seguido;
    m_sello = m_ultimoSello = m_bloque.sello;
    m_bActivo = m_bPendiente = 1;
}

bool CAvistamiento::Set(const CBicho* quien) {
    if (quien) Guarda(quien);
    return true;
}

bool CAvistamiento::Percibir(const CBicho* quien) {
    if (!m_referencia || !quien) return false;
    if (!GetServiciosMundo()->IsBandoEnemigo(quien->GetBando(), m_referencia->GetBando())) return false;
    if (quien->m_seguido.bicho != m_referencia) return false;
    const uint32_t sello = quien->m_seguido.sello;
    // While 40 is held, 41 replaces it but another 40 does not. Once cleared, the last stamp still
    // blocks 40, though a stamp of 0 is accepted.
    const bool nuevo = m_bActivo ? sello > m_sello : (sello > m_ultimoSello || sello == 0);
    if (!nuevo) return false;
    Guarda(quien);
    return true;
}

void CAvistamiento::Tomar(CBicho::CBloqueSeguido* bloque, float* pos, CSector** sector) {
    if (bloque) *bloque = m_bloque;
    if (pos) std::memcpy(pos, m_pos, sizeof m_pos);
    if (sector) *sector = m_sector;
    m_bPendiente = 0;
}

bool CAvistamiento::ClearActivo() {
    if (m_bActivo) {
        m_bActivo = 0;
        m_ultimoSello = m_sello;
        m_bPendiente = 0;
    }
    return false;
}

int32_t CAvistamiento::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &m_bInicializado, f) != 0) return 1;
    // An uninitialised record is this single byte.
    if (!m_bInicializado) return 0;
    const bool mal = SerializeRefBicho(e, &m_bloque.bicho, f) != 0 ||
                     SerializeF32(e, &m_bloque.direccion, f) != 0 ||
                     SerializeU32(e, &m_bloque.dato, f) != 0 || SerializeU32(e, &m_bloque.sello, f) != 0 ||
                     SerializeU8(e, &m_bActivo, f) != 0 || SerializeRefBicho(e, &m_referencia, f) != 0 ||
                     SerializeF32s(e, m_pos, 3, f) != 0 || SerializeRefEnte(e, &m_sector, f) != 0 ||
                     SerializeU8(e, &m_bPendiente, f) != 0 || SerializeU32(e, &m_ultimoSello, f) != 0;
    if (mal || (!e && (m_bInicializado > 1 || m_bActivo > 1 || m_bPendiente > 1))) {
        // A failed read leaves no half-filled record; the reference is lost with the rest.
        if (!e) *this = CAvistamiento();
        return 1;
    }
    // The recorded stamp is the block's own.
    m_sello = m_bloque.sello;
    return 0;
}
