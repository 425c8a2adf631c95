// The world's blasts and per-frame effect objects.
#include "Juego/Efectos/CEfectosMundo.h"

#include "Juego/Contratos/DummyBicho.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Efectos/CObjetoChimenea.h"
#include "Juego/Efectos/CObjetoHumoBote.h"
#include "Juego/Efectos/ObjetosEfectoLista.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/CIdNombre.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

// Holds the world's effects in separate owning lists and steps each list through its own update
// call, dropping what has finished. Blasts raised while UpdateExplosiones walks its list wait in
// m_nuevas and join afterwards, so the walked list does not grow and the new ones start on the
// next call. Special objects that need a number take it from the counter m_siguienteId, which is
// saved along with them. The two Serialize methods write a count followed by the records, and
// rebuild the list from these when reading.
CExplosionMundo* CEfectosMundo::AddExplosion(const float* pos, CSector* sector, int32_t tipo, CBicho* fuente,
                                             float radioNormal, float radioDificil) {
    if (!pos || GetNumExplosiones() >= MAX_EXPLOSIONES) return nullptr;
    auto e = std::unique_ptr<CExplosionMundo>(new (std::nothrow) CExplosionMundo);
    if (!e) return nullptr;
    e->Init(pos, sector, tipo, fuente, radioNormal, radioDificil);
    CExplosionMundo* r = e.get();
    (m_recorriendo ? m_nuevas : m_explosiones).push_back(std::move(e));
    return r;
}

void CEfectosMundo::AddObjetoActivo(std::unique_ptr<CObjetoTemporal> objeto) {
    if (objeto) m_activos.push_back(std::move(objeto));
}

// The detectors are updated once per call, before any blast is stepped, and later asked about each
// live blast whose sector lies in a scenario.
void CEfectosMundo::UpdateExplosiones(CMundo& mundo) {
    CDestrozosMundo* destrozos = mundo.GetDestrozos();
    if (destrozos) destrozos->detectores.Update();
    m_recorriendo = true;
    CLista<CBicho*>& choc = mundo.GetLista(CMundo::CAT_CHOC).GetElementos();
    for (size_t i = 0; i < m_explosiones.size();) {
        CExplosionMundo& e = *m_explosiones[i];
        // A blast whose Update returns false is erased without acting on anything in this call.
        // The index stays put because the next blast slides into its place.
        if (!e.Update()) {
            m_explosiones.erase(m_explosiones.begin() + std::ptrdiff_t(i));
            continue;
        }
        // A negative scenario skips all the damage, but the blast stays in the list and keeps
        // being stepped.
        const int32_t escenario = mundo.GetEscenarioSector(e.sector);
        if (escenario >= 0) {
            // A unit hurt may leave the list it is in: take the units first, then hurt them.
            std::vector<CBicho*> bichos;
            CIteradorLista<CBicho*> it;
            for (it.Begin(&choc, true); !it.IsFin(); it.Next())
                bichos.push_back(it.GetActual());
            for (CBicho* b : bichos) {
                e.Aplica(b, escenario);
                if (CDummy* d = GetDummyBicho(b))
                    e.AplicaDummy(b, escenario, mundo.GetEscenarioSector(d->sector));
            }
            // The windows, then the doors of its scenario.
            std::vector<CBicho*> ventanas, puertas;
            // Windows and doors come from GetBichos, not from the collision list, and are gathered
            // before any is touched, so the iterator is finished by the time one is hurt.
            for (it.Begin(&mundo.GetBichos().GetElementos(), true); !it.IsFin(); it.Next()) {
                CBicho* b = it.GetActual();
                if (!b || b->GetEscenario() != escenario) continue;
                if (b->GetTipoObjeto() == TPB_VENTANA) ventanas.push_back(b);
                if (b->GetTipoObjeto() == TPB_PUERTA) puertas.push_back(b);
            }
            for (CBicho* b : ventanas)
                e.AplicaVentana(b, escenario);
            for (CBicho* b : puertas)
                e.AplicaPuerta(b, escenario);
            if (destrozos) destrozos->detectores.Comprueba(e, mundo);
        }
        ++i;
    }
    // The flag drops before the joining, so a later AddExplosion files straight into
    // m_explosiones. The limit counts both lists together: 9,999 walked plus 1 waiting already
    // makes 10,000, and the next is refused.
    m_recorriendo = false;
    for (auto& n : m_nuevas)
        m_explosiones.push_back(std::move(n));
    m_nuevas.clear();
}

int32_t CEfectosMundo::AddObjetoEfimero(IObjetoEfimero* objeto) {
    if (!objeto) return 1;
    m_efimeros.emplace_back(objeto);
    return 0;
}

void CEfectosMundo::UpdateObjetosEfimeros() {
    // One added while the list is stepped waits for the next tick.
    const size_t n = m_efimeros.size();
    for (size_t i = 0; i < n; ++i)
        m_efimeros[i]->Update();
    // The sweep runs after the stepping, so no element moves while an index is in use.
    std::erase_if(m_efimeros, [](const std::unique_ptr<IObjetoEfimero>& o) { return o->IsAcabado(); });
}

// The size is read again on each turn, so an object added by another's Update is appended and
// stepped in this same call. An erased one leaves the index where it is.
void CEfectosMundo::UpdateObjetosActivos() {
    for (size_t i = 0; i < m_activos.size();) {
        m_activos[i]->Update();
        if (m_activos[i]->IsTerminado())
            m_activos.erase(m_activos.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

int32_t CEfectosMundo::CreaHumo(int32_t escenario, const float* pos, int32_t tamPool, int32_t enfriamiento,
                                uint8_t sustractivo, int32_t cuentaAtras, const float* velocidad) {
    if (!pos || m_especiales.size() >= size_t(MAX_ESPECIALES)) return 1;
    auto humo = std::unique_ptr<CObjetoHumo>(new (std::nothrow) CObjetoHumo);
    char semilla[32];
    // With m_siguienteId at 7 the cloud is seeded from "HUMO7" and the next number is 8. The
    // number is used up even when Crea fails, but not when the list is full or pos is null.
    std::snprintf(semilla, sizeof semilla, "HUMO%d", int(m_siguienteId++));
    if (!humo || humo->Crea(escenario, pos, tamPool, enfriamiento, sustractivo, cuentaAtras, velocidad,
                            Crc32(semilla, std::strlen(semilla))) != 0) {
        plat::Traza("Humo: la nube en (%.1f, %.1f, %.1f) no se crea", double(pos[0]), double(pos[1]),
                    double(pos[2]));
        return 1;
    }
    plat::Traza("Humo: nube de %d particulas en (%.1f, %.1f, %.1f) escenario %d%s", int(tamPool),
                double(pos[0]), double(pos[1]), double(pos[2]), int(escenario),
                humo->GetDibujable() ? "" : ", sin dibujo");
    m_especiales.push_back(std::move(humo));
    return 0;
}

int32_t CEfectosMundo::CreaHumoBote(int32_t escenario, const float* pos, int32_t tamPool,
                                    int32_t enfriamiento, uint8_t sustractivo, int32_t vida,
                                    int32_t cuentaAtras, const float* velocidad) {
    if (!pos || m_especiales.size() >= size_t(MAX_ESPECIALES)) return 1;
    auto bote = std::unique_ptr<CObjetoHumoBote>(new (std::nothrow) CObjetoHumoBote);
    if (!bote) return 1;
    // Set before Crea, because a cloud's generator is seeded from its kind's name and this number
    // while its emitter is prepared.
    bote->SetId(NuevoIdEspecial());
    // The countdown also bounds the emission: the can smokes while it flies.
    if (bote->Crea(escenario, pos, tamPool, enfriamiento, sustractivo, vida, cuentaAtras, velocidad, 0) !=
        0) {
        plat::Traza("Humo de bote: el humo en (%.1f, %.1f, %.1f) no se crea", double(pos[0]), double(pos[1]),
                    double(pos[2]));
        return 1;
    }
    plat::Traza("Humo de bote: %d particulas en (%.1f, %.1f, %.1f) escenario %d%s", int(tamPool),
                double(pos[0]), double(pos[1]), double(pos[2]), int(escenario),
                bote->GetDibujable() ? "" : ", sin dibujo");
    m_especiales.push_back(std::move(bote));
    return 0;
}

// Tries the list's effect kinds first, then the chimney, whose name is matched without regard to
// case. -1 leaves the kind to the caller, while 1 means the kind was recognised but nothing was
// added.
int32_t CEfectosMundo::LoadChuminada(const char* tipo, const CNodoEtiqueta* datos, CServiciosMundo* mundo) {
    if (!tipo) return -1;
    if (std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEfectoLista(FindTipoObjetoEspecial(tipo))) {
        o->SetId(NuevoIdEspecial());
        if (o->Load(datos) != 0) return 1;
        return AddObjetoEspecial(std::move(o));
    }
    if (strcasecmp(tipo, "CHIMENEA") != 0) return -1;
    if (m_especiales.size() >= size_t(MAX_ESPECIALES)) return 1;
    char esc[64] = {};
    // Without a world, or with ESC missing or empty, the chimney is loaded with scenario -1.
    if (datos) datos->GetCadena("ESC", esc, sizeof esc, "");
    auto chimenea = std::unique_ptr<CObjetoChimenea>(new (std::nothrow) CObjetoChimenea);
    if (!chimenea || chimenea->Load(datos, esc[0] && mundo ? mundo->GetNumEscenario(esc) : -1) != 0) return 1;
    m_especiales.push_back(std::move(chimenea));
    return 0;
}

// The object is passed by value, so a refused one is destroyed instead of going back to the
// caller.
int32_t CEfectosMundo::AddObjetoEspecial(std::unique_ptr<CObjetoEspecial> objeto) {
    if (!objeto || m_especiales.size() >= size_t(MAX_ESPECIALES)) return 1;
    m_especiales.push_back(std::move(objeto));
    return 0;
}

void CEfectosMundo::UpdateAnims2D() {
    for (size_t i = 0; i < m_especiales.size();) {
        m_especiales[i]->Tick();
        if (m_especiales[i]->IsTerminado())
            m_especiales.erase(m_especiales.begin() + std::ptrdiff_t(i));
        else
            ++i;
    }
}

// Both blast lists are covered, since a unit may leave while a walk is under way and new blasts
// are still waiting.
void CEfectosMundo::Olvida(const CBicho* bicho) {
    m_marcas.Olvida(bicho);
    for (auto& e : m_explosiones)
        e->Olvida(bicho);
    for (auto& e : m_nuevas)
        e->Olvida(bicho);
}

void CEfectosMundo::Free() {
    m_explosiones.clear();
    m_nuevas.clear();
    for (auto& o : m_activos)
        o->Free();
    m_activos.clear();
    m_efimeros.clear();
    m_especiales.clear();
    m_marcas.Free();
    m_mangueras.Free();
    // Numbering restarts at 0, so a smoke cloud made first after a Free is seeded from "HUMO0"
    // again.
    m_siguienteId = 0;
}

int32_t CEfectosMundo::SerializeExplosiones(int32_t e, CFlujoGrabacion* f) {
    // Waiting blasts are joined before the count is taken, so the number written matches the
    // records that follow.
    if (e) {
        for (auto& n : m_nuevas)
            m_explosiones.push_back(std::move(n));
        m_nuevas.clear();
    }
    int32_t n = int32_t(m_explosiones.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (auto& x : m_explosiones)
            if (x->Serialize(1, f) != 0) return 1;
        return 0;
    }
    // The count is checked before the list is cleared: 10,000 passes, while 10,001 or a negative
    // one returns 1 with the current blasts kept.
    if (n < 0 || n > MAX_EXPLOSIONES) {
        plat::Traza("Mundo: %d explosiones en la partida", int(n));
        return 1;
    }
    m_explosiones.clear();
    for (int32_t i = 0; i < n; ++i) {
        auto x = std::unique_ptr<CExplosionMundo>(new (std::nothrow) CExplosionMundo);
        if (!x || x->Serialize(0, f) != 0) {
            m_explosiones.clear();
            return 1;
        }
        m_explosiones.push_back(std::move(x));
    }
    return 0;
}

int32_t CEfectosMundo::SerializeEspeciales(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_especiales.size());
    // The next smoke's number steps up with every smoke made.
    if ((SerializeI32Rango(e, &m_siguienteId, 0, INT32_MAX - 1, "next smoke number", f) | SerializeI32(e, &n, f)) !=
        0)
        return 1;
    if (e) {
        for (auto& o : m_especiales) {
            // The kind goes ahead of the record because reading needs it to pick the class to
            // create.
            int32_t tipo = o->GetTipo();
            if (SerializeI32(1, &tipo, f) != 0 || o->Serialize(1, f) != 0) return 1;
        }
        return 0;
    }
    if (n < 0 || n > MAX_ESPECIALES) {
        plat::Traza("Mundo: %d objetos especiales en la partida", int(n));
        return 1;
    }
    m_especiales.clear();
    for (int32_t i = 0; i < n; ++i) {
        int32_t tipo = 0;
        if (SerializeI32(0, &tipo, f) != 0) return 1;
        std::unique_ptr<CObjetoEspecial> o;
        // Smoke and chimney are made directly; another kind is tried with the list's effects first
        // and then with CreateObjetoEspecial.
        if (tipo == CObjetoEspecial::TIPO_HUMO)
            o.reset(new (std::nothrow) CObjetoHumo);
        else if (tipo == CObjetoChimenea::TIPO_CHIMENEA)
            o.reset(new (std::nothrow) CObjetoChimenea);
        else if (!(o = CreateObjetoEfectoLista(tipo)))
            o = CreateObjetoEspecial(tipo);
        if (!o) {
            plat::Traza("Mundo: objeto especial de tipo %d desconocido en la partida", int(tipo));
            m_especiales.clear();
            return 1;
        }
        if (o->Serialize(0, f) != 0) {
            m_especiales.clear();
            return 1;
        }
        m_especiales.push_back(std::move(o));
    }
    return 0;
}
