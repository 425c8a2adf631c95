// A recording viewer for the view approach (every move a line; the test sets what it answers) and a
// controller whose current unit is the one it holds.
#pragma once

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Contratos/VistaAproximacion.h"
#include "Juego/Objetos/CBicho.h"

#include <cstdint>
#include <string>
#include <vector>

namespace prueba {

// Degrees as a binary angle.
inline uint32_t Grad(float g) {
    // A half turn is 2 to the 31, so 90 gives 1073741824. The step through int64_t lets negative
    // angles wrap: -90 becomes 3221225472, the same direction as 270, where a direct cast from a
    // negative double to unsigned would be undefined.
    return uint32_t(int64_t(double(g) / 180.0 * 2147483648.0));
}

// Records every move as a line; the test sets what it answers.
class VistaEspia : public IVistaAproximacion {
public:
    int32_t escenario = -1;
    CAnguloVista angulos{0, Grad(40)};
    bool enVista = false;
    std::vector<CAnguloVista> graficas, descripcion;
    std::vector<std::string> lineas;

    int32_t GetEscenarioActivo() const override { return escenario; }
    CAnguloVista GetAngulosActivos() const override { return angulos; }
    bool IsPuntoEnVista(const CLugar&) const override { return enVista; }
    // Map x and y are taken as screen x and y, so a test can place a point on the screen by its
    // position alone.
    bool ProyectaPunto(const CLugar& l, float* x, float* y) const override {
        *x = l.pos[0], *y = l.pos[1];
        return true;
    }
    void GetRectPantalla(int32_t* r) const override { r[0] = 0, r[1] = 0, r[2] = 640, r[3] = 480; }
    // Replaces the caller's list and reports success even when the list is empty, whatever
    // scenario is asked for.
    bool GetCamarasGraficas(int32_t, std::vector<CAnguloVista>* c) const override {
        *c = graficas;
        return true;
    }
    bool GetCamarasDescripcion(int32_t, std::vector<CAnguloVista>* c) const override {
        *c = descripcion;
        return true;
    }
    // Fails without writing the angles, so the caller must not read them afterwards.
    bool GetAngulosControlador(const void*, CAnguloVista*) const override { return false; }
    // Only the destination's x is recorded, cut to a whole number: 12.7 gives "viaja 12".
    void Viaja(const CLugar&, const CLugar& b, int32_t, CAnguloVista, float) override {
        lineas.push_back("viaja " + std::to_string(int(b.pos[0])));
    }
    void GiraA(uint32_t) override { lineas.push_back("gira"); }
    void Centra(const CLugar& l, int32_t, CAnguloVista) override {
        lineas.push_back("centra " + std::to_string(int(l.pos[0])));
    }
    void CentraPunto(const CLugar& l, int32_t, uint32_t, float) override {
        lineas.push_back("centra punto " + std::to_string(int(l.pos[0])));
    }
    void GoToPunto(float x, float) override { lineas.push_back("va " + std::to_string(int(x))); }
    void AvisaEscenario(int32_t e) override { lineas.push_back("escenario " + std::to_string(e)); }
};

struct Controlador : IControladorUnidad {
    CBicho* bicho = nullptr;
    CBicho* GetBicho() const override { return bicho; }
    // While no unit is held, a null argument compares equal and gives true.
    bool HasBicho(const CBicho* b) const override { return b == bicho; }
    CBicho* GetBichoActual() const override { return bicho; }
    // Ignores the request; the unit changes only when a test assigns bicho.
    void SetBichoActual(CBicho*, int32_t) override {}
};

} // namespace prueba
