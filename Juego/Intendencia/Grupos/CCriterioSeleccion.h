// Selection criteria ("CRISELBI"): which members of a group a launch or an end of scripts picks.
#pragma once

#include "Juego/Intendencia/Grupos/CRefMiembro.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CPosicionEstrategica;
class CSector;

class CCriterioSeleccion {
public:
    enum Tipo : int32_t {
        NINGUNO = -1, CUALQUIERA = 0, BICHO = 1, MIEMBRO = 2, CON_ACTITUD = 3, CON_SCRIPT = 4, MAS_CERCANO_A_MI = 5,
        BICHO_MAS_CERCANO_A_POS = 6, OCUPA_POSPREDEF = 7
    };
    static constexpr uint32_t DISPONIBLES = 0x1, SINSCRIPT = 0x2, VIVOS = 0x4, INVERTIR = 0x40000000,
                              O_SINSCRIPT = 0x80000000;

    // With `esCriterio` false the node's child "CRISELBI" is read; none gives no criterion and no error.
    static std::unique_ptr<CCriterioSeleccion> Load(const CNodoEtiqueta* nodo, bool esCriterio, int32_t* error);
    int32_t Resolve();

    int32_t tipo = NINGUNO;
    uint32_t flags = VIVOS;
    int32_t cantidad = 1;
    CRefMiembro miembro;       // BICHO (by its creature) and MIEMBRO
    int32_t actitud = -1;      // CON_ACTITUD
    char script[32] = {};      // CON_SCRIPT
    float pos[3] = {};         // BICHO_MAS_CERCANO_A_POS
    CSector* sector = nullptr;
    std::vector<CPosicionEstrategica*> posiciones; // OCUPA_POSPREDEF
};
