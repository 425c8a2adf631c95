// The portrait expressions by face: for each of the nine faces the player's portraits show and each of
// the eleven expressions, the sequence that plays it in the portrait sequences, its set and its value.
// Built when the interface starts or is loaded, from the mission's portrait sequences.
#pragma once

#include <cstdint>
#include <functional>

class TablaExpresiones {
public:
    static constexpr int32_t NUM_CARAS = 9;
    static constexpr int32_t NUM_EXPRESIONES = 11;

    // The sequences' two look-ups: a sequence's index in a set by its name (-1 for none), and the value
    // of a set's sequence.
    using FuncIndice = std::function<int32_t(int32_t set, const char* nombre)>;
    using FuncValor = std::function<int32_t(int32_t set, int32_t indice)>;

    // Expressions 10 and 11 take their sequences from set 7 whatever the face; a set or an index that
    // is not valid (below 0) gives the value -1. Without sequences every entry is -1.
    static void Build(const FuncIndice& indice, const FuncValor& valor);
    static void Clear();
    // Faces 1-9 ("CARATURVANO" .. "CARACHUSMA_02"); any other face gives -1. The expression is not
    // checked beyond the table's bounds, which also give -1.
    static int32_t GetSecuenciaExpresion(int32_t cara, int32_t expresion);
    static int32_t GetSetExpresion(int32_t cara, int32_t expresion);
    static int32_t GetValorExpresion(int32_t cara, int32_t expresion);
    // "QUIETO", "INQUIETO", ... for 1-11; "" otherwise.
    static const char* GetNombreExpresion(int32_t expresion);
};
