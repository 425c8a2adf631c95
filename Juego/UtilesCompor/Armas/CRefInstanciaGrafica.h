// A short-lived animated picture in the world (a bullet's puff, a weapon's flash, a splash): one sprite
// placed in a scenario's graphic layer and stepped through a run of consecutive pictures of a library
// until its time runs out. Its owner steps it once a tick and deletes it once it has finished.
#pragma once

#include <cstdint>

// Where the sprite lives: the graphic scenario of the point's scenario, seen through what the holder
// needs of it. Null handles are refusals.
class IEscenaInstancias {
public:
    virtual ~IEscenaInstancias() = default;
    // A sprite in layer 0 at the point, its outline both values the size, with its display value;
    // null when it cannot be made.
    virtual void* CreaSprite(const float* punto, float tamano, int32_t visualizacion) = 0;
    // Shows the library's picture on the sprite (its two accompanying values 0).
    virtual void MuestraImagen(void* sprite, int32_t imagen) = 0;
    virtual void DestruyeSprite(void* sprite) = 0;
};

class CRefInstanciaGrafica {
public:
    CRefInstanciaGrafica() = default;
    ~CRefInstanciaGrafica() { Free(); }
    CRefInstanciaGrafica(const CRefInstanciaGrafica&) = delete;
    CRefInstanciaGrafica& operator=(const CRefInstanciaGrafica&) = delete;

    // 0 when shown; 1 (and idle) for a first picture outside the library's numImagenes, a missing
    // scene or a sprite that cannot be made. A running holder drops its sprite first.
    int32_t Create(IEscenaInstancias* escena, const float* punto, float tamano, int32_t numImagenes,
                   int32_t primera, int32_t fotogramas, int32_t visualizacion, float velocidad);
    void Update();
    void Free();

    bool IsActiva() const { return m_pEscena != nullptr; }
    bool IsAcabado() const { return !m_pEscena || !(m_restante > 0.0f); }
    int32_t GetImagen() const { return m_imagen; }
    float GetRestante() const { return m_restante; }

private:
    IEscenaInstancias* m_pEscena = nullptr;
    void* m_pSprite = nullptr;
    float m_velocidad = 0;
    int32_t m_primera = 0;
    int32_t m_fotogramas = 0;
    float m_restante = 0;
    int32_t m_imagen = -1;
};

// The scene the world's shot pictures go to; none installed (the default) leaves them undrawn. One
// scene set for every scenario comes first; else the world's own scene of each scenario, once the
// world has handed over how to find it.
IEscenaInstancias* GetEscenaInstancias(int32_t escenario);
void SetEscenaInstancias(IEscenaInstancias* escena);
void SetEscenasInstancias(IEscenaInstancias* (*escenaDe)(int32_t escenario));
// The bullet puff of a shot at a place: the named picture of the effects library at the point;
// null when it cannot be shown.
struct CLugar;
CRefInstanciaGrafica* CreateHumoDisparo(const char* nombre, const CLugar& lugar, float tamano, int32_t fotogramas,
                                        int32_t visualizacion, float velocidad);
// The effects library's picture count and the index of a named picture (-1 none), through whatever
// the scene answers; installed with the scene.
void SetImagenesEfectos(int32_t (*buscar)(const char* nombre), int32_t numImagenes);
// The index of a named picture of the effects library (-1 none) and the library's picture count.
int32_t FindImagenEfectos(const char* nombre, int32_t* numImagenes);
