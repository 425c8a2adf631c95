// Test fixture: the demo mission loaded with the world viewer and the window system of the interface
// layer, its picture scenario's graphics and the software device, so that a test draws the mission's
// frame and reads its pixels; and a command interface double that records what the views hand it.
#pragma once

#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "tools/EscenarioDemo.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "../utils/EntornoFicheros.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

// The application's input as a test sets it.
struct CEntradaPrueba : IEntradaAplicacion {
    bool acciones[32] = {};
    int32_t x = 0, y = 0;
    bool dentro = false, foco = true;
    bool IsAccionActiva(int32_t a) const override { return a >= 0 && a < 32 && acciones[a]; }
    bool GetRaton(int32_t* px, int32_t* py) const override {
        *px = x;
        *py = y;
        return dentro;
    }
    bool IsFoco() const override { return foco; }
};

// Records the picks and mouse events the views hand the command interface.
struct CInterfazPrueba : IInterfazMundo {
    std::vector<CSeleccionMundo> selecciones;
    std::vector<std::pair<int32_t, CSeleccionMundo>> entradas;
    std::vector<std::vector<CBicho*>> cajas;
    void SetSeleccion(const CSeleccionMundo& s) override { selecciones.push_back(s); }
    void OnMouseMundo(const CEntradaInterfaz& e) override {
        entradas.push_back({e.evento.codigo, *e.pick});
    }
    void OnInputMundo(const CEntradaInterfaz& e) override {
        entradas.push_back({e.evento.codigo, *e.pick});
    }
    void SeleccionaBichos(const std::vector<CBicho*>& b) override { cajas.push_back(b); }
    // The player commands the demo's soldiers; a box must not gather doors or guards.
    bool IsBichoMandable(CBicho* b) override { return std::string_view(b->GetNombre()).starts_with("SOLDADO_"); }
};

class MisionVisor : public EntornoFicheros {
protected:
    static constexpr int32_t kAncho = 800, kAlto = 600;

    void SetUp() override {
        EntornoFicheros::SetUp();
        // As the program's start-up does: a saved unit names the classes of its parts (a swimmer's
        // flat selection zone among them) by the identities this pass makes known.
        InitTablasFactoria();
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
        dispositivo = std::make_unique<CDispositivoEscenaDemo>(false, kAncho, kAlto);
        ASSERT_TRUE(dispositivo->IsCreado());
        ASSERT_EQ(buffer.Create(kAncho, kAlto), 0);
        CGraficosEscenarioMotor::Instala();
        CVistaMosaicoFondo::SetEsperaCompleta(true);
        SetEntradaAplicacion(&entrada);
        g_pMision = &mision;
        mision.SetFabrica(GetFabricaPartesInterfaz());
    }
    void TearDown() override {
        mision.Free();
        g_pMision = nullptr;
        SetEntradaAplicacion(nullptr);
        CGraficosEscenarioMotor::Desinstala();
        CVistaMosaicoFondo::SetEsperaCompleta(false);
        dispositivo.reset();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // Loads mission `id` (0 the demo, 7 the file written as PRUEBA.MIS); true on success.
    bool Carga(int32_t id = 0) {
        mision.Init();
        if (mision.LoadMIS(id, true)) return false;
        if (CVisorMundo* v = Visor()) v->SetInterfazMundo(&interfaz);
        return true;
    }
    // The village alone in the catalogue, with the pack's macros its units are made of, loaded.
    bool CargaPueblo() {
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        if (catalogo.Load() != 0) return false;
        EscribeMacrosPueblo();
        return Carga(1);
    }
    CVisorMundo* Visor() const { return dynamic_cast<CVisorMundo*>(mision.GetVisor()); }
    CVentanaMundo* Vista() const { return Visor() ? Visor()->GetVistaActiva() : nullptr; }
    CSistemaVentanas* Ventanas() const { return dynamic_cast<CSistemaVentanas*>(mision.GetVentanas()); }
    const std::vector<uint16_t>& Fotograma() {
        DibujaFotogramaCon(kAncho, kAlto, dispositivo->Get(), buffer, px,
                           [&](CSuperficieDibujo* s) { mision.Draw(s); });
        return px;
    }
    // The screen point where a world point of the active view's scenario is drawn.
    bool Pantalla(const float mundo[3], int32_t salida[2]) const {
        float mapa[2];
        CVentanaMundo* v = Vista();
        if (!v || !v->ProyectaMundo(mundo, mapa)) return false;
        salida[0] = v->GetRect().x + int32_t((mapa[0] - v->GetCamara().GetX()) * v->GetZoom());
        salida[1] = v->GetRect().y + int32_t((mapa[1] - v->GetCamara().GetY()) * v->GetZoom());
        return true;
    }
    // Sends a unit walking to a point of his scenario through the mission's order queue; 0 when queued.
    int32_t Ordena(CBicho* b, float x, float y) {
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        CMundo* mundo = GetMundo();
        const float p[3] = {x, y, 0.0f};
        CSector* s = mundo->GetSectorBajo(b->GetEscenario(), p);
        o.SetPunto(0, {x, y, s ? mundo->GetAlturaPlano(s, x, y) : 0.0f});
        o.SetRef(3, s);
        return mision.AddOrden(b, o);
    }
    static CEventoEntrada Raton(int32_t codigo, int32_t x, int32_t y, int32_t modificadores = 0) {
        CEventoEntrada e;
        e.codigo = codigo;
        e.teclaX = x;
        e.repeticionY = y;
        e.modificadores = modificadores;
        return e;
    }

    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    CMision mision;
    std::unique_ptr<CDispositivoEscenaDemo> dispositivo;
    CBufferMemoria16 buffer;
    std::vector<uint16_t> px;
    CEntradaPrueba entrada;
    CInterfazPrueba interfaz;
};
