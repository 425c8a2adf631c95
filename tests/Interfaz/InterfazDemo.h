// The demo mission loaded with the real command interface: a mapper whose held actions a test sets,
// the orders the interface queues, and picks built the way a world view builds them, from a fixed
// camera over the demo's outdoor scenario.
#pragma once

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Geometria/AnguloBinario.h"

#include "../utils/EntornoFicheros.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace prueba {

// The demo mission's interface section, as tests that write their own replace it.
inline const std::string kInterfazDemo = ".INTERFAZ [ .SUPRAINTERFAZ [ .ELEMENTOS ( [ .ELEM CONTADOR .TIEMPO 180 .EVENTO_LANZA TIEM ] [ .ELEM INTERROGACION .EVENTO_INICIALIZA CODI ] ) .GAMETIPS \"DEMO/CONSEJOS.MSB\" .VENTANA_OBJETIVOS \"DEMO/OBJETIVOS.MSB\" ] .MULTIPLE [ .ITEMS_BASICOS ( IT_AGACHARSE_M IT_LEVANTARSE_M ) .ITEMS ( IT_PISTOLA_M ) ] ]";

// The input mapper: actions a test holds, and the actions a mapped-action event carries.
struct AccionesPrueba : IAccionesMapeadas {
    std::set<int32_t> activas;
    std::set<int32_t> enEvento;
    bool IsAccionActiva(int32_t a) const override { return activas.count(a) != 0; }
    bool IsAccionEnEvento(const CEventoEntrada&, int32_t a) const override { return enEvento.count(a) != 0; }
    // The actions the terminal's key names resolve to.
    std::map<std::string, int32_t> nombres;
    int32_t FindAccion(const char* nombre) const override {
        const auto i = nombres.find(nombre ? nombre : "");
        return i == nombres.end() ? -1 : i->second;
    }
};

class InterfazDemo : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                "  [ .ID 7 .MIS \"PRUEBA.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
        g_pMision = &mision;
        mision.Init();
    }
    void TearDown() override {
        mision.Free();
        g_pMision = nullptr;
        FreeHerramientasInterfaz();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // Loads mission `id` and takes hold of its interface; false when either fails.
    bool Carga(int32_t id = 0) {
        if (mision.LoadMIS(id, true)) return false;
        interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
        if (!interfaz) return false;
        interfaz->SetAcciones(&acciones);
        interfaz->SetDestinoOrdenes([this](CBicho* b, const COrdenBicho& o) { cola.emplace_back(b, o); });
        escenario = GetMundo()->GetEscenarioPorNombre("EXTERIOR");
        const float origen[3] = {200.0f, 150.0f, 0.0f};
        camara.Init(0, int32_t(GradosAAngulo(60)), origen);
        return escenario != nullptr;
    }
    // Loads the demo mission as mission 7 with its interface section replaced by `interfaz`.
    bool CargaConInterfaz(const std::string& interfaz) {
        std::ifstream f(std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO/DEMO.MIS");
        std::string texto((std::istreambuf_iterator<char>(f)), {});
        const size_t donde = texto.find(kInterfazDemo);
        if (donde == std::string::npos) return false;
        texto.replace(donde, kInterfazDemo.size(), interfaz);
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
        return Carga(7);
    }
    CBicho* Bicho(const char* nombre) { return GetMundo()->FindBicho(nombre); }

    // The view's pick under a screen point: the floor under the cursor, and the unit whose base
    // projects within a few pixels of it.
    CSeleccionMundo PickPantalla(const float* cursor) {
        CSeleccionMundo pick;
        CSector* sector = nullptr;
        CPunto3D punto{};
        CBordeSector* borde = nullptr;
        float t = 0, altura = 0;
        if (escenario->PickRayo(cursor, camara, &sector, &punto, &borde, &t, &altura)) {
            pick.mundo[0] = punto.x;
            pick.mundo[1] = punto.y;
            pick.mundo[2] = punto.z;
            pick.sector = sector;
        }
        for (const char* n : {"SOLDADO_1", "SOLDADO_2", "CENTINELA", "CAJA_1"}) {
            CBicho* b = Bicho(n);
            float p[2];
            camara.TransformPunto2D(p, b->GetPosicion());
            if (std::hypot(p[0] - cursor[0], p[1] - cursor[1]) < 6.0f) pick.bicho = b;
        }
        return pick;
    }
    // The screen point at which the camera shows a world point.
    void Pantalla(const float* mundo, float* cursor) { camara.TransformPunto2D(cursor, mundo); }
    CSeleccionMundo PickMundo(float x, float y) {
        const float p[3] = {x, y, 0.0f};
        float cursor[2];
        Pantalla(p, cursor);
        return PickPantalla(cursor);
    }
    // A mouse event over the world with the pick the view holds.
    void Raton(int32_t codigo, const CSeleccionMundo& pick, int32_t modificadores = 0) {
        interfaz->SetPick(pick);
        CEntradaInterfaz e;
        e.evento.codigo = codigo;
        e.modificadores = modificadores;
        e.pick = &pick;
        if (codigo == EV_RATON_MOVER)
            interfaz->OnMouseMundo(e);
        else
            interfaz->OnInputMundo(e);
    }
    // How many orders a button event over the pick queues.
    size_t OrdenesTras(int32_t codigo, const CSeleccionMundo& pick) {
        const size_t antes = cola.size();
        Raton(codigo, pick);
        return cola.size() - antes;
    }
    // The one order a button event over the pick sends, verb 0 for none (-1 for more than one). Button 2
    // reaches the tool while the select action is held (else it is the camera's).
    int32_t Verbo(int32_t codigo, const CSeleccionMundo& pick, COrdenBicho* enviada = nullptr) {
        cola.clear();
        if (codigo == EV_BOTON2_ARRIBA) acciones.activas = {ACCION_SELECCIONAR};
        Raton(codigo, pick);
        acciones.activas.clear();
        if (cola.size() != 1) return cola.empty() ? 0 : -1;
        if (enviada) *enviada = cola[0].second;
        return cola[0].second.Verbo;
    }
    // A mapped-action event carrying one action.
    bool Accion(int32_t accion) {
        acciones.enEvento = {accion};
        CEventoEntrada e;
        e.codigo = EV_ACCION;
        const bool r = interfaz->OnEvento(e);
        acciones.enEvento.clear();
        return r;
    }
    // Selection by the click action on the unit under the cursor: the mapper reports the action as
    // the button goes down and again as it comes up.
    void SeleccionaConClic(CBicho* b) {
        const CSeleccionMundo pick = PickMundo(b->GetPosicion()[0], b->GetPosicion()[1]);
        ASSERT_EQ(pick.bicho, b);
        interfaz->Update(); // the frame's poll of the held actions
        interfaz->SetPick(pick);
        Accion(ACCION_SELECCIONAR);
        Accion(ACCION_SELECCIONAR);
    }

    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    CMision mision;
    CSupraInterfaz* interfaz = nullptr;
    AccionesPrueba acciones;
    std::vector<std::pair<CBicho*, COrdenBicho>> cola;
    CEscenario* escenario = nullptr;
    CProyeccionCamara camara;
};

} // namespace prueba
