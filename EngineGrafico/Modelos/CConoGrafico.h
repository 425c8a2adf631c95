// The sight cone of an enemy soldier shown on the scenario background: a translucent quad at the cone's
// end point, turned along its direction, darkening the background under it with a soft round falloff.
#pragma once

#include <cstdint>

#include "EngineGrafico/Engine/CObjetoGrafico.h"

class CDibujable;

// Where the scenario keeps its cone drawables (the graphic scenario's cone-drawable list).
class IEscenarioConos {
public:
    virtual ~IEscenarioConos() = default;
    virtual CDibujable* CreateDibujableCono() = 0;
    virtual void DestroyDibujableCono(CDibujable* dibujable) = 0;
};

// What the cone draws over, set by the renderer before its drawables are drawn.
struct CFondoCono {
    int32_t textura = -1; // the background picture's texture slot
    float zoom = 1.0f;
    float offsetU = 0.0f, offsetV = 0.0f;
    // The view's depth fog value (0..255) for a depth at a screen row; null: no fog.
    uint32_t (*niebla)(float profundidad, int32_t fila) = nullptr;
    // The depth of a world point from the scenario's depth plane of the camera.
    float (*profundidad)(const float* punto) = nullptr;
};

// Length factor of a cone: 4 when level, more when its end is higher than its start.
float GetFactorLongitud(const float* inicio, const float* fin);

// The cone's graphic object (kind 2).
class CObjetoCono : public CObjetoGrafico {
public:
    static constexpr int32_t LADO_TEXTURA = 64;

    CObjetoCono();
    ~CObjetoCono() override { Free(); }
    void Init(int32_t a, int32_t b);
    void Free() override;
    void Update(int32_t camara, const CProyeccion* proyeccion, const float* pos, int32_t angulo,
                const CVistaDibujo* vista, int32_t pase) override;
    bool PrepareDispositivo(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                            const CVistaDibujo* vista, void* lista, int32_t a, int32_t nivel) override;
    void DrawSoftware(CSuperficieDibujo*, int32_t, const CProyeccion*, const CVistaDibujo*,
                      const CRectPantalla*, void*) override {}
    void DrawHardware(CSuperficieDibujo* superficie, int32_t camara, const CProyeccion* proyeccion,
                      const CVistaDibujo* vista, void* recorte) override;

    void SetForma(float ancho, float largo) {
        m_ancho = ancho;
        m_largo = largo;
    }
    void SetActivo(bool activo) { m_bActivo = activo ? 1 : 0; }
    bool IsActivo() const { return m_bActivo != 0; }
    // The five projected points of a camera: the quad's corners and its apex.
    const float* GetPuntos(int32_t camara) const { return m_puntos[camara][0]; }

    // Texel (row r, column k) of the falloff and grey level of ramp entry c.
    static uint8_t GetTexelCaida(int32_t fila, int32_t columna);
    static uint8_t GetGrisRampa(uint32_t c);
    static void SetFondo(const CFondoCono& fondo) { s_fondo = fondo; }
    static int32_t GetNumUsos() { return s_usos; }
    static int32_t GetTextura() { return s_textura; }
    static bool IsRellenoPendiente() { return s_rellenar; }

private:
    void Rellena();

    uint8_t m_bActivo = 1;
    int32_t m_yaw = 0, m_pitch = 0, m_anguloDibujo = 0;
    float m_apice[3] = {};
    float m_largo = 4.0f, m_ancho = 0.0f;
    int32_t m_valor2 = 0;
    float m_puntos[NUM_CAMARAS_DIBUJO][5][2] = {};
    bool m_vivo = false;

    static int32_t s_usos;
    static int32_t s_textura;
    static bool s_rellenar;
    static CFondoCono s_fondo;
};

class CConoGrafico {
public:
    CConoGrafico() = default;
    virtual ~CConoGrafico() { Free(); }
    CConoGrafico(const CConoGrafico&) = delete;
    CConoGrafico& operator=(const CConoGrafico&) = delete;

    // 1 without a scenario.
    int Init(IEscenarioConos* escenario);
    bool Create(const float* inicio, const float* fin, float ancho);
    bool SetInicio(const float* inicio);
    bool SetFin(const float* fin);
    bool SetAncho(float ancho);
    void SetActivo(bool activo);
    void Free();

    CDibujable* GetDibujable() const { return m_dibujable; }
    CObjetoCono* GetObjeto() const;
    float GetFactor() const { return m_largo; }

private:
    void UpdateForma();
    void ColocaDibujable();

    IEscenarioConos* m_escenario = nullptr;
    float m_inicio[3] = {}, m_fin[3] = {};
    float m_ancho = 0.0f, m_largo = 4.0f;
    CDibujable* m_dibujable = nullptr;
};
