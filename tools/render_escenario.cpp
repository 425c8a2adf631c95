// Renders one picture frame of the demo's outdoor scenario, loaded from its files under a demo install
// folder (graphic file, object file, water overlay, tile background), with units behind and in front of its
// scenery, posed cubes and rain, or with -3d one frame of the demo's 3D scenario (its 3D background with
// water and the posed cubes), into a BMP, in software or through the device. The outdoor scenario's units
// are fitted behind its scenery by the depth planes of its description too, unless -sin-profundidad.
// -gl draws through the GPU device on a headless OpenGL context (EGL without a display), -dispositivo
// through the software device:
//   render_escenario [-3d] [-dispositivo | -gl] [-dibujables N] [-cubos N] [-opciones F] [-estado NOMBRE]
//                    [-sin-profundidad] [-ancho W -alto H] carpeta_demo salida.bmp
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "tools/Escena3DDemo.h"
#include "tools/EscenarioDemo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

namespace {

int Uso() {
    fprintf(stderr,
            "usage: render_escenario [-3d] [-dispositivo | -gl] [-dibujables N] [-cubos N] [-opciones F] "
            "[-estado NOMBRE] [-sin-profundidad] [-ancho W -alto H] carpeta_demo salida.bmp\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    bool dispositivo = false, gl = false, tresD = false, profundidad = true;
    int dibujables = 0, cubos = 1;
    uint32_t opciones = 0;
    int ancho = 800, alto = 600;
    std::vector<const char*> estados;
    std::vector<const char*> posicionales;
    for (int i = 1; i < argc; ++i) {
        const bool hayValor = i + 1 < argc;
        if (!strcmp(argv[i], "-dispositivo"))
            dispositivo = true;
        else if (!strcmp(argv[i], "-gl"))
            dispositivo = gl = true;
        else if (!strcmp(argv[i], "-3d"))
            tresD = true;
        else if (!strcmp(argv[i], "-sin-profundidad"))
            profundidad = false;
        else if (!strcmp(argv[i], "-dibujables") && hayValor)
            dibujables = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-cubos") && hayValor)
            cubos = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-opciones") && hayValor)
            opciones = uint32_t(strtoul(argv[++i], nullptr, 0));
        else if (!strcmp(argv[i], "-estado") && hayValor)
            estados.push_back(argv[++i]);
        else if (!strcmp(argv[i], "-ancho") && hayValor)
            ancho = atoi(argv[++i]);
        else if (!strcmp(argv[i], "-alto") && hayValor)
            alto = atoi(argv[++i]);
        else if (argv[i][0] != '-')
            posicionales.push_back(argv[i]);
        else
            return Uso();
    }
    if (posicionales.size() != 2 || dibujables < 0 || dibujables > 100000 || cubos < 0 || cubos > 100 ||
        ancho < 1 || alto < 1 || ancho > 4096 || alto > 4096)
        return Uso();
    const char* salida = posicionales[1];

    CDispositivoEscenaDemo entorno(dispositivo, ancho, alto, gl);
    CDispositivoD3D* disp = &entorno.Get();
    if (!entorno.IsCreado()) {
        fprintf(stderr, "render_escenario: the device cannot be created\n");
        return 1;
    }
    if (gl && disp->GetDispositivo()->GetTipo() != d3d::TipoDispositivo::GL) {
        fprintf(stderr, "render_escenario: no OpenGL 3.3 context through EGL for the GPU device\n");
        return 1;
    }
    int resultado = 0;
    CBufferMemoria16 buffer;
    std::vector<uint16_t> px;
    if (buffer.Create(ancho, alto) != 0) return 1;
    if (tresD) {
        if (!estados.empty() || dibujables) return Uso();
        CEscena3DDemo escena;
        if (escena.Carga(posicionales[0], ancho, alto) != 0 || escena.AddCubos(cubos) != 0) {
            fprintf(stderr, "render_escenario: the demo 3D scenario cannot be loaded\n");
            return 1;
        }
        DibujaFotograma(*escena.renderer, *disp, buffer, opciones, px);
    } else {
        CEscenaDemo escena;
        if (escena.Carga(posicionales[0], ancho, alto) != 0) {
            fprintf(stderr, "render_escenario: the demo scenario cannot be loaded\n");
            return 1;
        }
        for (const char* e : estados)
            if (!escena.ActivaEstado(e)) {
                fprintf(stderr, "render_escenario: no scenery state %s\n", e);
                return 1;
            }
        if (escena.AddCubos(cubos) != 0) return 1;
        if (!escena.AddLluvia()) {
            fprintf(stderr, "render_escenario: no rain library DATA/ATM/ATMLluviaHard.GRL\n");
            return 1;
        }
        escena.AddUnidades(dibujables);
        escena.conProfundidad = profundidad;
        DibujaFotogramaDemo(escena, *disp, buffer, opciones, px);
    }
    CDescBMP d{salida, px.data(), nullptr, ancho, alto, 16, 0};
    if (WriteBMP(d) != 1) {
        fprintf(stderr, "render_escenario: cannot write %s\n", salida);
        resultado = 1;
    }
    return resultado;
}
