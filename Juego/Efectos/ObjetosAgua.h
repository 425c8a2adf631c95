// Falling water from the mission's list: a shower head's spray ("DUCHA") and a small waterfall splashing
// on the floor under it ("CAIDITA_AGUA"). Each drives a particle system that steps only in frames its
// scenario is shown; neither ever ends. Only their fields are saved: the system is built again.
#pragma once

#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include <cstdint>
#include <memory>

class CSector;

// What the shower and the waterfall share: a scenario, a point and the system they step.
class CObjetoAgua : public CObjetoEspecialMapa {
public:
    explicit CObjetoAgua(int32_t tipo) : CObjetoEspecialMapa(tipo) {}
    ~CObjetoAgua() override { m_sistema.reset(); }
    void Free() override;
    // One step of the system when its scenario is shown this frame.
    void Tick() override;
    bool IsTerminado() const override { return false; }
    const CSistemaParticulas* GetSistema() const { return m_sistema.get(); }

    int32_t escenario = -1;
    float pos[3] = {};

protected:
    // "POS" and "ESC" (the scenario by name; -1 when unknown).
    void LoadPosicion(const CNodoEtiqueta* nodo);
    void ResetPropio() override;

    std::unique_ptr<CSistemaParticulas> m_sistema;
};

class CObjetoDucha : public CObjetoAgua {
public:
    CObjetoDucha() : CObjetoAgua(9) {}
    // 0, or 1 when the system cannot be set up (no scenario drawn there).
    int32_t Load(const CNodoEtiqueta* nodo) override;

protected:
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t Prepara();
};

class CObjetoCaiditaAgua : public CObjetoAgua {
public:
    static constexpr int32_t PASOS_INICIALES = 40;

    CObjetoCaiditaAgua() : CObjetoAgua(11) {}
    // "DENSIDAD", "DURACION", "COLOR_INICIAL", "COLOR_FINAL" besides the point; 1 without a floor under it.
    int32_t Load(const CNodoEtiqueta* nodo) override;

    uint8_t colorInicial[3] = {149, 140, 140};
    uint8_t colorFinal[3] = {237, 231, 231};
    uint8_t duracion = 40;
    int32_t densidad = 180;
    CSector* suelo = nullptr;

protected:
    void ResetPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    // The system over the floor; the water already falls when the mission starts or a game is read, so
    // it is stepped 40 times at once.
    int32_t Prepara();
};
