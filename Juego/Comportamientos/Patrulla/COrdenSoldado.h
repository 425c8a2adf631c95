// The order a commanding entity hands to one of its soldiers: a kind that says what to do and the
// argument fields each kind reads. A flat value built on the stack, copied by the receiver.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;

// The block of the idle-spot order (kind 33): where to stand, the heading there, the two idle
// animations and the chance of the second. The sector is the order's own.
struct CPuntoOcio {
    float pos[3];
    uint32_t angulo;
    int32_t animA;
    int32_t animB;
    float probabilidad;
    int32_t reservado;
};

struct COrdenSoldado {
    static constexpr int32_t TAM_BLOQUE = 32;
    // The kinds that read their number from the (kind, number) form.
    static constexpr int32_t TIPO_ESPERA = 24;
    static constexpr int32_t TIPO_VARIACION_ANDAR = 36;

    int32_t Tipo = 0;
    uint32_t Angulo = 0;
    int32_t Aux = 0;
    int32_t Indice = -1;
    float Pos[3] = {};
    CSector* Sector = nullptr;
    // Read as an integer or a float by the kind; kept as its bits so that both readings survive.
    uint32_t Valor = 0;
    uint8_t Flag = 0;
    CBicho* Puntero = nullptr;
    CRegistroEstimulo Estimulo;
    uint8_t Bloque[TAM_BLOQUE] = {};
    int32_t Param1 = 0;
    int32_t Param2 = 0;

    COrdenSoldado() = default;
    explicit COrdenSoldado(int32_t tipo) : Tipo(tipo) {}
    COrdenSoldado(int32_t tipo, const float* pos, CSector* sector);
    COrdenSoldado(int32_t tipo, CBicho* objeto) : Tipo(tipo), Puntero(objeto) {}
    COrdenSoldado(int32_t tipo, uint32_t angulo) : Tipo(tipo), Angulo(angulo) {}
    COrdenSoldado(int32_t tipo, const float* pos, CSector* sector, uint32_t angulo);
    COrdenSoldado(int32_t tipo, const float* pos, CSector* sector, uint32_t angulo, float valor, uint8_t flag,
                  int32_t indice);
    COrdenSoldado(int32_t tipo, const float* pos, CSector* sector, float valor, uint8_t flag, int32_t indice);
    COrdenSoldado(int32_t tipo, CBicho* objeto, float valor, uint8_t flag, int32_t indice);
    COrdenSoldado(int32_t tipo, const CRegistroEstimulo& estimulo, float valor, uint8_t flag, int32_t indice);
    COrdenSoldado(int32_t tipo, const CRegistroEstimulo& estimulo, float valor, uint8_t flag, int32_t indice,
                  const float* pos, CSector* sector);
    COrdenSoldado(int32_t tipo, const CRegistroEstimulo& estimulo) : Tipo(tipo), Estimulo(estimulo) {}
    COrdenSoldado(int32_t tipo, const CRegistroEstimulo& estimulo, int32_t aux)
        : Tipo(tipo), Aux(aux), Estimulo(estimulo) {}

    // The forms whose arguments alone cannot tell them apart.
    static COrdenSoldado ConIndice(int32_t tipo, int32_t indice);
    // Kind 24 keeps the number in Aux and kind 36 in Param2; any other kind drops it.
    static COrdenSoldado ConNumero(int32_t tipo, int32_t numero);
    static COrdenSoldado ConParam1(int32_t tipo, int32_t numero);
    static COrdenSoldado ConBloque(int32_t tipo, const uint8_t* bloque);

    float GetValorFloat() const;
    int32_t GetValorEntero() const { return int32_t(Valor); }
    void SetValorFloat(float v);

    // Whether a receiver may treat the order as the one it still carries out: every field equal, and
    // a stimulus counts as equal only while both are empty (a stimulus order is always taken again).
    bool IsIgual(const COrdenSoldado& otra) const;

    // Every field in order; the stimulus through its own record, objects by name. 1 on a short read.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
