// What a creature may do while a path is searched for it: the capability flags, and the sector
// requirement record that says per sector flag whether a sector must have it, must lack it, or is
// free of the rule.
#pragma once

#include <cstdint>

class CBicho;

// Capability flags of a path request.
enum : uint32_t {
    FL_USA_TRANSFERS = 0x1,
    FL_USA_ESCALAS = 0x2,
    FL_USA_BARRAS = 0x4,
    FL_USA_ENCARAMARSE = 0x8,
    FL_USA_VALLAS = 0x10,
    FL_USA_VALLAS_ESPECIALES = 0x20,
    FL_USA_PUERTAS_INTERIORES = 0x40,
    FL_USA_SECTORES_FUERA_MAPA = 0x80,
    FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS = 0x100,
    FL_USA_SALTO_DE_ACANTILADOS = 0x200,
    FL_USA_SALTO_DE_ACANTILADOS_A_AGUA = 0x400,
    FL_NO_USA_AUTOTRANSFERS = 0x800,
    FL_USA_TRANSFERS_O_AUTOTRANSFERS_SOLO_SI_NECESARIO = 0x1000,
    FL_USA_MODO_3D = 0x2000,
    FL_DEJAR_PEGADO_AL_ULTIMO_SECTOR = 0x4000,
    FL_LLEVAR_JUNTO_A_SECTOR_AUTOTRANSFER = 0x8000,
    FL_USA_SECTORES_DE_SALTO = 0x10000,
    FL_NO_USAR_SECTORES_AGACHADO = 0x20000,
};
constexpr int32_t NUM_FLAGS_BUSQUEDA = 18;

// The names of the set flags in bit order, each followed by a blank (a newline in line mode); every
// append is cut at `limite` characters. The buffer must hold the whole text (486 characters).
void GetTextoFlagsBusqueda(uint32_t flags, char* buffer, int32_t limite, int32_t modoLineas);

class CRequisitosSector {
public:
    enum : int32_t { DEBE_TENER = 0, NO_DEBE_TENER = 1, LIBRE = 2 };

    // Rule 0 must have, 1 must not have, 2 free; any other rule changes nothing.
    void Set(uint32_t mascara, int32_t regla);
    // 0 when the bits are defined and set, 1 when defined and clear, 2 otherwise.
    int32_t GetRegla(uint32_t mascara) const;
    bool IsTocado(int32_t bit) const { return (tocados >> bit) & 1u; }

    // The creature's own exceptions: wire fences, small-creature sectors and, for the alternative
    // search, crouch-only sectors.
    static void SetDesdeBicho(CBicho* bicho, CRequisitosSector* r, uint32_t flags);

    // The walk over the touched bits, as many steps as rule changes were made.
    void BeginReglas();
    uint32_t GetMascaraActual() const { return mascaraActual; }
    int32_t GetReglaActual() const { return GetRegla(mascaraActual); }
    void NextRegla();
    bool IsFinReglas() const { return visitados >= cambios; }
    void EndReglas() { activo = 0; }

    uint32_t tocados = 0;
    uint32_t valores = 0;
    uint32_t definidos = 0;
    int32_t cambios = 0;
    int32_t bitActual = 0;
    int32_t visitados = 0;
    uint32_t mascaraActual = 0;
    uint8_t activo = 0;

private:
    void BuscaTocadoDesde(int32_t bit);
};
