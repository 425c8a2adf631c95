// The field rules of the message kinds, and the lobby records.
#include "Red/CamposMensajeRed.h"

namespace CamposRed {

namespace {

// The settings' flags word: game mode, variant, teams and end condition bits.
constexpr int32_t kBitsOpciones = 0x5FFF;

// With the default max a flag must be 0 or 1, not just non-zero: a byte of 2 makes the message
// malformed.
bool Bandera(const CMensajeRed& m, uint32_t o, uint8_t max = 1) {
    return m.GetU8(o) <= max;
}

bool Rango(int32_t v, int32_t lo, int32_t hi) {
    return v >= lo && v <= hi;
}

// A player id field: a player (never one of the addressee words), or -1 for none.
bool IdJugador(int32_t id, bool libre) {
    // Ids 0 and 1 and the negative ones are refused, except -1 where libre allows nobody.
    return (libre && id == -1) || (id != CMensajeRed::ID_TODOS && id != CMensajeRed::ID_SERVIDOR && id > 1);
}

// A terminated 8-bit text of letters in a field of n bytes.
bool Identidad(const CMensajeRed& m, uint32_t o, uint32_t n) {
    // An empty text passes. One that fills all n bytes without a terminator fails, so a field of
    // 31 holds at most 30 letters.
    for (uint32_t i = 0; i < n; ++i) {
        const uint8_t c = m.GetU8(o + i);
        if (c == 0) return true;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return false;
}

// The length comes from the message size: two bytes a character, a two-byte terminator and the
// team flag. Four characters make 11 bytes of payload, and (11 - 3) / 2 gives back 4, with the
// terminator at 13 and the flag at 15. A payload of even length can't be right.
const char* Chat(const CMensajeRed& m) {
    const uint32_t resto = m.GetTam() - CMensajeRed::TAM_CABECERA;
    if (resto < 3 || (resto - 3) % 2 != 0) return "chat sin texto entero";
    const uint32_t n = (resto - 3) / 2;
    if (n > MAX_CHAT) return "chat demasiado largo";
    // A zero character inside would end the text early for HandleChat, which reads up to the first
    // terminator and takes the byte after it as the team flag.
    for (uint32_t i = 0; i < n; ++i)
        if (m.GetU8(5 + 2 * i) == 0 && m.GetU8(6 + 2 * i) == 0) return "chat con un nulo dentro";
    if (m.GetU8(5 + 2 * n) || m.GetU8(6 + 2 * n)) return "chat sin terminar";
    if (!Bandera(m, 7 + 2 * n)) return "chat con bandera de equipo invalida";
    return nullptr;
}

const char* QuickSave(const CMensajeRed& m) {
    // A wide text and its terminator, then an 8-bit text and its own, both inside the image.
    uint32_t o = 5;
    // Steps two bytes at a time, so that a zero half of a wide character isn't taken for the end.
    while (o + 1 < m.GetTam() && (m.GetU8(o) || m.GetU8(o + 1)))
        o += 2;
    if (o + 1 >= m.GetTam()) return "identidad sin terminar";
    o += 2;
    while (o < m.GetTam() && m.GetU8(o))
        ++o;
    return o < m.GetTam() ? nullptr : "mision sin terminar";
}

// Layout for the four slots: ids from 5, finished flags from 21, credits from 25, then from 41 a
// row of four counts for each kind. Kind 2 of slot 3 is at 41 + 32 + 12 = 85.
const char* Chusmas(const CMensajeRed& m) {
    for (int32_t i = 0; i < NUM_PLAZAS; ++i) {
        if (!IdJugador(m.GetI32(5 + 4 * uint32_t(i)), true)) return "plaza con un jugador invalido";
        if (!Bandera(m, 21 + uint32_t(i))) return "bandera de terminado invalida";
        if (!Rango(m.GetI32(25 + 4 * uint32_t(i)), 0, MAX_CREDITOS)) return "creditos fuera de rango";
        for (int32_t j = 0; j < NUM_CHUSMAS; ++j)
            if (!Rango(m.GetI32(41 + 16 * uint32_t(j) + 4 * uint32_t(i)), 0, MAX_CREDITOS))
                return "unidades fuera de rango";
    }
    return nullptr;
}

} // namespace

const char* Comprueba(const CMensajeRed& m) {
    if (m.IsVacio()) return "mensaje vacio";
    const int32_t tipo = m.GetTipo();
    // A zero offset means the kind has no such byte. Where there is one it may hold 0 to 2; only
    // SEND_CRC may go higher, within its window of slots.
    if (const uint32_t o = CMensajeRed::GetOffsetContestado(tipo); o && m.GetU8(o) > 2) {
        const uint8_t r = m.GetU8(o);
        const bool conSlot = tipo == CMensajeRed::SEND_CRC && r >= CMensajeRed::CRC_CONTESTADO_DESDE &&
                             r < CMensajeRed::CRC_CONTESTADO_DESDE + CMensajeRed::CRC_CONTESTADO_SLOTS;
        if (!conSlot) return "respuesta invalida";
    }
    switch (tipo) {
    case CMensajeRed::CHAT:
        return Chat(m);
    case CMensajeRed::SET_COLOR_JUGADOR:
        if (!IdJugador(m.GetI32(5), false)) return "jugador invalido";
        return Rango(m.GetI32(9), 0, NUM_COLORES - 1) ? nullptr : "color fuera de rango";
    case CMensajeRed::SET_DATOS_PARTIDA_CVSCVSA:
        // Only the six ids that open each record are checked here, not the seven words after them.
        for (uint32_t e = 0; e < 4; ++e)
            for (uint32_t p = 0; p < 6; ++p)
                if (!IdJugador(m.GetI32(5 + 52 * e + 4 * p), true)) return "lugar con un jugador invalido";
        return Bandera(m, 217) ? nullptr : "bandera de grabacion invalida";
    case CMensajeRed::PET_SEL_MANEJABLE:
        return Rango(m.GetI32(5), 0, NUM_LUGARES - 1) ? nullptr : "lugar fuera de rango";
    case CMensajeRed::EMPEZAR_PARTIDA:
        if (!Bandera(m, 5)) return "modo de inicio invalido";
        if (!IdJugador(m.GetI32(6), false)) return "servidor invalido";
        return Identidad(m, 10, 31) ? nullptr : "identidad invalida";
    case CMensajeRed::SET_DATOS_CHEATS:
        for (uint32_t o = 5; o < 21; ++o)
            if (!Bandera(m, o)) return "interruptor invalido";
        return nullptr;
    case CMensajeRed::SWITCH_CHEAT:
        // The second value is checked only when the first is 2.
        return m.GetI32(5) != 2 || Rango(m.GetI32(10), 0, 4) ? nullptr : "interruptor fuera de rango";
    case CMensajeRed::RESTART_MISION:
        return Identidad(m, 6, 31) ? nullptr : "identidad invalida";
    case CMensajeRed::ORDENES_USUARIO:
        if (!IdJugador(m.GetI32(5), false)) return "jugador invalido";
        return m.GetNumOrdenes() >= 0 ? nullptr : "mas ordenes que bytes";
    case CMensajeRed::RESTART_MISION_FRACASADA:
    case CMensajeRed::MISION_TERMINADA:
    case CMensajeRed::REFRESCAR:
        return Bandera(m, 5) ? nullptr : "bandera invalida";
    case CMensajeRed::SEND_ID_QUICKSAVE:
        return QuickSave(m);
    case CMensajeRed::FIN_WAVE:
        return IdJugador(m.GetI32(5), false) ? nullptr : "jugador invalido";
    case CMensajeRed::SEND_CRC:
        return Rango(m.GetI32(9), 0, 4) ? nullptr : "tipo de comprobacion invalido";
    case CMensajeRed::DESPEDIR_JUGADOR:
        if (!IdJugador(m.GetI32(5), false)) return "jugador invalido";
        return IdJugador(m.GetI32(9), true) ? nullptr : "nuevo servidor invalido";
    case CMensajeRed::COMPRAR_UNIDAD:
    case CMensajeRed::DEVOLVER_UNIDAD:
        return Rango(m.GetI32(5), 0, NUM_CHUSMAS - 1) ? nullptr : "tipo de unidad fuera de rango";
    case CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS:
        return Chusmas(m);
    case CMensajeRed::SET_DATOS_PARTIDA_COMCOM1POREQUIPO:
        for (uint32_t i = 0; i < 4; ++i)
            if (!IdJugador(m.GetI32(5 + 4 * i), true)) return "plaza con un jugador invalido";
        return nullptr;
    case CMensajeRed::START_SESION_RED:
    case CMensajeRed::SET_DATOS_SESION_RED:
        // Bit 13 and those from 15 up must be clear, so 0x2000 is refused, and so is a negative
        // word.
        if (m.GetI32(5) & ~kBitsOpciones) return "opciones con bits desconocidos";
        if (!Rango(m.GetI32(9), 2, 12)) return "maximo de jugadores fuera de rango";
        if (!Rango(m.GetI32(13), 2, 4)) return "equipos fuera de rango";
        return m.GetI32(17) >= 0 ? nullptr : "mision invalida";
    default:
        // A kind with no case of its own has only the common checks above to pass.
        return nullptr;
    }
}

// One record serves two kinds, so the caller names which; another kind is refused before any field
// is written.
int32_t Escribe(int32_t tipo, const CSesion& d, CMensajeRed* m) {
    if ((tipo != CMensajeRed::START_SESION_RED && tipo != CMensajeRed::SET_DATOS_SESION_RED) ||
        m->SetTipo(tipo) != 0)
        return 1;
    m->SetI32(5, d.opciones);
    m->SetI32(9, d.maxJugadores);
    m->SetI32(13, d.equipos);
    m->SetI32(17, d.mision);
    // The finished message goes through the same check as a received one. On 1 the fields are
    // already in m, so the caller must not send it.
    return Comprueba(*m) ? 1 : 0;
}

int32_t Escribe(const CChusmas& d, CMensajeRed* m) {
    m->SetTipo(CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS);
    for (uint32_t i = 0; i < NUM_PLAZAS; ++i) {
        m->SetI32(5 + 4 * i, d.jugador[i]);
        m->SetU8(21 + i, d.terminado[i]);
        m->SetI32(25 + 4 * i, d.creditos[i]);
        for (uint32_t j = 0; j < NUM_CHUSMAS; ++j)
            m->SetI32(41 + 16 * j + 4 * i, d.unidades[j][i]);
    }
    return Comprueba(*m) ? 1 : 0;
}

int32_t Escribe(const CEmpezar& d, CMensajeRed* m) {
    m->SetTipo(CMensajeRed::EMPEZAR_PARTIDA);
    m->SetU8(5, d.modo);
    m->SetI32(6, d.servidor);
    m->SetTexto(10, 30, d.identidad.c_str());
    return Comprueba(*m) ? 1 : 0;
}

int32_t Escribe(const CChat& d, CMensajeRed* m) {
    // A longer text is cut without an error.
    const std::u16string t = d.texto.substr(0, MAX_CHAT);
    if (m->SetTipo(CMensajeRed::CHAT, 0, 0, uint32_t(2 * t.size() + 3)) != 0) return 1;
    uint32_t o = 5;
    for (char16_t c : t) {
        // Low byte first, the order in which Lee and HandleChat put the character back together.
        m->SetU8(o, uint8_t(c));
        m->SetU8(o + 1, uint8_t(c >> 8));
        o += 2;
    }
    // The two bytes skipped at o are the terminator; Comprueba below fails the message unless they
    // are zero.
    m->SetU8(o + 2, d.soloEquipo ? 1 : 0);
    return Comprueba(*m) ? 1 : 0;
}

// d is written only after kind and fields have passed, so on 1 the caller's record keeps its old
// values. The other three readers work the same way.
int32_t Lee(const CMensajeRed& m, CSesion* d) {
    if ((m.GetTipo() != CMensajeRed::START_SESION_RED && m.GetTipo() != CMensajeRed::SET_DATOS_SESION_RED) ||
        Comprueba(m))
        return 1;
    d->opciones = m.GetI32(5);
    d->maxJugadores = m.GetI32(9);
    d->equipos = m.GetI32(13);
    d->mision = m.GetI32(17);
    return 0;
}

// The offsets are repeated in Escribe and Chusmas; all three have to change together.
int32_t Lee(const CMensajeRed& m, CChusmas* d) {
    if (m.GetTipo() != CMensajeRed::SET_DATOS_PARTIDA_CON_CHUSMAS || Comprueba(m)) return 1;
    for (uint32_t i = 0; i < NUM_PLAZAS; ++i) {
        d->jugador[i] = m.GetI32(5 + 4 * i);
        d->terminado[i] = m.GetU8(21 + i);
        d->creditos[i] = m.GetI32(25 + 4 * i);
        for (uint32_t j = 0; j < NUM_CHUSMAS; ++j)
            d->unidades[j][i] = m.GetI32(41 + 16 * j + 4 * i);
    }
    return 0;
}

int32_t Lee(const CMensajeRed& m, CEmpezar* d) {
    if (m.GetTipo() != CMensajeRed::EMPEZAR_PARTIDA || Comprueba(m)) return 1;
    // Room for 30 letters and the terminator, the longest identity Comprueba lets through.
    char id[31];
    m.GetTexto(10, 30, id, sizeof(id));
    d->modo = m.GetU8(5);
    d->servidor = m.GetI32(6);
    d->identidad = id;
    return 0;
}

int32_t Lee(const CMensajeRed& m, CChat* d) {
    if (m.GetTipo() != CMensajeRed::CHAT || Comprueba(m)) return 1;
    // The subtraction can't wrap and the division is exact, since Comprueba has already refused
    // payloads under 3 bytes or of even length.
    const uint32_t n = (m.GetTam() - CMensajeRed::TAM_CABECERA - 3) / 2;
    d->texto.clear();
    for (uint32_t i = 0; i < n; ++i)
        d->texto.push_back(char16_t(m.GetU8(5 + 2 * i) | m.GetU8(6 + 2 * i) << 8));
    d->soloEquipo = m.GetU8(7 + 2 * n) != 0;
    return 0;
}

// Checks the whole message itself, so a caller gets an index within its kind's range, or -1. The
// three kinds keep their index at the same offset.
int32_t LeeIndice(const CMensajeRed& m) {
    const int32_t t = m.GetTipo();
    if (t != CMensajeRed::COMPRAR_UNIDAD && t != CMensajeRed::DEVOLVER_UNIDAD &&
        t != CMensajeRed::PET_SEL_MANEJABLE)
        return -1;
    return Comprueba(m) ? -1 : m.GetI32(5);
}

} // namespace CamposRed
