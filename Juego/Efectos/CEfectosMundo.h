// The world's effects: its blasts in progress, which hurt what they reach, and the objects it steps
// every frame (fireballs) until they finish.
#pragma once

#include "Juego/Contratos/ObjetoEfimero.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Efectos/CExplosionMundo.h"
#include "Juego/Efectos/CGestorMangueras.h"
#include "Juego/Efectos/CMarcasEstado.h"
#include "Juego/Efectos/CObjetoHumo.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CMundo;
class CNodoEtiqueta;
class CServiciosMundo;
class CSector;

class CEfectosMundo {
public:
    static constexpr int32_t MAX_EXPLOSIONES = 10000, MAX_ESPECIALES = 10000;

    // A blast of the kind at the point with its source; null when it cannot be filed. The grenade takes
    // its reach from the difficulty radii (both above 0) instead of its table row.
    CExplosionMundo* AddExplosion(const float* pos, CSector* sector, int32_t tipo, CBicho* fuente,
                                  float radioNormal, float radioDificil);
    void AddObjetoActivo(std::unique_ptr<CObjetoTemporal> objeto);
    // The short-lived objects (splashes), shown only and never saved: stepped each tick, deleted once
    // finished. 1 for none.
    int32_t AddObjetoEfimero(IObjetoEfimero* objeto);
    void UpdateObjetosEfimeros();
    int32_t GetNumObjetosEfimeros() const { return int32_t(m_efimeros.size()); }

    // One step of every blast: the finished ones go, the others act on the units of the collision list.
    void UpdateExplosiones(CMundo& mundo);
    void UpdateObjetosActivos();
    // The status icons over the world's units.
    void UpdateMarcas(CMundo& mundo) { m_marcas.Update(mundo); }
    CMarcasEstado& GetMarcas() { return m_marcas; }
    // A smoke cloud in the list of special objects; the result of its creation (1: nothing was added).
    int32_t CreaHumo(int32_t escenario, const float* pos, int32_t tamPool, int32_t enfriamiento,
                     uint8_t sustractivo, int32_t cuentaAtras, const float* velocidad);
    // A smoke can's trail (pool / life particles a tick for the countdown, drifting at the speed when given)
    // in the list of special objects; 1 when nothing was added.
    int32_t CreaHumoBote(int32_t escenario, const float* pos, int32_t tamPool, int32_t enfriamiento,
                         uint8_t sustractivo, int32_t vida, int32_t cuentaAtras, const float* velocidad);
    // One item of the world's "CHUMINADAS" list when its kind is an effect object ("CHIMENEA", "HUMO_GAS",
    // "ARPON", "FUEGO", "PEGABLE_Y_DESAPARECIBLE"), its
    // scenario named through the world when there is one: -1 for a kind that is not an effect's (the
    // map's animations), 0 when made, 1 when its data does not load or the list is full.
    int32_t LoadChuminada(const char* tipo, const CNodoEtiqueta* datos, CServiciosMundo* mundo);
    // Appends a special object made elsewhere (the map's animations); 1 when the list is full.
    int32_t AddObjetoEspecial(std::unique_ptr<CObjetoEspecial> objeto);
    // The number the next special object takes.
    int32_t NuevoIdEspecial() { return m_siguienteId++; }
    // Each special object's step; the finished ones are deleted at once.
    void UpdateAnims2D();
    int32_t GetNumEspeciales() const { return int32_t(m_especiales.size()); }
    const std::vector<std::unique_ptr<CObjetoEspecial>>& GetEspeciales() const { return m_especiales; }
    // The mission's fixed hoses ("PARTICULAS").
    CGestorMangueras& GetMangueras() { return m_mangueras; }
    // A unit leaving the world is forgotten by every blast.
    void Olvida(const CBicho* bicho);
    void Free();

    int32_t GetNumExplosiones() const { return int32_t(m_explosiones.size() + m_nuevas.size()); }
    const std::vector<std::unique_ptr<CExplosionMundo>>& GetExplosiones() const { return m_explosiones; }
    int32_t GetNumObjetosActivos() const { return int32_t(m_activos.size()); }

    // The blasts as a count and each one's record; reading replaces them. 0, or 1 on a bad record.
    int32_t SerializeExplosiones(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The next special object's number, the count, and per object its kind and its record.
    int32_t SerializeEspeciales(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    CGestorMangueras m_mangueras;
    std::vector<std::unique_ptr<CExplosionMundo>> m_explosiones;
    // Blasts raised while the list is walked (a unit hurt by one setting off another) join after the walk.
    std::vector<std::unique_ptr<CExplosionMundo>> m_nuevas;
    std::vector<std::unique_ptr<CObjetoTemporal>> m_activos;
    std::vector<std::unique_ptr<IObjetoEfimero>> m_efimeros;
    std::vector<std::unique_ptr<CObjetoEspecial>> m_especiales;
    CMarcasEstado m_marcas;
    // Numbers the special objects; each smoke cloud seeds its generator from its own number.
    int32_t m_siguienteId = 0;
    bool m_recorriendo = false;
};
