// The water splash: its pictures, its steps and its hand-over to the world.
#include "Juego/UtilesCompor/Armas/CSalpicadura.h"

#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <new>

// Plays a splash once at a place and then marks itself finished. The long Start fixes the place
// and creates the picture, the short Start sets it running, and Update steps it until the picture
// ends. CreateSalpicaduraSalto does the first two in that order and then hands the object to the
// world's effects.
int32_t CSalpicadura::Start(CBicho* fuente, const float* punto, CSector* sector, const char* imagen, float tamano,
                            int32_t fotogramas, int32_t visualizacion, float velocidad) {
    if (SetLugar(fuente, punto, sector) != 0) return 1;
    int32_t numImagenes = 0;
    const int32_t primera = FindImagenEfectos(imagen, &numImagenes);
    IEscenaInstancias* escena = GetEscenaInstancias(GetServiciosMundo()->GetEscenarioSector(sector));
    m_pImagen.reset(new (std::nothrow) CRefInstanciaGrafica);
    if (!m_pImagen ||
        m_pImagen->Create(escena, punto, tamano, numImagenes, primera, fotogramas, visualizacion, velocidad) != 0) {
        plat::Traza("Salpicadura: la imagen \"%s\" no se muestra en (%.0f %.0f %.0f)", imagen ? imagen : "",
                    double(punto[0]), double(punto[1]), double(punto[2]));
        m_pImagen.reset();
        // SetLugar has already succeeded here, so the base is stopped too before the failure is
        // reported.
        CEfectoPuntual::Stop();
        return 1;
    }
    return 0;
}

void CSalpicadura::Start() {
    m_bEnCurso = 1;
    m_bAcabado = 0;
}

bool CSalpicadura::Stop() {
    m_pImagen.reset();
    return CEfectoPuntual::Stop();
}

void CSalpicadura::Update() {
    if (!m_bEnCurso || !m_pImagen) return;
    m_pImagen->Update();
    if (m_pImagen->IsAcabado()) {
        m_bEnCurso = 0;
        m_bAcabado = 1;
        // With the picture gone, later updates return at the first test.
        m_pImagen.reset();
    }
}

bool CreateSalpicaduraSalto(CBicho* fuente, const float* punto, CSector* sector) {
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    auto* s = new (std::nothrow) CSalpicadura;
    if (!efectos || !s || s->Start(fuente, punto, sector, "JumpSplash01", 30.0f, 20, 5, 1.0f) != 0) {
        delete s;
        return false;
    }
    s->Start();
    // The splash is set running before the hand-over. Ownership passes only on a result of 0, so
    // after a refusal the delete falls to this function.
    if (efectos->AddObjetoEfimero(s) != 0) {
        delete s;
        return false;
    }
    return true;
}
