// The game-wide tuning values of "DATA\PARGLOBAL.DAT": fixed sections read into fields, the radio
// message table and the open list of named, typed data looked up by name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

class CParametrosGlobales {
public:
    enum TipoDato { DATO_NINGUNO = -1, DATO_INT = 0, DATO_FLOAT = 1, DATO_STR = 2, DATO_BOOL = 3 };

    struct CDatoNombre {
        std::string nombre; // empty: the item was not a triple and no lookup finds it
        int32_t tipo = DATO_NINGUNO;
        int32_t valorInt = 0;
        float valorFloat = 0.0f;
        std::string valorTexto;
        uint8_t valorBool = 0;
    };

    struct CInfoRadio {
        uint32_t codigo = 0;
        int32_t valor = 0;
    };

    int Init();
    void Clear();
    int Load();
    void Free();

    // Index of the first datum of that name (any case), or -1. Callers keep the index they found.
    int32_t FindDato(const char* nombre) const;
    // Null for an index outside the list (a caller that found -1 gets null, never a stray entry).
    const CDatoNombre* GetDato(int32_t indice) const;
    int32_t GetNumDatos() const { return int32_t(m_datos.size()); }

    bool IsCargado() const { return m_bCargado; }
    int32_t GetTimerRolling() const { return m_timerLanzarRollingDemo; }
    const std::vector<CInfoRadio>& GetInfoRadio() const { return m_infoRadio; }

    // The fixed values, by their keys.
    int32_t m_ticksColchonRedLocal = 0;   // RED/TICKS_COLCHON_RED_LOCAL
    int32_t m_ticksColchonRedRemota = 0;  // RED/TICKS_COLCHON_RED_REMOTA
    uint8_t m_bEsquivarPeatones = 0;      // MOTOR_PEATON/ESQUIVAR_PEATONES
    uint8_t m_bTeatrillo = 0;             // COMPOR/TEATRILLO
    uint8_t m_bAlemanesEscanean = 0;      // COMPOR/ALEMANES_ESCANEAN
    uint8_t m_bArmaVirtual = 0;           // COMPOR/ARMA_VIRTUAL
    uint8_t m_bUniformeVirtual = 0;       // COMPOR/UNIFORME_VIRTUAL
    uint8_t m_bACubierto = 0;             // COMPOR/ACUBIERTO
    int32_t m_timerLanzarRollingDemo = 0; // GESTOR_APLICACION/TIMERLANZARROLLINGDEMO
    uint8_t m_bInterfazConsolas = 0;      // GESTOR_APLICACION/INTERFAZ_CONSOLAS
    int32_t m_pistolaTicksRecargando = 0; // TICKS_ARMAMENTO/...
    int32_t m_rifleTicksRecargando = 0;
    int32_t m_subfusilTicksRecargando = 0;
    int32_t m_pistolaTicksApuntar[3] = {}; // short, medium, long range
    int32_t m_rifleTicksApuntar[3] = {};
    uint8_t m_bScrollEnMargenes = 0; // VISORES/SCROLLENMARGENES

private:
    void LoadRadio(const CNodoEtiqueta* lista);
    void LoadDatos(const CNodoEtiqueta* lista);

    std::vector<CInfoRadio> m_infoRadio;
    std::vector<CDatoNombre> m_datos;
    bool m_bCargado = false;
};

extern CParametrosGlobales* g_pParametrosGlobales;
