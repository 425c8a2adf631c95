// The objects a unit drags or carries outside its inventory (a body, a transported object, a heavy
// gun on its stand): they stay in the world, keep being ticked and follow the unit every tick.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CFlujoGrabacion;

struct CEntradaRemolque {
    CBicho* objeto = nullptr;
    uint16_t listas = 0;
};

class CContenedorRemolque {
public:
    CContenedorRemolque() = default;
    ~CContenedorRemolque() { Free(); }
    CContenedorRemolque(const CContenedorRemolque&) = delete;
    CContenedorRemolque& operator=(const CContenedorRemolque&) = delete;

    int32_t Init(CBicho* duenio);
    void Free();
    bool IsInicializado() const { return m_bInicializado != 0; }
    void Update();
    int32_t Add(CBicho* objeto);
    int32_t Remove(CBicho* objeto);
    int32_t Drop(CBicho* objeto, const float* pos, CSector* superficie, CSector* sector);
    bool Contains(const CBicho* objeto) const;
    CBicho* FindItem(int32_t tipo) const;
    bool HasItem(int32_t tipo) const { return FindItem(tipo) != nullptr; }
    int32_t CountItems(int32_t tipo) const;
    const std::vector<CEntradaRemolque*>& GetLista() const { return m_entradas; }
    void FreeEntradas();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    size_t Posicion(const CBicho* objeto) const;

    uint8_t m_bInicializado = 0;
    CBicho* m_pDuenio = nullptr;
    std::vector<CEntradaRemolque*> m_entradas;
};
