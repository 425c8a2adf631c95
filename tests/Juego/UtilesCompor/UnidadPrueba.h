// Units for the unit-service tests: a person on a sector of the hand-made scenario with a
// cylinder volume, and a set of sight obstacles that the test owns.
#pragma once

#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/COclusoresVision.h"

#include <cstring>
#include <memory>
#include <vector>

namespace prueba {

inline std::unique_ptr<CBicho> Unidad(CSector* sector, float x, float y, float z, float radio = 5,
                                      float altura = 50) {
    auto b = std::make_unique<CBicho>();
    auto* forma = new CForma;
    forma->InitCilindro(altura, radio);
    b->AsignaVolumenColision(forma);
    const float pos[3] = {x, y, z};
    b->SetPosicion(pos, sector, 0);
    return b;
}

// A world that knows a few units by name and whose tick the test sets; installed while it lives.
class ServiciosPrueba : public CServiciosMundo {
public:
    ServiciosPrueba() { SetServiciosMundo(this); }
    ~ServiciosPrueba() override { SetServiciosMundo(nullptr); }
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : bichos)
            if (std::strcmp(b->GetNombre(), nombre) == 0) return b;
        return nullptr;
    }
    int32_t GetTick() override { return tick; }
    std::vector<CBicho*> bichos;
    int32_t tick = 0;
};

// The lists the sight tests hand to the process's obstacles, given back when the test ends.
class OclusoresPrueba {
public:
    OclusoresPrueba() { GetOclusoresVision().SetFuentes(&bichos, &volumenes); }
    ~OclusoresPrueba() {
        GetOclusoresVision().ClearFuentes();
        bichos.Clear();
        for (uint32_t i = 0; i < volumenes.GetNum(); ++i)
            delete volumenes[i];
    }
    void Add(CBicho* b) {
        bichos.Add(b);
        GetOclusoresVision().Invalida();
    }
    // A cylinder volume object; hides sight unless told otherwise.
    CObjetoVolumen* AddVolumen(CSector* sector, float x, float y, float radio, bool oculta = true) {
        auto* v = new CObjetoVolumen;
        formas.push_back(std::make_unique<CForma>());
        formas.back()->InitCilindro(100, radio);
        v->forma = formas.back().get();
        v->posicion = {x, y, 0};
        v->sector = sector;
        v->flags = oculta ? COclusoresVision::FLAG_OCULTA_VISTA : 0;
        volumenes.Add(v);
        GetOclusoresVision().Invalida();
        return v;
    }
    CLista<CBicho*> bichos;
    CArrayPunteros<CObjetoVolumen> volumenes;
    std::vector<std::unique_ptr<CForma>> formas;
};

} // namespace prueba
