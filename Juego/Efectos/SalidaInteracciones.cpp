// The world's outputs of a performed interaction: the blast goes to the world's blasts, the effect to
// the visible explosions, a bullet's landing to a visible hit, sounds and noises to the sound facade.
#include "Juego/Contratos/EfectosInteraccion.h"

#include "Juego/Efectos/CEfectoImpacto.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"

namespace {
class CSalidaMundo : public ISalidaInteracciones {
public:
    void Impacto(const CAltaImpactoBala& i) override {
        plat::Traza("Impacto de bala en (%.1f, %.1f, %.1f) reset %d", i.pos[0], i.pos[1], i.pos[2], i.reset);
        CMundo* mundo = GetMundo();
        if (mundo && i.sector)
            CreaEfectoImpacto(mundo->GetEscenarioSector(i.sector), GetTipoImpactoSector(i.sector), i.pos);
    }
    bool ImpactoTrayectoria(const CImpactoTrayectoria& i) override {
        plat::Traza("Provisional: impacto de trayectoria %d en (%.1f, %.1f, %.1f)", int(i.tipo), i.punto[0],
                    i.punto[1], i.punto[2]);
        return true;
    }
    void Explosion(int32_t tipo, const float* p, CSector* sector, CBicho* causante) override {
        if (CMundo* mundo = GetMundo()) mundo->GetRadioGranada(p, sector, tipo, causante);
    }
    void EfectoExplosion(int32_t tipo, const float* p, CSector* sector, bool) override {
        if (CMundo* mundo = GetMundo()) mundo->Explosion(p, sector, tipo);
    }
    void Sonido(uint32_t codigo, const float* pos, int32_t escenario, int32_t, float nivel) override {
        const uint32_t voz = PlaySonidoPos(codigo, pos, escenario, nullptr, nivel);
        char nombre[5];
        LetrasCodigo(codigo, nombre);
        plat::Traza("Interaccion: sonido %s en (%.1f, %.1f, %.1f) %s", nombre, double(pos[0]), double(pos[1]),
                    double(pos[2]), voz ? "suena" : "no suena");
    }
    void Ruido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) override {
        AddRuido(codigo, pos, sector, fuente);
    }
};
CSalidaMundo s_mundo;
ISalidaInteracciones* s_salida = nullptr;
} // namespace

ISalidaInteracciones* GetSalidaInteracciones() {
    return s_salida ? s_salida : &s_mundo;
}

void SetSalidaInteracciones(ISalidaInteracciones* salida) {
    s_salida = salida;
}

// No placed object is known at a point until the scenario's objects answer.
CBicho* GetObjetoEnPunto(const float*, CSector*) {
    return nullptr;
}

// Every point lies in the aim zone until the vehicles answer.
bool IsPuntoEnZonaApunte(CBicho*, const float*) {
    return true;
}
