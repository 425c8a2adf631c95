// The network game's statistics overlay, shown over a running mission on request: the game's
// objectives, then a score table of the teams (or of the players in a game without teams) with a bar
// each, and in a team game a second table of every player. The layout is composed from a plain
// description of the game, so that it is the same whatever feeds it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CSuperficieDibujo;
class IAccionesMapeadas;
struct CEventoEntrada;

class CPanelInfoMultiplayer {
public:
    static constexpr const char* LIBRERIA = "DATA\\INTERFAZ\\INFOMULTIPLAYER.GRL";
    // The mapped action that closes the panel.
    static constexpr int32_t ACCION_ESTADISTICAS = 202;
    static constexpr int32_t MAX_JUGADORES = 12;
    static constexpr uint32_t GRIS_TEXTO = 0xffdcdcdcu;

    struct CJugador {
        bool enUso = false;
        std::string nombre;
        int32_t bando = 0; // the side of his units: his team's index
        int32_t contadores[2] = {};
    };
    // What the layout reads of the network game's settings and players.
    struct CPartida {
        int32_t tipo = 0;
        int32_t subModo = 0;
        bool equipos = false;
        int32_t limites[2] = {};
        int32_t selectorBarra = 0;
        int32_t valor27 = 0, valor28 = 0; // the settings' values the objective lines quote
        bool unicode = false;             // the configured font set is one of the Unicode ones
        std::array<CJugador, MAX_JUGADORES> jugadores;
    };
    // A text by its id in the game's text tables, with the number or name it is formatted with.
    struct CTexto {
        int32_t x = 0, y = 0;
        uint32_t color = GRIS_TEXTO;
        bool centrado = false;
        std::string id;      // empty: `valor` alone is the text
        std::string valor;   // appended after a space, or the whole text
        bool quinceATreinta = false; // every "15" of the text reads "30"
    };
    struct CCaja {
        int32_t x, y, ancho, alto;
        bool contorno; // the translucent box with its grey outline, else a plain black strip
    };
    struct CBarra {
        int32_t x, y;
        int32_t equipo; // picture number
        int32_t porcentaje;
    };
    struct CComposicion {
        std::vector<CCaja> cajas;
        std::vector<CTexto> textos;
        std::vector<CBarra> barras;
    };

    static uint32_t GetColorEquipo(int32_t equipo);
    static CComposicion Compone(const CPartida& p);

    // 0 with the panel's pictures; 1 (and not initialised) when its library cannot be had.
    int32_t Init();
    void Free();
    bool IsInicializada() const { return m_bInicializada; }
    void Update() {}
    // True when the event asks the mission to close the panel.
    bool OnInput(const CEventoEntrada& evento, const IAccionesMapeadas* acciones) const;
    // Texts are looked up through `textos` (id -> text); without it the id is shown.
    void Draw(CSuperficieDibujo& s, const CPartida& p,
              const std::function<std::u16string(const char*)>& textos = nullptr) const;

    ~CPanelInfoMultiplayer() { Free(); }

private:
    bool m_bInicializada = false;
};
