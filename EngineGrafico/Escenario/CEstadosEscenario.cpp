// Switchable scenery: reading the states of the object file and applying them camera by camera.
#include "EngineGrafico/Escenario/CEstadosEscenario.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Escenario/LecturaFichero.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// An int32 count and its values at pos; false when they are not all in the file.
bool LeeLista(CLecturaFichero& f, uint64_t& pos, std::vector<int32_t>& valores) {
    // The sizes are computed in 64 bits so that a huge count cannot wrap: 0x40000000 values would
    // be 0 bytes in 32 bits. The position moves only on success; a count of 3 at 100 takes 16
    // bytes and leaves it at 116.
    uint32_t n;
    if (!f.LeeU32(pos, n) || !f.Cabe(pos + 4, uint64_t(n) * 4)) return false;
    std::vector<uint8_t> bloque;
    if (!f.Lee(pos + 4, bloque, n * 4)) return false;
    valores.resize(n);
    for (uint32_t i = 0; i < n; i++)
        valores[i] = le::LoadI32(bloque.data() + 4 * i);
    pos += 4 + uint64_t(n) * 4;
    return true;
}

} // namespace

int32_t CEstadosEscenario::Load(CFichero* fichero, CEscenarioGrafico* dueno) {
    Free();
    CLecturaFichero f;
    f.Usa(fichero);
    uint8_t cab[40];
    if (!fichero || !f.Lee(0, cab, 8) || memcmp(cab, "FDES", 4) != 0 || memcmp(cab + 4, "0100", 4) != 0)
        return ERR_FICHERO;
    if (!f.Lee(8, cab + 8, 32)) return ERR_FICHERO;
    // Eight words follow the 8-byte signature, word i at byte 8 + 4 * i. Those used are the
    // offsets of the states (h[1]), the active list (h[3]) and the hidden lists (h[4]), and the
    // counts of cameras (h[5]) and states (h[7]).
    uint32_t h[8];
    for (int i = 0; i < 8; i++)
        h[i] = le::Load32(cab + 8 + 4 * i);
    const uint32_t numCamaras = h[5], numEstados = h[7];
    // Each state takes at least its name and four counts per camera: counts beyond that are refused
    // before anything is allocated.
    if (!f.Cabe(h[1], 0) || !f.Cabe(h[3], 0) || !f.Cabe(h[4], 0)) return ERR_SEEK;
    // Each camera has at least a 4-byte count in the hidden lists, so more cameras than a quarter
    // of the file size cannot be real.
    if (uint64_t(numCamaras) * 4 > f.GetTam()) return ERR_OCULTOS;
    if (!f.Cabe(h[1], uint64_t(numEstados) * (LONG_NOMBRE + uint64_t(numCamaras) * 16))) return ERR_NOMBRE;
    int32_t res = OK;
    uint64_t pos = h[1];
    m_estados.resize(numEstados);
    for (uint32_t e = 0; e < numEstados && res == OK; e++) {
        CEstado& est = m_estados[e];
        if (!f.Lee(pos, est.nombre, LONG_NOMBRE)) {
            res = ERR_NOMBRE;
            break;
        }
        // The file's name field may fill all LONG_NOMBRE bytes, so the terminator is added here.
        est.nombre[LONG_NOMBRE] = 0;
        pos += LONG_NOMBRE;
        est.camaras.resize(numCamaras);
        for (uint32_t c = 0; c < numCamaras; c++) {
            CCambiosCamara& cc = est.camaras[c];
            if (!LeeLista(f, pos, cc.quita) || !LeeLista(f, pos, cc.anade)) {
                res = ERR_OBJETOS;
                // This break leaves only the camera loop; the outer loop stops because res is no
                // longer OK.
                break;
            }
            if (!LeeLista(f, pos, cc.oculta) || !LeeLista(f, pos, cc.muestra)) {
                res = ERR_MASCARAS;
                break;
            }
        }
    }
    // Active states are gathered locally and reach m_activos only once the whole file has proved
    // readable.
    std::vector<int32_t> activos;
    if (res == OK) {
        pos = h[3];
        if (!LeeLista(f, pos, activos)) res = ERR_ACTIVOS;
        for (int32_t a : activos)
            if (a < 0 || uint32_t(a) >= numEstados) res = ERR_ACTIVOS;
    }
    if (res == OK) {
        pos = h[4];
        m_ocultos.resize(numCamaras);
        for (uint32_t c = 0; c < numCamaras && res == OK; c++)
            if (!LeeLista(f, pos, m_ocultos[c])) res = ERR_OCULTOS;
    }
    if (res != OK) {
        plat::Traza("Object file: scenery states unreadable (code %d)", res);
        Free();
        return res;
    }
    m_remapeada.assign(numCamaras, 0);
    // Repeats are dropped, so 2, 0, 2 becomes 2, 0. DesactivaEstado removes a single entry and
    // would otherwise leave the state active.
    for (int32_t a : activos)
        if (std::find(m_activos.begin(), m_activos.end(), a) == m_activos.end()) m_activos.push_back(a);
    // Set last, because the other methods take a null owner to mean that nothing is loaded.
    m_dueno = dueno;
    return OK;
}

void CEstadosEscenario::Free() {
    m_dueno = nullptr;
    m_estados.clear();
    m_ocultos.clear();
    m_remapeada.clear();
    m_activos.clear();
}

// Ignores case and compares at most LONG_NOMBRE characters. If two states share a name, the first
// in the file wins.
int32_t CEstadosEscenario::FindEstado(const char* nombre) const {
    if (!m_dueno || !nombre) return -1;
    for (size_t i = 0; i < m_estados.size(); i++)
        if (strncasecmp(m_estados[i].nombre, nombre, LONG_NOMBRE) == 0) return int32_t(i);
    return -1;
}

// Until the camera is remapped its codes are still the file's entry numbers and cannot address a
// mask. The caller must have checked m_dueno.
bool CEstadosEscenario::CamaraAplicable(int32_t camara) const {
    CCamaraEscenario* c = m_dueno->GetCamara(camara);
    return c && !c->bUltima && (c->estado & CCamaraEscenario::EST_MASCARAS) && IsRemapeada(camara);
}

bool CEstadosEscenario::ActivaEstado(int32_t estado) {
    if (!m_dueno || estado < 0 || estado >= GetNumEstados()) return false;
    if (std::find(m_activos.begin(), m_activos.end(), estado) != m_activos.end()) return true;
    // Recorded before any camera is touched: a camera skipped below picks the state up when
    // ReevaluaCamara runs for it.
    m_activos.push_back(estado);
    if (m_dueno->GetTipo() != CEscenarioGrafico::TIPO_FICHERO) return true;
    for (uint32_t i = 0; i < m_dueno->GetNumCamaras(); i++)
        if (CamaraAplicable(int32_t(i)) && !AplicaEstado(estado, int32_t(i))) return false;
    return true;
}

bool CEstadosEscenario::DesactivaEstado(int32_t estado) {
    if (!m_dueno) return false;
    auto it = std::find(m_activos.begin(), m_activos.end(), estado);
    if (it == m_activos.end()) return true;
    *it = m_activos.back();
    // The last entry fills the gap, which changes the order: 4, 7, 9 without 4 becomes 9, 7. The
    // order counts where active states disagree, as ReevaluaCamara applies them in sequence.
    m_activos.pop_back();
    if (m_dueno->GetTipo() != CEscenarioGrafico::TIPO_FICHERO) return true;
    // A state cannot simply be reversed, since another active one may make the same change. The
    // camera is rebuilt from the file's defaults plus the states that remain.
    bool ok = true;
    for (uint32_t i = 0; i < m_dueno->GetNumCamaras() && ok; i++)
        ok = ReevaluaCamara(int32_t(i));
    return ok;
}

bool CEstadosEscenario::SetVisible(int32_t camara, int32_t codigo, uint8_t visible) {
    CCamaraEscenario* c = m_dueno->GetCamara(camara);
    // A code holds the group in its upper 16 bits and the mask in its lower 16: 0x00020005 is mask
    // 5 of group 2.
    CGrupoMascaras* g = c && codigo >= 0 ? c->GetGrupo(codigo >> 16) : nullptr;
    if (!g) return false;
    CMascaraGrafica* m = g->GetMascara(uint32_t(codigo & 0xFFFF));
    if (m) m->visible = visible;
    // The group's union depends on its masks, so it is computed again after the change.
    g->CalculaUnion();
    return true;
}

bool CEstadosEscenario::AplicaEstado(int32_t estado, int32_t camara) {
    if (!m_dueno || estado < 0 || estado >= GetNumEstados() || camara < 0) return false;
    const CEstado& e = m_estados[size_t(estado)];
    if (size_t(camara) >= e.camaras.size()) return true; // the file says nothing of this camera
    const CCambiosCamara& cc = e.camaras[size_t(camara)];
    CListasObjetosCamara& objetos = m_dueno->GetListasObjetos();
    // Removals run before additions, and hiding before showing, so something named on both sides
    // ends up present or visible.
    for (int32_t o : cc.quita)
        objetos.RemoveIndice(uint32_t(o), uint32_t(camara));
    for (int32_t o : cc.anade)
        objetos.AddIndice(uint32_t(o), uint32_t(camara), 1);
    // A code that named no mask entry was dropped (-1) when the camera was remapped.
    for (int32_t c : cc.oculta)
        if (c >= 0 && !SetVisible(camara, c, 0)) return false;
    for (int32_t c : cc.muestra)
        if (c >= 0 && !SetVisible(camara, c, 1)) return false;
    return true;
}

bool CEstadosEscenario::ReevaluaCamara(int32_t camara) {
    if (!m_dueno) return false;
    if (m_dueno->GetTipo() != CEscenarioGrafico::TIPO_FICHERO) return true;
    CCamaraEscenario* c = m_dueno->GetCamara(camara);
    if (!c || c->bUltima || !IsRemapeada(camara)) return false;
    // The rebuild starts with every mask visible, then hides what the file hides, and lets the
    // active states change that last.
    for (int32_t g = 0; g < c->numGrupos; g++) {
        CGrupoMascaras* grupo = c->GetGrupo(g);
        for (uint32_t k = 0; k < grupo->GetNum(); k++)
            grupo->GetMascara(k)->visible = 1;
    }
    if (size_t(camara) < m_ocultos.size())
        for (int32_t codigo : m_ocultos[size_t(camara)])
            if (codigo >= 0 && !SetVisible(camara, codigo, 0)) break;
    // The camera's object list goes back to the file's: what states added leaves, and what they
    // removed returns, so that dropping a state undoes its removals too.
    CListasObjetosCamara& objetos = m_dueno->GetListasObjetos();
    // A failed clearing is accepted when the object lists do not reach this camera, as there is
    // then nothing to clear.
    bool ok = objetos.VaciaMarcados(uint32_t(camara)) || objetos.GetNumCamaras() <= uint32_t(camara);
    objetos.RestauraFichero(uint32_t(camara));
    // Later states override earlier ones, and the first that cannot be applied ends the loop.
    for (size_t i = 0; i < m_activos.size() && ok; i++)
        ok = AplicaEstado(m_activos[i], camara);
    return ok;
}

void CEstadosEscenario::Remap(int32_t camara, const int32_t* tabla, int32_t n) {
    // A camera is translated once only: a second pass would look up finished mask codes as if they
    // were file entries.
    if (camara < 0 || size_t(camara) >= m_remapeada.size() || m_remapeada[size_t(camara)]) return;
    m_remapeada[size_t(camara)] = 1;
    auto traduce = [&](std::vector<int32_t>& codigos) {
        for (int32_t& c : codigos) {
            // With a table of 2 entries holding 0x10000 and 0x10001, code 1 becomes 0x10001 and
            // code 5 becomes -1. A null table turns every code into -1.
            if (c >= 0 && c < n && tabla) {
                c = tabla[c];
            } else {
                plat::Traza("Scenery states: camera %d has no mask entry %d", camara, c);
                c = -1;
            }
        }
    };
    for (CEstado& e : m_estados)
        if (size_t(camara) < e.camaras.size()) {
            traduce(e.camaras[size_t(camara)].oculta);
            traduce(e.camaras[size_t(camara)].muestra);
        }
    // The index is valid because Load gives m_ocultos and m_remapeada the same size, and the
    // latter was checked on entry.
    traduce(m_ocultos[size_t(camara)]);
}
