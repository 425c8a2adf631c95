// Reading a figure file: options, marked nodes, joint flags, aspects and the animation definitions, with
// every name looked up in the figure's 3D resource.
#include "Juego/Figuras/CDescripcionFigura.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Copies the text with its terminator into a new array that Libera later deletes. The nothrow
// allocation makes a lack of memory come back as null, so callers test the result. The text itself
// must not be null, since strlen reads it at once.
char* Duplica(const char* texto) {
    const size_t n = std::strlen(texto) + 1;
    char* copia = new (std::nothrow) char[n];
    if (copia) std::memcpy(copia, texto, n);
    return copia;
}

// Takes the pointer by reference so that the member itself becomes null; releasing the same text
// twice then deletes null, which does nothing.
void Libera(char*& texto) {
    delete[] texto;
    texto = nullptr;
}

// A text child read into a buffer; false when the key is absent.
bool LeeTexto(CNodoEtiqueta* nodo, const char* clave, char* buffer, int tam) {
    // The buffer is emptied before the key is looked up, so after a false result the caller still
    // holds a valid empty string. This writes one byte unconditionally, so the buffer needs room
    // for at least the terminator.
    buffer[0] = 0;
    if (!nodo || !nodo->GetHijo(clave)) return false;
    // A key that is present with an empty text still gives true; a caller that needs a real name
    // must also test the first character, as the marked-node loop in LoadOpciones does.
    nodo->GetCadena(clave, buffer, tam, "");
    return true;
}

// A missing node and a missing key both read as off.
bool LeeFlag(CNodoEtiqueta* nodo, const char* clave) {
    return nodo && nodo->GetBool(clave, false);
}

} // namespace

// Puts the fields at their "nothing read" values by plain assignment and deletes nothing. It must
// therefore run after Free, as both loaders do, or the arrays still held would be lost. Node and
// material indices start at -1, which is also what the Find methods give for no match.
void CDescripcionFigura::Limpia() {
    m_pFichero = m_pFigraf = m_pFiltro = nullptr;
    m_ppAnimaciones = nullptr;
    m_numFlags = 0;
    m_pFlags = nullptr;
    m_pRecurso = nullptr;
    m_pAspectos = nullptr;
    m_nodosPorDefecto[0] = m_nodosPorDefecto[1] = 0;
    m_bSinErroresConsola = m_bSombreadoEdificios = m_bSiempreZBuffer = m_bAspectoTraducido = 0;
    m_nodoCabeza = m_nodoPecho = m_nodoSoplete = m_nodoLanzallamas = m_nodoBazooka = -1;
    m_matCadenaDer = m_matCadenaIz = -1;
    m_factorCorpulencia = -1.0f;
    m_geometria = 0;
    m_aspecto = 1;
}

// Opens and parses the file, then leaves the reading itself to LoadRaiz. Calling it on a loaded
// figure discards the old contents first, even when the new file then fails.
int32_t CDescripcionFigura::Load(CCacheFiguras* dueno, const char* fichero, const char* aspecto) {
    Free();
    Limpia();
    m_pDueno = dueno;
    if (!fichero) return 1;
    char ruta[261];
    std::snprintf(ruta, sizeof ruta, "DATA\\ANIMS\\%s", fichero);
    CFicheroEtiquetas* documento = g_pGestorParser ? g_pGestorParser->LoadFichero(ruta, nullptr) : nullptr;
    if (!documento || !documento->GetRaiz()) {
        // A document may have been opened and yet have no root; it still has to be given back to
        // the parser before leaving.
        if (documento) g_pGestorParser->Release(documento);
        plat::Traza("Figura %s: no se puede leer", ruta);
        FreeDatos();
        return 1;
    }
    // Stays alive across LoadRaiz, and its result is asked for once the tree has been read and
    // released.
    CLecturaEtiquetas lectura(ruta);
    int32_t r = LoadRaiz(dueno, fichero, documento->GetRaiz(), aspecto);
    g_pGestorParser->Release(documento);
    // A non-zero reading result turns a good load into a failed one and empties the figure again.
    // When LoadRaiz has failed it has already released its data, so there is nothing more to undo.
    if (lectura.Resultado("Figura") != 0 && r == 0) {
        Free();
        r = 1;
    }
    return r;
}

// Also usable on its own with a root parsed elsewhere, which is why it repeats the Free and Limpia
// that Load has done. The root stays the caller's: it is read here and neither kept nor released.
int32_t CDescripcionFigura::LoadRaiz(CCacheFiguras* dueno, const char* fichero, CNodoEtiqueta* raiz,
                                     const char* aspecto) {
    Free();
    Limpia();
    m_pDueno = dueno;
    // A null name is stored as an empty one, so a null m_pFichero after this line can mean nothing
    // but a failed allocation.
    m_pFichero = Duplica(fichero ? fichero : "");
    if (!m_pFichero || !raiz) {
        FreeDatos();
        return 1;
    }
    // The empty parentheses set every slot to null. LoadSecuencia takes null as "not defined yet"
    // and GetAnimacion returns it as "not played by this figure", so the table must not start with
    // undefined contents.
    m_ppAnimaciones = new (std::nothrow) const CDatosDefinicion*[NUM_ANIMACIONES]();
    if (!m_ppAnimaciones) {
        FreeDatos();
        return 1;
    }
    // Options and sequences have no say in the return value: a figure whose model was not found
    // still ends up loaded, with a null resource and with Find methods that give -1.
    LoadSecuencias(raiz, aspecto);
    m_factorCorpulencia = raiz->GetFloat("FACTOR_CORPULENCIA", -1.0f);
    m_bCargada = 1;
    return 0;
}

void CDescripcionFigura::Free() {
    if (!m_bCargada) {
        FreeDatos();
        return;
    }
    FreeDatos();
    m_bCargada = 0;
}

// Releases the arrays the figure allocated and nulls each pointer, so it can be called repeatedly
// and on a half-read figure. The animation table is deleted as an array of pointers; the
// definitions it points to are left alone.
void CDescripcionFigura::FreeDatos() {
    delete[] m_pFlags;
    m_pFlags = nullptr;
    m_numFlags = 0;
    Libera(m_pFiltro);
    Libera(m_pFichero);
    Libera(m_pFigraf);
    delete[] m_ppAnimaciones;
    m_ppAnimaciones = nullptr;
    if (m_pAspectos) {
        // The reference to the pointer lets the loop walk the fixed array in place; ids without a
        // list hold null, which delete[] accepts.
        for (int32_t*& lista : m_pAspectos->validos)
            delete[] lista;
        delete[] m_pAspectos->traducciones;
        delete m_pAspectos;
        m_pAspectos = nullptr;
    }
    // The resource came from the model source and is merely forgotten here, not deleted.
    m_pRecurso = nullptr;
}

// Options go first because the definitions are created with this figure as argument, and by then
// its resource and its console-error flag have to be in place. Each item holds a list under
// "SECUENCIAS" or, failing that, under "SECUENCIAS_MACRO" together with a macro name. A definition
// without its "SEC" key stops the reading of all the lists that remain.
void CDescripcionFigura::LoadSecuencias(CNodoEtiqueta* raiz, const char* aspecto) {
    LoadOpciones(raiz, aspecto);
    CNodoEtiqueta* listas = raiz->GetHijo("LISTADELISTASDESECUENCIAS");
    const int32_t n = listas ? listas->GetNumItems() : 0;
    bool error = false;
    for (int32_t i = 0; i < n && !error; ++i) {
        CNodoEtiqueta* item = listas->GetItem(i);
        if (!item) continue;
        // Declared inside the loop so that a macro name does not carry over to the next item;
        // plain lists pass an empty one.
        char macro[32] = "";
        CNodoEtiqueta* lista = item->GetHijo("SECUENCIAS");
        if (!lista) {
            lista = item->GetHijo("SECUENCIAS_MACRO");
            item->GetCadena("NOMBRE_MACRO", macro, sizeof macro, "");
        }
        const int32_t m = lista ? lista->GetNumItems() : 0;
        for (int32_t k = 0; k < m && !error; ++k)
            if (CNodoEtiqueta* definicion = lista->GetItem(k)) error = !LoadSecuencia(definicion, macro);
    }
}

// Returns false just for a definition without a "SEC" name; a name outside the catalogue is
// skipped and counts as success.
bool CDescripcionFigura::LoadSecuencia(CNodoEtiqueta* definicion, const char* macro) {
    char sec[32];
    if (!LeeTexto(definicion, "SEC", sec, sizeof sec)) return false;
    const int32_t indice = IndexOfAnimacion(sec);
    // The first definition of an animation wins. If two entries both give index 12, the second
    // finds slot 12 taken and is ignored, unless creating the first one gave null.
    if (indice < 0 || m_ppAnimaciones[indice]) return true;
    if (IFuenteModelos* fuente = GetFuenteModelos())
        m_ppAnimaciones[indice] = fuente->CreaDefinicion(this, definicion, macro, m_bSinErroresConsola != 0);
    return true;
}

// Works in stages that share one result: names, then resource, then everything that needs the
// resource to turn names into indices. A failed stage skips the later ones, except for the
// aspects, which are read in any case.
int32_t CDescripcionFigura::LoadOpciones(CNodoEtiqueta* raiz, const char* aspecto) {
    char figraf[MAX_NOMBRE + 1] = "", filtro[MAX_NOMBRE + 1] = "";
    int32_t resultado = 0;
    bool environment = false;
    if (!LeeTexto(raiz, "FIGRAF", figraf, sizeof figraf))
        resultado = 1;
    else if (!LeeTexto(raiz, "FILTRO", filtro, sizeof filtro))
        resultado = 1;
    else {
        m_bSombreadoEdificios = LeeFlag(raiz, "SOMBREADO_EDIFICIOS");
        environment = LeeFlag(raiz, "ENVIRONMENT");
    }
    // Both texts are copied even after a failure, so the getters show whatever was read up to that
    // point.
    m_pFiltro = Duplica(filtro);
    m_pFigraf = Duplica(figraf);
    if (!m_pFiltro || !m_pFigraf) resultado = 1;
    if (resultado == 0) {
        m_bSinErroresConsola = LeeFlag(raiz, "NOVISUALIZARERRORESENCONSOLA");
        IFuenteModelos* fuente = GetFuenteModelos();
        m_pRecurso = fuente ? fuente->GetRecurso(figraf, environment) : nullptr;
        if (!m_pRecurso) {
            plat::Traza("Figura %s: sin modelo \"%s\"", GetFichero(), figraf);
            resultado = 1;
        }
    }
    if (resultado == 0) {
        // Without the "NODOSPORDEFECTO" list the last argument sets all 64 bits, so every node the
        // mask can hold counts as a default one.
        LoadMascaraNodos(raiz, "NODOSPORDEFECTO", m_nodosPorDefecto, true);
        struct {
            const char* clave;
            const char* defecto;
            int32_t* nodo;
        } const marcados[] = {{"NODOCABEZA", "Bip01 Head", &m_nodoCabeza},
                              {"NODOPECHO", "Bip01 Spine1", &m_nodoPecho},
                              {"NODOPUNTASOPLETE", "Soplete", &m_nodoSoplete},
                              {"NODOPUNTALANZALLAMAS", "Lanzallamas", &m_nodoLanzallamas},
                              {"NODOPUNTABAZOOCA", "bazooka", &m_nodoBazooka}};
        char nombre[MAX_NODO + 1];
        for (const auto& m : marcados)
            if (LeeTexto(raiz, m.clave, nombre, sizeof nombre) && nombre[0]) *m.nodo = FindHueso(nombre);
        // The second pass catches both a key that is absent and a key whose bone the model lacks,
        // since each leaves -1. A "NODOCABEZA" naming an unknown bone thus falls back to "Bip01
        // Head", and stays at -1 if that is missing too.
        for (const auto& m : marcados)
            if (*m.nodo == -1) *m.nodo = FindHueso(m.defecto);

        CNodoEtiqueta* juntas = raiz->GetHijo("JOINTFLAGS");
        const int32_t n = juntas ? juntas->GetNumItems() : 0;
        if (n > 0) {
            m_pFlags = new (std::nothrow) CFlagArticulacion[size_t(n)];
            // The count is set after the array exists; if the allocation fails it stays 0 and the
            // loop below does not run.
            if (m_pFlags) m_numFlags = n;
        }
        for (int32_t i = 0; i < m_numFlags; ++i) {
            CNodoEtiqueta* e = juntas->GetItem(i);
            // After the first joint without a name the remaining entries are passed over and keep
            // their defaults, node -1 and no flags. A null item ends up here too, because LeeTexto
            // gives false for it.
            if (resultado != 0 || !LeeTexto(e, "JOINT", nombre, sizeof nombre)) {
                resultado = 1;
                continue;
            }
            m_pFlags[i].nodo = FindHueso(nombre);
            CNodoEtiqueta* flags = e->GetHijo("FLAGS");
            const int32_t nf = flags ? flags->GetNumItems() : 0;
            if (m_pFlags[i].nodo == -1) continue;
            for (int32_t k = 0; k < nf; ++k) {
                CNodoEtiqueta* f = flags->GetItem(k);
                const char* texto = f ? f->ToCadenaPtr() : nullptr;
                if (texto && strcasecmp(texto, "AUTOORIENTABLE") == 0) m_pFlags[i].flags |= 1;
            }
        }
        if (resultado == 0) {
            if (LeeTexto(raiz, "MAT_CADENA_IZ", nombre, sizeof nombre)) m_matCadenaIz = FindMaterial(nombre);
            if (LeeTexto(raiz, "MAT_CADENA_DER", nombre, sizeof nombre))
                m_matCadenaDer = FindMaterial(nombre);
            m_bSiempreZBuffer = LeeFlag(raiz, "SIEMPRE_USA_Z_BUFFER");
        }
    }
    if (CNodoEtiqueta* aspectos = raiz->GetHijo("ASPECTOS")) LoadAspectos(aspectos, aspecto);
    return resultado;
}

// Builds one row of material indices for each aspect that has a "GEOMETRIA" key, all in a single
// block. With 3 aspects and 5 materials the block has 15 entries and the rows start at 0, 5 and
// 10. An entry says which material takes the place of the one at that position.
int32_t CDescripcionFigura::LoadAspectos(CNodoEtiqueta* lista, const char* aspecto) {
    const int32_t n = lista->GetNumItems();
    if (n <= 0) return 1;
    auto* tabla = new (std::nothrow) CRegistroAspectos;
    if (!tabla) return 1;
    for (int32_t i = 0; i < NUM_ASPECTOS; ++i) {
        // -1 marks an id without row or geometry, the value that TieneAspecto and GetFilaAspecto
        // test for. It cannot be 0, since the first row really starts at 0.
        tabla->inicioFila[i] = tabla->geometria[i] = -1;
        tabla->numValidos[i] = 0;
        tabla->validos[i] = nullptr;
    }
    // The row length is the model's material count; without a resource it is 0, no block is
    // allocated and the aspects keep just their lists of valid predecessors.
    tabla->longitudFila = GetNumMateriales();
    tabla->numAspectos = n;
    if (tabla->longitudFila > 0) {
        tabla->traducciones = new (std::nothrow) int32_t[size_t(n) * size_t(tabla->longitudFila)];
        if (!tabla->traducciones) {
            delete tabla;
            return 1;
        }
    }
    // From here on FreeDatos owns the table, so nothing below has to release it when an allocation
    // fails.
    m_pAspectos = tabla;
    const int32_t pedido = aspecto ? GetAspectoPorNombre(aspecto) : -1;
    int32_t fila = 0;
    for (int32_t i = 0; i < n; ++i) {
        CNodoEtiqueta* e = lista->GetItem(i);
        if (!e) continue;
        char nombre[32];
        e->GetCadena("NOMBRE", nombre, sizeof nombre, "");
        const int32_t id = GetAspectoPorNombre(nombre);
        if (id != 0 && e->GetHijo("GEOMETRIA")) {
            char geometria[MAX_NOMBRE + 1];
            e->GetCadena("GEOMETRIA", geometria, sizeof geometria, "");
            if (geometria[0]) tabla->geometria[id] = FindGeometria(geometria);
            int32_t* entradas = tabla->traducciones ? tabla->traducciones + fila : nullptr;
            // The row starts as the identity, so materials that no pair mentions stay as they are.
            // With 4 materials and one pair from 1 to 3, the row becomes 0, 3, 2, 3.
            for (int32_t m = 0; entradas && m < tabla->longitudFila; ++m)
                entradas[m] = m;
            if (CNodoEtiqueta* pares = e->GetHijo("TRADUCCIONES")) {
                if (id == pedido) m_bAspectoTraducido = 1;
                for (int32_t k = 0; entradas && k < pares->GetNumItems(); ++k) {
                    CNodoEtiqueta* par = pares->GetItem(k);
                    CNodoEtiqueta* de = par ? par->GetItem(0) : nullptr;
                    CNodoEtiqueta* a = par ? par->GetItem(1) : nullptr;
                    const int32_t m1 = de ? FindMaterial(de->ToCadenaPtr()) : -1;
                    const int32_t m2 = a ? FindMaterial(a->ToCadenaPtr()) : -1;
                    // Both indices come from the resource's own list, so they fall inside the row.
                    if (m1 >= 0 && m2 >= 0 && m1 < tabla->longitudFila) entradas[m1] = m2;
                }
                // Recorded just for aspects with a "TRADUCCIONES" list; the others keep -1 and
                // GetFilaAspecto gives null for them, even though their identity row was filled.
                if (entradas) tabla->inicioFila[id] = fila;
            }
            // Advances once per aspect with geometry, so after n items it is at most n rows and
            // each row written lies inside the block.
            fila += tabla->longitudFila;
        }
        CNodoEtiqueta* validos = e->GetHijo("VALIDO_CON_ASPECTO_ANTERIOR");
        const int32_t nv = validos ? validos->GetNumItems() : 0;
        if (nv > 0) {
            auto* ids = new (std::nothrow) int32_t[size_t(nv)];
            // Without memory this one list is dropped; the aspect keeps its row and geometry, and
            // the loop goes on with the next.
            if (!ids) continue;
            for (int32_t k = 0; k < nv; ++k) {
                char otro[MAX_NODO + 1] = "";
                if (CNodoEtiqueta* v = validos->GetItem(k)) v->ToCadena(otro, sizeof otro);
                ids[k] = GetAspectoPorNombre(otro);
            }
            // A name listed twice for the same id keeps the last list.
            delete[] tabla->validos[id];
            tabla->validos[id] = ids;
            tabla->numValidos[id] = nv;
        }
    }
    return 0;
}

const CDatosDefinicion* CDescripcionFigura::GetAnimacion(int32_t indice) const {
    // The unsigned comparison covers both ends: -1 turns into 4294967295 and fails the same test
    // as an index past the catalogue.
    if (!m_ppAnimaciones || uint32_t(indice) >= uint32_t(NUM_ANIMACIONES)) return nullptr;
    return m_ppAnimaciones[indice];
}

int32_t CDescripcionFigura::GetPrimeraAnimacion() const {
    for (int32_t i = 0; m_ppAnimaciones && i < NUM_ANIMACIONES; ++i)
        if (m_ppAnimaciones[i]) return i;
    return -1;
}

int32_t CDescripcionFigura::GetMarcaTiempo(int32_t indice, const char* marca) const {
    const CDatosDefinicion* d = GetAnimacion(indice);
    return d ? GetMarcaTiempoDefinicion(d, marca) : -1;
}

int32_t GetMarcaTiempoDefinicion(const CDatosDefinicion* d, const char* marca) {
    if (!d || d->marcas.empty()) return -1;
    if (!marca) return d->marcas[0].frame;
    for (const auto& m : d->marcas)
        if (strcasecmp(m.nombre, marca) == 0) return m.frame;
    return -1;
}

int32_t CDescripcionFigura::FindHueso(const char* nombre) const {
    return m_pRecurso && nombre ? m_pRecurso->FindNodo(nombre) : -1;
}
int32_t CDescripcionFigura::FindGeometria(const char* nombre) const {
    return m_pRecurso && nombre ? m_pRecurso->FindGeometria(nombre) : -1;
}
int32_t CDescripcionFigura::FindMaterial(const char* nombre) const {
    return m_pRecurso && nombre ? m_pRecurso->FindMaterial(nombre) : -1;
}
int32_t CDescripcionFigura::GetNumMateriales() const {
    return m_pRecurso ? m_pRecurso->GetNumMateriales() : 0;
}
int32_t CDescripcionFigura::FindAnimacionABI(const char* nombre) const {
    return m_pRecurso && nombre ? m_pRecurso->FindAnimacion(nombre) : -1;
}

int32_t CDescripcionFigura::LoadMascaraNodos(CNodoEtiqueta* nodo, const char* clave, uint32_t* mascara,
                                             bool todos) const {
    mascara[0] = mascara[1] = 0;
    CNodoEtiqueta* lista = nodo ? nodo->GetHijo(clave) : nullptr;
    if (!lista) {
        if (todos) mascara[0] = mascara[1] = 0xffffffffu;
        return 0;
    }
    for (int32_t i = 0; i < lista->GetNumItems(); ++i) {
        CNodoEtiqueta* item = lista->GetItem(i);
        const int32_t n = item ? FindHueso(item->ToCadenaPtr()) : -1;
        // The mask holds 64 nodes; a node past them has no bit and is left out.
        if (n >= 0 && n < 64) mascara[n / 32] |= 1u << (n % 32);
    }
    return 0;
}

// The choice is kept in the figure, not in an instance, so everyone who shares the figure sees it.
// Without an aspect table the id is stored and the geometry stays as it was.
int32_t CDescripcionFigura::SetAspecto(const char* aspecto) {
    const int32_t id = GetAspectoPorNombre(aspecto);
    m_aspecto = id;
    if (m_pAspectos) m_geometria = m_pAspectos->geometria[id];
    return id;
}

// Either a material row or a geometry is enough; an aspect that merely lists its valid
// predecessors does not count.
bool CDescripcionFigura::TieneAspecto(int32_t id) const {
    if (!m_pAspectos || id < 0 || id >= NUM_ASPECTOS) return false;
    return m_pAspectos->inicioFila[id] != -1 || m_pAspectos->geometria[id] != -1;
}

// Null means that the materials are used unchanged. The pointer goes into the figure's own block,
// with GetNumMateriales entries as counted at load time, and dies with FreeDatos.
const int32_t* CDescripcionFigura::GetFilaAspecto(int32_t id) const {
    if (!m_pAspectos || id < 0 || id >= NUM_ASPECTOS || m_pAspectos->inicioFila[id] < 0 ||
        !m_pAspectos->traducciones)
        return nullptr;
    return m_pAspectos->traducciones + m_pAspectos->inicioFila[id];
}

// The caller receives a new instance and has to delete it; when Init reports a failure the
// half-made one is deleted here and null comes back.
CInstanciaGrafica* CDescripcionFigura::CreateInstancia(uint8_t sombra) {
    auto* instancia = new (std::nothrow) CInstanciaGrafica;
    if (!instancia) return nullptr;
    if (instancia->Init(this, GetFiltro(), sombra) != 0) {
        delete instancia;
        return nullptr;
    }
    PreparaInstancia(instancia);
    return instancia;
}

// Carries the looping and chaining of the definitions over to the model's own animations. The
// marks go on the resource, not on the instance. An instance without model is left alone, so
// SerializeInstancia can call this for whatever it has read.
void CDescripcionFigura::PreparaInstancia(CInstanciaGrafica* instancia) {
    IInstanciaModelo* modelo = instancia ? instancia->GetInstanciaModelo() : nullptr;
    if (!modelo || !m_ppAnimaciones) return;
    IRecursoFigura* recurso = modelo->GetRecurso();
    const int32_t numABI = recurso->GetNumAnimaciones();
    for (int32_t i = 0; i < NUM_ANIMACIONES; ++i) {
        const CDatosDefinicion* d = m_ppAnimaciones[i];
        // Definitions with no animation in the model, or with a number past the model's count, are
        // passed over; the chained animation below gets the same range check.
        if (!d || d->animacionABI < 0 || d->animacionABI >= numABI) continue;
        if (d->flags & DEF_CICLICA) recurso->SetCiclica(d->animacionABI);
        if (d->encadenaCon >= 0 && d->encadenaCon < numABI)
            recurso->SetEncadenada(d->animacionABI, d->encadenaCon);
    }
}
