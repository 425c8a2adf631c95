// A handling point: where and how another unit goes to use a creature or object (stand next to it,
// step onto it, take a seat, stand at its window, climb its ladder). Read from a unit's "PUNTOMANEJO"
// block and owned by the unit.
#pragma once

#include <cstdint>
#include <memory>

class CNodoEtiqueta;
class CFlujoGrabacion;

enum ETipoPuntoManejo : int32_t {
    PM_NINGUNO = 0,
    PM_SOLIDO_SIMPLE = 1,
    PM_SOLIDO_SIMPLE_CON_ALTURA = 2,
    PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA = 3,
    PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO = 4,
    PM_SOLIDO_SIMPLE_FLOTANTE_AGUA = 5,
    PM_APROXIMACION_A_PELO = 6,
    PM_APROXIMACION = 7,
    PM_ZODIAC = 8,
    PM_PRECONFIGURADO = 9,
    PM_PRECONFIGURADO_HABITACULO = 10,
    PM_ASCENSOR = 11,
    PM_ESCONDITE = 12,
    PM_ESCALA_DESENROLLABLE = 13,
    PM_GANCHO = 14,
    PM_VENTANA = 15,
    PM_ESCALA_AUTOMATICA = 16,
    PM_PRECONFIGURADO_3D = 17,
};

// One listed point, in the owner's local frame; the seat number matters to the seat types only.
struct CPuntoManejoPunto {
    float pos[3] = {};
    int32_t asiento = 0;
};

class CPuntoManejo {
public:
    static constexpr int32_t MAX_TIPO = PM_PRECONFIGURADO_3D;
    static constexpr int TAM_TIPO = 50;

    CPuntoManejo() { Reset(); }
    ~CPuntoManejo() { Free(); }
    CPuntoManejo(const CPuntoManejo&) = delete;
    CPuntoManejo& operator=(const CPuntoManejo&) = delete;

    // Reads the block; 0 and loaded, or 1 and not loaded.
    int32_t Load(const CNodoEtiqueta* nodo);
    // The type from its exact text; 0 and loaded, or 1 and not loaded.
    int32_t ParseTipo(const char* texto);
    // Type 3, for objects whose description has no block.
    void SetDefecto();
    void Clear() { FreePuntos(); }
    void Free();
    void Reset();
    void FreePuntos();

    // The saved form; a failed load leaves the point as it was.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_bCargado != 0; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetNumPuntos() const { return m_numPuntos; }
    const CPuntoManejoPunto* GetPunto(int32_t i) const {
        return i >= 0 && i < m_numPuntos ? &m_puntos[i] : nullptr;
    }
    uint32_t GetAngulo() const { return m_angulo; }
    float GetAltura() const { return m_altura; }
    float GetDistanciaRecalculo() const { return m_distanciaRecalculo; }
    float GetDistanciaRecalculo2() const { return m_distanciaRecalculo2; }
    const float* GetPosAbajo() const { return m_posAbajo; }
    const float* GetPosArriba() const { return m_posArriba; }

    // The type of an exact text, 0 for none.
    static int32_t TipoDeTexto(const char* texto);
    static const char* TextoDeTipo(int32_t tipo);

private:
    void ClearCampos();
    int32_t LoadPuntos(const CNodoEtiqueta* nodo, bool conAsiento);

    uint8_t m_bCargado;
    int32_t m_tipo;
    int32_t m_numPuntos;
    std::unique_ptr<CPuntoManejoPunto[]> m_puntos;
    uint32_t m_angulo;
    float m_altura;
    float m_distanciaRecalculo, m_distanciaRecalculo2;
    float m_posAbajo[3];
    float m_posArriba[3];
};
