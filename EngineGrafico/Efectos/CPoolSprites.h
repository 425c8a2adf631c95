// Pools of sprite particles: small animated pictures of a library, born from a point or a disc, stepped
// with acceleration, damping, jitter and an optional bouncing floor, and drawn far to near in each view.
// Every pool draws from its own seeded generator, which travels with it in saved games.
#pragma once

#include "EngineGrafico/Engine/CObjetoGrafico.h"
#include "utils/CAleatorio.h"

#include <cstdint>
#include <vector>

class CFlujoGrabacion;
class CLibreriaGrafica;
class CProyeccion;
class CSuperficieDibujo;

struct ParametrosSprites {
    // Behaviour flags.
    static constexpr int32_t REBOTA = 2, SIN_SUELO = 8;
    // Look flags: each picks the blend the pictures are drawn with; FUNDIDO also fades them in and out.
    static constexpr int32_t FUNDIDO = 16, ADITIVO = 32, SUSTRACTIVO = 64, NORMAL = 128;

    float origen[3] = {};
    float velocidad[3] = {};
    float dispersion[3] = {};
    int32_t radioDisco = 0;
    int32_t tamPool = 0;
    int32_t porEmision = 0;
    int32_t enfriamiento = 0;
    int32_t comportamiento = 0;
    uint8_t frameInicialAzar = 0;
    int32_t rangoFrameInicial = 0;
    uint8_t velocidadFrameAzar = 0;
    float medioRangoVelocidad = 0.0f, centroVelocidad = 0.0f;
    int32_t vida = 0;
    CLibreriaGrafica* libreria = nullptr;
    float aceleracion[3] = {};
    float amortiguacion[3] = {};
    float temblor[3] = {};
    int32_t aspecto = 0;
    int32_t palabra = 0;
    float velocidadFrame = 0.0f;
    uint8_t bucle = 0;
};

struct ParticulaSprite {
    static constexpr int32_t VIVA = 1;
    bool IsViva() const { return (flags & VIVA) != 0; }
    float vel[3] = {};
    float pos[3] = {};
    int32_t flags = 0;
    int32_t frame = 1;
    int32_t vidaRestante = 0;
    float suelo = -1.0f, restitucion = 0.0f;
    int32_t comportamiento = 0;
    float posFrame = 0.0f;
    float pantalla[NUM_CAMARAS_DIBUJO][2] = {};
};

class CPoolSprites {
public:
    // What a saved pool or its emitter may hold: places within the world, speeds, pushes and a life that
    // the steps, the screen rectangle and the fading age take in whole numbers without overflowing.
    static constexpr float MAX_LUGAR = 1.0e6f, MAX_VELOCIDAD = 1.0e3f;
    static constexpr int32_t MAX_VIDA = 1 << 16;
    static bool IsLugarValido(const float* v) { return Acotados(v, MAX_LUGAR); }
    static bool IsVelocidadValida(const float* v) { return Acotados(v, MAX_VELOCIDAD); }
    static bool Acotados(const float* v, float maximo) {
        for (int k = 0; k < 3; ++k)
            if (!(v[k] >= -maximo && v[k] <= maximo)) return false;
        return true;
    }

    // The record stays the caller's; the pool takes a fresh particle array of its size, looks its pictures
    // up again and, unless `conservaAzar`, reseeds its generator from the seed text.
    void SetParametros(ParametrosSprites* parametros, const char* semilla, bool conservaAzar = false);
    void Free();
    // One tick: births (when active and the cooldown allows), then every particle's step.
    void Update();
    void MataTodas();
    int32_t CuentaVivas() const;
    void SetSuelo(float altura, float restitucion);

    // Screen points of the live particles in a view, sorted far to near; grows the rectangle (min x,
    // min y, max x, max y) by the pictures drawn there.
    void CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect);
    void DibujaSoftware(int32_t camara, CSuperficieDibujo* superficie, void* mascara) const;
    void DibujaHardware(int32_t camara, CSuperficieDibujo* superficie) const;
    // How a particle of that age and life left is shown through the device: alpha 0..255 and scale.
    static void GetAspecto(const ParametrosSprites& p, const ParticulaSprite& q, int32_t* alfa,
                           float* escala);

    // The head (cooldown, size, a word, floor, restitution, active), the particles and the generator.
    // 0, or 1 on a short record, a size that is not the parameter record's or a particle off the
    // numbers (its place, speed or life left).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    std::vector<ParticulaSprite>& GetParticulas() { return m_particulas; }
    const ParametrosSprites* GetParametros() const { return m_parametros; }
    uint32_t GetEstadoAzar() const { return m_azar.GetEstado(); }

    int32_t enfriamiento = 0;
    int32_t palabra = 0;
    float suelo = -1.0f, restitucion = 0.0f;
    uint8_t activo = 0;

private:
    void Emite();
    void Paso(ParticulaSprite& q);
    // Signed noise (r mod 101 - 50) x factor x 0.01 from the pool's generator.
    float Ruido(float factor);
    const class CImagen* GetImagen(int32_t frame) const;

    ParametrosSprites* m_parametros = nullptr;
    std::vector<ParticulaSprite> m_particulas;
    // Library pictures by frame number (index 0 is frame 1); null where a frame has no picture.
    std::vector<const class CImagen*> m_imagenes;
    std::vector<int32_t> m_orden[NUM_CAMARAS_DIBUJO];
    CAleatorio m_azar;
    uint8_t m_sembrado = 0;
    uint32_t m_palabraAzar = 0;
};
