// Loading of the node table, the sub-mesh headers and each sub-mesh's block, with every count, offset and
// index checked against what the file really holds.
#include "EngineGrafico/Mallas/CDatosMalla.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>
#include <unordered_map>

#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/LittleEndian.h"

// Loads a mesh in two stages: Load reads the node table and the sub-mesh headers, then
// LoadSubMalla brings in one sub-mesh's block when asked. The second stage relies on the first for
// the block's offset, its counts, the scale and the choice of normals. A block is read whole,
// checked while it is unpacked, and then handed to CalcNormales and Deriva, which index vertices
// without tests of their own. A sub-mesh whose content is refused goes back to empty, so it can be
// asked for again.
void SubVector(float* out, const float* a, const float* b) {
    for (int i = 0; i < 3; ++i)
        out[i] = a[i] - b[i];
}
// Works in place, as CalcNormales uses it, since each component depends on its own input alone.
void ScaleVector(float* out, const float* a, float s) {
    for (int i = 0; i < 3; ++i)
        out[i] = s * a[i];
}
void CrossVector(float* out, const float* a, const float* b) {
    // All three results are computed before any is stored, so out may be the same array as a or b.
    const float x = a[1] * b[2] - a[2] * b[1], y = a[2] * b[0] - a[0] * b[2], z = a[0] * b[1] - a[1] * b[0];
    out[0] = x;
    out[1] = y;
    out[2] = z;
}

// The destination needs tam + 1 bytes, because a field with no zero in it is copied whole and then
// terminated.
void CopiaNombre(char* destino, const uint8_t* origen, uint32_t tam) {
    uint32_t i = 0;
    for (; i < tam && origen[i]; ++i)
        destino[i] = char(origen[i]);
    destino[i] = 0;
}

// Reads from the file's current position, so the caller must have placed it at the first node
// record. Old data is dropped first, and a failed load leaves no nodes or sub-meshes.
int32_t CDatosMalla::Load(const uint8_t* cabecera, CFichero* fichero, float escala, bool normales) {
    Free();
    if (!fichero) return MALLA_SIN_FICHERO;
    m_soloTriangulos = (le::Load16(cabecera + 8) & 1) != 0;
    m_normales = normales;
    m_escala = escala;
    const uint32_t numSub = le::Load16(cabecera + 16), numNodos = le::Load16(cabecera + 18);
    if (numNodos == 0 || numNodos > MAX_NODOS_MALLA) {
        plat::Traza("Mesh: %u nodes (1 to %u allowed)", numNodos, MAX_NODOS_MALLA);
        return MALLA_DATOS_MAL;
    }
    // Cannot overflow: 64 nodes and 65535 sub-meshes come to under 3 MB.
    const uint32_t tam = numNodos * TAM_REGISTRO_NODO + numSub * TAM_CABECERA_SUBMALLA;
    std::unique_ptr<uint8_t[]> bloque(new (std::nothrow) uint8_t[tam]);
    if (!bloque) return MALLA_SIN_MEMORIA;
    if (fichero->Read(bloque.get(), tam) != tam) {
        plat::Traza("Mesh: short read of the node and sub-mesh tables");
        return MALLA_ERROR_LECTURA;
    }
    m_nodos.resize(numNodos);
    for (uint32_t i = 0; i < numNodos; ++i) {
        const uint8_t* r = bloque.get() + i * TAM_REGISTRO_NODO;
        CNodoMalla& n = m_nodos[i];
        // Record layout: parent at 0, flags at 4, rest position at 8, name at 20.
        n.padre = le::LoadI32(r);
        n.flags = le::Load32(r + 4);
        for (int k = 0; k < 3; ++k)
            n.reposo[k] = le::LoadF32(r + 8 + 4 * k) * escala;
        CopiaNombre(n.nombre, r + 20, LONGITUD_NOMBRE_MALLA);
        // Poses compose a node after its parent: a parent at or after its child is refused.
        if (n.padre < -1 || n.padre >= int32_t(i)) {
            plat::Traza("Mesh: node %u has parent %d", i, n.padre);
            Free();
            return MALLA_DATOS_MAL;
        }
    }
    m_cabeceras.resize(numSub);
    m_submallas.resize(numSub);
    for (uint32_t s = 0; s < numSub; ++s) {
        const uint8_t* r = bloque.get() + numNodos * TAM_REGISTRO_NODO + s * TAM_CABECERA_SUBMALLA;
        CCabeceraSubMalla& c = m_cabeceras[s];
        c.numVertices = le::Load16(r);
        c.numCaras = le::Load16(r + 2);
        c.numEsquinas = le::Load16(r + 4);
        CopiaNombre(c.nombre, r + 6, LONGITUD_NOMBRE_MALLA);
        // Stored unchecked here; LoadSubMalla tests it against the file size before seeking.
        c.offset = le::Load32(r + 38);
    }
    return MALLA_OK;
}

// Takes no notice of user counts: sub-meshes still in use go too, and references to them or
// pointers into their faces become invalid.
void CDatosMalla::Free() {
    m_nodos.clear();
    m_cabeceras.clear();
    m_submallas.clear();
    m_subMallaActual = -1;
}

int32_t CDatosMalla::FindNodo(const char* nombre) const {
    // A mesh without sub-meshes reports no nodes by name, even though its node table is filled.
    if (!nombre || m_submallas.empty()) return -1;
    for (uint32_t i = 0; i < m_nodos.size(); ++i)
        if (strcasecmp(m_nodos[i].nombre, nombre) == 0) return int32_t(i);
    return -1;
}

int32_t CDatosMalla::FindMalla(const char* nombre) const {
    if (!nombre) return -1;
    for (uint32_t s = 0; s < m_cabeceras.size(); ++s)
        if (strcasecmp(m_cabeceras[s].nombre, nombre) == 0) return int32_t(s);
    return -1;
}

int32_t CDatosMalla::LoadSubMalla(uint32_t s, const int32_t* tabla, uint32_t numRegistros,
                                  CGestorMateriales* materiales, CFichero* fichero) {
    if (s >= m_submallas.size()) return MALLA_DATOS_MAL;
    CSubMalla& sub = m_submallas[s];
    // A loaded sub-mesh just gains a user; the table, materials and file passed this time are
    // ignored, and the file may be null.
    if (sub.IsCargada()) {
        ++sub.usuarios;
        return MALLA_OK;
    }
    if (!fichero) return MALLA_SIN_FICHERO;
    const CCabeceraSubMalla& c = m_cabeceras[s];
    const uint32_t nv = c.numVertices, nc = c.numCaras, ne = c.numEsquinas, nn = GetNumNodos();
    // Three corners for each of 21845 faces make 65535, so unique corner numbers fit in 16 bits,
    // and face numbers fit the signed 16-bit adjacency.
    if (nc > MAX_CARAS_SUBMALLA) {
        plat::Traza("Sub-mesh %s: %u faces (at most %u)", c.nombre, nc, MAX_CARAS_SUBMALLA);
        return MALLA_DATOS_MAL;
    }
    const int32_t tamFichero = fichero->GetSize();
    // 12 bytes per vertex, 3 per face, 6 per corner and 8 per node: 8 vertices, 12 triangles and 1
    // node take 96 + 36 + 216 + 8 = 356. The 64-bit sum keeps a huge offset from wrapping past the
    // size test.
    const uint64_t tam = 12ull * nv + 3ull * nc + 6ull * ne + 8ull * nn;
    if (tamFichero < 0 || uint64_t(c.offset) + tam > uint64_t(tamFichero)) {
        plat::Traza("Sub-mesh %s: its block of %llu bytes at %u lies outside the file", c.nombre,
                    (unsigned long long)tam, c.offset);
        return MALLA_ERROR_LECTURA;
    }
    std::unique_ptr<uint8_t[]> bloque(new (std::nothrow) uint8_t[tam ? tam : 1]);
    if (!bloque) return MALLA_SIN_MEMORIA;
    if (fichero->Seek(int32_t(c.offset), SEEK_DESDE_INICIO) != 0 ||
        fichero->Read(bloque.get(), uint32_t(tam)) != tam)
        return MALLA_ERROR_LECTURA;
    sub.posiciones.resize(3 * size_t(nv));
    for (uint32_t i = 0; i < 3 * nv; ++i)
        sub.posiciones[i] = le::LoadF32(bloque.get() + 4 * i) * m_escala;
    // The faces' corner arrays are pieces of this store, so it has to live as long as they do.
    if (sub.almacen.Create(ne) != 0) return MALLA_SIN_MEMORIA;
    sub.caras.assign(nc, CCaraMalla{nullptr, nullptr, nullptr, 0, -1, CARA_DIBUJADA});
    // Texel scales per list index, for the reader.
    std::vector<CEscalaMaterial> escalas(materiales ? materiales->GetCapacidad() : 0);
    for (uint32_t i = 0; materiales && i < materiales->GetNumMateriales(); ++i) {
        const CMaterial* m = materiales->GetMaterial(int32_t(i));
        escalas[i] = CEscalaMaterial{16.0f * float(m->ancho - 1), 16.0f * float(m->alto - 1)};
    }
    std::vector<int32_t> remap(numRegistros);
    // Each entry is either a valid position in escalas or -1. Without a material manager escalas
    // is empty and every entry is -1.
    for (uint32_t i = 0; i < numRegistros; ++i)
        remap[i] = tabla && tabla[i] >= 0 && uint32_t(tabla[i]) < escalas.size() ? tabla[i] : -1;
    CLectorCara lector;
    const uint8_t* cursor = bloque.get() + 12 * size_t(nv);
    // Taken from the claimed totals, this end keeps the face reader out of the node ranges that
    // follow.
    const uint8_t* finCaras = cursor + 3 * size_t(nc) + 6 * size_t(ne);
    for (uint32_t f = 0; f < nc; ++f) {
        CCaraMalla& cara = sub.caras[f];
        lector.BindMemoria(&sub.almacen, &cara);
        // Kept because the reader advances the cursor, and the record's material index is looked
        // at again below.
        const uint8_t* inicio = cursor;
        const int32_t r =
            lector.ReadMemoria(true, remap.data(), numRegistros, escalas.data(), &cursor, finCaras);
        bool bien = r == LECTOR_CARA_OK;
        // Indices are signed 16-bit, so a value above 32767 in the file shows up as negative and
        // is refused.
        for (uint32_t k = 0; bien && k < cara.numEsquinas; ++k)
            bien = cara.indices[k] >= 0 && uint32_t(cara.indices[k]) < nv;
        // Bytes 1 and 2 are the material index as the file gives it, low byte first. They are read
        // only after the reader has accepted the record.
        if (bien && uint32_t(inicio[1] | inicio[2] << 8) >= numRegistros) bien = false;
        if (!bien) {
            plat::Traza("Sub-mesh %s: face %u is malformed (code %d)", c.nombre, f, r);
            sub = CSubMalla();
            return MALLA_CARA_MAL;
        }
    }
    // Fewer corners than claimed would leave unread bytes before the ranges, so both the bytes and
    // the store must be used up exactly.
    if (cursor != finCaras || sub.almacen.GetUsados() != ne) {
        plat::Traza("Sub-mesh %s: its faces hold another number of corners than the %u it claims", c.nombre,
                    ne);
        sub = CSubMalla();
        return MALLA_CARA_MAL;
    }
    sub.rangos.resize(2 * size_t(nn));
    for (uint32_t i = 0; i < 2 * nn; ++i)
        sub.rangos[i] = le::Load32(finCaras + 4 * i);
    // The end is exclusive: first equal to end means the node owns no vertices, and an end equal
    // to nv is allowed.
    for (uint32_t i = 0; i < nn; ++i)
        if (sub.rangos[2 * i] > sub.rangos[2 * i + 1] || sub.rangos[2 * i + 1] > nv) {
            plat::Traza("Sub-mesh %s: node %u owns vertices %u to %u of %u", c.nombre, i, sub.rangos[2 * i],
                        sub.rangos[2 * i + 1], nv);
            sub = CSubMalla();
            return MALLA_DATOS_MAL;
        }
    if (m_normales) CalcNormales(s);
    Deriva(sub);
    if (sub.materiales.size() > MAX_MATERIALES_SUBMALLA) {
        plat::Traza("Sub-mesh %s: more than %u materials", c.nombre, MAX_MATERIALES_SUBMALLA);
        sub = CSubMalla();
        return MALLA_DATOS_MAL;
    }
    // Set last, so a load that failed midway is never taken for a finished one.
    sub.flags |= 1;
    ++sub.usuarios;
    return MALLA_OK;
}

// Works on corners 0 to 2 of each face alone, so it needs faces of at least three corners with
// valid vertex indices.
void CDatosMalla::Deriva(CSubMalla& sub) {
    const uint32_t nc = uint32_t(sub.caras.size());
    sub.mapaEsquinas.assign(3 * size_t(nc), 0);
    sub.adyacencia.assign(3 * size_t(nc), -1);
    sub.verticesUnicos.clear();
    sub.coordenadasUnicas.clear();
    sub.materiales.clear();
    // Unique corners per vertex, in the order they were collected, so the first match wins.
    std::unordered_map<int32_t, std::vector<uint16_t>> porVertice;
    std::vector<bool> materialVisto(65536, false);
    for (uint32_t f = 0; f < nc; ++f) {
        const CCaraMalla& cara = sub.caras[f];
        for (uint32_t k = 0; k < 3; ++k) {
            const int32_t v = cara.indices[k];
            const float u0 = cara.coordenadas[2 * k], v0 = cara.coordenadas[2 * k + 1];
            int32_t encontrado = -1;
            // Two corners merge if they share the vertex and both coordinates differ by less than
            // 1/64: u 0.500 and 0.510 merge, 0.500 and 0.520 do not. The comparison is with the
            // first corner stored, whose coordinates are kept.
            for (uint16_t j : porVertice[v])
                if (std::fabs(sub.coordenadasUnicas[2 * j] - u0) < 0.015625f &&
                    std::fabs(sub.coordenadasUnicas[2 * j + 1] - v0) < 0.015625f) {
                    encontrado = j;
                    break;
                }
            if (encontrado < 0) {
                encontrado = int32_t(sub.verticesUnicos.size());
                sub.verticesUnicos.push_back(uint16_t(v));
                sub.coordenadasUnicas.push_back(u0);
                sub.coordenadasUnicas.push_back(v0);
                porVertice[v].push_back(uint16_t(encontrado));
            }
            sub.mapaEsquinas[3 * f + k] = uint16_t(encontrado);
        }
        // A material of -1 becomes 65535 here, which is why the table of seen materials has 65536
        // entries.
        const uint16_t mat = uint16_t(cara.material);
        if (!materialVisto[mat]) {
            materialVisto[mat] = true;
            sub.materiales.push_back(mat);
        }
    }
    // Faces by directed edge of their corners 0-1, 1-2, 2-0, in face order.
    auto clave = [](uint32_t a, uint32_t b) { return (uint64_t(uint16_t(a)) << 16) | uint16_t(b); };
    std::unordered_map<uint64_t, std::vector<uint32_t>> aristas;
    for (uint32_t f = 0; f < nc; ++f)
        for (uint32_t k = 0; k < 3; ++k)
            aristas[clave(sub.caras[f].indices[k], sub.caras[f].indices[(k + 1) % 3])].push_back(f);
    for (uint32_t f = 0; f < nc; ++f)
        for (uint32_t k = 0; k < 3; ++k) {
            // Neighbours with matching winding run along a shared edge in opposite directions,
            // hence the swapped key. Faces (0, 1, 2) and (2, 1, 3) meet at edge 1-2 of the first
            // and edge 0-1 of the second.
            auto it = aristas.find(clave(sub.caras[f].indices[(k + 1) % 3], sub.caras[f].indices[k]));
            if (it == aristas.end()) continue;
            // With several candidates the lowest face number wins. A face with a repeated vertex
            // can find itself, so it is skipped.
            for (uint32_t g : it->second)
                if (g != f) {
                    sub.adyacencia[3 * f + k] = int16_t(g);
                    break;
                }
        }
}

// Sums unit face normals per vertex and normalizes the sum, so a large face weighs no more than a
// small one. The first three corners set a face's normal, and their winding sets its direction.
void CDatosMalla::CalcNormales(uint32_t s) {
    if (s >= m_submallas.size()) return;
    CSubMalla& sub = m_submallas[s];
    const uint32_t nv = sub.GetNumVertices();
    sub.normales.assign(3 * size_t(nv), 0.0f);
    // The start value can match no face number, so face 0 is counted as well.
    std::vector<uint32_t> ultimaCara(nv, UINT32_MAX);
    for (uint32_t f = 0; f < sub.caras.size(); ++f) {
        const CCaraMalla& cara = sub.caras[f];
        if (cara.numEsquinas < 3) continue;
        const float* p0 = &sub.posiciones[3 * size_t(cara.indices[0])];
        const float* p1 = &sub.posiciones[3 * size_t(cara.indices[1])];
        const float* p2 = &sub.posiciones[3 * size_t(cara.indices[2])];
        float a[3], b[3], n[3];
        SubVector(a, p1, p0);
        SubVector(b, p2, p0);
        CrossVector(n, a, b);
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A face without area keeps a zero normal and adds nothing, instead of dividing by zero.
        if (l > 0.0f) ScaleVector(n, n, 1.0f / l);
        for (uint32_t k = 0; k < cara.numEsquinas; ++k) {
            const uint32_t v = uint32_t(cara.indices[k]);
            if (ultimaCara[v] == f) continue; // each face once per vertex
            ultimaCara[v] = f;
            for (int i = 0; i < 3; ++i)
                sub.normales[3 * size_t(v) + i] += n[i];
        }
    }
    for (uint32_t v = 0; v < nv; ++v) {
        float* n = &sub.normales[3 * size_t(v)];
        const float l = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // A vertex used by no face, or whose normals cancel out, is left with a zero normal.
        if (l > 0.0f) ScaleVector(n, n, 1.0f / l);
    }
}
