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
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A file over a byte vector, for the compressed stream to write into and read from.
class CFicheroBytes : public CFichero {
public:
    CFicheroBytes() { m_bAbierto = true; }
    uint32_t Read(void* buffer, uint32_t n) override {
        const uint32_t k = uint32_t(std::min<size_t>(n, datos.size() - pos));
        if (k) std::memcpy(buffer, datos.data() + pos, k);
        pos += k;
        return k;
    }
    const uint8_t* ReadEnSitio(uint32_t n) override {
        if (n > datos.size() - pos) return nullptr;
        pos += n;
        return datos.data() + pos - n;
    }
    uint32_t Write(const void* buffer, uint32_t n) override {
        if (pos + n > datos.size()) datos.resize(pos + n);
        if (n) std::memcpy(datos.data() + pos, buffer, n);
        pos += n;
        return n;
    }
    void ReadLinea(char* buffer, int capacidad) override { LeerLineaPorBytes(buffer, capacidad); }
    bool IsEof() override { return pos >= datos.size(); }
    int Seek(int32_t offset, int whence) override {
        const int64_t base = whence == SEEK_DESDE_ACTUAL  ? int64_t(pos)
                             : whence == SEEK_DESDE_FINAL ? int64_t(datos.size())
                                                          : 0;
        pos = size_t(std::clamp<int64_t>(base + offset, 0, int64_t(datos.size())));
        return 0;
    }
    int32_t Tell() override { return int32_t(pos); }
    int32_t GetSize() override { return int32_t(datos.size()); }

    std::vector<uint8_t> datos;
    size_t pos = 0;
};

} // namespace

bool IsGuardadoSencillo() {
    static int32_t indice = -1;
    int32_t valor = 0;
    return GetParametroGlobalInt("GRABACARGASENCILLO", &indice, &valor) == 0 && valor != 0;
}

int32_t CGuardadoSencillo::Save(CMision& mision, const char* nombre) {
    CFicheroBytes fichero;
    CCompresorDeflate flujo;
    if (!nombre || flujo.Open(&fichero) != 0) return 1;
    uint8_t cero = 0;
    int32_t id = mision.GetId();
    // The leading 0, the id, an empty viewer state, no entity records, the closing 0.
    int32_t r = SerializeU8(1, &cero, &flujo) | SerializeI32(1, &id, &flujo) | SerializeU8(1, &cero, &flujo) |
                SerializeU8(1, &cero, &flujo);
    r |= flujo.Close();
    if (r == 0)
        r = g_pGestorFicheros ? g_pGestorFicheros->GuardaSeguro(nombre, fichero.datos.data(),
                                                                uint32_t(fichero.datos.size()))
                              : 1;
    plat::Traza("Mision: partida sencilla %s grabada: %s", nombre, r ? "falla" : "ok");
    return r ? 1 : 0;
}

int32_t CGuardadoSencillo::Load(CMision& mision, const char* nombre) {
    CFichero* disco = nombre && g_pGestorFicheros ? g_pGestorFicheros->Open(nombre, 0) : nullptr;
    if (!disco) return 1;
    CFicheroBytes fichero;
    const int32_t tamano = disco->GetSize();
    fichero.datos.resize(size_t(std::max(tamano, 0)));
    const bool leido =
        disco->Read(fichero.datos.data(), uint32_t(fichero.datos.size())) == fichero.datos.size();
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
