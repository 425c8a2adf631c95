// Camera limits of 3D scenario descriptions.
#include "Juego/Geometria/CControladorLimites3D.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <limits>
#include <strings.h>

namespace {

// A camera limit is a place or a distance: none is infinite.
constexpr float kFinito = std::numeric_limits<float>::max();

// Gives the origin for a missing node, so callers can pass the result of GetItem or GetHijo
// unchecked.
CPunto3D Punto(const CNodoEtiqueta* n) {
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (n) n->ToVector3(v);
    return {v[0], v[1], v[2]};
}

// One body serves both directions: the value goes into the buffer little-endian, SerializeDatos
// writes the buffer or fills it, and the value is taken back out. When writing, that last step
// returns the same number. On failure *v keeps its old value.
int32_t SerializePalabra(int32_t bEscribe, CFlujoGrabacion* flujo, int32_t* v) {
    uint8_t b[4];
    le::Store32(b, uint32_t(*v));
    if (SerializeDatos(flujo, bEscribe, b, 4) != 0) return 1;
    *v = le::LoadI32(b);
    return 0;
}

// Each point takes 12 bytes: x, y, z. When reading, every coordinate must pass LeeF32 with kFinito
// as its bound. A refusal part way returns 1 with the earlier points already overwritten, so the
// caller has to discard them.
int32_t SerializePuntos(int32_t bEscribe, CFlujoGrabacion* flujo, CPunto3D* p, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        uint8_t b[12];
        le::StoreF32(b, p[i].x);
        le::StoreF32(b + 4, p[i].y);
        le::StoreF32(b + 8, p[i].z);
        if (SerializeDatos(flujo, bEscribe, b, 12) != 0) return 1;
        if (bEscribe) continue;
        if (LeeF32(b, &p[i].x, kFinito) != 0 || LeeF32(b + 4, &p[i].y, kFinito) != 0 ||
            LeeF32(b + 8, &p[i].z, kFinito) != 0)
            return 1;
    }
    return 0;
}

// A presence word comes first, then the eight corners if there is a box: 4 bytes without one, 4 +
// 8 * 12 = 100 with one. A read that finds no box leaves the pointer as it was, which is why
// Serialize empties it beforehand.
int32_t SerializeCaja(int32_t bEscribe, CFlujoGrabacion* flujo, std::unique_ptr<CCajaLimite>& caja) {
    int32_t presente = caja ? 1 : 0;
    if (SerializePalabra(bEscribe, flujo, &presente) != 0) return 1;
    if (!presente) return 0;
    if (!bEscribe) caja = std::make_unique<CCajaLimite>();
    return SerializePuntos(bEscribe, flujo, caja->data(), 8);
}

// The layout depends on the kind: presence and kind words, then one float for kinds 1 and 2,
// count, second presence word and points for kind 3, and nothing more for kind 0. As with the
// boxes, the caller empties the pointer before a read.
int32_t SerializePivote(int32_t bEscribe, CFlujoGrabacion* flujo, std::unique_ptr<CPivoteCamara>& pivote) {
    int32_t presente = pivote ? 1 : 0;
    if (SerializePalabra(bEscribe, flujo, &presente) != 0) return 1;
    if (!presente) return 0;
    if (!bEscribe) pivote = std::make_unique<CPivoteCamara>();
    CPivoteCamara& p = *pivote;
    if (SerializePalabra(bEscribe, flujo, &p.tipo) != 0) return 1;
    // The kind decides what follows in the stream, so it has to be in range before anything else
    // is read.
    if (p.tipo < CPivoteCamara::NINGUNO || p.tipo > CPivoteCamara::POLILINEA) return 1;
    if (p.tipo == CPivoteCamara::TIENDE_A_POSGIRO || p.tipo == CPivoteCamara::LIMITE_CIRCULAR) {
        uint8_t b[4];
        le::StoreF32(b, p.valor);
        if (SerializeDatos(flujo, bEscribe, b, 4) != 0) return 1;
        return bEscribe ? 0 : LeeF32(b, &p.valor, kFinito);
    }
    if (p.tipo != CPivoteCamara::POLILINEA) return 0;
    int32_t n = int32_t(p.puntos.size());
    int32_t hay = n > 0 ? 1 : 0;
    if (SerializePalabra(bEscribe, flujo, &n) != 0 || SerializePalabra(bEscribe, flujo, &hay) != 0) return 1;
    // This also runs when writing, so a polyline of more than MAX_PUNTOS points makes the save
    // return 1. A count of 0 is accepted with either value of the second word.
    if (n < 0 || n > CControladorLimites3D::MAX_PUNTOS || (n > 0 && !hay)) return 1;
    if (bEscribe) return SerializePuntos(1, flujo, p.puntos.data(), n);
    // Point by point, so that a count the stream cannot back allocates nothing large.
    p.puntos.clear();
    for (int32_t i = 0; i < n; ++i) {
        CPunto3D q{0, 0, 0};
        if (SerializePuntos(0, flujo, &q, 1) != 0) return 1;
        p.puntos.push_back(q);
    }
    return 0;
}

} // namespace

void CControladorLimites3D::SetDefecto() {
    bStandard = false;
    caja.reset();
    cajaZoom.reset();
    pivote = std::make_unique<CPivoteCamara>();
    pivote->tipo = CPivoteCamara::TIENDE_A_POSGIRO;
}

// Returns false without touching *c unless the list has exactly 2 or 8 items; a null list counts
// as empty.
bool CControladorLimites3D::GetCaja(const CNodoEtiqueta* lista, CCajaLimite* c) {
    const int n = lista ? lista->GetNumItems() : 0;
    if (n == 8) {
        for (int i = 0; i < 8; ++i)
            (*c)[size_t(i)] = Punto(lista->GetItem(i));
        return true;
    }
    if (n != 2) return false;
    const CPunto3D a = Punto(lista->GetItem(0)), b = Punto(lista->GetItem(1));
    const CPunto3D& t = a.z > b.z ? a : b;
    const CPunto3D& l = a.z > b.z ? b : a;
    // The corners go round the rectangle, and corner i + 4 lies below corner i. Points (0,0,5) and
    // (10,20,1) give (0,0), (0,20), (10,20), (10,0), first at z 5 and then at z 1.
    const CPunto3D cara[4] = {{t.x, t.y, 0}, {t.x, l.y, 0}, {l.x, l.y, 0}, {l.x, t.y, 0}};
    for (int i = 0; i < 4; ++i) {
        (*c)[size_t(i)] = {cara[i].x, cara[i].y, t.z};
        (*c)[size_t(i + 4)] = {cara[i].x, cara[i].y, l.z};
    }
    return true;
}

// Starts from the default, so loading again keeps nothing of the previous description. Even when
// it returns 1, the fields hold what could be read.
int32_t CControladorLimites3D::Load(const CNodoEtiqueta* nodo, float factorZoomCercano) {
    SetDefecto();
    if (!nodo) return 0;
    bStandard = nodo->GetBool("USA_STANDARD", false);
    // The fresh rule has kind NINGUNO, and it stays so for an unknown "TIPO" or a polyline of
    // fewer than two points.
    pivote = std::make_unique<CPivoteCamara>();
    const CNodoEtiqueta* pivotado = nodo->GetHijo("PIVOTADO3D");
    if (!pivotado) {
        // A standard controller still tends towards the rotation point.
        pivote->tipo = CPivoteCamara::TIENDE_A_POSGIRO;
        pivote->valor = factorZoomCercano;
    } else {
        char tipo[32];
        pivotado->GetCadena("TIPO", tipo, sizeof(tipo), "");
        if (strcasecmp(tipo, "TIENDE_A_POSGIRO") == 0) {
            pivote->tipo = CPivoteCamara::TIENDE_A_POSGIRO;
            pivote->valor = factorZoomCercano;
        } else if (strcasecmp(tipo, "LIMITE_CIRCULAR") == 0) {
            pivote->tipo = CPivoteCamara::LIMITE_CIRCULAR;
            pivote->valor = pivotado->GetFloat("RADIO", 1.0f);
        } else if (strcasecmp(tipo, "POLILINEA") == 0) {
            const CNodoEtiqueta* puntos = pivotado->GetHijo("PUNTOS");
            if (puntos && puntos->GetNumItems() >= 2) {
                pivote->tipo = CPivoteCamara::POLILINEA;
                for (int i = 0; i < puntos->GetNumItems(); ++i)
                    pivote->puntos.push_back(Punto(puntos->GetItem(i)));
            }
        }
    }
    CCajaLimite c;
    // The scratch box is shared by both calls; it is copied only after GetCaja has filled all
    // eight corners.
    if (GetCaja(nodo->GetHijo("CAJA_LIMITE_3D"), &c)) caja = std::make_unique<CCajaLimite>(c);
    if (GetCaja(nodo->GetHijo("CAJA_ZOOM_MAXIMO_3D"), &c)) cajaZoom = std::make_unique<CCajaLimite>(c);
    if (bStandard) return 0;
    if (!pivotado) return 1;
    return !nodo->GetHijo("CAJA_LIMITE_3D") && pivote->tipo != CPivoteCamara::POLILINEA ? 1 : 0;
}

// The order flag, limit box, zoom box, pivot is the saved format, so both directions must keep it.
// The first part that fails stops the rest.
int32_t CControladorLimites3D::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t standard = bStandard ? 1 : 0;
    if (SerializeDatos(flujo, bEscribe, &standard, 1) != 0) return 1;
    if (!bEscribe) {
        caja.reset();
        cajaZoom.reset();
        pivote.reset();
    }
    if (SerializeCaja(bEscribe, flujo, caja) == 0 && SerializeCaja(bEscribe, flujo, cajaZoom) == 0 &&
        SerializePivote(bEscribe, flujo, pivote) == 0) {
        // The flag is taken over only once everything after it has been read, so it never joins
        // boxes or a pivot from a broken stream.
        if (!bEscribe) bStandard = standard != 0;
        return 0;
    }
    if (!bEscribe) {
        plat::Traza("Controlador de limites 3D guardado: datos no validos");
        SetDefecto();
    }
    return 1;
}
