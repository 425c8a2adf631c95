// A flat piece of scenery drawn as a 2D sprite with a polygon footprint (a raft, a cable car, a gate):
// a mission event or a switch starts it, and it slides once from its start point to its end point,
// carrying the entities that stood on its zone when it started.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

#include <cstdint>
#include <memory>
#include <vector>

class CAnimador2d;

class ComporSpriteConRuta : public CComporConRegistro {
public:
    static constexpr int32_t TIPO = 86; // TPB_SPRITE_CON_RUTA

    ComporSpriteConRuta();
    ~ComporSpriteConRuta() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    void OnInsertaEnMundo() override;
    void Restaura() override;
    int32_t Reset() override;

    // Starts (or starts again) from the start point.
    void Arranca();

    uint8_t m_moviendose = 0;
    uint8_t m_conRuta = 1;
    uint8_t m_ocultaPasajeros = 0;
    uint32_t m_evento = 0;
    char m_zona[32] = {};
    std::vector<CBicho*> m_pasajeros;
    float m_velocidad = 0.0f;
    float m_inicio[3] = {};
    float m_fin[3] = {};
    float m_paso[3] = {};
    float m_altura = 0.0f;
    std::vector<float> m_vertices; // (x, y) pairs
    char m_libreria[32] = {};
    std::unique_ptr<CAnimador2d> m_pSprite;

protected:
    int32_t GetTipoDeclarado() const override { return TIPO; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void AbreSprite();
    void RecogePasajeros();
    // The sprite's saved header and tail, kept as read: the sprite itself is rebuilt from the fields.
    uint8_t m_registroSprite[88] = {};
    uint8_t m_colaSprite[100] = {};
};
