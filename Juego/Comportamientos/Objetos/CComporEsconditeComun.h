// What every hiding place shares (the cupboard or haystack, the pit, the hiding seat): who may enter,
// the hidden units, the short watch after each entry during which the place stays in the world's
// visibility list, the exit search round its footprint, the impact shared among those inside, and
// the saved form of all of it. Each kind says which lists its watch joins and how it differs.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Contratos/SalidaMundo.h"
#include "Juego/UtilesCompor/Inventario/CListaEscondidos.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

// Unit messages a hiding place hears.
constexpr int32_t MSG_ENTRA_ESCONDITE = 135;
constexpr int32_t MSG_SAL_ESCONDITE_PUNTO = 136;
constexpr int32_t MSG_SAL_ESCONDITE_ANGULO = 137;
constexpr int32_t MSG_SAL_ESCONDITE_SITIO = 138;
constexpr int32_t MSG_ESCONDIDO_INICIAL = 227;

// The data of messages 136 to 138: the unit, and the picked point (136), the direction (137, in
// sitio.angulo) or the place and heading (138).
struct MensajeSalEscondite {
    CBicho* unidad = nullptr;
    CSitioSalida sitio;
};

// The hiding place's record, the entity's kind data: what the interface and the actions read.
struct CInfoEscondite {
    int32_t capacidad = 0;
    int32_t ocupantes = 0;
    uint8_t soloCanijos = 0;
    uint8_t cuadricula = 0;
    uint8_t agacharse = 0;
    CListaEscondidos* lista = nullptr;
};

struct CEntradaReciente {
    CRefBicho unidad;
    int32_t ticks = 0;
};

class CComporEsconditeComun : public CComporObjeto, public ISalidaMundo {
public:
    // Ticks a fresh entry keeps the place watched.
    static constexpr int32_t TICKS_RECIENTE = 30;
    // Candidate directions tried on each side by the exit search (one full turn in 10-degree steps).
    static constexpr int32_t PASOS_SALIDA = 36;
    static constexpr uint32_t PASO_SALIDA = 119304647u;
    // The small-unit bit of a unit's first flag word.
    static constexpr uint32_t FLAG_CANIJO = 0x200;

    void RecibeMensaje(int32_t codigo, void* datos) override;
    void OnInsertaEnMundo() override;
    void OnSaleDelMundo() override;

    const CInfoEscondite& GetInfo() const { return m_info; }
    const CListaEscondidos& GetLista() const { return m_lista; }
    const std::vector<CEntradaReciente>& GetRecientes() const { return m_recientes; }
    int32_t GetVigilancia() const { return m_vigilancia; }
    bool Admite(const CBicho* unidad) const;
    // The exit place in a direction: the first candidate round the footprint whose point stands on a
    // sector the place allows; false when a full turn finds none.
    bool BuscaSalida(uint32_t angulo, CSitioSalida* sitio) const;

    // True when the entity is a hiding place with a living occupant of another side.
    static bool HasOcupanteOtroBando(const CBicho* escondite, int32_t bando);
    // The hiding place's behaviour, or null.
    static CComporEsconditeComun* De(CBicho* escondite);

protected:
    void LiberaPropio() override;
    void* GetDatosTipo() override { return &m_info; }
    // The keys every kind reads; 0, or the frame's failure.
    int32_t LoadComun(CNodoEtiqueta* nodo, bool conCuadricula);
    void SetBichoComun(CBicho* bicho);
    void ClearBichoComun();
    // The world lists the watch joins and leaves.
    virtual uint32_t ListasVigilancia() const = 0;
    virtual void OnEntra(CBicho* unidad);
    // The exit place's height: the floor of its sector, or the footprint point's own height.
    virtual bool AlturaDelContorno() const { return false; }
    void Entra(CBicho* unidad);
    void Sal(CBicho* unidad, const CSitioSalida& sitio);
    // Whether the last fresh entry's unit leaving ends the watch at once.
    virtual bool SalidaCierraVigilancia() const { return true; }
    // Leaving towards a picked point; no pick search is kept here, so the unit leaves where it is,
    // turned about.
    void SalHaciaPunto(CBicho* unidad);
    // The watched place's tick: nobody alive inside, or nothing fresh and nobody coming to look, and
    // the place is let be.
    void TickVigilancia();
    // Age the recent entries; true when any remains.
    bool EnvejeceRecientes();
    void QuitaReciente(const CBicho* unidad);
    void EntraVigilancia();
    void SalVigilancia();
    int32_t SerializeComun(int32_t bEscribe, CFlujoGrabacion* flujo, bool conCuadricula);
    int32_t SerializeVigilancia(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Every occupant put out round the footprint (its own place when none is found).
    void ExpulsaTodos();

    CInfoEscondite m_info;
    std::vector<CEntradaReciente> m_recientes;
    int32_t m_vigilancia = 0;
    CListaEscondidos m_lista;
};
