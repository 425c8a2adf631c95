// Explosion detectors: reading, the blast test, firing and the saved record.
#include "Juego/Destrozos/CDetectorExplosion.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Efectos/CExplosionMundo.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <new>

namespace {
// The blast kind a firing detector passes to both world calls in Dispara, the explosion and the
// grenade-radius effect, so the two describe the same blast.
constexpr int32_t EXPLOSION_DETECTOR = 2;

// Unpacks an event code into its four characters, highest byte first, the reverse of
// CodigoEventoDetector: 0x41424344 gives "ABCD" through shifts of 24, 16, 8 and 0. The caller's
// buffer must hold five characters, the last for the terminator.
void Letras(int32_t codigo, char* s) {
    for (int i = 0; i < 4; i++)
        s[i] = char((uint32_t(codigo) >> (24 - 8 * i)) & 0xFF);
    s[4] = 0;
}
} // namespace

// Packs a four-letter event name into one integer, first letter highest, so "ABCD" becomes
// 0x41424344. Null or any other length gives -1, which Dispara takes as "no event".
int32_t CodigoEventoDetector(const char* texto) {
    if (!texto || std::strlen(texto) != 4) return -1;
    // Each character goes through uint8_t first, since a signed char above 127 would otherwise
    // spread its sign bits over the other letters.
    return int32_t((uint32_t(uint8_t(texto[0])) << 24) | (uint32_t(uint8_t(texto[1])) << 16) |
                   (uint32_t(uint8_t(texto[2])) << 8) | uint32_t(uint8_t(texto[3])));
}

CDetectorExplosion::CDetectorExplosion() = default;
CDetectorExplosion::~CDetectorExplosion() = default;

void CDetectorExplosion::Free() {
    volumen.reset();
    cargado = 0;
    destruccionesMapa.clear();
}

// Fails only on a null node. Missing or unreadable blocks leave the detector loaded but without
// that part: no scenario stops Comprueba, no volume stops Alcanza, no event code skips that event.
int32_t CDetectorExplosion::Load(const CNodoEtiqueta* nodo, CMundo& mundo) {
    Free();
    if (!nodo) return 1;
    nodo->GetCadena("TOKEN", nombre, sizeof nombre, "");
    escenario = -1;
    if (const CNodoEtiqueta* p = nodo->GetHijo("POSMUNDO")) {
        p->GetVector3("XYZ", pos, 0, 0, 0);
        char esc[64] = {};
        p->GetCadena("ESC", esc, sizeof esc, "");
        escenario = mundo.GetNumEscenario(esc);
    }
    // The block's first item names the volume class and the second holds its data. When this block
    // exists it decides alone: if it does not read, the detector stays without a volume and RADIO
    // and ALTURA are not tried.
    if (const CNodoEtiqueta* v = nodo->GetHijo("VOLCOLISION")) {
        const char* clase = v->GetNumItems() > 0 && v->GetItem(0) ? v->GetItem(0)->ToCadenaPtr() : nullptr;
        CForma* f = clase ? CreateVolumenColision(clase) : nullptr;
        if (f && (v->GetNumItems() < 2 || f->Read(v->GetItem(1)) != 0)) {
            delete f;
            f = nullptr;
        }
        volumen.reset(f);
    } else if (nodo->GetHijo("RADIO") && nodo->GetHijo("ALTURA")) {
        // Made as the named cylinder class, so that a saved game can name it and make it again.
        volumen.reset(CreateVolumenColision("Cilindro"));
        if (volumen &&
            volumen->InitCilindro(nodo->GetFloat("ALTURA", 0.0f), nodo->GetFloat("RADIO", 0.0f)) != 0)
            volumen.reset();
    }
    char texto[64] = {};
    nodo->GetCadena("INTENSIDAD_DETECCION", texto, sizeof texto, "");
    // Lowest blast level that sets the detector off, compared with the explosion table's level in
    // Comprueba. An absent or unknown word gives 0.
    intensidadMinima = std::strcmp(texto, "EXPLOSION_MAYOR") == 0     ? 2
                       : std::strcmp(texto, "EXPLOSION_MEDIANA") == 0 ? 1
                                                                      : 0;
    // Names become indexes into the scenario's description, so the scenario must be read before
    // this. An unresolved name keeps its place as -1, which Dispara skips. The cap is the same one
    // Serialize enforces when a game is loaded.
    if (const CNodoEtiqueta* l = nodo->GetHijo("DESTRUCCIONES_MAPA")) {
        CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
        const char* esc = mundo.GetNombreEscenario(escenario);
        CDescripcionEscenario* d = descs && esc ? descs->GetDescripcion(descs->FindEscenario(esc)) : nullptr;
        for (int i = 0; i < l->GetNumItems() && i < CDetectoresExplosion::MAX_DESTRUCCIONES; i++) {
            char n[64] = {};
            l->GetItem(i)->ToCadena(n, sizeof n);
            destruccionesMapa.push_back(d ? d->FindDestruccion(n) : -1);
        }
    }
    const char* claves[3] = {"FLI_DESTRUCCION_LOGICA", "FLI_DESTRUCCION_GRAFICA", "FLI_SCRIPT_EVENTOS"};
    int32_t* eventos[3] = {&eventoLogico, &eventoGrafico, &eventoScript};
    for (int i = 0; i < 3; i++) {
        char e[16] = {};
        nodo->GetCadena(claves[i], e, sizeof e, "");
        *eventos[i] = CodigoEventoDetector(e);
    }
    estado = ARMADO;
    cargado = 1;
    if (!volumen) plat::Traza("Detector de explosion %s: sin volumen, no oira ninguna explosion", nombre);
    return 0;
}

// Works in two stages: the blast's circle must touch the volume in plan, then a line from the
// blast to the volume must get through. A blast centred inside the volume's outline is accepted at
// once, with no line test.
bool CDetectorExplosion::Alcanza(const CExplosionMundo& x, CMundo& mundo) {
    if (!volumen) return false;
    const CPunto3D sitio{pos[0], pos[1], pos[2]};
    if (CForma::ContainsPunto({x.pos[0], x.pos[1]}, volumen.get(), sitio, 0)) return true;
    if (!IntersectaCirculoForma({x.pos[0], x.pos[1]}, x.radio, volumen.get(), sitio, 0)) return false;
    // The volume's point nearest the blast, raised to the top of the volume: the blast must see it.
    float cx = pos[0], cy = pos[1];
    // Outside the cylinder the nearest point lies on its rim towards the blast: with the detector
    // at (0,0), radius 2 and a blast at (6,8), d is 10 and the point is (1.2, 1.6). Otherwise the
    // blast's own x and y serve.
    if (volumen->tipo == CForma::TIPO_CILINDRO) {
        const float dx = x.pos[0] - pos[0], dy = x.pos[1] - pos[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > volumen->radio && d > 0.0f)
            cx += dx / d * volumen->radio, cy += dy / d * volumen->radio;
        else
            cx = x.pos[0], cy = x.pos[1];
    } else if (volumen->tipo == CForma::TIPO_POLIGONO) {
        // Projects the blast onto each edge and keeps the closest result. Clamping t holds the
        // point on the edge: for (0,0)-(4,0) and a blast at (6,3), t is 24/16 = 1.5, cut to 1,
        // giving (4,0) at squared distance 13. An edge of no length uses its first corner, and the
        // modulo joins the last corner to the first.
        const CPoligonoAristas& p = volumen->GetPoligonoMundo(sitio, 0);
        double mejor = 1e30;
        for (int32_t i = 0; i < p.GetNum(); i++) {
            const CAristaPoligono& a = p[i];
            const CAristaPoligono& b = p[(i + 1) % p.GetNum()];
            const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
            const double l2 = ex * ex + ey * ey;
            double t = l2 > 0.0 ? ((double(x.pos[0]) - a.x) * ex + (double(x.pos[1]) - a.y) * ey) / l2 : 0.0;
            t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
            const double qx = a.x + t * ex, qy = a.y + t * ey;
            const double d2 = (qx - x.pos[0]) * (qx - x.pos[0]) + (qy - x.pos[1]) * (qy - x.pos[1]);
            if (d2 < mejor) mejor = d2, cx = float(qx), cy = float(qy);
        }
    }
    CEscenario* esc = mundo.GetEscenario(escenario);
    if (!esc || !x.sector) return false;
    CSector* fin = nullptr;
    CPunto3D punto;
    return esc->TestLineaExplosion({x.pos[0], x.pos[1], x.pos[2]}, {cx, cy, pos[2] + volumen->altura},
                                   x.sector, &fin, &punto);
}

// Cheap tests come first and the geometry last. A detector fires once, because Dispara takes it
// out of ARMADO.
bool CDetectorExplosion::Comprueba(const CExplosionMundo& x, CMundo& mundo) {
    if (!cargado || estado != ARMADO || escenario < 0) return false;
    if (GetDatosExplosion(x.tipo).nivel < intensidadMinima) return false;
    if (mundo.GetEscenarioSector(x.sector) != escenario) return false;
    // Blasts caused by a phantom unit are ignored; a blast with no source still counts.
    if (x.fuente && x.fuente->m_bFantasma) return false;
    if (!Alcanza(x, mundo)) return false;
    Dispara(mundo);
    return true;
}

// Sets off the detector's own blast, the map destructions and up to three events. Each part is
// independent: without a sector under the position there is no blast, but the rest still happens.
void CDetectorExplosion::Dispara(CMundo& mundo) {
    // The state changes before the blast is raised, so the detector can no longer answer to its
    // own explosion.
    estado = DISPARADO;
    char l[5], g[5], s[5];
    Letras(eventoLogico, l), Letras(eventoGrafico, g), Letras(eventoScript, s);
    plat::Traza("Detector de explosion %s: dispara (destruccion logica %s, grafica %s, script %s)", nombre,
                eventoLogico != -1 ? l : "-", eventoGrafico != -1 ? g : "-", eventoScript != -1 ? s : "-");
    if (CSector* sector = mundo.GetSectorBajo(escenario, pos)) {
        mundo.Explosion(pos, sector, EXPLOSION_DETECTOR);
        mundo.GetRadioGranada(pos, sector, EXPLOSION_DETECTOR, nullptr);
    }
    if (!destruccionesMapa.empty()) {
        // The description is looked up again here because only indexes are stored; they refer to
        // this same scenario.
        CGestorDescEscenarios* descs = mundo.GetDescEscenarios();
        const char* esc = mundo.GetNombreEscenario(escenario);
        CDescripcionEscenario* d = descs && esc ? descs->GetDescripcion(descs->FindEscenario(esc)) : nullptr;
        for (int32_t i : destruccionesMapa)
            if (d && i >= 0) d->SetDestruccion(i, true);
    }
    if (eventoLogico != -1) mundo.ActivaDestrozoLogico(uint32_t(eventoLogico));
    if (eventoGrafico != -1) mundo.ActivaDestrozoGrafico(uint32_t(eventoGrafico));
    if (eventoScript != -1) mundo.ActivaScriptDestruccion(uint32_t(eventoScript));
}

// One routine writes (non-zero e) and reads, so the order of the calls is the saved format and
// must stay the same for both. Returns 1 on failure; a failed read can leave this object half
// filled, which is why the list reads into new ones.
int32_t CDetectorExplosion::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) Free();
    uint8_t relleno[3] = {};
    nombre[sizeof nombre - 1] = 0;
    if (SerializeU8(e, &cargado, f) || SerializeDatos(f, e, nombre, 32) || SerializeDatos(f, e, relleno, 3) ||
        SerializeF32s(e, pos, 3, f) || SerializeI32(e, &escenario, f) || SerializeI32(e, &eventoLogico, f) ||
        SerializeI32(e, &eventoGrafico, f) || SerializeI32(e, &eventoScript, f) ||
        SerializeI32(e, &estado, f) || SerializeI32(e, &intensidadMinima, f))
        return 1;
    nombre[sizeof nombre - 1] = 0;
    // Read values are checked before use: states outside ARMADO to GASTADO, intensities outside 0
    // to 2 and positions that are not finite reject the record.
    if (!e &&
        (cargado > 1 || estado < ARMADO || estado > GASTADO || intensidadMinima < 0 || intensidadMinima > 2 ||
         !std::isfinite(pos[0]) || !std::isfinite(pos[1]) || !std::isfinite(pos[2])))
        return 1;
    // The class name precedes the volume's data so that loading can make the right object before
    // reading into it. An empty name means no volume data follows.
    char clase[257] = {};
    if (e && volumen)
        if (const char* n = GetNombreVolumenColision(volumen.get()))
            std::snprintf(clase, sizeof clase, "%s", n);
    if (SerializeCadena(e, clase, sizeof clase, f)) return 1;
    if (clase[0]) {
        if (!e) {
            volumen.reset(CreateVolumenColision(clase));
            if (!volumen) {
                plat::Traza("Detector de explosion %s: volumen de clase \"%s\" desconocida", nombre, clase);
                return 1;
            }
        }
        if (volumen->Serialize(e, f) != 0) return 1;
    }
    int32_t n = int32_t(destruccionesMapa.size());
    // The count is checked before the list is sized from it, so a damaged record cannot ask for a
    // huge or negative size.
    if (SerializeI32(e, &n, f) || n < 0 || n > CDetectoresExplosion::MAX_DESTRUCCIONES) return 1;
    if (!e) destruccionesMapa.assign(size_t(n), -1);
    for (int32_t& d : destruccionesMapa)
        if (SerializeI32(e, &d, f)) return 1;
    return 0;
}

// Adds to the detectors already held; a null node adds none and succeeds. Entries past
// MAX_DETECTORES are still read but dropped, and the first failing one ends the load with those
// before it kept.
int32_t CDetectoresExplosion::Load(const CNodoEtiqueta* nodo, CMundo& mundo) {
    for (int i = 0; nodo && i < nodo->GetNumItems(); i++) {
        auto d = std::make_unique<CDetectorExplosion>();
        if (d->Load(nodo->GetItem(i), mundo) != 0) return 1;
        if (lista.size() < size_t(MAX_DETECTORES)) lista.push_back(std::move(d));
    }
    return 0;
}

// Every detector is offered the blast, so one blast can fire several. Fired ones stay in the list
// until Update removes them.
void CDetectoresExplosion::Comprueba(const CExplosionMundo& explosion, CMundo& mundo) {
    // A detector that fires raises a blast that joins the list after this walk.
    for (size_t i = 0; i < lista.size(); i++)
        lista[i]->Comprueba(explosion, mundo);
}

// Removal follows the advance, so a detector that becomes GASTADO in this step leaves the list in
// the same call.
void CDetectoresExplosion::Update() {
    for (auto& d : lista)
        d->Avanza();
    std::erase_if(lista, [](const std::unique_ptr<CDetectorExplosion>& d) {
        return d->estado == CDetectorExplosion::GASTADO;
    });
}

int32_t CDetectoresExplosion::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.size());
    if (SerializeI32(e, &n, f)) return 1;
    if (e) {
        for (auto& d : lista)
            if (d->Serialize(1, f) != 0) return 1;
        return 0;
    }
    // A count outside the limit is refused before any record is read.
    if (n < 0 || n > MAX_DETECTORES) {
        plat::Traza("partida: %d detectores de explosion", int(n));
        return 1;
    }
    // Read aside: a failing record leaves the world's detectors as they were.
    std::vector<std::unique_ptr<CDetectorExplosion>> leidos;
    for (int32_t i = 0; i < n; i++) {
        leidos.push_back(std::make_unique<CDetectorExplosion>());
        if (leidos.back()->Serialize(0, f) != 0) {
            plat::Traza("partida: el detector de explosion %d no se lee", int(i));
            return 1;
        }
    }
    // Reached only when all records were read; the previous detectors are freed here.
    lista = std::move(leidos);
    return 0;
}
