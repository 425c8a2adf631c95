// Stand-ins of the three senses and the noise manager; the enemy-perception subsystem replaces them.
#pragma once

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/SentidosBicho.h"

#include <cstdint>

// The stand-in sees nothing.
class VistaTriangularProvisional : public VistaTriangular {
public:
    int32_t Load(CNodoEtiqueta* /*nodo*/, CBicho* bicho) override {
        m_pBicho = bicho;
        return 0;
    }
    void Update() override {}
    void RecalculaCono() override {}
};

class OidoProvisional : public Oido {
public:
    void SetBicho(CBicho* bicho) override { m_pBicho = bicho; }
    void Update() override {}
};

class OlfatoProvisional : public Olfato {
public:
    void SetBicho(CBicho* bicho, float valor) override {
        m_pBicho = bicho;
        m_valor = valor;
    }
    void Update() override {}
};

// A handful of kinds by four-character code (hearing radius and lifetime), the live noises, and their
// ageing. The perception subsystem brings the full table.
class CGestorRuidos : public IGestorRuidos {
public:
    static constexpr int MAX_TIPOS = 42;
    static constexpr int MAX_RUIDOS = 256;

    ~CGestorRuidos() override { Free(); }
    int32_t Init() override {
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
    int32_t FindTipo(uint32_t codigo) const override {
        for (int i = 0; i < m_numTipos; ++i)
            if (m_tipos[i].codigo == codigo) return i;
        return -1;
    }
    const CTipoRuido* GetTipo(int32_t tipo) const override {
        return tipo >= 0 && tipo < m_numTipos ? &m_tipos[tipo] : nullptr;
    }
    void SetRadioTipo(int32_t tipo, float radio) override {
        if (tipo >= 0 && tipo < m_numTipos) m_tipos[tipo].radio = radio;
    }
    CRuido* AddRuido(int32_t tipo, float radio, const float* pos, CSector* sector, int32_t escenario,
                     CBicho* fuente, int32_t vida) override {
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
    bool Termina(const CRuido* ruido) override {
        for (int i = 0; i < m_numRuidos; ++i)
            if (m_ruidos[i] == ruido) {
                m_ruidos[i]->terminado = true;
                return true;
            }
        return false;
    }
    void Update() override {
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
    int32_t GetNumRuidos() const override { return m_numRuidos; }
    const CRuido* GetRuido(int32_t i) const override {
        return i >= 0 && i < m_numRuidos ? m_ruidos[i] : nullptr;
    }

private:
    void SetTipo(uint32_t codigo, float radio, int32_t vida) {
        if (m_numTipos < MAX_TIPOS) m_tipos[m_numTipos++] = {codigo, radio, vida};
    }
    CTipoRuido m_tipos[MAX_TIPOS];
    int32_t m_numTipos = 0;
    CRuido* m_ruidos[MAX_RUIDOS] = {};
    int32_t m_numRuidos = 0;
};
