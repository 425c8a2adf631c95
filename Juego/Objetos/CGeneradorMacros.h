// Items made at run time from the mission's item macros (a grenade off a stack, a magazine's worth
// of rounds out of a weapon, a mine laid from a stack, rags torn from a uniform), and the stack splits
// that use them.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CBibliotecaMacros;

class CGeneradorMacros {
public:
    // The macro library the items are read with; null: a library of the macro folder's own.
    static void SetBiblioteca(CBibliotecaMacros* macros);

    // Each creator answers the new entity, in the world and in its lists, standing at (0, 0, 0) of
    // "EXTERIOR" (the mine at its point); null, with nothing added to the world, when the macro does
    // not parse, the entity cannot be read, or it is not of the expected kind with its kind data.
    static CBicho* CreaBotiquin();
    static CBicho* CreaBanderaCTF();
    static CBicho* CreaAmpolla();
    static CBicho* CreaEscalaSabana();
    static CBicho* CreaGranada(bool visible);
    static CBicho* CreaBombaGas(bool visible);
    static CBicho* CreaMolotov(bool visible);
    static CBicho* CreaMina(float x, float y, float z, CSector* sector, bool contracarro, int32_t bando);
    static CBicho* CreaArma(int32_t tipoArma, uint8_t modeloJapones);
    static CBicho* CreaCargador(int32_t tipoArma, int32_t balas, int32_t cantidad, bool tokenFijo);
    static CBicho* CreaTabaco();
    // A uniform of that uniform kind (its macro named after the kind); null for the empty kind (41).
    static CBicho* CreaTraje(int32_t tipoUniforme);
    // Rags of that rank (1 soldier, 2 corporal, 3 officer); null for rank 0.
    static CBicho* CreaTrapo(int32_t rango, bool tokenFijo);

    // The entity split off the stack (the stack loses what it gives), or null with the stack unchanged.
    static CBicho* SeparaUnidad(CBicho* pila);
    // A magazine holding rounds taken out of a firearm of limited ammunition (at least 2), or null.
    static CBicho* SeparaMunicion(CBicho* arma);
    // Rags torn from a uniform whose cloth is above the minimum that must stay in it, or null.
    static CBicho* SeparaTrapo(CBicho* uniforme);
    // The held uniform takes the rank, side, look and inventory picture of a uniform of its first variant.
    static bool AdoptaPrimeraVariante(CBicho* uniforme);
    static bool PuedenApilarse(const CBicho* a, const CBicho* b);
    static bool TieneMunicionSeparable(const CBicho* bicho);
    static int32_t GetMunicion(const CBicho* bicho);

    // The macro names of the weapon kinds and of their magazines; null for another kind.
    static const char* GetMacroArma(int32_t tipoArma);
    static const char* GetMacroCargador(int32_t tipoArma);
};
