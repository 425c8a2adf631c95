// A small animal of the scenery that wanders along its routes, idles between walks switching between a
// quiet and a restless idle, and runs away for good to its flee point when it hears a shot, a heavy gun
// or a blast. Its idle choices come from a generator seeded with its name.
#pragma once

#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Comportamientos/ComporRegistrados.h"
#include "utils/CAleatorio.h"

#include <cstdint>

class CPathTool;

class ComporAnimalHuidizo : public CComporConRegistro {
public:
    enum Estado : int32_t { QUIETO = 0, ANDANDO = 1, HUYENDO = 2, TRANSICION = 3, TRANSICION_ANDAR = 4 };
    static constexpr int32_t ESPERA_SIEMPRE = -1;
    static constexpr uint32_t FLAG_TRANSICION = 0x1, FLAG_CORRER = 0x2;
    static constexpr int32_t TIPO_MOVIMIENTO = 6;

    ~ComporAnimalHuidizo() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override { m_pBicho = nullptr; }
    void RecibeMensaje(int32_t codigo, void* datos) override;
    void Tick() override;
    int32_t Reset() override;

    CBancoRutas m_banco;
    CCursorRuta m_cursor;
    int32_t m_estado = QUIETO;
    uint8_t m_quieto = 0;
    int32_t m_espera = 0;
    int32_t m_cuenta = 0;
    float m_velAndar = 0.0f;
    float m_velCorrer = 0.0f;
    uint32_t m_flags = 0;
    float m_huida[3] = {};
    CPathTool* m_pPathTool = nullptr;
    CAleatorio m_azar;
    uint32_t m_azarReservado = 0;

protected:
    int32_t GetTipoDeclarado() const override { return 105; } // TPB_ANIMAL_HUIDIZO
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    bool PasoQuieto();
    bool Asustado() const;
    void Huye();
    void TomaPaso(const CPasoRuta& paso);
    void Juega(const char* animacion);
    int32_t Duracion(const char* animacion) const;
};
