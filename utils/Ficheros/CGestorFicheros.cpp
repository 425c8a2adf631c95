// The file manager: disk first, then packs in mounting order; read checksum; attributes.
#include "utils/Ficheros/CGestorFicheros.h"

#include "Plataforma/EscrituraSegura.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/CIdNombre.h"
#include "utils/CMensajeMomentaneo.h"
#include "utils/Ficheros/CFicheroPack.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

// Turns a file name into an open CFichero: the base folder joined to the name is tried on disk
// first, and reads that fail there go on to the mounted packs in list order. Init sets the base
// folder and empties the pack list, so packs are mounted after it. The manager owns its packs
// through that list, while each opened file belongs to the caller until it is given back to Close.
// The attribute and safe-write calls work on the disk path alone and do not look in packs.
CGestorFicheros* g_pGestorFicheros = nullptr;

namespace {

// Copies src into dst of capacidad bytes, cut and always terminated.
void CopiaCortada(char* dst, size_t capacidad, const char* src) {
    if (!dst || capacidad == 0) return;
    size_t n = src ? strlen(src) : 0;
    if (n > capacidad - 1) n = capacidad - 1;
    if (n) memcpy(dst, src, n);
    dst[n] = 0;
}

} // namespace

// Text past 4999 characters is cut by vsnprintf, which still terminates the buffer.
void ShowMensajeMomentaneo(const char* formato, ...) {
    char texto[5000];
    va_list args;
    va_start(args, formato);
    vsnprintf(texto, sizeof(texto), formato, args);
    va_end(args);
    if (g_pMensajeMomentaneo) g_pMensajeMomentaneo->Set(texto);
}

CGestorFicheros::CGestorFicheros() = default;

CGestorFicheros::~CGestorFicheros() {
    Free();
}

// Each pack leaves the list before it is deleted, so the list does not hold a pointer to a deleted
// pack.
void CGestorFicheros::DesmontaPacks() {
    CFicheroPack* pack;
    while (m_listaPacks.PopPrimero(&pack)) {
        pack->Unmount();
        delete pack;
    }
}

int CGestorFicheros::Init(const char* carpetaBase) {
    DesmontaPacks();
    m_bInicializado = true;
    CopiaCortada(m_szCarpetaBase, sizeof(m_szCarpetaBase), carpetaBase);
    crcLectura = 0;
    crcActivo = false;
    crcActivoGuardado = false;
    return 0;
}

void CGestorFicheros::Free() {
    DesmontaPacks();
}

// crcActivo is not tested here; whoever calls this decides whether the bytes count.
void CGestorFicheros::AcumulaCrcLectura(const void* datos, uint32_t n) {
    Crc32(datos, n, &crcLectura, true);
}

CFichero* CGestorFicheros::Open(const char* nombre, int modo) {
    if (!nombre) return nullptr;
    ShowMensajeMomentaneo("%s", nombre);

    // Pack lookup needs an upper-cased name, and the disk attempt uses the same one. Only the name
    // is changed: base "data/" with "gfx/a.bin" opens "data/GFX/A.BIN". No separator is inserted,
    // so the base folder must bring its own.
    char mayusculas[MAX_RUTA];
    CopiaCortada(mayusculas, sizeof(mayusculas), nombre);
    for (char* c = mayusculas; *c; ++c)
        *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));

    char ruta[MAX_RUTA];
    CopiaCortada(ruta, sizeof(ruta), m_szCarpetaBase);
    size_t largo = strlen(ruta);
    // largo is at most MAX_RUTA - 1, so at least one byte remains for the terminator even when the
    // base folder fills the buffer.
    CopiaCortada(ruta + largo, sizeof(ruta) - largo, mayusculas);

    CFicheroDisco* disco = new CFicheroDisco;
    if (disco->Open(ruta, modo) == 0) return disco;
    delete disco;

    // Packs serve reads only, so a failed write or append ends here.
    if (modo != 0) return nullptr;
    CIteradorLista<CFicheroPack*> it;
    for (it.Begin(&m_listaPacks, true); !it.IsFin(); it.Next()) {
        CFicheroPack* pack = it.GetActual();
        const CEntradaPack* entrada = pack->FindEntrada(mayusculas);
        if (!entrada) continue;
        CFicheroEnPack* fichero = new CFicheroEnPack;
        // An entry that is found but cannot be opened does not end the search; a later pack may
        // still supply the name.
        if (fichero->Open(pack, entrada->offset, entrada->tam) == 0) return fichero;
        delete fichero;
    }
    return nullptr;
}

CFicheroDisco* CGestorFicheros::OpenDisco(const char* nombre, int modo) {
    if (!nombre) return nullptr;
    ShowMensajeMomentaneo("%s", nombre);
    CFicheroDisco* disco = new CFicheroDisco;
    if (disco->Open(nombre, modo) == 0) return disco;
    delete disco;
    return nullptr;
}

void CGestorFicheros::Close(CFichero* fichero) {
    if (!fichero) return;
    fichero->Close();
    delete fichero;
}

int CGestorFicheros::MountPack(const char* ruta) {
    CFicheroPack* pack = new CFicheroPack;
    if (pack->Mount(ruta) != 0) {
        delete pack;
        return 1;
    }
    // Ownership passes to the list only when Add succeeds, so on failure the pack is deleted here.
    if (!m_listaPacks.Add(pack)) {
        plat::Traza("No se puede anadir el pack %s a la lista", ruta);
        delete pack;
        return 1;
    }
    return 0;
}

// Goes through Open, so it also finds names inside packs and shows the name in the transient
// message. -1 means the file could not be opened, which keeps it distinct from an empty file's 0.
int32_t CGestorFicheros::GetTamano(const char* nombre) {
    CFichero* f = Open(nombre, 0);
    if (!f) return -1;
    int32_t tam = f->GetSize();
    Close(f);
    return tam;
}

int32_t CGestorFicheros::GetTamanoDisco(const char* nombre) {
    CFichero* f = OpenDisco(nombre, 0);
    if (!f) return -1;
    int32_t tam = f->GetSize();
    Close(f);
    return tam;
}

// Keeps the case of the name, unlike Open.
void CGestorFicheros::GetRutaCompleta(const char* nombre, char* buffer, int capacidad) {
    if (!buffer || capacidad <= 0) return;
    CopiaCortada(buffer, static_cast<size_t>(capacidad), m_szCarpetaBase);
    size_t largo = strlen(buffer);
    CopiaCortada(buffer + largo, static_cast<size_t>(capacidad) - largo, nombre);
}

uint32_t CGestorFicheros::GetAtributos(const char* nombre) {
    char ruta[MAX_RUTA];
    GetRutaCompleta(nombre, ruta, sizeof(ruta));
    return plat::GetAtributosFichero(ruta);
}

void CGestorFicheros::SetAtributos(const char* nombre) {
    char ruta[MAX_RUTA];
    GetRutaCompleta(nombre, ruta, sizeof(ruta));
    plat::SetAtributosFichero(ruta, plat::FILE_ATTRIBUTE_NORMAL);
}

// Through the full write-aside recipe: a power loss at any moment leaves the old file or the new one.
int CGestorFicheros::GuardaSeguro(const char* nombre, const void* datos, uint32_t n) {
    // Null data is accepted only with n equal to 0, which writes an empty file.
    if (!nombre || (n && !datos)) return 1;
    char ruta[MAX_RUTA];
    GetRutaCompleta(nombre, ruta, sizeof(ruta));
    return plat::EscribirFicheroSeguro(ruta, datos, n);
}
