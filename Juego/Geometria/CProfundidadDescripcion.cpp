// A scenario description's depth planes as the renderer's depth source, and the scenario's anchor.
#include "Juego/Geometria/CProfundidadDescripcion.h"

#include <cmath>
#include <string>

#include "EngineGrafico/Engine/CDibujable.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {
// Far outside the 16-bit scale, yet every ramp step built from it (x 256) still fits an int32.
constexpr float kLimite = 1.0e6f;
// A plane's distance from the origin beyond any scenario.
constexpr float kLimiteDistancia = 1.0e7f;
} // namespace

int32_t CProfundidadDescripcion::Load(const CNodoEtiqueta* descripcion, const char* carpeta) {
    Free();
    const CNodoEtiqueta* zbuffer = descripcion ? descripcion->GetHijo("ZBUFFER") : nullptr;
    char fondo[16] = "";
    if (descripcion) descripcion->GetCadena("CARGADINAMICA", fondo, sizeof(fondo), "");
    if (!zbuffer || !fondo[0]) {
        plat::Traza("Planos de profundidad: la descripcion no tiene ZBUFFER o CARGADINAMICA");
        return 1;
    }
    const std::string ruta = std::string(carpeta ? carpeta : "") + fondo;
    CFichero* f = g_pGestorFicheros ? g_pGestorFicheros->Open(ruta.c_str(), 0) : nullptr;
    uint8_t cabecera[CPlanosProfundidad::TAM_CABECERA];
    const bool leida = f && f->Read(cabecera, sizeof(cabecera)) == sizeof(cabecera);
    if (g_pGestorFicheros) g_pGestorFicheros->Close(f);
    if (!leida) {
        plat::Traza("Planos de profundidad: no se lee la cabecera de %s", ruta.c_str());
        return 1;
    }
    return Load(zbuffer, cabecera);
}

int32_t CProfundidadDescripcion::Load(const CNodoEtiqueta* zbuffer, const uint8_t* cabecera) {
    Free();
    if (!zbuffer || !cabecera) return 1;
    const int32_t r = m_planos.Load(zbuffer, cabecera);
    if (r != 0) plat::Traza("Planos de profundidad: Z_HARDWARE sin VISTA");
    m_bCargada = true;
    return r != 0 ? 2 : 0;
}

void CProfundidadDescripcion::Free() {
    m_planos.Reset();
    m_bCargada = false;
}

float CProfundidadDescripcion::GetProfundidad(const float* p, int32_t camara) const {
    // A description's values are outside data: whatever they give stays a number the ramps can scale.
    const float v = m_planos.GetProfundidad(p, camara);
    if (!(v > -kLimite)) return -kLimite;
    return v < kLimite ? v : kLimite;
}

bool CProfundidadDescripcion::GetPlano(int32_t camara, float plano[4], float* escala) const {
    if (!m_bCargada) return false;
    const CPlanoProfundidad& p = m_planos.GetPlano(camara);
    // A plane the description's values broke is no plane: the silhouettes turn its distances to integers.
    for (float v : p.plano)
        if (!(std::fabs(v) <= kLimiteDistancia)) return false;
    if (!std::isfinite(p.invRango)) return false;
    for (int k = 0; k < 4; ++k)
        plano[k] = p.plano[k];
    *escala = p.invRango;
    return true;
}

void CalculaAnclajeEscenario(CDibujable* d, int32_t, const CProyeccion* proyeccion,
                             const CRectPantalla& caja) {
    if (d) AnclajeProyectado(d, proyeccion, caja, d->m_anclaje);
    CModosOclusion& m = GetModosOclusion();
    m.rampaCamara = m.encarado = m.tercero = 0;
}

CProfundidadFrame::CProfundidadFrame(const CProfundidadDescripcion* profundidad) {
    m_anterior = GetProfundidadEscena();
    m_anclajeAnterior = GetCalculoAnclaje();
    SetCalculoAnclaje(CalculaAnclajeEscenario);
    if (!profundidad || !profundidad->IsCargada()) return;
    SetProfundidadEscena(profundidad);
    m_bInstalada = true;
}

CProfundidadFrame::~CProfundidadFrame() {
    SetProfundidadEscena(m_anterior);
    SetCalculoAnclaje(m_anclajeAnterior);
}
