// The behaviour of a thrown smoke can: it slides along the floor and drops off ledges, slowing as it
// goes, trails pairs of smoke puffs and leaves square smoke volumes where it passed; it stops against a
// wall, smokes where it lies for a while, then rests and leaves the world once its smoke is spent. The
// world makes it (CreaBoteHumo) and throws it with message 250.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAnimador2d;
class CEscenario;

// A square of smoke the can left, which hides what lies behind it; stretched forward while the can
// slides on from it.
// It stands in the world's list of volume objects from when it is left until it goes.
struct CVolumenHumo {
    static constexpr float LADO = 10.0f, ALTURA = 155.0f;
    CVolumenHumo() = default;
    ~CVolumenHumo();
    CVolumenHumo(const CVolumenHumo&) = delete;
    CVolumenHumo& operator=(const CVolumenHumo&) = delete;
    CObjetoVolumen volumen;
    CForma forma;
    float largo = 0.0f;
    // The square, or the strip `largo` long in the throw's direction.
    void Construye();
    void Registra();
};

class CComporBoteHumo : public CComportamiento {
public:
    enum Estado : int32_t { REPOSO = 1, LANZADO = 2, VOLANDO = 3, CAYENDO = 4, PARADO = 5 };
    static constexpr int32_t MSG_LANZA = 250;
    static constexpr int32_t MAX_FASE = 70;
    static constexpr float CAIDA_INICIAL = 5.5f, FRENADO = 0.975f, VELOCIDAD_MINIMA = 0.15f;
    // Travel between two pairs of puffs; a stopped can counts a twelfth of it a tick.
    static constexpr float TRAMO_BOCANADA = 13.0f;
    static constexpr int32_t MAX_BOCANADAS_TICK = 64;
    static constexpr int32_t MAX_VOLUMENES = 1024;
    static constexpr const char* SPRITE = "BOMBAHUMO.AN2";

    // Message 250's data.
    struct CLanzamiento {
        uint32_t angulo = 0;
        float pos[3] = {};
        CSector* sector = nullptr;
    };

    CComporBoteHumo();
    ~CComporBoteHumo() override;
    // After the world makes it: at rest, with the throw's reach and the smoke's duration from the
    // global parameters. 1 when they are missing or unusable.
    int32_t Init();
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Restaura() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The world opens the can's picture once it is in a scenario; 1 when it does not open.
    int32_t AbreSprite();
    const CAnimador2d* GetSprite() const { return m_sprite.get(); }

    int32_t GetEstado() const { return m_estado; }
    int32_t GetFase() const { return m_fase; }
    int32_t GetDuracion() const { return m_duracion; }
    int32_t GetTicksDescenso() const { return m_ticksDescenso; }
    float GetPaso() const { return m_paso; }
    const float* GetPos() const { return m_pos; }
    const float* GetVelocidad() const { return m_vel; }
    CSector* GetSector() const { return m_sector; }
    float GetRecorrido() const { return m_recorrido; }
    int32_t GetNumVolumenes() const { return int32_t(m_volumenes.size()); }
    const CVolumenHumo& GetVolumen(int32_t i) const { return *m_volumenes[size_t(i)]; }
    // Puffs made so far (pairs count two), for the tests and the trace.
    int32_t GetBocanadas() const { return m_bocanadas; }

private:
    void Limpia();
    void QuitaVolumenes();
    void DejaVolumen();
    void EstiraVolumen();
    void Reposa();
    void Vuela();
    void Cae();
    void Frena();
    void Bocanadas(const float* inicio, int32_t tipo);
    CEscenario* GetEscenario() const;

    std::unique_ptr<CAnimador2d> m_sprite;
    // The saved block, in its order.
    int32_t m_estado = REPOSO;
    int32_t m_fase = 0;
    int32_t m_ticksArea = 0;
    int32_t m_duracion = 0;
    float m_vel[3] = {};
    float m_pos[3] = {};
    int32_t m_ticksDescenso = 0;
    float m_paso = 0.0f;
    float m_recorrido = 0.0f;
    float m_caida = CAIDA_INICIAL;
    uint32_t m_flags = 0;
    // The throw asked for.
    uint32_t m_anguloLanzamiento = 0;
    float m_posLanzamiento[3] = {};
    CSector* m_sectorLanzamiento = nullptr;
    CSector* m_sector = nullptr;
    std::vector<std::unique_ptr<CVolumenHumo>> m_volumenes;
    int32_t m_bocanadas = 0;
    uint8_t m_spritePendiente = 0;
};
