// A demo mission played, saved and loaded in mission objects of its own, as the game does: the demo's data
// copied into the test's folder with the pack's unit macros, a catalogue of the one mission, and the
// steps a saved-game test takes (a new mission, the world's hashes over some ticks, a file's bytes).
#pragma once

#include "../utils/EntornoFicheros.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

class EntornoMisionDemo : public EntornoFicheros {
protected:
    // The mission file and its folder under DATA/MISIONES.
    EntornoMisionDemo(const char* fichero, const char* carpetaMision) : m_fichero(fichero), m_carpeta(carpetaMision) {}
    void SetUp() override {
        EntornoFicheros::SetUp();
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA", fs::path(carpeta) / "DATA",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        for (const char* m : {"RIFLEALEMAN", "PISTOLAALEMANA", "PATRULLE"}) {
            std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/" + m + ".MAC");
            Escribe(std::string("DATA/MACROS/") + m + ".MAC", std::string(std::istreambuf_iterator<char>(f), {}));
        }
        InitTablasFactoria();
        Escribe("DATA/MISIONES/MISIONES.DAT", "( [ .ID 0 .MIS \"" + m_fichero + "\" .DIR \"" + m_carpeta +
                                                  "\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
        SetFuenteModelos(&GetFuenteModelosJuego());
    }
    void TearDown() override {
        if (mision) mision->Free();
        mision.reset();
        g_pParametrosGlobales = nullptr;
        g_pCatalogoMisiones = nullptr;
        EntornoFicheros::TearDown();
    }
    // A new mission object, the previous one freed first.
    CMision& Nueva() {
        if (mision) mision->Free();
        mision = std::make_unique<CMision>();
        mision->SetFabrica(GetFabricaPartesInterfaz());
        mision->Init();
        return *mision;
    }
    std::vector<uint64_t> Hashes(int ticks) {
        std::vector<uint64_t> h;
        for (int i = 0; i < ticks; i++) {
            mision->Tick(true);
            h.push_back(GetMundo()->GetHash());
        }
        return h;
    }
    std::vector<uint8_t> Lee(const char* nombre) {
        std::ifstream f(std::filesystem::path(carpeta) / nombre, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
    std::unique_ptr<CMision> mision;

private:
    std::string m_fichero, m_carpeta;
};
