// Fuzzes pack mounting and reading: the input is a whole pack file.
#include "EntornoFuzz.h"

#include "utils/Ficheros/CFicheroPack.h"

#include <vector>

namespace {

// Opens every file of the tree through the manager and reads it whole and in pieces.
void LeeCarpeta(const CCarpetaPack* c, const std::string& prefijo, int& quedan) {
    std::string ruta = prefijo + c->GetNombre() + "\\";
    for (const CEntradaPack* e : c->GetFicheros()) {
        if (--quedan < 0) return;
        CFichero* f = g_pGestorFicheros->Open((ruta + e->nombre).c_str(), 0);
        if (!f) continue;
        uint8_t b[257];
        while (f->Read(b, sizeof(b)) > 0) {
        }
        f->Seek(-3, SEEK_DESDE_FINAL);
        char linea[16];
        f->ReadLinea(linea, sizeof(linea));
        g_pGestorFicheros->Close(f);
    }
    for (const CCarpetaPack* s : c->GetCarpetas())
        LeeCarpeta(s, ruta, quedan);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    std::string ruta = entorno.Escribe("F.PCK", datos, tam);
    if (entorno.ficheros.MountPack(ruta.c_str()) == 0) {
        CFicheroPack pack;
        if (pack.Mount(ruta.c_str()) == 0 && pack.GetRaiz()) {
            int quedan = 64;
            LeeCarpeta(pack.GetRaiz(), "", quedan);
        }
    }
    entorno.ficheros.Init(entorno.carpeta.c_str());
    return 0;
}
