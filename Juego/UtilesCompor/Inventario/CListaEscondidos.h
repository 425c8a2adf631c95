// The units hidden in a hiding place: out of the world's lists (but for the executed one) and not
// drawn while inside, put back at a chosen place and heading when they leave; an impact on the
// hiding place is shared among the living ones.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CSector;
class CFlujoGrabacion;
struct CDatosImpacto;

struct CEntradaEscondido {
    CRefBicho unidad;
    uint16_t listas = 0; // the unit's world lists when it went in
};

// Where a unit leaves a hiding place: the point, its sector and the heading.
struct CSitioSalida {
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
};

class CListaEscondidos {
public:
    // Every list but the executed one: a hidden unit goes on being ticked.
    static constexpr uint32_t MASCARA_ESCONDIDO = 959;
    // No hiding place holds more; a longer saved list is a corrupt record.
    static constexpr int32_t MAX_ESCONDIDOS = 64;

    int32_t Init(CBicho* duenio);
    void Free();
    void FreeEntradas() { m_entradas.clear(); }
    void ClearDueno() { m_dueno.Set(nullptr); }
    bool IsInicializado() const { return m_bInicializado != 0; }
    CBicho* GetDueno() const { return m_dueno.Get(); }
    const std::vector<std::unique_ptr<CEntradaEscondido>>& GetLista() const { return m_entradas; }
    bool Contains(const CBicho* unidad) const;
    int32_t GetNumVivos() const;

    // 0 when hidden; 1 when already inside or while the list is walked.
    int32_t EscondeBicho(CBicho* unidad);
    // 0 when released at the place with the heading; 1 when the unit is not inside.
    int32_t SacaBicho(CBicho* unidad, const CSitioSalida& sitio);
    // The impact's value shared evenly among the living units inside, each struck by a generic cause.
    void ImpactaEscondidos(const CDatosImpacto& impacto);

    // Initialised flag; when set, the owner and each entry's unit with its two list bytes.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    uint8_t m_bInicializado = 0;
    uint8_t m_bRecorriendo = 0;
    CRefBicho m_dueno;
    std::vector<std::unique_ptr<CEntradaEscondido>> m_entradas;
};
