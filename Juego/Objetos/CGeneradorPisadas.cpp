// A walker's logical footprints.
#include "Juego/Objetos/CGeneradorPisadas.h"

#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/BichoNeutral.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

constexpr uint32_t SIN_PISADAS = 0x20;            // second flag word
constexpr uint32_t ESTADO_SIN_PISADAS = 0x1000 | 0x10; // condition word

bool SituacionPisa(int32_t situacion) {
    return situacion == 1 || situacion == 12 || situacion == 24 || situacion == 27 || situacion == 43;
}

} // namespace

// Restarts the distance count at the unit's present place, so the walk is not measured from
// wherever m_ultima pointed before, which is the origin for a new object.
void CGeneradorPisadas::EntraEnMundo() {
    if (m_pBicho) std::memcpy(m_ultima, m_pBicho->GetPosicion(), sizeof m_ultima);
}

bool CGeneradorPisadas::PuedePisar() const {
    CBicho* b = m_pBicho;
    CMundo* mundo = GetMundo();
    // These checks must come first: the sector and the motor are dereferenced below.
    if (!m_bValido || !b || !mundo || !b->GetSector() || !b->GetMotor()) return false;
    if (!(mundo->GetFlagsSector(b->GetSector()) & uint32_t(FlagSector::DEJAN_HUELLAS))) return false;
    if ((b->GetFlags(2) & SIN_PISADAS) || (b->GetFlags(11) & ESTADO_SIN_PISADAS)) return false;
    // Speed alone is not enough: the movement mode must also be one of those SituacionPisa
    // accepts.
    return b->GetMotor()->GetVelocidadActual() != 0.0f && SituacionPisa(b->m_modoMovimiento);
}

void CGeneradorPisadas::Update() {
    if (!PuedePisar()) return;
    const float* p = m_pBicho->GetPosicion();
    const float dx = p[0] - m_ultima[0], dy = p[1] - m_ultima[1], dz = p[2] - m_ultima[2];
    // Squared lengths are compared, which spares a root: a step of 36 by 48 gives 1296 + 2304 =
    // 3600 and lays a print. The distance is the straight line from the last print, not the path
    // walked, so small circles lay none. The negated test also turns away a NaN.
    if (!(dx * dx + dy * dy + dz * dz >= DISTANCIA2)) return;
    Pisa();
}

void CGeneradorPisadas::Pisa() {
    CBicho* b = m_pBicho;
    auto* compor = dynamic_cast<ComporPisada*>(CreateCompor("ComporPisada"));
    if (!compor) return;
    CDatosPisada datos;
    datos.dueno = b;
    // A full turn is 2^32 angle units, so 1073741824 becomes 90 degrees.
    datos.angulo = float(double(b->GetAngulo()) * 360.0 / 4294967296.0);
    datos.vida = VIDA;
    datos.secuencia = m_serie;
    compor->Load(datos);
    CBicho* pisada = CreaBichoNeutral(GetMundo(), "PISADA", b->GetPosicion(), b->GetSector(), b->GetAngulo(),
                                      compor, CMundo::CAT_EJEC);
    // Moved before the result is checked, so a failed creation waits for another 60 units instead
    // of being tried again on the next tick.
    std::memcpy(m_ultima, b->GetPosicion(), sizeof m_ultima);
    if (!pisada) {
        plat::Traza("Pisadas %s: la huella no se crea", b->GetNombre());
        return;
    }
    plat::Traza("Pisadas %s: deja %s (%d) en %.0f,%.0f rumbo %.0f", b->GetNombre(), pisada->GetNombre(), m_serie,
                double(m_ultima[0]), double(m_ultima[1]), double(datos.angulo));
    // Advanced only once a print exists, so a failed one leaves no gap in the numbering.
    m_serie++;
}

// The order of the calls is the record's layout, so it must be the same for writing and reading.
// Returns 1 on failure; when reading (e is 0) a valid byte above 1 or a negative serial is refused
// too.
int32_t CGeneradorPisadas::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &m_bValido, f) || SerializeI32(e, &m_serie, f) || SerializeF32(e, &m_ultima[0], f) ||
        SerializeF32(e, &m_ultima[1], f) || SerializeF32(e, &m_ultima[2], f) || SerializeRefBicho(e, &m_pBicho, f))
        return 1;
    return !e && (m_bValido > 1 || m_serie < 0) ? 1 : 0;
}
