// The route follower: one engine order per leg.
#include "Juego/Caminos/CSeguidorRuta.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Contratos/ComportamientoBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/BarandaValla.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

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

// A leg that cannot be taken here: the leg fails (the route with it while following).
int32_t FallaTramo(const CBicho* b, const char* por) {
    plat::Traza("Seguidor: %s no sigue la ruta: %s", b->GetNombre(), por);
    return 1;
}

float VelocidadPaso(const CBicho* b, int32_t paso) {
    return GetVelocidadComportamiento(b, paso);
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

void CSeguidorRuta::Clear() {
    m_ruta = nullptr;
    m_puertaReservada = nullptr;
    m_estado = SEGUIDOR_PARADO;
    m_siguiendo = 0;
    m_siguiente = m_tramo = 0;
    m_ultimoEmitido = m_medioPendiente = m_motorOcupado = m_restaurarAndar = 0;
    m_medioHecho = m_levantadoHecho = 0;
    m_codigoMedio = MEDIO_SEGUIDOR_A_PIE;
    for (uint8_t& o : m_opcionesBytes)
        o = 0;
    m_puertasPendientes = 0;
    m_ultimaPuerta = -1;
    m_especial = m_restaurarNadar = m_aterrizaje = m_soltarEscala = m_esperaPuerta = 0;
    for (int k = 0; k < 3; ++k)
        m_puntoA[k] = m_puntoB[k] = 0.0f;
    m_opciones = 0;
    velocidad = 0.0f;
    entregado = correr = vigilaMotor = 0;
}

int32_t CSeguidorRuta::Init(CBicho* bicho) {
    Clear();
    m_bicho = bicho;
    m_iniciado = bicho ? 1 : 0;
    return bicho ? 0 : 1;
}

// Lets go of the door the follower reserved, and of nothing else: what an action gave the creature
// to use stays its own.
void CSeguidorRuta::SueltaPuerta() {
    int32_t valor = 0;
    if (m_puertaReservada && m_bicho && m_bicho->GetObjetoEnUso(&valor) == m_puertaReservada && valor == 1)
        m_bicho->ClearObjetoEnUso();
    m_puertaReservada = nullptr;
}

void CSeguidorRuta::RestauraRuta(CRuta* ruta) {
    m_ruta = ruta;
    m_puertaReservada = nullptr;
    if (!ruta || m_ultimaPuerta < 0 || uint32_t(m_ultimaPuerta) > ruta->num || (ruta->num > 0 && !ruta->segmentos))
        return;
    const CPuertaCamino* d = GetPasosCamino().GetPuerta(ruta->GetPunto(uint32_t(m_ultimaPuerta)).sector);
    if (d && m_bicho && d->puerta && m_bicho->GetObjetoEnUso(nullptr) == d->puerta) m_puertaReservada = d->puerta;
}

void CSeguidorRuta::SetRuta(CRuta* ruta) {
    if (!m_iniciado || !ruta) return;
    // The door held for the route before is no longer on the way.
    SueltaPuerta();
    m_ruta = ruta;
    m_puertasPendientes = ruta->GetNumPuertas();
    m_ultimaPuerta = -1;
}

intptr_t CSeguidorRuta::GetFlagsOrden() const {
    return (correr ? ORDEN_RUTA_CORRER : 0) | (m_opcionesBytes[0] ? 0x2 : 0) | (m_opcionesBytes[3] ? 0x4 : 0);
}

// The creature holds the next door transfer of its route as its object in use, so that the door
// knows who comes; the door it held before is let go. Only a door the follower took is let go: what
// an action gave the creature to use stays its own.
void CSeguidorRuta::ReservaSiguientePuerta() {
    SueltaPuerta();
    if (m_puertasPendientes > 0 && m_ruta) {
        for (uint32_t i = uint32_t(m_ultimaPuerta + 1); i <= m_ruta->num; ++i) {
            if (m_ruta->GetPunto(i).tipo != ELEM_PUERTA_TRANSFER) continue;
            m_ultimaPuerta = int32_t(i);
            const CPuertaCamino* d = GetPasosCamino().GetPuerta(m_ruta->GetPunto(i).sector);
            if (d && d->puerta) {
                m_bicho->SetObjetoEnUso(d->puerta, 1);
                m_puertaReservada = d->puerta;
            }
            break;
        }
    }
    --m_puertasPendientes;
}

int32_t CSeguidorRuta::EstadoDeMotor(int32_t e) {
    if (e == ESTADO_MOTOR_NINGUNO || e == ESTADO_MOTOR_MOVIENDOSE || e == ESTADO_MOTOR_LLEGADO) return e;
    SueltaPuerta();
    return SEGUIDOR_FALLADO;
}

void CSeguidorRuta::TerminaFallo() {
    m_especial = 0;
    m_siguiendo = 0;
    m_ultimoEmitido = 0;
    vigilaMotor = 0;
    m_aterrizaje = 0;
    m_esperaPuerta = 0;
    SueltaPuerta();
}

void CSeguidorRuta::Start(uint32_t opciones) {
    m_opcionesBytes[6] = (opciones & SEGUIDOR_OPCION_3D) ? 1 : 0;
    CMotor* motor = m_bicho ? m_bicho->GetMotor() : nullptr;
    // A creature its engine holds still (dead or knocked about) takes no route: nothing changes.
    if (!motor || (motor->GetFlags() & FLAG_MOTOR_CONGELADO)) return;
    if (!m_ruta) {
        m_estado = SEGUIDOR_FALLADO;
        return;
    }
    if (m_siguiendo) {
        m_siguiendo = m_ultimoEmitido = m_aterrizaje = m_soltarEscala = 0;
        m_restaurarAndar = m_restaurarNadar = m_motorOcupado = 0;
        m_estado = SEGUIDOR_PARADO;
        motor->SetAutomatico(1);
    }
    m_opciones = opciones;
    m_opcionesBytes[0] = (opciones & SEGUIDOR_OPCION_FLAG2) ? 1 : 0;
    m_opcionesBytes[1] = (opciones & SEGUIDOR_OPCION_ANFIBIO) ? 1 : 0;
    m_opcionesBytes[2] = (opciones & SEGUIDOR_OPCION_LEVANTARSE) ? 1 : 0;
    m_opcionesBytes[3] = (opciones & SEGUIDOR_OPCION_FLAG4) ? 1 : 0;
    m_opcionesBytes[4] = (opciones & SEGUIDOR_OPCION_10) ? 1 : 0;
    m_opcionesBytes[5] = (opciones & SEGUIDOR_OPCION_40) ? 1 : 0;
    m_siguiente = m_tramo = 0;
    m_medioPendiente = 0;
    m_especial = m_esperaPuerta = 0;
    if (m_ruta->pararPrimero) motor->Stop();
    vigilaMotor = 0;
    plat::Traza("Seguidor: %s sigue una ruta de %u tramos", m_bicho->GetNombre(), m_ruta->num + 1);
    // The first leg is issued whatever the engine did before (an engine that never had an order
    // reports none); every further leg that ends at once follows in this same call. A leg that cannot
    // be issued here counts as done, as the failure of a start is not looked at.
    const uint32_t limite = m_ruta->num + 2;
    uint32_t vueltas = 0;
    m_siguiendo = 1;
    do {
        Avanza();
        ++vueltas;
    } while (!m_ultimoEmitido && !m_esperaPuerta && motor->GetEstado() == ESTADO_MOTOR_LLEGADO &&
             vueltas <= limite);
    if (vueltas > limite) {
        m_estado = SEGUIDOR_FALLADO;
    } else if (m_esperaPuerta) {
        m_estado = SEGUIDOR_MOVIENDO;
    } else {
        const int32_t e = motor->GetEstado();
        m_estado = EstadoDeMotor(e);
    }
    m_siguiendo = m_estado == SEGUIDOR_MOVIENDO;
    if (!m_siguiendo) m_ultimoEmitido = 0;
    if (m_estado != SEGUIDOR_FALLADO) ReservaSiguientePuerta();
}

void CSeguidorRuta::Stop() {
    if (!m_bicho) return;
    SueltaPuerta();
    if (m_siguiendo) {
        m_siguiendo = m_ultimoEmitido = m_aterrizaje = m_soltarEscala = 0;
        m_restaurarAndar = m_restaurarNadar = m_motorOcupado = m_medioHecho = 0;
        if (CMotor* motor = m_bicho->GetMotor()) {
            motor->Stop();
            motor->SetAutomatico(1);
        }
        m_estado = SEGUIDOR_PARADO;
    }
    // The route is dropped with the stop: a leg kept past it made a saved game unreadable.
    m_siguiente = m_tramo = 0;
    m_especial = m_esperaPuerta = 0;
    vigilaMotor = 0;
}

void CSeguidorRuta::Suelta() {
    if (!m_siguiendo || !m_bicho) return;
    SueltaPuerta();
    m_siguiendo = m_ultimoEmitido = m_aterrizaje = m_soltarEscala = 0;
    m_restaurarAndar = m_restaurarNadar = m_motorOcupado = m_medioHecho = 0;
    m_esperaPuerta = 0;
    if (CMotor* motor = m_bicho->GetMotor()) motor->SetAutomatico(1);
    m_ruta = nullptr;
    m_siguiente = m_tramo = 0;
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
    m_restaurarNadar = pasos->vallas[size_t(origen.indice)].lejano &&
                       pasos->vallas[size_t(origen.indice)].lejano->medio == MEDIO_AGUA;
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
    // On the engine's arrival the creature is put on the floor at the far point.
    for (int k = 0; k < 3; ++k) {
        m_puntoA[k] = inicio[k];
        m_puntoB[k] = fin[k];
    }
    m_aterrizaje = 1;
    return true;
}

// A ladder leg: the engine's ladder move, from the ground or from the water for a ladder on a border,
// from the access object for a ladder access (the order carries the access record: the ladder, the end
// it leads to and the point where it is taken). The leg ends when the engine's move does; an engine
// that does not start it ends the route with a request for a new one.
int32_t CSeguidorRuta::TomaEscala(const CElementoCamino& origen) {
    CMotor* motor = m_bicho->GetMotor();
    const intptr_t vel = ArgReal(velocidad);
    if (origen.tipo == ELEM_ESCALA) {
        CBordeSector* borde = origen.sector && origen.indice >= 0 && origen.indice < origen.sector->numBordes
                                  ? &origen.sector->bordes[origen.indice]
                                  : nullptr;
        const CEscalaCamino* e = borde ? GetPasosCamino().GetEscala(borde) : nullptr;
        const CSector* aqui = m_bicho->GetSector();
        if (e && e->escala && aqui && aqui->IsAcuatico()) {
            motor->StartEscalaRuta(intptr_t(e->escala), 1);
        } else if (e && e->escala) {
            motor->StartEscala(intptr_t(e->escala), 1, vel);
            m_soltarEscala = 1;
        }
    } else {
        const CPasosSector* pasos = GetPasosCamino().Get(origen.sector);
        if (pasos && origen.indice >= 0 && origen.indice < int32_t(pasos->accesos.size()))
            motor->StartAccesoEscala(intptr_t(pasos->accesos[size_t(origen.indice)].entidad), vel);
        m_soltarEscala = 1;
    }
    if (motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
        m_soltarEscala = 0;
        return FallaTramo(m_bicho, "el motor no sube por esta escala");
    }
    plat::Traza("Seguidor: %s %s", m_bicho->GetNombre(), NombrePaso(origen.tipo));
    return 0;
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

// Issues the leg from point m_tramo: a walk to the next position, or the passage's own move. 0 when
// issued (or when it ends at once), 1 when it cannot be taken.
int32_t CSeguidorRuta::EmiteTramo() {
    CMotor* motor = m_bicho->GetMotor();
    const CRuta& r = *m_ruta;
    const uint32_t i = uint32_t(m_tramo);
    const CElementoCamino& origen = r.GetPunto(i);
    const float* destino = i < r.num ? r.segmentos[i].posicion : r.fin;
    CSector* sectorDestino = i < r.num ? r.segmentos[i].punto.sector : r.sectorFinal;
    if (origen.cambioMedio) {
        motor->CambiarPostura(origen.medio);
        m_medioHecho = 1;
    } else if (m_opcionesBytes[2] && m_bicho->GetPostura() == POSTURA_REPTANDO && !m_levantadoHecho &&
               !m_medioHecho && m_bicho->GetSector() &&
               !m_bicho->GetSector()->HasFlags(FlagSector::SOLOAGACHADO)) {
        // A creature that crawled through crouch-only ground stands up on the first leg it starts
        // outside it, at its walking pace from then on.
        plat::Traza("Seguidor: %s se levanta al salir de la zona baja", m_bicho->GetNombre());
        motor->CambiarPostura(MEDIO_CAMINO_A_PIE);
        m_levantadoHecho = 1;
        m_restaurarAndar = 1;
    }
    m_especial = IsTramoTeletransporte(origen.tipo) && i > 0;
    if (i == 0 && origen.tipo == ELEM_ESCALA) {
        // A route that starts on a ladder: the creature climbs on toward the end that leads to the
        // leg's sector; without a ladder in hand the leg is done at once.
        CBicho* escala = motor->GetEscalaActual();
        const CEscalaCamino* e = escala ? GetPasosCamino().FindEscala(escala) : nullptr;
        if (!e) return 0;
        const CSector* arriba = e->alternativo1 ? e->alternativo1 : e->sector1;
        if (sectorDestino == arriba)
            motor->SubirEscala();
        else
            motor->BajarEscala();
        m_especial = 1;
        return 0;
    }
    if (i > 0 && origen.tipo == ELEM_TRANSFER) {
        // The engine takes the auto-transfer the creature stands in (unless its walk in already did),
        // and the walk goes on from where it comes out.
        const CTransferCamino* t = GetPasosCamino().GetTransfer(r.GetPunto(i - 1).sector);
        if (t && t->destino && m_bicho->GetSector() != t->destino) {
            plat::Traza("Seguidor: %s toma el transfer", m_bicho->GetNombre());
            motor->FinTransicion();
            if (m_bicho->GetSector() != t->destino) return FallaTramo(m_bicho, "el transfer no lo lleva a su destino");
        }
    }
    if (m_especial && origen.tipo == ELEM_PUERTA_TRANSFER) {
        // A shut door is used first: it opens for the creature that stands at it and uses it, and the
        // creature passes once it is open.
        const CPuertaCamino* d = GetPasosCamino().GetPuerta(origen.sector);
        if (!d || d->bloqueos[0] || d->bloqueos[1]) return FallaTramo(m_bicho, "la puerta ya no se puede pasar");
        if (d->cerrada && d->puerta) {
            if (!m_esperaPuerta)
                plat::Traza("Seguidor: %s espera a que se abra %s", m_bicho->GetNombre(),
                            d->puerta->GetNombre());
            m_bicho->SetObjetoEnUso(d->puerta, 1);
            m_puertaReservada = d->puerta;
            m_ultimaPuerta = int32_t(i) > m_ultimaPuerta ? int32_t(i) : m_ultimaPuerta;
            m_esperaPuerta = 1;
            return 0;
        }
        m_esperaPuerta = 0;
        // Put through it, the creature holds the route's next door.
        ReservaSiguientePuerta();
        // The unit passes the door by its engine's own move (it faces the door, goes through and
        // stands at the far point); the leg ends when that move does.
        if (d->puerta && d->puerta->GetTipoObjeto() == TPB_PUERTA) {
            motor->EncaraPuerta(intptr_t(d->puerta));
            if (motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) {
                plat::Traza("Seguidor: %s pasa por %s", m_bicho->GetNombre(), d->puerta->GetNombre());
                return 0;
            }
        }
    }
    if (m_especial && (origen.tipo == ELEM_ESCALA || origen.tipo == ELEM_ACCESO_ESCALA)) return TomaEscala(origen);
    if (m_especial && IsTramoSaltoAbajo(origen.tipo)) {
        // A unit on foot jumps down off the border (it turns, flies, falls and lands); the leg ends
        // when the engine's order does. Landing in water, it swims on.
        auto* peaton = dynamic_cast<MotorPeaton*>(motor);
        CBordeSector* borde = origen.sector && origen.indice >= 0 && origen.indice < origen.sector->numBordes
                                  ? &origen.sector->bordes[origen.indice]
                                  : nullptr;
        if (peaton && borde && borde->sector == m_bicho->GetSector() && borde->GetVecino()) {
            plat::Traza("Seguidor: %s %s", m_bicho->GetNombre(), NombrePaso(origen.tipo));
            peaton->JumpPrecipicio(borde, 0);
            m_restaurarNadar = borde->GetVecino()->medio == MEDIO_AGUA;
            return 0;
        }
    }
    if (m_especial && origen.tipo == ELEM_ENCARAMARSE && TomaEscalon(origen, destino, sectorDestino)) return 0;
    if (m_especial && origen.tipo == ELEM_VALLA && TomaValla(origen)) return 0;
    if (m_especial) {
        // A passage whose move cannot start here: the creature is never put across.
        char por[96];
        std::snprintf(por, sizeof por, "no %s aqui", NombrePaso(origen.tipo));
        return FallaTramo(m_bicho, por);
    }
    // A walk toward a jumpable sector's border is made without turning first, and so is every later
    // walk of the route.
    if (i + 1 <= r.num && r.GetPunto(i + 1).tipo == ELEM_SECTOR_SALTO) m_opcionesBytes[0] = 1;
    m_medioHecho = m_levantadoHecho = 0;
    motor->SetVelocidad(velocidad);
    // A leg that crosses a border of the creature's sector walks to that border and over it, heading
    // for the point after it; any other leg is a walk within the sector. Engines take the speed as
    // float bits and the run flag among the order flags.
    const intptr_t vel = ArgReal(velocidad);
    const intptr_t flags = GetFlagsOrden();
    CBordeSector* borde = i < r.num ? r.segmentos[i].borde : nullptr;
    if (m_opciones & SEGUIDOR_OPCION_3D) {
        // A diver swims each leg in three dimensions, to its point at a height on the line from where
        // he is to the route's end: never below the point itself, and over it rather than on it.
        float punto[3] = {destino[0], destino[1], AlturaBuceo(i, destino)};
        if (borde && borde->sector == m_bicho->GetSector() && borde->GetVecino() == sectorDestino)
            motor->DiveToBorde(intptr_t(punto), intptr_t(borde), vel);
        else
            motor->DiveToPunto(intptr_t(punto), vel);
        return 0;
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
    return 0;
}

// Issues the next leg; 0 when done, non-zero when it cannot be taken.
int32_t CSeguidorRuta::Avanza() {
    if (m_motorOcupado) return 0;
    if (uint32_t(m_siguiente) > m_ruta->num) {
        // Every leg was issued already: nothing is left to walk.
        m_ultimoEmitido = 1;
        return 0;
    }
    m_tramo = m_siguiente;
    m_ultimoEmitido = uint32_t(m_tramo) == m_ruta->num;
    const int32_t r = EmiteTramo();
    // A creature waiting at a shut door issues this same leg again once it opens.
    if (!m_esperaPuerta) m_siguiente = m_tramo + 1;
    return r;
}

// The engine arrived: the speed a jump or a stand-up asked for, the end of a special move.
void CSeguidorRuta::AplicaLlegada() {
    m_soltarEscala = 0;
    if (m_restaurarAndar) {
        velocidad = VelocidadPaso(m_bicho, correr ? 1 : 0);
        m_restaurarAndar = 0;
    }
    if (m_restaurarNadar) {
        velocidad = VelocidadPaso(m_bicho, correr ? 4 : 3);
        m_restaurarNadar = 0;
    }
    m_especial = m_motorOcupado = 0;
    vigilaMotor = 0;
}

// A climb puts the creature on the floor at its far point when the engine's move ends.
void CSeguidorRuta::ColocaAterrizaje() {
    CMotor* motor = m_bicho->GetMotor();
    CEscenario* esc = m_bicho->GetSector() ? m_bicho->GetSector()->escenario : nullptr;
    const float* p = m_bicho->GetPosicion();
    m_aterrizaje = 0;
    // An engine whose climb already landed the creature there leaves it as it stands: put again, it
    // would lose the sector the climb gave it.
    const float dx = p[0] - m_puntoB[0], dy = p[1] - m_puntoB[1];
    if (dx * dx + dy * dy < 0.01f && std::fabs(p[2] - m_puntoB[2]) < 0.5f) return;
    CSector* s = esc ? esc->GetSectorDestino({p[0], p[1], p[2]}, {m_puntoB[0], m_puntoB[1], m_puntoB[2]},
                                             m_bicho->GetSector())
                     : nullptr;
    float punto[3] = {m_puntoB[0], m_puntoB[1], s ? s->GetAltura(m_puntoB[0], m_puntoB[1]) : m_puntoB[2]};
    if (s) motor->Teletransporta(s, punto, m_bicho->GetAngulo(), 1, 0);
}

void CSeguidorRuta::Update() {
    if (!m_bicho) return;
    CMotor* motor = m_bicho->GetMotor();
    if (!motor) {
        if (m_siguiendo) {
            TerminaFallo();
            m_estado = SEGUIDOR_FALLADO;
        }
        return;
    }
    if (!m_siguiendo) {
        // After letting go of the route, the engine's own end is the follower's.
        if (m_estado == SEGUIDOR_MOVIENDO && vigilaMotor) {
            const int32_t e = motor->GetEstado();
            if (e == ESTADO_MOTOR_LLEGADO) {
                m_estado = SEGUIDOR_LLEGADO;
                m_especial = 0;
            } else if (e == ESTADO_MOTOR_FALLIDO) {
                SueltaPuerta();
                m_estado = SEGUIDOR_FALLADO;
            }
        }
        return;
    }
    if (!m_ruta) {
        TerminaFallo();
        m_estado = SEGUIDOR_FALLADO;
        return;
    }
    if (m_esperaPuerta) {
        // Waiting at a door: a door that left the route's way ends the route rather than a wait that
        // never ends; an open one is passed.
        const CPuertaCamino* d = GetPasosCamino().GetPuerta(m_ruta->GetPunto(uint32_t(m_tramo)).sector);
        if (!d || d->bloqueos[0] || d->bloqueos[1]) {
            plat::Traza("Seguidor: %s no sigue la ruta: la puerta ya no se puede pasar", m_bicho->GetNombre());
            TerminaFallo();
            m_estado = SEGUIDOR_FALLADO;
            return;
        }
        if (d->cerrada) return;
        if (Avanza() != 0) {
            TerminaFallo();
            m_estado = SEGUIDOR_FALLADO;
            return;
        }
        if (m_esperaPuerta || motor->GetEstado() != ESTADO_MOTOR_LLEGADO) {
            m_estado = m_esperaPuerta ? SEGUIDOR_MOVIENDO : EstadoDeMotor(motor->GetEstado());
            return;
        }
    }
    // Every leg that ends at once is issued in this one update; an engine that reports no order or
    // keeps arriving past the legs there are fails the route.
    const int32_t limite = int32_t(m_ruta->num) + 1;
    int32_t e = motor->GetEstado();
    bool fallo = false;
    for (int32_t i = 0;; ++i) {
        if (i > limite) {
            TerminaFallo();
            m_estado = SEGUIDOR_FALLADO;
            return;
        }
        if (!m_siguiendo || m_esperaPuerta || e == ESTADO_MOTOR_MOVIENDOSE) {
            if (fallo)
                m_estado = SEGUIDOR_FALLADO;
            else
                m_estado = m_esperaPuerta ? SEGUIDOR_MOVIENDO : EstadoDeMotor(e);
            return;
        }
        if (e == ESTADO_MOTOR_LLEGADO) {
            AplicaLlegada();
            if (m_ultimoEmitido) {
                m_siguiendo = 0;
                m_ultimoEmitido = 0;
            } else {
                if (m_aterrizaje) ColocaAterrizaje();
                if (Avanza() != 0) {
                    TerminaFallo();
                    fallo = true;
                }
            }
            e = fallo ? int32_t(ESTADO_MOTOR_FALLIDO) : motor->GetEstado();
            continue;
        }
        if (e == ESTADO_MOTOR_FALLIDO) {
            // A creature that failed on a ladder it boarded lets go of it.
            if (m_soltarEscala) {
                motor->StopEscala();
                m_soltarEscala = 0;
            }
            TerminaFallo();
            fallo = true;
            continue;
        }
        e = motor->GetEstado();
    }
}

bool CSeguidorRuta::IsTramoEnRuta(const CRuta* ruta) const {
    return !ruta || (uint32_t(m_tramo) <= ruta->num && uint32_t(m_siguiente) <= ruta->num + 1);
}

// The saved form: the follower's fields in their record order, blocks with their padding; no
// profile table, interior door or door borders are ever held, so their slots are written empty and
// a load that announces one is refused. The door wait closes the record.
int32_t CSeguidorRuta::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t ini = m_iniciado;
    if (SerializeU8(bEscribe, &ini, flujo) != 0) return 1;
    if (!bEscribe) {
        CBicho* ligado = m_bicho;
        Clear();
        m_bicho = ligado;
        m_iniciado = ini;
        if (!ini) return 0;
    } else if (!ini) {
        return 0;
    }
    auto falla = [this]() {
        m_iniciado = 0;
        return int32_t(1);
    };
    uint8_t relleno[3] = {};
    int32_t estado = m_estado, subestado = 0, cuentaPerfil = 0, hayPerfil = 0, horizonte = 1, cursor = 0;
    uint8_t pasoPuerta = 0;
    float perfil[4] = {}, inicio[3] = {}, puntosPuerta[12] = {};
    CBicho* bicho = m_bicho;
    CBordeSector* cerca = nullptr;
    CBordeSector* lejos = nullptr;
    uint8_t* banderas[6] = {&m_ultimoEmitido, &m_medioPendiente, &m_motorOcupado,
                            &m_restaurarAndar, &m_medioHecho,     &m_levantadoHecho};
    bool ok = SerializeI32(bEscribe, &estado, flujo) == 0 && SerializeU8(bEscribe, &m_siguiendo, flujo) == 0 &&
              SerializeU8(bEscribe, &entregado, flujo) == 0 && SerializeRefBicho(bEscribe, &bicho, flujo) == 0 &&
              SerializeF32(bEscribe, &velocidad, flujo) == 0 && SerializeU8(bEscribe, &correr, flujo) == 0 &&
              SerializeDatos(flujo, bEscribe, relleno, 3) == 0 && SerializeI32(bEscribe, &m_siguiente, flujo) == 0 &&
              SerializeI32(bEscribe, &m_tramo, flujo) == 0;
    for (uint8_t* b : banderas)
        ok = ok && SerializeU8(bEscribe, b, flujo) == 0;
    ok = ok && SerializeDatos(flujo, bEscribe, relleno, 2) == 0 &&
         SerializeI32(bEscribe, &m_codigoMedio, flujo) == 0 && SerializeU8(bEscribe, &vigilaMotor, flujo) == 0 &&
         SerializeDatos(flujo, bEscribe, m_opcionesBytes, 7) == 0 &&
         SerializeI32(bEscribe, &m_puertasPendientes, flujo) == 0 &&
         SerializeI32(bEscribe, &m_ultimaPuerta, flujo) == 0 && SerializeU8(bEscribe, &pasoPuerta, flujo) == 0 &&
         SerializeDatos(flujo, bEscribe, relleno, 3) == 0 && SerializeI32(bEscribe, &subestado, flujo) == 0 &&
         SerializeU8(bEscribe, &m_especial, flujo) == 0 && SerializeU8(bEscribe, &m_restaurarNadar, flujo) == 0 &&
         SerializeF32s(bEscribe, m_puntoA, 3, flujo) == 0 && SerializeF32s(bEscribe, m_puntoB, 3, flujo) == 0 &&
         SerializeU8(bEscribe, &m_aterrizaje, flujo) == 0 && SerializeU8(bEscribe, &m_soltarEscala, flujo) == 0 &&
         SerializeDatos(flujo, bEscribe, relleno, 2) == 0 && SerializeF32s(bEscribe, perfil, 4, flujo) == 0 &&
         SerializeF32s(bEscribe, inicio, 3, flujo) == 0 && SerializeI32(bEscribe, &cuentaPerfil, flujo) == 0 &&
         SerializeI32(bEscribe, &hayPerfil, flujo) == 0 && SerializeI32(bEscribe, &horizonte, flujo) == 0 &&
         SerializeI32(bEscribe, &cursor, flujo) == 0 && SerializeRefBorde(bEscribe, &cerca, flujo) == 0 &&
         SerializeRefBorde(bEscribe, &lejos, flujo) == 0 && SerializeF32s(bEscribe, puntosPuerta, 12, flujo) == 0 &&
         SerializeU8(bEscribe, &m_esperaPuerta, flujo) == 0;
    if (bEscribe) return ok ? 0 : 1;
    if (!ok) return falla();
    auto byte = [](uint8_t v) { return v <= 1; };
    bool valido = estado >= SEGUIDOR_PARADO && estado <= SEGUIDOR_ABANDONADO && m_siguiente >= 0 &&
                  m_siguiente < MAX_ELEMENTOS_CAMINO + 2 && m_tramo >= 0 && m_tramo < MAX_ELEMENTOS_CAMINO + 1 &&
                  m_codigoMedio >= MEDIO_CAMINO_NADAR && m_codigoMedio <= MEDIO_CAMINO_REPTAR &&
                  m_ultimaPuerta >= -1 && m_ultimaPuerta < MAX_ELEMENTOS_CAMINO && m_puertasPendientes >= -1 &&
                  m_puertasPendientes <= MAX_ELEMENTOS_CAMINO && pasoPuerta == 0 && subestado == 0 &&
                  cuentaPerfil == 0 && hayPerfil == 0 && !cerca && !lejos && byte(m_siguiendo) &&
                  byte(m_especial) && byte(m_restaurarNadar) && byte(m_aterrizaje) && byte(m_soltarEscala) &&
                  byte(m_esperaPuerta) && byte(vigilaMotor) && byte(correr) && byte(entregado);
    for (uint8_t* b : banderas)
        valido = valido && byte(*b);
    for (uint8_t o : m_opcionesBytes)
        valido = valido && byte(o);
    for (float v : m_puntoB)
        valido = valido && std::isfinite(v);
    if (!valido) {
        plat::Traza("Seguidor de ruta: estado %d, tramo %d de %d en la partida", estado, m_tramo, m_siguiente);
        return falla();
    }
    m_bicho = bicho;
    m_estado = estado;
    m_opciones = (m_opcionesBytes[0] ? SEGUIDOR_OPCION_FLAG2 : 0u) | (m_opcionesBytes[1] ? SEGUIDOR_OPCION_ANFIBIO : 0u) |
                 (m_opcionesBytes[2] ? SEGUIDOR_OPCION_LEVANTARSE : 0u) |
                 (m_opcionesBytes[3] ? SEGUIDOR_OPCION_FLAG4 : 0u) | (m_opcionesBytes[4] ? SEGUIDOR_OPCION_10 : 0u) |
                 (m_opcionesBytes[5] ? SEGUIDOR_OPCION_40 : 0u) | (m_opcionesBytes[6] ? SEGUIDOR_OPCION_3D : 0u);
    return 0;
}
