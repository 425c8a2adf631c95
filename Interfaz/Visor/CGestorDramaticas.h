// Decides what the dramatic window shows: requests filed by the game's parts, each with an id its
// requester removes it by, kept in a queue whose first request the window follows frame by frame. When
// the request is about the unit the player controls, the mission goes into direct control so the
// dramatic window takes the mouse.
#pragma once

#include "Interfaz/Visor/CPeticionDramatica.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Contratos/VistasScript.h"

#include <cstdint>
#include <list>

class CVisorMundo;
class CFlujoGrabacion;

class CGestorDramaticas : public IVistasDramaticas, public IVistasScript {
public:
    // The zooms of a unit's view at a map object and of a creature seen from behind.
    static constexpr float ZOOM_OBJETO = 2.9f, ZOOM_BICHO = 1.0f;
    static constexpr int32_t MARCO_DRAMATICA = 3;

    CGestorDramaticas(CVisorMundo* visor, IEntornoDramaticas* entorno) : m_visor(visor), m_entorno(entorno) {}

    int32_t Init();
    void Free();
    void Reset();
    bool IsInicializado() const { return m_bInicializado; }

    int32_t AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo = nullptr, int32_t rumbo = 0,
                     int32_t altura = 0) override;
    int32_t AddVistaPosicion(CBicho* bicho, int32_t tipo, const float punto[3], CSector* sector);
    // camara: x, y, z, its sector, the scenario, rotation, tilt and zoom.
    int32_t AddVistaCamara(CBicho* bicho, const CPeticionDramatica& camara, int32_t tipo,
                           bool sinPropietario);
    void RemoveVista(int32_t id) override;
    // A soldier's script: whether a world view shows the creature, and a camera view from a place.
    bool IsBichoVisible(const CBicho* bicho) const override;
    int32_t AddVistaDesde(CBicho* bicho, const float punto[3], CSector* sector, int32_t escenario, uint32_t giro,
                          uint32_t inclinacion, float zoom) override;
    void PonerDelante(CBicho* bicho, int32_t tipo);
    bool HayVistas() const { return !m_cola.empty(); }
    void VaciarVistas() { m_cola.clear(); }

    void Update();
    // The saved block ("GEST"); 0 on success. A failed read leaves the manager freed.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    const CPeticionDramatica& GetMostrada() const { return m_mostrada; }
    const CPeticionDramatica& GetAnterior() const { return m_anterior; }
    const std::list<CPeticionDramatica>& GetCola() const { return m_cola; }
    bool IsVentanaMostrada() const { return m_bVentana; }
    bool IsControlDirecto() const { return m_bControlDirecto; }
    int32_t GetSiguienteId() const { return m_siguienteId; }
    void SetEntorno(IEntornoDramaticas* entorno) { m_entorno = entorno; }

private:
    bool Admite(const CBicho* bicho, bool siempre) const;
    void QuitarDuplicadas(const CPeticionDramatica& nueva);
    void Quita(std::list<CPeticionDramatica>::iterator it);
    void Encola(const CPeticionDramatica& p, bool alFinal);
    bool IsDelActivo(const CPeticionDramatica& p) const;
    void SoltarControl();
    void Oculta();
    void ShowVistaObjeto();
    void ShowVistaBicho();
    void ShowVistaCamara();
    void ShowVistaEntidad();
    void Muestra(const CCamaraDramatica& c, float zoom, float elevacion);
    int32_t SerializePeticion(int32_t bEscribe, CPeticionDramatica* p, CFlujoGrabacion* flujo);

    CVisorMundo* m_visor;
    IEntornoDramaticas* m_entorno;
    bool m_bInicializado = false;
    CPeticionDramatica m_mostrada, m_anterior;
    std::list<CPeticionDramatica> m_cola;
    int32_t m_recorriendo = 0;
    bool m_bVentana = false;
    int32_t m_siguienteId = 0;
    bool m_bControlDirecto = false;
};
