// The footstep tables and their generator.
#include "Sonido/SonidosPasos.h"

#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "utils/CAleatorio.h"

namespace {

// Turns the ground under a step into one of four sound codes and plays it through the world's
// sound manager. LoadSonidosPasos seeds the generator and loads the codes; after that each
// PlaySonidoPisada draws a number, finds the code with GetCodigoPisada and hands it to the
// manager. The generator lives in the manager, so nothing changeable is kept here, and without a
// manager nothing is loaded or played.
struct CFilaPasos {
    uint8_t terreno;
    char codigos[4][5];
};

// Rows are found by their terreno, not by position, and several grounds share the same codes. A
// row left out would be filled with zeros, and its ground would get code 0.
constexpr CFilaPasos kPasos[NUM_TERRENOS_GRAFICOS] = {
    {TERRENOGRAFICO_TIERRA, {"PAT1", "PAT2", "PAT3", "PAT4"}},
    {TERRENOGRAFICO_HIERBA, {"PAH1", "PAH2", "PAH3", "PAH4"}},
    {TERRENOGRAFICO_ASFALTO, {"PSF1", "PSF2", "PSF3", "PSF4"}},
    {TERRENOGRAFICO_ADOQUINES, {"PSF1", "PSF2", "PSF3", "PSF4"}},
    {TERRENOGRAFICO_AZULEJOS, {"PAZ1", "PAZ2", "PAZ3", "PAZ4"}},
    {TERRENOGRAFICO_MADERA, {"PAM1", "PAM2", "PAM3", "PAM4"}},
    {TERRENOGRAFICO_ARENA, {"PAT1", "PAT2", "PAT3", "PAT4"}},
    {TERRENOGRAFICO_NIEVE, {"PAN1", "PAN2", "PAN3", "PAN4"}},
    {TERRENOGRAFICO_HIELO, {"PSF1", "PSF2", "PSF3", "PSF4"}},
    {TERRENOGRAFICO_ROCAS, {"PSF1", "PSF2", "PSF3", "PSF4"}},
    {TERRENOGRAFICO_ARBUSTOS, {"PAH1", "PAH2", "PAH3", "PAH4"}},
    {TERRENOGRAFICO_METAL, {"PSM1", "PSM2", "PSM3", "PSM4"}},
    {TERRENOGRAFICO_METAL_ENCHARCADO, {"PMR1", "PMR2", "PMR3", "PMR4"}},
    {TERRENOGRAFICO_ORILLA, {"PAA1", "PAA2", "PAA3", "PAA4"}},
    {TERRENOGRAFICO_AGUA_PROFUNDA, {"PAA1", "PAA2", "PAA3", "PAA4"}},
    {TERRENOGRAFICO_GRAVILLA, {"PAG1", "PAG2", "PAG3", "PAG4"}},
    {TERRENOGRAFICO_BARRO, {"PAT1", "PAT2", "PAT3", "PAT4"}},
};

// Both copies hold the same rows; the second serves steps that carry the flag.
const CFilaPasos* Tabla(bool) {
    return kPasos;
}

} // namespace

uint32_t GetCodigoPisada(uint8_t terreno, int columna, bool flag) {
    const CFilaPasos* t = Tabla(flag);
    // The mask wraps any columna into 0 to 3: 6 on TERRENOGRAFICO_HIERBA gives "PAH3".
    for (int i = 0; i < NUM_TERRENOS_GRAFICOS; ++i)
        if (t[i].terreno == terreno) return CodigoSonido(t[i].codigos[columna & 3]);
    return 0;
}

uint32_t GetEstadoAleatorioPasos() {
    CGestorSonidosFisicos* g = GetMundoSonido().GetGestorSonidos();
    return g ? g->GetAleatorioPasos().GetEstado() : 0u;
}

void LoadSonidosPasos() {
    CGestorSonidosFisicos* g = GetMundoSonido().GetGestorSonidos();
    if (!g) return;
    // The fixed seed restarts the same sequence of picks at each load.
    g->GetAleatorioPasos().Set(CGestorSonidosFisicos::SEMILLA_PASOS);
    for (bool flag : {false, true})
        for (int i = 0; i < NUM_TERRENOS_GRAFICOS; ++i)
            for (const char* c : Tabla(flag)[i].codigos)
                g->CargaSonido(CodigoSonido(c));
}

uint32_t PlaySonidoPisada(const float posicion[3], uint8_t terreno, int32_t escenario, bool flag,
                          float volumen) {
    // The world's sound manager owns the generator and saves it: the step picked decides which code's
    // repeat rule runs, and that is saved with the game.
    CGestorSonidosFisicos* g = GetMundoSonido().GetGestorSonidos();
    if (!g) return 0;
    // Drawn before the lookup, so a step on an unknown ground still advances the generator;
    // swapping the two would change the later picks.
    int r = int(g->GetAleatorioPasos().Next() & 3);
    uint32_t codigo = GetCodigoPisada(terreno, r, flag);
    if (!codigo) return 0;
    return g->PlaySonidoEnPosicion(codigo, posicion, escenario, volumen,
                                   CGestorSonidosStatic::GRUPO_INDEFINIDOS, nullptr);
}
