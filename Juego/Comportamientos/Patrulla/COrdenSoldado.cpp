// The soldier order record's constructors, comparison and saved form.
#include "Juego/Comportamientos/Patrulla/COrdenSoldado.h"

#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

// A null pos leaves the destination untouched; the constructors rely on this, since Pos already
// starts as zeros.
void CopiaPos(float* destino, const float* pos) {
    if (pos) std::memcpy(destino, pos, 3 * sizeof(float));
}

// Compares bits, not values: 0.0 and -0.0 count as different places, which at worst makes an order
// look new.
bool MismaPos(const float* a, const float* b) {
    return std::memcmp(a, b, 3 * sizeof(float)) == 0;
}

} // namespace

COrdenSoldado::COrdenSoldado(int32_t tipo, const float* pos, CSector* sector) : Tipo(tipo), Sector(sector) {
    CopiaPos(Pos, pos);
}

// The fields not named here keep their defaults, so Indice stays -1 rather than 0.
COrdenSoldado::COrdenSoldado(int32_t tipo, const float* pos, CSector* sector, uint32_t angulo)
    : COrdenSoldado(tipo, pos, sector) {
    Angulo = angulo;
}

COrdenSoldado::COrdenSoldado(int32_t tipo, const float* pos, CSector* sector, uint32_t angulo, float valor,
                             uint8_t flag, int32_t indice)
    : COrdenSoldado(tipo, pos, sector, valor, flag, indice) {
    Angulo = angulo;
}

COrdenSoldado::COrdenSoldado(int32_t tipo, const float* pos, CSector* sector, float valor, uint8_t flag,
                             int32_t indice)
    : COrdenSoldado(tipo, pos, sector) {
    // Valor holds the float's bits, so 1.0f is stored as 0x3F800000 and GetValorEntero would
    // answer that number, not 1.
    SetValorFloat(valor);
    Flag = flag;
    Indice = indice;
}

COrdenSoldado::COrdenSoldado(int32_t tipo, CBicho* objeto, float valor, uint8_t flag, int32_t indice)
    : COrdenSoldado(tipo, objeto) {
    SetValorFloat(valor);
    Flag = flag;
    Indice = indice;
}

COrdenSoldado::COrdenSoldado(int32_t tipo, const CRegistroEstimulo& estimulo, float valor, uint8_t flag,
                             int32_t indice)
    : COrdenSoldado(tipo, estimulo) {
    SetValorFloat(valor);
    Flag = flag;
    Indice = indice;
}

COrdenSoldado::COrdenSoldado(int32_t tipo, const CRegistroEstimulo& estimulo, float valor, uint8_t flag,
                             int32_t indice, const float* pos, CSector* sector)
    : COrdenSoldado(tipo, estimulo, valor, flag, indice) {
    // Pos and Sector are the order's own place and leave the copied stimulus as it was. A null pos
    // keeps the zeros, but the sector is taken all the same.
    CopiaPos(Pos, pos);
    Sector = sector;
}

COrdenSoldado COrdenSoldado::ConIndice(int32_t tipo, int32_t indice) {
    COrdenSoldado o(tipo);
    o.Indice = indice;
    return o;
}

COrdenSoldado COrdenSoldado::ConNumero(int32_t tipo, int32_t numero) {
    COrdenSoldado o(tipo);
    // ConNumero(24, 50) gives Aux 50 with Param2 0, and ConNumero(36, 50) the reverse.
    if (tipo == TIPO_ESPERA)
        o.Aux = numero;
    else if (tipo == TIPO_VARIACION_ANDAR)
        o.Param2 = numero;
    return o;
}

COrdenSoldado COrdenSoldado::ConParam1(int32_t tipo, int32_t numero) {
    COrdenSoldado o(tipo);
    o.Param1 = numero;
    return o;
}

COrdenSoldado COrdenSoldado::ConBloque(int32_t tipo, const uint8_t* bloque) {
    COrdenSoldado o(tipo);
    // The source must have TAM_BLOQUE (32) readable bytes; null leaves the block zeroed.
    if (bloque) std::memcpy(o.Bloque, bloque, TAM_BLOQUE);
    return o;
}

float COrdenSoldado::GetValorFloat() const {
    float v;
    // Copying the bytes reads the bits as a float without breaking the aliasing rules, which a
    // pointer cast would do.
    std::memcpy(&v, &Valor, sizeof(v));
    return v;
}

void COrdenSoldado::SetValorFloat(float v) {
    std::memcpy(&Valor, &v, sizeof(v));
}

// Sector and Puntero are compared by address and Valor by its bits, so a float 3.0 and an integer
// 3 differ. A field added to the order has to be added here too, or a changed order could pass for
// the running one.
bool COrdenSoldado::IsIgual(const COrdenSoldado& o) const {
    return Estimulo.IsVacio() && o.Estimulo.IsVacio() && Tipo == o.Tipo && Angulo == o.Angulo &&
           Aux == o.Aux && Indice == o.Indice && MismaPos(Pos, o.Pos) && Sector == o.Sector &&
           Valor == o.Valor && Flag == o.Flag && Puntero == o.Puntero &&
           std::memcmp(Bloque, o.Bloque, TAM_BLOQUE) == 0 && Param1 == o.Param1 && Param2 == o.Param2;
}

int32_t COrdenSoldado::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The sequence of calls is the saved layout, for writing and reading alike, so moving a field
    // breaks existing saves. The chain stops at the first failure, and the fields after it keep
    // what they held.
    return SerializeI32(e, &Tipo, f) || SerializeU32(e, &Angulo, f) || SerializeI32(e, &Aux, f) ||
                   SerializeI32(e, &Indice, f) || SerializeF32s(e, Pos, 3, f) ||
                   SerializeRefEnte(e, &Sector, f) || SerializeU32(e, &Valor, f) ||
                   SerializeU8(e, &Flag, f) || SerializeRefBicho(e, &Puntero, f) ||
                   Estimulo.Serialize(e, f) || SerializeDatos(f, e, Bloque, TAM_BLOQUE) ||
                   SerializeI32(e, &Param1, f) || SerializeI32(e, &Param2, f)
               ? 1
               : 0;
}
