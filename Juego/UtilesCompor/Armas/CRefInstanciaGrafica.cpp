// The timed picture holder and the world's hook for the shot pictures.
#include "Juego/UtilesCompor/Armas/CRefInstanciaGrafica.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/EfectoImpactoBala.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <new>

// Shows one sprite and steps it through consecutive pictures until its time runs out, and routes
// requests for such pictures to the installed scene. Create places the sprite, Update advances it
// and Free removes it, with the scene pointer doubling as the running flag. File-level pointers
// hold the common scene, the scene finder and the picture search; the two factories go through
// them and return null when Create refuses. A static initialiser registers the impact operations.
int32_t CRefInstanciaGrafica::Create(IEscenaInstancias* escena, const float* punto, float tamano, int32_t numImagenes,
                                     int32_t primera, int32_t fotogramas, int32_t visualizacion, float velocidad) {
    Free();
    if (!escena || !punto || primera < 0 || primera >= numImagenes || fotogramas < 1) return 1;
    void* sprite = escena->CreaSprite(punto, tamano, visualizacion);
    if (!sprite) return 1;
    m_pEscena = escena;
    m_pSprite = sprite;
    m_velocidad = velocidad;
    m_primera = primera;
    m_fotogramas = fotogramas;
    m_restante = float(fotogramas);
    m_imagen = primera;
    escena->MuestraImagen(sprite, primera);
    return 0;
}

// The picture is derived from the time left, not from a counter of its own. With 7 frames at speed
// 0.5 the first two updates leave 6.5 and 6.0, both picture 0; 5.5 gives picture 1, and the
// fourteenth update reaches 0 and frees the sprite.
void CRefInstanciaGrafica::Update() {
    if (!m_pEscena) return;
    m_restante -= m_velocidad;
    // Not above zero (or not a number) is the end.
    if (!(m_restante > 0.0f)) {
        Free();
        return;
    }
    int32_t f = m_fotogramas - int32_t(std::trunc(m_restante)) - 1;
    // At speed 0 the time left stays at 7 of 7, which gives 7 - 7 - 1 = -1, so it is raised to the
    // first picture.
    if (f < 0) f = 0;
    if (f > m_fotogramas - 1) f = m_fotogramas - 1;
    m_imagen = m_primera + f;
    if (m_pSprite) m_pEscena->MuestraImagen(m_pSprite, m_imagen);
}

// The destructor calls this again after Update has ended the run, so the null scene must stop a
// second destroy. The scene has to outlive a running holder.
void CRefInstanciaGrafica::Free() {
    if (!m_pEscena) return;
    m_pEscena->DestruyeSprite(m_pSprite);
    m_pSprite = nullptr;
    m_pEscena = nullptr;
}

namespace {
IEscenaInstancias* s_escena = nullptr;
IEscenaInstancias* (*s_escenaDe)(int32_t) = nullptr;
int32_t (*s_buscar)(const char*) = nullptr;
int32_t s_numImagenes = 0;
} // namespace

IEscenaInstancias* GetEscenaInstancias(int32_t escenario) {
    // A negative scenario gets no scene even when one is set for all.
    if (escenario < 0) return nullptr;
    if (s_escena) return s_escena;
    return s_escenaDe ? s_escenaDe(escenario) : nullptr;
}

void SetEscenaInstancias(IEscenaInstancias* escena) {
    s_escena = escena;
}

void SetEscenasInstancias(IEscenaInstancias* (*escenaDe)(int32_t escenario)) {
    s_escenaDe = escenaDe;
}

int32_t FindImagenEfectos(const char* nombre, int32_t* numImagenes) {
    if (numImagenes) *numImagenes = s_numImagenes;
    return s_buscar && nombre ? s_buscar(nombre) : -1;
}

void SetImagenesEfectos(int32_t (*buscar)(const char*), int32_t numImagenes) {
    s_buscar = buscar;
    s_numImagenes = numImagenes;
}

CRefInstanciaGrafica* CreateHumoDisparo(const char* nombre, const CLugar& lugar, float tamano, int32_t fotogramas,
                                        int32_t visualizacion, float velocidad) {
    const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(lugar.sector);
    IEscenaInstancias* escena = GetEscenaInstancias(escenario);
    const int32_t imagen = s_buscar && nombre ? s_buscar(nombre) : -1;
    CRefInstanciaGrafica* r = new (std::nothrow) CRefInstanciaGrafica();
    // Create turns down a null scene or an index of -1, so neither is tested here. The caller owns
    // the holder returned.
    if (!r || r->Create(escena, lugar.pos, tamano, s_numImagenes, imagen, fotogramas, visualizacion, velocidad) != 0) {
        plat::Traza("Disparo: la imagen \"%s\" no se muestra en (%.0f %.0f %.0f)", nombre ? nombre : "",
                    double(lugar.pos[0]), double(lugar.pos[1]), double(lugar.pos[2]));
        delete r;
        return nullptr;
    }
    return r;
}

// The shot impacts' pictures go through this holder; installed once, before any world runs.
namespace {
CRefInstanciaGrafica* CreaEfectoImpacto(int32_t escenario, const float* punto, const char* nombre, float tamano,
                                        int32_t fotogramas, int32_t visualizacion, float velocidad) {
    int32_t numImagenes = 0;
    const int32_t imagen = FindImagenEfectos(nombre, &numImagenes);
    auto* e = new (std::nothrow) CRefInstanciaGrafica();
    if (!e || e->Create(GetEscenaInstancias(escenario), punto, tamano, numImagenes, imagen, fotogramas, visualizacion,
                        velocidad) != 0) {
        delete e;
        return nullptr;
    }
    return e;
}

const COperacionesEfectoImpacto kOperacionesImpacto = {
    &CreaEfectoImpacto,
    [](CRefInstanciaGrafica* e) { e->Update(); },
    [](const CRefInstanciaGrafica* e) { return e->IsAcabado(); },
    [](CRefInstanciaGrafica* e) { delete e; },
};

// The comma expression runs the registration during static initialisation and then yields true.
// The table is handed over by address, so it must have static lifetime.
const bool kOperacionesInstaladas = (SetOperacionesEfectoImpacto(&kOperacionesImpacto), true);
} // namespace
