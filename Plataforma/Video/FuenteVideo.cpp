// Video bytes from a stretch of a file, read with the C runtime in binary mode.
#include "Plataforma/Video/FuenteVideo.h"

#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"

#include <sys/stat.h>

namespace plat {

// Serves a stretch of one file as a complete video: positions count from m_inicio, and only Read
// turns them into file offsets. Seek merely records m_pos, and Read places the file pointer before
// each fread. Until Open succeeds, SetTramo, Read and Seek report failure.
int CFuenteFicheroVideo::Open(const char* ruta) {
    Close();
    if (!ruta || !*ruta) {
        Traza("video: no file name given");
        return 1;
    }
    // The game's names come upper-cased with "\" between folders: the file layer finds them on disk.
    FILE* f = AbrirFichero(ruta, "rb");
    if (!f) {
        Traza("video: cannot open '%s'", ruta);
        return 1;
    }
    struct stat st;
    // Opening a directory for reading can succeed, so the type is checked on the open handle.
    if (fstat(fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        Traza("video: '%s' is not a regular file", ruta);
        fclose(f);
        return 1;
    }
    m_f = f;
    m_tamFichero = st.st_size;
    m_inicio = 0;
    m_fin = m_tamFichero;
    m_pos = 0;
    return 0;
}

void CFuenteFicheroVideo::Close() {
    if (m_f) fclose(m_f);
    m_f = nullptr;
    m_tamFichero = m_inicio = m_fin = m_pos = 0;
}

int CFuenteFicheroVideo::SetTramo(int64_t inicio, int64_t fin) {
    // The limits are those of the file, not of the current stretch, so a later call may widen it
    // again.
    if (!m_f || inicio < 0 || fin < inicio || fin > m_tamFichero) return 1;
    m_inicio = inicio;
    m_fin = fin;
    m_pos = 0;
    return 0;
}

int32_t CFuenteFicheroVideo::Read(void* destino, int32_t bytes) {
    if (!m_f || !destino || bytes < 0) return -1;
    int64_t quedan = GetSize() - m_pos;
    if (quedan <= 0 || bytes == 0) return 0;
    // With file bytes 100 to 300 as the stretch and m_pos at 150, a request for 80 becomes 50,
    // read from offset 250.
    if (bytes > quedan) bytes = static_cast<int32_t>(quedan);
    if (fseeko(m_f, static_cast<off_t>(m_inicio + m_pos), SEEK_SET) != 0) return -1;
    size_t leidos = fread(destino, 1, static_cast<size_t>(bytes), m_f);
    if (leidos == 0 && ferror(m_f)) return -1;
    m_pos += static_cast<int64_t>(leidos);
    return static_cast<int32_t>(leidos);
}

int CFuenteFicheroVideo::Seek(int64_t posicion) {
    if (!m_f || posicion < 0 || posicion > GetSize()) return 1;
    m_pos = posicion;
    return 0;
}

} // namespace plat
