// The world's small list managers: perception groups, per-scenario noise flags, per-scenario kind
// masks and the trails. All are indexed by scenario index, which is also the description index.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CBicho;
class CSector;
class IGestorRuidos;
class CGestorDescEscenarios;
class CContadorNombres;
class CFlujoGrabacion;

// The key of a perception group (72 bytes in the saved game).
struct CClavePercepcion {
    int32_t tipo = 0; // 1 or 2; 0 an empty group
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t tick = 0;
    CBicho* bicho = nullptr;
    int32_t palabra = 0;
    uint8_t detalle[40] = {};
};

class CGruposPercepcion {
public:
    enum Estado : int32_t { NUEVO = 0, ELEGIDO = 1, NO_ELEGIDO = 2 };
    struct CMiembro {
        CBicho* bicho = nullptr;
        uint8_t valor = 0;
        int32_t estado = NUEVO;
    };
    struct CGrupo {
        CClavePercepcion clave;
        CMiembro* miembros = nullptr;
        int32_t capacidad = 0;
        int32_t numHuecos = 0;
        int32_t numMiembros = 0;
        int32_t limite = 0;
    };

    ~CGruposPercepcion() { Free(); }
    void Init();
    // False when nothing could be filed (no memory).
    bool AddMiembro(CBicho* bicho, uint8_t valor, const CClavePercepcion& clave, int32_t limite,
                    int32_t* grupo, int32_t* hueco);
    int32_t GetEstado(int32_t grupo, int32_t hueco, CClavePercepcion* clave) const;
    void RemoveMiembro(int32_t grupo, int32_t hueco);
    void Update();
    void Free();
    int32_t GetNumGrupos() const { return m_num; }
    const CGrupo* GetGrupo(int32_t i) const { return i >= 0 && i < m_num ? m_grupos[i] : nullptr; }
    // Built byte; then the group count and per group its key, slots, member count and limit. Reading
    // replaces the groups; 0, or 1 on a short or bad record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    static bool Crece(CGrupo& g);
    uint8_t m_inicializado = 0;
    CGrupo** m_grupos = nullptr;
    int32_t m_num = 0;
    int32_t m_capacidad = 0;
};

class CRuidoEscenarios {
public:
    ~CRuidoEscenarios() { Free(); }
    int32_t Init(int32_t n);
    void Update(const IGestorRuidos* ruidos);
    bool HayRuido(CBicho* bicho, CBicho** tomado = nullptr) const;
    // Saved form: built byte; then the byte count, a presence word and the bytes. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    uint8_t GetFlag(int32_t escenario) const {
        return m_flags && escenario >= 0 && escenario < m_num ? m_flags[escenario] : 0;
    }
    void Free();

private:
    uint8_t m_inicializado = 0;
    uint8_t* m_flags = nullptr;
    int32_t m_num = 0;
};

class CMascarasEscenario {
public:
    ~CMascarasEscenario() { Free(); }
    int32_t Init(int32_t n);
    void Update(CLista<CBicho*>& visibles, const CGestorDescEscenarios* descripciones);
    bool HayInteres(const CBicho* bicho) const;
    bool HayInteresOVisible(const CBicho* bicho) const;
    // Saved form: built byte; then the scenario count, the masks and the shown bytes, each array
    // after a presence word. 0 on success.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    uint64_t GetMascara(int32_t escenario) const {
        return m_mascaras && escenario >= 0 && escenario < m_num ? m_mascaras[escenario] : 0;
    }
    void Free();

private:
    uint8_t m_inicializado = 0;
    uint64_t* m_mascaras = nullptr;
    uint8_t* m_visibles = nullptr;
    int32_t m_num = 0;
};

// A named trail that lives a number of ticks.
class CRastro {
public:
    virtual ~CRastro() = default;
    virtual void Clear() { valido = 0; }
    virtual void Step() {
        if (vida != 0 && vida != -1) vida--;
    }
    uint8_t valido = 0;
    char nombre[35] = {};
    int32_t vida = 0;
    int32_t valoresMotor[2] = {};
    float pos[3] = {};
    CSector* sector = nullptr;
    CBicho* bicho = nullptr;
};

class CGestorRastros {
public:
    ~CGestorRastros() { Free(); }
    void Init() { m_inicializado = 1; }
    void Update();
    bool AddRastro(CBicho* bicho, int32_t vida, CContadorNombres* contador);
    CRastro* FindRastro(const char* nombre) const;
    void Free();
    uint32_t GetNumActivos() const { return m_activos.GetNumElementos(); }
    uint32_t GetNumPendientes() const { return m_pendientes.GetNumElementos(); }
    // Built byte; then the active trails and the pending ones, each list as a count and its records.
    // Reading replaces both; 0, or 1 at the first bad record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    uint8_t m_inicializado = 0;
    CLista<CRastro*> m_activos;
    CLista<CRastro*> m_pendientes;
};

// The 64-bit flag set of an entity that the kind masks collect (its first two flag words).
uint64_t GetFlags64(const CBicho* bicho);
// The squared distance between two entities: 1e8 when either lies in no sector or they are in
// different scenarios.
float GetDistancia2Puntos(const CBicho* a, const float* pos, const CSector* sector);
