// A group's own script: its orders (waits, launches and ends of member scripts, events, interrupts,
// flags, views, explosions), the jumps and returns it runs itself, and its saved state.
#pragma once

#include "Juego/Intendencia/Grupos/CCondicionGrupo.h"
#include "Juego/Intendencia/Grupos/CCriterioSeleccion.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CCursorGrabacion;
class GrupoScript;
class CSector;

class ScriptDeGrupo {
public:
    enum Tipo : int32_t {
        GOTO = 0, GOSUB = 1, ETIQUETA = 2, COMENTARIO = 3, RETURN = 4, ESPERAR_TIEMPO = 5, ESPERAR_INFINITO = 6,
        ESPERAR_CONDICION = 7, LANZAR_SCRIPT = 8, FINALIZAR_SCRIPT = 9, LANZAR_EVENTO = 10, ON_GOTO = 11,
        ON_GOSUB = 12, FIN = 13, BREAKPOINT = 14, GLOG = 15, ACTIVA_FLAGS = 16, DESACTIVA_FLAGS = 17,
        ENGANCHA_VISOR_EN_BICHO = 18, CENTRA_VISOR_EN_POS = 19, DESENGANCHA_VISOR = 20, SET_FORMATO_VISORES = 21,
        SET_ZOOM_VISOR = 22, SET_NEXT_CAMARA_VISOR = 23, SET_PREV_CAMARA_VISOR = 24, SET_FLAG_INTENDENCIA = 25,
        NOTIFICA_APLICACION = 26, ELIMINA_ON_GOTOGOSUB = 27, INSERTA_EXPLOSION = 28, CIERRE = 29
    };
    static constexpr int32_t MAX_PILA = 10;

    struct COrden {
        int32_t tipo = CIERRE;
        char nombre[32] = {}; // label, text, flag or event
        int32_t destino = -1;
        uint8_t persistente = 0;
        std::unique_ptr<CCondicionGrupo> condicion;
        int32_t ticks = 0;
        int32_t script = -1;
        uint8_t usarCriterioScript = 0, aTodaCosta = 0;
        std::unique_ptr<CCriterioSeleccion> criterio;
        uint32_t codigo = 0; // event code, flag bits
        int32_t numero = 0;  // view, layout
        float zoom = 0.0f;
        float pos[3] = {};
        CSector* sector = nullptr;
        char bicho[32] = {};
    };

    // 0 on success; on failure GetErrorCarga() names what is missing.
    int32_t Load(GrupoScript* grupo, const CNodoEtiqueta* nodo);
    void Free() { m_ordenes.clear(); }
    int32_t Ejecuta(int32_t indice);
    int32_t Continua(int32_t indice);
    int32_t Resolve();
    int32_t DisparaOnGosub(int32_t indice, int32_t actual);
    const COrden* GetOrden(int32_t i) const {
        return i >= 0 && i < int32_t(m_ordenes.size()) ? &m_ordenes[size_t(i)] : nullptr;
    }
    int32_t GetNumOrdenes() const { return int32_t(m_ordenes.size()); }
    int32_t GetContadorDisparos() const { return m_contadorDisparos; }
    int32_t GetNumPila() const { return m_numPila; }
    // The 56-byte state block.
    void Serialize(CCursorGrabacion& c);

private:
    void OrdenVisor(const COrden& o) const;

    bool m_cargado = false;
    int32_t m_contadorDisparos = 0;
    int32_t m_pila[MAX_PILA] = {};
    int32_t m_numPila = 0;
    std::vector<COrden> m_ordenes;
    GrupoScript* m_grupo = nullptr;
};
