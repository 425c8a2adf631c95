// A track's memory of who went through it lately: each unit with the side it was heading to and the
// ticks since it was last noted, and the points on each side that a follower walks.
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
class CSector;

struct CPasoPista {
    CBicho* bicho = nullptr;
    int32_t edad = 0;
    int32_t lado = 0; // 0 front, 1 behind
};

struct CPuntoPista {
    float pos[3] = {};
    CSector* sector = nullptr;
};

class CRegistroPista {
public:
    static constexpr int32_t EDAD_MAXIMA = 75;
    enum : int32_t { DELANTE = 0, DETRAS = 1 };

    // The track's line, from its start point to its end point (x, y).
    void SetLinea(const float* inicio, const float* fin);
    void AddPunto(int32_t lado, const CPuntoPista& punto);
    void Free();

    // The side a creature heading with this facing goes toward.
    int32_t GetLado(uint32_t angulo) const;
    // Notes the creature with the side it heads to; a side without points is never noted, and drops an
    // entry the creature had.
    void Registrar(CBicho* bicho);
    // One tick: entries of age 75 go, the others grow one older.
    void Envejecer();
    const CPasoPista* FindPaso(const CBicho* bicho) const;
    int32_t GetNumPuntos(int32_t lado) const;
    const CPuntoPista* GetPunto(int32_t lado, int32_t i) const;
    bool IsVacio() const { return m_pasos.empty(); }

private:
    const std::vector<CPuntoPista>* Puntos(int32_t lado) const;

    float m_inicio[2] = {};
    float m_fin[2] = {};
    std::vector<CPuntoPista> m_delante;
    std::vector<CPuntoPista> m_detras;
    std::vector<CPasoPista> m_pasos;
};
