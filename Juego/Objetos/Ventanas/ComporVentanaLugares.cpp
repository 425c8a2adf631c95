// The places a window computes when it enters the world: the landing beyond it for the jump, where a
// portable ladder hangs and reaches the ground, where a hook thrown to its clone holds, and the clone.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
// The jump's landing: tried this far beyond the window, then farther when the ground there lies too low.
constexpr float SALTO_CORTO = 38.5f, SALTO_LARGO = 53.5f, CAIDA_MAXIMA = 50.0f;
constexpr float DESVIO_MAXIMO2 = 1600.0f;
// Walks that cross sectors give up after this many: a broken neighbour chain must not hang the load.
constexpr int32_t MAX_SECTORES_PASEO = 4096;

CEscenario* Escenario(int32_t i) {
    CMundo* m = GetMundo();
    return m && i >= 0 ? m->GetEscenario(i) : nullptr;
}

void Direccion(uint32_t angulo, float* dx, float* dy) {
    const double a = double(angulo) * 3.14159265358979323846 / 2147483648.0;
    *dx = float(std::cos(a));
    *dy = float(std::sin(a));
}

bool Pisable(const CSector* s) {
    return s->HasFlags(FlagSector::TRANSITABLE) && !s->HasFlags(FlagSector::ALAMBRADA);
}

// A line walk from a place to a point: where it ends (the point, or where the walk stopped) and the
// last sector it entered.
void Camina(CEscenario* esc, const CLugar& desde, const float hasta[3], CLugar* salida) {
    std::memcpy(salida->pos, hasta, sizeof salida->pos);
    salida->sector = desde.sector;
    if (!esc || !desde.sector) return;
    CSector* s = nullptr;
    CPunto3D parada{hasta[0], hasta[1], hasta[2]};
    const bool libre =
        esc->IsLineaLibre({desde.pos[0], desde.pos[1], desde.pos[2]}, {hasta[0], hasta[1], hasta[2]},
                          desde.sector, 0, 0, &s, &parada, nullptr);
    if (!libre) {
        salida->pos[0] = parada.x;
        salida->pos[1] = parada.y;
        salida->pos[2] = parada.z;
    }
    if (s) salida->sector = s;
}

} // namespace

float ComporVentana::DistanciaSegmento(const float p[3], const float a[3], const float b[3]) {
    const double ux = double(b[0]) - a[0], uy = double(b[1]) - a[1];
    const double vx = double(p[0]) - a[0], vy = double(p[1]) - a[1];
    const double cruz = ux * vy - uy * vx;
    const double s = cruz >= 0 ? 1.0 : -1.0;
    const double u2 = ux * ux + uy * uy;
    const double t = u2 > 0 ? (ux * vx + uy * vy) / u2 : 0.0;
    if (t < 0) return float(s * std::hypot(vx, vy));
    if (t > 1) return float(s * std::hypot(double(p[0]) - b[0], double(p[1]) - b[1]));
    const double mod = std::sqrt(u2);
    if (mod < 1e-20) return float(std::hypot(vx, vy));
    return float(cruz / mod);
}

bool ComporVentana::CalculaSalto() {
    CInfoVentana& v = m_info;
    v.aterrizaje.sector = nullptr;
    if (!v.autorada) return false;
    CEscenario* esc = Escenario(v.escenario);
    if (!esc || !v.posicion.sector) return false;
    float dx, dy;
    Direccion(v.anguloVentana, &dx, &dy);
    const float* p = v.posicion.pos;
    const CPunto3D origen{p[0], p[1], p[2]};
    CPunto3D destino{p[0] + SALTO_CORTO * dx, p[1] + SALTO_CORTO * dy, p[2]};
    CSector* s = esc->GetSectorDestino(origen, destino, v.posicion.sector);
    if (s && s->GetAltura(destino.x, destino.y) + CAIDA_MAXIMA < p[2]) {
        destino = {p[0] + SALTO_LARGO * dx, p[1] + SALTO_LARGO * dy, p[2]};
        s = esc->GetSectorDestino(origen, destino, v.posicion.sector);
    }
    if (!s) return false;
    // Past walls and wire: on along the direction, sector after sector, to the first ground a unit stands on.
    CPunto2D punto{destino.x, destino.y};
    const CPunto2D dir{dx, dy};
    for (int32_t paso = 0; !Pisable(s); paso++) {
        float tEntrada, tSalida;
        CBordeSector *bEntrada = nullptr, *bSalida = nullptr;
        CEscenario::GetCrucesSector(s, punto, dir, &tEntrada, &tSalida, &bEntrada, &bSalida);
        CSector* siguiente = bSalida ? bSalida->GetVecino() : nullptr;
        if (!siguiente || paso >= MAX_SECTORES_PASEO || !(tSalida >= 0)) return false;
        punto = {punto.x + tSalida * dx, punto.y + tSalida * dy};
        s = siguiente;
        const float ex = punto.x - destino.x, ey = punto.y - destino.y;
        if (ex * ex + ey * ey > DESVIO_MAXIMO2) return false;
    }
    s->MovePuntoHaciaCentro(&punto.x, &punto.y, 0.2f);
    v.aterrizaje.pos[0] = punto.x;
    v.aterrizaje.pos[1] = punto.y;
    v.aterrizaje.pos[2] = s->GetAltura(punto.x, punto.y);
    v.aterrizaje.sector = s;
    return true;
}

bool ComporVentana::LugarColgado(CLugar* lugar) {
    CInfoVentana& v = m_info;
    if (!v.tieneMarco || !v.contraparte) return false;
    CEscenario* esc = Escenario(v.escenario);
    if (!esc || !v.posicion.sector) return false;
    const float m[3] = {(v.puntosMarco[0][0] + v.puntosMarco[1][0]) * 0.5f,
                        (v.puntosMarco[0][1] + v.puntosMarco[1][1]) * 0.5f,
                        (v.puntosMarco[0][2] + v.puntosMarco[1][2]) * 0.5f};
    const float* p = v.posicion.pos;
    CSector* s = nullptr;
    CPunto3D parada;
    CBordeSector* borde = nullptr;
    // Only through ground a unit cannot walk: the wall under the window; walkable ground stops the walk.
    const bool llega = esc->IsLineaLibreFiltro(
        {p[0], p[1], p[2]}, {m[0], m[1], m[2]}, v.posicion.sector, 50, 50,
        [](CSector* x) { return !x->HasFlags(FlagSector::TRANSITABLE); }, &s, &parada, &borde);
    if (llega || !borde || !borde->v0 || !borde->v1 || !borde->sector) {
        CSector* fin = s ? s : v.posicion.sector;
        lugar->pos[0] = m[0];
        lugar->pos[1] = m[1];
        lugar->pos[2] = fin->GetAltura(m[0], m[1]);
        lugar->sector = fin;
        return true;
    }
    // The point of the stopping edge nearest to the frame's middle, on that edge's sector.
    const CPunto2D a = *borde->v0, b = *borde->v1;
    const double ex = double(b.x) - a.x, ey = double(b.y) - a.y, e2 = ex * ex + ey * ey;
    double t = e2 > 0 ? ((double(m[0]) - a.x) * ex + (double(m[1]) - a.y) * ey) / e2 : 0.0;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    CSector* es = borde->sector;
    float x = float(a.x + t * ex), y = float(a.y + t * ey);
    es->MovePuntoHaciaCentro(&x, &y, 0.2f);
    lugar->pos[0] = x;
    lugar->pos[1] = y;
    lugar->pos[2] = es->GetAltura(x, y);
    lugar->sector = es;
    return true;
}

void ComporVentana::CalculaEscala() {
    CInfoVentana& v = m_info;
    if (!m_pBicho) return;
    CEscenario* esc = Escenario(m_pBicho->GetEscenario());
    float dx, dy;
    Direccion(m_pBicho->GetAngulo(), &dx, &dy);
    const float* p = m_pBicho->GetPosicion();
    CLugar aqui;
    std::memcpy(aqui.pos, p, sizeof aqui.pos);
    aqui.sector = m_pBicho->GetSector();
    const float frente[3] = {p[0] + 3 * dx, p[1] + 3 * dy, p[2]};
    Camina(esc, aqui, frente, &v.frente);
    if (!LugarColgado(&v.colgado)) {
        v.SincronizaInterfaz();
        return;
    }
    v.anguloColgado = v.contraparte->GetAngulo();
    Direccion(v.anguloColgado, &dx, &dy);
    const float pie[3] = {v.colgado.pos[0] + 12 * dx, v.colgado.pos[1] + 12 * dy, v.colgado.pos[2]};
    Camina(Escenario(v.escenario), v.colgado, pie, &v.pieEscala);
    v.pieEscala.pos[2] = v.posicion.pos[2] - 50.0f;
    v.anguloEspalda = v.anguloColgado + MEDIA_VUELTA;
    // A ladder hangs from the far place down to the ground beyond the frame. A window whose far place is
    // no higher than that ground (one entered from outside, its far place on a room's floor) would stand
    // a ladder of no height where the unit is: it offers none.
    const CSector* s = v.pieEscala.sector;
    if (!s || v.posicion.pos[2] - s->GetAltura(v.pieEscala.pos[0], v.pieEscala.pos[1]) <= 0.0f) {
        v.colgado.sector = v.pieEscala.sector = nullptr;
        Traza("no cuelga escala: su lado de fuera no queda por debajo");
    }
    v.SincronizaInterfaz();
}

void ComporVentana::CalculaGanchoClon() {
    CInfoVentana& v = m_info;
    CInfoVentana* otra = GetInfoVentana(v.contraparte);
    if (!otra || !v.tieneMarco) return;
    if (!LugarColgado(&otra->lugarGancho)) return;
    otra->anguloGancho = v.contraparte->GetAngulo();
    if (!otra->lugarGancho.sector || !otra->lugarGancho.sector->HasFlags(FlagSector::TRANSITABLE)) {
        otra->ganchoPermitido = 0;
        return;
    }
    if (!otra->ganchoPermitido) return;
    float dx, dy;
    Direccion(otra->anguloGancho, &dx, &dy);
    const float pie[3] = {otra->lugarGancho.pos[0] + 12 * dx, otra->lugarGancho.pos[1] + 12 * dy,
                          otra->lugarGancho.pos[2]};
    Camina(Escenario(v.escenario), otra->lugarGancho, pie, &otra->pieGancho);
    otra->pieGancho.pos[2] = v.posicion.pos[2] - 50.0f;
    otra->anguloEspaldaGancho = otra->anguloGancho + MEDIA_VUELTA;
}

void ComporVentana::CreaClon() {
    CMundo* mundo = GetMundo();
    if (!mundo || !m_pBicho) return;
    // A name that would not fit the entity's 32 characters with its prefix gets no clone rather than a
    // cut name that might be another entity's.
    char nombre[40];
    std::snprintf(nombre, sizeof nombre, "C_%s", m_pBicho->GetNombre());
    if (std::strlen(nombre) > 31) {
        Traza("su nombre es demasiado largo para su clon");
        return;
    }
    if (mundo->FindBicho(nombre)) return; // already built (a saved game brought it back)
    auto* clon = new (std::nothrow) CBicho;
    if (!clon) return;
    if (clon->Init(nombre, "NEUTRAL", "TVEN") != 0) {
        delete clon;
        Traza("el clon no se crea");
        return;
    }
    CInfoVentana& v = m_info;
    clon->SetPosicionYSector(v.escenario, v.posicion.pos, v.posicion.sector);
    clon->SetAngulo(v.anguloVentana);
    float radio = 10.0f, altura = 50.0f;
    if (CForma* propia = m_pBicho->GetVolumenColision()) {
        radio = propia->GetRadio();
        altura = propia->altura;
    }
    // Made by class name, so that a saved game can name it again.
    if (CForma* huella = CreateVolumenColision("Cilindro")) {
        if (huella->InitCilindro(altura, radio) == 0)
            clon->AsignaVolumenColision(huella);
        else
            delete huella;
    }
    CVolumenEspecial* vol = CreateVolumenEspecial("LinExtru");
    if (auto* l = dynamic_cast<LinExtru*>(vol)) {
        const float ancho = std::sqrt(
            (v.puntosMarco[1][0] - v.puntosMarco[0][0]) * (v.puntosMarco[1][0] - v.puntosMarco[0][0]) +
            (v.puntosMarco[1][1] - v.puntosMarco[0][1]) * (v.puntosMarco[1][1] - v.puntosMarco[0][1]) +
            (v.puntosMarco[1][2] - v.puntosMarco[0][2]) * (v.puntosMarco[1][2] - v.puntosMarco[0][2]));
        l->SetLinExtruSimetrica(v.alturaMarco, ancho, v.puntosMarco[1][2] - v.posicion.pos[2],
                                DistanciaSegmento(v.posicion.pos, v.puntosMarco[0], v.puntosMarco[1]),
                                v.anguloVentana, false);
        clon->AsignaZonaSeleccion(l);
    } else {
        delete vol;
    }
    auto* c = new (std::nothrow) ComporVentana;
    if (!c) {
        delete clon;
        return;
    }
    c->Load(nullptr);
    CInfoVentana& w = c->m_info;
    w.flags = 0;
    if (m_colarseDesdeClon) w.flags |= VENTANA_PASA;
    if (m_mirarDesdeClon) w.flags |= VENTANA_MIRA;
    if (m_clonSuelo) w.flags |= VENTANA_TIENE_SUELO;
    if (m_clonSinDummys) w.flags |= VENTANA_NO_DIBUJA_DUMMYS;
    std::memcpy(w.posicion.pos, m_pBicho->GetPosicion(), sizeof w.posicion.pos);
    w.posicion.sector = m_pBicho->GetSector();
    w.escenario = m_pBicho->GetEscenario();
    w.anguloVentana = m_pBicho->GetAngulo();
    w.tieneMejorAngulo = 1;
    w.mejorAngulo = m_mejorAnguloClon;
    w.mejorAnguloForzado = m_mejorAnguloForzadoClon;
    w.colarse = m_colarseDesdeClon;
    w.autorada = 0;
    w.colocada = 1;
    w.tieneDummy = 0;
    w.fueraDeUso = 0;
    w.idFachada = v.idFachada;
    w.ganchoPermitido = m_clonGancho;
    w.contraparte = m_pBicho;
    v.contraparte = clon;
    if (w.ganchoPermitido && v.posicion.sector) {
        std::memcpy(w.origenGancho.pos, v.posicion.pos, sizeof w.origenGancho.pos);
        w.origenGancho.pos[2] = v.posicion.sector->GetAltura(v.posicion.pos[0], v.posicion.pos[1]);
        w.origenGancho.sector = v.posicion.sector;
    }
    // The clone owns its behaviour from here on; one that refuses it is the clone's end.
    if (clon->SetComportamiento(c) != 0) {
        v.contraparte = nullptr;
        delete c;
        delete clon;
        return;
    }
    w.propia = clon;
    w.SincronizaInterfaz();
    if (mundo->AddBicho(clon) != 0) {
        v.contraparte = nullptr;
        delete clon;
        return;
    }
    mundo->AddBichoListas(clon, CMundo::CAT_SELE);
    clon->UpdateZonaSeleccion();
    v.SincronizaInterfaz();
    char texto[64];
    std::snprintf(texto, sizeof texto, "clon %s creado", nombre);
    Traza(texto);
}
