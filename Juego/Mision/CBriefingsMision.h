// The mission's briefings: the line script shown when the mission starts, the preview, and the scripts
// bound to mission events, each played once, as an in-game cut-scene, the first time its event happens.
#pragma once

#include "Juego/Contratos/BriefingsMision.h"

#include <cstdint>

class CBriefingsMision : public IBriefingsMision {
public:
    struct CEventoBriefing {
        uint32_t codigo = 0; // 0: an inert record
        char* briefing = nullptr;
        uint8_t jugado = 0;
    };

    CBriefingsMision() = default;
    ~CBriefingsMision() override { Free(); }
    CBriefingsMision(const CBriefingsMision&) = delete;
    CBriefingsMision& operator=(const CBriefingsMision&) = delete;

    int Init() override;
    void Free();
    int Load(const CNodoEtiqueta* nodo) override;
    void Update() override;
    void OnEvento(uint32_t codigo) override;
    void AddEscuchas(CCodigosEscuchados& escuchas) const override;
    // Posts the briefing, or keeps it pending while a mission loads on screen or one was posted this
    // tick (only one waits; a further one is dropped). Nothing once the mission has failed.
    void Play(const char* nombre);
    CEventoBriefing* FindEvento(uint32_t codigo);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const char* GetPreview() const override { return m_preview; }
    const char* GetInicial() const override { return m_inicial; }
    int32_t GetNumEventos() const { return m_numEventos; }
    const char* GetPendiente() const { return m_pendiente; }
    bool IsEmpezadoEsteTick() const { return m_bEmpezado; }

private:
    bool m_bIniciado = false;
    bool m_bCargado = false;
    char* m_inicial = nullptr;
    char* m_preview = nullptr;
    CEventoBriefing* m_eventos = nullptr;
    int32_t m_numEventos = 0;
    char* m_pendiente = nullptr;
    bool m_bEmpezado = false;
};
