// Face records from a stream or a loaded block, with both drawing paths' texture coordinates.
#include "EngineGrafico/Mallas/CCaraMalla.h"

#include <new>

#include "utils/Ficheros/CFichero.h"
#include "utils/LittleEndian.h"

// Reads mesh face records into corner arrays taken from one preallocated store. The store must be
// created first; its three cursors, counted in corners, move forward as blocks are handed out, and
// Free resets them together. A reader is bound to a store and a face, with a file for ReadStream
// or without one for ReadMemoria. Both reads take a header, let Reserva claim space and fill the
// face's fields, then pass each six-byte corner to Esquina. Failures come back as distinct codes.
int CAlmacenEsquinas::Create(uint32_t n) {
    Free();
    m_indices.reset(new (std::nothrow) int16_t[n ? n : 1]);
    m_texels.reset(new (std::nothrow) float[2 * size_t(n ? n : 1)]);
    m_uv.reset(new (std::nothrow) float[2 * size_t(n ? n : 1)]);
    if (!m_indices || !m_texels || !m_uv) {
        Free();
        return 1;
    }
    m_capacidad = n;
    m_listo = true;
    return 0;
}

// Also sets the cursors back to zero. Faces filled from this store hold pointers into its arrays,
// so they must not be used afterwards.
void CAlmacenEsquinas::Free() {
    m_indices.reset();
    m_texels.reset();
    m_uv.reset();
    m_capacidad = m_cursorIndices = m_cursorTexels = m_cursorUV = 0;
    m_listo = false;
}

int16_t* CAlmacenEsquinas::AllocIndices(uint32_t n) {
    // Comparing with the room left, instead of adding n to the cursor, avoids unsigned overflow;
    // the cursor never exceeds the capacity, so the subtraction cannot wrap.
    if (!m_listo || n > m_capacidad - m_cursorIndices) return nullptr;
    int16_t* p = m_indices.get() + m_cursorIndices;
    m_cursorIndices += n;
    return p;
}
float* CAlmacenEsquinas::AllocTexels(uint32_t n) {
    if (!m_listo || n > m_capacidad - m_cursorTexels) return nullptr;
    // The cursor counts corners and each has two floats, hence the doubling.
    float* p = m_texels.get() + 2 * size_t(m_cursorTexels);
    m_cursorTexels += n;
    return p;
}
float* CAlmacenEsquinas::AllocUV(uint32_t n) {
    if (!m_listo || n > m_capacidad - m_cursorUV) return nullptr;
    float* p = m_uv.get() + 2 * size_t(m_cursorUV);
    m_cursorUV += n;
    return p;
}

int32_t CLectorCara::BindStream(CAlmacenEsquinas* almacen, CFichero* fichero, CCaraMalla* cara) {
    if (!almacen || !cara) return LECTOR_CARA_SIN_ALMACEN;
    if (!fichero) return LECTOR_CARA_SIN_FICHERO;
    m_almacen = almacen;
    m_fichero = fichero;
    m_cara = cara;
    return LECTOR_CARA_OK;
}

int32_t CLectorCara::BindMemoria(CAlmacenEsquinas* almacen, CCaraMalla* cara) {
    if (!almacen || !cara) return LECTOR_CARA_SIN_ALMACEN;
    m_almacen = almacen;
    // Clears a file bound earlier, so ReadStream after this reports that it has no file.
    m_fichero = nullptr;
    m_cara = cara;
    return LECTOR_CARA_OK;
}

// Checks the corner count, claims the three arrays and fills the face's fields. The face is
// changed only once all three blocks have been obtained.
int32_t CLectorCara::Reserva(uint32_t n, uint32_t indice, const int32_t* remap, uint32_t numRemap) {
    if (n < MIN_ESQUINAS_CARA || n > MAX_ESQUINAS_CARA) return LECTOR_CARA_MAL_FORMADA;
    int32_t material = int32_t(indice);
    // An index beyond the remap table becomes -1, no material, instead of reading past its end.
    if (remap) material = indice < numRemap ? remap[indice] : -1;
    int16_t* ind = m_almacen->AllocIndices(n);
    float* tex = m_almacen->AllocTexels(n);
    float* uv = m_almacen->AllocUV(n);
    if (!ind || !tex || !uv) return LECTOR_CARA_SIN_ESPACIO;
    m_cara->indices = ind;
    m_cara->texels = tex;
    m_cara->coordenadas = uv;
    m_cara->numEsquinas = uint8_t(n);
    // The field is 16 bits and signed, so a value that does not fit, such as 40000, also becomes
    // -1.
    m_cara->material = int16_t(material < -1 || material > INT16_MAX ? -1 : material);
    return LECTOR_CARA_OK;
}

// Decodes one corner: vertex index, u and v, each a signed little-endian 16-bit value.
void CLectorCara::Esquina(uint32_t k, uint32_t n, const uint8_t* seis, const CEscalaMaterial* escala) {
    // Corners are stored in reverse, which flips the face's winding: with four corners, 0, 1, 2, 3
    // land in 3, 2, 1, 0.
    const uint32_t j = n - 1 - k;
    m_cara->indices[j] = le::LoadI16(seis);
    const float u = float(le::LoadI16(seis + 2)), v = float(le::LoadI16(seis + 4));
    if (escala) {
        m_cara->texels[2 * j] = u * escala->escalaU + 32768.0f;
        m_cara->texels[2 * j + 1] = v * escala->escalaV + 32768.0f;
        // A raw 4096 is one whole texture, so u = 2048 gives 0.5.
        m_cara->coordenadas[2 * j] = u / 4096.0f;
        m_cara->coordenadas[2 * j + 1] = v / 4096.0f;
    } else {
        // Without a scale the raw values are kept as texels and the normalised coordinates are
        // zero.
        m_cara->texels[2 * j] = u;
        m_cara->texels[2 * j + 1] = v;
        m_cara->coordenadas[2 * j] = 0.0f;
        m_cara->coordenadas[2 * j + 1] = 0.0f;
    }
}

int32_t CLectorCara::ReadStream(bool anchos, const int32_t* remap, uint32_t numRemap,
                                const CEscalaMaterial* escalas) {
    if (!m_almacen || !m_cara) return LECTOR_CARA_SIN_ALMACEN;
    if (!m_fichero) return LECTOR_CARA_SIN_FICHERO;
    m_cara->Release();
    uint8_t cab[3];
    // One byte for the corner count, then the material index in one byte, or two when anchos is
    // set.
    const uint32_t tamCab = anchos ? 3 : 2;
    if (m_fichero->Read(cab, tamCab) != tamCab) return LECTOR_CARA_CORTO_CABECERA;
    const uint32_t n = cab[0];
    int32_t r = Reserva(n, anchos ? le::Load16(cab + 1) : cab[1], remap, numRemap);
    if (r != LECTOR_CARA_OK) return r;
    // Indexed by the material after remapping, so escalas needs an entry for every index the remap
    // can yield.
    const CEscalaMaterial* escala = escalas && m_cara->material >= 0 ? &escalas[m_cara->material] : nullptr;
    // Every corner is read: a face of 16 or more corners keeps no unfilled corners.
    for (uint32_t k = 0; k < n; ++k) {
        uint8_t seis[6];
        // Index and coordinates are read separately so that a short file reports which of them is
        // missing.
        if (m_fichero->Read(seis, 2) != 2)
            r = LECTOR_CARA_CORTO_INDICE;
        else if (m_fichero->Read(seis + 2, 4) != 4)
            r = LECTOR_CARA_CORTO_COORDENADAS;
        if (r != LECTOR_CARA_OK) break;
        Esquina(k, n, seis, escala);
    }
    if (r != LECTOR_CARA_OK) m_cara->Release();
    return r;
}

// Reads from *cursor up to fin, which must not lie before it. On success the cursor ends after the
// record: 2 + 4 x 6 = 26 bytes for a four-cornered face with a narrow header. If Reserva fails or
// the corners are cut short, it stands just after the header; a short header leaves it where it
// was.
int32_t CLectorCara::ReadMemoria(bool anchos, const int32_t* remap, uint32_t numRemap,
                                 const CEscalaMaterial* escalas, const uint8_t** cursor, const uint8_t* fin) {
    if (!m_almacen || !m_cara) return LECTOR_CARA_SIN_ALMACEN;
    m_cara->Release();
    const uint8_t* p = *cursor;
    const uint32_t tamCab = anchos ? 3 : 2;
    if (size_t(fin - p) < tamCab) return LECTOR_CARA_CORTO_CABECERA;
    const uint32_t n = p[0];
    const uint32_t indice = anchos ? le::Load16(p + 1) : p[1];
    *cursor = p + tamCab;
    int32_t r = Reserva(n, indice, remap, numRemap);
    if (r != LECTOR_CARA_OK) return r;
    p += tamCab;
    // All corners are checked at once, so no face is left partly filled; any shortage here is
    // reported as missing coordinates.
    if (size_t(fin - p) < size_t(n) * 6) {
        m_cara->Release();
        return LECTOR_CARA_CORTO_COORDENADAS;
    }
    const CEscalaMaterial* escala = escalas && m_cara->material >= 0 ? &escalas[m_cara->material] : nullptr;
    for (uint32_t k = 0; k < n; ++k)
        Esquina(k, n, p + 6 * k, escala);
    *cursor = p + 6 * n;
    return LECTOR_CARA_OK;
}
