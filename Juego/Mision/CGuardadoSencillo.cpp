// The simple save: item by item through our DEFLATE stream into memory, then the safe write. The
// viewer keeps no state of this kind and no entity has a short state yet, so a save holds the id
// and empty parts; a load refuses anything but that shape before it touches the running mission.
#include "Juego/Mision/CGuardadoSencillo.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Plataforma/Traza.h"
#include "utils/Compresion/CCompresorDeflate.h"
#include "utils/Compresion/CDescompresorDeflate.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "utils/Ficheros/CFicheroMemoria.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <vector>

bool IsGuardadoSencillo() {
    static int32_t indice = -1;
    int32_t valor = 0;
    return GetParametroGlobalInt("GRABACARGASENCILLO", &indice, &valor) == 0 && valor != 0;
}

int32_t CGuardadoSencillo::Save(CMision& mision, const char* nombre) {
    CFicheroMemoria fichero;
    CCompresorDeflate flujo;
    if (!nombre || flujo.Open(&fichero) != 0) return 1;
    uint8_t cero = 0;
    int32_t id = mision.GetId();
    // The leading 0, the id, an empty viewer state, no entity records, the closing 0.
    int32_t r = SerializeU8(1, &cero, &flujo) | SerializeI32(1, &id, &flujo) | SerializeU8(1, &cero, &flujo) |
                SerializeU8(1, &cero, &flujo);
    r |= flujo.Close();
    if (r == 0)
        r = g_pGestorFicheros ? g_pGestorFicheros->GuardaSeguro(nombre, fichero.m_datos.data(),
                                                                uint32_t(fichero.m_datos.size()))
                              : 1;
    plat::Traza("Mision: partida sencilla %s grabada: %s", nombre, r ? "falla" : "ok");
    return r ? 1 : 0;
}

int32_t CGuardadoSencillo::Load(CMision& mision, const char* nombre) {
    CFichero* disco = nombre && g_pGestorFicheros ? g_pGestorFicheros->Open(nombre, 0) : nullptr;
    if (!disco) return 1;
    CFicheroMemoria fichero;
    const int32_t tamano = disco->GetSize();
    fichero.m_datos.resize(size_t(std::max(tamano, 0)));
    const bool leido =
        disco->Read(fichero.m_datos.data(), uint32_t(fichero.m_datos.size())) == fichero.m_datos.size();
    g_pGestorFicheros->Close(disco);
    CDescompresorDeflate flujo;
    uint8_t cero = 1, estadoVisor = 1, fin = 1;
    int32_t id = -1;
    if (!leido || flujo.Open(&fichero) != 0 || SerializeU8(0, &cero, &flujo) != 0 ||
        SerializeI32(0, &id, &flujo) != 0 || SerializeU8(0, &estadoVisor, &flujo) != 0 ||
        SerializeU8(0, &fin, &flujo) != 0 || cero != 0 || estadoVisor != 0 || fin != 0) {
        plat::Traza("Mision: partida sencilla %s no cargada: no se lee", nombre);
        return 1;
    }
    if (!g_pCatalogoMisiones || !g_pCatalogoMisiones->FindMision(id)) {
        plat::Traza("Mision: partida sencilla %s no cargada: su mision no esta en el catalogo", nombre);
        return 1;
    }
    return mision.LoadMIS(id, true) ? 1 : 0;
}
