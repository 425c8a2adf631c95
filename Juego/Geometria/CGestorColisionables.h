// The world's collision pass. Once a tick, after the units moved, it sorts the world's collidable
// units, puts the moving ones into their scenario's unit grid, where the tick's neighbour searches
// find them, and runs the contact passes: creatures against creatures and hittable walls, recently
// placed entities against what they touch, entities against the creatures of the cells they cover,
// wall sections against creatures, the sections' steps, the ropes that trip and the push-out cylinders.
#pragma once

#include "utils/Contenedores/CArrayPunteros.h"
#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CArrayEscenarios;
class CCuerda;

// A keyed stretch of wall or fence owned by an entity. Active sections take a step every tick.
class CSeccionColisionable {
public:
    virtual ~CSeccionColisionable() = default;
    virtual void Step() {}

    int32_t id = 0;
    int32_t escenario = -1;
    uint8_t activa = 0;
    float a[3] = {};
    float b[3] = {};
    float altura = 0.0f;
    int32_t reservado = 0;
    CBicho* dueno = nullptr;
};

// A cylinder that pushes the entities inside it out of it.
struct CCilindroEmpuje {
    int32_t escenario = 0;
    float centro[3] = {};
    float radio = 0.0f;
    float altura = 0.0f;
};

// A wall the creatures may touch: its base from a to b and its height over the base.
struct CParedContacto {
    float a[3] = {};
    float b[3] = {};
    float altura = 0.0f;
    int32_t escenario = 0;
};

// What the passes need of the world besides its collidable units. The defaults stand for a world
// with no filter, walls, sections or cylinders.
class CEntornoColisionables {
public:
    virtual ~CEntornoColisionables() = default;
    // A byte per scenario (non-zero: its contacts are handled this tick); null: every scenario.
    virtual const uint8_t* GetFiltro(int32_t* num) {
        *num = 0;
        return nullptr;
    }
    // A new search stamp of the world for one pass, and the end of that pass.
    virtual int32_t EmpiezaBusqueda() { return ++m_marca; }
    virtual void TerminaBusqueda() {}
    virtual int32_t GetNumParedes() { return 0; }
    virtual bool GetPared(int32_t /*i*/, CParedContacto* /*pared*/) { return false; }
    // A creature touches the wall.
    virtual void TocaPared(int32_t /*i*/, CBicho* /*bicho*/) {}
    virtual int32_t GetNumSecciones() { return 0; }
    virtual CSeccionColisionable* GetSeccion(int32_t /*i*/) { return nullptr; }
    virtual int32_t GetNumCuerdas() { return 0; }
    virtual CCuerda* GetCuerda(int32_t /*i*/) { return nullptr; }
    virtual int32_t GetNumCilindros() { return 0; }
    virtual const CCilindroEmpuje* GetCilindro(int32_t /*i*/) { return nullptr; }

private:
    int32_t m_marca = 0x40000000;
};

class CGestorColisionables {
public:
    // Collision kind of units on foot ("PEATON"): the only ones the grid holds as moving.
    static constexpr int32_t TIPO_COLISION_PEATON = 4;
    // Collision kind of volumes that units walk through ("ATRAVESABLE").
    static constexpr int32_t TIPO_COLISION_ATRAVESABLE = 7;
    // Unit messages: a contact (to both sides), a contact with a wall section (to its owner), and
    // the order to step out to a point (three floats).
    static constexpr int32_t MSG_CONTACTO = 38;
    static constexpr int32_t MSG_CONTACTO_SECCION = 39;
    static constexpr int32_t MSG_APARTATE = 158;
    // Two creatures closer than this, with a free line between them, touch.
    static constexpr float DISTANCIA_CONTACTO = 24.0f;
    // Kind of the entity whose wall sections also touch the recently placed entities.
    static constexpr int32_t TIPO_MINA_SUBMARINA = 38;

    CGestorColisionables();
    CGestorColisionables(const CGestorColisionables&) = delete;
    CGestorColisionables& operator=(const CGestorColisionables&) = delete;

    // Room for a mission's units; 0 on success.
    int32_t Init();
    bool IsInicializado() const { return m_bInicializado != 0; }
    // The tick's passes over the world's collidable units; without an environment every scenario
    // counts and there are no walls, sections or cylinders.
    void Update(const CLista<CBicho*>& colisionables, const CArrayEscenarios* escenarios,
                CEntornoColisionables* entorno = nullptr);

    // What the last pass collected: units on foot with an engine, units that moved or turned since
    // the pass before, and the rest.
    const CArrayPunteros<CBicho>& GetMoviles() const { return m_moviles; }
    const CArrayPunteros<CBicho>& GetMarcados() const { return m_marcados; }
    const CArrayPunteros<CBicho>& GetOtros() const { return m_otros; }

private:
    void Recolecta(const CLista<CBicho*>& colisionables, const CArrayEscenarios* escenarios);
    bool Activo(int32_t escenario) const;
    void PasadaCriaturas(const CArrayEscenarios* escenarios);
    void PasadaMarcados();
    void PasadaCeldas(const CArrayEscenarios* escenarios);
    void PasadaParedes();
    void PasadaSecciones();
    void PasadaCuerdas();
    void PasadaCilindros();
    void ContactoCeldas(CBicho* o, const CArrayEscenarios* escenarios);

    uint8_t m_bInicializado = 0;
    CArrayPunteros<CBicho> m_moviles;
    CArrayPunteros<CBicho> m_marcados;
    CArrayPunteros<CBicho> m_otros;
    // The tick's environment and filter while the passes run.
    CEntornoColisionables* m_entorno = nullptr;
    const uint8_t* m_filtro = nullptr;
    int32_t m_numFiltro = 0;
    int32_t m_marca = 0;
};
