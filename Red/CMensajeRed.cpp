// The network message's kind table and its bounded field access.
#include "Red/CMensajeRed.h"

#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// GetFila uses the kind as the index, so row i must hold kind i. Each row gives the kind, its
// name, its flags, its size in bytes and whether the size is variable. The size covers the whole
// image, kind byte and turn included; for a variable kind it is the fixed part alone, the least
// that SetBytes accepts. Changing a size makes this machine refuse messages from one that keeps
// the old size.
constexpr CMensajeRed::CFilaTipo kTabla[CMensajeRed::NUM_TIPOS] = {
    {0, "CHAT", 0, 5, 1},
    {1, "SINCRONIZACION", 1, 5, 0},
    {2, "ENTRADA_EN_SINCRONIZACION", 0, 5, 0},
    {3, "SALIDA_DE_SINCRONIZACION", 0, 5, 0},
    {4, "SET_MANEJABLE_ESCOGIDO", 0, 9, 0},
    {5, "SET_DATOS_JUGADOR", 0, 14, 0},
    {6, "SET_COLOR_JUGADOR", 0, 13, 0},
    {7, "SET_DATOS_PARTIDA", 0, 67, 0},
    {8, "SET_DATOS_PARTIDA_CVSCVSA", 0, 218, 0},
    {9, "SET_DATOS_JUGADOR_CVSCVSA", 0, 19, 0},
    {10, "PET_IR_A_TEAM", 0, 9, 0},
    {11, "PET_SEL_MANEJABLE", 0, 9, 0},
    {12, "EMPEZAR_PARTIDA", 0, 41, 0},
    {13, "SET_DATOS_CHEATS", 0, 21, 0},
    {14, "CAMBIA_BANDO", 0, 5, 0},
    {15, "SWITCH_CHEAT", 0, 14, 0},
    {16, "SET_CHEAT", 0, 18, 0},
    {17, "SALVAR_PARTIDA", 0, 6, 0},
    {18, "CARGAR_PARTIDA", 0, 6, 0},
    {19, "PARTIDA_CARGADA", 0, 5, 0},
    {20, "REANUDAR_DESPUES_DE_PARTIDA_CARGADA", 0, 5, 0},
    {21, "RESTART_MISION", 0, 37, 0},
    {22, "MISION_RESTARTEADA", 0, 5, 0},
    {23, "REANUDAR_DESPUES_DE_RESTART_MISION", 0, 5, 0},
    {24, "SALIR_DE_BRIEFING", 0, 6, 0},
    {25, "ABANDONAR_JUEGO", 0, 6, 0},
    {26, "JUEGO_ABANDONADO", 0, 5, 0},
    {27, "PAUSAR_JUEGO", 0, 6, 0},
    {28, "DESPAUSAR_JUEGO", 0, 6, 0},
    {29, "ORDENES_USUARIO", 0, 14, 1},
    {30, "MISION_FRACASADA", 0, 5, 0},
    {31, "RESTART_MISION_FRACASADA", 0, 6, 0},
    {32, "SEND_ID_QUICKSAVE", 0, 5, 1},
    {33, "REFRESCAR", 0, 6, 0},
    {34, "FIN_WAVE", 0, 10, 0},
    {35, "MISION_TERMINADA", 0, 6, 0},
    {36, "SEND_CRC", 0, 14, 0},
    {37, "DESPEDIR_JUGADOR", 0, 13, 0},
    {38, "COMPRAR_UNIDAD", 0, 9, 0},
    {39, "DEVOLVER_UNIDAD", 0, 9, 0},
    {40, "BORRAR_TODO", 0, 5, 0},
    {41, "TERMINADO", 0, 5, 0},
    {42, "SET_DATOS_PARTIDA_CON_CHUSMAS", 0, 169, 0},
    {43, "SET_DATOS_PARTIDA_COMCOM1POREQUIPO", 0, 21, 0},
    {44, "START_SESION_RED", 0, 21, 0},
    {45, "SET_DATOS_SESION_RED", 0, 21, 0},
    {46, "FUERA_LOS_TARDONES", 0, 5, 0},
    {47, "SERVER_OUT", 0, 5, 0},
    {48, "EXPULSADO", 0, 5, 0},
    {49, "PAQUETE_COMPACTADO", 0, 13, 1},
};

} // namespace

// Null for any kind outside the table, negative ones included, so callers test the row before
// using it.
const CMensajeRed::CFilaTipo* CMensajeRed::GetFila(int32_t tipo) {
    return tipo >= 0 && tipo < NUM_TIPOS ? &kTabla[tipo] : nullptr;
}

// The extra bytes count only for variable kinds: ORDENES_USUARIO with 20 extra is 34 bytes, while
// EMPEZAR_PARTIDA stays at 41. An unknown kind gives the bare header size.
uint32_t CMensajeRed::GetTamano(int32_t tipo, uint32_t extra) {
    const CFilaTipo* f = GetFila(tipo);
    if (!f) return TAM_CABECERA;
    return f->variable ? f->tam + extra : f->tam;
}

// Starts a new zeroed image. On failure the image is left empty, so the bounded setters then write
// nothing.
int32_t CMensajeRed::SetTipo(int32_t tipo, int32_t remitente, int32_t destino, uint32_t extra) {
    m_imagen.clear();
    const CFilaTipo* f = GetFila(tipo);
    // Compared by subtraction because the sum could wrap: 14 plus an extra of 0xFFFFFFFF would
    // give 13 and pass.
    if (!f || (f->variable && extra > TAM_MAXIMO - f->tam)) return 1;
    m_remitente = remitente;
    m_destino = destino;
    m_imagen.assign(GetTamano(tipo, extra), 0);
    m_imagen[0] = uint8_t(tipo);
    // A new message carries turn -1 until SetTurno is called, the same value GetTurno gives for an
    // empty image.
    le::Store32(&m_imagen[1], uint32_t(-1));
    return 0;
}

// The bytes are copied only after every check has passed; a refusal leaves the message empty. They
// must not point into this message's own image, which is cleared first.
int32_t CMensajeRed::SetBytes(const uint8_t* bytes, uint32_t tam, int32_t remitente, int32_t destino) {
    m_imagen.clear();
    if (!bytes || tam < TAM_CABECERA) return 1;
    // The kind is read as a signed byte, so values from 0x80 up turn negative and GetFila refuses
    // them.
    const CFilaTipo* f = GetFila(int8_t(bytes[0]));
    if (!f) return 1;
    // A fixed kind must match its size exactly. A variable one may run from its fixed part up to
    // TAM_MAXIMO.
    if (f->variable ? (tam < f->tam || tam > TAM_MAXIMO) : tam != f->tam) return 1;
    // The length at offset 5 must equal the bytes that follow the batch's header: a batch of 113
    // bytes must declare 100. The size check above has already made sure the field is there to
    // read.
    if (f->tipo == PAQUETE_COMPACTADO && le::Load32(bytes + 5) != tam - INICIO_COMPACTADOS) return 1;
    m_imagen.assign(bytes, bytes + tam);
    m_remitente = remitente;
    m_destino = destino;
    return 0;
}

int32_t CMensajeRed::GetTurno() const {
    return m_imagen.size() >= TAM_CABECERA ? le::LoadI32(&m_imagen[1]) : -1;
}

void CMensajeRed::SetTurno(int32_t turno) {
    if (m_imagen.size() >= TAM_CABECERA) le::Store32(&m_imagen[1], uint32_t(turno));
}

uint8_t CMensajeRed::GetFlagsTipo() const {
    const CFilaTipo* f = GetFila(GetTipo());
    return f ? f->flags : 0;
}

const char* CMensajeRed::GetNombreTipo() const {
    const CFilaTipo* f = GetFila(GetTipo());
    return f ? f->nombre : "DESCONOCIDO";
}

// The sum is made in 64 bits so that an offset near the 32-bit limit cannot wrap and pass. A field
// outside the image reads as 0, which the caller cannot tell from a stored 0.
int32_t CMensajeRed::GetI32(uint32_t offset) const {
    return uint64_t(offset) + 4 <= m_imagen.size() ? le::LoadI32(&m_imagen[offset]) : 0;
}

// A write that does not fit whole is dropped without notice.
void CMensajeRed::SetI32(uint32_t offset, int32_t valor) {
    if (uint64_t(offset) + 4 <= m_imagen.size()) le::Store32(&m_imagen[offset], uint32_t(valor));
}

uint8_t CMensajeRed::GetU8(uint32_t offset) const {
    return offset < m_imagen.size() ? m_imagen[offset] : 0;
}

void CMensajeRed::SetU8(uint32_t offset, uint8_t valor) {
    if (offset < m_imagen.size()) m_imagen[offset] = valor;
}

// Copies the whole block or nothing. An empty block at the very end of the image succeeds without
// touching memory.
bool CMensajeRed::SetBloque(uint32_t offset, const void* datos, uint32_t n) {
    if (uint64_t(offset) + n > m_imagen.size()) return false;
    if (n) std::memcpy(&m_imagen[offset], datos, n);
    return true;
}

// Stops at a zero, at max characters, at the end of the image or when only the closing zero fits
// in the output. The output is closed in each case, even when the field has no zero of its own.
void CMensajeRed::GetTexto(uint32_t offset, uint32_t max, char* salida, uint32_t tamSalida) const {
    if (!salida || tamSalida == 0) return;
    uint32_t n = 0;
    while (n < max && n + 1 < tamSalida && uint64_t(offset) + n < m_imagen.size() && m_imagen[offset + n]) {
        salida[n] = char(m_imagen[offset + n]);
        ++n;
    }
    salida[n] = 0;
}

// Cuts the text so that its closing zero still fits in the image. A null text writes an empty one.
// Bytes after the zero keep their old values.
void CMensajeRed::SetTexto(uint32_t offset, uint32_t max, const char* texto) {
    uint32_t n = 0;
    while (texto && texto[n] && n < max && uint64_t(offset) + n + 1 < m_imagen.size()) {
        m_imagen[offset + n] = uint8_t(texto[n]);
        ++n;
    }
    if (uint64_t(offset) + n < m_imagen.size()) m_imagen[offset + n] = 0;
}

// The place of the answered flag for the kinds that have one. 0 can stand for none because byte 0
// holds the kind. Each offset must stay inside the size kTabla gives that kind, or SetContestado
// would write nothing.
uint32_t CMensajeRed::GetOffsetContestado(int32_t tipo) {
    switch (tipo) {
    case SWITCH_CHEAT:
    case SET_CHEAT:
    case FIN_WAVE:
        return 9;
    case ORDENES_USUARIO:
    case SET_DATOS_JUGADOR:
    case SEND_CRC:
        return 13;
    case SALVAR_PARTIDA:
    case CARGAR_PARTIDA:
    case RESTART_MISION:
    case SALIR_DE_BRIEFING:
    case ABANDONAR_JUEGO:
    case PAUSAR_JUEGO:
    case DESPAUSAR_JUEGO:
    case RESTART_MISION_FRACASADA:
    case REFRESCAR:
    case MISION_TERMINADA:
        return 5;
    default:
        return 0;
    }
}

// Kinds without the flag always read as not answered, and SetContestado leaves them unchanged.
bool CMensajeRed::IsContestado() const {
    const uint32_t o = GetOffsetContestado(GetTipo());
    return o && GetU8(o) != 0;
}

void CMensajeRed::SetContestado(bool si) {
    if (const uint32_t o = GetOffsetContestado(GetTipo())) SetU8(o, si ? 1 : 0);
}

// Gives 0 for other kinds and -1 for a count that is negative or larger than the size of the
// orders, so callers must check for -1 before using it as a count.
int32_t CMensajeRed::GetNumOrdenes() const {
    if (GetTipo() != ORDENES_USUARIO) return 0;
    const int32_t n = GetI32(9);
    return n < 0 || uint32_t(n) > GetTamOrdenes() ? -1 : n;
}
