// The graphic scenario's data side: set-up from the graphic file, drawable layers, cameras and
// their element parts, water overlay and switchable scenery.
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"

#include "EngineGrafico/Clima/IClima.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/Video/CReproductorClip.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/OpcionesPrograma.h"
#include "utils/COpcionesLinea.h"

#include <new>

// Keeps one scenario's data from loading to release and hands out its drawables, cameras and
// links. Load empties the object, lets the file reader build the cameras and elements, marks the
// scenario as set up and then prepares the cameras one by one; Free undoes this in reverse spirit,
// renderers before drawables before file data. The state word ties the parts together: its set-up
// bit gates links and renderer release, and its type decides how elements are projected. A
// drawable's layer number must match the list that holds it, since destroying and moving look it
// up by that number.
CEscenarioGrafico::CEscenarioGrafico() {
    Init();
}

CEscenarioGrafico::~CEscenarioGrafico() {
    Free();
}

// Resets plain fields only and frees nothing. On a loaded scenario Free has to run first: with
// m_estado at 0, Free would skip the renderers and the links.
void CEscenarioGrafico::Init() {
    m_estado = 0;
    m_fondo = nullptr;
    m_colorFondo = 0;
    m_numCamaras = 0;
    m_etiqueta = 0;
    m_bMeteo = 0;
    m_faseMeteo = 0.0f;
    m_fuerzas[0] = m_fuerzas[1] = m_fuerzas[2] = 0.0f;
    m_meteo = nullptr;
    m_descripcion = nullptr;
    m_numElementos = 0;
    m_contadorUpdates = 0;
    m_bAguaNoche = false;
    m_dueno = nullptr;
    m_lectorFondo = nullptr;
}

int32_t CEscenarioGrafico::Load(const char* fichero, int32_t indice, const char* agua,
                                const char* paletaNocheAgua, const char* objetos, CFuenteMosaico* lectorFondo,
                                bool cargaMascaras, void* descripcion) {
    Free();
    m_estado = 0;
    m_indice = indice;
    m_nombreFichero = fichero ? fichero : "";
    m_paletaNocheAgua = paletaNocheAgua ? paletaNocheAgua : "";
    m_lectorFondo = lectorFondo;
    m_bCargaMascaras = cargaMascaras;
    int32_t res = m_fichero.Load(this, fichero, agua, objetos);
    if (res == 0) res = m_fichero.BuildEscenario();
    if (res != 0) {
        // Free has already run and m_estado is still 0, so only what the reader built before
        // failing has to go.
        FreeDatos();
        return res;
    }
    m_descripcion = descripcion;
    // The loading screen's bar moves through the cameras' preparation, the longest part of a scenario.
    const uint32_t partes = m_numCamaras + 1;
    SetProgresoCarga(int32_t(100 / partes));
    // The type must be set before the preload loop: PreloadCamara re-evaluates the scenery states,
    // and CEstadosEscenario leaves a camera untouched unless the type is TIPO_FICHERO. The set-up
    // bit also lets Free do its full work if a camera fails below.
    m_estado = EST_INICIALIZADO | TIPO_FICHERO;
    // With this option the cameras stay unprepared after a successful Load, until PreloadCamara or
    // SetCamarasActivas prepares them.
    if (g_pOpcionesLinea && g_pOpcionesLinea->Find("NoPreloadCam")) return 0;
    for (uint32_t i = 0; i < m_numCamaras; i++) {
        if (PreloadCamara(int32_t(i), cargaMascaras) != 0) {
            plat::Traza("Scenario graphic file %s: camera %u cannot be prepared", m_nombreFichero.c_str(), i);
            Free();
            return 1;
        }
        // With 4 cameras partes is 5: the bar starts at 20 and the loop sets 40, 60, 80 and 100.
        SetProgresoCarga(int32_t((uint64_t(i) * 100 + 200) / partes));
    }
    return 0;
}

// Shared by Free and by Load's failed read, so it can meet a scenario that is only partly built.
void CEscenarioGrafico::FreeDatos() {
    m_fichero.FreeEscenario();
    FreeCamarasElementos();
    m_agua.Free();
    m_objetos.Free();
    m_estados.Free();
}

void CEscenarioGrafico::Free() {
    if (IsInicializado()) {
        m_fondo = nullptr;
        m_descripcion = nullptr;
        m_meteo = nullptr;
        // The renderers are deleted while their cameras still exist; FreeDatos drops the cameras
        // further down.
        LiberaRenderers();
        m_enlazados.Clear();
        m_zonas.clear();
    }
    // Drawables may be made before any set-up: they go with every Free, so none outlives the scenario.
    for (int32_t capa = 0; capa < NUM_CAPAS; capa++) {
        CDibujable* d;
        while (m_capas[capa].PopPrimero(&d))
            delete d;
    }
    CDibujable* d;
    while (m_dibujablesConos.PopPrimero(&d))
        delete d;
    FreeDatos();
    m_nombreFichero.clear();
    m_estado = 0;
}

// --- Drawables ---------------------------------------------------------------------------------

CLista<CDibujable*>* CEscenarioGrafico::GetCapa(int32_t capa) {
    return capa >= 0 && capa < NUM_CAPAS ? &m_capas[capa] : nullptr;
}

// The list owns the new drawable, and one that cannot be initialised or added is deleted at once.
// m_capa is not set here: CreateDibujable does that for layers, while a drawable in another list
// must be destroyed through DestroyDibujableDeLista with that same list.
CDibujable* CEscenarioGrafico::CreateDibujableEnLista(CLista<CDibujable*>* lista) {
    if (!lista) return nullptr;
    CDibujable* d = new (std::nothrow) CDibujable;
    if (!d) return nullptr;
    if (d->Init() != 0 || !lista->Add(d)) {
        delete d;
        return nullptr;
    }
    d->m_escenario = m_indice;
    d->m_etiqueta = m_etiqueta;
    return d;
}

CDibujable* CEscenarioGrafico::CreateDibujable(int32_t capa) {
    CDibujable* d = CreateDibujableEnLista(GetCapa(capa));
    if (d) d->m_capa = capa;
    return d;
}

void CEscenarioGrafico::DestroyDibujableDeLista(CLista<CDibujable*>* lista, CDibujable* dibujable) {
    // Deletion depends on Remove finding the drawable, so a pointer that is not in this list is
    // left alone.
    if (!lista || !dibujable || !lista->Remove(dibujable)) return;
    delete dibujable;
}

void CEscenarioGrafico::DestroyDibujable(CDibujable* dibujable) {
    if (dibujable) DestroyDibujableDeLista(GetCapa(dibujable->m_capa), dibujable);
}

int32_t CEscenarioGrafico::SetCapaDibujable(CDibujable* dibujable, int32_t capa) {
    if (!dibujable || !GetCapa(capa)) return 1;
    // A drawable whose m_capa is CAPA_NINGUNA has no current list, so it is only added to the new
    // one. CAPA_NINGUNA as the target was refused above.
    CLista<CDibujable*>* actual = GetCapa(dibujable->m_capa);
    CLista<CDibujable*>* nueva = GetCapa(capa);
    if (actual != nueva) {
        if (actual && !actual->Remove(dibujable)) return 1;
        if (!nueva->Add(dibujable)) {
            // Back where it was, so that it is never lost from every list.
            if (actual) actual->Add(dibujable);
            return 1;
        }
    }
    dibujable->m_capa = capa;
    return 0;
}

int32_t CEscenarioGrafico::AddDibujableAlFinal(CDibujable* dibujable, CEscenarioGrafico* destino) {
    if (!destino) destino = this;
    CLista<CDibujable*>* lista = dibujable ? GetCapa(dibujable->m_capa) : nullptr;
    CLista<CDibujable*>* nueva = dibujable ? destino->GetCapa(dibujable->m_capa) : nullptr;
    // Remove comes last in the chain, so a refusal for a bad layer or a locked list happens before
    // anything has changed.
    if (!lista || !nueva || lista->GetNumBloqueos() != 0 || nueva->GetNumBloqueos() != 0 ||
        !lista->Remove(dibujable))
        return 1;
    if (!nueva->Add(dibujable)) {
        // Back where it was, so that it is never lost from every list.
        lista->Add(dibujable);
        return 1;
    }
    dibujable->m_escenario = destino->m_indice;
    dibujable->m_etiqueta = destino->m_etiqueta;
    return 0;
}

// The callback is a plain function pointer and cannot capture, so valor carries its one argument.
// The sight-cone list is not among the layers walked.
void CEscenarioGrafico::RecorreCapas(void (*funcion)(CDibujable*, int32_t), int32_t valor) {
    for (int32_t capa = 0; capa < NUM_CAPAS; capa++) {
        CIteradorLista<CDibujable*> it;
        for (it.Begin(&m_capas[capa], true); !it.IsFin(); it.Next())
            funcion(it.GetActual(), valor);
    }
}

void CEscenarioGrafico::ActivaMarcasCapas() {
    RecorreCapas([](CDibujable* d, int32_t) { d->m_bMarca = 1; }, 0);
}

// Covers all six layers despite the singular name. After ActivaMarcasCapas, a call with 3 leaves
// marked only the drawables whose m_sello is not 3.
void CEscenarioGrafico::DesactivaMarcasCapa(int32_t sello) {
    RecorreCapas(
        [](CDibujable* d, int32_t s) {
            if (d->m_sello == s) d->m_bMarca = 0;
        },
        sello);
}

// --- Cameras and elements ---------------------------------------------------------------------

int32_t CEscenarioGrafico::CreaCamaras(uint32_t n) {
    // The former array is replaced even when the allocation fails, and the count then drops to 0
    // to match. Asking for 0 cameras succeeds with no array.
    m_camaras.reset(n ? new (std::nothrow) CCamaraEscenario[n] : nullptr);
    if (n && !m_camaras) {
        m_numCamaras = 0;
        return 1;
    }
    m_numCamaras = n;
    for (uint32_t i = 0; i < n; i++)
        m_camaras[i].Init(this, i);
    return 0;
}

int32_t CEscenarioGrafico::CreaElementos(uint32_t n) {
    m_elementos.reset(n ? new (std::nothrow) CElementoEscenario[n] : nullptr);
    if (n && !m_elementos) {
        m_numElementos = 0;
        return 1;
    }
    m_numElementos = n;
    return 0;
}

void CEscenarioGrafico::FreeCamarasElementos() {
    m_camaras.reset();
    m_numCamaras = 0;
    m_elementos.reset();
    m_numElementos = 0;
}

CCamaraEscenario* CEscenarioGrafico::GetCamara(int32_t i) {
    if (!m_camaras || i < 0 || uint32_t(i) >= m_numCamaras) return nullptr;
    return &m_camaras[size_t(i)];
}

// Compares addresses, not contents, so a copy of a camera, a null pointer or another scenario's
// camera gives -1.
int32_t CEscenarioGrafico::GetIndiceCamara(const CCamaraEscenario* camara) const {
    for (uint32_t i = 0; m_camaras && i < m_numCamaras; i++)
        if (&m_camaras[i] == camara) return int32_t(i);
    return -1;
}

int32_t CEscenarioGrafico::PreloadCamara(int32_t i, bool mascaras) {
    CCamaraEscenario* cam = GetCamara(i);
    if (!cam) return 1;
    // Read before the reader runs, since the reader may change the camera's state. Only a camera
    // that was not yet prepared gets its scenery states applied here.
    const bool yaPreparada = (cam->estado & CCamaraEscenario::EST_PREPARADA) != 0;
    const int32_t res = m_fichero.PreloadCamara(i, mascaras);
    if (res == 0 && !yaPreparada && m_estados.IsCargado()) m_estados.ReevaluaCamara(i);
    return res;
}

// Bit i of the mask stands for camera i: with three cameras, 0b101 serves cameras 0 and 2 and
// releases what was asked for on camera 1. The result is the total number of cameras, not the
// number of active ones.
int32_t CEscenarioGrafico::SetCamarasActivas(uint32_t mascara, bool cargar, bool quitaPartes,
                                             bool calculaPartes) {
    for (uint32_t i = 0; i < m_numCamaras; i++) {
        if (mascara & (1u << i)) {
            if (cargar) PreloadCamara(int32_t(i), true);
            // The bPartes mark spares a camera already marked a second projection of its elements.
            if (i < m_fichero.GetNumCamaras() && !m_fichero.GetRegistro(i).bPartes && calculaPartes)
                CalculaPartesElementos(int32_t(i));
            m_fichero.MarcaPartes(int32_t(i), true);
        } else {
            // The cargar flag works both ways: it loads for the cameras in the mask and drops
            // masks and water for the others.
            if (cargar) {
                m_fichero.LiberaMascaras(int32_t(i));
                m_fichero.LiberaAguaCamara(int32_t(i));
            }
            if (quitaPartes) {
                for (uint32_t e = 0; e < m_numElementos; e++)
                    m_elementos[e].LiberaParte(int32_t(i));
                m_fichero.MarcaPartes(int32_t(i), false);
            }
        }
    }
    return int32_t(m_numCamaras);
}

void CEscenarioGrafico::LiberaPartesCamara(int32_t i) {
    for (uint32_t e = 0; e < m_numElementos; e++)
        m_elementos[e].LiberaParte(i);
    // Without clearing the mark, a later SetCamarasActivas would take the parts as present and not
    // compute them again.
    m_fichero.MarcaPartes(i, false);
    CCamaraEscenario* cam = GetCamara(i);
    if (cam && (cam->estado & CCamaraEscenario::EST_MASCARAS)) {
        m_fichero.LiberaMascaras(i);
        m_fichero.LiberaAguaCamara(i);
    }
}

int32_t CEscenarioGrafico::CalculaPartesElementos(int32_t i) {
    CCamaraEscenario* cam = GetCamara(i);
    if (!cam) return 1;
    // The context holds a pointer to this local projection, so it is valid only until the function
    // returns. One projection serves all the elements of the camera.
    CProyeccionCamara proyeccion;
    const float origen[3] = {cam->origen[0], cam->origen[1], 0.0f};
    proyeccion.Init(cam->yaw, cam->pitch, origen);
    CContextoCamara contexto;
    contexto.perspectiva = GetTipo() == TIPO_VISTAS ? 1 : 0;
    contexto.yaw = cam->yaw;
    contexto.pitch = cam->pitch;
    contexto.proyeccion = &proyeccion;
    // One element's failure does not stop the others; the result reports only whether the camera
    // exists.
    for (uint32_t e = 0; e < m_numElementos; e++)
        m_elementos[e].CalculaParte(contexto, i);
    return 0;
}

// --- Water, weather, links ----------------------------------------------------------------------

void CEscenarioGrafico::UpdateDatos() {
    m_contadorUpdates++;
    if (m_bMeteo) m_faseMeteo += 3.7f;
    if (m_meteo) m_meteo->Update();
    m_agua.Update();
}

// The picture is not owned: Free merely forgets the pointer. Without aplicaAgua the water keeps
// the colours it has.
void CEscenarioGrafico::SetFondo(CImagen* fondo, bool aplicaAgua, const CCurvasColor* curvas) {
    m_fondo = fondo;
    if (aplicaAgua && m_agua.IsCargada()) m_agua.SetFondo(curvas);
}

void CEscenarioGrafico::ActualizaAgua() {
    if (m_agua.IsCargada()) m_agua.ActualizaTexturas();
}

void CEscenarioGrafico::SetMeteo(IRelojMeteo* meteo, int32_t tipo) {
    m_meteo = meteo;
    // Index 1 is left alone because SetNivelLuz sets it. Type 3 gives 0, the current light level
    // and 2.
    m_fuerzas[0] = m_fuerzas[2] = 0.0f;
    if (tipo == 1) m_fuerzas[0] = 1.0f;
    if (tipo == 2) m_fuerzas[2] = 1.0f;
    if (tipo == 3) m_fuerzas[2] = 2.0f;
}

void CEscenarioGrafico::SetItemAgua(uint32_t vista, const char* nombre, const float* velocidad,
                                    uint8_t factorAlfa, uint8_t sesgoAlfa, uint8_t refAlfa) {
    if (IsInicializado()) m_agua.SetItem(vista, nombre, velocidad, factorAlfa, sesgoAlfa, refAlfa);
}

// Cuts at the last dot: "VIEW.DAT" becomes "VIEW_SUST.H2O". A name without a dot is kept whole
// before the suffix.
std::string CEscenarioGrafico::NombreAguaNoche(const char* fichero) {
    std::string nombre = fichero ? fichero : "";
    const size_t punto = nombre.rfind('.');
    if (punto != std::string::npos) nombre.resize(punto);
    return nombre + "_SUST.H2O";
}

int32_t CEscenarioGrafico::SetAguaNoche(bool recargar) {
    m_bAguaNoche = true;
    m_fichero.SetNoche(true);
    if (!recargar) return 0;
    // The counter is saved and put back around the load, so the night overlay goes on from the
    // count the former one had reached.
    const int32_t contador = m_agua.GetContador();
    const int32_t res = m_agua.Load(NombreAguaNoche(m_nombreFichero.c_str()).c_str());
    m_agua.SetContador(contador);
    // Cameras and water views may differ in number: with 5 cameras and 3 views, items load for 0
    // to 2. A failed overlay load skips the loop.
    for (uint32_t i = 0; res == 0 && i < m_numCamaras && i < m_agua.GetNumVistas(); i++)
        m_agua.LoadItems(i);
    return res;
}

bool CEscenarioGrafico::AddEscenarioEnlazado(CEscenarioGrafico* otro, int32_t valor, bool rango,
                                             uint32_t desde, uint32_t hasta, const IVolumenZona* volumen) {
    if (!otro || otro == this || !IsInicializado() || !otro->IsInicializado()) return false;
    // Links compare equal by scenario alone, so the 0 given as value does not affect the search.
    if (m_enlazados.FindNodo({otro, 0})) return false;
    CZonaGrafica zona;
    // The zone keeps pointers to the other scenario's lists, not copies. Later changes to its
    // drawables show through the zone, and the other scenario must outlive the link.
    for (int32_t i = 0; i < NUM_CAPAS; i++)
        zona.listas[i] = otro->GetCapa(i);
    zona.listas[NUM_LISTAS_DIBUJO - 1] = otro->GetListaConos();
    zona.bRango = rango ? 1 : 0;
    zona.anguloDesde = desde;
    zona.anguloHasta = hasta;
    zona.volumen = volumen;
    m_zonas.push_back(zona);
    // Zones and links are kept in step: if the link cannot be added, the zone just appended is
    // taken back.
    if (!m_enlazados.Add({otro, valor})) {
        m_zonas.pop_back();
        return false;
    }
    otro->m_dueno = this;
    return true;
}
