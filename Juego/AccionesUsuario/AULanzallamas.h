// The flamethrower: draw it, fire a flame along the unit's heading while fuel lasts, stop the flame,
// aim by turning, holster it. The flame is one collidable entity per action that follows the unit
// every firing tick; its own behaviour burns whatever it touches.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

struct CDatosLanzallamas;
class ComporLlama;

class AULanzallamas : public CAccionUsuario {
public:
    enum EFase : int32_t {
        FASE_INACTIVA = 0,
        FASE_DESENFUNDANDO = 1,
        FASE_LISTO = 2,
        FASE_GIRANDO = 3,
        FASE_ENFUNDANDO = 4,
        FASE_CORTANDO = 5,
    };
    static constexpr int32_t TIPO = 37;
    // Ticks a stopped flame still burns, counted twice a tick while it is being stopped.
    static constexpr int32_t kRafagaMinima = 15;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void Start(const COrdenBicho* orden) override { OnNuevaOrden(orden); }
    bool OnNuevaOrden(const COrdenBicho* orden) override;
    void Tick() override;
    void End(int32_t modo) override;
    bool IsActiva() override { return m_fase != FASE_INACTIVA; }
    bool IsTeletransportable() override { return true; }
    int32_t GetTipo() const override { return TIPO; }
    void TakeResultado(InfoManejable* info) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    bool IsDisparando() const { return m_bDisparando != 0; }
    int32_t GetTicksRafaga() const { return m_ticksRafaga; }
    CBicho* GetLlama() const { return m_llama.Get(); }

    // The animation by use (0 draw, 1 fire, 2 back to ready, 3 holster) and place (0 at a window,
    // 1 crouched or lying, 2 standing).
    static const char* GetNombreAnimacion(int32_t uso, int32_t lugar);
    // The flame entity's name for a unit's: cut so that "_L" fits a 32-character name.
    static void GetNombreLlama(const char* dueno, char* nombre, int32_t tam);

private:
    enum EUso : int32_t { USO_DESENFUNDAR = 0, USO_DISPARAR = 1, USO_LISTO = 2, USO_ENFUNDAR = 3 };
    int32_t Lugar() const;
    void PlayUso(int32_t uso);
    CDatosLanzallamas* Datos() const;
    ComporLlama* Llama() const;
    void Desenfunda();
    void Dispara();
    void EnciendeLlama();
    void ApagaLlama();
    void CortaLlama();
    void Enfunda();
    void Apunta(const COrdenBicho& orden);
    void PasoDisparo();
    bool CreaLlama();
    void ColocaLlama();
    void Limpia();

    int32_t m_fase = FASE_INACTIVA;
    CRefBicho m_lanzallamas;
    CRefBicho m_llama;
    uint8_t m_bEnfundar = 0;
    uint8_t m_bDispararAlDesenfundar = 0;
    uint8_t m_bDisparando = 0;
    int32_t m_sonido = -1;
    int32_t m_ticksRafaga = 0;
};
