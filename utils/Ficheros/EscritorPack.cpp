// Pack archive writer: records of 48 bytes, each folder's run right after its folder record.
#include "utils/Ficheros/EscritorPack.h"

#include "Plataforma/Ficheros.h"
#include "utils/Ficheros/CFicheroPack.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Flattens a tree of folders and files into one pack buffer with the directory in front and the
// file data behind it. EscribePack first measures both parts by walking the tree, then allocates
// the buffer once and fills it with two cursors, one moving through the records and one through
// the data. The counting walks and the writing walk must therefore agree on what each node takes
// up. LeeCarpetaParaPack builds such a tree from a disk folder.
uint64_t RegistrosRun(const CFuentePack& carpeta) {
    uint64_t n = 1; // end record
    for (const CFuentePack& h : carpeta.hijos) n += 1 + (h.bCarpeta ? RegistrosRun(h) : 0);
    return n;
}

// Shared by the whole recursive write. salida already has its final size, siguienteDato is the
// absolute offset of the next file's data, and error, once set, stays set.
struct Escritura {
    std::vector<uint8_t>& salida;
    uint64_t siguienteDato;
    bool error = false;
};

void PonRegistro(std::vector<uint8_t>& salida, uint64_t pos, const std::string& nombre, uint32_t tipo,
                 uint32_t tam, uint32_t offset, bool& error) {
    // The name field needs a terminating zero, so 35 characters is the longest name. A longer one
    // only raises the flag; the walk goes on and EscribePack discards the result at the end.
    if (nombre.size() >= PACK_TAM_NOMBRE) {
        error = true;
        return;
    }
    uint8_t* r = salida.data() + pos;
    memset(r, 0, PACK_TAM_REGISTRO);
    for (size_t i = 0; i < nombre.size(); ++i) r[i] = uint8_t(toupper(uint8_t(nombre[i])));
    le::Store32(r + 36, tipo);
    le::Store32(r + 40, tam);
    le::Store32(r + 44, offset);
}

// Writes the run of `carpeta` at `pos`; returns the position after its end record.
uint64_t EscribeRun(Escritura& e, const CFuentePack& carpeta, uint64_t pos) {
    for (const CFuentePack& h : carpeta.hijos) {
        if (h.bCarpeta) {
            // A folder's offset points at its own run, which starts in the next record: a folder
            // record at 48 stores 96. The recursion returns where the parent's run continues.
            PonRegistro(e.salida, pos, h.nombre, 1, 0, uint32_t(pos + PACK_TAM_REGISTRO), e.error);
            pos = EscribeRun(e, h, pos + PACK_TAM_REGISTRO);
        } else {
            uint64_t offset = e.siguienteDato;
            PonRegistro(e.salida, pos, h.nombre, PACK_TIPO_FICHERO, uint32_t(h.datos.size()), uint32_t(offset),
                        e.error);
            if (!h.datos.empty()) {
                memcpy(e.salida.data() + offset, h.datos.data(), h.datos.size());
                // The mask depends on the absolute offset, so the offset given here must be the
                // one stored in the record.
                MezclaPack(e.salida.data() + offset, uint32_t(h.datos.size()), uint32_t(offset));
            }
            e.siguienteDato += h.datos.size();
            pos += PACK_TAM_REGISTRO;
        }
    }
    PonRegistro(e.salida, pos, "", PACK_TIPO_FIN, 0, 0, e.error);
    return pos + PACK_TAM_REGISTRO;
}

uint64_t TamDatos(const CFuentePack& carpeta) {
    uint64_t n = 0;
    for (const CFuentePack& h : carpeta.hijos) n += h.bCarpeta ? TamDatos(h) : h.datos.size();
    return n;
}

} // namespace

std::vector<uint8_t> EscribePack(const CFuentePack& raiz) {
    // The extra 1 is the root's own record. A root with one 10-byte file has three records (root,
    // file, end), so its data starts at 144 and the pack is 154 bytes.
    uint64_t directorio = PACK_TAM_REGISTRO * (1 + RegistrosRun(raiz));
    uint64_t total = directorio + TamDatos(raiz);
    // Record fields hold 32 bits; this check keeps the later casts of offsets and sizes from
    // losing anything.
    if (total > UINT32_MAX) return {};
    std::vector<uint8_t> salida(total);
    Escritura e{salida, directorio};
    PonRegistro(salida, 0, raiz.nombre, 1, 0, PACK_TAM_REGISTRO, e.error);
    EscribeRun(e, raiz, PACK_TAM_REGISTRO);
    if (e.error) return {};
    return salida;
}

int LeeCarpetaParaPack(const char* ruta, const char* nombreRaiz, CFuentePack& raiz) {
    raiz = CFuentePack();
    raiz.nombre = nombreRaiz ? nombreRaiz : "";
    raiz.bCarpeta = true;
    std::vector<plat::EntradaCarpeta> entradas;
    if (plat::ListarCarpeta(ruta, entradas) != 0) return 1;
    // Being stable, the partition keeps the listing's order within the files and within the
    // folders.
    std::stable_partition(entradas.begin(), entradas.end(),
                          [](const plat::EntradaCarpeta& e) { return !e.carpeta; });
    for (const plat::EntradaCarpeta& entrada : entradas) {
        std::string completa = std::string(ruta) + "/" + entrada.nombre;
        CFuentePack hijo;
        if (entrada.carpeta) {
            // One unreadable folder or file fails the whole read, leaving raiz partly filled.
            if (LeeCarpetaParaPack(completa.c_str(), entrada.nombre.c_str(), hijo) != 0) return 1;
        } else {
            hijo.nombre = entrada.nombre;
            FILE* f = plat::AbrirFichero(completa.c_str(), "rb");
            if (!f) return 1;
            uint8_t bloque[65536];
            size_t n;
            while ((n = fread(bloque, 1, sizeof(bloque), f)) > 0) hijo.datos.insert(hijo.datos.end(), bloque, bloque + n);
            fclose(f);
        }
        raiz.hijos.push_back(std::move(hijo));
    }
    return 0;
}
