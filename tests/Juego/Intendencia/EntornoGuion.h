// Test fixture: the demo mission loaded headless, optionally with its "INTENDENCIA" replaced, an
// application that records the end screens it is asked for, and a hand to tick and move units.
#pragma once

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include "../../utils/EntornoFicheros.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class AplicacionFin : public IAplicacionMision {
public:
    bool IsPartidaRed() const override { return red; }
    bool IsFinRedListo() override { return !red || finRedListo; }
    void PideFinRed() override { ++finRedPedidos; }
    bool ConsumeTurnoEspera() override { return true; }
    void SetCursorDibujado(bool) override {}
    void PostPeticionMision(int32_t, bool, bool) override {}
    void PostMisionRed(int32_t) override {}
    void PostMisionGrabando(int32_t, const char*, uint8_t, uint8_t) override {}
    void PostReproduccion(const char*, const char*, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) override {}
    void PostCargaPartida(const char*) override {}
    void PostGrabaPartida(const char*) override {}
    void PostFinMision(int32_t forma, const char16_t*, const char16_t*) override { fines.push_back(forma); }
    std::vector<int32_t> fines;
    bool red = false, finRedListo = false;
    int finRedPedidos = 0;
};

class EntornoGuion : public EntornoFicheros {
protected:
    void SetUp() override {
        EntornoFicheros::SetUp();
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                "  [ .ID 7 .MIS \"PRUEBA.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        InitTablasFactoria();
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        mision.SetAplicacion(&aplicacion);
        g_pMision = &mision;
    }
    void TearDown() override {
        mision.Free();
        g_pMision = nullptr;
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
public:
    static std::string Demo() {
        std::ifstream f(std::filesystem::path(ZELMAR_DEMO_DIR) / "DATA/MISIONES/DEMO/DEMO.MIS");
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Strategic positions added to the mission's bank in its text (the demo holds one: a second bank
    // would not be read); false when the text has no bank.
    static bool AnadePosiciones(std::string& t, const std::string& entradas) {
        static const std::string kBanco = ".BANCOPOSICIONES (";
        const size_t i = t.find(kBanco);
        if (i == std::string::npos) return false;
        t.insert(i + kBanco.size(), " " + entradas + "\n");
        return true;
    }
    // The demo mission's text without its route guard and his script group, for a test about something
    // else in the field east of the river, where he walks.
    static std::string SinGuardiaRuta(std::string t) {
        const size_t a = t.find("      [ .TOKEN GUARDIA_RUTA"), b = t.find("      [ .TOKEN SIRENA");
        if (a != std::string::npos && b != std::string::npos && a < b) t.erase(a, b - a);
        const size_t c = t.find("        [ .NOMBRE RONDAS"), d = t.find("\n      )\n    ]\n", c);
        if (c != std::string::npos && d != std::string::npos) t.erase(c, d + 1 - c);
        return t;
    }
    // The demo mission as it stands; true when it loaded.
    bool CargaDemo() {
        mision.Init();
        return !mision.LoadMIS(0, true);
    }
    // The demo mission with its script replaced by the given body of "INTENDENCIA".
    bool CargaConGuion(const std::string& intendencia) {
        std::string t = Demo();
        const size_t i = t.find(".INTENDENCIA [");
        const size_t fin = t.find("\n  ]\n  .VISORES");
        if (i == std::string::npos || fin == std::string::npos) return false;
        t = t.substr(0, i) + ".INTENDENCIA [ " + intendencia + " ]\n" + t.substr(fin);
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        return !mision.LoadMIS(7, true);
    }
    // The demo mission with a second script group, ESPIAS, that two seconds in walks the player's
    // SOLDADO_2 along the route PASEO_ESPIA of the route bank, turns him, waits and hands him back.
    static std::string DemoConEspia() {
        std::string t = Demo();
        const size_t rutas = t.find(".BANCORUTAS [ .RUTAS (");
        const size_t grupos = t.find(".LISTA_GRUPOS (");
        if (rutas == std::string::npos || grupos == std::string::npos) return "";
        t.insert(grupos + 15, " [ .NOMBRE ESPIAS .MIEMBROS ( SOLDADO_2 ) .SCRIPTS ( [ .NOMBRE PASEO .SIMPLE 0 "
                              ".ORDENES ( ! USA_RUTA PASEO_ESPIA ! SET_ANGULO 0 ! ESPERAR_TIEMPO 25 ! FIN ) ] ) "
                              ".SCRIPT_DE_GRUPO [ .ORDENES ( ! ESPERAR_TIEMPO 50 ! LANZAR_SCRIPT PASEO ( MIEMBRO "
                              "SOLDADO_2 ) ! FIN ) ] ]");
        t.insert(rutas + 22, " [ .NOMBRE PASEO_ESPIA .TIPO EXIT .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 185 150 0 ) .ESC "
                             "EXTERIOR ] ) ( ESPERAR [ .TIEMPO 20 ] ) ( IR_A_PUNTO [ .XYZ ( 185 125 0 ) .ESC "
                             "EXTERIOR ] ) ) ]");
        return t;
    }

protected:
    bool CargaConEspia() {
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", DemoConEspia());
        mision.Init();
        return !mision.LoadMIS(7, true);
    }
    CSeccionesScript* Guion() const {
        return GetMundo() ? static_cast<CSeccionesScript*>(GetMundo()->GetScript()) : nullptr;
    }
    CBicho* Bicho(const char* nombre) const { return GetMundo()->FindBicho(nombre); }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            mision.Tick(true);
    }
    // Places a unit on the outdoor scenario at a point, on the sector under it (straight, since the
    // stand-in pedestrian engine refuses teleports).
    void Coloca(const char* nombre, float x, float y, float z) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("EXTERIOR");
        const float p[3] = {x, y, z};
        Bicho(nombre)->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
    }
    int Cuenta(const char* texto) const {
        int n = 0;
        for (const std::string& t : trazas)
            n += t.find(texto) != std::string::npos;
        return n;
    }

    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    CMision mision;
    AplicacionFin aplicacion;
};
