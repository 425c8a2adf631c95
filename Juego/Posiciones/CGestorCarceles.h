// The mission's prisons ("GESTOR_CARCELES"): a patrol post and up to eight cells each, all of them
// strategic positions found by name once the bank is read.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CPosicionEstrategica;
class CPosicionesEstrategicas;

class CCarcel {
public:
    static constexpr int32_t MAX_CELDAS = 8;
    // 0 on success; 1 without "POSICION_PATRULLA".
    int32_t Load(CNodoEtiqueta* nodo);
    void Reset();
    void Resuelve(CPosicionesEstrategicas& banco);
    CPosicionEstrategica* GetCeldaLibre() const;

    uint8_t cargada = 0;
    char posicionPatrulla[32] = {};
    std::unique_ptr<char[]> celdas[MAX_CELDAS];
    char nombre[32] = {};
    CPosicionEstrategica* patrulla = nullptr;
    CPosicionEstrategica* posCeldas[MAX_CELDAS] = {};
};

class CGestorCarceles {
public:
    // 0 on success; 1 without prisons or when one fails (then none is kept).
    int32_t Load(CNodoEtiqueta* nodo);
    void Resuelve(CPosicionesEstrategicas& banco);
    int32_t GetIndice(const char* nombre) const;
    CPosicionEstrategica* GetPosicionPatrulla(int32_t indice) const;
    CPosicionEstrategica* GetCeldaLibre(int32_t indice) const;
    CPosicionEstrategica* GetPosicionPatrulla(const char* nombre) const {
        return GetPosicionPatrulla(GetIndice(nombre));
    }
    CPosicionEstrategica* GetCeldaLibre(const char* nombre) const { return GetCeldaLibre(GetIndice(nombre)); }
    void Vacia() { m_carceles.clear(); }
    void Free() {
        Vacia();
        m_carceles.shrink_to_fit();
        m_cargado = 0;
    }
    int32_t GetNum() const { return int32_t(m_carceles.size()); }
    const CCarcel* GetCarcel(int32_t i) const {
        return i >= 0 && i < GetNum() ? m_carceles[size_t(i)].get() : nullptr;
    }
    bool IsCargado() const { return m_cargado != 0; }

private:
    uint8_t m_cargado = 0;
    std::vector<std::unique_ptr<CCarcel>> m_carceles;
};
