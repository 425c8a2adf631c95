// The eye places of the attachments and of a transfer looked through. A window's is where the unit
// stands at it; the others are looked through, so the eye is on their far side: beyond a door, at the
// ladder's other end, at the access's linked point, at the transfer's far end.
#include "Juego/Comportamientos/AS_Sentidos/LugarOjos.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/CInfoEscala.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <cstring>

namespace {

void Pon(CLugar* lugar, const float* pos, CSector* sector) {
    std::memcpy(lugar->pos, pos, sizeof lugar->pos);
    lugar->sector = sector;
}

// The unit's own standing place, else the one the window publishes.
bool LugarVentana(const CBicho* b, CLugar* lugar, uint32_t* angulo) {
    const CBicho* v = b->m_pVentana;
    const auto* datos = v && v->GetTipoObjeto() == TPB_VENTANA && v->GetDatosTipo()
                            ? static_cast<const CDatosVentanaMapa*>(v->GetDatosTipo())
                            : nullptr;
    if (!GetPosVentanaBicho(b, lugar)) {
        if (!datos || !datos->lugarPie.sector) return false;
        *lugar = datos->lugarPie;
    }
    *angulo = datos ? datos->angulo : v ? v->GetAngulo() : b->GetAngulo();
    return lugar->sector != nullptr;
}

// Beyond the door: its way-out point when it has one, else the place in front of it.
bool LugarPuerta(const CBicho* puerta, CLugar* lugar, uint32_t* angulo) {
    const auto* c = dynamic_cast<const ComporPuerta*>(puerta->GetComportamiento());
    if (!c) return false;
    const CDatosPuerta& d = c->GetDatos();
    if (d.sectorSalida) {
        Pon(lugar, d.puntoSalida, d.sectorSalida);
        *angulo = d.anguloSalida;
    } else if (d.puntoFrente.sector) {
        *lugar = d.puntoFrente;
        *angulo = puerta->GetAngulo();
    } else {
        return false;
    }
    return true;
}

// The end of the ladder the unit is not at: up from its foot (to the upper destination when the
// climb leads into another scenario), down from its top.
bool LugarEscala(const CBicho* bicho, const CBicho* escala, CLugar* lugar, uint32_t* angulo) {
    const CInfoEscala* e = GetInfoEscala(escala);
    if (!e) return false;
    const bool abajo = bicho->GetSector() != e->sectorSuperior && bicho->GetSector() != e->destinoSubida;
    *angulo = escala->GetAngulo();
    if (abajo) {
        if (e->destinoSubida && e->destinoSubida != e->sectorSuperior) {
            Pon(lugar, e->puntoDestinoSubida, e->destinoSubida);
            *angulo = e->anguloDestinoSubida;
        } else {
            Pon(lugar, e->puntoSuperior, e->sectorSuperior);
        }
    } else if (e->sectorDestinoBajada) {
        Pon(lugar, e->puntoDestinoBajada, e->sectorDestinoBajada);
        *angulo = e->anguloDestinoBajada;
    } else {
        Pon(lugar, e->puntoInferior, e->sectorInferior);
    }
    return lugar->sector != nullptr;
}

bool LugarObjeto(const CBicho* objeto, CLugar* lugar, uint32_t* angulo) {
    Pon(lugar, objeto->GetPosicion(), objeto->GetSector());
    *angulo = objeto->GetAngulo();
    return lugar->sector != nullptr;
}

bool LugarAcceso(const CBicho* acceso, CLugar* lugar, uint32_t* angulo) {
    const CDatosAccesoEscalaMapa* d = GetDatosAccesoEscalaMapa(acceso);
    if (!d || !d->lugarPie.sector) return false;
    *lugar = d->lugarPie;
    *angulo = acceso->GetAngulo();
    return true;
}

// Looking through the transfer that starts at the wall corner the unit hugs: the eye is at the
// transfer's far end, facing as one who came through it. Only while the unit says it looks through.
bool LugarTransfer(const CBicho* b, CLugar* lugar, uint32_t* angulo) {
    if (!b->GetCuentaAtras(nullptr) || !b->GetPosTransfer(lugar)) return false;
    *angulo = b->GetAnguloTransfer();
    return true;
}

} // namespace

bool GetLugarOjosEnganche(const CBicho* b, CLugar* lugar, uint32_t* angulo) {
    if (!b) return false;
    if (LugarVentana(b, lugar, angulo)) return true;
    if (b->m_pPuerta) return LugarPuerta(b->m_pPuerta, lugar, angulo);
    if (b->m_pEscala) return LugarEscala(b, b->m_pEscala, lugar, angulo);
    if (b->m_pEnlace) return LugarObjeto(b->m_pEnlace, lugar, angulo);
    if (b->m_pAccesoEscala) return LugarAcceso(b->m_pAccesoEscala, lugar, angulo);
    return LugarTransfer(b, lugar, angulo);
}

bool IsOjosEnTransfer(const CBicho* b) {
    CLugar lugar;
    uint32_t angulo = 0;
    return b && !GetObjetoOjos(b, nullptr) && LugarTransfer(b, &lugar, &angulo);
}

const CBicho* GetObjetoOjos(const CBicho* b, const char** clase) {
    if (!b) return nullptr;
    const struct {
        const CBicho* objeto;
        const char* clase;
    } enganches[] = {{b->m_pVentana, "la ventana"},
                     {b->m_pPuerta, "la puerta"},
                     {b->m_pEscala, "la escala"},
                     {b->m_pEnlace, "el enlace"},
                     {b->m_pAccesoEscala, "el acceso"}};
    for (const auto& e : enganches)
        if (e.objeto) {
            if (clase) *clase = e.clase;
            return e.objeto;
        }
    return nullptr;
}
