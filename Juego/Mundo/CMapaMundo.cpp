// The world's fences, hittable walls, wall sections and areas: reading, lookups and saved forms.
#include "Juego/Mundo/CMapaMundo.h"

#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// A missing node counts as an empty list, so a world without that section still loads.
int32_t NumItems(const CNodoEtiqueta* nodo) {
    return nodo ? nodo->GetNumItems() : 0;
}

// A counted list whose count is checked against its limit before anything is read.
int32_t Cuenta(int32_t e, int32_t* n, int32_t maximo, const char* que, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    // Only a count that was read is checked; on writing the list's own size goes out as it is.
    if (!e && (*n < 0 || *n > maximo)) {
        plat::Traza("partida: %d %s (maximo %d)", *n, que, maximo);
        return 1;
    }
    return 0;
}

// Writes each record, or reads n fresh ones and puts them in place of the list's only when all were
// read: a failed read keeps the list as it was.
template <class T, class F>
int32_t SerializeLista(int32_t e, std::vector<std::unique_ptr<T>>& lista, int32_t maximo, const char* que,
                       CFlujoGrabacion* f, F registro) {
    int32_t n = int32_t(lista.size());
    if (Cuenta(e, &n, maximo, que, f) != 0) return 1;
    if (e) {
        for (auto& x : lista)
            if (registro(*x) != 0) return 1;
        return 0;
    }
    // The lambda's failure drops this local list with the records read so far.
    std::vector<std::unique_ptr<T>> leidos;
    for (int32_t i = 0; i < n; i++) {
        auto x = std::make_unique<T>();
        if (registro(*x) != 0) {
            plat::Traza("partida: %s: el registro %d no se lee", que, i);
            return 1;
        }
        leidos.push_back(std::move(x));
    }
    // The old records die here, so pointers to them held elsewhere have to be dropped by the
    // caller.
    lista = std::move(leidos);
    return 0;
}

// No sector gives floor height 0.
float Suelo(const CSector* s, float x, float y) {
    return s ? s->GetAltura(x, y) : 0.0f;
}

bool Transitable(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE);
}

// Walks the segment over the sectors from the given one; the point and the walkable sector it first
// enters. False when it enters none.
bool CaminaHastaTransitable(const CPunto2D& a, const CPunto2D& b, CSector* inicio, CPunto2D* punto,
                            CSector** sector) {
    CBordeSector* borde = nullptr;
    float t = 1.0f;
    // The walk is of use only when it stops at a border; t is then the fraction of the segment
    // covered. From (0,0) to (8,4) with t at 0.25 the point is (2,1).
    if (!inicio || TestSegmentoRuta(a, b, inicio, &borde, &t) || !borde) return false;
    // The sector beyond the border is preferred, and the one on the near side is taken when that
    // is blocked or absent.
    CSector* s = Transitable(borde->GetVecino()) ? borde->GetVecino() : borde->sector;
    if (!Transitable(s)) return false;
    *punto = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
    *sector = s;
    return true;
}

} // namespace

int32_t CSeccionPared::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t relleno[3] = {};
    // The chain stops at the first field that fails, so the order here is the saved layout, with
    // three bytes of padding after activa.
    const bool bien = SerializeI32(e, &id, f) == 0 && SerializeI32(e, &escenario, f) == 0 &&
                      SerializeU8(e, &activa, f) == 0 && SerializeDatos(f, e, relleno, 3) == 0 &&
                      SerializeF32s(e, a, 3, f) == 0 && SerializeF32s(e, b, 3, f) == 0 &&
                      SerializeF32(e, &altura, f) == 0 && SerializeI32(e, &reservado, f) == 0 &&
                      SerializeRefBicho(e, &dueno, f) == 0;
    // A section that fails to read is left inactive and without owner; its other fields may be
    // partly read.
    if (!e && (!bien || activa > 1)) {
        activa = 0;
        dueno = nullptr;
        return 1;
    }
    return bien ? 0 : 1;
}

CMapaMundo& GetMapaMundo() {
    // One world runs at a time: its loader fills these lists and its teardown empties them.
    static CMapaMundo mapa;
    return mapa;
}

CMapaMundo::CMapaMundo() = default;
CMapaMundo::~CMapaMundo() {
    Free();
}

void CMapaMundo::Free() {
    // Areas point at the walls and facades: they go first.
    areas.clear();
    // The crossings point at the fences, so they are dropped before the fences are freed below.
    LimpiaCruces();
    secciones.clear();
    cuerdas.clear();
    cilindros.clear();
    paredes.clear();
    vallas.clear();
}

void CMapaMundo::LimpiaCruces() {
    // Only the start sectors' fence lists are touched, and only by their keys.
    for (const CCruceValla& c : m_cruces)
        if (const CPasosSector* p = GetPasosCamino().Get(c.sectorInicio))
            const_cast<CPasosSector*>(p)->vallas.clear();
    m_cruces.clear();
}

int32_t CMapaMundo::LoadVallas(const CNodoEtiqueta* nodo) {
    // The crossings point at the fences about to be freed, so they go first. RegistraCrucesVallas
    // has to run again after a load.
    LimpiaCruces();
    vallas.clear();
    const int32_t n = NumItems(nodo);
    if (n > MAX_VALLAS) {
        plat::Traza("Mundo: VALLAS tiene %d vallas (maximo %d)", n, MAX_VALLAS);
        return 1;
    }
    for (int32_t i = 0; i < n; i++) {
        auto v = std::make_unique<CInfoValla>();
        if (v->Load(nodo->GetItem(i)) != 0) {
            plat::Traza("Mundo: la valla %d de VALLAS no se lee", i);
            // All or nothing: one fence that cannot be read leaves the list empty.
            vallas.clear();
            return 1;
        }
        vallas.push_back(std::move(v));
    }
    if (n > 0) plat::Traza("Mundo: %d vallas", n);
    return 0;
}

// Adds to the walls already held, without emptying the list first; a failure keeps the walls read
// before it.
int32_t CMapaMundo::LoadParedesGolpeables(const CNodoEtiqueta* nodo) {
    const int32_t n = NumItems(nodo);
    if (n > MAX_PAREDES) {
        plat::Traza("Mundo: PAREDES_GOLPEABLES tiene %d paredes (maximo %d)", n, MAX_PAREDES);
        return 1;
    }
    for (int32_t i = 0; i < n; i++) {
        auto p = std::make_unique<CInfoParedGolpeable>();
        if (p->Load(nodo->GetItem(i)) != 0) {
            plat::Traza("Mundo: la pared %d de PAREDES_GOLPEABLES no se lee", i);
            return 1;
        }
        std::unique_ptr<CAreaBase> area(CreateArea("ParedGolpeable"));
        // A null or different area gives a null here and is dropped. The area keeps a plain
        // pointer to the wall, which stays good because moving the unique_ptr into the list does
        // not move the wall itself.
        auto* pg = dynamic_cast<ParedGolpeable*>(area.get());
        // A wall whose area cannot be made stays without one: it is still hit and found by name.
        if (pg && pg->SetParedGolpeable(p.get()) == 0 && int32_t(areas.size()) < MAX_AREAS)
            areas.push_back(std::move(area));
        paredes.push_back(std::move(p));
    }
    return 0;
}

void CMapaMundo::AddAreasFachadas(CContadorNombres* contador) {
    for (int32_t i = 0; i < GetNumFachadasMundo() && int32_t(areas.size()) < MAX_AREAS; i++) {
        std::unique_ptr<CAreaBase> area(CreateArea("Fachada"));
        auto* fa = dynamic_cast<Fachada*>(area.get());
        // A facade that refuses its area is skipped, and the area is freed on leaving this turn of
        // the loop.
        if (!fa || fa->SetFachada(GetFachadaMundo(i)) != 0) continue;
        // Without a counter the facades all share this name, and FindArea then finds just the
        // first of them.
        char nombre[32] = "Fachada";
        if (contador) contador->GetNombreUnico("Fachada", nombre, int(sizeof(nombre)));
        fa->SetNombre(nombre);
        areas.push_back(std::move(area));
    }
}

// Fence names match in any case, while walls and areas below need the exact spelling; with a
// repeated name the first in the list is returned.
CInfoValla* CMapaMundo::FindValla(const char* nombre) const {
    if (!nombre) return nullptr;
    for (const auto& v : vallas)
        if (strcasecmp(v->nombre, nombre) == 0) return v.get();
    return nullptr;
}

CInfoParedGolpeable* CMapaMundo::FindParedGolpeable(const char* nombre) const {
    if (!nombre) return nullptr;
    for (const auto& p : paredes)
        if (std::strcmp(p->GetNombre(), nombre) == 0) return p.get();
    return nullptr;
}

CAreaBase* CMapaMundo::FindArea(const char* nombre) const {
    if (!nombre) return nullptr;
    for (const auto& a : areas)
        if (std::strcmp(a->GetNombre(), nombre) == 0) return a.get();
    return nullptr;
}

// Works in the plane: heights play no part in whether a fence is crossed, and the z of the result
// is interpolated along the path.
bool CMapaMundo::FindVallaEnSegmento(int32_t escenario, const float* desde, const float* hasta,
                                     CCorteValla* corte) const {
    if (!desde || !hasta) return false;
    const double dx = double(hasta[0]) - desde[0], dy = double(hasta[1]) - desde[1];
    CCorteValla mejor;
    bool hay = false;
    for (const auto& v : vallas) {
        if (!v->valido || v->escenario != escenario) continue;
        const double ex = double(v->posFin[0]) - v->posIni[0], ey = double(v->posFin[1]) - v->posIni[1];
        // The cross product of the path and the fence. From (0,0) to (10,0) against a fence from
        // (4,-2) to (4,2) it is 40, which gives t 0.4 and u 0.5: the crossing is at (4,0), halfway
        // along the fence.
        const double den = dx * ey - dy * ex;
        if (den == 0.0) continue; // parallel: walking along a fence never crosses it
        const double ax = double(v->posIni[0]) - desde[0], ay = double(v->posIni[1]) - desde[1];
        const double t = (ax * ey - ay * ex) / den;
        const double u = (ax * dy - ay * dx) / den;
        // Touching an end of the path or of the fence counts as crossing.
        if (t < 0.0 || t > 1.0 || u < 0.0 || u > 1.0) continue;
        // The crossing nearest the start wins, and on a tie the fence earlier in the list.
        if (hay && float(t) >= mejor.t) continue;
        hay = true;
        mejor.valla = v.get();
        mejor.t = float(t);
        for (int i = 0; i < 3; i++)
            mejor.punto[i] = desde[i] + float(t) * (hasta[i] - desde[i]);
        // The start lies left of the fence when it is on the left of its start-to-end direction.
        mejor.desdeIzquierda = (ex * -ay - ey * -ax) > 0.0 ? 1 : 0;
    }
    // The caller may pass no result and just ask whether there is a crossing; without one the
    // result is not touched.
    if (hay && corte) *corte = mejor;
    return hay;
}

// Works out where one starts to cross the fence and where one lands. True can come with no landing
// sector when only the start was found, so the caller must test it.
bool CalculaCruceValla(const CInfoValla& valla, int32_t direccion, CEscenario* escenario, CCruceValla* cruce) {
    if (!escenario || !cruce || !valla.sector) return false;
    // The normal points left of the fence's start-to-end direction: a fence from (0,0) to (10,0)
    // gives (0,1), and direction 1 turns it to (0,-1). From here on n is the way of travel.
    float nx = -(valla.posFin[1] - valla.posIni[1]), ny = valla.posFin[0] - valla.posIni[0];
    const float largo = std::sqrt(nx * nx + ny * ny);
    // A fence without length has no normal; written this way the test also stops a NaN.
    if (!(largo > 0.0f)) return false;
    nx /= largo;
    ny /= largo;
    if (direccion == 1) nx = -nx, ny = -ny;
    const CPunto3D ref{valla.actual[0], valla.actual[1], valla.actual[2]};
    const CPunto2D medio{(valla.posIni[0] + valla.posFin[0]) * 0.5f, (valla.posIni[1] + valla.posFin[1]) * 0.5f};
    // The start lies 22.14 units before the fence's middle. With the middle at (5,0) and travel
    // along (0,1) it is (5,-22.14).
    CPunto3D s{medio.x - 22.14f * nx, medio.y - 22.14f * ny, ref.z};
    CSector* sectorS = escenario->GetSectorDestino(ref, s, valla.sector);
    if (!sectorS) return false;
    if (!Transitable(sectorS)) {
        // The start falls on a blocked sector: it moves back towards the fence to the first walkable
        // sector the way from the fence's middle meets, then a little into it.
        CSector* sectorM = escenario->GetSectorDestino(ref, {medio.x, medio.y, ref.z}, valla.sector);
        CPunto2D p;
        if (!CaminaHastaTransitable(medio, {s.x, s.y}, sectorM, &p, &sectorS)) return false;
        s.x = p.x, s.y = p.y;
        sectorS->MovePuntoHaciaCentro(s, 0.2f);
    }
    s.z = Suelo(sectorS, s.x, s.y);
    // The far point is measured from the start, so it moves along when the start was pulled in. In
    // the example above it is (5,20.56), beyond the fence.
    const CPunto3D e{s.x + 42.7f * nx, s.y + 42.7f * ny, s.z};
    CSector* sectorE = escenario->GetSectorDestino(ref, e, valla.sector);
    if (!sectorE) return false;

    float altura = s.z - 38.3671f;
    // A probe under the floor would keep the loop from running at all, so it is lifted just above.
    // With floors at 100 on both sides, 61.63 becomes 100.01; the first probe falls to 85.64, is
    // held at the floor of 100 and the loop ends with one probe.
    if (altura < Suelo(sectorE, e.x, e.y)) altura = Suelo(sectorE, e.x, e.y) + 0.01f;
    CPunto3D sonda{e.x, e.y, altura}, bueno = sonda;
    float pasoX = 2.0333f * nx, pasoY = 2.0333f * ny, bajada = -14.3671f;
    CSector* actual = sectorE;
    CSector* llegada = nullptr;
    int32_t sondas = 0;
    // Each probe is at least 14 units lower than the last good point: the loop ends, and the bound
    // only guards against a floor that no probe can reach.
    while (actual && sonda.z > Suelo(actual, sonda.x, sonda.y) && sondas < 256) {
        sondas++;
        CPunto3D siguiente{bueno.x + 0.8f * pasoX, bueno.y + 0.8f * pasoY, bueno.z + bajada};
        // Each lookup starts again from the far point, not from the last probe, so a probe that
        // missed does not throw off the next one.
        CSector* hallado = escenario->GetSectorDestino(e, siguiente, sectorE);
        sonda = siguiente;
        // Outside the sectors, or on blocked ground after a good landing, the probe goes back over
        // the last good point and only its height falls.
        if (!hallado || (llegada && !Transitable(hallado))) sonda.x = bueno.x, sonda.y = bueno.y;
        // The next drop is 3 units deeper, 14.37 and then 17.37, measured from the last good
        // point.
        bajada -= 3.0f;
        if (!hallado) break;
        actual = hallado;
        if (Transitable(hallado)) {
            // A probe that sinks under walkable floor is put on it; its height then no longer
            // exceeds the floor, which ends the loop.
            sonda.z = std::max(sonda.z, Suelo(hallado, sonda.x, sonda.y));
            bueno = sonda;
            llegada = hallado;
            // Each landing shortens the sideways step to 0.8 of the last, so the path steepens as
            // it goes down.
            pasoX *= 0.8f, pasoY *= 0.8f;
        }
    }
    *cruce = CCruceValla();
    cruce->valla = const_cast<CInfoValla*>(&valla);
    cruce->valorEscenario = valla.escenario;
    cruce->inicio[0] = s.x, cruce->inicio[1] = s.y, cruce->inicio[2] = s.z;
    cruce->sectorInicio = sectorS;
    if (llegada) {
        cruce->llegada[0] = bueno.x, cruce->llegada[1] = bueno.y, cruce->llegada[2] = bueno.z;
        cruce->sectorLlegada = llegada;
        // A count above 0 tells a landing found by probing from one found straight ahead, which
        // leaves 0.
        cruce->sondas = sondas;
        return true;
    }
    // No probe landed: the first walkable sector straight ahead, if any.
    CPunto2D p;
    CSector* lejos = nullptr;
    // The search goes on 42.7 units from where the last probe ended. When it finds nothing the
    // crossing still goes back with its start but no landing.
    if (!CaminaHastaTransitable({sonda.x, sonda.y}, {sonda.x + 42.7f * nx, sonda.y + 42.7f * ny},
                                actual ? actual : sectorE, &p, &lejos))
        return true;
    CPunto3D punto{p.x, p.y, 0.0f};
    lejos->MovePuntoHaciaCentro(punto, 0.2f);
    // The floor is read after the point has moved, since it may differ from one x and y to
    // another.
    punto.z = Suelo(lejos, punto.x, punto.y);
    cruce->llegada[0] = punto.x, cruce->llegada[1] = punto.y, cruce->llegada[2] = punto.z;
    cruce->sectorLlegada = lejos;
    cruce->sondas = 0;
    return true;
}

// Each side the fence allows gives a crossing of its own, so a fence open both ways adds two. A
// side without a usable crossing is passed over and the result is still 0.
int32_t CMapaMundo::RegistraCruceValla(CInfoValla* valla, CEscenario* escenario) {
    if (!valla) return 0;
    const struct {
        uint8_t permitido;
        int32_t direccion;
    } lados[] = {{valla->haciaDerecha, 1}, {valla->haciaIzquierda, 0}};
    for (const auto& l : lados) {
        CCruceValla c;
        if (!l.permitido || !CalculaCruceValla(*valla, l.direccion, escenario, &c) || !c.sectorInicio ||
            !c.sectorLlegada)
            continue;
        // The crossing is kept here as well as in the path search: LimpiaCruces finds the sectors
        // to empty by these start sectors, so an entry in only one of them would be left behind.
        m_cruces.push_back(c);
        // The path search takes the crossing from the sector it starts in.
        CEnlaceValla enlace;
        std::copy(c.inicio, c.inicio + 3, enlace.a);
        std::copy(c.llegada, c.llegada + 3, enlace.b);
        enlace.lejano = c.sectorLlegada;
        enlace.valla = valla;
        enlace.especial = valla->especial;
        GetPasosCamino().AddValla(c.sectorInicio, enlace);
    }
    return 0;
}

void CMapaMundo::RegistraCrucesVallas(const CArrayEscenarios* escenarios) {
    // Clearing first keeps a second call from registering the crossings twice.
    LimpiaCruces();
    for (const auto& v : vallas)
        if (v->valido && v->escenario >= 0)
            RegistraCruceValla(v.get(), escenarios ? escenarios->Get(uint32_t(v->escenario)) : nullptr);
}

// Returns how many there are, even beyond what was written: with 3 crossings and room for 2, two
// are stored and 3 comes back. A null output just counts. The pointers hold until the crossings
// change.
int32_t CMapaMundo::GetCrucesSector(const CSector* sector, const CCruceValla** salida, int32_t n) const {
    int32_t k = 0;
    for (const CCruceValla& c : m_cruces)
        if (c.sectorInicio == sector) {
            if (salida && k < n) salida[k] = &c;
            k++;
        }
    return k;
}

// The new id is one past the largest in use: 0 and 4 give 5, and an empty list gives 0. Once the
// largest is removed its id is handed out again. The list keeps ownership of the section returned.
CSeccionPared* CMapaMundo::CreateSeccion() {
    if (int32_t(secciones.size()) >= MAX_SECCIONES) return nullptr;
    int32_t id = -1;
    for (const auto& s : secciones)
        id = std::max(id, s->id);
    secciones.push_back(std::make_unique<CSeccionPared>());
    secciones.back()->id = id + 1;
    return secciones.back().get();
}

CSeccionPared* CMapaMundo::FindSeccion(int32_t id) const {
    for (const auto& s : secciones)
        if (s->id == id) return s.get();
    return nullptr;
}

void CMapaMundo::RemoveSeccion(int32_t id) {
    std::erase_if(secciones, [id](const std::unique_ptr<CSeccionPared>& s) { return s->id == id; });
}

// Ids are chosen as for the sections, and a full list gives null.
CCuerda* CMapaMundo::CreateCuerda() {
    if (int32_t(cuerdas.size()) >= MAX_CUERDAS) return nullptr;
    int32_t id = -1;
    for (const auto& c : cuerdas)
        id = std::max(id, c->id);
    cuerdas.push_back(std::make_unique<CCuerda>());
    cuerdas.back()->Init(id + 1);
    return cuerdas.back().get();
}

CCuerda* CMapaMundo::FindCuerda(int32_t id) const {
    for (const auto& c : cuerdas)
        if (c->id == id) return c.get();
    return nullptr;
}

void CMapaMundo::RemoveCuerda(int32_t id) {
    std::erase_if(cuerdas, [id](const std::unique_ptr<CCuerda>& c) { return c->id == id; });
}

int32_t CMapaMundo::SerializeCuerdas(int32_t e, CFlujoGrabacion* f) {
    if (SerializeLista(e, cuerdas, MAX_CUERDAS, "cuerdas", f, [&](CCuerda& c) { return c.Serialize(e, f); }) != 0)
        return 1;
    // Only loaded ropes need the check below, since CreateCuerda gives each new rope an unused id.
    if (e) return 0;
    // Ropes are found and removed by id: two with one id would be removed together.
    for (size_t i = 0; i < cuerdas.size(); ++i)
        for (size_t j = i + 1; j < cuerdas.size(); ++j)
            if (cuerdas[i]->id == cuerdas[j]->id) {
                plat::Traza("ERROR: la partida guarda dos cuerdas con el id %d", cuerdas[i]->id);
                // The earlier ropes were already replaced by the read, so this failure leaves none
                // at all.
                cuerdas.clear();
                return 1;
            }
    return 0;
}

int32_t CMapaMundo::SerializeVallas(int32_t e, CFlujoGrabacion* f) {
    if (SerializeLista(e, vallas, MAX_VALLAS, "vallas", f,
                       [&](CInfoValla& v) { return v.Serialize(e, f); }) != 0)
        return 1;
    // The crossings still point at the replaced fences and have to be registered again. Clearing
    // them now is possible because it reads only their start sectors, not the fences. A failed
    // read keeps both fences and crossings.
    if (!e) LimpiaCruces();
    return 0;
}

int32_t CMapaMundo::SerializeParedes(int32_t e, CFlujoGrabacion* f) {
    // The areas point at the walls: once the walls are replaced the areas go, and the world's part
    // brings them back after.
    std::vector<std::unique_ptr<CInfoParedGolpeable>> antes;
    // The old walls are set aside rather than freed. They go back if the read fails, and otherwise
    // live until the function returns, after the areas that point at them are cleared.
    if (!e) antes.swap(paredes);
    if (SerializeLista(e, paredes, MAX_PAREDES, "paredes golpeables", f,
                       [&](CInfoParedGolpeable& p) { return p.Serialize(e, f); }) != 0) {
        if (!e) paredes.swap(antes);
        return 1;
    }
    if (!e) areas.clear();
    return 0;
}

int32_t CMapaMundo::SerializeSecciones(int32_t e, CFlujoGrabacion* f) {
    return SerializeLista(e, secciones, MAX_SECCIONES, "secciones", f,
                          [&](CSeccionPared& s) { return s.Serialize(e, f); });
}

// Each area is saved as its class name and then its own data, because the reader must make an
// object of the right class before that object can read itself.
int32_t CMapaMundo::SerializeAreas(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(areas.size());
    if (Cuenta(e, &n, MAX_AREAS, "areas", f) != 0) return 1;
    std::vector<std::unique_ptr<CAreaBase>> leidas;
    for (int32_t i = 0; i < n; i++) {
        char clase[MAX_CLASE_AREA] = {};
        CAreaBase* area = e ? areas[size_t(i)].get() : nullptr;
        if (e) {
            const char* c = GetNombreArea(area);
            // The name must fit together with its closing zero, so one as long as the buffer is
            // refused.
            if (!c || std::strlen(c) >= sizeof(clase)) return 1;
            std::strcpy(clase, c);
        }
        if (SerializeCadena(e, clase, int32_t(sizeof(clase)), f) != 0) return 1;
        if (!e) {
            leidas.emplace_back(CreateArea(clase));
            if (!(area = leidas.back().get())) {
                plat::Traza("partida: area de clase desconocida \"%s\"", clase);
                return 1;
            }
        }
        if (area->Serialize(e, f) != 0) return 1;
    }
    // The areas are replaced only when all were read; an earlier failure keeps the old ones.
    if (!e) areas = std::move(leidas);
    return 0;
}

bool FindVallaEnSegmentoMundo(int32_t escenario, const float* desde, const float* hasta, CCorteValla* corte) {
    CMundo* mundo = GetMundo();
    // Without a running world there is no crossing, and the result is left untouched.
    return mundo && GetMapaMundo().FindVallaEnSegmento(escenario, desde, hasta, corte);
}
