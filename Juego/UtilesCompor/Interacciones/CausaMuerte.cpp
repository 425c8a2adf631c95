// The cause table and its lookups.
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"

#include <strings.h>

namespace {
// Holds the damage and name of each death cause and answers lookups by code or by name with a
// linear search. CCausaMuerte::Set takes its damage from here unless the caller gives one, and
// EnviaImpactoSalvaje uses it to build and send a hit message.
struct CEntradaCausa {
    int32_t codigo;
    int32_t valor;
    const char* nombre; // null: the cause has no name
};
// Searched in this order; 28 stands between 25 and 26.
constexpr CEntradaCausa kCausas[NUM_CAUSAS_MUERTE] = {
    {0, 40, "ARPON"},
    {1, 50, "PISTOLA"},
    {2, 500, "CUCHILLO"},
    {3, 500, "CUCHILLO_CUELLO"},
    {4, 150, "RIFLE"},
    {5, 100, "RIFLECORTO"},
    {6, 150, "METRALLETA"},
    {7, 75, "SUBFUSIL"},
    {8, 2500, "CANION"},
    {9, 1200, nullptr},
    {10, 50, "LANZALLAMAS"},
    {11, 1300, "EXPLOSION"},
    {12, 500, "IMPACTO_SALVAJE"},
    {13, 500, "ATROPELLO"},
    {14, 40, "CONGELACION"},
    {15, 80, "VENENO"},
    {16, 4, "MORDISCO_CUELLO"},
    {17, 14, "MORDISCO_PIERNA"},
    {18, 100, "VAPOR"},
    {19, 25, "MORDISCO_COCODRILO"},
    {20, 100, "GENERICO"},
    {21, 50, "GOLPE_TRUSKEL"},
    {22, 75, "ELECTRICO"},
    {23, 75, "CAIDA"},
    {24, 5, "AHOGO"},
    {25, 0, "IMPACTO_REPARTIDO_POR_VEHICULO"},
    {28, 1, nullptr},
    {26, 500, "CUERDA_EN_CUELLO"},
    {27, 500, "CUERDA_EN_CUELLO_EN_TIERRA"},
};

const CEntradaCausa* Busca(int32_t codigo) {
    for (const CEntradaCausa& e : kCausas)
        if (e.codigo == codigo) return &e;
    return nullptr;
}
} // namespace

void CCausaMuerte::Set(int32_t c, int32_t v, CBicho* f) {
    m_bSet = 1;
    // A code the table lacks keeps its number and no damage, rather than a stale value.
    const CEntradaCausa* e = Busca(c);
    codigo = c;
    valor = e ? e->valor : 0;
    // Here -1 means the table's damage: Set(11, -1, f) gives 1300 and Set(11, 200, f) gives 200. A
    // value of 0 is a real override.
    if (v != -1) valor = v;
    fuente = f;
}

int32_t GetValorCausaMuerte(int32_t codigo) {
    const CEntradaCausa* e = Busca(codigo);
    return e ? e->valor : 0;
}

// Ignores case and gives -1 for a null or unknown name. Causes 9 and 28 have no name and are
// skipped, since strcasecmp cannot take null.
int32_t GetCausaMuertePorNombre(const char* nombre) {
    if (!nombre) return -1;
    for (const CEntradaCausa& e : kCausas)
        if (e.nombre && strcasecmp(e.nombre, nombre) == 0) return e.codigo;
    return -1;
}

void EnviaImpactoSalvaje(CBicho* destino, CBicho* fuente) {
    if (!destino) return;
    CDatosImpacto datos;
    datos.fuente = fuente;
    datos.causa.Set(CAUSA_IMPACTO_SALVAJE, -1, fuente);
    const CBicho* lugar = fuente ? fuente : destino;
    for (int i = 0; i < 3; ++i)
        datos.pos[i] = lugar->GetPosicion()[i];
    datos.sector = lugar->GetSector();
    // The record lives on this stack frame, so it is valid only while the message is being
    // handled.
    destino->RecibeMensaje(MSG_IMPACTO, &datos);
}
