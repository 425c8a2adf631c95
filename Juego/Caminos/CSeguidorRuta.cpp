// The route follower: one engine order per leg.
#include "Juego/Caminos/CSeguidorRuta.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/BarandaValla.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstdio>

namespace {

// The posture code of a crawling creature.
constexpr int32_t POSTURA_REPTANDO = 11;

bool IsTramoSaltoAbajo(int32_t tipo) {
    return tipo == ELEM_ACANTILADO || tipo == ELEM_SALTO || tipo == ELEM_SECTOR_SALTO;
}

bool IsTramoTeletransporte(int32_t tipo) {
    return tipo != ELEM_SECTOR && tipo != ELEM_TRANSFER && tipo != ELEM_SECTOR_OBJETO;
}

// What a passage leg does, for its trace line.
const char* NombrePaso(int32_t tipo) {
    switch (tipo) {
    case ELEM_ESCALA:
    case ELEM_ACCESO_ESCALA:
        return "toma una escala";
    case ELEM_PUERTA_TRANSFER:
        return "pasa por una puerta";
    case ELEM_VALLA:
        return "salta una valla";
    case ELEM_ENCARAMARSE:
        return "se encarama";
    case ELEM_ACANTILADO:
        return "salta un acantilado";
    case ELEM_SECTOR_SALTO:
        return "salta a un foso";
    case ELEM_SALTO:
        return "salta abajo";
    default:
        return "pasa";
    }
}

// A leg that can no longer be taken: the route ends asking its owner for a new one (state 4), the
// door the creature held is let go.
void AbandonaRuta(CSeguidorRuta& seguidor, const char* por) {
    CBicho* b = seguidor.GetBicho();
    b->ClearObjetoEnUso();
    seguidor.SetEstado(SEGUIDOR_ABANDONADO);
    seguidor.vigilaMotor = 0;
    plat::Traza("Seguidor: %s deja la ruta: %s", b->GetNombre(), por);
}

// A crossing through an opening an obstacle leaves on the border names the obstacle it goes round.
void TrazaCruceJuntoA(const CBicho* b, const CBordeSector* borde, int32_t abertura) {
    const CListaTramos* l = borde->tramos;
    if (!l || abertura < 0 || abertura >= l->num) return;
    const CTramoBorde& t = l->tramos[abertura];
    const CBicho* o = t.obstaculoA.bicho ? t.obstaculoA.bicho : t.obstaculoB.bicho;
    const CObjetoVolumen* v = t.obstaculoA.objeto ? t.obstaculoA.objeto : t.obstaculoB.objeto;
    if (o)
        plat::Traza("Seguidor: %s cruza junto a %s", b->GetNombre(), o->GetNombre());
    else if (v)
        plat::Traza("Seguidor: %s cruza junto a una hoja de %s", b->GetNombre(), v->dueno ? v->dueno->GetNombre() : "-");
}

} // namespace

int32_t CSeguidorRuta::Init(CBicho* bicho) {
    m_bicho = bicho;
    m_ruta = nullptr;
    m_estado = SEGUIDOR_PARADO;
    m_tramo = 0;
    m_emitido = m_especial = m_suelto = 0;
    m_opciones = 0;
    velocidad = 0.0f;
    entregado = correr = vigilaMotor = 0;
    return bicho ? 0 : 1;
}

void CSeguidorRuta::Start(uint32_t opciones) {
    m_opciones = opciones;
    m_tramo = 0;
    m_emitido = m_especial = m_suelto = 0;
    vigilaMotor = 1;
    m_estado = m_ruta && m_bicho && m_bicho->GetMotor() ? SEGUIDOR_MOVIENDO : SEGUIDOR_FALLADO;
    if (m_estado == SEGUIDOR_MOVIENDO) {
        if (m_ruta->pararPrimero) m_bicho->GetMotor()->Stop();
        plat::Traza("Seguidor: %s sigue una ruta de %u tramos", m_bicho->GetNombre(), m_ruta->num + 1);
        EmiteTramo();
    }
}

void CSeguidorRuta::Stop() {
    if (m_emitido == 3 && m_bicho) m_bicho->ClearObjetoEnUso();
    if (m_bicho && m_bicho->GetMotor() && m_estado == SEGUIDOR_MOVIENDO) m_bicho->GetMotor()->Stop();
    if (m_estado == SEGUIDOR_MOVIENDO) m_estado = SEGUIDOR_PARADO;
    // The route is dropped with the stop: a leg kept past it made a saved game unreadable.
    m_tramo = 0;
    m_emitido = m_especial = m_suelto = 0;
    vigilaMotor = 0;
}

void CSeguidorRuta::Suelta() {
    m_suelto = 1;
    m_ruta = nullptr;
    m_estado = SEGUIDOR_MOVIENDO;
    vigilaMotor = 1;
}

// A unit on foot jumps a fence leg's railing (it turns, arcs over and lands); the leg ends when the
// engine's order does. False when the leg cannot be jumped here, and the unit is put across instead.
bool CSeguidorRuta::TomaValla(const CElementoCamino& origen) {
    auto* peaton = dynamic_cast<MotorPeaton*>(m_bicho->GetMotor());
    const CPasosSector* pasos = GetPasosCamino().Get(origen.sector);
    if (!peaton || !pasos || origen.sector != m_bicho->GetSector() || origen.indice < 0 ||
        origen.indice >= int32_t(pasos->vallas.size()) || !pasos->vallas[size_t(origen.indice)].valla)
        return false;
    const CBarandaSalto baranda =
        BarandaDeValla(*static_cast<const CInfoValla*>(pasos->vallas[size_t(origen.indice)].valla));
    plat::Traza("Seguidor: %s %s", m_bicho->GetNombre(), NombrePaso(origen.tipo));
    peaton->JumpBaranda(&baranda);
    m_emitido = 1;
    return true;
}

// A unit on foot climbs a ledge leg's step, or hops down it, over the leg's border; the leg ends when
// the engine's order does. False when the climb cannot start here, and the unit is put across instead.
bool CSeguidorRuta::TomaEscalon(const CElementoCamino& origen, const float* destino, CSector* sectorDestino) {
    auto* peaton = dynamic_cast<MotorPeaton*>(m_bicho->GetMotor());
    CBordeSector* borde = origen.sector && origen.indice >= 0 && origen.indice < origen.sector->numBordes
                              ? &origen.sector->bordes[origen.indice]
                              : nullptr;
    if (!peaton || !borde || borde->sector != m_bicho->GetSector() || borde->GetVecino() != sectorDestino ||
        !sectorDestino)
        return false;
    const float* p = m_bicho->GetPosicion();
    const float inicio[3] = {p[0], p[1], p[2]};
    const float fin[3] = {destino[0], destino[1], sectorDestino->GetAltura(destino[0], destino[1])};
    peaton->ClimbObstaculo(borde, inicio, fin);
    if (peaton->GetEstado() == ESTADO_MOTOR_FALLIDO) return false;
    plat::Traza("Seguidor: %s %s", m_bicho->GetNombre(), NombrePaso(origen.tipo));
    m_emitido = 1;
    return true;
}

// A ladder leg: the engine's ladder move, from the ground or from the water for a ladder on a border,
// from the access object for a ladder access (the order carries the access record: the ladder, the end
// it leads to and the point where it is taken). The leg ends when the engine's move does; an engine
// that does not start it ends the route with a request for a new one.
void CSeguidorRuta::TomaEscala(const CElementoCamino& origen) {
    CMotor* motor = m_bicho->GetMotor();
    const intptr_t vel = ArgReal(velocidad);
    if (origen.tipo == ELEM_ESCALA) {
        CBordeSector* borde = origen.sector && origen.indice >= 0 && origen.indice < origen.sector->numBordes
                                  ? &origen.sector->bordes[origen.indice]
                                  : nullptr;
        const CEscalaCamino* e = borde ? GetPasosCamino().GetEscala(borde) : nullptr;
        const CSector* aqui = m_bicho->GetSector();
        if (e && e->escala && aqui && aqui->IsAcuatico())
            motor->StartEscalaRuta(intptr_t(e->escala), 1);
        else if (e && e->escala)
            motor->StartEscala(intptr_t(e->escala), 1, vel);
    } else {
        const CPasosSector* pasos = GetPasosCamino().Get(origen.sector);
        if (pasos && origen.indice >= 0 && origen.indice < int32_t(pasos->accesos.size()))
            motor->StartAccesoEscala(intptr_t(pasos->accesos[size_t(origen.indice)].entidad), vel);
    }
    if (motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
        AbandonaRuta(*this, "el motor no sube por esta escala");
        m_emitido = 0;
        return;
    }
    plat::Traza("Seguidor: %s %s", m_bicho->GetNombre(), NombrePaso(origen.tipo));
    m_emitido = 1;
}

// The height a diver's leg ending at the route's point i heads for: on the line from his height now to
// the end's, by the plan length still to swim; a point above that line is passed just over it.
float CSeguidorRuta::AlturaBuceo(uint32_t i, const float* destino) const {
    const CRuta& r = *m_ruta;
    const float* p = m_bicho->GetPosicion();
    const float primero = std::hypot(destino[0] - p[0], destino[1] - p[1]);
    float resto = 0.0f;
    const float* a = destino;
    for (uint32_t k = i + 1; k <= r.num; ++k) {
        const float* b = k < r.num ? r.segmentos[k].posicion : r.fin;
        resto += std::hypot(b[0] - a[0], b[1] - a[1]);
        a = b;
    }
    const float total = primero + resto;
    const float perfil = total > 0.0f ? p[2] + (r.fin[2] - p[2]) * (primero / total) : r.fin[2];
    return perfil >= destino[2] ? perfil : destino[2] + 0.3f;
}

// Issues leg m_tramo: a walk to the next position, or the passage's own move.
void CSeguidorRuta::EmiteTramo() {
    CMotor* motor = m_bicho->GetMotor();
    const CRuta& r = *m_ruta;
    const uint32_t i = uint32_t(m_tramo);
    const CElementoCamino& origen = r.GetPunto(i);
    const float* destino = i < r.num ? r.segmentos[i].posicion : r.fin;
    CSector* sectorDestino = i < r.num ? r.segmentos[i].punto.sector : r.sectorFinal;
    if (origen.cambioMedio) {
        motor->CambiarPostura(origen.medio);
    } else if ((m_opciones & SEGUIDOR_OPCION_LEVANTARSE) && m_bicho->GetPostura() == POSTURA_REPTANDO &&
               m_bicho->GetSector() && !m_bicho->GetSector()->HasFlags(FlagSector::SOLOAGACHADO)) {
        // A creature that crawled through crouch-only ground stands up on the first leg it starts
        // outside it.
        plat::Traza("Seguidor: %s se levanta al salir de la zona baja", m_bicho->GetNombre());
        motor->CambiarPostura(MEDIO_CAMINO_A_PIE);
    }
    m_especial = IsTramoTeletransporte(origen.tipo) && i > 0;
    if (i > 0 && origen.tipo == ELEM_TRANSFER) {
        // The engine takes the auto-transfer the creature stands in (unless its walk in already did),
        // and the walk goes on from where it comes out.
        const CTransferCamino* t = GetPasosCamino().GetTransfer(r.GetPunto(i - 1).sector);
        if (t && t->destino && m_bicho->GetSector() != t->destino) {
            plat::Traza("Seguidor: %s toma el transfer", m_bicho->GetNombre());
            motor->FinTransicion();
            if (m_bicho->GetSector() != t->destino) {
                AbandonaRuta(*this, "el transfer no lo lleva a su destino");
                m_emitido = 0;
                return;
            }
        }
    }
    if (m_especial && origen.tipo == ELEM_PUERTA_TRANSFER) {
        // A shut door is used first: it opens for the creature that stands at it and uses it, and the
        // creature passes once it is open.
        const CPuertaCamino* d = GetPasosCamino().GetPuerta(origen.sector);
        if (!d || d->bloqueos[0] || d->bloqueos[1]) {
            AbandonaRuta(*this, "la puerta ya no se puede pasar");
            m_emitido = 0;
            return;
        }
        if (d->cerrada && d->puerta) {
            if (m_emitido != 3)
                plat::Traza("Seguidor: %s espera a que se abra %s", m_bicho->GetNombre(),
                            d->puerta->GetNombre());
            m_bicho->SetObjetoEnUso(d->puerta, 1);
            m_emitido = 3;
            return;
        }
        if (m_emitido == 3) m_bicho->ClearObjetoEnUso();
        // The unit passes the door by its engine's own move (it faces the door, goes through and
        // stands at the far point); the leg ends when that move does.
        if (d->puerta && d->puerta->GetTipoObjeto() == TPB_PUERTA) {
            motor->EncaraPuerta(intptr_t(d->puerta));
            if (motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) {
                plat::Traza("Seguidor: %s pasa por %s", m_bicho->GetNombre(), d->puerta->GetNombre());
                m_emitido = 1;
                return;
            }
        }
    }
    if (m_especial && (origen.tipo == ELEM_ESCALA || origen.tipo == ELEM_ACCESO_ESCALA)) {
        TomaEscala(origen);
        return;
    }
    if (m_especial && IsTramoSaltoAbajo(origen.tipo)) {
        // A unit on foot jumps down off the border (it turns, flies, falls and lands); the leg ends
        // when the engine's order does.
        auto* peaton = dynamic_cast<MotorPeaton*>(motor);
        CBordeSector* borde = origen.sector && origen.indice >= 0 && origen.indice < origen.sector->numBordes
                                  ? &origen.sector->bordes[origen.indice]
                                  : nullptr;
        if (peaton && borde && borde->sector == m_bicho->GetSector() && borde->GetVecino()) {
            plat::Traza("Seguidor: %s %s", m_bicho->GetNombre(), NombrePaso(origen.tipo));
            peaton->JumpPrecipicio(borde, 0);
            m_emitido = 1;
            return;
        }
    }
    if (m_especial && origen.tipo == ELEM_ENCARAMARSE && TomaEscalon(origen, destino, sectorDestino)) return;
    if (m_especial && origen.tipo == ELEM_VALLA && TomaValla(origen)) return;
    if (m_especial) {
        // A passage whose move cannot start here: the creature is never put across; the route ends
        // with a request for a new one.
        char por[96];
        std::snprintf(por, sizeof por, "no %s aqui", NombrePaso(origen.tipo));
        AbandonaRuta(*this, por);
        m_emitido = 0;
        return;
    }
    motor->SetVelocidad(velocidad);
    // A leg that crosses a border of the creature's sector walks to that border and over it, heading
    // for the point after it; any other leg is a walk within the sector. Engines take the speed as
    // float bits and the run flag among the order flags.
    const intptr_t vel = ArgReal(velocidad);
    const intptr_t flags = correr ? ORDEN_RUTA_CORRER : 0;
    CBordeSector* borde = i < r.num ? r.segmentos[i].borde : nullptr;
    if (m_opciones & SEGUIDOR_OPCION_3D) {
        // A diver swims each leg in three dimensions, to its point at a height on the line from where
        // he is to the route's end: never below the point itself, and over it rather than on it.
        float punto[3] = {destino[0], destino[1], AlturaBuceo(i, destino)};
        if (borde && borde->sector == m_bicho->GetSector() && borde->GetVecino() == sectorDestino)
            motor->DiveToBorde(intptr_t(punto), intptr_t(borde), vel);
        else
            motor->DiveToPunto(intptr_t(punto), vel);
        m_emitido = 1;
        return;
    }
    if (borde && borde->sector == m_bicho->GetSector() && borde->GetVecino() == sectorDestino) {
        const float* despues = i + 1 < r.num ? r.segmentos[i + 1].posicion : r.fin;
        TrazaCruceJuntoA(m_bicho, borde, r.segmentos[i].abertura);
        motor->GoToPuntoRutaOrientado(intptr_t(destino), intptr_t(borde), vel, intptr_t(despues), flags,
                                      intptr_t(r.segmentos[i].abertura));
    } else {
        // A leg that ends where the next one jumps off a border ends on that border: the walk stops
        // just inside the sector, since a walk within a sector is refused a point outside it.
        float punto[3] = {destino[0], destino[1], destino[2]};
        CSector* propio = m_bicho->GetSector();
        if (propio && sectorDestino == propio && !propio->ContainsPunto(punto[0], punto[1]))
            propio->MovePuntoHaciaCentro(&punto[0], &punto[1], 1.0f);
        motor->GoToPuntoRuta(intptr_t(punto), vel, flags);
    }
    m_emitido = 1;
}

// Moves to the next leg; false once the route is walked.
bool CSeguidorRuta::Avanza() {
    m_emitido = 0;
    if (uint32_t(m_tramo) >= m_ruta->num) {
        m_estado = SEGUIDOR_LLEGADO;
        vigilaMotor = 0;
        return false;
    }
    m_tramo++;
    EmiteTramo();
    return true;
}

void CSeguidorRuta::Update() {
    if (m_estado != SEGUIDOR_MOVIENDO || !m_bicho) return;
    CMotor* motor = m_bicho->GetMotor();
    if (!motor) {
        m_estado = SEGUIDOR_FALLADO;
        return;
    }
    const int32_t e = motor->GetEstado();
    if (m_suelto || !m_ruta) {
        if (e == 2 || e == 3) m_estado = e;
        return;
    }
    if (m_emitido == 2) {
        Avanza();
        return;
    }
    if (m_emitido == 3) {
        // Waiting at a door: a door that left the route's way ends the route with a request for a
        // new one, rather than a wait that never ends.
        const CPuertaCamino* d = GetPasosCamino().GetPuerta(m_ruta->GetPunto(uint32_t(m_tramo)).sector);
        if (!d || d->bloqueos[0] || d->bloqueos[1]) {
            AbandonaRuta(*this, "la puerta ya no se puede pasar");
            m_emitido = 0;
        } else if (!d->cerrada) {
            EmiteTramo();
        }
        return;
    }
    if (e == 3) {
        // A creature that failed on a ladder lets go of it.
        const int32_t tipo = m_ruta->GetPunto(uint32_t(m_tramo)).tipo;
        if (m_especial && (tipo == ELEM_ESCALA || tipo == ELEM_ACCESO_ESCALA)) motor->StopEscala();
        m_bicho->ClearObjetoEnUso();
        m_estado = SEGUIDOR_FALLADO;
        vigilaMotor = 0;
    } else if (e == 2) {
        Avanza();
    }
}

bool CSeguidorRuta::IsTramoEnRuta(const CRuta* ruta) const {
    return !ruta || uint32_t(m_tramo) <= ruta->num;
}

int32_t CSeguidorRuta::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t estado = m_estado, tramo = m_tramo;
    CBicho* bicho = m_bicho;
    if (SerializeRefBicho(bEscribe, &bicho, flujo) != 0 || SerializeI32(bEscribe, &estado, flujo) != 0 ||
        SerializeI32(bEscribe, &tramo, flujo) != 0 || SerializeU8(bEscribe, &m_emitido, flujo) != 0 ||
        SerializeU8(bEscribe, &m_especial, flujo) != 0 || SerializeU8(bEscribe, &m_suelto, flujo) != 0 ||
        SerializeU32(bEscribe, &m_opciones, flujo) != 0 || SerializeF32(bEscribe, &velocidad, flujo) != 0 ||
        SerializeU8(bEscribe, &entregado, flujo) != 0 || SerializeU8(bEscribe, &correr, flujo) != 0 ||
        SerializeU8(bEscribe, &vigilaMotor, flujo) != 0)
        return 1;
    if (bEscribe) return 0;
    if (estado < SEGUIDOR_PARADO || estado > SEGUIDOR_ABANDONADO || tramo < 0 || tramo >= (1 << 17) ||
        m_emitido > 3) {
        plat::Traza("Seguidor de ruta: estado %d, tramo %d en la partida", estado, tramo);
        return 1;
    }
    m_bicho = bicho;
    m_estado = estado;
    m_tramo = tramo;
    return 0;
}
