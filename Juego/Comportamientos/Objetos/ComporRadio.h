// The mission's radio set: each time a unit works it, it plays one recorded message of its current
// stage, picked by its own generator; mission events move it from stage to stage, and in the stage
// that waits for the codes a player's unit working it raises the radio's own mission event.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "utils/CAleatorio.h"
#include "utils/CIdNombre.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class ComporRadio : public CComportamiento {
public:
    enum : int32_t { MSG_USADA = 46, MSG_EVENTO = 50 };
    enum : int32_t { ETAPA_INICIAL = 0, ETAPA_CODIGOS = 1, ETAPA_ESPERA = 2, ETAPA_HUIDA = 3, ETAPA_INVASION = 4 };
    static constexpr int32_t NUM_ETAPAS = 5;
    // Per stage, the "ALIADOS" list then the "TOSK" list.
    static constexpr int32_t NUM_LISTAS = 2 * NUM_ETAPAS;
    static constexpr int32_t TAM_SONIDO = 21;
    static constexpr int32_t TAM_CARPETA = 80;
    using Sonido = std::array<char, TAM_SONIDO>;

    ~ComporRadio() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Restaura() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetEtapa() const { return m_etapa; }
    bool IsSuscrita() const { return m_suscrita != 0; }
    const std::vector<Sonido>& GetLista(int32_t etapa, bool tosk) const { return m_listas[Indice(etapa, tosk)]; }
    const char* GetCarpeta() const { return m_carpeta; }
    // The file of the last message played (empty before the first).
    const char* GetUltimoFichero() const { return m_ultimoFichero; }
    uint32_t GetEventoTosk() const { return m_eventoTosk; }

private:
    static int32_t Indice(int32_t etapa, bool tosk) { return 2 * etapa + (tosk ? 1 : 0); }
    void Limpia();
    void Suelta();
    void Toca();
    void Traza(const char* que) const;

    uint32_t m_eventoTosk = 0, m_eventoAliado = 0, m_eventoCodigos = 0, m_eventoHuida = 0;
    // The playing message's stream: a sound of this machine only, so it is not part of the saved game.
    uint32_t m_handle = 0;
    char m_carpeta[TAM_CARPETA] = {};
    int32_t m_etapa = ETAPA_INICIAL;
    uint8_t m_suscrita = 0;
    std::vector<Sonido> m_listas[NUM_LISTAS];
    // The text "RADIO"'s id, whose CRC seeds the generator that picks the messages.
    std::unique_ptr<CIdNombre> m_id;
    CAleatorio m_aleatorio;
    char m_ultimoFichero[TAM_CARPETA + TAM_SONIDO] = {};
};
