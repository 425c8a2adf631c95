// The controllers' shared part: the shooter and target records, the shot's sounds, noises, impact
// message and bullet impacts, and the base's saved form.
#include "Juego/UtilesCompor/Armas/CControladorArma.h"

#include "Juego/Contratos/EstadisticasMision.h"

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/Efectos/CHumoDisparo.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstring>

namespace {

// Every shot sound plays at three quarters of full volume.
constexpr float kVolumenDisparo = 0.75f;
// The muzzle stands this far above the shooter's feet.

int32_t EscenarioDe(const CSector* sector) {
    // A missing sector gives -1, the same value the shooter and target records start with, so a
    // null sector and an empty record read alike.
    return sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
}

void Copia(float* d, const float* s) {
    std::memcpy(d, s, 3 * sizeof(float));
}

// A dummy as its unit's presence word and name: the unit finds its dummy again on reading.
int32_t SerializeDummy(int32_t bEscribe, CRefBicho* dueno, bool* hay, CFlujoGrabacion* flujo) {
    // One presence word comes first, and the unit's name follows only when it is 1, so the length
    // of this part of the record depends on the flag.
    uint32_t presente = *hay ? 1 : 0;
    if (SerializeU32(bEscribe, &presente, flujo) || presente > 1) return 1;
    *hay = presente != 0;
    if (!*hay) {
        if (!bEscribe) dueno->Clear();
        return 0;
    }
    CBicho* b = dueno->Get();
    if (SerializeRefBicho(bEscribe, &b, flujo) || !b) return 1;
    if (!bEscribe) {
        // Reading fails when the named unit exists but shows no dummy at that moment. The record
        // would otherwise claim a dummy that GetDummy could not find.
        if (!GetDummyBicho(b)) return 1;
        dueno->Set(b);
    }
    return 0;
}

} // namespace

// Records.

void CDatosTirador::Set(CBicho* tirador, bool ventana) {
    *this = CDatosTirador();
    bicho = tirador;
    // With no shooter the record keeps its defaults: null sector, scenario -1 and zero position.
    if (!tirador) return;
    CLugar lugar;
    if (ventana && GetPosVentanaBicho(tirador, &lugar)) {
        desdeVentana = 1;
        Copia(pos, lugar.pos);
        sector = lugar.sector;
        escenario = EscenarioDe(sector);
        return;
    }
    // Reached also when a window was asked for but gave no place. The window mark then stays 1
    // while position, sector and scenario are the holder's own, so desdeVentana tells how the shot
    // was ordered, not where pos came from.
    desdeVentana = ventana ? 1 : 0;
    Copia(pos, tirador->GetPosicion());
    sector = tirador->GetSector();
    escenario = tirador->GetEscenario();
}

CDummy* CBlancoDisparo::GetDummy() const {
    // The dummy is looked up again at each call through the weak reference, so the result is null
    // once the unit has gone or has stopped showing one. Callers must test it.
    CBicho* b = bicho.Get();
    return conDummy && b ? GetDummyBicho(b) : nullptr;
}

void CBlancoDisparo::SetBicho(CBicho* b) {
    Clear();
    if (!b) return;
    tipo = BICHO;
    bicho.Set(b);
    conDummy = GetDummyBicho(b) != nullptr;
    Copia(pos, b->GetPosicion());
    // For a unit with a parent the sector is the parent's and enPadre records that, while position
    // and scenario still come from the unit itself.
    if (CBicho* padre = b->GetPadre()) {
        sector = padre->GetSector();
        enPadre = 1;
    } else {
        sector = b->GetSector();
    }
    escenario = b->GetEscenario();
}

void CBlancoDisparo::SetDummy(CDummy* d) {
    Clear();
    if (!d) return;
    tipo = DUMMY;
    bicho.Set(d->bicho);
    // A dummy without a unit keeps its position and sector here, but GetDummy will return null for
    // it because there is no unit to find it through.
    conDummy = d->bicho != nullptr;
    Copia(pos, d->pos);
    sector = d->sector;
    escenario = EscenarioDe(d->sector);
}

void CBlancoDisparo::SetPunto(const float* p, int32_t esc) {
    Clear();
    tipo = PUNTO;
    Copia(pos, p);
    escenario = esc;
    sector = GetServiciosMundo()->GetSectorBajo(esc, pos);
}

void CBlancoDisparo::SetSuelo(const float* p, int32_t esc) {
    SetPunto(p, esc);
    // The kind must be set after SetPunto, which clears the record and writes PUNTO.
    tipo = SUELO;
    if (sector) return;
    sector = GetServiciosMundo()->GetSectorEncima(esc, pos);
    // Only the height moves; x and y stay. If the plane above stands at 40 there, the point ends
    // at 40.1.
    if (sector) pos[2] = GetServiciosMundo()->GetAlturaPlano(sector, pos[0], pos[1]) + 0.1f;
}

void CBlancoDisparo::SetNinguno() {
    Clear();
    tipo = NINGUNO;
}

void CBlancoDisparo::SetLugar(const CLugar& lugar) {
    Clear();
    tipo = LUGAR;
    Copia(pos, lugar.pos);
    sector = lugar.sector;
    escenario = EscenarioDe(lugar.sector);
}

bool CBlancoDisparo::GetPosicion(CLugar* lugar) const {
    // A true result does not promise a sector: a point with no floor found under it is returned
    // with a null one.
    if (tipo == VACIO || tipo == NINGUNO || !lugar) return false;
    Copia(lugar->pos, pos);
    lugar->sector = sector;
    return true;
}

// The base.

int32_t CControladorArma::Init(CBicho* bicho) {
    // Free has to run before the holder is stored because it resets both the attached mark and the
    // pointer. SetGenerador comes after them since it seeds from the holder's name.
    Free();
    m_bUnido = 1;
    m_pBicho = bicho;
    SetCodigos();
    SetGenerador();
    return 0;
}

void CControladorArma::Free() {
    // Clear is virtual, so a subclass's own shot state goes too. The codes and the noise switch
    // are left as they were.
    Clear();
    m_bGenerador = 0;
    m_aleatorio.SetEstado(0);
    m_bUnido = 0;
    m_pBicho = nullptr;
}

void CControladorArma::Clear() {
    // Forgets the shot but not the holder: the attachment, the codes and the generator survive, so
    // the controller can fire again without Init.
    m_tirador = CDatosTirador();
    m_blanco.Clear();
}

void CControladorArma::ClearBicho() {
    if (!m_bUnido) return;
    Free();
}

void CControladorArma::SetGenerador() {
    m_bGenerador = 0;
    if (m_pBicho && m_aleatorio.Set(m_pBicho->GetNombre()) == 0) m_bGenerador = 1;
}

bool CControladorArma::IsPuntoEnVolumen(const CBicho* bicho, const float* punto) {
    CForma* forma = bicho ? bicho->GetVolumenColision() : nullptr;
    // A missing unit, shape or point counts as inside, as does a shape of another kind below.
    if (!forma || !punto) return true;
    const float* p = bicho->GetPosicion();
    const float dx = punto[0] - p[0], dy = punto[1] - p[1], dz = punto[2] - p[2];
    switch (forma->tipo) {
    case CForma::TIPO_CILINDRO: {
        // With radius 20 and height 60, a point 10 aside and 50 up fails the sphere (2600 > 400)
        // but passes the cylinder (100 <= 400, 50 within 0 to 60). A point 15 straight below the
        // feet passes by the sphere alone (225 <= 400).
        const float r2 = forma->radio * forma->radio;
        // Within the radius of the feet, or anywhere inside the standing cylinder: a unit's position is
        // its feet, so an aim at its chest (where shooters aim) must count too.
        return dx * dx + dy * dy + dz * dz <= r2 || (dx * dx + dy * dy <= r2 && dz >= 0 && dz <= forma->altura);
    }
    case CForma::TIPO_POLIGONO:
        // The point's height is not passed on, so a polygon is tested in plan.
        return CForma::ContainsPunto({punto[0], punto[1]}, forma, bicho->GetPunto(), bicho->GetAngulo());
    default:
        return true;
    }
}

void CControladorArma::EmiteSonidosDisparo() {
    ISalidaInteracciones* salida = GetSalidaInteracciones();
    CBicho* b = m_pBicho;
    if (!b) return;
    // The count and the flash come before the codes are looked at, so a weapon whose codes are 0
    // still gets both.
    if (IEstadisticasMision* e = EstadisticasMisionActual()) e->OnDisparo(b);
    MuestraFogonazo();
    CDummy* dummy = m_tirador.desdeVentana ? GetDummyBicho(b) : nullptr;
    if (m_codigos.disparo) {
        salida->Sonido(m_codigos.disparo, b->GetPosicion(), b->GetEscenario(), 0, kVolumenDisparo);
        if (dummy) salida->Sonido(m_codigos.disparo, dummy->pos, EscenarioDe(dummy->sector), 0, kVolumenDisparo);
    }
    // A shot at the ground or at nothing raises the fogueo noise at the shooter; the other kinds
    // raise ruido.
    const bool alSuelo = m_blanco.tipo == CBlancoDisparo::SUELO || m_blanco.tipo == CBlancoDisparo::NINGUNO;
    const uint32_t ruido = alSuelo ? m_codigos.fogueo : m_codigos.ruido;
    // The switch silences just the noises below. The audible report has already been sent.
    if (!ruido || !m_bRuidoAlDisparar) return;
    salida->Ruido(ruido, b->GetPosicion(), b->GetSector(), b);
    if (dummy) salida->Ruido(ruido, dummy->pos, dummy->sector, b);
}

void CControladorArma::MuestraFogonazo() const {
    CLugar destino;
    CreaFogonazoTirador(m_pBicho, m_blanco.GetPosicion(&destino) ? destino.pos : nullptr);
}

void CControladorArma::EmiteRuidoImpacto() {
    if (m_blanco.tipo == CBlancoDisparo::NINGUNO || m_blanco.tipo == CBlancoDisparo::VACIO) return;
    // The ground reuses the fogueo code that EmiteSonidosDisparo raises at the shooter, so such a
    // shot can be heard at both ends.
    const uint32_t ruido = m_blanco.tipo == CBlancoDisparo::SUELO ? m_codigos.fogueo : m_codigos.impacto;
    if (!ruido) return;
    ISalidaInteracciones* salida = GetSalidaInteracciones();
    salida->Ruido(ruido, m_blanco.pos, m_blanco.sector, m_pBicho);
    if (m_blanco.tipo != CBlancoDisparo::DUMMY) return;
    // The first noise used the position recorded when aiming; this one uses the dummy's present
    // place, and is skipped if the dummy is gone.
    if (CDummy* d = m_blanco.GetDummy()) salida->Ruido(ruido, d->pos, d->sector, m_pBicho);
}

void CControladorArma::EnviaImpacto(int32_t causa, int32_t valor) {
    if (m_blanco.tipo != CBlancoDisparo::BICHO && m_blanco.tipo != CBlancoDisparo::DUMMY) return;
    CBicho* destino = m_blanco.bicho.Get();
    if (!destino) return;
    CDatosImpacto datos;
    datos.fuente = m_tirador.bicho;
    datos.causa.Set(causa, -1, m_tirador.bicho);
    // A negative valor means none was given and leaves the cause with the value it already had.
    if (valor >= 0) datos.causa.SetValor(valor);
    // The message carries the shooter's recorded place, not the point hit, so m_tirador must be
    // filled in before this call.
    Copia(datos.pos, m_tirador.pos);
    datos.sector = m_tirador.sector;
    destino->RecibeMensaje(MSG_IMPACTO, &datos);
}

void CControladorArma::CreaImpactoSuelo() {
    CAltaImpactoBala i;
    i.tirador = m_pBicho;
    Copia(i.pos, m_blanco.pos);
    // From a window the target's scenario is used, since the holder's own may differ from the one
    // it fires into.
    const int32_t escenario = m_tirador.desdeVentana ? m_blanco.escenario : (m_pBicho ? m_pBicho->GetEscenario() : -1);
    i.sector = GetServiciosMundo()->GetSectorBajo(escenario, i.pos);
    if (!i.sector) i.sector = m_blanco.sector;
    i.ventana = m_tirador.desdeVentana;
    i.reset = 0;
    GetSalidaInteracciones()->Impacto(i);
}

void CControladorArma::CreaImpactoTrayectoria(const float (*arco)[3], const float* punto) {
    CImpactoTrayectoria i;
    i.tirador = m_pBicho;
    i.tipo = 3;
    // The size comes from the destination, so arco must hold at least as many points as the
    // message's array.
    std::memcpy(i.trayectoria, arco, sizeof i.trayectoria);
    Copia(i.punto, punto);
    GetSalidaInteracciones()->ImpactoTrayectoria(i);
}

int32_t CControladorArma::SerializeBase(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from a detached controller, so a record saved as detached, which is a single
    // byte, leaves nothing of the old state.
    if (!bEscribe) Free();
    if (SerializeU8(bEscribe, &m_bUnido, flujo) || m_bUnido > 1) return 1;
    if (!m_bUnido) return 0;
    if (SerializeRefBicho(bEscribe, &m_pBicho, flujo) || !m_pBicho) return 1;
    CDatosTirador& t = m_tirador;
    if (SerializeRefBicho(bEscribe, &t.bicho, flujo) || SerializeU8(bEscribe, &t.desdeVentana, flujo) ||
        SerializeDato12(bEscribe, t.pos, &t.sector, flujo) || SerializeI32(bEscribe, &t.escenario, flujo) ||
        t.desdeVentana > 1)
        return 1;
    CBlancoDisparo& b = m_blanco;
    CBicho* bicho = b.bicho.Get();
    // The flag alone is not enough: if the weak reference has lost its unit, no dummy is written,
    // which keeps the presence word and the name in step.
    bool dummy = b.conDummy && bicho;
    CRefBicho duenoDummy;
    duenoDummy.Set(dummy ? bicho : nullptr);
    if (SerializeI32(bEscribe, &b.tipo, flujo) || SerializeRefBicho(bEscribe, &bicho, flujo) ||
        SerializeDummy(bEscribe, &duenoDummy, &dummy, flujo) || SerializeDato12(bEscribe, b.pos, &b.sector, flujo) ||
        SerializeU8(bEscribe, &b.enPadre, flujo) || SerializeI32(bEscribe, &b.escenario, flujo))
        return 1;
    if (!bEscribe) {
        if (b.tipo < CBlancoDisparo::VACIO || b.tipo > CBlancoDisparo::LUGAR || b.enPadre > 1) return 1;
        // A dummy is always its target unit's own.
        if (dummy && duenoDummy.Get() != bicho) return 1;
        // The unit and the dummy mark are read into locals and stored only after the checks above
        // have passed.
        b.bicho.Set(bicho);
        b.conDummy = dummy;
    }
    // These two kinds end their base record here, without the four codes. Changing the list shifts
    // what is read after it.
    if (m_tipo == GRANADERO || m_tipo == BAZOOKA) return 0;
    return SerializeU32(bEscribe, &m_codigos.disparo, flujo) || SerializeU32(bEscribe, &m_codigos.ruido, flujo) ||
                   SerializeU32(bEscribe, &m_codigos.fogueo, flujo) ||
                   SerializeU32(bEscribe, &m_codigos.impacto, flujo)
               ? 1
               : 0;
}

int32_t CControladorArma::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeBase(bEscribe, flujo) == 0) {
        // The generator's state is not part of the base record; it is seeded again from the
        // holder's name, so its draws start over after a load.
        if (!bEscribe && m_bUnido) SetGenerador();
        return 0;
    }
    Free();
    return 1;
}
