// Mask collections: the abstract base that the renderer's own collection also derives from, and the
// mask set that gathers the masks covering one drawable and answers their combined coverage row by row.
#pragma once

#include <cstdint>

#include "EngineGrafico/Escenario/CMascaraGrafica.h"

class CColeccionMascaras {
public:
    virtual ~CColeccionMascaras() = default;
    virtual void Clear() {
        inicializada = 0;
        nivel = 0;
    }
    virtual int32_t SetClip(const CRectangulo& r) = 0;
    // Coverage of a span at a resolution level (see CConjuntoMascaras::GetFila).
    virtual int32_t EscribeFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                                int32_t nivel) = 0;
    virtual int32_t CombinaFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                                int32_t nivel) = 0;
    virtual bool IsValida() const { return true; }
    virtual float GetEscala() const { return 1.0f; }
    virtual int32_t GetValor0() const { return 0; }
    virtual CColeccionMascaras* Seleccion(const CRectangulo& r) = 0;
    virtual void LiberaSeleccion(CColeccionMascaras* seleccion) = 0;
    virtual int32_t GetValor1() const { return 0; }

    int32_t Init() {
        Clear();
        inicializada = 1;
        nivel = 0;
        return 0;
    }

    int32_t nivel = 0; // a power-of-two scale of the masks
    uint8_t inicializada = 0;
};

class CConjuntoMascaras : public CColeccionMascaras {
public:
    static constexpr int32_t CAPACIDAD_COMPARTIDA = 200;

    CConjuntoMascaras() = default;
    ~CConjuntoMascaras() override { Free(); }
    CConjuntoMascaras(const CConjuntoMascaras&) = delete;
    CConjuntoMascaras& operator=(const CConjuntoMascaras&) = delete;

    // Room for capacidad masks; with usaCompartido and the shared array free, the shared 200 slots.
    // 0 on success.
    int32_t Init(int32_t capacidad, bool usaCompartido);
    void Free();
    void Clear() override;
    int32_t SetClip(const CRectangulo& r) override { return ClipAll(r); }
    int32_t EscribeFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                        int32_t nivelPedido) override {
        return GetFila(fila, x, longitud, buffer, nivelPedido);
    }
    int32_t CombinaFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer,
                        int32_t nivelPedido) override;
    bool IsValida() const override { return inicializada && m_num > 0; }
    CColeccionMascaras* Seleccion(const CRectangulo& r) override;
    void LiberaSeleccion(CColeccionMascaras* seleccion) override;

    int32_t ClipAll(const CRectangulo& r);
    // Combined coverage of [x, x + longitud) of a row. Above the set's level the buffer must hold
    // longitud << (nivel - set level) bytes; below it nothing is written. Returns the first
    // non-zero mask result, else 0.
    int32_t GetFila(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer, int32_t nivelPedido);
    int32_t GetFila0(int32_t fila, int32_t x, int32_t longitud, uint8_t* buffer) {
        return GetFila(fila, x, longitud, buffer, 0);
    }
    // 2 when full or the mask is hidden; else appended, 0.
    int32_t Add(CMascaraGrafica* mascara);
    // Frees and deletes the masks whose first ownership byte is set; returns the old count.
    int32_t DeleteAll();

    int32_t GetNum() const { return m_num; }
    int32_t GetCapacidad() const { return m_capacidad; }
    CMascaraGrafica* GetMascara(int32_t i) const { return m_mascaras[i]; }
    bool IsCompartido() const { return m_bCompartido; }
    // The process-wide instance and whether its array is taken.
    static CConjuntoMascaras& Compartido();
    static bool IsCompartidoEnUso();

private:
    int32_t m_capacidad = 0, m_num = 0;
    CMascaraGrafica** m_mascaras = nullptr;
    bool m_bCompartido = false;
};
