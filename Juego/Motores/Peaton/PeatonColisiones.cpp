// A step against other units and placed objects: the footprint tests, the ray cut at the first
// footprint, stepping aside from units in contact (138), looking for a way out (180) and the per-tick
// separation that pushes overlapping creatures apart and can knock one down.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"

#include <cmath>
#include <cstring>

using namespace peaton;

namespace {

// In SeparaDeBichos a creature of this collision type skips both loops: it is not pushed, turned
// or knocked down there.
constexpr int32_t TIPO_COLISION_ATRAVESABLE = 7;
// Added beyond touching distance, so that a circle just moved out no longer counts as overlapping
// in the next test.
constexpr float MARGEN_SEPARACION = 0.1f;

// A null sector matches nothing, so a creature that has no sector collides with nobody through the
// tests below.
bool MismoEscenario(const CSector* a, const CSector* b) {
    return a && b && a->escenario == b->escenario;
}

// The name code of a creature read as degrees: two creatures standing on each other part in the
// directions their names give.
uint32_t AnguloNombre(const CBicho* b) {
    // Length times first byte times 13: "Ana" gives 3 * 65 * 13 = 2535 degrees, seven whole turns
    // and 15. The same name gives the same heading every time, and a null or empty one gives 0.
    const char* n = b->GetNombre();
    const size_t l = n ? std::strlen(n) : 0;
    const int32_t codigo = l ? int32_t(l) * int32_t(uint8_t(n[0])) * 13 : 0;
    return GradosAAnguloMotor(float(codigo));
}

// A shape that is not a cylinder, or none at all, counts as radius 0: the separation then treats
// the creature as a point.
float RadioCirculo(const CBicho* b) {
    const CForma* f = b->GetVolumenColision();
    return f && f->tipo == CForma::TIPO_CILINDRO ? f->radio : 0.0f;
}

// The vector that moves a circle at p out of the shape, the margin beyond it; zero when apart.
CPunto3D Penetracion(const float* p, float radio, CForma* f, const CPunto3D& pos, uint32_t ang) {
    CPunto3D v{0, 0, 0};
    if (!f) return v;
    if (f->tipo == CForma::TIPO_CILINDRO) {
        // With radii 5 and 5 and centres 8 apart, lim is 10 and k is (10 + 0.1 - 8) / 8 = 0.2625.
        // The vector is 2.1 long and leaves the centres 10.1 apart. Equal centres give no
        // direction and would divide by zero, so they yield a zero vector; separaCoincidente deals
        // with them beforehand.
        const float dx = p[0] - pos.x, dy = p[1] - pos.y;
        const float d = std::sqrt(dx * dx + dy * dy), lim = radio + f->radio;
        if (d < lim && d > 0) {
            const float k = (lim + MARGEN_SEPARACION - d) / d;
            v = {dx * k, dy * k, 0};
        }
    } else if (f->tipo == CForma::TIPO_POLIGONO) {
        GetVectorSalidaPoligono(&v, P3(p), radio, f, pos, ang, MARGEN_SEPARACION);
    }
    return v;
}

} // namespace

// Both vertical spans are closed, so touching counts: something 20 high standing at z 0 still
// overlaps a step at z 20. A creature with no volume has height 0. The caller must have checked
// that m_pBicho is there.
bool MotorPeaton::SolapaAltura(const CPasoMotor* paso, float zOtro, float alturaOtro) const {
    const CForma* propia = m_pBicho->GetVolumenColision();
    const float altura = propia ? propia->altura : 0.0f;
    return alturaOtro + zOtro >= paso->pos[2] && zOtro <= paso->pos[2] + altura;
}

bool MotorPeaton::TestColisionBicho(CRegistroMovimiento* paso, CBicho* otro, const float* pos,
                                    uint32_t angulo) {
    if (!paso || !otro || !pos) return false;
    CForma* f = otro->GetVolumenColision();
    if (!otro->GetSector() || !f || !m_pBicho->GetSector()) return false;
    // Strictly lower: of two creatures with different types just one is stopped by the other, and
    // two of equal type pass through each other. SeparaDeBichos keeps the same order.
    if (!(otro->m_tipoColision < m_pBicho->m_tipoColision)) return false;
    if (!MismoEscenario(otro->GetSector(), m_pBicho->GetSector())) return false;
    // The step is tested as a bare point against the other's footprint; the creature's own radius
    // is not passed in.
    if (!CForma::ContainsPunto({paso->pos[0], paso->pos[1]}, f, P3(pos), angulo)) return false;
    return SolapaAltura(paso, pos[2], f->altura);
}

bool MotorPeaton::TestColisionCon(CRegistroMovimiento* paso, CBicho* otro) {
    return otro && TestColisionBicho(paso, otro, otro->GetPosicion(), otro->GetAngulo());
}

// Placed objects have no collision type to compare, so unlike creatures they block whatever the
// type of the walker.
bool MotorPeaton::TestColisionObjeto(CPasoMotor* paso, CForma* forma, CSector* sector, const float* pos,
                                     uint32_t angulo) {
    if (!paso || !forma || !pos || !MismoEscenario(sector, m_pBicho->GetSector())) return false;
    if (!CForma::ContainsPunto({paso->pos[0], paso->pos[1]}, forma, P3(pos), angulo)) return false;
    return SolapaAltura(paso, pos[2], forma->altura);
}

bool MotorPeaton::TestColisionPaso(CPasoMotor* paso, intptr_t) {
    // Cleared first, so after a true result a null here means that a placed object stopped the
    // step and not a creature.
    m_bichoBloqueante = nullptr;
    if (!paso || !m_pBicho->GetVolumenColision() || !m_pBicho->GetSector()) return false;
    if (m_tipoEstado == TEP_VEHICULO || m_tipoEstado == TEP_PASAJERO) return false;
    // The obstacles come from the sector the step leads to, which may differ from the one the
    // creature stands in.
    CSector* s = paso->sector;
    if (!s || !s->obstaculos || s->obstaculos->GetNum() == 0) return false;
    for (uint32_t i = 0; i < s->obstaculos->GetNum(); ++i) {
        const CRefColisionable* r = (*s->obstaculos)[i];
        if (!r) continue;
        if (r->bicho) {
            // The creature can be listed in the sector itself and must not block its own step.
            if (r->bicho == m_pBicho) continue;
            if (TestColisionCon(paso, r->bicho)) {
                m_bichoBloqueante = r->bicho;
                return true;
            }
        } else if (r->objeto) {
            const CPunto3D pos = r->GetPosicion();
            const float p[3] = {pos.x, pos.y, pos.z};
            if (TestColisionObjeto(paso, r->GetForma(), r->GetSector(), p, r->GetAngulo())) return true;
        }
    }
    return false;
}

// Returns the share of the vector that can be walked, from 0 to 1, where 1 means nothing is in the
// way. The ray starts at m_destino; the step passed in serves for the height test alone.
float MotorPeaton::CastPasoFormas(CPasoMotor* paso, const float* vector) {
    CSector* propio = m_pBicho->GetSector();
    if (!m_pBicho->GetVolumenColision() || !propio || m_tipoEstado == TEP_VEHICULO ||
        m_tipoEstado == TEP_PASAJERO)
        return 1.0f;
    const CPunto3D origen{m_destino[0], m_destino[1], m_destino[2]};
    const CPunto3D dir{vector[0], vector[1], 0};
    float mejor = 1.0f;
    auto prueba = [&](CForma* f, const CPunto3D& pos, uint32_t ang) {
        float par[2] = {1, 1};
        const int k = IntersectaRayoForma(origen, dir, f, pos, ang, par, nullptr);
        if (k == 0) return;
        // With two crossings the nearer end decides. Parameters of -0.2 and 0.5 give -0.2, which
        // is dropped, so a ray that starts inside a footprint is not cut by it.
        const float t = k >= 2 ? std::fmin(par[0], par[1]) : par[0];
        if (t >= 0 && t < mejor) mejor = t;
    };
    // The units near the ray, through the unit grid.
    const float fin[2] = {origen.x + dir.x, origen.y + dir.y};
    int32_t rango[4];
    if (GetRangoCeldas(propio, m_destino, fin, rango))
        VisitaCeldas(propio->escenario->rejillaCeldas, rango[0], rango[1], rango[2], rango[3],
                     [&](CBicho* b, bool) {
                         // No collision type is compared here: a unit that TestColisionBicho would
                         // let through still shortens the ray.
                         if (!b || b == m_pBicho || !b->GetVolumenColision() ||
                             !MismoEscenario(b->GetSector(), propio))
                             return false;
                         if (SolapaAltura(paso, b->GetPosicion()[2], b->GetVolumenColision()->altura))
                             prueba(b->GetVolumenColision(), P3(b->GetPosicion()), b->GetAngulo());
                         return false;
                     });
    if (propio->obstaculos)
        for (uint32_t i = 0; i < propio->obstaculos->GetNum(); ++i) {
            const CRefColisionable* r = (*propio->obstaculos)[i];
            // References to creatures are passed over, since units are looked up through the grid
            // above.
            if (!r || !r->objeto || !r->GetForma()) continue;
            const CPunto3D pos = r->GetPosicion();
            if (SolapaAltura(paso, pos.z, r->GetForma()->altura)) prueba(r->GetForma(), pos, r->GetAngulo());
        }
    return mejor;
}

// Proposes a step in m_paso without moving the creature; UpdateEsquivar decides whether to take
// it. With no contacts the step stays at the present place with no displacement.
void MotorPeaton::EsquivaBichos() {
    const float* p = m_pBicho->GetPosicion();
    Copia3(m_paso.pos, p);
    m_paso.sector = m_pBicho->GetSector();
    m_paso.angulo = m_pBicho->GetAngulo();
    m_paso.giro = m_deltaGiro;
    m_paso.dx = m_paso.dy = 0;
    if (GetContactos().empty()) return;
    float q[2] = {p[0], p[1]};
    double sumaX = 0, sumaY = 0;
    int32_t cuenta = 0;
    CServiciosMundo* mundo = GetServiciosMundo();
    for (CBicho* otro : GetContactos()) {
        if (!otro || !otro->GetMotor()) continue;
        if (mundo && mundo->IsBandoEnemigo(m_pBicho->GetBandoActual(), otro->GetBandoActual())) continue;
        // A unit whose engine has this creature as its associated one is not stepped aside from.
        if (const MotorPeaton* m = dynamic_cast<MotorPeaton*>(otro->GetMotor());
            m && m->m_bichoAsociado == m_pBicho)
            continue;
        const float* o = otro->GetPosicion();
        // Measured from q, which earlier contacts have already shifted, so the order of the
        // contacts affects the result.
        const float dx = o[0] - q[0], dy = o[1] - q[1];
        uint32_t rumbo = (std::fabs(dx) < 0.001f && std::fabs(dy) < 0.001f) ? AnguloNombre(m_pBicho)
                                                                            : AnguloDesdeDireccion(-dx, -dy);
        const float* v = otro->GetMotor()->GetVectorVelocidad();
        // The heading away from the other is bent by g10 to one side, chosen by the sign of its
        // velocity crossed with the offset. For offset (5, 0) and velocity (0, 1) the product is
        // -5 and g10 is taken off; a unit standing still gives 0 and goes the same way.
        rumbo += v[0] * dy - v[1] * dx > 0 ? GetAngulos().g10 : 0u - GetAngulos().g10;
        float c, s;
        GetSenoCoseno(rumbo, &c, &s);
        q[0] += 1.6f * c;
        q[1] += 1.6f * s;
        m_anguloObjetivo = rumbo;
        sumaX += c;
        sumaY += s;
        ++cuenta;
    }
    if (cuenta == 0) return;
    const float d2 = Distancia2(p, q);
    if (d2 > 3.0f) {
        q[0] += (p[0] - q[0]) * 3.0f / d2;
        q[1] += (p[1] - q[1]) * 3.0f / d2;
    }
    // The mean of the headings, as a direction; none when they cancel out.
    if (sumaX != 0 || sumaY != 0) {
        const uint32_t media = AnguloDesdeDireccion(float(sumaX), float(sumaY));
        const uint32_t h = m_pBicho->GetAngulo();
        // Within g10 of the mean the heading is kept; beyond it the creature turns by exactly g10
        // towards it. The unsigned subtraction wraps round, which makes it a turn backwards.
        if (AbsDiferenciaAngulos(media, h) > GetAngulos().g10)
            m_paso.angulo = h + (IsDiferenciaPositiva(media, h) ? GetAngulos().g10 : 0u - GetAngulos().g10);
    }
    m_paso.pos[0] = q[0];
    m_paso.pos[1] = q[1];
    m_paso.dx = q[0] - p[0];
    m_paso.dy = q[1] - p[1];
    CSector* s = m_pBicho->GetSector();
    // The sector stays null unless the straight line to the new point is free, and UpdateEsquivar
    // takes no step without one.
    m_paso.sector = nullptr;
    if (s && s->escenario) {
        CSector* fin = nullptr;
        CPunto3D parada;
        if (s->escenario->IsLineaLibre(P3(p), {q[0], q[1], p[2]}, s, 15, 15, &fin, &parada, nullptr) && fin) {
            m_paso.sector = fin;
            m_paso.pos[2] = fin->GetAltura(q[0], q[1]);
        }
    }
}

void MotorPeaton::UpdateEsquivar() {
    EsquivaBichos();
    if (!IsSectorConTransfer(m_paso.sector)) {
        // A step refused here gets a second chance below through the point filter, which in turn
        // demands a sector open to the creature and without a transfer.
        bool tomar = IsPasoPermitido(&m_paso) && !TestColisionPaso(&m_paso, 0);
        if (!tomar && m_paso.sector) {
            CSector* s = m_paso.sector;
            tomar = TestMovimientoPuntoFiltro(&m_paso, true) && IsSectorPermitidoCanijo(s) &&
                    !IsSectorConTransfer(s);
        }
        if (tomar && m_paso.sector) {
            // ApplyPasoYGiro comes last, after the velocity, the height before the step and the
            // turn have been set from m_paso.
            m_velocidad[0] = m_paso.dx;
            m_velocidad[1] = m_paso.dy;
            m_zAntesPaso = m_pBicho->GetPosicion()[2];
            m_deltaGiro = m_paso.angulo - m_pBicho->GetAngulo();
            ApplyPasoYGiro();
        }
    }
    if (!GetContactos().empty())
        m_ticksSinContacto = 0;
    else
        m_ticksSinContacto = PasoSaturado(m_ticksSinContacto);
    // The state outlasts short gaps between contacts: it ends when the count without contact
    // reaches 3, or at once when either flag is off.
    if (!(m_esquivaActiva && m_contactosActivos && m_ticksSinContacto < 3)) {
        SetAnimacionesMarcha();
        EnterLibre();
    }
}

void MotorPeaton::UpdateBuscarSalida() {
    const float* p = m_pBicho->GetPosicion();
    CSector* s = m_pBicho->GetSector();
    float c, si;
    // Half a turn is added, so the probe looks 35 units behind the creature and not ahead of it.
    GetSenoCoseno(m_pBicho->GetAngulo() + 0x80000000u, &c, &si);
    const CPunto3D q{p[0] + 35 * c, p[1] + 35 * si, p[2]};
    CSector* fin = nullptr;
    CPunto3D parada;
    CBordeSector* borde = nullptr;
    if (s && s->escenario && !s->escenario->IsLineaLibre(P3(p), q, s, 15, 15, &fin, &parada, &borde)) {
        const float r = std::sqrt(Distancia2_3D(p, &parada.x)) / 35.0f;
        // The free share must grow from tick to tick: 0.4 then 0.6 keeps turning, a following 0.5
        // ends the search. ClearCampos starts the best share at 100000000, which no share could
        // beat, so the flag is what lets the first pass in.
        if (!m_buscandoSalida || r > m_mejorRazonSalida) {
            m_mejorRazonSalida = r;
            uint32_t giro = 0u - GetAngulos().g10;
            if (borde && borde->v0 && borde->v1) {
                const uint32_t dirBorde =
                    AnguloDesdeDireccion(borde->v1->x - borde->v0->x, borde->v1->y - borde->v0->y);
                // The blocking edge's direction picks the side: less than g90 from the heading
                // turns back by g10, otherwise forward. Without an edge the turn is backwards.
                if (AbsDiferenciaAngulos(m_pBicho->GetAngulo(), dirBorde) >= GetAngulos().g90)
                    giro = GetAngulos().g10;
            }
            m_buscandoSalida = 1;
            m_deltaGiro = giro;
            m_pBicho->SetAngulo(m_pBicho->GetAngulo() + giro);
            return;
        }
    }
    SetAnimacionesMarcha();
    EnterLibre();
}

// Gathers the pushes of overlapping creatures and impacts in m_empuje, averages them and returns
// whether there were any. The displacement itself is left to ProjectPasoEmpuje, except for
// coincident creatures, which are moved at once.
bool MotorPeaton::SeparaDeBichos() {
    m_numEmpujes = 0;
    m_empuje[0] = m_empuje[1] = 0;
    bool golpe = false;
    const float radio = RadioCirculo(m_pBicho);
    if (m_pBicho->m_tipoColision != TIPO_COLISION_ATRAVESABLE) {
        auto suma = [&](const CPunto3D& v, const float* otro) {
            const float* p = m_pBicho->GetPosicion();
            const float antes = Distancia2(p, otro);
            const float despues[2] = {p[0] + v.x, p[1] + v.y};
            // A push counts only if it takes the creature farther from the other's centre.
            if (Distancia2(despues, otro) > antes) {
                m_empuje[0] += v.x;
                m_empuje[1] += v.y;
                m_numEmpujes = PasoSaturado(m_numEmpujes);
            }
        };
        // Creatures less than 0.001 apart give Penetracion no direction, so this one is first
        // moved one unit along its name's heading, provided a sector is found there.
        auto separaCoincidente = [&](const float* otro) {
            const float* p = m_pBicho->GetPosicion();
            if (Distancia2_3D(p, otro) >= 0.001f * 0.001f) return;
            float c, s;
            GetSenoCoseno(AnguloNombre(m_pBicho), &c, &s);
            const float q[3] = {p[0] + c, p[1] + s, p[2]};
            CSector* sector = m_pBicho->GetSector();
            CSector* nuevo = sector && sector->escenario
                                 ? sector->escenario->GetSectorDestino(P3(p), P3(q), sector)
                                 : nullptr;
            if (nuevo) SetPosicionSector(q, nuevo);
        };
        for (CBicho* otro : GetSolapados()) {
            // The vehicle that carries the creature never pushes it off its seat.
            if (!otro || otro == m_pBicho->GetPadre() || !otro->GetMotor() ||
                !(otro->m_tipoColision < m_pBicho->m_tipoColision))
                continue;
            separaCoincidente(otro->GetPosicion());
            const CPunto3D v = Penetracion(m_pBicho->GetPosicion(), radio, otro->GetVolumenColision(),
                                           P3(otro->GetPosicion()), otro->GetAngulo());
            if (v.x == 0 && v.y == 0) continue;
            CMotor* m = otro->GetMotor();
            const float* vel = m->GetVectorVelocidad();
            const float v2 = v.x * v.x + v.y * v.y;
            // A push of 4.5 or more, margin included (4.5 squared is 20.25), from something faster
            // than 4 is a run-over. The last one to run the creature over counts again at any
            // speed, while a frozen creature is never run over.
            const bool atropella =
                !m_congelado &&
                ((v2 >= 20.25f && std::fabs(m->GetVelocidad()) > 4.0f) || otro == m_ultimoAtropellador ||
                 (m->m_bAtropellaSiempre &&
                  (std::fabs(m->GetVelocidad()) > 1.6f || vel[0] * vel[0] + vel[1] * vel[1] > 1.6f)));
            if (atropella) {
                m_pBicho->SetAngulo(AnguloDesdeDireccion(v.x, v.y));
                m_ultimoAtropellador = otro;
                golpe = true;
                plat::Traza("MotorPeaton: %s atropellado por %s", m_pBicho->GetNombre(), otro->GetNombre());
            }
            suma(v, otro->GetPosicion());
        }
        const bool caida = m_estadoPeaton == EP_DERRIBADO_EXPLOSION || m_estadoPeaton == EP_EMPUJADO_SUELO;
        for (const CEntradaImpacto& i : GetImpactos()) {
            golpe = true;
            // Counted before the skip below: a marked impact adds no vector but still enters the
            // average, so a push of 4 with one such impact becomes 2.
            m_numEmpujes = PasoSaturado(m_numEmpujes);
            if (caida || i.marcado) continue;
            const float* p = m_pBicho->GetPosicion();
            const float dx = p[0] - i.punto[0], dy = p[1] - i.punto[1];
            const float dist = std::sqrt(dx * dx + dy * dy);
            const uint32_t nombre = AnguloNombre(m_pBicho);
            const float radioPunto = 0.0f;
            if (dist >= 0.1f) {
                // For radius 5 and distance 2, k is (5 + 0.1 - 2) / 2 = 1.55: a push of 3.1 that
                // leaves the creature 5.1 from the point.
                const float k = (radio + radioPunto + 0.1f - dist) / dist;
                m_empuje[0] += dx * k;
                m_empuje[1] += dy * k;
                // Turned to face the impact, plus an eighteenth of the name's angle, which stays
                // under 20 degrees and varies the pose between creatures.
                m_pBicho->SetAngulo(AnguloDesdeDireccion(-dx, -dy) + nombre / 18);
            } else {
                // Too near the point to divide by the distance, so the name gives the direction of
                // the push and the creature faces the opposite way.
                float c, s;
                GetSenoCoseno(nombre, &c, &s);
                m_empuje[0] += (radioPunto + 0.1f) * c;
                m_empuje[1] += (radioPunto + 0.1f) * s;
                m_pBicho->SetAngulo(0x80000000u + nombre + nombre / 18);
            }
        }
    }
    if (m_numEmpujes > 0) {
        m_empuje[0] /= float(m_numEmpujes);
        m_empuje[1] /= float(m_numEmpujes);
    }
    // Done after both loops, so several hits in one tick cause a single knock-down. When it is
    // withheld the push still applies.
    if (golpe && !m_congelado && !(m_flags & 0x4)) {
        if (!m_ventanaImpacto)
            EnterDerribado();
        else
            EnterDerribadoExplosion();
    }
    return m_numEmpujes > 0;
}

// Uses the mean push left by SeparaDeBichos, which has to run first. A creature already thrown
// down is projected as falling, others along the floor.
void MotorPeaton::ProjectPasoEmpuje() {
    m_paso.dx = m_empuje[0];
    m_paso.dy = m_empuje[1];
    if (m_estadoPeaton == EP_DERRIBADO_EXPLOSION || m_estadoPeaton == EP_EMPUJADO_SUELO)
        ProjectPasoCaida();
    else
        ProjectPasoSuelo();
}

// Null is ignored, so a value once set is kept; while it is set, SeparaDeBichos chooses the
// explosion knock-down.
void MotorPeaton::SetVentanaImpacto(CBicho* ventana) {
    if (ventana) m_ventanaImpacto = ventana;
}
