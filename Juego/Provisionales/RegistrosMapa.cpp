// Stand-in behaviour of the map-object records read by the volumes, areas and positional tables.
#include "Juego/Contratos/RegistrosMapa.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <cstring>

// Gives the map records their geometry and loading: a facade's face stands on the segment between
// its first two vertices, and a strategic position reads its name, angle, place and link from a
// node. Facade tests project a point on that base in plan. For positions, Load comes first, then
// ActualizaEnlace finds the linked creature by name, and ActualizaPosicion copies that creature's
// place.
void CInfoFachada::GetBase(CPunto2D* a, CPunto2D* b) const {
    CPunto3D p, q;
    GetBase3D(&p, &q);
    *a = {p.x, p.y};
    *b = {q.x, q.y};
}

// With fewer than two vertices both ends coincide; the base then has no length, so IsPuntoEnCara
// answers false and AjustaPunto moves nothing.
void CInfoFachada::GetBase3D(CPunto3D* a, CPunto3D* b) const {
    *a = vertices.size() > 0 ? vertices[0] : CPunto3D{0, 0, 0};
    *b = vertices.size() > 1 ? vertices[1] : *a;
}

bool CInfoFachada::IsPuntoEnCara(const CPunto3D& p) const {
    CPunto3D a, b;
    GetBase3D(&a, &b);
    const float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    if (!(l2 > 0)) return false;
    // Position along the base, 0 at a and 1 at b; the foot height below is interpolated with it,
    // so a sloping base is followed.
    const float u = ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2;
    const float pie = a.z + u * (b.z - a.z);
    return u >= 0 && u <= 1 && p.z >= pie - 0.01f && p.z <= pie + alturaCara;
}

void CInfoFachada::AjustaPunto(const CPunto3D& p, CPunto3D* salida, int32_t* indice) const {
    // Along the base only: a point beyond an end comes back over the face, its distance from it kept.
    CPunto3D a, b;
    GetBase3D(&a, &b);
    const float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    const float u = l2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / l2 : 0.0f;
    // The correction is a fraction of the base: from (0,0) to (10,0), the point (12,3) has u 1.2
    // and c -0.2, and comes back to (10,3).
    const float c = u < 0 ? -u : (u > 1 ? 1 - u : 0.0f);
    *salida = {p.x + c * dx, p.y + c * dy, p.z};
    if (indice) *indice = 0;
}

const CDatosEscalaVolumen* GetDatosEscalaVolumen(const CBicho* bicho) {
    if (!bicho) return nullptr;
    const int32_t t = bicho->GetTipoObjeto();
    // The type decides what the data pointer refers to, so the cast below is valid only for these
    // four.
    if (t != TPB_ESCALA && t != TPB_ESCALA_ENROLLABLE && t != TPB_ESCALA_SABANA && t != TPB_GANCHO)
        return nullptr;
    return static_cast<const CDatosEscalaVolumen*>(bicho->GetDatosTipo());
}

void CPosicionEstrategica::SetNombre(const char* texto) {
    // Longer names are cut to fit, and the line below ensures the terminator that strncpy omits
    // when the text fills the space.
    std::strncpy(nombre, texto ? texto : "", sizeof(nombre) - 1);
    nombre[sizeof(nombre) - 1] = 0;
    tieneNombre = 1;
    CReceptorMensajes::SetNombre(nombre);
}

int32_t CPosicionEstrategica::Load(CNodoEtiqueta* nodo) {
    cargada = tieneNombre = 0;
    nombre[0] = nombreEnlace[0] = 0;
    CReceptorMensajes::SetNombre("");
    sector = nullptr;
    enlace = nullptr;
    // Without a node the position counts as loaded, unnamed and without sector.
    if (!nodo) {
        cargada = 1;
        return 0;
    }
    if (nodo->GetHijo("NOMBRE")) {
        nodo->GetNombre32("NOMBRE", nombre, "");
        tieneNombre = 1;
        CReceptorMensajes::SetNombre(nombre);
    }
    const float grados = nodo->GetFloat("ANGULO", 0.0f);
    // A half turn is 2147483648, so 90 degrees gives 1073741824. Going through int64 lets negative
    // angles wrap: -90 gives 3221225472, the same as 270.
    angulo =
        static_cast<uint32_t>(static_cast<int64_t>(std::fmod(double(grados), 360.0) * 2147483648.0 / 180.0));
    CNodoEtiqueta* pos = nodo->GetHijo("POS");
    CNodoEtiqueta* xyz = pos ? pos->GetHijo("XYZ") : nullptr;
    // On failure cargada stays 0, though the name and angle have already been taken.
    if (!pos || !pos->GetHijo("ESC") || !xyz || xyz->GetNumItems() != 3) return 1;
    char esc[32];
    pos->GetCadena("ESC", esc, sizeof(esc), "");
    escenario = GetServiciosMundo()->GetNumEscenario(esc);
    if (escenario < 0) return 1;
    xyz->ToVector3(this->pos);
    sector = GetServiciosMundo()->GetSectorBajo(escenario, this->pos);
    nodo->GetNombre32("ENLACE", nombreEnlace, "");
    sigueEnlace = nodo->GetBool("SIGUE_ENLACE", false);
    cargada = 1;
    return 0;
}

// Looks the name up again on each call, so a creature that is no longer found leaves the link
// null.
void CPosicionEstrategica::ActualizaEnlace() {
    enlace = nombreEnlace[0] ? GetServiciosMundo()->BuscaBicho(nombreEnlace) : nullptr;
}

void CPosicionEstrategica::ActualizaPosicion() {
    if (!sigueEnlace || !enlace) return;
    for (int i = 0; i < 3; i++)
        pos[i] = enlace->GetPosicion()[i];
    sector = enlace->GetSector();
}

