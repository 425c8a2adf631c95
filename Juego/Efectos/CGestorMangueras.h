// A mission's fixed hoses: each item of its "PARTICULAS" list is one particle system with a constant jet
// per hose. Only drawn: never saved (a loaded game reads the list again) and read by nothing of the
// simulation, since the particles come from the systems' own generators.
#pragma once

#include <cstdint>
#include <memory>

class CNodoEtiqueta;
class CSistemaParticulas;

class CGestorMangueras {
public:
    // The scenario index a description name stands for, -1 for none.
    using BuscaEscenario = int32_t (*)(const char* nombre, void* contexto);

    CGestorMangueras();
    ~CGestorMangueras();
    CGestorMangueras(const CGestorMangueras&) = delete;
    CGestorMangueras& operator=(const CGestorMangueras&) = delete;

    // Replaces what an earlier load made; always 0. One bad item leaves the whole mission's hoses
    // unloaded (the systems set up before it too), and says so on the trace channel.
    int32_t Load(const CNodoEtiqueta* lista, BuscaEscenario busca, void* contexto);
    // 0, or 1 for a bad item (a scenario name that names none among them).
    int32_t LoadSistema(const CNodoEtiqueta* item, int32_t indice, BuscaEscenario busca, void* contexto);
    void Update();
    void Free();

    bool IsCargado() const { return m_bCargado != 0; }
    int32_t GetNumSistemas() const { return m_num; }
    CSistemaParticulas* GetSistema(int32_t i) const;

private:
    uint8_t m_bCargado = 0;
    std::unique_ptr<CSistemaParticulas[]> m_sistemas;
    int32_t m_num = 0;
};
