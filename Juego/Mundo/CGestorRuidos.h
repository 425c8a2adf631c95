// The world's noise manager: the built-in table of noise kinds by four-character code, and the
// noises raised in a mission, kept in three lists (new, live, ended) that one step per tick ages.
#pragma once

#include "Juego/Contratos/GestorRuidos.h"

#include <cstdint>
#include <cstddef>
#include <vector>

// One row of the table of noise kinds.
struct CTipoRuido {
    uint32_t codigo;
    int32_t tipo;
    float radio;
    int32_t vida; // -1 until ended
};

class CGestorRuidos : public IGestorRuidos {
public:
    static constexpr int32_t NUM_TIPOS = 42;
    // A saved list longer than this is corrupt.
    static constexpr int32_t MAX_GUARDADOS = 1 << 16;

    CGestorRuidos() = default;
    ~CGestorRuidos() override { Free(); }
    CGestorRuidos(const CGestorRuidos&) = delete;
    CGestorRuidos& operator=(const CGestorRuidos&) = delete;

    int32_t Init() override;
    void Free() override;
    void Clear();
    void Update() override;
    bool AddRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) override;
    bool AddRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector, CBicho* fuente,
                      int32_t vida) override;
    CRuido* CreateRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) override;
    CRuido* CreateRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector,
                            CBicho* fuente) override;
    bool EndRuido(const CRuido* ruido) override;
    void AddEco(const CRuido& ruido, const float* punto, CSector* sector) override;
    void SetRadio(uint32_t codigo, float radio) override;
    float GetRadio(uint32_t codigo) const override;
    int32_t GetNumRuidos() const override { return int32_t(m_vivos.size()); }
    CRuido* GetRuido(int32_t i) const override {
        return i >= 0 && i < GetNumRuidos() ? m_vivos[size_t(i)] : nullptr;
    }
    int32_t GetIndice(const CRuido* ruido) const override;
    CRuido* FindRuido(int32_t id) const override;
    void ResetIds() override { m_siguienteId = 0; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    bool IsInicializado() const { return m_inicializado != 0; }
    int32_t GetNumNuevos() const { return int32_t(m_nuevos.size()); }
    int32_t GetNumTerminados() const { return int32_t(m_terminados.size()); }
    // The process-wide table; null for an unknown code (the first row with the code wins).
    static CTipoRuido* FindTipo(uint32_t codigo);

    // Who hears of each noise raised by AddRuido and AddRuidoTipo besides the mission script (tests).
    using FuncionAviso = void (*)(const CRuido& ruido, void* usuario);
    void SetAviso(FuncionAviso f, void* usuario) {
        m_aviso = f;
        m_usuarioAviso = usuario;
    }

private:
    CRuido* Nuevo(uint32_t codigo, int32_t tipo, float radio, const float* pos, CSector* sector,
                  CBicho* fuente, int32_t vida);
    void Avisa(const CRuido& ruido);
    void Resuena(const CRuido& ruido);
    static void Libera(std::vector<CRuido*>& lista);
    static int32_t SerializeLista(int32_t bEscribe, std::vector<CRuido*>& lista, CFlujoGrabacion* flujo);
    static int32_t SerializeRuido(int32_t bEscribe, CRuido& r, CFlujoGrabacion* flujo);

    uint8_t m_inicializado = 0;
    std::vector<CRuido*> m_vivos;
    std::vector<CRuido*> m_nuevos;
    std::vector<CRuido*> m_terminados;
    int32_t m_siguienteId = 0;
    FuncionAviso m_aviso = nullptr;
    void* m_usuarioAviso = nullptr;
};
