// Devices a unit leaves in the world: limpet mines fixed by a diver to the receptacles the mission
// names (set off together by a mission event once all carry one and the unit stands in a firing
// zone), and the spring trap put down at a chosen point, open and armed for the unit's side.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <string>
#include <vector>

class CSector;

class AUPonerBombaLapaSubmarina : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1 };
    static constexpr int32_t TIPO = 86;
    // Lists longer than this are refused in a saved game.
    static constexpr int32_t MAX_RECEPTACULOS = 256, MAX_ZONAS = 256;

    struct CZonaDisparo {
        int32_t escenario = -1;
        int32_t zona = -1;
    };

    void Clear() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase == FASE_YENDO; }
    bool IsInterrumpible() override { return true; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsDetonadas() const { return m_bDetonadas != 0; }
    uint32_t GetEvento() const { return m_evento; }
    const std::vector<CBicho*>& GetReceptaculos() const { return m_receptaculos; }
    const std::vector<CZonaDisparo>& GetZonas() const { return m_zonas; }
    // Whether every receptacle carries a mine (true with none listed).
    bool IsTodasPuestas() const;

private:
    void Limpia();

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_receptaculo;
    std::vector<CBicho*> m_receptaculos;
    uint8_t m_bDetonadas = 0;
    uint32_t m_evento = 0;
    // Names kept from loading until the unit enters the world.
    std::vector<std::string> m_nombres;
    std::vector<std::string> m_nombresZonas;
    std::vector<CZonaDisparo> m_zonas;
};

class AUPonerCepo : public CAccionUsuario {
public:
    enum EFase : int32_t { FASE_QUIETO = 0, FASE_YENDO = 1, FASE_SOLTANDO = 2 };
    static constexpr int32_t TIPO = 69;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_QUIETO; }
    bool IsInterrumpible() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    CBicho* GetCepo() const { return m_cepo.Get(); }
    // Where a trap may lie: a dry sector that is not outside the map.
    static bool IsSectorColocable(const CSector* sector);

private:
    void Limpia();
    int32_t GetAnimacion() const;
    // The trap still held goes down at the landing point.
    void Coloca();
    void Pon(const COrdenBicho& orden);

    int32_t m_fase = FASE_QUIETO;
    CRefBicho m_cepo;
    uint8_t m_bColocado = 0;
    float m_puntoSoltar[3] = {};
    CSector* m_sectorSoltar = nullptr;
};
