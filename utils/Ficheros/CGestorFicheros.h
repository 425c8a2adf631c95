// The file manager: opens names from the install folder first, then from the mounted packs.
#pragma once

#include "utils/Contenedores/CLista.h"
#include "utils/Ficheros/CFichero.h"

#include <cstdint>

class CFicheroPack;

constexpr int MAX_RUTA = 260;

class CGestorFicheros {
public:
    CGestorFicheros();
    ~CGestorFicheros();

    // Unmounts every pack and takes the base folder, used as a plain prefix of every relative name.
    int Init(const char* carpetaBase);
    void Free();

    // Mode 0 read, 1 write (create or truncate), 2 append; packs serve reads only. Null when found nowhere.
    CFichero* Open(const char* nombre, int modo);
    // The name exactly as given: no base folder, no packs, no change of case.
    CFicheroDisco* OpenDisco(const char* nombre, int modo);
    // Closes and deletes a file the manager handed out; null is ignored.
    void Close(CFichero* fichero);

    // Mounts the pack at a full path after the ones already mounted. 0 on success, 1 on failure
    // (also when the list cannot take it, during a walk: the pack is then not kept).
    int MountPack(const char* ruta);

    int32_t GetTamano(const char* nombre);
    int32_t GetTamanoDisco(const char* nombre);
    // Base folder + name, cut to capacidad - 1 characters and always terminated.
    void GetRutaCompleta(const char* nombre, char* buffer, int capacidad);
    uint32_t GetAtributos(const char* nombre);
    // Clears write protection of base folder + name.
    void SetAtributos(const char* nombre);

    const char* GetCarpetaBase() const { return m_szCarpetaBase; }
    bool IsInicializado() const { return m_bInicializado; }
    int GetNumPacks() const { return static_cast<int>(m_listaPacks.GetNumElementos()); }

    // Replaces base folder + name with the bytes, written aside first and renamed over the old file,
    // so a failed write never costs the file that was there. 0 on success, 1 on failure.
    int GuardaSeguro(const char* nombre, const void* datos, uint32_t n);

    // Feeds bytes read from disk into crcLectura.
    void AcumulaCrcLectura(const void* datos, uint32_t n);

    uint32_t crcLectura = 0;
    bool crcActivo = false;
    // Where callers park crcActivo while they suspend accumulation.
    bool crcActivoGuardado = false;

private:
    void DesmontaPacks();

    bool m_bInicializado = false;
    char m_szCarpetaBase[MAX_RUTA] = {};
    CLista<CFicheroPack*> m_listaPacks;
};

extern CGestorFicheros* g_pGestorFicheros;

// Formats a text into the transient on-screen message; nothing happens while that message does not exist.
void ShowMensajeMomentaneo(const char* formato, ...) __attribute__((format(printf, 1, 2)));
