// The base of the graphic pieces a drawable holds (3D models, sprites, sight cones, markers): the
// drawable and the renderer drive every piece only through these operations.
#pragma once

#include <cstdint>

class CProyeccion;
class CSector;
class CSuperficieDibujo;

// A screen rectangle in whole pixels.
struct CRectPantalla {
    int32_t x, y, ancho, alto;
};
// The empty rectangle: unions start from it.
constexpr CRectPantalla RECT_VACIO = {INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
// The union of two rectangles: the smaller corner, sizes from the larger far edges.
CRectPantalla UneRect(const CRectPantalla& a, const CRectPantalla& b);

// The view record handed down to the pieces' update.
struct CVistaDibujo {
    int32_t flag = 0;
};

constexpr int NUM_CAMARAS_DIBUJO = 8;
extern const float g_vectorCeroGrafico[3];

class CObjetoGrafico {
public:
    CObjetoGrafico() { Init(); }
    virtual ~CObjetoGrafico() { m_flags = 0; }
    virtual void Free() { m_flags = 0; }
    virtual void Prepare() {}
    virtual bool Release() { return true; }
    virtual bool SetModoOn(int32_t, int32_t) { return true; }
    virtual bool SetModoOff(int32_t, int32_t) { return true; }
    virtual void SetVisible(bool) {}
    virtual void OnAttachPass() {}
    virtual void OnDetachPass() {}
    virtual void SetAlfa(int32_t alfa) {
        m_flags |= 0x2;
        m_alfa = alfa;
    }
    virtual void QuitaAlfa() { m_flags &= ~0x2u; }
    // Each kind computes its per-camera rectangles and state for the frame.
    virtual void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                        const CVistaDibujo* vista, int32_t pase) = 0;
    // The main rectangle when it is valid (1..512 wide, at least 1 high).
    virtual bool GetRect(CRectPantalla* rect, int32_t camara) const;
    // The draw rectangle when the piece is initialised and it is wider than 0.
    virtual bool GetRectDibujo(CRectPantalla* rect, int32_t camara) const;
    virtual void GetRectSinComprobar(CRectPantalla* rect, int32_t camara) const { *rect = m_rect[camara]; }
    virtual bool PrepareDispositivo(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                                    void*, int32_t, int32_t) {
        return false;
    }
    virtual bool PrepareDispositivo2(CSuperficieDibujo*, int32_t, const CProyeccion*) { return false; }
    virtual void DrawSoftware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                              const CVistaDibujo* vista, const CRectPantalla* recorte, void* mascara) = 0;
    virtual void DrawHardware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*, void*) {}
    virtual void AddRenderList(CSuperficieDibujo*, int32_t, const CProyeccion*) {}
    virtual void DrawExtra(CSuperficieDibujo*, int32_t, const CProyeccion*, int32_t) {}
    virtual void SetModoDrawable(uint8_t) {}

    // Fields to defaults, initialised, kind 0.
    void Init();

    uint32_t m_flags;
    int32_t m_alfa;
    int32_t m_escenario;
    int32_t m_modoDibujo;
    int32_t m_tipo; // 2 sight cone, 4 3D model, 6 sprite
    float m_vectorRender[3];
    CSector* m_pSector;
    float m_tinte[3];
    uint8_t m_bOculto, m_reservado, m_bColorForzado;
    CRectPantalla m_rect[NUM_CAMARAS_DIBUJO];
    CRectPantalla m_rectDibujo[NUM_CAMARAS_DIBUJO];
    void* m_pResalte;
    uint8_t m_byteTipos;
};
