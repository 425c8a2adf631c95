// A fence between two points that blocks the way until it is cut. An electric one may carry current:
// while it does it cannot be cut and it shocks the unit that sets about cutting it; switches turn the
// current off and on.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Objetos/Vallas/CChispasDescarga.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <memory>
#include <vector>

class CSistemaParticulas;

// The messages the fence answers.
enum : int32_t {
    MSG_VALLA_CORTAR = 46,
    MSG_VALLA_TOCADA = 154,
    MSG_VALLA_EMPIEZA_CORTE = 155,
    MSG_VALLA_APAGA = 225,
    MSG_VALLA_ENCIENDE = 226,
};

// The record the fence publishes as its entity's kind data.
struct CDatosVallaElectrificable : CAccesosValla {
    uint8_t tocada = 0;
    uint8_t cortada = 0;
    uint8_t submarina = 0;
    uint8_t electrica = 0;
    uint8_t electrificada = 0;
    float posA[3] = {}, posB[3] = {};
    float ancho = 0;
};

class CBicho;
// The fence's record when the unit is a fence with one; null otherwise.
const CDatosVallaElectrificable* GetDatosVallaElectrificable(const CBicho* bicho);

class ComporVallaElectrificable : public CComportamiento {
public:
    static constexpr uint32_t NUM_ARCOS = 5;
    // One arc emitter's timing: lit for the short wait, dark for the long one, at a new height each time.
    struct CArco {
        uint8_t encendido = 0;
        uint32_t indice = 0;
        int32_t esperaCorta = 0, esperaLarga = 0, cuenta = 0;
        float zBase = 0;
    };

    ComporVallaElectrificable();
    ~ComporVallaElectrificable() override;
    int32_t Reset() override;
    // Only the arcs: what is drawn never feeds the simulation.
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosVallaElectrificable& GetDatos() const { return m_datos; }
    const CSistemaParticulas* GetArcos() const { return m_arcos.get(); }
    const std::vector<CArco>& GetRegistrosArcos() const { return m_registrosArcos; }
    bool HayChispas() const { return m_chispas.IsActiva(); }

private:
    void Limpia();
    void Cortar();
    void Descarga(CBicho* unidad);
    void PublicaDatos();
    void CalculaAccesos();
    void Traza(const char* que) const;
    bool IsViva() const { return m_datos.electrica && m_datos.electrificada && !m_datos.cortada; }
    void CreaArcos();
    void UpdateArcos();
    void FreeArcos();
    bool IsArcosApagados() const;

    CDatosVallaElectrificable m_datos;
    char m_anim[41] = {};
    // The arcs are neither saved nor hashed: a loaded fence makes them again.
    std::unique_ptr<CSistemaParticulas> m_arcos;
    std::vector<CArco> m_registrosArcos;
    CAleatorio m_azar;
    CChispasDescarga m_chispas;
};
