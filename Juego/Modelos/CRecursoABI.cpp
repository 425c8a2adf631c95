// Loading a model file: the placeholder stands in for a missing file or an unknown version; the mesh
// and track readers of the graphics library check every count and offset against the file.
#include "Juego/Modelos/CRecursoABI.h"

#include <cstring>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

// Compared as four raw characters without a terminator, so only an exact "1011" passes; a header
// holding "1012" counts as an unknown version.
constexpr char VERSION_ABI[4] = {'1', '0', '1', '1'};

// Owns at most one open file and closes it when the scope ends, so each early return in Load
// releases its handle.
struct FicheroAbierto {
    CFichero* f = nullptr;
    ~FicheroAbierto() { Cierra(); }
    void Cierra() {
        // Clearing f afterwards makes a second Cierra, or the destructor after it, do nothing.
        if (f && g_pGestorFicheros) g_pGestorFicheros->Close(f);
        f = nullptr;
    }
    // Closes whatever is held before opening, which lets Load reuse the same object for the
    // placeholder without leaking the first file. With no file manager it fails just as for a
    // missing file.
    bool Abre(const char* ruta) {
        Cierra();
        f = g_pGestorFicheros ? g_pGestorFicheros->Open(ruta, 0) : nullptr;
        return f != nullptr;
    }
};

// 0 header read and version known, 1 short header, 2 unknown version.
int32_t LeeCabecera(CFichero* f, uint8_t* cabecera) {
    // A file shorter than the header ends here, before bytes that were not read could be compared.
    if (f->Read(cabecera, TAM_CABECERA_ABI) != TAM_CABECERA_ABI) return 1;
    return memcmp(cabecera + 4, VERSION_ABI, 4) == 0 ? 0 : 2;
}

} // namespace

// Load calls this both before replacing a loaded model and after a failed read, so it has to cope
// with a half-filled model and leave the counts at zero.
void CRecursoABI::Free() {
    m_lista.SetNumAnimaciones(0);
    m_modelo.Free();
    m_nombre.clear();
    m_numAnimaciones = 0;
    m_bCargado = 0;
}

// The sign is tested before the unsigned cast, so the -1 of an unknown animation yields null
// instead of a huge index.
const CAnimacionMalla* CRecursoABI::GetTrack(int32_t indice) const {
    if (indice < 0 || uint32_t(indice) >= m_modelo.animaciones.size()) return nullptr;
    return &m_modelo.animaciones[size_t(indice)].pistas;
}

// Settles which file to read, checks its header, then hands the file to the graphics library and
// copies the animation data into the list. A null path fails after the previous model has already
// been freed.
int32_t CRecursoABI::Load(const char* ruta, int32_t opcionMalla) {
    if (m_bCargado) Free();
    if (!ruta) return 1;
    FicheroAbierto fichero;
    m_nombre = ruta;
    if (!fichero.Abre(ruta)) {
        plat::Traza("Modelo: %s no se abre; se usa %s", ruta, RUTA_MODELO_SUSTITUTO);
        m_nombre = RUTA_MODELO_SUSTITUTO;
        if (!fichero.Abre(RUTA_MODELO_SUSTITUTO)) {
            plat::Traza("Modelo: tampoco se abre %s", RUTA_MODELO_SUSTITUTO);
            m_nombre.clear();
            return 1;
        }
    }
    uint8_t cabecera[TAM_CABECERA_ABI];
    int32_t r = LeeCabecera(fichero.f, cabecera);
    // Only an unknown version falls back here; a short header (r == 1) fails outright. The name
    // test keeps a placeholder of unknown version from being replaced by itself.
    if (r == 2 && m_nombre != RUTA_MODELO_SUSTITUTO) {
        plat::Traza("Modelo: %s tiene una version desconocida; se usa %s", m_nombre.c_str(),
                    RUTA_MODELO_SUSTITUTO);
        m_nombre = RUTA_MODELO_SUSTITUTO;
        if (!fichero.Abre(RUTA_MODELO_SUSTITUTO) && !fichero.Abre(RUTA_MODELO_SUSTITUTO))
            r = 1;
        else
            r = LeeCabecera(fichero.f, cabecera);
    }
    if (r != 0) {
        plat::Traza("Modelo: %s: cabecera %s", m_nombre.c_str(), r == 1 ? "corta" : "de version desconocida");
        m_nombre.clear();
        return 1;
    }
    // The graphics library reads the whole file again from its start, header included.
    if ((fichero.f->Seek(0, SEEK_DESDE_INICIO), fichero.f->Tell() != 0) ||
        m_modelo.Load(fichero.f, nullptr, opcionMalla != 0) != 0) {
        plat::Traza("Modelo: %s esta mal formado; no se carga", m_nombre.c_str());
        Free();
        return 1;
    }
    m_numAnimaciones = uint16_t(m_modelo.animaciones.size());
    // The list is sized first and then filled by index, so entry i of the list and track i of the
    // model are the same animation.
    m_lista.SetNumAnimaciones(m_numAnimaciones);
    for (uint32_t i = 0; i < m_numAnimaciones; ++i) {
        const CAnimacionABI& a = m_modelo.animaciones[i];
        m_lista.SetAnimacion(i, a.nombre, a.numFrames, a.flags, a.valores);
    }
    // Set last, because the mesh, node and material queries answer "nothing" until this flag is
    // up.
    m_bCargado = 1;
    return 0;
}

// Answers -1 for a null name, an unloaded model or one without mesh data, the same value that
// marks an absent bone elsewhere.
int32_t CRecursoABI::FindNodo(const char* nombre) const {
    return nombre && m_bCargado && m_modelo.malla.GetDatos() ? m_modelo.malla.GetDatos()->FindNodo(nombre)
                                                             : -1;
}

int32_t CRecursoABI::FindGeometria(const char* nombre) const {
    return nombre && m_bCargado && m_modelo.malla.GetDatos() ? m_modelo.malla.GetDatos()->FindMalla(nombre)
                                                             : -1;
}

// Works in two steps: the material manager turns the name into its own index, then the file's
// table is searched for that index. If the manager answers 7 and the table holds {3, 7}, the
// result is 1.
int32_t CRecursoABI::FindMaterial(const char* nombre) const {
    CGestorMateriales* m = m_bCargado ? m_modelo.malla.GetMateriales() : nullptr;
    if (!nombre || !m) return -1;
    const int32_t enLista = m->FindMaterial(nombre);
    const auto& tabla = m_modelo.malla.GetTablaMateriales();
    // Testing enLista in the loop condition keeps a negative "not found" from matching a negative
    // table entry; with repeated entries the first one wins.
    for (size_t i = 0; enLista >= 0 && i < tabla.size(); ++i)
        if (tabla[i] == enLista) return int32_t(i);
    return -1;
}

int32_t CRecursoABI::GetNumMateriales() const {
    return m_bCargado ? int32_t(m_modelo.malla.GetTablaMateriales().size()) : 0;
}

// On failure xyz is left untouched, so a caller must look at the result before using it.
bool CRecursoABI::GetReposoNodo(int32_t nodo, float* xyz) const {
    const CDatosMalla* d = m_bCargado ? m_modelo.malla.GetDatos() : nullptr;
    if (!d || !xyz || nodo < 0 || uint32_t(nodo) >= d->GetNumNodos()) return false;
    for (int k = 0; k < 3; k++)
        xyz[k] = d->GetNodo(uint32_t(nodo)).reposo[k];
    return true;
}

int32_t CRecursoABI::GetNumNodos() const {
    return m_bCargado && m_modelo.malla.GetDatos() ? int32_t(m_modelo.malla.GetDatos()->GetNumNodos()) : 0;
}
