// The weapons a soldier can fire, kept in step with his inventory: one entry per carried firearm, each
// owning the weapon-use controller that fires it, plus an optional built-in weapon; the usable items
// built from them, the best one by preference, and the saved form.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CControladorArma;
class CFlujoGrabacion;

struct CEntradaArma {
    uint8_t valido = 0;
    int32_t sello = 0;
    CBicho* duenio = nullptr;
    CBicho* objeto = nullptr;
    std::unique_ptr<CControladorArma> controlador;
    int32_t tipoUso = 0;
    int32_t tipoObjeto = 0;
    uint8_t usaCargadores = 0;
    uint8_t largoAlcance = 0;
    int32_t preferencia = 0;

    CEntradaArma();
    ~CEntradaArma();
    // Replaces the controller by a new one of the use kind attached to the owner; true when the entry is
    // left without one.
    bool CreaControlador(int32_t tipo, CBicho* unidad);
    void Destruye();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

struct CEntradaCargador {
    uint8_t valido = 0;
    int32_t sello = 0;
    CBicho* duenio = nullptr;
    CBicho* objeto = nullptr;
};

struct CArmaUsable {
    CEntradaArma* arma = nullptr;
    CEntradaCargador* cargador = nullptr;
    bool operator==(const CArmaUsable& o) const { return arma == o.arma && cargador == o.cargador; }
};

// Use kind, preference and long-range flag of an object kind for an owner of kind TPB_SOLDADO or
// TPB_PATRULLERO (any other owner gets use kind 0).
struct CUsoArma {
    int32_t tipoUso = 0, preferencia = 0;
    uint8_t largoAlcance = 0;
};
CUsoArma GetUsoArma(int32_t tipoObjeto, const CBicho* duenio);
CUsoArma GetUsoPorTipo(int32_t tipoUso);
// The name of a use kind as the trace prints it ("fusil de francotirador", "pistola" ...).
const char* GetNombreUsoArma(int32_t tipoUso);

class CListaArmasDisparo {
public:
    static constexpr int32_t MAX_ENTRADAS = 256;

    CListaArmasDisparo() = default;
    ~CListaArmasDisparo() { Free(); }
    CListaArmasDisparo(const CListaArmasDisparo&) = delete;
    CListaArmasDisparo& operator=(const CListaArmasDisparo&) = delete;

    // True on failure.
    bool Init(CBicho* duenio);
    bool Refresca(bool forzado);
    int32_t SetArmaExtra(int32_t tipoObjeto, CBicho* unidad);
    bool GetMejor(CArmaUsable* salida) const;
    // The best item whose long-range flag is the one asked; false when none.
    bool GetMejorDeAlcance(bool largo, CArmaUsable* salida) const;
    bool FindPorUso(int32_t tipoUso, CArmaUsable* salida) const;
    bool Contiene(const CArmaUsable& item) const;
    bool IsUsable(const CArmaUsable& item) const { return item.arma && !item.arma->usaCargadores; }
    // Magazine object, magazine owner, weapon object, weapon owner.
    void GetReferencias(const CArmaUsable& item, CBicho** refs) const;
    bool FindPorReferencias(CBicho* const* refs, CArmaUsable* salida) const;
    void Free();
    void Vacia();
    void Clear();
    void Cambio() { m_sello = SiguienteSello(m_sello); }
    // The stamps run on for as long as the game does: past the largest they start again from 0, so
    // that a saved stamp is never negative.
    static int32_t SiguienteSello(int32_t sello) { return sello == INT32_MAX ? 0 : sello + 1; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsInicializada() const { return m_bInicializada != 0; }
    const std::vector<CArmaUsable>& GetItems() const { return m_items; }
    const std::vector<std::unique_ptr<CEntradaArma>>& GetArmas() const { return m_armas; }
    const CEntradaArma& GetExtra() const { return m_extra; }

private:
    bool RecorreArmas(bool* cambio);
    bool RecorreCargadores(bool* cambio);
    void RehaceItems();

    uint8_t m_bInicializada = 0;
    int32_t m_sello = 0;
    int32_t m_selloRefresco = 65535;
    int32_t m_contador = 0;
    CBicho* m_pDuenio = nullptr;
    std::vector<std::unique_ptr<CEntradaArma>> m_armas;
    std::vector<std::unique_ptr<CEntradaCargador>> m_cargadores;
    std::vector<CArmaUsable> m_items;
    CEntradaArma m_extra;
};
