// The world's outputs of a performed interaction: the blast goes to the world's blasts, the effect to
// the visible explosions, a bullet's landing to a visible hit, sounds and noises to the sound facade.
#include "Juego/Contratos/EfectosInteraccion.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Efectos/CEfectoImpacto.h"
#include "Juego/Efectos/CExplosion.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorDatosSonido.h"

#include <new>

namespace {
// Holds no state: each call looks up the current world, and the impacts and blasts do nothing when
// there is none. Sounds and noises go to their functions without asking for a world.
class CSalidaMundo : public ISalidaInteracciones {
public:
    void Impacto(const CAltaImpactoBala& i) override {
        plat::Traza("Impacto de bala en (%.1f, %.1f, %.1f) reset %d", i.pos[0], i.pos[1], i.pos[2], i.reset);
        CMundo* mundo = GetMundo();
        if (!mundo || !i.sector) return;
        // The visible hit is made before the impact object, so it shows even if that object cannot
        // be set up or added.
        CreaEfectoImpacto(mundo->GetEscenarioSector(i.sector), GetTipoImpactoSector(i.sector), i.pos);
        auto* impacto = new (std::nothrow) CImpactoBala;
        // GetDummyBicho is asked only for a shot flagged ventana that has a shooter.
        const bool dummy = i.ventana && i.tirador && GetDummyBicho(i.tirador);
        // The chain stops at the first failure, and the impact is then deleted here. Once
        // AddImpacto returns 0 this method must not delete it.
        if (!impacto || impacto->Init(i.tirador, i.pos, i.sector, dummy, false, true, -1) != 0 ||
            mundo->AddImpacto(impacto) != 0) {
            delete impacto;
            return;
        }
        // Runs after AddImpacto and still uses the pointer, so the impact must stay alive through
        // that call.
        impacto->Reset(i.reset != 0);
    }
    // Returns true only if the impact was set up and added. Unlike Impacto, it makes no visible
    // hit effect of its own.
    bool ImpactoTrayectoria(const CImpactoTrayectoria& i) override {
        CMundo* mundo = GetMundo();
        // Without a world the pointer stays null, which also keeps the condition below from
        // reaching mundo->AddImpacto.
        auto* impacto = mundo ? new (std::nothrow) CImpactoBala : nullptr;
        if (!impacto || impacto->InitDesdeTrayectoria(i.tirador, 3, &i.trayectoria[0][0], i.punto, -1) != 0 ||
            mundo->AddImpacto(impacto) != 0) {
            delete impacto;
            return false;
        }
        impacto->Reset(false);
        plat::Traza("Impacto de trayectoria de %s hacia (%.1f, %.1f, %.1f)",
                    i.tirador ? i.tirador->GetNombre() : "-", double(i.punto[0]), double(i.punto[1]),
                    double(i.punto[2]));
        return true;
    }
    // The names cross over: this blast goes to GetRadioGranada, while the world's Explosion is
    // called by EfectoExplosion below. Swapping them would mix up the blast and its effect.
    void Explosion(int32_t tipo, const float* p, CSector* sector, CBicho* causante) override {
        if (CMundo* mundo = GetMundo()) mundo->GetRadioGranada(p, sector, tipo, causante);
    }
    void EfectoExplosion(int32_t tipo, const float* p, CSector* sector, bool) override {
        if (CMundo* mundo = GetMundo()) mundo->Explosion(p, sector, tipo);
    }
    void Sonido(uint32_t codigo, const float* pos, int32_t escenario, int32_t, float nivel) override {
        const uint32_t voz = PlaySonidoPos(codigo, pos, escenario, nullptr, nivel);
        // Room for four letters and the terminator.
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
// A replacement for the world's output. It is only borrowed, so whoever sets it must keep it alive
// until another is set.
ISalidaInteracciones* s_salida = nullptr;
} // namespace

ISalidaInteracciones* GetSalidaInteracciones() {
    return s_salida ? s_salida : &s_mundo;
}

// Null brings the world's output back, because GetSalidaInteracciones falls back to s_mundo.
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
