// Header, mesh records, animation records with their channel maps, key block, then pixels and geometry.
#include "EngineGrafico/Mallas/CModeloABI.h"

#include <cstring>
#include <strings.h>

#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/LittleEndian.h"

// Reads a whole model file into a mesh, a list of animations and the key block their tracks point
// into. Load checks the header, then runs the mesh reader, LeeAnimaciones and LoadMateriales in
// that order on the same stream, and calls Free on a failure in any of them. The animation step
// needs the node count from the mesh reader and the stream position it leaves. The key block must
// stay unchanged while the animations are in use.
void CModeloABI::Free() {
    animaciones.clear();
    claves.clear();
    malla.Free();
}

// Ignores case and returns the first match, so a later animation with the same name is not
// reachable this way. Null or unknown names give -1.
int32_t CModeloABI::FindAnimacion(const char* nombre) const {
    if (!nombre) return -1;
    for (size_t i = 0; i < animaciones.size(); ++i)
        if (strcasecmp(animaciones[i].nombre, nombre) == 0) return int32_t(i);
    return -1;
}

int32_t CModeloABI::Load(CFichero* fichero, const CCurvasColor* curvas, bool normales) {
    Free();
    if (!fichero) return 1;
    uint8_t cabecera[TAM_CABECERA_ABI];
    if (fichero->Read(cabecera, TAM_CABECERA_ABI) != TAM_CABECERA_ABI) {
        plat::Traza("Model: short header");
        return 1;
    }
    if (memcmp(cabecera + 4, "1011", 4) != 0) {
        plat::Traza("Model: unsupported version");
        return 1;
    }
    // Bit 5 of the flags only matters to the model reader.
    le::Store16(cabecera + 8, uint16_t(le::Load16(cabecera + 8) & ~0x20u));
    CLectorMalla lector;
    int32_t r = lector.Init(fichero, &malla, curvas, 1.0f, normales);
    // Each step runs only if the one before gave 0, so r keeps the first error code for the trace.
    if (r == 0) r = lector.Read(cabecera);
    if (r == 0) r = LeeAnimaciones(fichero, cabecera);
    if (r == 0) r = malla.LoadMateriales(cabecera, fichero);
    if (r != 0) {
        plat::Traza("Model: the file is malformed (code %d); the model is not loaded", r);
        Free();
        return 1;
    }
    return 0;
}

int32_t CModeloABI::LeeAnimaciones(CFichero* fichero, const uint8_t* cabecera) {
    const uint32_t numAnim = le::Load16(cabecera + 12);
    const uint32_t tamMapas = le::Load32(cabecera + 32), tamClaves = le::Load32(cabecera + 36);
    const int64_t resto = int64_t(fichero->GetSize()) - fichero->Tell();
    // Added up in 64 bits and compared with what is left of the stream before anything is
    // allocated, so a huge size field cannot wrap or reserve memory. Two animations with 100 map
    // bytes need 2 x 52 + 100 = 204.
    const uint64_t tamTabla = uint64_t(numAnim) * TAM_REGISTRO_ANIMACION + tamMapas;
    if (resto < 0 || tamTabla + tamClaves > uint64_t(resto)) {
        plat::Traza("Model: the animation tables (%llu bytes) run past the file",
                    (unsigned long long)(tamTabla + tamClaves));
        return MALLA_ERROR_LECTURA;
    }
    // The table can be local because names, fields and channel maps are copied out of it; the keys
    // are only pointed at, so they go into the member.
    std::vector<uint8_t> tabla(tamTabla);
    claves.assign(tamClaves, 0);
    if ((tamTabla && fichero->Read(tabla.data(), uint32_t(tamTabla)) != tamTabla) ||
        (tamClaves && fichero->Read(claves.data(), tamClaves) != tamClaves))
        return MALLA_ERROR_LECTURA;
    const uint32_t numNodos = malla.GetDatos()->GetNumNodos();
    animaciones.resize(numAnim);
    // The maps follow the last record back to back. This cursor and the key cursor move on with
    // each animation, so the loop must keep file order.
    const uint8_t* mapa = tabla.data() + size_t(numAnim) * TAM_REGISTRO_ANIMACION;
    const uint8_t* finTabla = tabla.data() + tabla.size();
    const uint8_t* clave = claves.data();
    const uint8_t* finClaves = claves.data() + claves.size();
    for (uint32_t a = 0; a < numAnim; ++a) {
        const uint8_t* r = tabla.data() + size_t(a) * TAM_REGISTRO_ANIMACION;
        CAnimacionABI& anim = animaciones[a];
        CopiaNombre(anim.nombre, r, 32);
        // A stored 29 gives 30 frames.
        anim.numFrames = le::Load32(r + 32) + 1;
        anim.flags = le::Load32(r + 36) & ~1u;
        for (int k = 0; k < 3; ++k)
            anim.valores[k] = le::Load32(r + 40 + 4 * k);
        if (CAnimacionMalla::ReadNodos(&anim.pistas, numNodos, &mapa, finTabla) != 0) {
            plat::Traza("Model: the channel map of animation %u is malformed", a);
            return MALLA_DATOS_MAL;
        }
        if (!anim.pistas.AsignaPistas(&clave, finClaves)) {
            plat::Traza("Model: a track of animation %u does not fit the key data or its times go back", a);
            return MALLA_DATOS_MAL;
        }
    }
    return MALLA_OK;
}
