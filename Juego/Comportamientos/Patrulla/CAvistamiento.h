// The latest sighting of one creature that a soldier or a patrol is after: fed by what the soldiers
// see, held as pending until its owner takes it.
#pragma once

#include "Juego/Objetos/CBicho.h"

#include <cstdint>

class CFlujoGrabacion;
class CSector;

class CAvistamiento {
public:
    CAvistamiento() = default;
    void Init();
    void Free() { m_bInicializado = 0; }
    // As Init, the initialised flag left as it is.
    void Reset();
    void SetReferencia(CBicho* bicho) { m_referencia = bicho; }
    CBicho* GetReferencia() const { return m_referencia; }
    // Records what that creature saw, whatever it was; true.
    bool Set(const CBicho* quien);
    // Offers what that creature saw: kept only when it names the reference, the creature is hostile
    // to it and the sighting is newer than the one held (or than the last taken). True when kept.
    bool Percibir(const CBicho* quien);
    bool IsActivo() const { return m_bActivo != 0; }
    bool IsPendiente() const { return m_bPendiente != 0; }
    bool IsInicializado() const { return m_bInicializado != 0; }
    // Copies the sighting and the place of whoever made it; it is no longer pending.
    void Tomar(CBicho::CBloqueSeguido* bloque, float* pos, CSector** sector);
    // Forgets that a sighting is held, remembering its stamp; false.
    bool ClearActivo();
    uint32_t GetSello() const { return m_sello; }
    uint32_t GetUltimoSello() const { return m_ultimoSello; }
    // The initialised byte and, when set, the sighting, the flags, the reference creature and the
    // place, creatures by name. 1 on failure (a flag byte above 1 fails the read).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Guarda(const CBicho* quien);

    uint8_t m_bInicializado = 0;
    CBicho::CBloqueSeguido m_bloque;
    uint32_t m_sello = 0;
    uint8_t m_bActivo = 0;
    CBicho* m_referencia = nullptr;
    float m_pos[3] = {};
    CSector* m_sector = nullptr;
    uint8_t m_bPendiente = 0;
    uint32_t m_ultimoSello = 0;
};
