// Fuzz target for the portraits' sequence list. The first byte picks the reader: 0, the rest is
// "SECUENCIAS3D.MSB" (the demo's head models beside it), loaded, asked for every face's frames, offsets
// and animations, stepped through blends and given aspects, and its saved aspects checked; 1, the rest
// is the saved aspects, read, applied to the demo's list and written back to the same bytes.
#include "EntornoFuzz.h"
#include "IdaVueltaFuzz.h"

#include "Interfaz/ControlTerminal/CSecuencias3D.h"

#include <filesystem>

namespace {

int32_t Serializa(CSecuencias3D& s, int32_t escribe, CFlujoGrabacion* f) {
    return s.Serialize(escribe, f);
}

// Faces 0 to 40 asked everything, and a portrait stepped from one animation into another and back.
void Usa(CSecuencias3D& s) {
    for (int32_t cara = -1; cara < 40; ++cara) {
        for (int32_t i = -1; i < 4; ++i)
            s.GetValor(cara, i);
        s.GetIndiceAnimacion(cara, "REPOSO");
        s.GetIndiceAnimacion(cara, nullptr);
        s.GetDesplazamientoX(cara);
        s.GetDesplazamientoY(cara);
        s.SetAspecto(cara, cara % 6);
        s.GetAspecto(cara);
        CSecuencias3D::CEstado estado{cara, 0, 0, 0};
        CSecuencias3D::CPrevio previo;
        for (int paso = 0; paso < 30; ++paso) {
            if (paso == 10 || paso == 20) {
                previo = {estado.cara, estado.indice, estado.contador};
                estado.indice = paso == 10 ? 1 : 0;
                estado.transicion = 5;
                estado.contador = 0;
            }
            s.Paso(estado, previo);
        }
    }
    s.AplicaAspectos();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static const std::string demo = [] {
        namespace fs = std::filesystem;
        fs::create_directories(fs::path(entorno.carpeta) / "DATA");
        fs::copy(fs::path(ZELMAR_DEMO_DIR) / "DATA" / "ANIMS", fs::path(entorno.carpeta) / "DATA" / "ANIMS",
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return EntornoFuzz::Lee(entorno.carpeta + "DATA/ANIMS/SECUENCIAS3D.MSB");
    }();
    if (tam < 1) return 0;
    if (datos[0] & 1) {
        // The saved aspects over the demo's own list.
        entorno.Escribe("DATA/ANIMS/SECUENCIAS3D.MSB", reinterpret_cast<const uint8_t*>(demo.data()),
                        demo.size());
        CSecuencias3D s;
        if (s.Load(true) != 0) abort();
        CFlujoPrueba entrada(std::vector<uint8_t>(datos + 1, datos + tam));
        if (s.Serialize(0, &entrada) != 0) return 0;
        CompruebaIdaVuelta(s, Serializa);
        s.PostCarga();
        Usa(s);
        CompruebaIdaVuelta(s, Serializa);
        return 0;
    }
    entorno.Escribe("DATA/ANIMS/SECUENCIAS3D.MSB", datos + 1, tam - 1);
    CSecuencias3D s;
    if (s.Load(true) != 0) return 0;
    Usa(s);
    CompruebaIdaVuelta(s, Serializa);
    // A second load of the same list keeps the aspects it was given.
    if (s.Load(false) != 0) abort();
    s.PostCarga();
    Usa(s);
    return 0;
}
