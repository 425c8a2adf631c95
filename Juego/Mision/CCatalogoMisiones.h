// Every mission the program knows, read once at start-up from DATA\MISIONES\MISIONES.DAT (and an
// extra catalogue file when the install names one).
#pragma once

#include "Juego/Objetos/Bandos.h"

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

constexpr int MAX_BANDERAS = 50;

enum TipoMision : int32_t {
    TM_SINGLE_PRINCIPAL = 0,
    TM_SINGLE_TUTORIAL = 1,
    TM_MULTI = 2,
    TM_DESCONOCIDO = -1,
};

enum RelacionBando : int32_t { RB_AMIGO = 0, RB_ENEMIGO = 1, RB_NEUTRAL = 2, RB_OTRA = 3 };

struct CPosicionInicialMP {
    float x = 0, y = 0, z = 0;
    char escenario[32] = {};
};

struct CMisionCatalogo {
    int32_t id = 0;
    std::string mis;
    std::string dir;
    std::string nombre; // "NOMBRE", else the folder: the name the menus find a mission by
    std::string video; // empty: no intro video
    bool tieneRolling = false;
    std::string rolling;
    std::string ficheroProgreso;
    uint32_t codigoTitulo = 0;
    std::u16string titulo;
    bool tieneSubtitulo = false;
    std::u16string subtitulo;
    std::vector<std::string> aliados;
    bool tieneEnemigos = false;
    std::vector<std::string> enemigos;
    int32_t tipo = TM_DESCONOCIDO;
    bool avisoCompleta = true;
    bool disponible = false;
    int32_t relacion[NUM_BANDOS][NUM_BANDOS] = {};
    int32_t siguiente = -1;
    bool siempreVisible[NUM_BANDOS] = {};
    int32_t banderas = 0;
    int32_t banderasPorEquipo = 0;
    int32_t creditosChusmas = 25;
    CPosicionInicialMP posiciones[4];

    const char* GetVideo() const { return video.empty() ? nullptr : video.c_str(); }
    const char* GetRolling() const { return tieneRolling ? rolling.c_str() : nullptr; }
};

class CCatalogoMisiones {
public:
    CCatalogoMisiones() = default;
    CCatalogoMisiones(const CCatalogoMisiones&) = delete;
    CCatalogoMisiones& operator=(const CCatalogoMisiones&) = delete;
    ~CCatalogoMisiones() { Free(); }

    int Load();
    int LoadCabecera(const char* fichero);
    void Free();

    const CMisionCatalogo* FindMision(int32_t id) const;
    const CMisionCatalogo* GetMisionPorIndice(int n) const;
    const CMisionCatalogo* GetTutorialPorIndice(int n) const;
    int32_t GetNumTutoriales() const;
    int32_t GetNumMisiones() const { return int32_t(m_misiones.size()); }
    int32_t GetIndice(const char* mis, const char* dir) const;
    int32_t GetIndiceMis(const char* mis) const;
    // The list index of the mission of that name (any case), -1 when none.
    int32_t GetIndiceMision(const char* nombre) const;
    const char* GetRolling(int32_t id) const;
    const CMisionCatalogo* GetSiguiente(int32_t id) const;
    bool IsPrincipal(int32_t id) const;
    bool IsTutorial(int32_t id) const;
    int32_t ActualizaDisponibles();
    static void LoadRelacionBandos(CMisionCatalogo& mision, const CNodoEtiqueta* cabecera);

    bool IsInicializado() const { return m_bInicializado; }
    const char16_t* GetTextoTipo(int tipo) const;

private:
    bool m_bInicializado = false;
    std::vector<CMisionCatalogo> m_misiones;
    char16_t m_textosTipo[3][32] = {};
};

// The catalogue in use: the application sets it when it takes the catalogue over.
extern CCatalogoMisiones* g_pCatalogoMisiones;
