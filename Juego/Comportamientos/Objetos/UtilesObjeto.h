// What the carried and placed objects' behaviours share: the word of the tool-class bits, the global
// parameters they take defaults from, four-character codes and the inventory counter texts.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;

// The entity's flag word that holds the tool-class bits the command interface's tools test.
constexpr int PALABRA_CLASE_HERRAMIENTA = 5;

// Tool-class bits the objects give their entity.
constexpr uint32_t HERR_ARMA = 0x10, HERR_CARGADOR = 0x20, HERR_BOTIQUIN = 0x100, HERR_LANZALLAMAS = 0x800,
                   HERR_PRISMATICOS = 0x4000, HERR_DETECTOR = 0x8000, HERR_CAJA = 0x10000,
                   HERR_UTIL = 0x40000, HERR_CAJA_GRANADAS = 0x80000;

// The lure flags (what draws soldiers' attention) and the object flags.
constexpr int PALABRA_SENUELO = 7, PALABRA_OBJETO = 6;
constexpr uint32_t SENUELO_FUEGO = 0x100;
// Object flags of the explosives: a bomb, a mine, a barrel, a time bomb, a detonator, and an explosive
// that shots may aim at.
constexpr uint32_t OBJ_BOMBA = 0x10, OBJ_MINA = 0x20, OBJ_BARRIL = 0x80, OBJ_BOMBA_RETARDO = 0x100,
                   OBJ_DETONADOR = 0x200, OBJ_DISPARABLE = 0x40000;
// The interaction flag that lets a unit exchange inventory with an object; it shares the lure flags'
// word, whose bits it does not use.
constexpr int PALABRA_INTERACCION = 7;
constexpr uint32_t INTERACCION_INVENTARIO = 0x10;

void SetBitsHerramienta(CBicho* bicho, uint32_t bits);
void ClearBitsHerramienta(CBicho* bicho, uint32_t bits);

// An integer or float global parameter by name; the default when the table or the name is missing or
// the value has another type.
int32_t GetParametroEntero(const char* nombre, int32_t def);
float GetParametroFloat(const char* nombre, float def);

// A four-character code from a text: the first character in the most significant byte, a shorter text
// padded with zero bytes, an empty one 0.
uint32_t CodigoDeTexto(const char* texto);
// The key's text (up to 32 characters) as a four-character code; 0 when absent.
uint32_t LeeCodigo(const CNodoEtiqueta* nodo, const char* clave);

// The colours the counters use: white, and red for an empty weapon.
inline const char* ColorContador(int32_t municion) {
    return municion == 0 ? "\t900" : "\t999";
}
// "\t999<valor>/<maximo>", the counter of stacks and magazines, cut to the buffer.
bool TextoContadorFraccion(char* texto, int32_t tam, int32_t valor, int32_t maximo);
// "\t999<valor>".
bool TextoContadorValor(char* texto, int32_t tam, int32_t valor);

// The stack correction on world entry: a count above the kind's maximum (compared unsigned, so a
// negative one is above too) becomes the maximum, and 0 becomes 1.
void CorrigePila(int32_t* cantidad, int32_t maximo);
