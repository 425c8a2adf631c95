// The mission's prepared destructions, each run once when its event code arrives: the logical one (what
// stands in the destroyed places is hurt, their sectors stop being walkable), the graphic one (blocks of
// a 3D scene on and off) and the destruction scripts, small timelines of those and of explosions,
// scenery destruction states and mission events.
#pragma once

#include "Juego/Destrozos/CDetectorExplosion.h"
#include "Juego/Destrozos/CGestorBombardeos.h"

#include "utils/CAleatorio.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CMundo;
class CNodoEtiqueta;
class CSector;

// Four characters packed with the first in the top byte; a shorter text packs its zeros.
uint32_t CodigoDestrozo(const char* texto);

class CGestorDestrozosLogicos {
public:
    struct CDestrozo {
        uint32_t codigo = 0;
        std::vector<int32_t> escenarios;
        std::vector<CSector*> sectores;
        std::vector<CBicho*> puertas;
        // The facades it makes unusable, by their ids (the world's facades are read after this).
        std::vector<int32_t> fachadas;
    };
    // Reads "DESTROZOS_LOGICOS"; names that match nothing are skipped, an item whose code is shorter
    // than four characters is dropped. Always 0.
    int32_t Load(const CNodoEtiqueta* nodo, CMundo& mundo);
    // Runs the first pending destruction of the code and forgets it; false when none has it.
    bool Activa(uint32_t codigo, CMundo& mundo);
    void Free();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, CMundo& mundo);
    const std::vector<CDestrozo>& GetDestrozos() const { return m_destrozos; }

private:
    std::vector<CDestrozo> m_destrozos;
};

class CGestorDestrozosGraficos {
public:
    struct CDestrozo {
        uint32_t codigo = 0;
        int32_t descripcion = -1;
        std::vector<std::string> activar, desactivar;
    };
    int32_t Load(const CNodoEtiqueta* nodo, CMundo& mundo);
    bool Activa(uint32_t codigo, CMundo& mundo);
    void Free() { m_destrozos.clear(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    const std::vector<CDestrozo>& GetDestrozos() const { return m_destrozos; }

private:
    std::vector<CDestrozo> m_destrozos;
};

class CGestorScriptsDestruccion {
public:
    enum TipoEvento : int32_t {
        DESTRUCCION_LOGICA = 0,
        DESTRUCCION_GRAFICA = 1,
        DESTRUCCION_MAPA = 2,
        SUSTITUCION_YUV = 3,
        CREA_EXPLOSION = 4,
        LANZA_EVENTO_INTENDENCIA = 5,
        FIJAR_CAMARA = 6,
    };
    struct CEvento {
        int32_t tipo = 0, tick = 0, fin = 0;
        int32_t escenario = -1, codigo = 0, numero = -1;
        uint8_t activar = 0;
        float pos[3] = {};
        uint8_t conSonido = 0;
        CSector* sector = nullptr;
        float puntoCamara[3] = {};
        int32_t indiceCamara = 0;
        float zoom = 1.0f;
        uint8_t dramatica = 0, secundaria = 0, iniciada = 0, tembleque = 0;
    };
    struct CScript {
        uint32_t codigo = 0;
        int32_t contador = 0;
        uint8_t activo = 0, terminado = 0;
        std::vector<CEvento> eventos;
    };

    // Reads "SCRIPTS_EVENTOS_DESTRUCCION". 1, naming it on the trace channel, for an event that names a
    // scenario or a scenery destruction state the mission does not have: a script that would silently do
    // nothing is a data fault found at load, not in play.
    int32_t Load(const CNodoEtiqueta* nodo, CMundo& mundo);
    // Starts (or restarts from counter 0) every script of the code.
    void Activa(uint32_t codigo);
    void Update(CMundo& mundo);
    void Free();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    const std::vector<CScript>& GetScripts() const { return m_scripts; }
    const std::array<int32_t, 256>& GetTablaTemblor() const { return m_temblor; }
    uint8_t IsCargado() const { return m_cargado; }

private:
    void Ejecuta(CEvento& ev, CMundo& mundo);

    uint8_t m_cargado = 0;
    CAleatorio m_azar;
    int32_t m_reservado = 0;
    int32_t m_camarasEnCurso = 0;
    int32_t m_vistaDramatica = -1;
    std::vector<CScript> m_scripts;
    std::array<int32_t, 256> m_temblor = {};
};

// The world's three destruction managers, and its bombardments when the mission has them.
struct CDestrozosMundo {
    CGestorDestrozosLogicos logicos;
    CGestorDestrozosGraficos graficos;
    CGestorScriptsDestruccion scripts;
    std::unique_ptr<CGestorBombardeos> bombardeos;
    CDetectoresExplosion detectores;
    void Free() {
        detectores.Free();
        logicos.Free();
        graficos.Free();
        scripts.Free();
        bombardeos.reset();
    }
    // A presence word, then the bombardments' records; reading makes the manager the save holds.
    int32_t SerializeBombardeos(int32_t bEscribe, CFlujoGrabacion* flujo);
};
