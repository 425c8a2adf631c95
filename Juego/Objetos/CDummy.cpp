// A unit's second body: reading it from the unit description, its place and shown state, its step and
// drawn pose, its forwarders, its flag names and its own saved part.
#include "Juego/Contratos/DummyBicho.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Gives a unit a second body with its own place, animator, collision volume and selection shape.
// Load takes the owner's place and reads the parts from the description; SetEnVentana and
// SetLugarCilindro then move the body and make the matching selection shape. What is shown depends
// on both the stored request and the owner being active, and UpdateVisible joins the two. Where
// both animators could serve, the Animador goes before the CAnimador2d. Serialize writes and reads
// the parts in one fixed order.
const char* NombreDueno(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

// Item 0 of a class node names the class, item 1 holds its parameters.
bool ClaseYParametros(CNodoEtiqueta* nodo, char* clase, int32_t tam, CNodoEtiqueta** param) {
    CNodoEtiqueta* item = nodo && nodo->GetNumItems() > 0 ? nodo->GetItem(0) : nullptr;
    if (!item) return false;
    item->ToCadena(clase, tam);
    *param = nodo->GetNumItems() > 1 ? nodo->GetItem(1) : nullptr;
    // A class without parameters still succeeds, with a null param: LoadVolumenColision refuses
    // that, while SetAnimador passes it on to the animator.
    return true;
}

// The scenario of the surface, or -1 when it lies in none.
int32_t EscenarioDe(CSector* sector) {
    CServiciosMundo* m = sector ? GetServiciosMundo() : nullptr;
    return m ? m->GetEscenarioSector(sector) : -1;
}

// The drawable's lean word of the animator (its second owner word).
void PalabraAsomado(Animador* a, bool asomado) {
    if (CDibujable* d = a ? a->GetDibujable() : nullptr) d->m_palabraDueno2 = asomado ? 1 : 0;
}

} // namespace

// Starts the body afresh at its owner's place. A description without ANIMADOR or VOLCOLISION is
// accepted; one that is there but fails frees the parts already made and gives 1, as does a null
// owner.
int32_t CDummy::Load(CBicho* owner, CNodoEtiqueta* nodo) {
    if (inicializado) Free();
    std::memset(pos, 0, sizeof pos);
    sector = nullptr;
    giro = angulo = 0;
    tipoSeleccion = SELECCION_NINGUNA;
    flags = 0;
    palabras[0] = palabras[1] = 0;
    peticionVisible = 0;
    activo = 0;
    flasheo = 0;
    animacion = -1;
    inicializado = 1;
    // Set before the parts are read, because SetAnimador takes the scenario and the name from the
    // owner.
    bicho = owner;
    if (!owner) {
        inicializado = 0;
        return 1;
    }
    std::memcpy(pos, owner->GetPosicion(), sizeof pos);
    sector = owner->GetSector();
    angulo = owner->GetAngulo();
    bool error = false;
    if (CNodoEtiqueta* n = nodo ? nodo->GetHijo("ANIMADOR") : nullptr) error = SetAnimador(n) != 0;
    // The body starts hidden, and UpdateVisible passes that on to the animator just made.
    peticionVisible = 0;
    UpdateVisible();
    if (!error)
        if (CNodoEtiqueta* n = nodo ? nodo->GetHijo("VOLCOLISION") : nullptr) error = LoadVolumenColision(n) != 0;
    if (error) {
        Free();
        return 1;
    }
    return 0;
}

// Makes the animator the node names. The new one replaces the old only after it has opened, so a
// failure keeps what the body had. Animador2d is handled apart because it goes into its own
// member; other names go through CreateAnimador.
int32_t CDummy::SetAnimador(CNodoEtiqueta* nodo) {
    char clase[64] = "Desconocido";
    CNodoEtiqueta* param = nullptr;
    if (!bicho || !ClaseYParametros(nodo, clase, sizeof clase, &param)) return 1;
    const int32_t escenario = bicho->GetEscenario();
    if (std::strcmp(clase, "Animador2d") == 0) {
        auto* anim = new (std::nothrow) CAnimador2d;
        if (!anim) return 1;
        anim->Reset();
        if (anim->OpenConNodo(escenario, param) != 0) {
            plat::Traza("Dummy de %s: ANIMADOR Animador2d no se abre", NombreDueno(bicho));
            delete anim;
            return 1;
        }
        delete animador2d;
        animador2d = anim;
        return 0;
    }
    if (Animador* anim = CreateAnimador(clase)) {
        if (anim->Init(bicho->GetNombre(), param, escenario, 1) != 0) {
            // The animator said why (its figure); the body goes on without one, as its owner would.
            delete anim;
            plat::Traza("Dummy de %s: ANIMADOR \"%s\" sin figura, queda sin animador", NombreDueno(bicho), clase);
            return 0;
        } else {
            anim->SetBicho(bicho);
            delete animador;
            animador = anim;
        }
    }
    // Reached with a null animator only when the class name is unknown; an animator kept from
    // before makes that no error.
    if (!animador && !animador2d) {
        plat::Traza("Dummy de %s: ANIMADOR \"%s\" no crea animador", NombreDueno(bicho), clase);
        return 1;
    }
    return 0;
}

int32_t CDummy::LoadVolumenColision(CNodoEtiqueta* nodo) {
    char clase[64] = "Desconocido";
    CNodoEtiqueta* param = nullptr;
    if (!ClaseYParametros(nodo, clase, sizeof clase, &param)) return 1;
    CForma* forma = CreateVolumenColision(clase);
    // The volume must be known, have parameters and read well before the old one is deleted.
    if (!forma || !param || forma->Read(param) != 0) {
        plat::Traza("Dummy de %s: VOLCOLISION \"%s\" no se lee", NombreDueno(bicho), clase);
        delete forma;
        return 1;
    }
    delete volumen;
    volumen = forma;
    return 0;
}

// Deletes the owned parts and nulls their pointers, so a second call does nothing more. Place,
// flags and owner keep their values.
void CDummy::Free() {
    delete seleccion;
    seleccion = nullptr;
    delete animador;
    animador = nullptr;
    delete animador2d;
    animador2d = nullptr;
    delete volumen;
    volumen = nullptr;
    inicializado = 0;
}

void CDummy::ApagaFlasheo() {
    flasheo = 0;
    if (animador) animador->ApagaFlasheo();
}

// The number is remembered even without an animator. A negative speed stands for normal speed,
// 1.0.
void CDummy::PlayAnimacion(int32_t anim, float velocidad) {
    animacion = anim;
    if (animador) animador->Play(anim, -1.0f, velocidad < 0.0f ? 1.0f : velocidad);
}

void CDummy::StopAnimacion() {
    animacion = -1;
    if (animador) animador->Stop();
}

int32_t CDummy::GetNumFrames(int32_t anim) const {
    return animador ? animador->GetNumFrames(anim) : -1;
}

void CDummy::OcultaMalla(const char* malla) {
    if (animador) animador->OcultaMalla(malla);
}

void CDummy::MuestraMalla(const char* malla) {
    if (animador) animador->MuestraMalla(malla);
}

void CDummy::SetAnimaciones(const char* fichero, const char* aspecto) {
    if (animador) animador->SetAnimaciones(fichero, aspecto);
}

// Puts the body down without any extra turn or lean. Both the flag and the drawable's word are
// cleared, so SetEnVentana has to set the lean after this call.
void CDummy::SetLugar(const CLugar& lugar, uint32_t nuevoAngulo) {
    sector = lugar.sector;
    for (int i = 0; i < 3; i++)
        pos[i] = lugar.pos[i];
    angulo = nuevoAngulo;
    giro = 0;
    flags &= ~FL_DUMMY_ASOMADO_CON_BIAS;
    PalabraAsomado(animador, false);
}

int32_t CDummy::GetPalabraAsomado() const {
    const CDibujable* d = animador ? animador->GetDibujable() : nullptr;
    return d ? d->m_palabraDueno2 : 0;
}

// Places the body at a window: position first, then light box and lean, then visibility and
// scenario, and last the selection panel between the two corners.
void CDummy::SetEnVentana(const CLugarDummy& registro, const float* esquina1, const float* esquina2,
                          const CLuzVentana* luz) {
    // Taken before SetLugar: without an animator GetEscenario works from the sector, which is
    // about to change.
    const int32_t antes = GetEscenario();
    SetLugar(registro.lugar, registro.angulo);
    if (animador) {
        if (luz && luz->asomado) {
            animador->SetCajaLuz(luz->esquina1[0], luz->esquina1[1], luz->esquina1[2], luz->esquina2[0],
                                 luz->esquina2[1], luz->esquina2[2], luz->altura);
            PalabraAsomado(animador, true);
            flags |= FL_DUMMY_ASOMADO_CON_BIAS;
        } else {
            animador->ClearCajaLuz();
            PalabraAsomado(animador, false);
            flags &= ~FL_DUMMY_ASOMADO_CON_BIAS;
        }
        animador->ClearPosReferenciaFija();
        animador->SetPosReferenciaFija(pos);
    }
    // An invalid record, a place without a sector or a light that forbids dummies hides the body,
    // and its animators then keep their scenario.
    if (!registro.valido || !sector || (luz && (luz->flags & CLuzVentana::NO_DIBUJA_DUMMYS))) {
        Oculta();
    } else {
        const int32_t e = EscenarioDe(sector);
        if (e >= 0 && e != antes) {
            if (animador) animador->SetEscenario(e, sector);
            if (animador2d) animador2d->SetEscenario(e);
        }
        Muestra();
    }
    // Done for a hidden body too, so the panel follows the window. A missing corner falls back to
    // the body's position, and a missing volume gives height 0.
    SetSeleccionPorTipo(SELECCION_MAMPARA);
    if (auto* m = dynamic_cast<Mampara*>(seleccion)) {
        const float alto = volumen ? volumen->altura : 0.0f;
        m->SetMampara(esquina1 ? esquina1 : pos, esquina2 ? esquina2 : pos, alto, true);
        m->SetEscenario(EscenarioDe(sector));
    }
}

// Places the body in the open with a cylinder as its selection shape. Radius and height come from
// the collision volume, or are 10 and 50 without one.
void CDummy::SetLugarCilindro(const CLugar& lugar, uint32_t nuevoAngulo) {
    const int32_t antes = GetEscenario();
    SetLugar(lugar, nuevoAngulo);
    const int32_t e = EscenarioDe(sector);
    const float radio = volumen ? volumen->GetRadio() : 10.0f, alto = volumen ? volumen->altura : 50.0f;
    if (e >= 0 && e != antes) {
        if (animador) {
            animador->SetEscenario(e, sector);
            if (CDibujable* d = animador->GetDibujable()) d->m_contorno.SetCilindro(radio, alto);
        } else if (animador2d)
            animador2d->SetEscenario(e);
    }
    if (animador) animador->SetPosReferenciaFija(pos);
    flags |= FL_DUMMY_VISIBLE;
    Muestra();
    SetSeleccionPorTipo(SELECCION_CILINDRO);
    if (auto* c = dynamic_cast<VolumenCilindro*>(seleccion)) {
        c->SetDimensiones(radio, alto);
        c->SetPosicion(pos);
        c->SetEscenario(e);
    }
}

// Keeps a shape that is already of the wanted kind, so repeated placing does not allocate again.
// Any other kind deletes the old shape first, and tipoSeleccion becomes SELECCION_NINGUNA when no
// shape results.
void CDummy::SetSeleccionPorTipo(int32_t tipo) {
    const bool igual = seleccion && ((tipo == SELECCION_MAMPARA && dynamic_cast<Mampara*>(seleccion)) ||
                                     (tipo == SELECCION_CILINDRO && dynamic_cast<VolumenCilindro*>(seleccion)));
    if (!igual) {
        delete seleccion;
        seleccion = nullptr;
        if (tipo == SELECCION_MAMPARA)
            seleccion = new (std::nothrow) Mampara;
        else if (tipo == SELECCION_CILINDRO)
            seleccion = new (std::nothrow) VolumenCilindro;
    }
    tipoSeleccion = seleccion ? tipo : SELECCION_NINGUNA;
}

void CDummy::Oculta() {
    peticionVisible = 0;
    UpdateVisible();
}

void CDummy::Muestra() {
    peticionVisible = 1;
    UpdateVisible();
}

// The request is kept apart from the result: an inactive owner hides the body without losing the
// request, and the body shows again at the next call once the owner is active. Without an owner
// the request alone decides.
void CDummy::UpdateVisible() {
    const bool visible = peticionVisible && (!bicho || bicho->IsActivo());
    if (animador)
        animador->SetVisible(visible);
    else if (animador2d)
        animador2d->SetVisible(visible);
    if (visible)
        flags |= FL_DUMMY_PINTABLE;
    else
        flags &= ~FL_DUMMY_PINTABLE;
}

void CDummy::Update() {
    UpdateLuz();
    if (animador)
        animador->UpdatePose(sector, angulo + giro, pos, 0);
    else if (animador2d)
        animador2d->Update();
    // Repeated each step, since the owner may have become active or inactive since the last one.
    UpdateVisible();
}

void CDummy::UpdatePoseGrafica() {
    if (animador)
        animador->CalculaPoseSiVisible(angulo + giro, pos, sector, GetEscenario());
    else if (animador2d)
        animador2d->SetPosicionAngulo(pos, angulo + giro);
}

void CDummy::Restaura() {
    if (animador) animador->ReenganchaAcoplado();
}

// The animator's scenario counts before the sector's, so the two can differ between SetLugar and
// the animator's SetEscenario.
int32_t CDummy::GetEscenario() const {
    if (animador) return animador->GetEscenario();
    if (animador2d) return animador2d->GetEscenario();
    return EscenarioDe(sector);
}

// Writes the names of the set flags, one per line in bit order, and gives the length without the
// final zero.
int32_t CDummy::GetFlagsTexto(char* buffer, int32_t tam) const {
    static constexpr const char* nombres[] = {
        "FL_DUMMY_ACTIVO",    "FL_DUMMY_INSERTANDO_MUNDO", "FL_DUMMY_PINTABLE",        "FL_DUMMY_VISIBLE",
        "FL_DUMMY_ILUMINADO", "FL_DUMMY_SELECCIONABLE",    "FL_DUMMY_ASOMADO_CON_BIAS"};
    if (!buffer || tam <= 0) return 0;
    int32_t n = 0;
    buffer[0] = 0;
    for (int bit = 0; bit < 7; bit++) {
        if (!(flags & (1u << bit))) continue;
        const int k = std::snprintf(buffer + n, size_t(tam - n), "%s\n", nombres[bit]);
        // snprintf gives the length it needed, and an equal length leaves no room for the zero.
        // The first name with its line break takes 16 characters: a buffer of 16 stays empty and
        // one of 17 holds it.
        if (k < 0 || k >= tam - n) {
            buffer[n] = 0; // a name that does not fit whole is left out
            break;
        }
        n += k;
    }
    return n;
}

namespace {

// A part saved by class name: the name (empty for none), then its record. On reading, a named class
// the registry does not know is a damaged record.
template <class T, class FNombre, class FCrea, class FGraba>
int32_t ParteConClase(int32_t e, CFlujoGrabacion* f, T*& parte, FNombre nombre, FCrea crea, FGraba graba) {
    char clase[256] = {};
    if (e && parte) {
        const char* n = nombre(parte);
        // A part whose class has no name cannot be made again on reading, so writing stops.
        if (!n) return 1;
        std::snprintf(clase, sizeof clase, "%s", n);
    }
    if (SerializeCadena(e, clase, sizeof clase, f) != 0) return 1;
    if (!e) {
        // The old part goes before the name is judged, so a record without a part, or with an
        // unknown class, leaves none.
        delete parte;
        parte = nullptr;
        if (!clase[0]) return 0;
        parte = crea(clase);
        if (!parte) return 1;
    }
    return parte ? graba(parte) : 0;
}

} // namespace

// Nonzero bEscribe writes, zero reads. The order is animator, presence word and 2D animator, then
// volume; each step runs only while r is 0, since after a failure the flow no longer stands at the
// next part.
int32_t CDummy::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    const int32_t e = bEscribe;
    CFlujoGrabacion* f = flujo;
    int32_t r = ParteConClase(
        e, f, animador, [](const Animador* a) { return GetNombreAnimador(a); },
        [](const char* c) { return CreateAnimador(c); },
        [this, e, f](Animador* a) {
            // The owner is not in the animator's record, so it is given before the record is read;
            // bicho must already be set.
            if (!e) a->SetBicho(bicho);
            return a->Serialize(e, f);
        });
    int32_t presente = animador2d ? 1 : 0;
    if (r == 0) r = SerializeI32(e, &presente, f);
    if (r == 0 && !e) {
        delete animador2d;
        animador2d = nullptr;
        // The presence word is 0 or 1; any other value means a damaged record.
        if (presente < 0 || presente > 1) r = 1;
        if (r == 0 && presente) {
            animador2d = new (std::nothrow) CAnimador2d;
            if (!animador2d) r = 1;
        }
    }
    if (r == 0 && animador2d) r = animador2d->Serialize(e, f);
    if (r == 0)
        r = ParteConClase(
            e, f, volumen, [](const CForma* v) { return GetNombreVolumenColision(v); },
            [](const char* c) { return CreateVolumenColision(c); }, [e, f](CForma* v) { return v->Serialize(e, f); });
    if (r == 0 && !e) {
        // The selection shape is not saved: it is made again of its kind at the body's place.
        const int32_t tipo = tipoSeleccion;
        // SetSeleccionPorTipo would keep a shape of the same kind, so the old one is deleted
        // first. tipoSeleccion must already hold the saved kind, because it is not read here.
        delete seleccion;
        seleccion = nullptr;
        SetSeleccionPorTipo(tipo);
        // Only the cylinder can be rebuilt from the body's own data; a panel needs the window
        // corners that SetEnVentana receives.
        if (auto* c = dynamic_cast<VolumenCilindro*>(seleccion)) {
            c->SetDimensiones(volumen ? volumen->GetRadio() : 10.0f, volumen ? volumen->altura : 50.0f);
            c->SetPosicion(pos);
        }
    }
    // The lean word is the drawable's, which no record keeps: it follows the flag the world saved.
    PalabraAsomado(animador, HasFlag(FL_DUMMY_ASOMADO_CON_BIAS));
    return r;
}
