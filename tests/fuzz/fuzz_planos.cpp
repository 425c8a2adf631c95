// Fuzzes a scenario description's depth planes: the first byte splits the rest into the description's
// text and the streamed background it names (whose header holds the near and far values). Whatever loads,
// every depth and plane given back must be a number the ramps and the silhouettes can scale.
#include "EntornoFuzz.h"

#include "Juego/Geometria/CProfundidadDescripcion.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    if (tam < 1) return 0;
    const size_t corte = tam > 1 ? (size_t(datos[0]) * (tam - 1)) / 255 : 0;
    const std::string texto = "[ .CARGADINAMICA \"F.FCDE\"\n" +
                              std::string(reinterpret_cast<const char*>(datos + 1), corte) + "\n]";
    entorno.Escribe("F.FCDE", datos + 1 + corte, tam - 1 - corte);
    CFicheroEtiquetasTexto documento;
    CBibliotecaMacros macros;
    macros.Init();
    if (documento.Parse(texto.c_str(), &macros) != 0 || !documento.GetRaiz()) return 0;
    CProfundidadDescripcion profundidad;
    if (profundidad.Load(documento.GetRaiz(), "") == 1) return 0;
    const float puntos[3][3] = {{0, 0, 0}, {1e4f, -1e4f, 300}, {-3.4e38f, 3.4e38f, 1}};
    for (int32_t camara = 0; camara < 4; ++camara) {
        for (const auto& p : puntos)
            if (!std::isfinite(profundidad.GetProfundidad(p, camara))) abort();
        float plano[4], escala = 0;
        if (profundidad.GetPlano(camara, plano, &escala) && !std::isfinite(escala)) abort();
    }
    return 0;
}
