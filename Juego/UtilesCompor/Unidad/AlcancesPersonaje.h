// How far each weapon class reaches in the hands of each character, with the one column that
// replaces them all in a network game; and the two-word link to a unit or a placed object.
#pragma once

#include <cstdint>

class CBicho;
class CObjetoVolumen;

// Character numbers; every unit that is no player character carries OTRO.
enum NumeroPersonaje : int32_t {
    PJ_TURVANO = 0,
    PJ_ARTIFICIERO,
    PJ_RATERO,
    PJ_CONDUCTOR,
    PJ_FRANCOTIRADOR,
    PJ_LANCHERO,
    PJ_ESPIA,
    PJ_CHUSMA,
    PJ_OTRO,
    NUM_PERSONAJES
};

// Rows of the range table.
enum FilaAlcance : int32_t {
    ALC_ARPON = 0,
    ALC_PISTOLA,
    ALC_METRALLETA,
    ALC_BAZOOKA,
    ALC_RIFLE_FRANCO,
    ALC_RIFLE_CORTO,
    ALC_GRANADA,
    ALC_LANZAR_OBJETO,
    ALC_TANQUE,
    ALC_CANON1,
    ALC_CANON2,
    ALC_CANON3,
    ALC_AMETRALLADORA,
    ALC_AMETRALLADORA_ELEVADA,
    ALC_AMETRALLADORA_LIBRE,
    ALC_CUCHILLO,
    ALC_LANZAR_LARGO,
    ALC_METRALLON,
    ALC_SUBFUSIL,
    NUM_FILAS_ALCANCE
};
constexpr int32_t NUM_COLUMNAS_ALCANCE = NUM_PERSONAJES + 1;
constexpr int32_t COLUMNA_ALCANCE_RED = NUM_PERSONAJES;

// The range of a row for a character, or the network column while a network game runs; 0 for a
// row or character outside the table.
float GetAlcance(int32_t fila, int32_t personaje);
// The same with the network game given.
float GetAlcanceTabla(int32_t fila, int32_t personaje, bool red);

inline float GetAlcanceArpon(int32_t p) {
    return GetAlcance(ALC_ARPON, p);
}
inline float GetAlcancePistola(int32_t p) {
    return GetAlcance(ALC_PISTOLA, p);
}
inline float GetAlcanceMetralleta(int32_t p) {
    return GetAlcance(ALC_METRALLETA, p);
}
inline float GetAlcanceBazooka(int32_t p) {
    return GetAlcance(ALC_BAZOOKA, p);
}
inline float GetAlcanceRifleFranco(int32_t p) {
    return GetAlcance(ALC_RIFLE_FRANCO, p);
}
inline float GetAlcanceRifleCorto(int32_t p) {
    return GetAlcance(ALC_RIFLE_CORTO, p);
}
inline float GetAlcanceGranada(int32_t p) {
    return GetAlcance(ALC_GRANADA, p);
}
inline float GetAlcanceTanque(int32_t p) {
    return GetAlcance(ALC_TANQUE, p);
}
inline float GetAlcanceCanon1(int32_t p) {
    return GetAlcance(ALC_CANON1, p);
}
inline float GetAlcanceCanon2(int32_t p) {
    return GetAlcance(ALC_CANON2, p);
}
inline float GetAlcanceCanon3(int32_t p) {
    return GetAlcance(ALC_CANON3, p);
}
inline float GetAlcanceAmetralladora(int32_t p) {
    return GetAlcance(ALC_AMETRALLADORA, p);
}
inline float GetAlcanceAmetralladoraElevada(int32_t p) {
    return GetAlcance(ALC_AMETRALLADORA_ELEVADA, p);
}
inline float GetAlcanceAmetralladoraLibre(int32_t p) {
    return GetAlcance(ALC_AMETRALLADORA_LIBRE, p);
}
inline float GetAlcanceMetrallon(int32_t p) {
    return GetAlcance(ALC_METRALLON, p);
}
inline float GetAlcanceSubfusil(int32_t p) {
    return GetAlcance(ALC_SUBFUSIL, p);
}

// A link to a unit or to a placed object; at most one is set.
class CEnlaceBicho {
public:
    void Clear() { m_pBicho = nullptr, m_pObjeto = nullptr; }
    void SetBicho(CBicho* bicho) { m_pBicho = bicho, m_pObjeto = nullptr; }
    void SetObjeto(CObjetoVolumen* objeto) { m_pObjeto = objeto, m_pBicho = nullptr; }
    bool IsUsado() const { return m_pBicho || m_pObjeto; }
    bool IsSet() const { return m_pBicho != nullptr; }
    bool IsObjeto() const { return m_pObjeto != nullptr; }
    CBicho* GetBicho() const { return m_pBicho; }
    CObjetoVolumen* GetDato() const { return m_pObjeto; }

private:
    CBicho* m_pBicho = nullptr;
    CObjetoVolumen* m_pObjeto = nullptr;
};
