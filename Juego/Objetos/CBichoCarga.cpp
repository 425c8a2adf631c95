// The unit description reader: fields, and the components made by class name.
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/EstadoMision.h"
#include "Juego/Contratos/PuntoManejoBicho.h"
#include "Juego/Objetos/CBicho.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CGeneradorPisadas.h"
#include "Juego/Objetos/CGestorImpactosUnidad.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GraficosItem.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Volumenes/VolumenesRegistro.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/TipoNodo.h"

#include <cstring>
#include <new>

// Fills a unit from its description node. CBicho::Load empties the unit, reads its name and place,
// then its components, then its options, and carries one failure flag down to a common exit that
// frees everything again. Components are made by class name through the Create functions, and
// LeeComponente holds the make, read and swap sequence that four of the loaders share. Order
// matters: the scenario number found by LoadPos is handed to the animators, and
// LoadOpcionesFinales marks a boss on animators made earlier. Loaders that return int32_t give 0
// for success and 1 for failure.
uint32_t CodigoTextoBicho(const char* texto);
bool IgualSinCasoBicho(const char* a, const char* b);

namespace {
// An absent class item is named "Desconocido" in the trace, as the reader calls it.
const char* NombreClase(CNodoEtiqueta* nodo, char* buffer, int capacidad) {
    // A null result means there is no item 0. The buffer is then left untouched, so text the
    // caller put there beforehand survives and can still be traced.
    CNodoEtiqueta* item = nodo->GetNumItems() > 0 ? nodo->GetItem(0) : nullptr;
    if (!item) return nullptr;
    item->ToCadena(buffer, capacidad);
    return buffer;
}

// Item 1 holds the parameters. A node that only names a class gives null, and the caller decides
// whether that is a failure.
CNodoEtiqueta* Parametros(CNodoEtiqueta* nodo) {
    return nodo->GetNumItems() > 1 ? nodo->GetItem(1) : nullptr;
}

// Index of a name in a table (case-insensitive), or the given default.
int32_t BuscaNombre(const char* nombre, const char* const* tabla, int n, int32_t def, bool ultimo = false) {
    // The first match wins unless ultimo is set, when the scan runs on and the last one wins; the
    // two differ only if a table repeats a name. With the table of LoadCadenaComponentes, "aliado"
    // gives 1, and a name not in it gives def.
    int32_t r = def;
    for (int i = 0; i < n; i++)
        if (IgualSinCasoBicho(nombre, tabla[i])) {
            r = i;
            if (!ultimo) break;
        }
    return r;
}

// An absent key reads as false, so callers cannot tell it from a key written as false.
bool Booleano(CNodoEtiqueta* nodo, const char* clave) {
    return nodo->GetBool(clave, false);
}

// The class-node keys share one rule: item 0 names the class (its absence fails), an unregistered
// class is ignored, item 1 goes to the new object's reader, and a failing reader leaves nothing made.
template <class T, class FLee>
int32_t LeeComponente(const char* token, const char* clave, CNodoEtiqueta* nodo, T*& destino,
                      T* (*crea)(const char*), FLee lee) {
    // Preset because NombreClase writes nothing when the class is absent, and the trace below
    // still prints this buffer.
    char clase[64] = "Desconocido";
    if (!NombreClase(nodo, clase, sizeof(clase))) {
        plat::Traza("Bicho %s: %s sin clase (%s)", token, clave, clase);
        return 1;
    }
    // A null here is taken as an unregistered class: the call succeeds and destino keeps whatever
    // it held.
    T* objeto = crea(clase);
    if (!objeto) {
        plat::Traza("Bicho %s: %s de clase no registrada \"%s\", se ignora", token, clave, clase);
        return 0;
    }
    CNodoEtiqueta* param = Parametros(nodo);
    // Missing parameters count the same as a reader that refuses them. The test for null comes
    // first, so lee is handed a real node.
    if (!param || lee(objeto, param) != 0) {
        plat::Traza("Bicho %s: %s %s sin parametros validos", token, clave, clase);
        delete objeto;
        return 1;
    }
    // The old component goes only now, once the new one has been read, so on every failing path
    // above the unit keeps what it had.
    delete destino;
    destino = objeto;
    return 0;
}
// The second body is the world's once registered; one the world does not take is not kept.
int32_t LoadDummyBicho(CBicho* bicho, CNodoEtiqueta* nodo) {
    // A unit holds at most one second body; a further one is refused instead of replacing the
    // first, which the world already knows.
    if (bicho->m_pDummy) return 1;
    auto* dummy = new (std::nothrow) CDummy;
    if (!dummy) return 1;
    if (dummy->Load(bicho, nodo) != 0) {
        plat::Traza("Bicho %s: DUMMY no se lee", bicho->GetNombre());
        delete dummy;
        return 1;
    }
    // Set before registration, so the world receives the body already active.
    dummy->activo = 1;
    // Registration is the last step that can fail. Up to here the body belongs to this function
    // alone, and a plain delete is enough to undo it.
    if (RegistraDummyEnMundo(dummy) != 0) {
        plat::Traza("Bicho %s: el mundo no acepta su DUMMY", bicho->GetNombre());
        delete dummy;
        return 1;
    }
    // The unit gets the pointer only after the world has accepted the body, so a refused one never
    // shows up in m_pDummy.
    bicho->m_pDummy = dummy;
    plat::Traza("Bicho %s: DUMMY cargado (%s)", bicho->GetNombre(),
                dummy->animador ? "animador" : (dummy->animador2d ? "animador 2d" : "sin animador"));
    return 0;
}

} // namespace

// Without POS nothing is changed and the read fails at once. With POS but without ESC or XYZ, the
// defaults are still stored and both checks reach the trace before the failure is returned.
int32_t CBicho::LoadPos(CNodoEtiqueta* nodo) {
    CNodoEtiqueta* pos = nodo->GetHijo("POS");
    if (!pos) {
        plat::Traza("Bicho %s: falta POS", GetNombre());
        return 1;
    }
    char escenario[256];
    pos->GetCadena("ESC", escenario, sizeof(escenario), "Desconocido");
    // This must be set before the components are read: SetAnimador passes m_escenario to the
    // animators when it opens them.
    m_escenario = GetServiciosMundo()->GetNumEscenario(escenario);
    pos->GetVector3("XYZ", m_pos, 0.0f, 0.0f, 0.0f);
    // A word in place of a coordinate reads as its leading digits or 0: the unit loads, but says so.
    if (const CNodoEtiqueta* xyz = pos->GetHijo("XYZ"))
        for (int i = 0; i < 3 && i < xyz->GetNumItems(); i++)
            if (!EsNumeroEtiqueta(xyz->GetItem(i)))
                plat::Traza("Bicho %s: la coordenada %d de POS XYZ no es un numero", GetNombre(), i);
    int r = 0;
    // Presence is checked on the nodes themselves, because the reads above fill in defaults: a
    // missing XYZ would otherwise look like a unit placed at 0, 0, 0.
    if (!pos->GetHijo("ESC") || !pos->GetHijo("XYZ")) {
        plat::Traza("Bicho %s: POS sin ESC o sin XYZ", GetNombre());
        r = 1;
    }
    return r;
}

// A unit keeps its earlier volume if the new one has an unregistered class or cannot be read; see
// LeeComponente.
int32_t CBicho::SetVolumenColision(CNodoEtiqueta* nodo) {
    return LeeComponente(GetNombre(), "VOLCOLISION", nodo, m_pVolumenColision, CreateVolumenColision,
                         [](CForma* f, CNodoEtiqueta* n) { return f->Read(n); });
}

// Same rule as the collision volume, except that the sight's reader also receives the unit it
// belongs to.
int32_t CBicho::LoadVista(CNodoEtiqueta* nodo) {
    return LeeComponente(GetNombre(), "VISTA", nodo, m_pVista, CreateVista,
                         [this](VistaTriangular* v, CNodoEtiqueta* n) { return v->Load(n, this); });
}

// Handles two kinds of animator held in separate fields, so it cannot use LeeComponente. A 2d
// animator that does not open fails the unit, while a registered one whose Init fails is dropped
// and the unit loads without it.
int32_t CBicho::SetAnimador(CNodoEtiqueta* nodo) {
    // With no class item this text stays as the class name and goes on to CreateAnimador like any
    // other.
    char clase[50] = "Desconocido";
    NombreClase(nodo, clase, sizeof(clase));
    CNodoEtiqueta* param = Parametros(nodo);
    // An exact, case-sensitive match. This class is made here directly and not through
    // CreateAnimador, because it ends up in m_pAnimador2d.
    if (std::strcmp(clase, "Animador2d") == 0) {
        auto* anim = new (std::nothrow) CAnimador2d;
        if (!anim) return 1;
        anim->Reset();
        if (anim->OpenConNodo(m_escenario, param) != 0) {
            plat::Traza("Bicho %s: ANIMADOR Animador2d no se abre", GetNombre());
            delete anim;
            return 1;
        }
        // Swapped only after the new animator has opened; a failed open returns earlier and leaves
        // the old one in place.
        delete m_pAnimador2d;
        m_pAnimador2d = anim;
        return 0;
    }
    if (Animador* anim = CreateAnimador(clase)) {
        if (anim->Init(GetNombre(), param, m_escenario, 1) != 0) {
            // The animator said why (its figure); the unit goes on without one.
            delete anim;
            plat::Traza("Bicho %s: ANIMADOR \"%s\" sin figura, la unidad queda sin animador", GetNombre(),
                        clase);
            return 0;
        } else {
            // The unit is attached only after Init has succeeded, and before the animator is
            // published in m_pAnimador.
            anim->SetBicho(this);
            if (m_flags[11] & 0x40) anim->OcultaMalla("fusil");
            delete m_pAnimador;
            m_pAnimador = anim;
        }
    }
    // Reached after a successful swap or when CreateAnimador made nothing. In the second case the
    // call fails only if the unit has no animator of either kind, so an unknown class is tolerated
    // when one is already there.
    if (!m_pAnimador && !m_pAnimador2d) {
        plat::Traza("Bicho %s: ANIMADOR \"%s\" no crea animador", GetNombre(), clase);
        return 1;
    }
    return 0;
}

// The engine's Init gets the unit as well as the parameters. An unregistered class leaves the unit
// with the engine it had, possibly none, and still counts as success.
int32_t CBicho::LoadMotor(CNodoEtiqueta* nodo) {
    return LeeComponente(GetNombre(), "MOTOR", nodo, m_pMotor, CreateMotor,
                         [this](CMotor* m, CNodoEtiqueta* n) { return m->Init(n, this); });
}

// Differs from LeeComponente in two ways: a node without a class gives a default cylinder instead
// of failing, and parameters that cannot be read also remove the zone the unit already had.
int32_t CBicho::SetZonaSeleccion(CNodoEtiqueta* nodo) {
    char clase[64];
    // The buffer needs no preset here, since it is used only after NombreClase has filled it.
    if (!NombreClase(nodo, clase, sizeof(clase))) {
        auto* cilindro = new (std::nothrow) VolumenCilindro;
        if (!cilindro) return 1;
        // The fixed size for a zone that names no class; nothing from the node is used for it.
        cilindro->SetDimensiones(10.0f, 50.0f);
        delete m_pZonaSeleccion;
        m_pZonaSeleccion = cilindro;
        return 0;
    }
    CVolumenEspecial* zona = CreateVolumenEspecial(clase);
    if (!zona) {
        plat::Traza("Bicho %s: ZONASELECCION de clase no registrada \"%s\", se ignora", GetNombre(), clase);
        return 0;
    }
    CNodoEtiqueta* param = Parametros(nodo);
    if (!param || zona->Read(param) != 0) {
        plat::Traza("Bicho %s: ZONASELECCION %s sin parametros validos", GetNombre(), clase);
        delete zona;
        // The old zone goes too, and the pointer is cleared so that a later delete of the field
        // does no harm.
        delete m_pZonaSeleccion;
        m_pZonaSeleccion = nullptr;
        return 1;
    }
    delete m_pZonaSeleccion;
    m_pZonaSeleccion = zona;
    return 0;
}

// Reads into a local pointer, not straight into the unit, because a behaviour must be attached
// through SetComportamiento, which may refuse the unit.
int32_t CBicho::LoadComportamiento(CNodoEtiqueta* nodo) {
    CComportamiento* nuevo = nullptr;
    const int32_t r = LeeComponente(GetNombre(), "COMPORTAMIENTO", nodo, nuevo, CreateCompor,
                                    [](CComportamiento* c, CNodoEtiqueta* n) { return c->Load(n); });
    // A null nuevo with r at 0 means the class is not registered: success, and the unit's present
    // behaviour is left alone.
    if (r != 0 || !nuevo) return r;
    delete m_pComportamiento;
    if (SetComportamiento(nuevo) != 0) {
        plat::Traza("Bicho %s: COMPORTAMIENTO %s rechaza al bicho", GetNombre(), GetNombreCompor(nuevo));
        delete nuevo;
        return 1;
    }
    return 0;
}

// Reads the components in a fixed order and stops at the first failure, leaving those already made
// in the unit; Load then frees them. An absent key is skipped and changes nothing.
int32_t CBicho::LoadCadenaComponentes(CNodoEtiqueta* nodo) {
    if (CNodoEtiqueta* n = nodo->GetHijo("VOLCOLISION"))
        if (SetVolumenColision(n) != 0) return 1;
    if (CNodoEtiqueta* n = nodo->GetHijo("TIPOCOLISION")) {
        static const char* const tipos[] = {"CONSTRUCCION", "EXPLOSION", "VEHICULO_PESADO", "VEHICULO",
                                            "PEATON"};
        char nombre[64];
        n->ToCadena(nombre, sizeof(nombre));
        // 5 stands for a name that is present but not recognised. The comparison is
        // case-sensitive: "PEATON" gives 4, "peaton" stays at 5, and "ATRAVESABLE", which is
        // outside the table, gives 7. Without the key the field is not touched.
        m_tipoColision = 5;
        for (int i = 0; i < 5; i++)
            if (std::strcmp(nombre, tipos[i]) == 0) m_tipoColision = i;
        if (std::strcmp(nombre, "ATRAVESABLE") == 0) m_tipoColision = 7;
    }
    if (CNodoEtiqueta* n = nodo->GetHijo("VISTA"))
        if (LoadVista(n) != 0) return 1;
    if (CNodoEtiqueta* n = nodo->GetHijo("ANIMADOR"))
        if (SetAnimador(n) != 0) return 1;
    if (CNodoEtiqueta* n = nodo->GetHijo("MOTOR"))
        if (LoadMotor(n) != 0) return 1;
    if (CNodoEtiqueta* n = nodo->GetHijo("PUNTOMANEJO")) {
        CPuntoManejo* punto = CreaPuntoManejo();
        // Covers both a point that was not made and one that cannot be read, so the pointer is
        // tested again before it goes back through DeletePuntoManejo.
        if (!punto || LoadPuntoManejo(punto, n) != 0) {
            plat::Traza("Bicho %s: PUNTOMANEJO no se lee", GetNombre());
            if (punto) DeletePuntoManejo(punto);
            return 1;
        }
        AsignaPuntoManejo(punto);
    }
    if (nodo->GetHijo("USAHAB")) {
        auto* asiento = new (std::nothrow) COcupacionAsiento;
        // If the allocation fails, Init is skipped and the delete below acts on null, which does
        // nothing.
        if (!asiento || asiento->Init(this, nodo->GetHijo("USAHAB")) != 0) {
            delete asiento;
            return 1;
        }
        SetOcupacionAsiento(asiento);
    }
    if (CNodoEtiqueta* n = nodo->GetHijo("COLORPUNTOLIBRETA")) {
        static const char* const colores[] = {"INDEFINIDO",     "ALIADO", "ALEMAN", "ALEMANINUTIL",
                                              "ALEMANATONTADO", "ANIMAL", "OBJETO", "OBJETO_INTERESANTE",
                                              "DEPENDEBANDO"};
        char nombre[64];
        n->ToCadena(nombre, sizeof(nombre));
        // The current value is also the default, so an unrecognised name leaves the colour as it
        // was, while "ALEMAN" gives 2.
        m_colorLibreta = BuscaNombre(nombre, colores, 9, m_colorLibreta);
    }
    if (CNodoEtiqueta* n = nodo->GetHijo("ZONASELECCION"))
        if (SetZonaSeleccion(n) != 0) return 1;
    return 0;
}

namespace {
// Every unit smells this far.
constexpr float RADIO_OLFATO = 50.0f;
} // namespace

// Returns nothing because neither sense can fail the unit: a missing class or one that is not
// registered is passed over without a trace.
void CBicho::LoadOidoOlfato(CNodoEtiqueta* nodo) {
    char clase[32];
    // The sense is made only if the key exists and names a class; the declaration inside the
    // condition keeps n non-null when NombreClase reads it.
    if (CNodoEtiqueta* n = nodo->GetHijo("OIDO"); n && NombreClase(n, clase, sizeof(clase))) {
        if (Oido* oido = CreateOido(clase)) {
            delete m_pOido;
            m_pOido = oido;
            oido->SetBicho(this);
            oido->Activa(true);
        }
    }
    if (CNodoEtiqueta* n = nodo->GetHijo("OLFATO"); n && NombreClase(n, clase, sizeof(clase))) {
        if (Olfato* olfato = CreateOlfato(clase)) {
            delete m_pOlfato;
            m_pOlfato = olfato;
            olfato->Init(this, RADIO_OLFATO);
            olfato->SetActivo(true);
        }
    } else if (m_pOlfato) {
        // Taken when the key or its class name is missing, not when the class is unregistered. A
        // smell the unit already has is switched off but kept.
        m_pOlfato->SetActivo(false);
    }
}

// The place is reset first, so an absent key leaves a default CLugar and not the values of an
// earlier read.
void CBicho::LoadPosAlternativa(CNodoEtiqueta* nodo, const char* clave, CLugar* lugar) {
    *lugar = CLugar{};
    CNodoEtiqueta* n = nodo->GetHijo(clave);
    if (!n) return;
    char escenario[256];
    n->GetCadena("ESC", escenario, sizeof(escenario), "Desconocido");
    n->GetVector3("XYZ", lugar->pos, 0.0f, 0.0f, 0.0f);
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t esc = mundo->GetNumEscenario(escenario);
    // The position is kept even when the scenario is not valid; only the sector lookup depends on
    // it, and the sector then stays at its default.
    if (mundo->IsEscenarioValido(esc)) lugar->sector = mundo->GetSectorBajo(esc, lugar->pos);
}

// Nothing here can fail the load: unrecognised names fall back to a default and absent keys are
// skipped or read as one. Load calls it only after the components and the behaviour have been
// read.
void CBicho::LoadOpciones(CNodoEtiqueta* nodo) {
    char texto[256];
    if (CNodoEtiqueta* n = nodo->GetHijo("TIPOTRAZA")) {
        static const char* const trazas[] = {"NODEFINIDO", "MUERTO", "VEHICULO",
                                             "ALEMAN",     "ALIADO", "ALIADOCHUSMA"};
        n->ToCadena(texto, sizeof(texto));
        // An unknown name gives 0, the same as "NODEFINIDO"; "ALEMAN" gives 3. The order of the
        // table is therefore the meaning of the stored number.
        m_tipoTraza = BuscaNombre(texto, trazas, 6, 0, true);
    }
    if (CNodoEtiqueta* n = nodo->GetHijo("SUBTIPOTRAZA")) {
        static const char* const subtipos[NUM_SUBTIPOS_TRAZA] = {"NODEFINIDO", "SUBTIPO_0", "SUBTIPO_1", "SUBTIPO_2",
                                                                 "SUBTIPO_3",  "SUBTIPO_4", "SUBTIPO_5"};
        n->ToCadena(texto, sizeof(texto));
        m_subtipoTraza = BuscaNombre(texto, subtipos, NUM_SUBTIPOS_TRAZA, 0, true);
    }
    if (CNodoEtiqueta* n = nodo->GetHijo("HTIP")) {
        n->ToCadena(texto, sizeof(texto));
        m_codigoTexto = CodigoTextoBicho(texto);
    }
    // Only ever raised here, so an absent key keeps the earlier value. The next field is written
    // both ways and goes to false when its key is absent.
    if (Booleano(nodo, "TRANSFERIBLEAENEMIGO")) m_bTransferibleEnemigo = 1;
    m_bTransferibleChusma = Booleano(nodo, "TRANSFERIBLEACHUSMA");
    m_pesoGramos = nodo->GetInt("PESOENGRAMOS", 0);
    if (Booleano(nodo, "NUNCA_FLASHEABLE")) m_flags[7] |= 0x100;
    // A list of any other length is ignored as a whole, so a partial colour is never stored.
    if (CNodoEtiqueta* n = nodo->GetHijo("COLOR_FLASHEABLE"); n && n->GetNumItems() == 3) {
        for (int i = 0; i < 3; i++)
            m_colorFlash[i] = static_cast<uint8_t>(n->GetItem(i)->ToInt());
        // Written only together with the three components, so it tells a colour that was read from
        // one that was not.
        m_colorFlash[3] = 1;
    }
    if (Booleano(nodo, "SILUETA_VIRTUAL_ZONA_SELECCION")) m_modoSilueta = 2;
    if (CNodoEtiqueta* n = nodo->GetHijo("JPG")) {
        // The name is owned by the unit as an array, hence delete[]. If the new allocation fails
        // the pointer is null and the unit has no picture name.
        delete[] m_pNombreImagen;
        m_pNombreImagen = new (std::nothrow) char[32];
        if (m_pNombreImagen) n->ToCadena(m_pNombreImagen, 32);
    }
    if (Booleano(nodo, "NO_RECIBE_IMPACTOS_DE_BALA")) m_flags[10] |= EST_SIN_IMPACTOS_BALA;
    nodo->GetCadena("CARA_ANIMADA", m_nombreCara, sizeof(m_nombreCara), "SIN_CARA");
    if (Booleano(nodo, "SIEMPRE_RESUCITABLE")) m_flags[11] |= 0x20;
    if (CNodoEtiqueta* n = nodo->GetHijo("SONIDOS_ESA")) {
        static const char* const esas[] = {"ESA_TURVANO",     "ESA_FRANCOTIRADOR", "ESA_LANCHERO",
                                           "ESA_ARTIFICIERO", "ESA_ESPIA",         "ESA_RATERO",
                                           "ESA_CHUSMA"};
        n->ToCadena(texto, 32);
        // -1 marks a name outside the table, since 0 is already "ESA_TURVANO".
        m_sonidosEsa = BuscaNombre(texto, esas, 7, -1);
    }
    m_bInvulnerable = Booleano(nodo, "INVULNERABLE");
    if (CNodoEtiqueta* n = nodo->GetHijo("GESTOR_IMPACTOS")) {
        auto* g = new (std::nothrow) CGestorImpactosUnidad;
        if (g) g->Load(this, n);
        SetGestorImpactos(g);
    }
    if (nodo->GetHijo("PISADAS_LOGICAS")) {
        // The old generator is deleted first and the field is overwritten at once, so it holds
        // either the new one or null.
        delete m_pHuellasLogicas;
        m_pHuellasLogicas = new (std::nothrow) CGeneradorPisadas(this);
    }
}

// Must run after the components, because the boss mark is passed on to animators that already
// exist.
void CBicho::LoadOpcionesFinales(CNodoEtiqueta* nodo) {
    char texto[32];
    static const char* const manejables[] = {"TURVANO", "FRANCOTIRADOR", "LANCHERO",    "ARTIFICIERO",
                                             "ESPIA",   "RATERO",        "MULTIPLAYER", "SINTIPO"};
    nodo->GetCadena("TIPOMANEJABLE", texto, sizeof(texto), "SINTIPO");
    // The default 7 is the index of "SINTIPO", so an absent key and an unknown name end up the
    // same.
    m_tipoManejable = BuscaNombre(texto, manejables, 8, 7);
    static const char* const chusmas[] = {"TCHUSMA_EXPLORADOR",  "TCHUSMA_FUSILERO",  "TCHUSMA_METRALLERO",
                                          "TCHUSMA_SUBFUSILERO", "TCHUSMA_SANITARIO", "TCHUSMA_ZAPADOR",
                                          "TCHUSMA_GRANADERO",   "TCHUSMA_BAZOKERO"};
    nodo->GetCadena("TIPOCHUSMA", texto, sizeof(texto), "SINTIPO");
    // "SINTIPO" is not in this table, so an absent key gives the default 9, outside the valid 0 to
    // 7. "TCHUSMA_ZAPADOR" gives 5.
    m_tipoChusma = BuscaNombre(texto, chusmas, 8, 9);
    if (Booleano(nodo, "ES_BOSS")) {
        m_flags[5] |= 0x40;
        if (m_pAnimador) m_pAnimador->SetTipoIndicador(6);
        if (m_pAnimador2d) m_pAnimador2d->m_tipoIndicador = 6;
    } else {
        // Clears the bit explicitly, unlike the flags that are only raised. The indicator of the
        // animators is not touched on this path.
        m_flags[5] &= ~0x40u;
    }
    m_bPintabilidadEnemigos = Booleano(nodo, "PINTABILIDADPORENEMIGOS");
    m_puntosMuerte = nodo->GetInt("PUNTOS_QUE_DOY_EN_MULTIPLAYER_CUANDO_ME_MATAN", 0);
    if (Booleano(nodo, "EXAMINABLE_POR_TODOS")) m_flags[11] |= 0x20000000;
}

// Once fallo is set it stays set: the guarded steps are skipped, a few harmless ones still run,
// and the block near the end frees the unit. With a plantilla, the scenario and position are
// copied from it and POS is not read at all.
int32_t CBicho::Load(CNodoEtiqueta* nodo, CBicho* plantilla) {
    // A second description replaces everything the first one made.
    Free();
    Clear();
    // Tested after Free and Clear, so a null node fails and also leaves the unit empty.
    if (!nodo) return 1;
    bool fallo = false;
    char token[CReceptorMensajes::TAM_NOMBRE];
    nodo->GetCadena("TOKEN", token, sizeof(token), "DESCONOCIDO");
    // Set before anything else is read, so that the traces of the loaders below can name the unit,
    // even if only as "DESCONOCIDO".
    SetNombre(token);
    if (!nodo->GetHijo("TOKEN")) {
        plat::Traza("Bicho sin TOKEN");
        fallo = true;
    }
    if (plantilla) {
        m_escenario = plantilla->m_escenario;
        for (int i = 0; i < 3; i++)
            m_pos[i] = plantilla->m_pos[i];
        // The copied position bypasses LoadPos, so the unit is marked as placed here.
        MarcaColocado();
    } else if (LoadPos(nodo) != 0) {
        fallo = true;
    }
    if (!fallo) {
        m_bFantasma = Booleano(nodo, "BICHO_ES_FANTASMA");
        // An absent ANGULO is accepted and leaves the angle from Clear; one that is present but
        // cannot be converted fails the unit.
        if (CNodoEtiqueta* n = nodo->GetHijo("ANGULO"); n && !n->ToAngulo(&m_angulo)) fallo = true;
        m_radioManejo = nodo->GetFloat("RADIOEXTRAMANEJO", 5.0f);
    }
    ColocaEnSuperficie();
    if (!fallo && LoadCadenaComponentes(nodo) != 0) fallo = true;

    m_bPisadasSonoras = Booleano(nodo, "PISADAS_SONORAS");
    LoadOidoOlfato(nodo);
    char bando[50];
    nodo->GetCadena("BANDO", bando, sizeof(bando), "Desconocido");
    SetBando(bando);
    // Made even if the load has already failed; the Free at the end takes care of that case.
    m_pAtenciones = new (std::nothrow) CAtencionesBicho;
    if (m_pAtenciones)
        m_pAtenciones->bicho = this;
    else
        fallo = true;

    if (!fallo) {
        if (CNodoEtiqueta* n = nodo->GetHijo("PUEDE_CONDUCIR")) {
            // Names to bits of m_flags[3]. Several names share a bit on purpose of the table:
            // MONTA with MONTA_BANDO1, and MONTA_ALEMAN with MONTA_BANDO3.
            static const struct {
                const char* nombre;
                uint32_t bit;
            } asientos[] = {{"WILLIS", 0x1},
                            {"TANQUE", 0x2},
                            {"ZODIAK", 0x4},
                            {"CAMION", 0x8},
                            {"CANON", 0x10},
                            {"ASCENSOR", 0x20},
                            {"PATRULLERA", 0x40},
                            {"LANCHA_MOTORA", 0x80},
                            {"NIDO_AMETRALLADORAS", 0x100},
                            {"SILLA", 0x200},
                            {"SILLA_ALIADA", 0x400},
                            {"MESA", 0x800},
                            {"CAMA", 0x1000},
                            {"GLOBO", 0x2000},
                            {"BARCAZA", 0x4000},
                            {"AVIONETA", 0x20000},
                            {"CANON_ARRASTRABLE", 0x40000},
                            {"SIDECAR", 0x80000},
                            {"SDK_DESCUBIERTO", 0x100000},
                            {"TANQUE_DESCUBIERTO", 0x200000},
                            {"MONTA", 0x8000000},
                            {"MONTA_BANDO1", 0x8000000},
                            {"MONTA_BANDO2", 0x10000000},
                            {"MONTA_ALEMAN", 0x20000000},
                            {"MONTA_BANDO3", 0x20000000},
                            {"MONTA_BANDO4", 0x40000000},
                            {"MONTA_BANDO5", 0x80000000}};
            char nombre[100];
            // The bits add up over the list, so WILLIS and CAMION give 0x1 | 0x8 = 0x9. Case does
            // not matter and an unknown name adds nothing.
            for (int i = 0; i < n->GetNumItems(); i++) {
                n->GetItem(i)->ToCadena(nombre, sizeof(nombre));
                for (const auto& a : asientos)
                    if (IgualSinCasoBicho(nombre, a.nombre)) m_flags[3] |= a.bit;
            }
        }
        if (CNodoEtiqueta* n = nodo->GetHijo("BICHOENCUAD")) {
            m_bTieneTamanoCuadricula = true;
            m_tamanoCuadricula[0] = n->GetInt("DIMBICHOX", 0);
            m_tamanoCuadricula[1] = n->GetInt("DIMBICHOY", 0);
            const char* grafico = n->GetCadenaPtr("LIBRERIA", nullptr);
            // LIBRERIA takes precedence; GFX is consulted only when it is absent.
            m_tamanoCuadricula[2] = FindGraficoItem(grafico ? grafico : n->GetCadenaPtr("GFX", nullptr));
        }
    }
    if (!fallo) {
        m_bInicializado = 1;
        // A unit that is not floating has its height replaced by that of the plane under its x and
        // y, whatever POS said. This needs a sector; without one the height read stays.
        if (!Booleano(nodo, "FLOTANDO") && m_pSector) {
            m_pos[2] = GetServiciosMundo()->GetAlturaPlano(m_pSector, m_pos[0], m_pos[1]);
            MarcaColocado();
        }
        // One value feeds both fields, so a unit starts at full life, 150 when VIDA is absent.
        m_vidaMaxima = m_vida = nodo->GetInt("VIDA", 150);
        if (Booleano(nodo, "VELOCIDADES_PREFIJADAS")) m_flags[10] |= EST_VELOCIDADES_PREFIJADAS;
        // The grid's kind is the one whose frame picture "GFXCUAD" names (none when it names none).
        const CNodoEtiqueta* cuad = nodo->GetHijo("MICUADRICULA");
        // The zeros only keep the array defined: without MICUADRICULA, CreaContenedores is given
        // null and not this array.
        const int32_t dim[3] = {cuad ? cuad->GetInt("DIMCUADX", 0) : 0,
                                cuad ? cuad->GetInt("DIMCUADY", 0) : 0,
                                cuad ? FindCuadricula(cuad->GetCadenaPtr("GFXCUAD", nullptr)) : 0};
        if (CreaContenedores(Booleano(nodo, "CONTENEDOR"), Booleano(nodo, "REMOLQUE"),
                             cuad ? dim : nullptr) != 0)
            fallo = true;
        if (CNodoEtiqueta* n = nodo->GetHijo("HABITACULO")) {
            auto* ocupacion = new (std::nothrow) COcupacionVehiculo;
            if (!ocupacion || ocupacion->Load(this, n) != 0) {
                // Either the allocation failed, and this deletes null, or the record could not be
                // read. Reading continues, so later problems are traced as well.
                delete ocupacion;
                fallo = true;
            } else {
                SetOcupacionVehiculo(ocupacion);
            }
        }
        if (nodo->GetHijo("GEL")) plat::Traza("Bicho %s: GEL aun no se admite, se ignora", GetNombre());
        if (CNodoEtiqueta* n = nodo->GetHijo("DUMMY"))
            if (LoadDummyBicho(this, n) != 0) fallo = true;
        if (CNodoEtiqueta* n = nodo->GetHijo("COMPORTAMIENTO"))
            if (LoadComportamiento(n) != 0) fallo = true;
    }
    if (!fallo) {
        LoadOpciones(nodo);
        m_pReferencia = new (std::nothrow) CReferenciaColocacion;
        if (!m_pReferencia) fallo = true;
    }
    if (!fallo) LoadOpcionesFinales(nodo);
    // A backpack list that is not a list of names stops the unit here rather than give it a panel
    // nobody meant.
    if (!fallo && LeeListasMochila(nodo, GetFicheroMisionActual(), GetNombre(),
                                   &m_mochila) != 0)
        fallo = true;
    // Read even after a failure, and harmless then, since the unit is freed just below.
    LoadPosAlternativa(nodo, "POS_ALTERNATIVA_1", &m_posAlternativa[0]);
    LoadPosAlternativa(nodo, "POS_ALTERNATIVA_2", &m_posAlternativa[1]);
    if (fallo) {
        // A unit that does not load leaves no second body in the world's lists.
        OlvidaDummyDeBicho(this);
        Free();
        plat::Traza("Bicho %s: la descripcion no se pudo leer", GetNombre());
        return 1;
    }
    // These three are read only for a unit that has loaded, and an absent key writes false.
    m_bSoloCon4Bandos = Booleano(nodo, "SOLO_APARECE_CON_4_BANDOS");
    m_bSoloCon3o4Bandos = Booleano(nodo, "SOLO_APARECE_CON_3_O_4_BANDOS");
    m_bSoloDentroVista = Booleano(nodo, "SOLO_PINTABLE_DENTRO_VISTA_AUNQUE_MISMO_BANDO");
    return 0;
}
