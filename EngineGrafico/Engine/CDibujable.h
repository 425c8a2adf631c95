// A drawable: one drawn thing in a layer of a graphic scenario, with a base outline standing for its
// footprint and height, the graphic pieces that draw it and one projected part per camera.
#pragma once

#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "EngineGrafico/Escenario/CParteDibujable.h"
#include "EngineGrafico/Render/CRegistroOclusion.h"

#include <cstdint>

class CFlujoGrabacion;
class CProyeccion;
class CSector;
class CTinte;

// The bar a drawable can show above itself (health, progress): a maximum, a value, where it sits and
// whether it has a black outline.
struct CBarraDibujable {
    uint8_t bMostrada = 0;
    int32_t maximo = 0, valor = 0;
    uint8_t bOffset = 0;
    float offset[3] = {};
    uint8_t bMarco = 0;

    void Set(int32_t max, int32_t val) {
        bMostrada = 1;
        maximo = max;
        valor = val;
    }
    void Clear() { bMostrada = 0; }
    void SetOffset(const float* o) {
        bOffset = 1;
        for (int k = 0; k < 3; ++k)
            offset[k] = o[k];
    }
    void SetMarco(uint8_t marco) { bMarco = marco; }
};

// The footprint and height of a drawable: a cylinder, or a polygon under a plane.
class CContornoBase {
public:
    static constexpr uint32_t TIPO_NINGUNO = 0, TIPO_CILINDRO = 1, TIPO_POLIGONO = 2, INCLINADO = 0x10;
    // Order bits of the kind word: always drawn in front of / behind what it overlaps.
    static constexpr uint32_t SIEMPRE_DELANTE = 0x100, SIEMPRE_DETRAS = 0x200;

    CContornoBase() = default;
    ~CContornoBase() { Free(); }
    CContornoBase(const CContornoBase&) = delete;
    CContornoBase& operator=(const CContornoBase&) = delete;

    void SetCilindro(float radio, float altura);
    // n zeroed points (kept when the count is the same), with a plane when given; 1 when out of memory.
    int32_t SetPuntos(uint32_t n, const float* plano);
    void SetAltura(float h);
    void SetPlano(float a, float b, float c, float d);
    // 0, or the old kind when it was not a polygon.
    int32_t Free();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The part of this outline at a position and angle for one camera; 0 when a part was made, 1
    // when the outline is empty, misses the clip rectangle or (polygon) its plane has d > 0.0001.
    int32_t Proyecta(CParteDibujable* parte, const float* pos, int32_t angulo, const CContextoCamara& camara,
                     const CRectPantalla* recorte, const CRectPantalla* fijo) const;
    void SetOrden(uint32_t bits) { m_tipo = (m_tipo & ~(SIEMPRE_DELANTE | SIEMPRE_DETRAS)) | bits; }

    uint32_t GetTipo() const { return m_tipo & 0xF; }
    uint32_t GetTipoCompleto() const { return m_tipo; }
    float GetRadio() const { return m_radio; }
    float GetAlturaCilindro() const { return m_altura; }
    uint32_t GetNumPuntos() const { return m_numPuntos; }
    float* GetPuntos() const { return m_pPuntos; }
    const float* GetPlano() const { return m_plano; }
    // The height of a polygon's horizontal plane.
    float GetAlturaPoligono() const { return -m_plano[3]; }

private:
    uint32_t m_tipo = TIPO_NINGUNO;
    float m_radio = 0.0f, m_altura = 0.0f;
    uint32_t m_numPuntos = 0;
    float* m_pPuntos = nullptr; // (x, y) pairs
    float m_plano[4] = {};
};

class CDibujable {
public:
    static constexpr uint32_t FL_INICIALIZADO = 0x1, FL_OCULTO = 0x2, FL_PRIMER_PASE = 0x8, FL_APILADO = 0x10;
    static constexpr int32_t CAPA_NINGUNA = 6;

    CDibujable() = default;
    ~CDibujable() { Free(); }
    CDibujable(const CDibujable&) = delete;
    CDibujable& operator=(const CDibujable&) = delete;

    int32_t Init();
    void Free();
    // A fresh array of n empty slots, the old pieces deleted; non-zero when out of memory.
    int32_t SetNumElementos(uint32_t n);
    // The drawable owns the piece; callers keep i below the count.
    void SetElemento(CObjetoGrafico* objeto, uint32_t i);
    CObjetoGrafico* GetElemento(uint32_t i) const { return m_pObjetos[i]; }
    uint32_t GetNumElementos() const { return m_numObjetos; }
    // 0 when the camera's part is not empty and overlaps the clip rectangle, else 1.
    int32_t CalculaParte(int32_t camara, const CContextoCamara& contexto, const CRectPantalla& recorte);
    // The same through a plain camera transform.
    int32_t CalculaParte(int32_t camara, const CProyeccion* proyeccion, const CRectPantalla& recorte);
    CParteDibujable* GetParte(int32_t camara) const {
        return camara >= 0 && camara < NUM_CAMARAS_DIBUJO ? m_partes[camara] : nullptr;
    }
    bool GetRectObjetos(CRectPantalla* rect, int32_t camara) const;
    void Update(int32_t camara, const CProyeccion* proyeccion, const CVistaDibujo* vista, int32_t pase);
    void OnAttachPass();
    void OnDetachPass();
    void Prepare();
    void Release();
    void SetVisible(bool visible);
    bool SetModoDibujo(bool activo);
    // The mode handed to the pieces: tag and mode byte, forced to 0 while the mode is disabled.
    int32_t GetModoDibujo() const;

    uint32_t m_flags = 0;
    int32_t m_sello = 0;
    int32_t m_angulo = 0;
    float m_pos[3] = {};
    float m_posDibujo[3] = {};
    float m_tinte[3] = {};
    float m_vectorRender[3] = {};
    CSector* m_pSector = nullptr;
    int32_t m_escenario = 0, m_etiqueta = 0;
    uint8_t m_modoA = 0, m_bModoActivo = 1;
    int32_t m_objetoExcluido = -1;
    uint8_t m_byteDueno = 0;
    int32_t m_palabraDueno = 0;
    int32_t m_capa = CAPA_NINGUNA;
    int32_t m_anguloDibujo = 0;
    int32_t m_palabraDueno2 = 0;
    // Where the projected drawn position falls inside the screen box: the anchor computation's pair and
    // the camera ramp's pair.
    int32_t m_anclaje[2] = {}, m_anclajeCamara[2] = {};
    // The occlusion mode bytes the anchor computation left for this drawable, for its second pass.
    uint8_t m_modosOclusion[3] = {};
    // 0 the full device occlusion set-up, 1 the simple one, other values none; the record it prepares.
    uint8_t m_tipoOclusion = 0;
    CRegistroOclusion m_registro;
    CContornoBase m_contorno;
    uint32_t m_mascaraVisibles = 0;
    uint32_t m_mascaraActualizadas = 0;
    int16_t m_valorDueno = -1;
    int32_t m_bCono = 0;
    uint8_t m_bMarca = 0, m_bCacheable = 0;
    float m_escala = 1.0f;
    uint8_t m_bVisible = 1;
    // The owner entity (opaque here) and its kind byte: kind 2 draws its bar at the base height.
    void* m_pDueno = nullptr;
    uint8_t m_tipoDueno = 0;
    CBarraDibujable m_barra;
    // The glow state, owned; null without one.
    CTinte* m_pTinte = nullptr;

private:
    CObjetoGrafico** m_pObjetos = nullptr;
    uint32_t m_numObjetos = 0;
    CParteDibujable* m_partes[NUM_CAMARAS_DIBUJO] = {};
};
