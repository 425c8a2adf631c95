// The camera object lists of a scenario's object file.
#include "EngineGrafico/Escenario/CListasObjetosCamara.h"

#include "EngineGrafico/Escenario/LecturaFichero.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>

namespace {

// Loads the point objects of an object file and keeps, for each camera, a working list of objects
// beside the list the file gave. m_puntos and m_segundos own the objects, and both sets of lists
// hold raw pointers into them. Load either fills everything or leaves the container empty.
// Afterwards Add, Remove and VaciaMarcados touch only the working lists, and RestauraFichero uses
// m_defecto to put missing entries back.
constexpr uint32_t TAM_PUNTO = 32;

} // namespace

int32_t CListasObjetosCamara::Load(CFichero* fichero) {
    Free();
    CLecturaFichero f;
    f.Usa(fichero);
    uint8_t cab[8 + 32];
    if (!fichero || !f.Lee(0, cab, 8) || memcmp(cab, "FDES", 4) != 0 || memcmp(cab + 4, "0100", 4) != 0)
        return ERR_FICHERO;
    if (!f.Lee(8, cab + 8, 32)) return ERR_CABECERA_CORTA;
    uint32_t h[8];
    for (int i = 0; i < 8; i++)
        h[i] = le::Load32(cab + 8 + 4 * i);
    // Word 0 is the file offset of the points and word 2 that of the lists; words 5 and 6 count
    // lists and points.
    const uint32_t numPuntos = h[6], numListas = h[5];
    // Every count is held to what the file could hold before anything is allocated.
    if (!f.Cabe(h[0], 0) || !f.Cabe(h[2], 0)) return ERR_SEEK;
    if (!f.Cabe(h[0], uint64_t(numPuntos) * TAM_PUNTO)) return ERR_PUNTOS;
    // A list needs at least its 4-byte count, so a 100-byte file can hold no more than 25 lists.
    if (uint64_t(numListas) * 4 > f.GetTam()) return ERR_LISTAS;
    std::vector<uint8_t> bloque;
    if (!f.Lee(h[0], bloque, numPuntos * TAM_PUNTO)) return ERR_PUNTOS;
    m_puntos.reserve(numPuntos);
    for (uint32_t i = 0; i < numPuntos; i++) {
        const uint8_t* p = bloque.data() + size_t(i) * TAM_PUNTO;
        auto o = std::make_unique<CObjetoPunto>();
        o->x = le::LoadF32(p + 4);
        o->y = le::LoadF32(p + 8);
        o->z = le::LoadF32(p + 12);
        // These two fields are integers in the file, unlike the three coordinates before them.
        o->a = float(le::LoadI32(p + 16));
        o->b = float(le::LoadI32(p + 20));
        m_puntos.push_back(std::move(o));
    }
    m_camaras.resize(numListas);
    m_defecto.resize(numListas);
    uint64_t pos = h[2];
    for (uint32_t c = 0; c < numListas; c++) {
        uint32_t n;
        if (!f.LeeU32(pos, n) || !f.Cabe(pos + 4, uint64_t(n) * 4) || !f.Lee(pos + 4, bloque, n * 4)) {
            plat::Traza("Object file: camera list %u runs past the file", c);
            Free();
            return ERR_LISTAS;
        }
        // Lists lie back to back: one with 3 indices moves pos on by 16 bytes.
        pos += 4 + uint64_t(n) * 4;
        for (uint32_t k = 0; k < n; k++) {
            const uint32_t indice = le::Load32(bloque.data() + 4 * k);
            // Free emptied m_segundos at the start, so only indices below numPuntos resolve here.
            CObjetoCamara* o = GetObjeto(indice);
            if (!o) {
                plat::Traza("Object file: camera list %u names object %u of %u", c, indice, numPuntos);
                Free();
                return ERR_LISTAS;
            }
            Add(o, c, 0);
            m_defecto[c].push_back(o);
        }
    }
    m_bFlag = 1;
    return OK;
}

// Drops the lists before the objects they point into. Objects of the second kind go too, so they
// must be added again after each Load.
void CListasObjetosCamara::Free() {
    m_bFlag = 0;
    m_camaras.clear();
    m_defecto.clear();
    for (auto& o : m_puntos)
        o->Free();
    for (auto& o : m_segundos)
        o->Free();
    m_puntos.clear();
    m_segundos.clear();
}

// With 10 points, index 9 is the last point and index 12 is m_segundos[2].
CObjetoCamara* CListasObjetosCamara::GetObjeto(uint32_t indice) const {
    if (indice < m_puntos.size()) return m_puntos[indice].get();
    const uint64_t k = uint64_t(indice) - m_puntos.size();
    return k < m_segundos.size() ? m_segundos[size_t(k)].get() : nullptr;
}

// An object already listed keeps its old mark: one the file listed with 0 stays unmarked when
// added again with 1, so VaciaMarcados leaves it in place.
bool CListasObjetosCamara::Add(CObjetoCamara* objeto, uint32_t camara, uint8_t marca) {
    if (!objeto || camara >= m_camaras.size()) return false;
    auto& lista = m_camaras[camara];
    for (const auto& e : lista)
        if (e.objeto == objeto) return true;
    lista.push_back({objeto, marca});
    return true;
}

bool CListasObjetosCamara::AddIndice(uint32_t indice, uint32_t camara, uint8_t marca) {
    return Add(GetObjeto(indice), camara, marca);
}

// Removing one entry is enough, since Add never lists an object twice for a camera.
bool CListasObjetosCamara::Remove(const CObjetoCamara* objeto, uint32_t camara) {
    if (camara >= m_camaras.size()) return false;
    auto& lista = m_camaras[camara];
    auto it = std::find_if(lista.begin(), lista.end(), [&](const auto& e) { return e.objeto == objeto; });
    if (it == lista.end()) return false;
    lista.erase(it);
    return true;
}

bool CListasObjetosCamara::RemoveIndice(uint32_t indice, uint32_t camara) {
    return Remove(GetObjeto(indice), camara);
}

bool CListasObjetosCamara::VaciaMarcados(uint32_t camara) {
    if (camara >= m_camaras.size()) return false;
    auto& lista = m_camaras[camara];
    std::erase_if(lista, [](const auto& e) { return e.marca != 0; });
    return true;
}

// Restored objects go to the end of the list, so its order may differ from the file's.
void CListasObjetosCamara::RestauraFichero(uint32_t camara) {
    if (camara >= m_defecto.size()) return;
    for (CObjetoCamara* o : m_defecto[camara])
        Add(o, camara, 0);
}
