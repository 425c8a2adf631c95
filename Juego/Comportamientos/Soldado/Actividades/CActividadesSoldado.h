// What the enemy soldier does beyond his machine: his binding to the creature (uniform, weapons, home,
// voice), raising the alarm and calling a grenadier, and the activities that investigate a stimulus,
// shout, shrug and check a point. It lives inside the soldier and works on his components and words.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;
class ComporAlemanScript;

class CActividadesSoldado {
public:
    // Bits of the soldier's flag word set here.
    static constexpr uint32_t FL_SIN_ARMA = 1u << 27;
    // Activities built here.
    static constexpr int32_t ACT_INVESTIGAR = 1;
    static constexpr int32_t ACT_COMPROBAR_PUNTO = 17;
    static constexpr int32_t ACT_GRITAR = 35;
    static constexpr int32_t ACT_ENCOGERSE = 40;

    explicit CActividadesSoldado(ComporAlemanScript* soldado) : m_s(*soldado) {}
    void Clear();

    // Binding: uniform record, weapons, voice, home, generator-drawn routine timer, gun kinds. Gives the
    // firing component its weapon.
    void Bind(CBicho* bicho);
    const CRegistroTraje& GetTraje() const { return m_traje; }
    bool HasTraje() const { return m_bTraje != 0; }
    int32_t GetVoz() const { return m_voz; }
    int32_t GetArmaPrincipal() const { return m_armaPrincipal; }
    int32_t GetArmaPistola() const { return m_armaPistola; }
    const float* GetPosCasa() const { return m_casa; }
    // Plays a speech line at the creature's place when his voice speaks them.
    void Habla(uint32_t codigo, float volumen) const;

    // Raising the alarm: false when an alarm zone already covers the place (or there is no zone
    // manager); a new zone of 800 units and the "ALAR" noise otherwise.
    bool DaAlarma(bool soloConAlarmas);
    CBicho* FindGranaderoCercano(const float* pos, CSector* sector) const;

    // The attack decision: cover, sniper, lookout, defending the post or investigating.
    int32_t ReaccionEstimulo(const CRegistroEstimulo& estimulo, bool sinCobertura);
    // Investigating a stimulus (activity 1).
    int32_t StartInvestigar(const CRegistroEstimulo& estimulo);
    void UpdateInvestigar();
    void LeaveSubEstadoInvestigar(int32_t siguiente);
    void ExitInvestigar();
    const CRegistroEstimulo& GetEstimulo() const { return m_estimulo; }
    int32_t GetEdadEstimulo() const { return m_edad; }

    // Serialised after the machine's words. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void IrHaciaEstimulo(bool directo);
    bool MirarEstimulo();
    void IrASubEstado(int32_t sub);
    void UpdateMirarEstimulo();
    void UpdateDispararEstimulo();
    void UpdateMirarLugar();
    bool ReactInvestigar(bool* pasa);
    void EntraDisparo();
    int32_t IrAPosicion(const float* pos, CSector* sector);
    bool CanVerEstimulo() const;
    bool IsEnMiEscenario(const float* pos, CSector* sector) const;
    void Traza(const char* que) const;

    ComporAlemanScript& m_s;
    // Binding.
    CRegistroTraje m_traje;
    uint8_t m_bTraje = 0;
    int32_t m_voz = 0;
    int32_t m_armaPrincipal = 0;
    int32_t m_armaPistola = 0;
    float m_casa[3] = {};
    CSector* m_pSectorCasa = nullptr;
    uint32_t m_anguloCasa = 0;
    // Investigation.
    CRegistroEstimulo m_estimulo;
    int32_t m_edad = 0;
    int32_t m_cuentaMirar = 0;
    uint8_t m_bCambioPostura = 0;
    uint8_t m_bEsperaArma = 0;
};
