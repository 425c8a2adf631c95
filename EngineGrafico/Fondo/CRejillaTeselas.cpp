// Tile grids of the background levels and the level directory of a background file.
#include "EngineGrafico/Fondo/CRejillaTeselas.h"

#include <new>

// Maps each 64 x 64 tile of a picture level to a file offset, and swaps those offsets when an
// event key is applied or reverted. Init sizes a grid and marks its tiles absent; offsets and
// change records are filled in afterwards. An empty m_offsets is the sign of an unusable grid,
// tested by the accessors and by the directory before it passes a key on. The directory holds its
// levels in one flat vector and sums the changes their grids report.
float GetEscalaZoom(uint32_t indice) {
    static constexpr float ESCALAS[NUM_ESCALAS_ZOOM] = {1.0f, 0.7f, 0.5f, 0.35f, 0.25f, 0.17f};
    return indice < uint32_t(NUM_ESCALAS_ZOOM) ? ESCALAS[indice] : -1.0f;
}

bool CRejillaTeselas::Init(uint32_t ancho, uint32_t alto, int32_t valorA, int32_t valorB,
                           uint32_t numCambios) {
    Free();
    if (ancho == 0 || alto == 0) return false;
    m_ancho = ancho;
    m_alto = alto;
    // Rounds up, so a partly covered edge gets its own tile: 130 pixels need 3 columns. The 64-bit
    // sum cannot wrap for sizes near the 32-bit limit.
    m_columnas = uint32_t((uint64_t(ancho) + 63) / 64);
    m_filas = uint32_t((uint64_t(alto) + 63) / 64);
    m_valorA = valorA;
    m_valorB = valorB;
    try {
        m_cambios.resize(numCambios, CCambioTesela{});
        m_offsets.assign(size_t(m_columnas) * m_filas, OFFSET_SIN_TESELA);
    } catch (const std::bad_alloc&) {
        Free();
        return false;
    }
    return true;
}

// Leaves the dimensions as they were; the emptied m_offsets is what makes later lookups answer as
// absent.
void CRejillaTeselas::Free() {
    m_offsets.clear();
    m_offsets.shrink_to_fit();
    m_cambios.clear();
    m_cambios.shrink_to_fit();
}

uint32_t CRejillaTeselas::GetOffset(uint32_t columna, uint32_t fila) const {
    if (columna >= m_columnas || fila >= m_filas || m_offsets.empty()) return OFFSET_SIN_TESELA;
    return m_offsets[size_t(fila) * m_columnas + columna];
}

void CRejillaTeselas::SetOffset(uint32_t columna, uint32_t fila, uint32_t offset) {
    if (columna >= m_columnas || fila >= m_filas || m_offsets.empty()) return;
    m_offsets[size_t(fila) * m_columnas + columna] = offset;
}

uint32_t CRejillaTeselas::ApplyCambios(IAvisoCambioTesela* aviso, int32_t camara, int32_t nivel,
                                       uint32_t clave) {
    uint32_t n = 0;
    if (m_offsets.empty()) return 0;
    for (CCambioTesela& c : m_cambios) {
        if (c.clave != clave || c.columna >= m_columnas || c.fila >= m_filas) continue;
        // Only the first application records the old offset. Applying 900 over 500 twice keeps
        // anterior at 500; recording again would store 900 and lose the original.
        if (!c.aplicado) {
            c.anterior = GetOffset(c.columna, c.fila);
            c.aplicado = 1;
        }
        SetOffset(c.columna, c.fila, c.offset);
        ++n;
        if (aviso) aviso->OnTeselaCambiada(camara, nivel, c.columna, c.fila);
    }
    return n;
}

uint32_t CRejillaTeselas::RevertCambios(IAvisoCambioTesela* aviso, int32_t camara, int32_t nivel,
                                        uint32_t clave) {
    uint32_t n = 0;
    // Backwards, because two changes of one key may share a tile: 100 to 200 to 300 stored 100 and
    // 200, and undoing them last first ends at 100, where forward order would end at 200.
    for (auto it = m_cambios.rbegin(); it != m_cambios.rend(); ++it) {
        CCambioTesela& c = *it;
        if (c.clave != clave || !c.aplicado || c.columna >= m_columnas || c.fila >= m_filas) continue;
        SetOffset(c.columna, c.fila, c.anterior);
        c.aplicado = 0;
        ++n;
        if (aviso) aviso->OnTeselaCambiada(camara, nivel, c.columna, c.fila);
    }
    return n;
}

uint32_t CRejillaTeselas::GetTamanoTesela(uint32_t columna, uint32_t fila) const {
    if (columna >= m_columnas || fila >= m_filas || m_offsets.empty()) return 0;
    const uint32_t offset = GetOffset(columna, fila);
    uint64_t siguiente;
    if (columna + 1 < m_columnas)
        siguiente = GetOffset(columna + 1, fila);
    else if (fila + 1 < m_filas)
        siguiente = GetOffset(0, fila + 1);
    else
        siguiente = uint64_t(offset) + BYTES_TESELA;
    // A following offset that is lower wraps to a huge value and is then capped: 1000 followed by
    // 4000 gives 3000, 1000 followed by 500 gives BYTES_TESELA.
    const uint32_t tamano = uint32_t(siguiente - offset); // unsigned difference, as the format has it
    return tamano < BYTES_TESELA ? tamano : BYTES_TESELA;
}

bool CDirectorioMosaico::Init(uint32_t numCamaras, uint32_t numNiveles) {
    Free();
    if (numCamaras == 0 || numNiveles == 0) return false;
    m_numCamaras = numCamaras;
    m_numNiveles = numNiveles;
    // Built at full size and moved in as a whole, since a grid can be neither copied nor moved and
    // the vector could not relocate its elements.
    m_niveles = std::vector<CNivelMosaico>(size_t(numCamaras) * numNiveles);
    return true;
}

void CDirectorioMosaico::Free() {
    m_niveles.clear();
    m_numCamaras = m_numNiveles = 0;
}

CNivelMosaico* CDirectorioMosaico::GetNivel(int32_t camara, int32_t nivel) {
    if (camara < 0 || nivel < 0 || uint32_t(camara) >= m_numCamaras || uint32_t(nivel) >= m_numNiveles)
        return nullptr;
    // Levels of one camera lie together: with 3 levels, camera 2 level 1 is element 7. The pointer
    // holds until the next Init or Free.
    return &m_niveles[size_t(camara) * m_numNiveles + uint32_t(nivel)];
}

const CNivelMosaico* CDirectorioMosaico::GetNivel(int32_t camara, int32_t nivel) const {
    return const_cast<CDirectorioMosaico*>(this)->GetNivel(camara, nivel);
}

uint32_t CDirectorioMosaico::RevertCambios(IAvisoCambioTesela* aviso, uint32_t clave) {
    uint32_t n = 0;
    for (uint32_t c = 0; c < m_numCamaras; ++c)
        for (uint32_t l = 0; l < m_numNiveles; ++l) {
            CNivelMosaico* nivel = GetNivel(int32_t(c), int32_t(l));
            if (nivel->rejilla.IsValida()) n += nivel->rejilla.RevertCambios(aviso, int32_t(c), int32_t(l), clave);
        }
    return n;
}

uint32_t CDirectorioMosaico::ApplyCambios(IAvisoCambioTesela* aviso, uint32_t clave) {
    uint32_t n = 0;
    for (uint32_t c = 0; c < m_numCamaras; ++c)
        for (uint32_t l = 0; l < m_numNiveles; ++l) {
            CNivelMosaico* nivel = GetNivel(int32_t(c), int32_t(l));
            if (nivel->rejilla.IsValida())
                n += nivel->rejilla.ApplyCambios(aviso, int32_t(c), int32_t(l), clave);
        }
    return n;
}
