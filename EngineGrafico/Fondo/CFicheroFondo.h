// One registered background file ("FCDE"): its header, info block, colour tables and level directory,
// read whole at registration, and the reads of single tiles afterwards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "EngineGrafico/Fondo/CRejillaTeselas.h"
#include "EngineGrafico/Fondo/CTablasColorMosaico.h"

class CCurvasColor;

constexpr uint32_t BYTES_CABECERA_FCDE = 77;
constexpr uint32_t BYTES_INFO_FCDE = 36;
constexpr uint32_t MAX_VISTAS_FCDE = 5;
constexpr uint32_t MAX_NIVELES_FCDE = 10;
constexpr uint32_t NUM_CAMARAS_FCDE = 8;
// A level grid never takes more tiles than this (a 16384 x 16384 picture at full scale).
constexpr uint64_t MAX_TESELAS_NIVEL = 65536;

class CFicheroFondo {
public:
    CFicheroFondo() = default;
    ~CFicheroFondo() { Free(); }
    CFicheroFondo(const CFicheroFondo&) = delete;
    CFicheroFondo& operator=(const CFicheroFondo&) = delete;

    // 0 when the file was read; otherwise non-zero, a line naming the file on the trace channel, and
    // nothing kept.
    int Load(int32_t clave, const char* nombre, const CCurvasColor* curvas);
    // The same from bytes in memory (tiles are then read from them too); `nombre` names it in traces.
    int LoadMemoria(int32_t clave, const uint8_t* datos, size_t tamano, const char* nombre,
                    const CCurvasColor* curvas);
    void Free();
    // Bytes read into destino (at most longitud; a read past the end of the file stops there).
    uint32_t ReadTesela(uint32_t offset, uint32_t longitud, uint8_t* destino);

    int32_t m_clave = 0;
    std::string m_nombre;
    uint8_t m_cabecera[BYTES_CABECERA_FCDE] = {};
    uint32_t m_info[9] = {};
    float m_profundidadCerca[4] = {}, m_profundidadLejos[4] = {};
    CDirectorioMosaico m_directorio;
    CTablasColorMosaico m_colores;
    uint64_t m_tamano = 0;

private:
    template <class Lector> int Lee(Lector& lector, const CCurvasColor* curvas);

    FILE* m_fichero = nullptr;
    const uint8_t* m_memoria = nullptr;
};
