// The smoke can's entity: made by the world, never described by a mission.
#include "Juego/Mundo/BoteHumo.h"

#include "Juego/Comportamientos/Objetos/ComporBoteHumo.h"
#include "Juego/Mundo/BichoNeutral.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cstring>
#include <new>

// Throws a smoke can in two stages: an initialised behaviour is handed to CreaBichoNeutral, then
// the finished entity gets a launch message with its heading and start place. The other two
// functions map the same behaviour class to its name and back.
CBicho* CreaBoteHumo(CMundo* mundo, const float* pos, CSector* sector, uint32_t angulo) {
    if (!mundo || !pos || !sector) return nullptr;
    auto* compor = new (std::nothrow) CComporBoteHumo;
    if (!compor || compor->Init() != 0) {
        delete compor;
        plat::Traza("Mundo: el bote de humo no se crea");
        return nullptr;
    }
    CBicho* bicho = CreaBichoNeutral(mundo, "BOTE_DE_HUMO", pos, sector, angulo, compor, CMundo::CAT_EJEC);
    // The behaviour has already been deleted by CreaBichoNeutral here, so deleting it again would
    // be a double free.
    if (!bicho) return nullptr;
    compor->AbreSprite();
    CComporBoteHumo::CLanzamiento lanzamiento;
    lanzamiento.angulo = angulo;
    std::memcpy(lanzamiento.pos, pos, sizeof lanzamiento.pos);
    lanzamiento.sector = sector;
    bicho->RecibeMensaje(CComporBoteHumo::MSG_LANZA, &lanzamiento);
    return bicho;
}

namespace {
constexpr const char* CLASE_BOTE_HUMO = "CComporBoteHumo";
}

const char* GetNombreComporMundo(const CComportamiento* compor) {
    return compor && dynamic_cast<const CComporBoteHumo*>(compor) ? CLASE_BOTE_HUMO : nullptr;
}

// The new behaviour has not had Init called, unlike the one CreaBoteHumo makes, and belongs to the
// caller.
CComportamiento* CreateComporMundo(const char* nombre) {
    return nombre && std::strcmp(nombre, CLASE_BOTE_HUMO) == 0 ? new (std::nothrow) CComporBoteHumo : nullptr;
}
