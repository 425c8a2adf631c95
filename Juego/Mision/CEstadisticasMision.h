// A mission's statistics: its time, times its units were seen, saved games loaded, scenarios visited,
// knife blows, hits and damage, kills, points and capture flags per network player, and, in a
// single-player game, the alarms raised, the shots fired and the kills, which the score screen shows.
// In a network game it decides tick by tick whether a side has won and tells the players, and formats
// the kill messages. Every criterion grade is switched off: the score is 0 alone and 255 in a network
// game. Counters saturate instead of overflowing; a saved block that does not read whole, or holds
// values out of range, is refused.
#pragma once

#include "Juego/Contratos/EstadisticasMision.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class CFlujoGrabacion;

class CEstadisticasMision : public IEstadisticasMision {
public:
    static constexpr int32_t kJugadores = 12;
    static constexpr int32_t kBandos = 5;
    // The fixed part of the saved form, then the visit bytes, then the single-player counters.
    static constexpr size_t kTamFijo = 1506;
    static constexpr int32_t kMaxEscenarios = 1024;
    static constexpr int32_t kCriterios = 8;
    // In a single-player game every player's unit counts for this player slot.
    static constexpr int32_t kJugadorLocal = 0;

    // Resets and makes one unvisited byte per scenario (0 to kMaxEscenarios). Always 0.
    int32_t Load(int32_t numEscenarios);
    // The running mission's own: one unvisited byte per scenario of its world, unless the visits are
    // already there (a saved game's); and the timer link, set when its command interface has a
    // countdown, a run-time link made again after a saved game is read.
    void CreaVisitas(int32_t numEscenarios);
    void SetTemporizador(bool enlazado) { m_temporizador = enlazado; }
    bool IsTemporizadorEnlazado() const { return m_temporizador; }
    // The mission's elapsed ticks as the statistics count them: those its countdown has run, with the
    // timer link, else the mission's own.
    uint32_t GetTicksTranscurridos() const;
    void Reset();
    void Free();
    bool IsCargada() const { return m_cargada; }

    // The counted events.
    void AddVisto();
    void AddCargaPartida();
    void SetEscenarioVisitado(int32_t escenario);
    void AddDano(int32_t jugador, int32_t bandoAutor, int32_t bandoHerido, int32_t codigoCausa,
                 int32_t valor);
    // A network player's kill, counted by the dead unit's side and, when that side is an enemy, with its
    // points.
    void CuentaBaja(int32_t jugador, int32_t bandoMuerto, bool enemigo, int32_t puntos);
    // The kill the mission script credits to player slot `jugador` (its killer `asesino`, who takes the
    // credit): in a network game counted as above when the slot's side counts the dead unit's side an
    // enemy, and told to every player (text "MBMG"); alone, counted for the score screen.
    void AddBaja(int32_t jugador, CBicho* muerto, CBicho* asesino);
    void AddAlarma();
    void AddDisparo(int32_t jugador);

    // IEstadisticasMision: a hit counts for the player who owns its author in a network game; a shot
    // counts for the player's units (object kind 100).
    void OnImpacto(CBicho* herido, CBicho* autor, int32_t codigoCausa, int32_t valor) override;
    void OnDisparo(CBicho* tirador) override;
    void OnAlarma() override { AddAlarma(); }
    void OnVisto() override { AddVisto(); }
    // A visit is counted for a player's unit (object kind 100) that a network player owns.
    void OnCambioEscenario(CBicho* bicho, int32_t escenario) override;

    // Elapsed time of so many ticks (25 a second).
    static void GetTiempo(uint32_t ticks, int32_t* horas, int32_t* minutos, int32_t* segundos);
    int32_t GetVisto() const { return m_visto; }
    // The saved games loaded into this mission while the program runs: kept out of the saved form, so a
    // game loaded and saved again is the same bytes; the saved form's own count is added.
    int32_t GetCargasPartida() const;
    int32_t GetCuchilladas(int32_t jugador) const { return Valido(jugador) ? m_cuchilladas[jugador] : 0; }
    int32_t GetPuntosJugador(int32_t jugador) const { return Valido(jugador) ? m_puntos[jugador] : 0; }
    int32_t GetBanderasJugador(int32_t jugador) const { return Valido(jugador) ? m_banderas[jugador] : 0; }
    // The kills of a single-player game (of any side).
    int32_t GetBajasSolo() const { return m_bajasSolo; }
    int32_t GetBajas(int32_t jugador, int32_t bando) const;
    // Every kill of the player, of enemies or not.
    int32_t GetBajasTotales(int32_t jugador) const;
    int32_t GetAlarmas() const { return m_alarmas; }
    int32_t GetDisparos(int32_t jugador) const { return Valido(jugador) ? m_disparos[jugador] : 0; }
    int32_t GetNumEscenarios() const { return int32_t(m_visitas.size()); }
    int32_t GetEscenariosVisitados() const;
    bool IsCriteriosIncompletos() const { return m_criteriosIncompletos; }

    // Grading: each of the eight criteria has its switch, and every switch is off, so every grade is 0
    // (criterion 8 is the scenarios visited). The score is the weighted sum of the grades: 0 in a
    // single-player game; 255 in a network game or with criteria incomplete; 0 for a slot outside 0..11.
    uint8_t GetNota(int32_t criterio, int32_t jugador) const;
    uint8_t GetPuntuacion(int32_t jugador) const;

    // The network game's step, once a tick while a network game is set up and undecided: the recount
    // of every player's units, then the checks of the game's mode and victory kind; a result goes to
    // the ownership table and every player ("MCYR" .. "MCYD"), and a local player who lost every unit
    // is told ("MCLA"). `ticks` is the mission's elapsed time.
    void UpdateRed(uint32_t ticks);
    // A result is shown only once every machine has reached it (the session's mission end), so that no
    // machine leaves a game another one has not yet seen decided.
    bool IsResultadoPendiente() const { return m_resultadoPendiente; }
    // -1 while undecided; 0..3 the winning side; 4 a draw.
    int32_t GetResultadoRed() const { return m_resultadoRed; }
    int32_t GetTickFueraBando(int32_t bando) const { return ValidoBando(bando) ? m_ticksFueraBando[bando] : -1; }
    bool IsAvisoFueraMostrado() const { return m_avisoFueraMostrado; }
    // The kill message of a template: each placeholder (without regard to case) replaced by its text,
    // a '%' that starts none dropped; at most 999 characters.
    static std::u16string FormatMensaje(const char16_t* plantilla, const std::u16string& asesino,
                                        const std::u16string& muerto, const std::u16string& jugadorAsesino,
                                        const std::u16string& jugadorMuerto);
    // The kill message of two units, added to the network session's messages; nothing when either is
    // missing or no controllable unit, or without a template.
    void FormatMensajeBaja(CBicho* muerto, CBicho* asesino, const char16_t* plantilla);
    // A unit's name in the messages, by its controllable type; empty for other units.
    static std::u16string NombreUnidad(const CBicho* b);

    // The saved form; Read refuses (non-zero, the object unchanged) a block that is short, names more
    // scenarios than it holds or than kMaxEscenarios, or holds a negative counter or a bad visit byte.
    void Write(std::vector<uint8_t>& salida) const;
    int32_t Read(const uint8_t* datos, size_t tam, size_t* leidos = nullptr);
    // The saved form through a saved game's stream: written whole, or read a piece at a time (the
    // scenario count is checked before the visits are read) and then as Read takes it.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool operator==(const CEstadisticasMision& o) const;

private:
    static bool Valido(int32_t jugador) { return jugador >= 0 && jugador < kJugadores; }
    static bool ValidoBando(int32_t bando) { return bando >= 0 && bando < kBandos; }
    void RecuentoRed();
    int32_t CompruebaEliminacion(uint32_t ticks);
    int32_t CompruebaObjetivo(const int32_t (&porJugador)[kJugadores], int32_t objetivo) const;
    int32_t CompruebaTiempo(const int32_t (&porJugador)[kJugadores]) const;
    void AnunciaRed(int32_t resultado);
    void MuestraResultado();

    bool m_cargada = false;
    bool m_contando = true;
    int32_t m_visto = 0;
    int32_t m_cargas = 0;
    int32_t m_cuchilladas[kJugadores] = {};
    int32_t m_amordazados[kJugadores] = {};
    int32_t m_banderas[kJugadores] = {};
    int32_t m_puntos[kJugadores] = {};
    int32_t m_ticksFueraBando[kBandos] = {};
    int32_t m_sumasBando[kBandos] = {};
    bool m_avisoFueraMostrado = false;
    int32_t m_bajas[kJugadores][kBandos] = {};
    int32_t m_impactosPorHerido[kJugadores][kBandos] = {};
    int32_t m_impactosPorAutor[kJugadores][kBandos] = {};
    int32_t m_danoPorHerido[kJugadores][kBandos] = {};
    int32_t m_danoPorAutor[kJugadores][kBandos] = {};
    int32_t m_limites[6][2] = {};
    bool m_criteriosIncompletos = false;
    std::vector<uint8_t> m_visitas;
    int32_t m_alarmas = 0;
    int32_t m_disparos[kJugadores] = {};
    int32_t m_bajasSolo = 0;
    int32_t m_cargasSesion = 0;
    // The network recount and result: made anew every tick, never saved.
    int32_t m_unidadesBando[kBandos] = {}, m_fueraBando[kBandos] = {}, m_amordazadosBando[kBandos] = {};
    int32_t m_unidadesJugador[kJugadores] = {}, m_fueraJugador[kJugadores] = {},
            m_amordazadosJugador[kJugadores] = {};
    int32_t m_resultadoRed = -1;
    bool m_avisoFueraPendiente = false;
    // A result waits to be shown until every machine has reached it: the session's end is asked once.
    bool m_resultadoPendiente = false, m_finRedPedido = false;
    bool m_temporizador = false;
};

// The running mission's statistics, null when none runs.
extern CEstadisticasMision* g_pEstadisticasMision;
