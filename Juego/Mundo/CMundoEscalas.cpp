// The world's ladder and hook placement: the standing points wait for the world to be loaded.
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ColocacionEscalas.h"

// The dispatchers check their arguments alone.
int32_t CMundo::GetPuntoEscalaTrasBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                        uint32_t* angulo) const {
    // The comparison binds before && and the conditional last, so 0 needs both a loaded world and
    // a helper result of 0. While m_cargado is 0 the helper is not called, and pos, sector and
    // angulo keep what the caller had in them.
    return m_cargado && escalas::GetPuntoEscalaTrasBorde(e, p, pos, sector, angulo) == 0 ? 0 : 1;
}

int32_t CMundo::GetPuntoEscalaColocada(const CBicho* escala, float* pos, CSector** sector,
                                       uint32_t* angulo) const {
    // Other helper results are flattened: a 2 or a -1 both come back as 1.
    return m_cargado && escalas::GetPuntoEscalaColocada(escala, pos, sector, angulo) == 0 ? 0 : 1;
}

int32_t CMundo::GetPuntoGanchoBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                    uint32_t* angulo) const {
    // During a restore, Serialize sets m_cargado only after SerializeParte returns, so a query
    // made while records are being read gets 1.
    return m_cargado && escalas::GetPuntoGanchoBorde(e, p, pos, sector, angulo) == 0 ? 0 : 1;
}

int32_t CMundo::GetPuntoGanchoTrasBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                        uint32_t* angulo) const {
    return m_cargado && escalas::GetPuntoGanchoTrasBorde(e, p, pos, sector, angulo) == 0 ? 0 : 1;
}

int32_t CMundo::GetPuntoGanchoColocado(const CBicho* gancho, float* pos, CSector** sector,
                                       uint32_t* angulo) const {
    // A caller must test for 0 before using the outputs, since an unloaded world leaves them
    // unwritten.
    return m_cargado && escalas::GetPuntoGanchoColocado(gancho, pos, sector, angulo) == 0 ? 0 : 1;
}

int32_t CMundo::SoltarEscalaVentana(CBicho* unidad, CBicho* ventana, CBicho* escala) {
    // Unlike the point queries, this does not test m_cargado and hands back the helper's value
    // unchanged.
    return escalas::SoltarEscalaVentana(unidad, ventana, escala);
}

int32_t CMundo::SoltarEscalaBorde(CBordeSector* e, CBicho* unidad, CBicho* escala, const float* punto) {
    return escalas::SoltarEscalaBorde(e, unidad, escala, punto);
}

int32_t CMundo::RecogerEscala(CBicho* unidad, CBicho* escala) {
    return escalas::RecogerEscala(unidad, escala);
}

int32_t CMundo::RecogerGancho(CBicho* unidad, CBicho* gancho) {
    return escalas::RecogerGancho(unidad, gancho);
}

int32_t CMundo::EngancharGanchoVentanaA(CBicho* unidad, CBicho* ventana, CBicho* gancho) {
    return escalas::EngancharGanchoVentanaA(unidad, ventana, gancho);
}

// Takes the same parameter types as EngancharGanchoVentanaA, so a mix-up of the two still
// compiles.
int32_t CMundo::EngancharGanchoVentanaB(CBicho* unidad, CBicho* ventana, CBicho* gancho) {
    return escalas::EngancharGanchoVentanaB(unidad, ventana, gancho);
}

int32_t CMundo::EngancharGanchoBordeA(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p) {
    return escalas::EngancharGanchoBordeA(e, unidad, gancho, p);
}

int32_t CMundo::EngancharGanchoBordeB(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p) {
    return escalas::EngancharGanchoBordeB(e, unidad, gancho, p);
}
