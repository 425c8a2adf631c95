// Pack archives: mounting with a checked directory walk, lookup by path, unscrambled reads.
#include "utils/Ficheros/CFicheroPack.h"

#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

#include <cstring>

// Mounts an archive by loading its whole directory into a tree of folders, then serves the files
// in it as windows over one shared stream. Mount reads the header record and has ReadDirectorio
// check and load the folders; FindEntrada later turns a path into an offset and a size. A
// CFicheroEnPack opened on those keeps its own position and reads through ReadEnOffset, which
// moves the shared stream when needed and undoes the mask. The tree and the stream live until
// Unmount, so an open window must not be read after its pack is gone.
void MezclaPack(uint8_t* datos, uint32_t n, uint32_t offsetAbsoluto) {
    // First index whose absolute offset is a multiple of 16.
    uint32_t i = (16u - (offsetAbsoluto & 15u)) & 15u;
    // The mask depends on the absolute offset, so a file read in pieces comes out the same as in
    // one go. For offset 35 the first index is 13, as 35 + 13 = 48. Being an XOR, a second pass
    // restores the bytes.
    for (; i < n; i += 16)
        datos[i] ^= MascaraPack(offsetAbsoluto + i);
}

namespace {

// For a file, offset is where its bytes start; for a folder, and for the header, where its own
// records start.
struct Registro {
    char nombre[PACK_TAM_NOMBRE];
    uint32_t tipo, tam, offset;
};

// 0 when a whole record was read; 1 at the end of the file. The name must be terminated within its field.
int LeeRegistro(CFichero* f, Registro& r, bool& sinTerminador) {
    uint8_t bytes[PACK_TAM_REGISTRO];
    sinTerminador = false;
    // Records are read straight from the stream, without MezclaPack: the directory is not masked.
    if (f->Read(bytes, PACK_TAM_REGISTRO) != PACK_TAM_REGISTRO) return 1;
    le::Lector lector(bytes, sizeof(bytes));
    lector.Leer(r.nombre, PACK_TAM_NOMBRE);
    lector.U32(r.tipo);
    lector.U32(r.tam);
    lector.U32(r.offset);
    sinTerminador = memchr(r.nombre, 0, PACK_TAM_NOMBRE) == nullptr;
    return 0;
}

} // namespace

// The folder owns its entries and subfolders, so pointers obtained from FindEntrada are dead after
// this.
void CCarpetaPack::Free() {
    for (CEntradaPack* e : m_ficheros)
        delete e;
    for (CCarpetaPack* c : m_carpetas)
        delete c;
    m_ficheros.clear();
    m_carpetas.clear();
    m_nombre.clear();
}

int CCarpetaPack::ReadDirectorio(const char* nombre, CFichero* fichero, uint32_t offset, Lectura& lectura,
                                 int profundidad) {
    Free();
    m_nombre = nombre ? nombre : "";
    if (profundidad > PACK_MAX_PROFUNDIDAD) {
        plat::Traza("Pack: carpetas anidadas a mas de %d niveles en la carpeta %s", PACK_MAX_PROFUNDIDAD,
                    m_nombre.c_str());
        return 1;
    }
    // Added in 64 bits: an offset near 4 GB would wrap in 32 and pass the test.
    if (uint64_t(offset) + PACK_TAM_REGISTRO > lectura.tamFichero) {
        plat::Traza("Pack: la carpeta %s empieza en %u, fuera del fichero", m_nombre.c_str(), offset);
        return 1;
    }
    fichero->Seek(static_cast<int32_t>(offset), SEEK_DESDE_INICIO);
    int fallo = 0;
    while (true) {
        // The count is shared by the whole walk. The depth limit alone would stop a loop, but
        // folders that each point back several times would multiply the work at every level.
        if (lectura.registrosRestantes == 0) {
            plat::Traza("Pack: el directorio tiene mas registros que el fichero (carpetas en bucle)");
            fallo = 1;
            break;
        }
        --lectura.registrosRestantes;
        Registro r;
        bool sinTerminador;
        if (LeeRegistro(fichero, r, sinTerminador) != 0) {
            plat::Traza("Pack: directorio cortado en la carpeta %s", m_nombre.c_str());
            fallo = 1;
            break;
        }
        // Tested before the name, so an end record may carry a name without terminator. Any other
        // record needs the terminator before its name is traced or copied.
        if (r.tipo == PACK_TIPO_FIN) break;
        if (sinTerminador) {
            plat::Traza("Pack: nombre sin terminar en la carpeta %s", m_nombre.c_str());
            fallo = 1;
            break;
        }
        if (r.tipo == PACK_TIPO_FICHERO) {
            if (uint64_t(r.offset) + r.tam > lectura.tamFichero) {
                plat::Traza("Pack: el fichero %s (%u bytes en %u) sale del pack", r.nombre, r.tam, r.offset);
                fallo = 1;
                break;
            }
            CEntradaPack* e = new CEntradaPack;
            e->nombre = r.nombre;
            e->offset = r.offset;
            e->tam = r.tam;
            m_ficheros.push_back(e);
        } else {
            CCarpetaPack* hija = new CCarpetaPack;
            // Hung from its parent before it is read, so that the parent's Free also releases it
            // when the read fails.
            m_carpetas.push_back(hija);
            if (hija->ReadDirectorio(r.nombre, fichero, r.offset, lectura, profundidad + 1) != 0) {
                fallo = 1;
                break;
            }
        }
    }
    if (fallo) {
        // Free wipes the name too, so it is saved first: a failed folder ends up empty but still
        // named.
        std::string guardado = m_nombre;
        Free();
        m_nombre = guardado;
        return 1;
    }
    return 0;
}

// Each level strips its own name: in a root "data", the path "data\gfx\a.bin" leaves "gfx\a.bin"
// for the subfolders, and "gfx" looks for "a.bin" among its files. Names must match exactly, case
// included, and the first match wins.
const CEntradaPack* CCarpetaPack::FindEntrada(const char* ruta) const {
    if (!ruta || !*ruta || m_nombre.empty()) return nullptr;
    size_t largo = m_nombre.size();
    if (strncmp(ruta, m_nombre.c_str(), largo) != 0) return nullptr;
    // The folder's name must be a whole component, followed by the separator.
    if (ruta[largo] != '\\') return nullptr;
    const char* resto = ruta + largo + 1;
    if (strchr(resto, '\\')) {
        for (const CCarpetaPack* c : m_carpetas)
            if (const CEntradaPack* e = c->FindEntrada(resto)) return e;
        return nullptr;
    }
    for (const CEntradaPack* e : m_ficheros)
        if (e->nombre == resto) return e;
    return nullptr;
}

int CFicheroPack::Mount(const char* ruta) {
    if (m_bMontado) Unmount();
    m_pRaiz = nullptr;
    m_pFichero = nullptr;
    m_posicionCache = 0;
    if (!g_pGestorFicheros) return 1;
    m_pFichero = g_pGestorFicheros->OpenDisco(ruta, 0);
    if (!m_pFichero) return 1;

    m_pRaiz = new CCarpetaPack;
    Registro cabecera;
    bool sinTerminador;
    // A file too short for a header record skips the walk and is mounted with a nameless, empty
    // root, where FindEntrada finds nothing.
    if (LeeRegistro(m_pFichero, cabecera, sinTerminador) == 0) {
        int fallo = 0;
        if (sinTerminador) {
            plat::Traza("Pack %s: nombre de la raiz sin terminar", ruta);
            fallo = 1;
        } else {
            CCarpetaPack::Lectura lectura;
            lectura.tamFichero = static_cast<uint32_t>(m_pFichero->GetSize());
            lectura.registrosRestantes = lectura.tamFichero / PACK_TAM_REGISTRO;
            fallo = m_pRaiz->ReadDirectorio(cabecera.nombre, m_pFichero, cabecera.offset, lectura, 0);
        }
        if (fallo) {
            plat::Traza("Pack %s: directorio no valido, no se monta", ruta);
            delete m_pRaiz;
            m_pRaiz = nullptr;
            g_pGestorFicheros->Close(m_pFichero);
            m_pFichero = nullptr;
            return 1;
        }
    }
    // The walk left the stream inside the directory. It must stand at 0 to agree with
    // m_posicionCache, or a first read at offset 0 would skip its seek.
    m_pFichero->Seek(0, SEEK_DESDE_INICIO);
    m_bMontado = true;
    return 0;
}

void CFicheroPack::Unmount() {
    if (!m_bMontado) return;
    delete m_pRaiz;
    m_pRaiz = nullptr;
    if (g_pGestorFicheros)
        g_pGestorFicheros->Close(m_pFichero);
    else
        delete m_pFichero;
    m_pFichero = nullptr;
    m_bMontado = false;
}

const CEntradaPack* CFicheroPack::FindEntrada(const char* nombre) const {
    return m_pRaiz ? m_pRaiz->FindEntrada(nombre) : nullptr;
}

uint32_t CFicheroPack::ReadEnOffset(uint32_t offset, void* buffer, uint32_t n) {
    if (!m_pFichero || !buffer) return 0;
    // Reads in sequence need no seek: 100 bytes at 500 leave the cache at 600, where the next
    // piece starts. Windows that take turns on the same pack seek at each change.
    if (offset != m_posicionCache) {
        m_pFichero->Seek(static_cast<int32_t>(offset), SEEK_DESDE_INICIO);
        m_posicionCache = offset;
    }
    uint32_t leidos = m_pFichero->Read(buffer, n);
    m_posicionCache += leidos;
    MezclaPack(static_cast<uint8_t*>(buffer), leidos, offset);
    return leidos;
}

CFicheroEnPack::~CFicheroEnPack() {
    m_bAbierto = false;
}

int CFicheroEnPack::Open(CFicheroPack* pack, uint32_t offset, uint32_t tam) {
    Close();
    m_pPack = pack;
    m_offset = offset;
    m_tam = tam;
    m_posicion = 0;
    m_bAbierto = true;
    return 0;
}

uint32_t CFicheroEnPack::Read(void* buffer, uint32_t n) {
    if (!m_pPack || m_posicion >= m_tam) return 0;
    uint32_t quedan = m_tam - m_posicion;
    // Keeps the read from running into the next file's bytes: with 10 left, a request for 50 gets
    // 10.
    if (n > quedan) n = quedan;
    uint32_t leidos = m_pPack->ReadEnOffset(m_offset + m_posicion, buffer, n);
    m_posicion += leidos;
    return leidos;
}

uint32_t CFicheroEnPack::Write(const void*, uint32_t) {
    return 0;
}
int CFicheroEnPack::WriteLinea(const char*) {
    return 0;
}

void CFicheroEnPack::ReadLinea(char* buffer, int capacidad) {
    if (!m_pPack || m_posicion > m_tam) return;
    LeerLineaPorBytes(buffer, capacidad);
}

bool CFicheroEnPack::IsEof() {
    // Equality is enough, as Read and Seek never take the position past m_tam.
    return m_posicion == m_tam;
}

int CFicheroEnPack::Seek(int32_t offset, int whence) {
    int64_t pos = m_posicion;
    if (whence == SEEK_DESDE_ACTUAL)
        pos += offset;
    else if (whence == SEEK_DESDE_INICIO)
        pos = offset;
    else if (whence == SEEK_DESDE_FINAL)
        pos = int64_t(m_tam) + offset;
    if (pos < 0) pos = 0;
    if (pos > m_tam) pos = m_tam;
    // Only the window's counter moves; the shared stream follows at the next read.
    m_posicion = static_cast<uint32_t>(pos);
    return 0;
}

int32_t CFicheroEnPack::Tell() {
    return static_cast<int32_t>(m_posicion);
}
int32_t CFicheroEnPack::GetSize() {
    return static_cast<int32_t>(m_tam);
}
FILE* CFicheroEnPack::GetHandle() {
    return nullptr;
}
void CFicheroEnPack::Close() {
    m_bAbierto = false;
}
