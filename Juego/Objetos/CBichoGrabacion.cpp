// The entity's component block of a saved game: each component by its registered class name or a
// presence word, in a fixed order, with "COMP" between the parts. The entity's own fields are the
// world's part of the record.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/PuntoManejoBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Mundo/BoteHumo.h"
#include "Juego/Objetos/CGeneradorPisadas.h"
#include "Juego/Objetos/CGestorImpactosUnidad.h"
#include "Juego/Objetos/CMezclaPunteria.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr int32_t kTamClase = 256;
// The unit is being read back; cleared at the end of every read.
constexpr uint32_t EST_LEYENDO = 0x1000000;

int32_t Etiqueta(int32_t e, CFlujoGrabacion* f) {
    return SerializeEtiqueta(e, "COMP", f);
}

int32_t Presencia(int32_t e, uint32_t* presente, CFlujoGrabacion* f) {
    return SerializeU32(e, presente, f);
}

// A record this program never gives a unit: written absent. A saved game that holds one was not
// written by this program, and reading it would leave the record's bytes unread, so it fails.
int32_t RegistroAusente(int32_t e, CFlujoGrabacion* f, const CBicho* b, const char* que) {
    uint32_t presente = 0;
    if (Presencia(e, &presente, f) != 0) return 1;
    if (!e && presente) {
        plat::Traza("Bicho %s: la partida guarda %s, que esta unidad no puede tener", b->GetNombre(), que);
        return 1;
    }
    return 0;
}

// A component by its class name: a null text for none. Writing a component whose class the registry cannot
// name fails, since it could not be made again; reading a name the registry does not know fails too.
template <class T, class FNombre, class FCrea, class FEnlaza, class FSerializa>
int32_t Componente(int32_t e, CFlujoGrabacion* f, const CBicho* b, const char* que, T*& componente,
                   FNombre nombreDe, FCrea crea, FEnlaza enlaza, FSerializa serializa) {
    char clase[kTamClase] = {};
    if (e && componente) {
        const char* nombre = nombreDe(componente);
        if (!nombre || std::strlen(nombre) >= sizeof(clase)) {
            plat::Traza("Bicho %s: %s sin clase registrada, no se puede guardar", b->GetNombre(), que);
            return 1;
        }
        std::strcpy(clase, nombre);
    }
    // No component is a null text: a zero length alone.
    if (SerializeCadena(e, e && !componente ? nullptr : clase, sizeof(clase), f) != 0) return 1;
    if (!e) {
        delete componente;
        componente = nullptr;
        if (!clase[0]) return 0;
        componente = crea(clase);
        if (!componente) {
            plat::Traza("Bicho %s: %s de clase \"%s\" desconocida en la partida", b->GetNombre(), que, clase);
            return 1;
        }
        enlaza(componente);
    } else if (!componente) {
        return 0;
    }
    return serializa(componente) != 0 ? 1 : 0;
}

// A component that has no class name of its own: a presence word, then its data. A load deletes the
// component it replaces with the given deleter.
template <class T, class FCrea, class FSerializa, class FBorra>
int32_t Registro(int32_t e, CFlujoGrabacion* f, T*& registro, FCrea crea, FSerializa serializa, FBorra borra) {
    uint32_t presente = registro ? 1 : 0;
    if (Presencia(e, &presente, f) != 0) return 1;
    if (!e) {
        if (registro) borra(registro);
        registro = nullptr;
        if (!presente) return 0;
        registro = crea();
        if (!registro) return 1;
    } else if (!presente) {
        return 0;
    }
    return serializa(registro) != 0 ? 1 : 0;
}

template <class T, class FCrea, class FSerializa>
int32_t Registro(int32_t e, CFlujoGrabacion* f, T*& registro, FCrea crea, FSerializa serializa) {
    return Registro(e, f, registro, crea, serializa, [](T* r) { delete r; });
}

} // namespace

int32_t CBicho::Serialize(int32_t e, CFlujoGrabacion* f) {
    const int32_t r = SerializeComponentes(e, f);
    if (!e) m_flags[10] &= ~EST_LEYENDO;
    return r;
}

int32_t CBicho::SerializeComponentes(int32_t e, CFlujoGrabacion* f) {
    CBicho* const yo = this;
    // 1-3: grid size, vehicle description, aim pose.
    if (RegistroAusente(e, f, this, "un tamano de cuadricula") != 0) return 1;
    {
        COcupacionVehiculo* ocupacion = m_pOcupacionVehiculo;
        if (!e) m_pOcupacionVehiculo = nullptr;
        const int32_t r = Registro(
            e, f, ocupacion, [] { return new (std::nothrow) COcupacionVehiculo; },
            [e, f, yo](COcupacionVehiculo* o) {
                o->GetInfo().SetVehiculo(yo);
                return o->Serialize(e, f);
            });
        if (!e) SetOcupacionVehiculo(ocupacion);
        if (r != 0) return 1;
    }
    // The aim pose lives in the animator, which comes later in the block: read, it waits for it.
    std::unique_ptr<CMezclaPunteria> apuntado;
    {
        CMezclaPunteria* m = e && m_pAnimador ? m_pAnimador->GetApuntado() : nullptr;
        const int32_t r = Registro(
            e, f, m, [] { return new (std::nothrow) CMezclaPunteria; },
            [e, f](CMezclaPunteria* p) { return p->Serialize(e, f); });
        if (!e) apuntado.reset(m);
        if (r != 0) return 1;
    }
    // 4: the carried objects.
    if (Registro(
            e, f, m_pRemolque,
            [yo] {
                auto* r = new (std::nothrow) CContenedorRemolque;
                if (r) r->Init(yo);
                return r;
            },
            [e, f](CContenedorRemolque* r) { return r->Serialize(e, f); }) != 0)
        return 1;
    // 5: the animator. Its figure comes back with it.
    if (Componente(
            e, f, this, "ANIMADOR", m_pAnimador, [](const Animador* a) { return GetNombreAnimador(a); },
            [](const char* c) { return CreateAnimador(c); }, [yo](Animador* a) { a->SetBicho(yo); },
            [e, f](Animador* a) { return a->Serialize(e, f); }) != 0)
        return 1;
    if (!e && apuntado) {
        if (!m_pAnimador) {
            plat::Traza("Bicho %s: la partida guarda un apuntado sin animador", GetNombre());
            return 1;
        }
        m_pAnimador->AsignaApuntado(apuntado.release());
    }
    // 6: the sprite animator keeps no state of its own here beyond its files, which the unit description
    // opens again.
    if (RegistroAusente(e, f, this, "un animador de sprites") != 0) return 1;
    // 7: the silhouette, a sprite animator record; its outline glow is set again once the game is in.
    if (Registro(
            e, f, m_pSilueta, [] { return new (std::nothrow) CAnimador2d; },
            [e, f](CAnimador2d* s) { return s->Serialize(e, f); }) != 0) {
        if (!e) plat::Traza("Bicho %s: la silueta de la partida no se lee", GetNombre());
        return 1;
    }
    if (Etiqueta(e, f) != 0) return 1;
    // 9: the behaviour.
    if (Componente(
            e, f, this, "COMPORTAMIENTO", m_pComportamiento,
            [](const CComportamiento* c) {
                const char* n = GetNombreCompor(c);
                return n ? n : GetNombreComporMundo(c);
            },
            [](const char* c) {
                CComportamiento* n = CreateCompor(c);
                return n ? n : CreateComporMundo(c);
            },
            [yo](CComportamiento* c) { c->SetBicho(yo); },
            [e, f](CComportamiento* c) { return c->Serialize(e, f); }) != 0)
        return 1;
    if (Etiqueta(e, f) != 0) return 1;
    // 11: the sight.
    if (Componente(
            e, f, this, "VISTA", m_pVista, [](const VistaTriangular* v) { return GetNombreVista(v); },
            [](const char* c) { return CreateVista(c); }, [](VistaTriangular*) {},
            [e, f](VistaTriangular* v) { return v->Serialize(e, f); }) != 0)
        return 1;
    // 12: the movement engine.
    if (Componente(
            e, f, this, "MOTOR", m_pMotor, [](const CMotor* m) { return GetNombreMotor(m); },
            [](const char* c) { return CreateMotor(c); }, [yo](CMotor* m) { m->SetBicho(yo); },
            [e, f](CMotor* m) { return m->Serialize(e, f); }) != 0)
        return 1;
    // 13-14: the selection zone and the collision volume.
    if (Componente(
            e, f, this, "ZONASELECCION", m_pZonaSeleccion,
            [](const CVolumenEspecial* v) { return GetNombreVolumenEspecial(v); },
            [](const char* c) { return CreateVolumenEspecial(c); }, [](CVolumenEspecial*) {},
            [e, f](CVolumenEspecial* v) { return v->Serialize(e, f); }) != 0)
        return 1;
    if (Componente(
            e, f, this, "VOLCOLISION", m_pVolumenColision,
            [](const CForma* v) { return GetNombreVolumenColision(v); },
            [](const char* c) { return CreateVolumenColision(c); }, [](CForma*) {},
            [e, f](CForma* v) { return v->Serialize(e, f); }) != 0)
        return 1;
    // 15-16: hearing and smell, made directly when read; what the hearing keeps between ticks is
    // whether it is switched on (its noises live in the world's noise manager).
    if (Registro(
            e, f, m_pOido, [] { return CreateOido("Oido"); },
            [e, f, yo](Oido* o) {
                uint8_t activo = o->IsActiva() ? 1 : 0;
                if (SerializeU8(e, &activo, f) != 0) return 1;
                if (!e) {
                    o->SetBicho(yo);
                    o->Activa(activo != 0);
                }
                return 0;
            }) != 0)
        return 1;
    // The smell keeps its own record, which names its unit: a record naming another is refused.
    if (Registro(
            e, f, m_pOlfato, [] { return CreateOlfato("Olfato"); },
            [e, f, yo](Olfato* o) {
                if (o->Serialize(e, f) != 0) return 1;
                return !e && o->IsCargado() && o->GetBicho() != yo ? 1 : 0;
            }) != 0)
        return 1;
    // 17: the handling point.
    {
        CPuntoManejo* punto = m_pPuntoManejo;
        if (!e) m_pPuntoManejo = nullptr;
        const int32_t r = Registro(
            e, f, punto, CreaPuntoManejo, [e, f](CPuntoManejo* p) { return SerializePuntoManejo(p, e, f); },
            DeletePuntoManejo);
        if (!e) AsignaPuntoManejo(punto);
        if (r != 0) return 1;
    }
    // 18: the seat occupancy.
    {
        COcupacionAsiento* asiento = m_pOcupacionAsiento;
        if (!e) m_pOcupacionAsiento = nullptr;
        const int32_t r = Registro(
            e, f, asiento,
            [yo] {
                auto* a = new (std::nothrow) COcupacionAsiento;
                if (a) a->Init(yo, nullptr);
                return a;
            },
            [e, f](COcupacionAsiento* a) { return a->Serialize(e, f); });
        if (!e) SetOcupacionAsiento(asiento);
        if (r != 0) return 1;
    }
    // 19: the attention record.
    if (Registro(
            e, f, m_pAtenciones, [] { return new (std::nothrow) CAtencionesBicho; },
            [e, f](CAtencionesBicho* a) {
                uint8_t presente = 1;
                char etiqueta[4] = {'E', 'N', 'C', 'U'};
                uint32_t flags = 0;
                int32_t r = SerializeU8(e, &presente, f);
                if (r || !presente) return r;
                r |= SerializeDatos(f, e, etiqueta, 4);
                r |= SerializeU32(e, &flags, f);
                r |= SerializeRefBicho(e, &a->bicho, f);
                for (int32_t& c : a->contadores) {
                    r |= SerializeI32(e, &c, f);
                    // A count of soldiers attending the unit is never negative.
                    if (!e && c < 0) r = 1;
                }
                r |= SerializeDatos(f, e, etiqueta, 4);
                return r;
            }) != 0)
        return 1;
    // 20-22: logical posture, inventory, inventory grid.
    if (RegistroAusente(e, f, this, "una postura logica") != 0) return 1;
    if (Registro(
            e, f, m_pInventario,
            [yo] {
                auto* i = new (std::nothrow) CContenedorItems;
                if (i) i->Init(yo);
                return i;
            },
            [e, f](CContenedorItems* i) { return i->Serialize(e, f); }) != 0)
        return 1;
    if (Registro(
            e, f, m_pCuadricula,
            [yo] {
                auto* c = new (std::nothrow) CCuadriculaInventario;
                if (c) c->Init(yo, 0, 0, 0);
                return c;
            },
            [e, f](CCuadriculaInventario* c) { return c->Serialize(e, f); }) != 0)
        return 1;
    // 23: the placement reference.
    if (Registro(
            e, f, m_pReferencia, [] { return new (std::nothrow) CReferenciaColocacion; },
            [e, f](CReferenciaColocacion* p) {
                return SerializeRefBicho(e, &p->bicho, f) | SerializeRefEnte(e, &p->superficie, f);
            }) != 0)
        return 1;
    // 24: the impact manager's record; 25: graphic footprints (none here); 26: the logical footprints.
    if (Registro(
            e, f, m_pGestorImpactos, [] { return new (std::nothrow) CGestorImpactosUnidad; },
            [e, f, yo](CGestorImpactos* g) {
                uint8_t presente = 1;
                if (SerializeU8(e, &presente, f) || presente != 1) return 1;
                // A manager of another class (a test's) goes out as a bare record of this unit.
                CGestorImpactosUnidad vacio;
                vacio.m_pBicho = yo;
                auto* u = dynamic_cast<CGestorImpactosUnidad*>(g);
                return (u ? u : &vacio)->Serialize(e, f);
            }) != 0)
        return 1;
    if (RegistroAusente(e, f, this, "unas huellas graficas") != 0) return 1;
    return Registro(e, f, m_pHuellasLogicas, [yo] { return new (std::nothrow) CGeneradorPisadas(yo); },
                    [e, f, yo](CHuellasLogicas* h) {
                        // A generator of another class (a test's) goes out as a bare one of this unit.
                        CGeneradorPisadas vacio(yo);
                        auto* g = dynamic_cast<CGeneradorPisadas*>(h);
                        return (g ? g : &vacio)->Serialize(e, f);
                    });
}
