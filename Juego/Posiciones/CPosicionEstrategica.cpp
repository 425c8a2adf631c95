// A strategic position's record: its name, place, angle and the entity it may follow.
#include "Juego/Contratos/RegistrosMapa.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <cstring>

void CPosicionEstrategica::SetNombre(const char* texto) {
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
    angulo =
        static_cast<uint32_t>(static_cast<int64_t>(std::fmod(double(grados), 360.0) * 2147483648.0 / 180.0));
    CNodoEtiqueta* pos = nodo->GetHijo("POS");
    CNodoEtiqueta* xyz = pos ? pos->GetHijo("XYZ") : nullptr;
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

void CPosicionEstrategica::ActualizaEnlace() {
    enlace = nombreEnlace[0] ? GetServiciosMundo()->BuscaBicho(nombreEnlace) : nullptr;
}

void CPosicionEstrategica::ActualizaPosicion() {
    if (!sigueEnlace || !enlace) return;
    for (int i = 0; i < 3; i++)
        pos[i] = enlace->GetPosicion()[i];
    sector = enlace->GetSector();
}
