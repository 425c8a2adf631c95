// The picture scenario's graphics loaded for the world views.
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"

#include "EngineGrafico/Fondo/CFuenteMosaico.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMeteo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/CurvasColoresMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <new>
#include <string>

namespace {

// The name with its extension replaced.
std::string ConExtension(const std::string& ruta, const char* extension) {
    const size_t punto = ruta.find_last_of('.');
    const size_t barra = ruta.find_last_of("\\/");
    // A dot counts as the start of an extension when it follows the last separator of either kind:
    // "a/c.bmp" becomes "a/c.ESG", while "a.b/c" has no extension and becomes "a.b/c.ESG".
    const std::string base = punto != std::string::npos && (barra == std::string::npos || punto > barra)
                                 ? ruta.substr(0, punto)
                                 : ruta;
    return base + extension;
}

// An empty file counts as missing, and without a file manager nothing exists. A true answer
// therefore also proves that g_pGestorFicheros can be used, which Load2D relies on when it asks
// for the full path.
bool Existe(const std::string& nombre) {
    return g_pGestorFicheros && g_pGestorFicheros->GetTamano(nombre.c_str()) > 0;
}

// Gives null when memory runs out instead of throwing, so the caller of the factory has to expect
// it.
CGraficosEscenario* Crea() {
    return new (std::nothrow) CGraficosEscenarioMotor;
}

// Any missing link from the world to the graphics gives null. The cast is dynamic because a
// description may hold graphics of another class, and GetEscenario adds its own null until a load
// has succeeded.
CEscenarioGrafico* EscenarioDelMundo(int32_t indice, void*) {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    CDescripcionEscenario* desc = d ? d->GetDescripcion(indice) : nullptr;
    auto* g = desc ? dynamic_cast<CGraficosEscenarioMotor*>(desc->GetGraficos()) : nullptr;
    return g ? g->GetEscenario() : nullptr;
}

} // namespace

// m_lector is left alone: it points at the descriptions manager's shared reader, which this object
// does not own.
CGraficosEscenarioMotor::~CGraficosEscenarioMotor() {
    m_fondo.Free();
    m_escenario.Free();
}

// Fails on an empty path, a missing graphic file or a scenario that does not load. Background,
// water and scenery states are optional, and each one that is missing goes to the engine as null.
int32_t CGraficosEscenarioMotor::Load2D(const char* ruta, const char* rutaFondo, int32_t escenario,
                                        const char* rutaAgua, CGestorDescEscenarios* gestor) {
    if (!ruta || !ruta[0]) return 1;
    const std::string grafico = ConExtension(ruta, ".ESG"), objetos = ConExtension(ruta, ".FDE");
    if (!Existe(grafico)) {
        plat::Traza("Escenario grafico: falta %s", grafico.c_str());
        return 1;
    }
    // Without its streamed background the scenario draws over its fill colour: its tiles are empty.
    m_lector = nullptr;
    // The number under which the shared reader files this scenario's tiles; AplicaCambioYUV and
    // QuitaCambioYUV must use the same one to reach them.
    m_clave = escenario;
    // Without a manager, or when it has no reader, a background file that exists is passed over
    // with no trace line and m_lector stays null.
    CFuenteMosaico* compartido = gestor ? gestor->GetLectorFondo() : nullptr;
    if (!rutaFondo || !rutaFondo[0]) {
        plat::Traza("Escenario grafico: %s no nombra fondo por teselas (CARGADINAMICA)", grafico.c_str());
    } else if (!Existe(rutaFondo)) {
        plat::Traza("Escenario grafico: falta el fondo %s", rutaFondo);
    } else if (compartido) {
        char completa[MAX_RUTA];
        g_pGestorFicheros->GetRutaCompleta(rutaFondo, completa, sizeof(completa));
        // A scenario the mission plays in night, sepia or a tint turns its tiles through the ambient curve.
        const CDescripcionEscenario* desc = gestor->GetDescripcion(escenario);
        const CCurvasColor* curvas =
            desc && desc->GetModoVisual() != 0 ? curvas_mundo::GetAmbiente() : nullptr;
        if (compartido->AddFichero(escenario, completa, curvas))
            m_lector = compartido;
        else
            plat::Traza("Escenario grafico: el fondo %s no se lee", rutaFondo);
    }
    CFuenteMosaico* lector = m_lector;
    const char* agua = rutaAgua && Existe(rutaAgua) ? rutaAgua : nullptr;
    if (m_escenario.Load(grafico.c_str(), escenario, agua, nullptr,
                         Existe(objetos) ? objetos.c_str() : nullptr, lector, true) != 0) {
        plat::Traza("Escenario grafico: %s no se carga", grafico.c_str());
        // Frees whatever part of the scenario was loaded before the failure.
        m_escenario.Free();
        return 1;
    }
    // A night scenario's tag makes its renderers lay the night's darkening over the picture and draw the
    // cone drawables, and its drawables (stamped with it as they are made) darken their models.
    const CDescripcionEscenario* desc = gestor ? gestor->GetDescripcion(escenario) : nullptr;
    m_escenario.SetEtiqueta(desc && desc->GetModoVisual() == 1 ? 1 : 0);
    // Its water goes through the same curve unless the scenario keeps it plain.
    if (desc && desc->GetModoVisual() != 0 && desc->IsCurvaAmbienteAgua() && curvas_mundo::GetAmbiente() &&
        m_escenario.GetCapaAgua().IsCargada()) {
        m_escenario.SetFondo(m_escenario.GetFondo(), true, curvas_mundo::GetAmbiente());
        plat::Traza("Escenario grafico: el agua de %s toma la curva ambiente", grafico.c_str());
    }
    // Set as the last step, so that after a first load that fails the other methods still ignore
    // the scenario and GetEscenario gives null.
    m_bCargado = true;
    return 0;
}

// Has to come before LoadEscena, LoadRefraccion and SetTexturasMoviles, which do nothing until
// m_b3D is set. It prepares an empty scene of views; the background file is loaded later by
// LoadEscena.
int32_t CGraficosEscenarioMotor::Init3D(int32_t /*escenario*/, int32_t /*valor*/) {
    m_escenario.Free();
    m_escenario.Init();
    m_escenario.SetTipo(CEscenarioGrafico::TIPO_VISTAS);
    m_bCargado = m_b3D = true;
    return 0;
}

// A picture scenario, a null path and a file that does not load all answer 1.
int32_t CGraficosEscenarioMotor::LoadEscena(const char* ruta) {
    if (!m_b3D || !ruta) return 1;
    if (m_fondo.Load(ruta, nullptr, 1.0f) != 0) return 1;
    plat::Traza("Escenario grafico: fondo 3D %s, %u caras en %u bloques", ruta, unsigned(m_fondo.GetNumCaras()),
                unsigned(m_fondo.GetNumBloques()));
    return 0;
}

void CGraficosEscenarioMotor::LoadRefraccion(const CRegistroRefraccion* registro) {
    // A null record is a request to switch the refraction off, so it is passed on only while the
    // refraction is on.
    if (!m_b3D || !m_fondo.IsCargado() || (registro == nullptr && !m_fondo.IsRefraccion())) return;
    m_fondo.LoadRefraccionAgua(registro);
    plat::Traza("Escenario grafico: refraccion del agua %s (textura %d)", m_fondo.IsRefraccion() ? "encendida" : "apagada",
                int(m_fondo.GetTexturaRefraccion()));
}

// Without a weather object the type is forced to 0, whatever the caller passed.
void CGraficosEscenarioMotor::SetMeteo(CMeteo* meteo, int32_t tipo) {
    if (m_bCargado) m_escenario.SetMeteo(meteo, meteo ? tipo : 0);
}

// Must follow a successful Load2D or an Init3D; before that the planes are not loaded.
void CGraficosEscenarioMotor::SetDescripcion(const CNodoEtiqueta* nodo, const char* carpeta) {
    // Without planes the units are fitted by the scenery masks alone.
    if (m_bCargado && nodo && carpeta) m_profundidad.Load(nodo, carpeta);
}

void CGraficosEscenarioMotor::SetColorFondo(uint32_t argb) {
    if (!m_bCargado) return;
    // The fill colour is read as ARGB on the device path and as RGB565 in software.
    if (CSuperficieDibujo::IsAceleracion2D()) {
        m_escenario.SetColorFondo(int32_t(argb));
    } else {
        const uint32_t r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
        // Keeps the top 5, 6 and 5 bits and drops alpha: 0xFFFF8040 gives 31, 32 and 8, packed as
        // 0xFC08.
        m_escenario.SetColorFondo(int32_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)));
    }
}

// The two hooks belong together: EscenarioDelMundo recognises graphics of this class, which is
// what Crea makes.
void CGraficosEscenarioMotor::Instala() {
    SetFabricaGraficosEscenario(&Crea);
    SetFuncionEscenarioGrafico(&EscenarioDelMundo, nullptr);
}

void CGraficosEscenarioMotor::Desinstala() {
    SetFabricaGraficosEscenario(nullptr);
    SetFuncionEscenarioGrafico(nullptr, nullptr);
}

// Answers -1 before a load or for a null name. SetDestruccion ignores negative indices, so the
// result can be handed straight to it. The cast is there to reach GetEstados from a const method;
// the lookup itself is by name.
int32_t CGraficosEscenarioMotor::FindDestruccion(const char* nombre) const {
    if (!m_bCargado || !nombre) return -1;
    return const_cast<CEscenarioGrafico&>(m_escenario).GetEstados().FindEstado(nombre);
}

void CGraficosEscenarioMotor::SetDestruccion(int32_t indice, bool activa) {
    if (!m_bCargado || indice < 0) return;
    CEstadosEscenario& estados = m_escenario.GetEstados();
    if (activa)
        estados.ActivaEstado(indice);
    else
        estados.DesactivaEstado(indice);
}

void CGraficosEscenarioMotor::AplicaCambioYUV(int32_t id) {
    if (!m_lector || !m_lector->IsAbierta()) {
        plat::Traza("Escenario grafico: cambio de fondo %d sin fondo por teselas", int(id));
        return;
    }
    // The reader keeps a running total, so the difference tells how many tiles this change
    // touched: 120 before and 135 after is traced as 15.
    const uint32_t antes = m_lector->GetNumTeselasCambiadas();
    m_lector->ApplyCambios(m_clave, uint32_t(id), 0);
    plat::Traza("Escenario grafico: cambio de fondo %d, %u teselas", int(id),
                unsigned(m_lector->GetNumTeselasCambiadas() - antes));
}

// Undoes a change by the same id and scenario number it was applied with; without an open
// background it returns silently.
void CGraficosEscenarioMotor::QuitaCambioYUV(int32_t id) {
    if (!m_lector || !m_lector->IsAbierta()) return;
    m_lector->RevertCambios(m_clave, uint32_t(id));
    plat::Traza("Escenario grafico: cambio de fondo %d deshecho", int(id));
}
