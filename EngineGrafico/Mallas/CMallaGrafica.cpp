// Loading a mesh into the shared material list and its data.
#include "EngineGrafico/Mallas/CMallaGrafica.h"

#include <cstring>
#include <new>

#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/LittleEndian.h"

namespace {
// Brings a mesh into memory in two passes over one stream. CLectorMalla borrows the stream and the
// mesh in Init, and its Read fills the material records, the table of indices into the shared list
// and the data object. LoadMateriales then fills palettes and pixels and loads the sub-meshes.
// Material uses are counted because meshes share one list, and SueltaMateriales gives them back.
// The counter below tells Free when the last data object has gone and the shared list can be
// emptied.
uint32_t s_datosVivos = 0;
constexpr uint32_t kCapacidadCompartida = 2048;
} // namespace

uint32_t GetNumDatosMallaVivos() {
    return s_datosVivos;
}

CMallaGrafica::CMallaGrafica()
    : m_flags(0), m_offsetPantalla{0, 0, 0}, m_reposoRaiz{0, 0, 0}, m_posicionRaiz{0, 0, 0},
      m_materiales(nullptr), m_numRegistros(0), m_curvas(nullptr) {}

// Takes ownership of datos; null just drops the old object. The live count moves with the pointer,
// so m_datos must not change without it. The shared list is left alone here even when the count
// reaches zero.
void CMallaGrafica::SetDatos(CDatosMalla* datos) {
    if (m_datos) {
        m_datos.reset();
        --s_datosVivos;
    }
    m_datos.reset(datos);
    if (datos) ++s_datosVivos;
}

// Stops at m_numContados, so a load that ended halfway gives back no use beyond the point it
// reached. Zeroing the count makes a second call do nothing.
void CMallaGrafica::SueltaMateriales() {
    if (m_materiales)
        for (uint32_t i = 0; i < m_numContados && i < m_tablaMateriales.size(); ++i)
            m_materiales->ReleaseMaterial(m_tablaMateriales[i]);
    m_numContados = 0;
}

// The uses go back first, while the table and the list pointer still exist. A list that is not the
// shared one is freed with the mesh; the shared one waits for the last data object.
void CMallaGrafica::Free() {
    SueltaMateriales();
    if (m_materiales && m_materiales != &GetMaterialesCompartidos()) m_materiales->Free();
    if (m_datos) {
        m_datos.reset();
        if (--s_datosVivos == 0) GetMaterialesCompartidos().Free();
    }
    m_materiales = nullptr;
    m_tablaMateriales.clear();
    m_registros.clear();
    m_numRegistros = 0;
}

const CSubMalla* CMallaGrafica::SubMallaCargada(int32_t s) const {
    if (!m_datos || s < 0 || uint32_t(s) >= m_datos->GetNumSubMallas()) return nullptr;
    const CSubMalla& sub = m_datos->GetSubMalla(uint32_t(s));
    return sub.IsCargada() ? &sub : nullptr;
}

// Keeps the pointers without owning them. The curves are handed on to the mesh, so they must live
// until LoadMateriales has run, not just until Read returns.
int32_t CLectorMalla::Init(CFichero* fichero, CMallaGrafica* malla, const CCurvasColor* curvas, float escala,
                           bool normales) {
    if (!fichero) return MALLA_SIN_FICHERO;
    if (!malla) return MALLA_SIN_MALLA;
    m_fichero = fichero;
    m_malla = malla;
    m_curvas = curvas;
    m_escala = escala;
    m_normales = normales;
    return MALLA_OK;
}

int32_t CLectorMalla::Read(const uint8_t* cabecera) {
    if (!m_fichero) return MALLA_SIN_FICHERO;
    if (!m_malla) return MALLA_SIN_MALLA;
    CMallaGrafica& m = *m_malla;
    // Must come before the table is replaced, since the counted uses are found through the old
    // indices.
    m.SueltaMateriales();
    m.SetDatos(new (std::nothrow) CDatosMalla());
    if (!m.m_datos) return MALLA_SIN_MEMORIA;
    const uint32_t flags = le::Load16(cabecera + 8);
    const uint32_t numRegistros = le::Load16(cabecera + 14);
    const uint32_t tamRegistro = (flags & MALLA_MATERIAL_CORTO) ? TAM_MATERIAL_CORTO : TAM_MATERIAL_LARGO;
    m.m_numRegistros = numRegistros;
    m.m_registros.assign(size_t(numRegistros) * tamRegistro, 0);
    if (numRegistros &&
        m_fichero->Read(m.m_registros.data(), uint32_t(m.m_registros.size())) != m.m_registros.size()) {
        plat::Traza("Mesh: short read of %u material records", numRegistros);
        m.SetDatos(nullptr);
        return MALLA_ERROR_LECTURA;
    }
    CGestorMateriales& lista = GetMaterialesCompartidos();
    if (!lista.IsInicializado() && lista.Init(kCapacidadCompartida) != 0) {
        m.SetDatos(nullptr);
        return MALLA_SIN_MEMORIA;
    }
    m.m_materiales = &lista;
    m.m_curvas = m_curvas;
    m.m_tablaMateriales.assign(numRegistros, -1);
    for (uint32_t i = 0; i < numRegistros; ++i) {
        const uint8_t* r = m.m_registros.data() + size_t(i) * tamRegistro;
        char nombre[LONGITUD_NOMBRE_MATERIAL + 1];
        const bool corto = (flags & MALLA_MATERIAL_CORTO) != 0;
        // The long record holds its palette before the name, hence the two sets of offsets: name
        // at 772 and key at 804, against 6 and 38 in the short one.
        CopiaNombre(nombre, r + (corto ? 6 : 772), LONGITUD_NOMBRE_MATERIAL);
        const uint32_t clave = le::Load32(r + (corto ? 38 : 804));
        const uint32_t ancho = le::Load16(r), alto = le::Load16(r + 2);
        // Header flags 0x10 and 0x20 become 0x40 and 0x80. A negative result stays in the table
        // and does not fail the load.
        m.m_tablaMateriales[i] = lista.AddMaterial(ancho, alto, clave, true, (flags & 0x30) << 2, nombre);
        if (m.m_tablaMateriales[i] < 0)
            plat::Traza("Mesh: material %s (%u x %u) refused: its faces are not drawn", nombre, ancho, alto);
    }
    const int32_t r = m.m_datos->Load(cabecera, m_fichero, m_escala, m_normales);
    if (r != MALLA_OK) {
        m.SetDatos(nullptr);
        return r;
    }
    m.m_flags = flags;
    memcpy(m.m_reposoRaiz, m.m_datos->GetNodo(0).reposo, sizeof(m.m_reposoRaiz));
    return MALLA_OK;
}

// Run once after a successful Read: a second run would count the uses again, while only one per
// record is given back.
int32_t CMallaGrafica::LoadMateriales(const uint8_t*, CFichero* fichero) {
    if (!m_datos || !m_materiales) return MALLA_SIN_MALLA;
    if (!fichero) return MALLA_SIN_FICHERO;
    const bool corto = (m_flags & MALLA_MATERIAL_CORTO) != 0;
    const uint32_t tamRegistro = corto ? TAM_MATERIAL_CORTO : TAM_MATERIAL_LARGO;
    for (uint32_t i = 0; i < m_numRegistros; ++i) {
        CMaterial* mat = m_materiales->GetMaterial(m_tablaMateriales[i]);
        if (!mat) continue;
        // Only a material without users is filled; later users find it ready and are just counted.
        if (mat->usuarios == 0) {
            // A slot given back by a model that went and taken again has pixels already.
            const bool dado = mat->pixels != nullptr;
            const int32_t igual = dado ? -1 : m_materiales->FindMaterialIgual(*mat);
            if (dado && mat->propietario >= 0) {
                // It still shares its owner's, which never leaves the list.
            } else if (igual >= 0) {
                m_materiales->ShareMaterial(m_tablaMateriales[i], igual);
            } else if (!corto) {
                // A short record has neither palette nor pixels: only a matching loaded material fills it.
                const uint8_t* r = m_registros.data() + size_t(i) * tamRegistro;
                // The 768 palette bytes run from offset 4 up to the name at 772. They must be in
                // place before the ramps are built from them.
                memcpy(mat->paleta->GetColores(), r + 4, 768);
                if (m_curvas) {
                    mat->paleta->SetNumRampas(4);
                    for (uint32_t k = 0; k < 4; ++k)
                        mat->paleta->BuildRampaTransformada(g_FormatoRGB565, k == 0 ? 1.0f : 1.2f,
                                                            m_curvas[k], k, 0, -1);
                } else {
                    m_materiales->BuildRampas(*mat);
                }
                if (!m_materiales->LoadMaterial(fichero, le::LoadI32(r + 808), m_tablaMateriales[i])) {
                    plat::Traza("Mesh: material %u has no pixels at offset %u", i, le::Load32(r + 808));
                    return MALLA_ERROR_LECTURA;
                }
            }
        }
        // Counted per record, so two records that name the same material add two uses, matching
        // the release loop.
        ++mat->usuarios;
        // Updated at each counted record: if record 3 fails after 0 to 2 were counted, this stays
        // at 3 and Free returns just those.
        m_numContados = i + 1;
    }
    for (uint32_t s = 0; s < m_datos->GetNumSubMallas(); ++s) {
        const int32_t r =
            m_datos->LoadSubMalla(s, m_tablaMateriales.data(), m_numRegistros, m_materiales, fichero);
        if (r != MALLA_OK) return r;
    }
    return MALLA_OK;
}
