// Stand-in of the invasion net's walker: the world keeps no invasion net, so a walk never starts and an
// invader has nowhere to come from.
#include "Juego/Contratos/RecorridoRuta.h"

#include "utils/Grabacion/SerializacionValores.h"

namespace {

class CRecorridoProvisional : public IRecorridoRuta {
public:
    int32_t Load(const char*) override { return 1; }
    bool IsCargado() const override { return false; }
    void GetSiguientePaso(CPasoRecorrido* paso) override {
        if (paso) paso->tipo = 0;
    }
    void Avanza() override {}
    // The walker's loaded byte, always clear.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override {
        uint8_t cargado = 0;
        return SerializeU8(bEscribe, &cargado, flujo) != 0 || cargado != 0;
    }
};

std::unique_ptr<IRecorridoRuta> CreaProvisional() {
    return std::make_unique<CRecorridoProvisional>();
}

std::unique_ptr<IRecorridoRuta> (*g_fabrica)() = CreaProvisional;

} // namespace

std::unique_ptr<IRecorridoRuta> CreaRecorridoRuta() {
    return g_fabrica();
}

void SetFabricaRecorridoRuta(std::unique_ptr<IRecorridoRuta> (*fabrica)()) {
    g_fabrica = fabrica ? fabrica : CreaProvisional;
}
