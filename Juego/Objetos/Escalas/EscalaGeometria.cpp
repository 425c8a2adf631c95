// Where a ladder stands: from its authored foot and head once it enters the world, against a border
// where a unit sets a portable one, or hanging from a window. A ladder whose ends fall outside every
// sector is refused with an error naming it: it never enters the path search.
#include "Juego/Objetos/Escalas/ComporEscala.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/Escalas/ComporAccesoEscala.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {
constexpr float ALTURA_VALLA = 24.83f;
constexpr float SEPARACION_PIE = 12.0f, SEPARACION_CABEZA = 10.0f;
// Access points farther apart than this (squared, horizontally) make a leaning ladder.
constexpr float DISTANCIA2_INCLINADA = 700.0f;
// The pool round an access through which the player picks it.
constexpr int32_t RADIO_ACCESO = 14;

uint32_t Rumbo(float x, float y) {
    return AnguloDesdeDireccion(x, y);
}

// The edge of `s` whose twin lies in `otro`; else the edge through which the ray from a toward b leaves s.
CBordeSector* FindBorde(CSector* s, const CSector* otro, const float* a, const float* b) {
    for (int32_t i = 0; i < s->numBordes; ++i)
        if (s->GetBorde(i)->GetVecino() == otro) return s->GetBorde(i);
    CBordeSector* salida = nullptr;
    GetSalidaSector(s, {a[0], a[1]}, {b[0] - a[0], b[1] - a[1]}, &salida);
    return salida;
}

// Where segment p + t (q - p) crosses the edge, t and the edge's own parameter in [0, 1).
bool Cruce(const float* p, const float* q, const CBordeSector* e, float* x) {
    if (!e->v0 || !e->v1) return false;
    const float dx = q[0] - p[0], dy = q[1] - p[1];
    const float ex = e->v1->x - e->v0->x, ey = e->v1->y - e->v0->y;
    const float den = dx * ey - dy * ex;
    if (den == 0.0f) return false;
    const float wx = e->v0->x - p[0], wy = e->v0->y - p[1];
    const float t = (wx * ey - wy * ex) / den;
    const float u = (wx * dy - wy * dx) / den;
    if (!(t >= 0.0f && t < 1.0f && u >= 0.0f && u < 1.0f)) return false;
    x[0] = p[0] + t * dx;
    x[1] = p[1] + t * dy;
    return true;
}

// The edge's unit normal into its own sector.
void Normal(const CBordeSector* e, float* n) {
    const float ex = e->v1->x - e->v0->x, ey = e->v1->y - e->v0->y;
    const float l = std::sqrt(ex * ex + ey * ey);
    n[0] = l > 0 ? -ey / l : 0.0f;
    n[1] = l > 0 ? ex / l : 0.0f;
}

void Perpendicular(const CBordeSector* e, const float* x, float d, float* salida) {
    CPunto3D r{};
    GetPuntoPerpendicularBorde(e, {x[0], x[1], 0.0f}, d, &r);
    salida[0] = r.x;
    salida[1] = r.y;
    salida[2] = e->sector->GetAltura(r.x, r.y);
}
} // namespace

void ComporEscala::InsertaEnMundo() {
    if (!m_pBicho || !m_bCargado) return;
    // The description's flags are read after the behaviour was attached: the ladder's go on again.
    SetFlagsEntidad();
    // A portable ladder shows rolled up until a unit sets it somewhere.
    if (m_info.portatil) {
        PlayDesenrollar(0, 0.0f);
        m_pBicho->StopAnimacion();
        return;
    }
    if (!CalculaGeometria()) return;
    if (m_activada && !m_info.escotilla) {
        Registra();
        CreaAcceso(true, m_info.destinoSubida, m_info.puntoDestinoSubida, m_info.anguloDestinoSubida,
                   m_info.alcantarilla != 0);
        CreaAcceso(false, m_info.sectorDestinoBajada, m_info.puntoDestinoBajada, m_info.anguloDestinoBajada, false);
    }
}

// The entity a climber takes the ladder from at one of its destinations in another scenario. Its
// selection zone is a pool round its place; a cover is shown over an upper access when the ladder asks.
void ComporEscala::CreaAcceso(bool subida, CSector* sector, const float* punto, uint32_t angulo, bool tapa) {
    CMundo* mundo = GetMundo();
    if (!mundo || !sector || !m_pBicho) return;
    char nombre[40];
    std::snprintf(nombre, sizeof nombre, "%s%s", subida ? "EU_" : "ED_", m_pBicho->GetNombre());
    // A name that would not fit the entity's 32 characters gets no access rather than a cut name.
    if (std::strlen(nombre) > 31) {
        plat::Traza("Escala %s: su nombre es demasiado largo para su acceso", m_pBicho->GetNombre());
        return;
    }
    if (mundo->FindBicho(nombre)) return; // already there (a saved game brought it back)
    auto* acceso = new (std::nothrow) CBicho;
    if (!acceso) return;
    if (acceso->Init(nombre, "NEUTRAL", "MESC") != 0) {
        delete acceso;
        return;
    }
    acceso->SetPosicionYSector(mundo->GetEscenarioSector(sector), punto, sector);
    acceso->SetAngulo(angulo);
    // Made by class name, so that a saved game can name it again.
    CVolumenEspecial* vol = CreateVolumenEspecial("Charco");
    if (auto* charco = dynamic_cast<Charco*>(vol)) {
        charco->SetRadio(RADIO_ACCESO);
        acceso->AsignaZonaSeleccion(charco);
    } else {
        delete vol;
    }
    auto* c = new (std::nothrow) ComporAccesoEscala;
    if (!c) {
        delete acceso;
        return;
    }
    c->Load(nullptr);
    CDatosAccesoEscalaMapa& d = c->GetDatos();
    d.subida = subida ? 1 : 0;
    std::memcpy(d.lugarPie.pos, punto, sizeof d.lugarPie.pos);
    d.lugarPie.sector = sector;
    d.angulo = angulo;
    d.alcantarilla = tapa ? 1 : 0;
    d.escala = m_pBicho;
    d.escenarioDestino = mundo->GetEscenarioSector(sector);
    if (acceso->SetComportamiento(c) != 0) {
        delete c;
        delete acceso;
        return;
    }
    if (tapa) c->CreaTapa();
    acceso->InsertaEnMundo();
    if (mundo->AddBicho(acceso) != 0) {
        delete acceso;
        return;
    }
    mundo->AddBichoListas(acceso, CMundo::CAT_SELE | CMundo::CAT_FLAS | (tapa ? CMundo::CAT_EJEC : 0));
    mundo->AddBichoListas(m_pBicho, CMundo::CAT_FLAS);
    acceso->SetColorFlasheable(64, 80, 160);
    m_pBicho->SetColorFlasheable(64, 80, 160);
    acceso->UpdateZonaSeleccion();
    plat::Traza("Escala %s: acceso %s en el escenario %d (%.1f, %.1f, %.1f)%s", m_pBicho->GetNombre(), nombre,
                int(d.escenarioDestino), double(punto[0]), double(punto[1]), double(punto[2]),
                tapa ? " con tapa" : "");
}

bool ComporEscala::CalculaGeometria() {
    CInfoEscala& i = m_info;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t e = m_pBicho->GetEscenario();
    if (i.escotilla) {
        std::memcpy(i.cabeza, m_puntoAlto, sizeof i.cabeza);
        i.altura = i.extremoInferior = m_puntoAlto[2] - m_puntoBajo[2] + 22.0f;
        std::memcpy(i.pie, m_puntoBajo, sizeof i.pie);
        std::memcpy(i.puntoInferior, m_puntoBajo, sizeof i.puntoInferior);
        std::memcpy(i.puntoSuperior, m_puntoAlto, sizeof i.puntoSuperior);
        i.sectorSuperior = i.destinoSubida;
        i.sectorInferior = i.sectorDestinoBajada;
        return false;
    }
    i.sectorSuperior = mundo ? mundo->GetSectorBajo(e, m_puntoAlto) : nullptr;
    i.sectorInferior = mundo ? mundo->GetSectorBajo(e, m_puntoBajo) : nullptr;
    if (!i.sectorSuperior || !i.sectorInferior) {
        m_activada = 0;
        plat::Traza("ERROR: la escala %s tiene un extremo fuera de todo sector (%s); no se puede usar",
                    m_pBicho->GetNombre(), i.sectorSuperior ? "pie" : "cabeza");
        return false;
    }
    i.bordeInferior = FindBorde(i.sectorInferior, i.sectorSuperior, m_puntoBajo, m_puntoAlto);
    i.bordeSuperior = FindBorde(i.sectorSuperior, i.sectorInferior, m_puntoAlto, m_puntoBajo);
    if (!i.bordeInferior || !i.bordeSuperior) return false;
    float xi[2], xs[2];
    if (!Cruce(m_puntoAlto, m_puntoBajo, i.bordeInferior, xi) || !Cruce(m_puntoAlto, m_puntoBajo, i.bordeSuperior, xs)) {
        plat::Traza("ERROR: la escala %s no cruza el borde entre sus dos suelos; no se puede usar",
                    m_pBicho->GetNombre());
        m_activada = 0;
        return false;
    }
    float pos[3] = {xi[0], xi[1], 0.0f};
    i.sectorInferior->MovePuntoHaciaCentro(&pos[0], &pos[1], 0.2f);
    pos[2] = i.sectorInferior->GetAltura(pos[0], pos[1]);
    const CBordeSector* b = i.bordeInferior;
    m_pBicho->SetPosicion(pos, i.sectorInferior, Rumbo(b->v1->x - b->v0->x, -(b->v1->y - b->v0->y)));
    Perpendicular(i.bordeInferior, xi, SEPARACION_PIE, i.puntoInferior);
    Perpendicular(i.bordeSuperior, xs, SEPARACION_CABEZA, i.puntoSuperior);
    i.altura = i.puntoSuperior[2] - i.puntoInferior[2];
    std::memcpy(i.pie, pos, sizeof i.pie);
    std::memcpy(i.cabeza, pos, sizeof i.cabeza);
    i.cabeza[2] += i.altura;
    if (i.destinoSubida) {
        std::memcpy(i.puntoTransferSubida, i.puntoInferior, sizeof i.puntoTransferSubida);
        i.puntoTransferSubida[2] += i.altura - 50.0f;
    }
    const float dx = i.puntoInferior[0] - i.puntoSuperior[0], dy = i.puntoInferior[1] - i.puntoSuperior[1];
    i.inclinada = dx * dx + dy * dy > DISTANCIA2_INCLINADA;
    if (i.inclinada) {
        float n[2];
        Normal(i.bordeSuperior, n);
        i.inclinacion[0] = dx + 20.0f * n[0];
        i.inclinacion[1] = dy + 20.0f * n[1];
        i.inclinacion[2] = i.puntoInferior[2] - i.puntoSuperior[2];
    }
    i.longitud = i.altura;
    i.borde = i.bordeInferior;
    plat::Traza("Escala %s: de (%.1f, %.1f, %.1f) a (%.1f, %.1f, %.1f), altura %.1f", m_pBicho->GetNombre(),
                double(i.puntoInferior[0]), double(i.puntoInferior[1]), double(i.puntoInferior[2]),
                double(i.puntoSuperior[0]), double(i.puntoSuperior[1]), double(i.puntoSuperior[2]),
                double(i.altura));
    return true;
}

void ComporEscala::ColocarEnBorde(CBordeSector* e, const float* p, bool sinPrueba) {
    if (!m_bCargado || !m_pBicho || !e || !p || !e->gemelo || !e->v0 || !e->v1) return;
    // The twin below must take the ladder, as the world's dropping tested it from there.
    if (!sinPrueba && !GetPuntoTrasBorde(e->gemelo, {p[0], p[1], p[2]}, false)) return;
    CInfoEscala& i = m_info;
    CBordeSector* t = e->gemelo;
    Perpendicular(e, p, SEPARACION_CABEZA, i.puntoSuperior);
    Perpendicular(t, p, SEPARACION_PIE, i.puntoInferior);
    float n[2];
    Normal(t, n);
    const float pie[3] = {p[0] + 0.01f * n[0], p[1] + 0.01f * n[1], t->sector->GetAltura(p[0], p[1])};
    m_pBicho->SetPosicion(pie, t->sector, Rumbo(t->v1->x - t->v0->x, t->v1->y - t->v0->y) + 0x40000000u);
    i.sectorSuperior = e->sector;
    i.sectorInferior = t->sector;
    i.bordeSuperior = e;
    i.bordeInferior = t;
    i.destinoSubida = i.sectorDestinoBajada = nullptr;
    i.altura = i.sectorSuperior->GetAltura(i.puntoSuperior[0], i.puntoSuperior[1]) -
               i.sectorInferior->GetAltura(i.puntoInferior[0], i.puntoInferior[1]);
    float ne[2];
    Normal(e, ne);
    i.valla = i.sectorSuperior->HasFlags(FlagSector::SECTOR_VALLA);
    if (i.valla) i.altura += ALTURA_VALLA;
    std::memcpy(i.puntoReposo, p, sizeof i.puntoReposo);
    i.sectorSuperior->MovePuntoHaciaCentro(&i.puntoReposo[0], &i.puntoReposo[1], 0.2f);
    i.puntoReposo[2] = i.sectorSuperior->GetAltura(i.puntoReposo[0], i.puntoReposo[1]);
    i.sectorReposo = i.sectorSuperior;
    i.anguloReposo = Rumbo(ne[0], ne[1]);
    i.longitud = i.altura;
    i.borde = i.bordeInferior;
    plat::Traza("Escala %s: colocada contra el borde, altura %.1f", m_pBicho->GetNombre(), double(i.altura));
}

void ComporEscala::ColocarEnVentana(CBicho* ventana) {
    if (!m_bCargado || !m_pBicho || !ventana || ventana->GetTipoObjeto() != TPB_VENTANA) return;
    const auto* v = static_cast<const CInfoVentana*>(ventana->GetDatosTipo());
    if (!v || !v->pieEscala.sector || !v->colgado.sector) return;
    CInfoEscala& i = m_info;
    i.sectorInferior = v->pieEscala.sector;
    std::memcpy(i.puntoInferior, v->pieEscala.pos, sizeof i.puntoInferior);
    const float suelo = i.sectorInferior->GetAltura(i.puntoInferior[0], i.puntoInferior[1]);
    i.puntoInferior[2] = suelo;
    i.altura = v->pieEscala.pos[2] + 50.0f - suelo;
    m_pBicho->SetPosicion(v->colgado.pos, v->colgado.sector, v->anguloColgado);
    i.colgada = 1;
    i.ventanaColgada = ventana;
    std::memcpy(i.puntoReposo, ventana->GetPosicion(), sizeof i.puntoReposo);
    i.sectorReposo = ventana->GetSector();
    i.anguloReposo = ventana->GetAngulo();
    i.longitud = i.altura;
}
