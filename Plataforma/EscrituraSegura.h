// Replacing a file so that a crash or a power loss at any moment leaves either the old file or the
// new one: written aside, flushed to the disk, renamed over the old one, and the rename made lasting.
#pragma once

#include <cstddef>
#include <cstdint>

namespace plat {

// Writes `n` bytes to a new aside file beside `ruta` (ruta.<process>-<count>.TMP, after removing the
// aside files that earlier saves killed mid-write left there), syncs and closes it (every result
// checked), renames it over `ruta` and syncs the folder. 0 on success; on failure the reason goes to
// the trace channel and the temporary file is removed (ruta then still holds what it held, unless only
// the last sync failed).
// A write past the process's file-size limit fails as a write (the signal it raises is ignored).
int EscribirFicheroSeguro(const char* ruta, const void* datos, size_t n);
// The system's reason for the last failure of EscribirFicheroSeguro on this thread ("File too
// large", "No space left on device"...); empty after a success.
const char* GetMotivoUltimaEscritura();

// The system calls of EscribirFicheroSeguro. Tests swap in ones that fail on demand.
struct LlamadasEscritura {
    int (*abrir)(const char* ruta, bool carpeta); // a descriptor, or -1
    int64_t (*escribir)(int fd, const void* datos, size_t n);
    int (*sincronizar)(int fd);
    int (*cerrar)(int fd);
    int (*renombrar)(const char* origen, const char* destino);
    int (*borrar)(const char* ruta);
};
// The calls in use now; null restores the system's.
void SetLlamadasEscritura(const LlamadasEscritura* llamadas);
const LlamadasEscritura& GetLlamadasEscrituraSistema();

} // namespace plat
