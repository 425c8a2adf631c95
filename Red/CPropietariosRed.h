// The data of a network game that the rest of the game consults: which network player owns each
// controllable unit, the local side, the four teams, the game type, time limit and options, the
// scenarios the local units visited, the per-player side summary and the eliminated flags. Outside
// a network game the ownership questions are answered from the units' side and kind.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBicho;
class CMundo;

class CPropietariosRed {
public:
    static constexpr int32_t NUM_EQUIPOS = 4;
    static constexpr int32_t PLAZAS_EQUIPO = 6;
    static constexpr int32_t VALORES_EQUIPO = 13;
    static constexpr int32_t MAX_JUGADORES = 12;
    static constexpr int32_t MAX_PROPIETARIOS = 200;
    static constexpr int32_t NUM_AJUSTES = 41;
    // Settings by index: 0-24 the side relation table, 25 teams with players, 26 time limit, 27 the
    // value by game type, 28 flags in play, 37-39 three options, 40 the game type.
    enum : int32_t { AJ_EQUIPOS = 25, AJ_LIMITE = 26, AJ_VALOR_TIPO = 27, AJ_BANDERAS = 28, AJ_OPCION37 = 37,
                     AJ_OPCION38 = 38, AJ_OPCION39 = 39, AJ_TIPO = 40 };

    struct CEquipo {
        int32_t valores[VALORES_EQUIPO]; // the ids of places 0-5 (-1 free), then seven lobby values
    };
    // A player's crowd, bought in the lobby: up to 20 entries of a unit class and a count.
    static constexpr int32_t ENTRADAS_CHUSMA = 20;
    struct CEntradaChusma {
        char clase[32] = {};
        int32_t cuenta = 0;
    };
    struct CChusma {
        int32_t jugador = -1; // the slot's player id, -1 none
        CEntradaChusma entradas[ENTRADAS_CHUSMA];
    };

    CPropietariosRed() { Reset(); }

    void Init();
    void Reset();
    void ResetEquipos();
    void Free() { Reset(); }

    // Ownership.
    bool IsBichoMio(const char* nombre) const;
    bool IsBichoMioPorIndice(int32_t indice) const;
    int32_t GetPropietario(const char* nombre) const;
    int32_t GetPropietarioPorIndice(int32_t indice) const;
    void SetPropietario(const char* nombre, int32_t propietario);
    void SetPropietarioPorIndice(int32_t indice, int32_t propietario);
    void AllocPropietarios(int32_t n);
    int32_t GetNumPropietarios() const { return int32_t(m_propietarios.size()); }
    // Run once when a mission's world is built.
    void AsignaPropietarios();

    // The local player's id in a network game, else 0; its slot in the player table, 0 outside one.
    int32_t GetJugadorLocal() const;
    int32_t GetIndiceJugador(int32_t id) const;
    bool IsServidor() const;
    int32_t GetResumenJugador(int32_t slot);
    int32_t GetResumenJugadorPorId(int32_t id) { return GetResumenJugador(GetIndiceJugador(id)); }
    int32_t GetBandoLocal() const { return m_bandoLocal; }
    void SetBandoLocal(int32_t b) { m_bandoLocal = b; }

    void SetEquipos(const CEquipo equipos[NUM_EQUIPOS]);
    void SetChusma(int32_t slot, const CChusma& c) {
        if (slot >= 0 && slot < NUM_EQUIPOS) m_chusmas[slot] = c;
    }
    const CChusma& GetChusma(int32_t slot) const { return m_chusmas[slot & 3]; }
    // The interface lock of a network game's exchange, by controllable unit: a locked unit cannot be
    // selected.
    void SetBloqueo(int32_t indice, bool bloqueado);
    bool IsBloqueado(int32_t indice) const {
        return indice >= 0 && size_t(indice) < m_bloqueos.size() && m_bloqueos[size_t(indice)] != 0;
    }
    bool IsBichoBloqueado(const CBicho* bicho) const;
    // The game's identity, the seed of every machine's world generator ("" outside a network game).
    void SetSemilla(const char* semilla) { m_semilla = semilla ? semilla : ""; }
    const char* GetSemilla() const { return m_semilla.c_str(); }
    const CEquipo& GetEquipo(int32_t i) const { return m_equipos[i & 3]; }
    void SetBloqueMision(const int32_t relacion[25]);
    void SetTipoPartida(int32_t tipo);
    uint16_t GetOpciones() const;
    void SetOpciones(uint16_t opciones);
    void SetValorTipo(int32_t n);
    // The teams the flags are counted by: two with option 39, else the teams with players still in.
    int32_t GetEquiposEnJuego() const;
    int32_t GetAjuste(int32_t i) const { return i >= 0 && i < NUM_AJUSTES ? m_ajustes[i] : 0; }
    void SetAjuste(int32_t i, int32_t v) {
        if (i >= 0 && i < NUM_AJUSTES) m_ajustes[i] = v;
    }

    int32_t AllocVisitados();
    void SetVisitado(int32_t escenario);
    bool IsVisitado(int32_t escenario) const;

    void ReiniciaEliminados();
    void SetResultado(int32_t slot) { m_resultado = slot; }
    int32_t GetResultado() const { return m_resultado; }
    void SetEliminado(int32_t slot);
    bool IsNoEliminado(int32_t slot) const;
    bool IsJugadorLocalActivo() const;

    // The flags: a network game runs, units are owned through the array, a game is being set up or played.
    bool IsRed() const { return m_red != 0; }
    void SetRed(bool si) { m_red = si; }
    bool IsPropiedad() const { return m_propiedad != 0; }
    void SetPropiedad(bool si) { m_propiedad = si; }
    bool IsPartida() const { return m_partida != 0; }
    void SetPartida(bool si) { m_partida = si; }

    // Where the answers about the session come from (the network game installs them): the local
    // player's id, a player's slot and the number of players out; and a unit's network slot (0-5 a
    // team place, 6 by the player number in its name, other values none).
    std::function<int32_t()> jugadorLocal;
    std::function<int32_t(int32_t)> indiceJugador;
    std::function<int32_t()> numFuera;
    // Whether the session flags a player (by id) as out of the game.
    std::function<bool(int32_t)> jugadorFuera;
    std::function<bool()> servidor;
    std::function<int32_t(const CBicho*)> ranuraRed;
    // The network game's players by their number nn in "13MPJUGnn13" names: the id of the entry.
    std::function<int32_t(int32_t)> idPorNumero;
    // The running mission's catalogue "BANDERAS_POR_EQUIPO"; -1 without a catalogue entry.
    std::function<int32_t()> banderasPorEquipo;

private:
    uint8_t m_red = 0, m_propiedad = 0, m_partida = 0;
    int32_t m_bandoLocal = -1;
    std::vector<int32_t> m_propietarios;
    bool m_hayPropietarios = false;
    std::vector<uint8_t> m_visitados;
    CEquipo m_equipos[NUM_EQUIPOS];
    CChusma m_chusmas[NUM_EQUIPOS];
    std::string m_semilla;
    std::vector<uint8_t> m_bloqueos;
    int32_t m_numEquipos = 0;
    int32_t m_ajustes[NUM_AJUSTES];
    int32_t m_resumen[MAX_JUGADORES];
    int32_t m_cuentas[5];
    bool m_resumenValido = false;
    int32_t m_resultado = -1;
    uint8_t m_eliminados[MAX_JUGADORES];
};

CPropietariosRed& GetPropietariosRed();

// The player number nn of a run-time unit named "13MPJUGnn13" (a counter may follow); -1 for a name of
// another form.
int32_t LeeNumeroJugadorRed(const char* nombre);
