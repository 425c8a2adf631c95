// The tile view of a picture scenario's background as the renderer drives it: the interface the renderer
// draws and queries, and its form over the streamed background tiles (one CMosaicoFondo per view).
#pragma once

#include <cstdint>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"

class CFuenteMosaico;
class CSuperficieDibujo;

class IVistaMosaico {
public:
    virtual ~IVistaMosaico() = default;
    // Per frame: view size, picture set, camera, zoom and framing position; refresco redraws every tile.
    virtual void Prepara(int32_t ancho, int32_t alto, int32_t conjunto, int32_t camara, float zoom,
                         const float* posicion, bool refresco) = 0;
    // Draws the picture with its corner at (x, y) of the surface and tells the drawn size.
    virtual void Draw(CSuperficieDibujo* s, int32_t x, int32_t y, bool conFondo, int32_t* ancho,
                      int32_t* alto) = 0;

    // Depth of the background under a level pixel and of a height on a level row, 0..255 (0: nothing).
    virtual int32_t GetValorMascara(int32_t x, int32_t y) {
        (void)x;
        (void)y;
        return 0;
    }
    virtual int32_t GetValorAltura(float altura, int32_t fila) const {
        (void)altura;
        (void)fila;
        return 0;
    }
    // Heights of both layers along a row span (either output may be null); false while tiles are missing.
    virtual bool GetAlturasFila(int32_t x, int32_t y, float paso, int32_t cuenta, uint16_t* capa1,
                                uint16_t* capa2) {
        (void)x, (void)y, (void)paso, (void)cuenta, (void)capa1, (void)capa2;
        return false;
    }
    // The picture scale (level pixels per picture pixel) and the display scale (screen pixels per level
    // pixel).
    virtual float GetEscalaImagen() const { return 1.0f; }
    virtual float GetEscalaPantalla() const { return 1.0f; }
    // Every tile of the view is there.
    virtual bool IsCompleto() const { return true; }
    // The device texture laid out as the screen (1024 texels a side) that overlays blend against; -1 none.
    virtual int32_t GetTexturaPantalla() const { return -1; }
    // After the device made its resources again.
    virtual void Restore() {}
    // The streamed tile view behind this one, for the device's occlusion masks; null for none.
    virtual CMosaicoFondo* GetMosaicoFondo() { return nullptr; }
    // The lighting of the tiles' conversion, and the mark of a lit scenario.
    virtual void SetIluminacion(const CIluminacionMosaico& i) { (void)i; }
    virtual void SetIluminado() {}
};

class CVistaMosaicoFondo : public IVistaMosaico {
public:
    // Binds the view to the scenario's background source; false (and nothing drawn) when the source is
    // not open.
    bool Init(CFuenteMosaico* fuente);
    bool IsValida() const { return m_mosaico.IsValido(); }

    void Prepara(int32_t ancho, int32_t alto, int32_t conjunto, int32_t camara, float zoom,
                 const float* posicion, bool refresco) override;
    void Draw(CSuperficieDibujo* s, int32_t x, int32_t y, bool conFondo, int32_t* ancho,
              int32_t* alto) override;
    int32_t GetValorMascara(int32_t x, int32_t y) override { return m_mosaico.GetValorMascara(x, y); }
    int32_t GetValorAltura(float altura, int32_t fila) const override {
        return m_mosaico.GetValorAltura(altura, fila);
    }
    bool GetAlturasFila(int32_t x, int32_t y, float paso, int32_t cuenta, uint16_t* capa1,
                        uint16_t* capa2) override {
        return m_mosaico.GetAlturasFila(x, y, paso, cuenta, capa1, capa2);
    }
    float GetEscalaImagen() const override { return m_mosaico.GetFactorNivel(); }
    float GetEscalaPantalla() const override { return m_mosaico.GetZoomEfectivo(); }
    bool IsCompleto() const override { return m_mosaico.IsCompleto(); }
    int32_t GetTexturaPantalla() const override { return m_mosaico.GetTexturaMascara(); }
    void Restore() override { m_mosaico.Restore(); }

    // Every view then waits for all its tiles, a scrolling one too, before it draws: frames compared
    // pixel for pixel (tests, recordings) must not depend on how fast the reader's thread got its turn.
    static void SetEsperaCompleta(bool completa) { s_esperaCompleta = completa; }

    CMosaicoFondo& GetMosaico() { return m_mosaico; }
    CMosaicoFondo* GetMosaicoFondo() override { return &m_mosaico; }
    void SetIluminacion(const CIluminacionMosaico& i) override { m_mosaico.SetIluminacion(i); }
    void SetIluminado() override { m_mosaico.SetIluminado(); }

private:
    CMosaicoFondo m_mosaico;
    CFuenteMosaico* m_fuente = nullptr;
    static inline bool s_esperaCompleta = false;
};
