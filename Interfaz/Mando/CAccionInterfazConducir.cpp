// The drive tool. The point and release verbs are kept and saved, but the orders use their fixed verbs.
#include "Interfaz/Mando/CAccionInterfazConducir.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "utils/Grabacion/SerializacionValores.h"

// Turns clicks into driving orders and releases into stop orders for a unit at the wheel, and
// saves the tool's settings. IsBichoConduciendo tells when a unit is driving: it must be inside
// and in the driver's seat, and a null unit or one without a seat gives false. Init stores the
// settings once the base has started, Free clears them before the base is freed, and Serialize
// adds them after the base's own data.
bool IsBichoConduciendo(const CBicho* bicho) {
    const COcupacionAsiento* a = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    return a && a->IsDentro() && a->IsConductor();
}

int32_t CAccionInterfazConducir::Init(int32_t cursor, int32_t verboPunto, int32_t verboSoltar,
                                      int32_t mascara, uint8_t fin) {
    // If the base fails, the fields keep the values they had.
    if (CAccionInterfaz::Init() != 0) return 1;
    m_cursor = cursor;
    m_verboPunto = verboPunto;
    m_verboSoltar = verboSoltar;
    m_mascara = mascara;
    m_fin = fin;
    return 0;
}

void CAccionInterfazConducir::Free() {
    m_cursor = m_verboPunto = m_verboSoltar = m_mascara = 0;
    m_fin = 0;
    CAccionInterfaz::Free();
}

int32_t CAccionInterfazConducir::GetCursor(const CSeleccionMundo*, CBicho*) {
    return m_cursor;
}

void CAccionInterfazConducir::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho || !entrada.pick) return;
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::CLIC:
        // A click needs ground to drive to, while a release needs no sector and still stops the
        // vehicle.
        if (!entrada.pick->sector) return;
        orden.Verbo = V_CONDUCE_A_PUNTO;
        // Correr is left as Clasifica set it, which is how a double click reaches the vehicle as
        // the fast gear.
        AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
        break;
    case AccionInterfaz::Pulsacion::SOLTAR:
        orden.Verbo = V_DEJA_DE_CONDUCIR;
        break;
    default:
        return;
    }
    SendOrden(orden, false);
}

int32_t CAccionInterfazConducir::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    // An uninitialised tool adds nothing after the base's data, so the flag must be the same on
    // saving and loading for the stream to stay in step.
    if (!m_bInicializado) return 0;
    const int32_t r = SerializeI32(bEscribe, &m_cursor, flujo) |
                      SerializeI32(bEscribe, &m_verboPunto, flujo) |
                      SerializeI32(bEscribe, &m_verboSoltar, flujo) |
                      SerializeI32(bEscribe, &m_mascara, flujo) | SerializeU8(bEscribe, &m_fin, flujo);
    return r ? 1 : 0;
}
