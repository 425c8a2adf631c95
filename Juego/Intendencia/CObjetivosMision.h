// The player's information items of a mission (objectives, secondary objectives, hints, infos) with
// their visible and achieved flags, the events that change them, and named sequences of actions.
#pragma once

#include "Juego/Contratos/EscuchasEventos.h"
#include "Juego/Intendencia/UtilesGuion.h"

#include <cstdint>
#include <vector>

class CNodoEtiqueta;
class CGestorZonasMapa;

// The map zones the script shows, each with its zone kind.
class CZonasVisibles {
public:
    struct CPar {
        int32_t zona = -1;
        int32_t tipo = 0;
    };
    void Add(int32_t zona, int32_t tipo) { m_pares.push_back({zona, tipo}); }
    void Remove(int32_t zona);
    void Clear() { m_pares.clear(); }
    const std::vector<CPar>& GetPares() const { return m_pares; }
    int32_t Serialize(CCursorGrabacion& c);

private:
    std::vector<CPar> m_pares;
};

class CObjetivosMision {
public:
    enum { TIPO_PISTA = 0, TIPO_OBJETIVO = 1, TIPO_OBJETIVO_SEC = 2, TIPO_ZONA = 3 };
    enum {
        ACC_OCULTAR_TODO = 0,
        ACC_CONSEGUIDO = 1,
        ACC_NO_CONSEGUIDO = 2,
        ACC_VISUALIZAR = 3,
        ACC_OCULTAR = 4,
        ACC_VIS_ZONA = 5,
        ACC_OCULTAR_ZONA = 6
    };
    struct CInfoJugador {
        int32_t tipo = -1;
        uint8_t visible = 0;
        uint8_t conseguido = 0;
        char nombre[32] = {};
    };
    struct CFilaEventosInfo {
        int32_t info = -1;
        uint32_t eventoVisible = 0, eventoInvisible = 0, eventoConseguido = 0, eventoPendiente = 0;
    };
    struct CAccionInfo {
        int32_t tipo = -1;
        int32_t info = -1;
        int32_t zona = -1;
        int32_t claseZona = 0;
    };
    struct CSecuenciaInfo {
        char nombre[32] = {};
        int32_t evento = -1;
        uint8_t soloUnaVez = 1;
        uint8_t ejecutada = 0;
        std::vector<CAccionInfo> acciones;
    };

    // The map zones name the zones of VIS_ZONA/OCULTAR_ZONA; the displayed list takes their effect.
    void SetZonas(const CGestorZonasMapa* zonas, CZonasVisibles* visibles) {
        m_pZonas = zonas;
        m_pVisibles = visibles;
    }
    // 0 on success; non-zero when a list's last item or the last sequence failed.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // Heard for every event of a mission; without sequences or rows that wait for events it costs no call.
    void OnEvento(uint32_t codigo) {
        if (HayEsperas()) OnEventoFilas(codigo);
    }
    // Whether a sequence or a row waits for events.
    bool HayEsperas() const { return !m_secuencias.empty() || !m_filas.empty(); }
    void AddEscuchas(CCodigosEscuchados& escuchas) const;
    void RunSecuencia(int32_t indice);
    void RunSecuenciaPorNombre(const char* nombre);
    void ApplyAccion(int32_t tipo, int32_t info);
    int32_t FindInfo(const char* nombre) const;
    static int32_t FindAccion(const char* nombre);
    static int32_t FindTipoInfo(const char* nombre);
    static const char* GetNombreTipoInfo(int32_t indice);
    static const char* GetNombreAccion(int32_t indice);
    int32_t GetNumObjetivosSec() const;
    int32_t GetNumObjetivosSecConseguidos() const;
    int32_t GetNumInfos() const { return int32_t(m_infos.size()); }
    const CInfoJugador* GetInfo(int32_t i) const {
        return i >= 0 && i < GetNumInfos() ? &m_infos[size_t(i)] : nullptr;
    }
    // Shows the visible items on the trace channel, the way the interface will show them.
    void TrazaVisibles() const;
    int32_t Serialize(CCursorGrabacion& c);

private:
    void OnEventoFilas(uint32_t codigo);
    int32_t LoadItem(const CNodoEtiqueta* item, int32_t tipo, bool conTipo);
    int32_t LoadLista(const CNodoEtiqueta* lista, int32_t tipo, bool conTipo);
    int32_t LoadSecuencia(const CNodoEtiqueta* nodo, CSecuenciaInfo& s);
    void Cambia(int32_t info, int32_t accion);

    bool m_cargado = false;
    std::vector<CInfoJugador> m_infos;
    std::vector<CSecuenciaInfo> m_secuencias;
    std::vector<CFilaEventosInfo> m_filas;
    const CGestorZonasMapa* m_pZonas = nullptr;
    CZonasVisibles* m_pVisibles = nullptr;
};
