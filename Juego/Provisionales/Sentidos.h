// Stand-ins of the three senses; the enemy-perception subsystem replaces them.
#pragma once

#include "Juego/Provisionales/ClaseProvisional.h"

#include <cstdint>

class CBicho;
class CNodoEtiqueta;

// The sight cone. Switched on and off by its unit; the stand-in sees nothing.
class VistaTriangular {
public:
    virtual ~VistaTriangular() = default;
    virtual int32_t Load(CNodoEtiqueta* /*nodo*/, CBicho* bicho) {
        m_pBicho = bicho;
        return 0;
    }
    virtual void Update() {}
    virtual void RecalculaCono() {}
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

    // The kinds of entity flags the sight looks for (the kind masks' interest test).
    uint64_t GetMascaraInteres() const { return m_mascaraInteres; }
    uint64_t m_mascaraInteres = ~uint64_t(0);

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
};

class Oido {
public:
    virtual ~Oido() = default;
    virtual void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    virtual void Update() {}
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
};

class Olfato {
public:
    virtual ~Olfato() = default;
    virtual void SetBicho(CBicho* bicho, float valor) {
        m_pBicho = bicho;
        m_valor = valor;
    }
    virtual void Update() {}
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

protected:
    CBicho* m_pBicho = nullptr;
    float m_valor = 0.0f;
    bool m_bActiva = false;
};

class CSector;

// A live noise of the noise manager: what enemy soldiers hear.
struct CRuido {
    int32_t tipo = 0;
    float radio = 0.0f;
    float pos[3] = {};
    CSector* sector = nullptr;
    int32_t escenario = -1;
    CBicho* fuente = nullptr;
    int32_t vida = 0; // ticks left; -1 never ends
    bool terminado = false;
};

// The noise manager's stand-in: a handful of kinds by four-character code (hearing radius and
// lifetime), the live noises, and their ageing. The perception subsystem brings the full table.
class CGestorRuidos {
public:
    static constexpr int MAX_TIPOS = 42;
    static constexpr int MAX_RUIDOS = 256;
    struct CTipoRuido {
        uint32_t codigo = 0;
        float radio = 0.0f;
        int32_t vida = 0;
    };

    ~CGestorRuidos() { Free(); }
    int32_t Init() {
        Free();
        SetTipo(0x4558504Cu /*EXPL*/, 1500.0f, 2);
        SetTipo(0x44495350u /*DISP*/, 1000.0f, 2);
        SetTipo(0x5041534Fu /*PASO*/, 150.0f, 1);
        SetTipo(0x414C524Du /*ALRM*/, 2000.0f, -1);
        return 0;
    }
    void Free() {
        for (int i = 0; i < m_numRuidos; ++i)
            delete m_ruidos[i];
        m_numRuidos = 0;
        m_numTipos = 0;
    }
    // -1 for an unknown code.
    int32_t FindTipo(uint32_t codigo) const {
        for (int i = 0; i < m_numTipos; ++i)
            if (m_tipos[i].codigo == codigo) return i;
        return -1;
    }
    const CTipoRuido* GetTipo(int32_t tipo) const {
        return tipo >= 0 && tipo < m_numTipos ? &m_tipos[tipo] : nullptr;
    }
    void SetRadioTipo(int32_t tipo, float radio) {
        if (tipo >= 0 && tipo < m_numTipos) m_tipos[tipo].radio = radio;
    }
    // Null when the manager is full.
    CRuido* AddRuido(int32_t tipo, float radio, const float* pos, CSector* sector, int32_t escenario,
                     CBicho* fuente, int32_t vida) {
        if (m_numRuidos >= MAX_RUIDOS) return nullptr;
        CRuido* r = new CRuido;
        r->tipo = tipo;
        r->radio = radio;
        for (int i = 0; i < 3; ++i)
            r->pos[i] = pos ? pos[i] : 0.0f;
        r->sector = sector;
        r->escenario = escenario;
        r->fuente = fuente;
        r->vida = vida;
        m_ruidos[m_numRuidos++] = r;
        return r;
    }
    bool Termina(const CRuido* ruido) {
        for (int i = 0; i < m_numRuidos; ++i)
            if (m_ruidos[i] == ruido) {
                m_ruidos[i]->terminado = true;
                return true;
            }
        return false;
    }
    // Ages the live noises and drops the ended ones.
    void Update() {
        int j = 0;
        for (int i = 0; i < m_numRuidos; ++i) {
            CRuido* r = m_ruidos[i];
            if (r->vida > 0) r->vida--;
            if (r->terminado || r->vida == 0)
                delete r;
            else
                m_ruidos[j++] = r;
        }
        m_numRuidos = j;
    }
    int32_t GetNumRuidos() const { return m_numRuidos; }
    const CRuido* GetRuido(int32_t i) const { return i >= 0 && i < m_numRuidos ? m_ruidos[i] : nullptr; }

private:
    void SetTipo(uint32_t codigo, float radio, int32_t vida) {
        if (m_numTipos < MAX_TIPOS) m_tipos[m_numTipos++] = {codigo, radio, vida};
    }
    CTipoRuido m_tipos[MAX_TIPOS];
    int32_t m_numTipos = 0;
    CRuido* m_ruidos[MAX_RUIDOS] = {};
    int32_t m_numRuidos = 0;
};
