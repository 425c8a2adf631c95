// The user actions' look-ups by type name, over the one table of action types and verbs.
#include "Juego/AccionesUsuario/TiposAccion.h"

#include "Juego/Comportamientos/TablasTipos.h"

#include <cstring>

const char* GetNombreTipoAccion(int32_t tipo) {
    const char* nombre = GetNombreAccionUsuario(tipo);
    return nombre ? nombre : "";
}

int32_t FindTipoAccion(const char* nombre) {
    if (!nombre || !*nombre) return 0;
    for (int32_t t = 1; t < NUM_TIPOS_ACCION; ++t)
        if (std::strcmp(GetNombreTipoAccion(t), nombre) == 0) return t;
    return -1;
}
