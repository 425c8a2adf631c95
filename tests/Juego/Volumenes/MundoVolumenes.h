// A small world for the volume, area and table tests: the hand-made scenario as scenario 0 ("exterior"),
// two named units, one fence, one facade, one knockable wall and one line object, and the test camera.
#pragma once

#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioPrueba.h"
#include "../Geometria/NodoPrueba.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CLineaMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>

namespace prueba {

// One object answers both service interfaces, so names, indices and sectors resolve against the
// members held here. The lookups hand out pointers into this object, which are good only while it
// lives.
class CMundoVolumenes : public CServiciosMundo, public CServiciosVolumenes {
public:
    std::unique_ptr<CEscenario> escenario;
    std::unique_ptr<CEscenario> otro; // a second scenario when a test loads one
    CBicho a, b;
    CInfoValla valla;
    CInfoFachada fachada;
    CInfoParedGolpeable pared;
    CLineaMundo linea;
    // Raw pointers, not owned. BuscaBicho searches them in order, and a test may append units of
    // its own.
    std::vector<CBicho*> unidades{&a, &b};

    CMundoVolumenes() {
        escenario = Carga(Compila(TextoEscenario(), 2));
        a.SetNombre("UNIDAD_A");
        b.SetNombre("UNIDAD_B");
        std::strcpy(valla.nombre, "VALLA1");
        // Base left, base right, top right, top left: 40 wide, 100 high. The base order decides
        // the facing; swapping x 180 and 220 turns the facade away from the test camera.
        fachada.vertices = {{180, 100, 0}, {220, 100, 0}, {220, 100, 100}, {180, 100, 100}};
        fachada.activa = 1;
        fachada.numero = 7;
    }
    // CServiciosMundo
    int32_t GetNumEscenario(const char* n) override { return strcasecmp(n, "exterior") == 0 ? 0 : -1; }
    bool IsEscenarioValido(int32_t e) override { return e == 0; }
    // A sector is matched by its owning scenario pointer: 0 for escenario, 1 for otro once loaded,
    // -1 for null or a foreign sector.
    int32_t GetEscenarioSector(const CSector* s) override {
        return s && s->escenario == escenario.get() ? 0 : (s && otro && s->escenario == otro.get() ? 1 : -1);
    }
    CSector* GetSectorBajo(int32_t e, const float* p) override {
        return e == 0 ? escenario->GetSectorBajo(p[0], p[1], p[2]) : nullptr;
    }
    CSector* GetSectorEncima(int32_t e, const float* p) override {
        return e == 0 ? escenario->GetSectorEncima(p[0], p[1], p[2]) : nullptr;
    }
    CBicho* BuscaBicho(const char* n) override {
        for (CBicho* u : unidades)
            if (std::strcmp(n, u->GetNombre()) == 0) return u;
        return nullptr;
    }
    // Both outputs are written even on failure: a null sector gives -1 and -1, which BuscaSector
    // turns back into nullptr.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? int32_t(s->numero) : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 && n >= 0 && uint32_t(n) < escenario->GetNumSectores()
                   ? escenario->GetSectorPorNumero(uint32_t(n))
                   : nullptr;
    }
    // CServiciosVolumenes
    int32_t GetNumEscenarios() override { return otro ? 2 : 1; }
    CEscenario* GetEscenario(int32_t i) override {
        return i == 0 ? escenario.get() : (i == 1 ? otro.get() : nullptr);
    }
    // Fence names ignore case, while units and the knockable wall need an exact match: "valla1" is
    // found, "unidad_a" is not.
    CInfoValla* FindValla(const char* n) override {
        return strcasecmp(n, valla.nombre) == 0 ? &valla : nullptr;
    }
    CInfoFachada* GetFachada(int32_t i) override { return i == 0 ? &fachada : nullptr; }
    // The inverse of GetFachada: 0 stands for the one facade, -1 for anything else, and
    // GetFachada(-1) gives nullptr. The line pair below works the same way.
    int32_t GetIndiceFachada(const CInfoFachada* f) override { return f == &fachada ? 0 : -1; }
    CInfoParedGolpeable* FindParedGolpeable(const char* n) override {
        return std::strcmp(n, pared.GetNombre()) == 0 ? &pared : nullptr;
    }
    CLineaMundo* GetLinea(int32_t i) override { return i == 0 ? &linea : nullptr; }
    int32_t GetIndiceLinea(const CLineaMundo* l) override { return l == &linea ? 0 : -1; }
};

class EntornoVolumenes : public ::testing::Test {
protected:
    void SetUp() override {
        InitTablasFactoria();
        // A failed load leaves SetUp here, before the services are registered; gtest then skips
        // the test body but still runs TearDown.
        ASSERT_TRUE(mundo.escenario);
        SetServiciosMundo(&mundo);
        SetServiciosVolumenes(&mundo);
        // The empty callback swallows trace output until TearDown removes it.
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        const float origen[3] = {400.0f, 300.0f, 0.0f};
        camara.Init(0, int32_t(GradosAAngulo(60)), origen);
    }
    // Runs before the fixture's members are destroyed, so the global services are cleared while
    // mundo still exists.
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
        SetServiciosVolumenes(nullptr);
    }
    // The integer screen point of a world point through the test camera.
    void Pantalla(const CPunto3D& p, int32_t* s) const {
        const float w[3] = {p.x, p.y, p.z};
        float f[2];
        camara.TransformPunto2D(f, w);
        // Rounds to the nearest pixel; a plain cast would pull negative values towards zero,
        // turning -3.6 into -3 instead of -4.
        s[0] = int32_t(std::lround(f[0]));
        s[1] = int32_t(std::lround(f[1]));
    }
    // gtest builds a new fixture for each test, so changes to the facade or the unit list do not
    // reach the next one.
    CMundoVolumenes mundo;
    CProyeccionCamara camara; // looks north (+y), 60 degrees down
};

} // namespace prueba
