// Authored step routes: the steps a walker works through (go to a point, wait, raise an event and
// the rest by kind), the route with its end rule, the cursor that walks it, and the bank of routes one
// owner reads from its "RUTAS" list with a default route.
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;
class CRutaPasos;

// One member's pose of a customary-pose step: where he stands (its scenario kept, so that a saved game
// finds the sector again), his heading, the two idle animations and the chance of the second.
struct CPoseRuta {
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t escenario = -1;
    uint32_t angulo = 0;
    int32_t animacion1 = -1;
    int32_t animacion2 = -1;
    float porcentaje2 = 0.0f;
};

// One step and the values of its kind: go to a point (1), wait (6), face a heading (7), go through a
// transfer (8), raise an event (11), switch route (12), repeat a pose (13), smoke (14), the customary
// poses at a point (15), take a walk variation (16), a squad's poses (17) and its walking variations (18).
struct CPasoRuta {
    enum : int32_t {
        NINGUNO = 0,
        IR_A_PUNTO = 1,
        ESPERAR = 6,
        ENCARARSE = 7,
        IR_A_TRANSFER = 8,
        LANZAR_TRIGGER = 11,
        ENLAZAR_CON_RUTA = 12,
        POSE_REPETIDA = 13,
        FUMAR = 14,
        POSE_COSTUMBRISTA = 15,
        PON_VARIACION_ANDAR = 16,
        POSE_PUNTUAL = 17,
        CAMBIO_MODO_ANDAR_ESCUADRA = 18,
        NUM_TIPOS = 19
    };
    int32_t tipo = NINGUNO;
    int32_t modo = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t escenario = -1;
    float velocidad = 0.0f;
    int32_t tiempo = -1;
    uint32_t evento = 0;
    uint8_t retroactivo = 0;
    uint32_t trigger = 0;
    uint32_t angulo = 0;
    // The transfers used going forward and going back, by name; found in the world when walked.
    char nombreIda[32] = {};
    char nombreVuelta[32] = {};
    char ruta[32] = {};
    int32_t animacion = -1;
    int32_t repeticiones = 0;
    int32_t tiempoFumando = 100;
    int32_t variacion = 0;
    // One pose per squad slot: its animation (catalogue index, -1 unknown) and the ticks before it.
    std::vector<int32_t> animaciones;
    std::vector<int32_t> retardos;
    // One walk variation per member in formation.
    std::vector<int32_t> variaciones;
    // One pose per member of the column, in column order.
    std::vector<CPoseRuta> poses;
};

// The transfer a transfer step goes through walked in that direction (+1 forward: "IDA"; else
// "VUELTA"); null when the world holds no entity of that name.
CBicho* TransferDelPaso(const CPasoRuta& paso, int32_t sentido);

// A point step's sector (the customary-pose step's point and its poses' too); a step read from a saved
// game holds only its scenario until a walker first needs the sector, which is then found under the
// point and kept in the step.
CSector* SectorDelPaso(CPasoRuta& paso);

// Where a walker stands on a route: the step index (-1 before the first), the direction and the laps.
struct CCursorRuta {
    CRutaPasos* ruta = nullptr;
    int32_t paso = -1;
    int32_t sentido = 1;
    int32_t iteracion = 0;
    // 0 moved on; 1 wrapped to the first step; 2 end of an exit route; 3 stopped at the end; 4 the
    // lap count reached. A cursor without a route reports 3.
    int32_t Step();
};

class CRutaPasos {
public:
    enum Tipo : int32_t { PINGPONG = 0, LOOP, JUMP, EXIT, STOPPED, TOTAL_STOPPED };
    // 0 on success; a route without steps, with a step that names no kind, or whose steps are all of
    // kind 0 fails.
    int32_t Load(const CNodoEtiqueta* nodo);
    int32_t StepCursor(CCursorRuta& cursor) const;
    // The step under the cursor; null before the first or past the last. A walker that holds the route
    // writable gets the step writable too: a point step's sector is filled in on first use.
    const CPasoRuta* GetPaso(const CCursorRuta& cursor) const;
    CPasoRuta* GetPaso(const CCursorRuta& cursor);
    void Invierte(CCursorRuta& cursor) const;
    int32_t GetNumPasos() const { return int32_t(m_pasos.size()); }
    const char* GetNombre() const { return m_nombre; }
    // The route's fields and its steps (the kinds' values a walker here reads); 1 on a damaged record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    std::vector<CPasoRuta> m_pasos;
    int32_t m_tipo = PINGPONG;
    float m_velocidad = 1.5f;
    char m_nombre[32] = {};
    uint8_t m_esCodigo = 0;
    uint32_t m_codigo = 0;
    int32_t m_iteraciones = 0;
    char m_rutaAlFinal[32] = {};

private:
    void ExpandePingPong();
};

class CBancoRutas {
public:
    // Reads "RUTA_POR_DEFECTO" and the routes of "RUTAS" and puts the cursor before the first step of
    // the default route; 1 without a node, without routes or when a route fails (then no route stays).
    int32_t Load(const CNodoEtiqueta* nodo, CCursorRuta* cursor);
    void Clear();
    // Also ends the cursor's stay on a route outside the bank.
    void GetCursorPorDefecto(CCursorRuta* cursor);
    // Put a cursor on another route of the bank: by exact name, by the current route's
    // "RUTA_AL_FINAL", by four-character code or by index. A cursor already on that route keeps its
    // step, direction and laps. 0 when found; 1 leaves the cursor as it was.
    int32_t SetCursorRutaNombre(const char* nombre, CCursorRuta* cursor);
    int32_t SetCursorRutaAlFinal(CCursorRuta* cursor);
    int32_t SetCursorRutaCodigo(uint32_t codigo, CCursorRuta* cursor);
    int32_t SetCursorRutaIndice(int32_t indice, CCursorRuta* cursor);
    // A route of the mission script's list, always taken from its first step.
    void SetCursorRutaExterna(CRutaPasos* ruta, CCursorRuta* cursor);
    bool IsExterna() const { return m_externa != 0; }
    void Invierte(CCursorRuta& cursor) const {
        if (cursor.ruta) cursor.ruta->Invierte(cursor);
    }
    int32_t GetNumRutas() const { return int32_t(m_rutas.size()); }
    CRutaPasos* GetPorDefecto() const { return m_porDefecto; }
    // The routes (a saved game rebuilds its entities from the save alone), then the default route by
    // name (32 bytes). A failed read leaves the bank empty.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // A route of the bank by name (32 bytes, a 0 first byte for none); reading picks the last route of
    // that name, case aside. A name the bank lacks is looked up in the mission script's routes, so a
    // cursor that was on one of them comes back there (and the bank is marked as pointing outside).
    int32_t SerializeRefRuta(int32_t bEscribe, CFlujoGrabacion* flujo, CRutaPasos** ruta);

private:
    CRutaPasos* BuscaUltima(const char* nombre);
    std::vector<CRutaPasos> m_rutas;
    void Apunta(CRutaPasos* ruta, CCursorRuta* cursor);
    CRutaPasos* m_porDefecto = nullptr;
    uint8_t m_cargado = 0;
    uint8_t m_externa = 0;
};
