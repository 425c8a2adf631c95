// The patrol follower: walks a soldier along the routes of its route bank, using the soldier's
// movement manager for every leg. Until the route banks exist it holds no route: it loads its tuning,
// keeps its place in the saved games and answers that it has nothing to walk.
#pragma once

#include <cstdint>

class CBicho;
class CGestorMovimiento;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;

class CSeguidorPatrulla {
public:
    // State 2 takes no update; 4 has no usable route.
    static constexpr int32_t ESTADO_SIN_UPDATE = 2;
    static constexpr int32_t ESTADO_SIN_RUTA = 4;

    // The "PATRULLAJE" node; 0 on success.
    int32_t Load(const CNodoEtiqueta* nodo);
    void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    void SetGestor(CGestorMovimiento* gestor) { m_pGestor = gestor; }
    void Start();
    // Stops the manager's program and remembers where the unit stood.
    void Stop();
    void Update() {}
    // Points the cursor at a route; 0 when it is usable.
    int32_t SetRuta(void* ruta);
    int32_t SetRutaBicho(CBicho* bicho);
    int32_t SetRutaIndice(int32_t indice);
    bool HayRutas() const { return false; }
    void SetParams(int32_t a, int32_t b) {
        m_ajuste[0] = a;
        m_ajuste[1] = b;
    }
    int32_t GetEstado() const { return m_estado; }
    bool IsIniciado() const { return m_bIniciado != 0; }

    // The follower's layout: initialised byte, "PATR", route bank, state and tuning, unit, cursor,
    // further state, resume place, "PATR". A failed load clears the follower.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Clear();

    uint8_t m_bIniciado = 0;
    int32_t m_estado = ESTADO_SIN_RUTA;
    int32_t m_ajuste[2] = {75, 6};
    CBicho* m_pBicho = nullptr;
    CGestorMovimiento* m_pGestor = nullptr;
    int32_t m_cursor[3] = {-1, 0, 0};
    int32_t m_estadoLeg[3] = {};
    float m_lugarReanudar[3] = {};
    CSector* m_sectorReanudar = nullptr;
    int32_t m_espera = 0;
    uint8_t m_bVolviendo = 0;
    int32_t m_indiceRuta = -1;
    int32_t m_contador = 0;
};
