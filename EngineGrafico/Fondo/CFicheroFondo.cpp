// Reading a background file: header, info block, colour levels, directory and every level's tile grid,
// each count and offset checked against the file before it is used.
#include "EngineGrafico/Fondo/CFicheroFondo.h"

#include <cstring>
#include <vector>

#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

namespace {

constexpr uint32_t VERSION_3 = 0x00030000, VERSION_4 = 0x00040000;
// Five 32-bit words: zoom, width, height, an extra word and the number of change records.
constexpr uint32_t BYTES_REGISTRO_NIVEL = 20;
constexpr uint32_t BYTES_CAMBIO = 16;

struct LectorDisco {
    FILE* f;
    uint64_t tamano;
    bool Lee(uint64_t pos, void* destino, size_t n) {
        // Comparing n with what remains avoids a sum that could wrap: at pos 90 of 100 bytes, a
        // read of 20 fails because only 10 are left.
        if (pos > tamano || n > tamano - pos) return false;
        if (fseeko(f, off_t(pos), SEEK_SET) != 0) return false;
        return fread(destino, 1, n, f) == n;
    }
};

struct LectorMemoria {
    const uint8_t* datos;
    uint64_t tamano;
    bool Lee(uint64_t pos, void* destino, size_t n) {
        if (pos > tamano || n > tamano - pos) return false;
        // The size test keeps memcpy from being handed a null datos, which is not allowed even for
        // zero bytes.
        if (n) memcpy(destino, datos + pos, n);
        return true;
    }
};

} // namespace

// On success the file stays open for ReadTesela until Free. Returns 1 on failure, with nothing
// left loaded.
int CFicheroFondo::Load(int32_t clave, const char* nombre, const CCurvasColor* curvas) {
    Free();
    m_nombre = nombre ? nombre : "";
    FILE* f = nombre ? plat::AbrirFichero(nombre, "rb") : nullptr;
    if (!f) {
        plat::Traza("background file %s: cannot be opened", m_nombre.c_str());
        return 1;
    }
    const int64_t tamano = plat::GetTamanoAbierto(f);
    if (tamano < 0) {
        // m_fichero is not set yet, so Free would not close this handle.
        fclose(f);
        plat::Traza("background file %s: cannot be read", m_nombre.c_str());
        return 1;
    }
    // Stored before parsing, so that the Free after a failed Lee closes the file.
    m_fichero = f;
    m_tamano = uint64_t(tamano);
    m_clave = clave;
    LectorDisco lector{f, m_tamano};
    const int r = Lee(lector, curvas);
    if (r) Free();
    return r;
}

// The bytes are not copied: datos must stay alive until Free, which drops the pointer without
// releasing it. A null datos counts as size 0 and fails at the header.
int CFicheroFondo::LoadMemoria(int32_t clave, const uint8_t* datos, size_t tamano, const char* nombre,
                               const CCurvasColor* curvas) {
    Free();
    m_nombre = nombre ? nombre : "";
    m_memoria = datos;
    m_tamano = datos ? tamano : 0;
    m_clave = clave;
    LectorMemoria lector{datos, m_tamano};
    const int r = Lee(lector, curvas);
    if (r) Free();
    return r;
}

// One parser for both readers. It returns at the first fault with members partly filled, which is
// why both callers run Free on a nonzero result.
template <class Lector> int CFicheroFondo::Lee(Lector& lector, const CCurvasColor* curvas) {
    const char* nombre = m_nombre.c_str();
    auto falla = [nombre](const char* motivo) {
        plat::Traza("background file %s: %s", nombre, motivo);
        return 1;
    };
    if (!lector.Lee(0, m_cabecera, BYTES_CABECERA_FCDE)) return falla("short header");
    if (memcmp(m_cabecera, "FCDE", 4) != 0) return falla("not a background file");
    const uint32_t version = le::Load32(m_cabecera + 4);
    if (version != VERSION_3 && version != VERSION_4) return falla("unknown version");
    if (le::Load32(m_cabecera + 8) != 1) return falla("bad header word");
    for (int v = 0; v < 4; ++v) {
        // Two runs of four floats, at bytes 45 to 60 and 61 to 76. They are not aligned to 4, so
        // they go through the byte loader.
        m_profundidadCerca[v] = le::LoadF32(m_cabecera + 45 + 4 * v);
        m_profundidadLejos[v] = le::LoadF32(m_cabecera + 61 + 4 * v);
    }
    uint8_t info[BYTES_INFO_FCDE];
    if (!lector.Lee(BYTES_CABECERA_FCDE, info, sizeof(info))) return falla("short info block");
    for (int i = 0; i < 9; ++i)
        m_info[i] = le::Load32(info + 4 * i);
    uint8_t niveles[BYTES_NIVELES_COLOR];
    if (!lector.Lee(BYTES_CABECERA_FCDE + BYTES_INFO_FCDE, niveles, sizeof(niveles)))
        return falla("short colour block");
    if (!m_colores.Build(niveles, curvas)) return falla("no memory for the colour tables");

    uint8_t cuentas[8];
    const uint64_t posDirectorio = m_info[8];
    if (!lector.Lee(posDirectorio, cuentas, 8)) return falla("directory outside the file");
    const uint32_t nv = le::Load32(cuentas), nz = le::Load32(cuentas + 4);
    if (nv == 0 || nz == 0) return falla("empty directory");
    // The limits are applied before the counts size any buffer.
    if (nv > MAX_VISTAS_FCDE || nz > MAX_NIVELES_FCDE) return falla("too many views or levels");
    std::vector<uint8_t> offsets(size_t(nv) * nz * 4);
    if (!lector.Lee(posDirectorio + 8, offsets.data(), offsets.size())) return falla("short directory");
    if (!m_directorio.Init(nv, nz)) return falla("empty directory");

    std::vector<uint8_t> tabla;
    for (uint32_t i = 0; i < nv; ++i) {
        // With five views the first one goes to slot 4 and views 1 to 4 go to slots 0 to 3. The
        // header has no pair of its own for that first view, which shares pair 0 with view 1.
        const uint32_t ranura = nv == 5 ? (i == 0 ? 4 : i - 1) : i;
        const uint32_t par = nv == 5 ? (i == 0 ? 0 : i - 1) : i;
        const int32_t valorA = le::LoadI32(m_cabecera + 13 + 8 * par);
        const int32_t valorB = le::LoadI32(m_cabecera + 17 + 8 * par);
        for (uint32_t j = 0; j < nz; ++j) {
            // The directory runs view by view: with nz 3, level 2 of view 1 is entry 5, at byte
            // 20.
            const uint64_t pos = le::Load32(offsets.data() + 4 * (size_t(i) * nz + j));
            uint8_t reg[BYTES_REGISTRO_NIVEL];
            if (!lector.Lee(pos, reg, sizeof(reg))) return falla("level record outside the file");
            const uint32_t zoom = le::Load32(reg), ancho = le::Load32(reg + 4), alto = le::Load32(reg + 8);
            const uint32_t extra = le::Load32(reg + 12), numCambios = le::Load32(reg + 16);
            if (ancho == 0 || alto == 0) return falla("level of size 0");
            // Partial tiles count as whole ones: a width of 64 gives one column and 65 gives two.
            // In 64 bits neither the rounding nor the product can wrap.
            const uint64_t columnas = (uint64_t(ancho) + 63) / 64, filas = (uint64_t(alto) + 63) / 64;
            if (columnas * filas > MAX_TESELAS_NIVEL) return falla("level grid too large");
            // Offsets and change records must lie in the file before anything is allocated for them.
            const uint64_t bytesTabla = columnas * filas * 4,
                           bytesCambios = uint64_t(numCambios) * BYTES_CAMBIO;
            const uint64_t inicio = pos + BYTES_REGISTRO_NIVEL;
            if (inicio + bytesTabla + bytesCambios > m_tamano)
                return falla("level tables pass the end of the file");
            CNivelMosaico* nivel = m_directorio.GetNivel(int32_t(ranura), int32_t(j));
            nivel->cabecera = extra;
            nivel->zoom = zoom;
            CRejillaTeselas& rejilla = nivel->rejilla;
            if (!rejilla.Init(ancho, alto, valorA, valorB, numCambios))
                return falla("no memory for a tile grid");
            // Both tables are fetched in one read, the offsets first and the change records right
            // after them. The buffer is reused from level to level.
            tabla.resize(size_t(bytesTabla + bytesCambios));
            if (!lector.Lee(inicio, tabla.data(), tabla.size())) return falla("short tile table");
            for (size_t t = 0; t < rejilla.m_offsets.size(); ++t) {
                const uint32_t o = le::Load32(tabla.data() + 4 * t);
                // An absent tile has no position to check. For the others only the start is tested
                // here; ReadTesela trims the length.
                if (!IsOffsetAusente(o) && o >= m_tamano) return falla("tile offset outside the file");
                rejilla.m_offsets[t] = o;
            }
            const uint8_t* c = tabla.data() + bytesTabla;
            for (CCambioTesela& cambio : rejilla.m_cambios) {
                cambio = {le::Load32(c), le::Load32(c + 4), le::Load32(c + 8), le::Load32(c + 12)};
                c += BYTES_CAMBIO;
                // A change outside the grid is refused at load time, so later users can index the
                // grid with its column and row.
                if (cambio.columna >= rejilla.m_columnas || cambio.fila >= rejilla.m_filas)
                    return falla("tile change outside its grid");
                if (!IsOffsetAusente(cambio.offset) && cambio.offset >= m_tamano)
                    return falla("tile change offset outside the file");
            }
            // Position of the first byte after this level's tables.
            nivel->fin = uint32_t(inicio + bytesTabla + bytesCambios);
        }
    }
    return 0;
}

// Can be called repeatedly. With m_tamano back at 0, ReadTesela returns 0 for whatever offset it
// is given. The name and key are left as they were.
void CFicheroFondo::Free() {
    if (m_fichero) fclose(m_fichero);
    m_fichero = nullptr;
    m_memoria = nullptr;
    m_tamano = 0;
    m_directorio.Free();
    m_colores.Free();
}

// Returns the number of bytes written, which may be fewer than asked: in a file of 1000 bytes, 300
// bytes at offset 900 yield 100. destino must have room for longitud bytes, and the part beyond
// the returned count is not filled by a trimmed read.
uint32_t CFicheroFondo::ReadTesela(uint32_t offset, uint32_t longitud, uint8_t* destino) {
    if (!destino || offset >= m_tamano) return 0;
    if (uint64_t(offset) + longitud > m_tamano) longitud = uint32_t(m_tamano - offset);
    if (m_memoria) {
        memcpy(destino, m_memoria + offset, longitud);
        return longitud;
    }
    // Reads share one file position, so each one has to seek first.
    if (!m_fichero || fseeko(m_fichero, off_t(offset), SEEK_SET) != 0) return 0;
    return uint32_t(fread(destino, 1, longitud, m_fichero));
}
