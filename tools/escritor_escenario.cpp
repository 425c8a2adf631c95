// Writes the scenario files from readable descriptions, and prints them back as the engine reads them.
//
// Usage: escritor_escenario grafico <source> <graphic file> <version 0-3>
//        escritor_escenario objetos <source> <object file>
//        escritor_escenario mascara RECTANGULO|ELIPSE <width> <height> <delta mask file>
//        escritor_escenario agua <views> <water overlay file> [x y side]
//                                               one tile, one square item per view (default 0 0 64)
//        escritor_escenario volcar <graphic file> [object file]
//        escritor_escenario profundidad <graphic source> <mission file> <scenario> <near> <far>
//                                       <width> <height> <depth layer file>
//                                               the depth of camera 0's picture, pixel by pixel, through
//                                               the depth planes the scenario's description in the
//                                               mission file gives with those near and far values
//        escritor_escenario pintura <graphic source> <sector source> <width> <height> <picture.bmp>
//                                               camera 0's picture painted from the sectors' terrain
//                                               and the graphic elements (tools/PintorEscenario.h)
//
// Depth layer file: width and height (uint32), then width x height depths (uint16), row by row.
//
// Graphic source, one record per line ('#' starts a comment):
//   ORDEN <byte>                                       stored-order byte (versions 2 and 3)
//   CAMARA <origin x> <origin y> <yaw> <pitch>         degrees
//   FONDO <red> <green> <blue>                         painted beyond the sectors (default: fields)
//   ELEMENTO CILINDRO <x> <y> <z> <radius> <height>
//   ELEMENTO POLIGONO <x> <y> <z> <height> <x1> <y1> <x2> <y2> ...
//   MASCARA <camera> <element> RECTANGULO|ELIPSE <x> <y> <width> <height>
//   MASCARA <camera> <element> CONTORNO       the element's outline as the camera sees it: an ellipse
//                                            for a cylinder, a rectangle for a polygon
// Object source:
//   CAMARAS <n>                                        camera lists
//   PUNTO <x> <y> <z> <a> <b>
//   LISTA <camera> <object> ...
//   ESTADO <name>
//   CAMBIO <state> <camera> [QUITA <o>...] [ANADE <o>...] [OCULTA <entry>...] [MUESTRA <entry>...]
//   ACTIVO <state>
//   OCULTO <camera> <entry> ...
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "Juego/Geometria/CProfundidadDescripcion.h"
#include "Plataforma/Traza.h"
#include "tools/DescripcionMision.h"
#include "tools/EscritorEscenario.h"
#include "tools/LeeFuente.h"
#include "tools/PintorEscenario.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

const char* g_programa = "escritor_escenario";

bool Escribe(const char* ruta, const std::vector<uint8_t>& datos) {
    FILE* f = fopen(ruta, "wb");
    if (!f || fwrite(datos.data(), 1, datos.size(), f) != datos.size()) {
        fprintf(stderr, "%s: no puedo escribir %s\n", g_programa, ruta);
        if (f) fclose(f);
        return false;
    }
    return fclose(f) == 0;
}

bool Falla(int linea, const std::string& texto) {
    fprintf(stderr, "%s: linea %d: no entiendo \"%s\"\n", g_programa, linea, texto.c_str());
    return false;
}

// Calls leer(line number, keyword, rest) for every record of the source.
template <class F> bool Recorre(const std::string& fuente, F leer) {
    std::istringstream in(fuente);
    std::string linea;
    int n = 0;
    while (std::getline(in, linea)) {
        n++;
        if (const size_t c = linea.find('#'); c != std::string::npos) linea.resize(c);
        std::istringstream l(linea);
        std::string clave;
        if (!(l >> clave)) continue;
        if (!leer(n, clave, l)) return Falla(n, linea);
    }
    return true;
}

int32_t Grados(float g) {
    return int32_t(uint32_t(int64_t(std::llround(double(g) / 360.0 * 4294967296.0))));
}

// A camera's plain transform.
void Proyeccion(const esg::Camara& c, CProyeccionCamara& proy) {
    const float origen[3] = {c.origen[0], c.origen[1], 0.0f};
    proy.Init(Grados(c.yaw), Grados(c.pitch), origen);
}

// The screen rectangle of an element's outline through a camera's plain transform.
bool RectContorno(const esg::Camara& c, const esg::Elemento& e, CRectPantalla& r) {
    CContornoBase contorno;
    if (e.cilindro) {
        contorno.SetCilindro(e.radio, e.altura);
    } else {
        if (contorno.SetPuntos(uint32_t(e.puntos.size() / 2), e.plano) != 0) return false;
        std::copy(e.puntos.begin(), e.puntos.end(), contorno.GetPuntos());
    }
    CProyeccionCamara proy;
    Proyeccion(c, proy);
    CContextoCamara ctx;
    ctx.yaw = Grados(c.yaw);
    ctx.pitch = Grados(c.pitch);
    ctx.proyeccion = &proy;
    CParteDibujable parte;
    if (contorno.Proyecta(&parte, e.pos, 0, ctx, nullptr, nullptr) != 0) return false;
    r = parte.rect;
    return r.ancho > 0 && r.alto > 0;
}

bool LeeGrafico(const std::string& fuente, esg::Grafico& g) {
    return Recorre(fuente, [&](int, const std::string& clave, std::istringstream& l) {
        if (clave == "ORDEN") {
            int v;
            if (!(l >> v)) return false;
            g.orden = uint8_t(v);
        } else if (clave == "FONDO") {
            for (int32_t& c : g.fondo)
                if (!(l >> c) || c < 0 || c > 255) return false;
        } else if (clave == "CAMARA") {
            esg::Camara c;
            if (!(l >> c.origen[0] >> c.origen[1] >> c.yaw >> c.pitch)) return false;
            g.camaras.push_back(c);
        } else if (clave == "ELEMENTO") {
            esg::Elemento e;
            std::string tipo;
            if (!(l >> tipo >> e.pos[0] >> e.pos[1] >> e.pos[2])) return false;
            if (tipo == "CILINDRO") {
                if (!(l >> e.radio >> e.altura)) return false;
            } else if (tipo == "POLIGONO") {
                float h, v;
                if (!(l >> h)) return false;
                e.cilindro = false;
                e.plano[3] = -h;
                while (l >> v)
                    e.puntos.push_back(v);
                if (e.puntos.size() < 6 || e.puntos.size() % 2) return false;
            } else {
                return false;
            }
            g.elementos.push_back(e);
        } else if (clave == "MASCARA") {
            uint32_t cam, elem;
            std::string forma;
            int32_t x, y, w, h;
            if (!(l >> cam >> elem >> forma) || cam >= g.camaras.size()) return false;
            if (forma == "CONTORNO") {
                CRectPantalla r;
                if (elem >= g.elementos.size() || !RectContorno(g.camaras[cam], g.elementos[elem], r))
                    return false;
                x = r.x, y = r.y, w = r.ancho, h = r.alto;
                forma = g.elementos[elem].cilindro ? "ELIPSE" : "RECTANGULO";
            } else if (!(l >> x >> y >> w >> h) || w <= 0 || h <= 0) {
                return false;
            }
            if (forma == "RECTANGULO")
                g.camaras[cam].mascaras.push_back(esg::MascaraRectangulo(elem, x, y, w, h));
            else if (forma == "ELIPSE")
                g.camaras[cam].mascaras.push_back(esg::MascaraElipse(elem, x, y, w, h));
            else
                return false;
        } else {
            return false;
        }
        return true;
    });
}

template <class T> void LeeResto(std::istringstream& l, std::vector<T>& v) {
    T x;
    while (l >> x)
        v.push_back(x);
}

bool LeeObjetos(const std::string& fuente, esg::Objetos& ob) {
    return Recorre(fuente, [&](int, const std::string& clave, std::istringstream& l) {
        if (clave == "CAMARAS") {
            uint32_t n;
            if (!(l >> n) || n > 64) return false;
            ob.listas.resize(n);
            ob.ocultos.resize(n);
        } else if (clave == "PUNTO") {
            esg::Punto p;
            if (!(l >> p.x >> p.y >> p.z >> p.a >> p.b)) return false;
            ob.puntos.push_back(p);
        } else if (clave == "LISTA") {
            uint32_t c;
            if (!(l >> c) || c >= ob.listas.size()) return false;
            LeeResto(l, ob.listas[c]);
        } else if (clave == "ESTADO") {
            esg::Estado e;
            if (!(l >> e.nombre)) return false;
            e.camaras.resize(ob.listas.size());
            ob.estados.push_back(e);
        } else if (clave == "CAMBIO") {
            uint32_t s, c;
            if (!(l >> s >> c) || s >= ob.estados.size() || c >= ob.listas.size()) return false;
            esg::CambiosCamara& cc = ob.estados[s].camaras[c];
            std::string palabra;
            std::vector<int32_t>* destino = nullptr;
            while (l >> palabra) {
                if (palabra == "QUITA")
                    destino = &cc.quita;
                else if (palabra == "ANADE")
                    destino = &cc.anade;
                else if (palabra == "OCULTA")
                    destino = &cc.oculta;
                else if (palabra == "MUESTRA")
                    destino = &cc.muestra;
                else if (destino)
                    destino->push_back(std::atoi(palabra.c_str()));
                else
                    return false;
            }
        } else if (clave == "ACTIVO") {
            int32_t s;
            if (!(l >> s)) return false;
            ob.activos.push_back(s);
        } else if (clave == "OCULTO") {
            uint32_t c;
            if (!(l >> c) || c >= ob.ocultos.size()) return false;
            LeeResto(l, ob.ocultos[c]);
        } else {
            return false;
        }
        return true;
    });
}

// The highest height above its base, up to the element's own, at which a line of sight crosses the
// element's solid; -1 when it misses it. The line is at `a` (taken from the element's position) at the
// base's height and moves by `v` in x and y per unit of height.
float AlturaEnSolido(const esg::Elemento& e, const float a[2], const float v[2]) {
    const float h = e.cilindro ? e.altura : -e.plano[3];
    if (!(h >= 0.0f)) return -1.0f;
    if (e.cilindro) {
        const double qa = double(v[0]) * v[0] + double(v[1]) * v[1];
        const double qb = 2.0 * (double(a[0]) * v[0] + double(a[1]) * v[1]);
        const double qc = double(a[0]) * a[0] + double(a[1]) * a[1] - double(e.radio) * e.radio;
        if (qa < 1e-12) return qc <= 0.0 ? h : -1.0f;
        const double disc = qb * qb - 4.0 * qa * qc;
        if (disc < 0.0) return -1.0f;
        const double t1 = (-qb - std::sqrt(disc)) / (2.0 * qa), t2 = (-qb + std::sqrt(disc)) / (2.0 * qa);
        if (t2 < 0.0 || t1 > h) return -1.0f;
        return float(std::min(t2, double(h)));
    }
    // The footprint: the heights where the line crosses an edge cut it into stretches wholly in or out.
    const std::vector<float>& p = e.puntos;
    const size_t n = p.size() / 2;
    std::vector<float> cortes{0.0f, h};
    for (size_t i = 0; i < n; ++i) {
        const float* p0 = &p[2 * i];
        const float* p1 = &p[2 * ((i + 1) % n)];
        const float ex = p1[0] - p0[0], ey = p1[1] - p0[1];
        const float den = v[0] * ey - v[1] * ex;
        if (den == 0.0f) continue;
        const float t = ((p0[0] - a[0]) * ey - (p0[1] - a[1]) * ex) / den;
        if (t > 0.0f && t < h) cortes.push_back(t);
    }
    std::sort(cortes.begin(), cortes.end());
    auto dentro = [&](float t) {
        const float x = a[0] + v[0] * t, y = a[1] + v[1] * t;
        bool in = false;
        for (size_t i = 0, j = n - 1; i < n; j = i++)
            if ((p[2 * i + 1] > y) != (p[2 * j + 1] > y) &&
                x < (p[2 * j] - p[2 * i]) * (y - p[2 * i + 1]) / (p[2 * j + 1] - p[2 * i + 1]) + p[2 * i])
                in = !in;
        return in;
    };
    for (size_t k = cortes.size() - 1; k > 0; --k)
        if (cortes[k] > cortes[k - 1] && dentro(0.5f * (cortes[k - 1] + cortes[k]))) return cortes[k];
    return -1.0f;
}

// Camera `camara`'s picture depth, pixel by pixel: the depth of the nearest scenery on each pixel's line of
// sight (the highest point where it crosses an element, else the ground at height 0), held to 0..65000.
std::vector<uint16_t> CapaProfundidad(const esg::Grafico& g, uint32_t camara,
                                      const IProfundidadEscena& planos, uint32_t ancho, uint32_t alto) {
    CProyeccionCamara proy;
    Proyeccion(g.camaras[camara], proy);
    std::vector<uint16_t> capa(size_t(ancho) * alto);
    for (uint32_t y = 0; y < alto; ++y)
        for (uint32_t x = 0; x < ancho; ++x) {
            const float pixel[2] = {float(x) + 0.5f, float(y) + 0.5f};
            float suelo[3], arriba[3];
            proy.DesTransforma(suelo, pixel, 0.0f);
            proy.DesTransforma(arriba, pixel, 1.0f);
            const float v[2] = {arriba[0] - suelo[0], arriba[1] - suelo[1]};
            float z = 0.0f;
            for (const esg::Elemento& e : g.elementos) {
                const float a[2] = {suelo[0] + v[0] * e.pos[2] - e.pos[0],
                                    suelo[1] + v[1] * e.pos[2] - e.pos[1]};
                const float h = AlturaEnSolido(e, a, v);
                if (h >= 0.0f) z = std::max(z, e.pos[2] + h);
            }
            const float punto[3] = {suelo[0] + v[0] * z, suelo[1] + v[1] * z, z};
            const float d = planos.GetProfundidad(punto, int32_t(camara));
            capa[size_t(y) * ancho + x] = uint16_t(std::lround(std::clamp(d, 0.0f, 65000.0f)));
        }
    return capa;
}

int Pintura(char** argv) {
    std::string fuente, sectores;
    esg::Grafico g;
    if (!LeeFuente(g_programa, argv[2], fuente) || !LeeGrafico(fuente, g)) return 1;
    if (!LeeFuente(g_programa, argv[3], sectores)) return 1;
    CDescripcionSectores d;
    std::string error;
    if (ParseDescripcionSectores(sectores.c_str(), d, &error) != 0) {
        fprintf(stderr, "%s: %s: %s\n", g_programa, argv[3], error.c_str());
        return 1;
    }
    const long ancho = std::strtol(argv[4], nullptr, 10), alto = std::strtol(argv[5], nullptr, 10);
    if (g.camaras.empty() || ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384) return 2;
    CProyeccionCamara proy;
    Proyeccion(g.camaras[0], proy);
    const std::vector<uint8_t> bgr = pintor::Pinta(d, g, proy, uint32_t(ancho), uint32_t(alto));
    const CDescBMP bmp{argv[6], bgr.data(), nullptr, int32_t(ancho), int32_t(alto), 24, 0};
    if (WriteBMP(bmp)) return 0;
    fprintf(stderr, "%s: no puedo escribir %s\n", g_programa, argv[6]);
    return 1;
}

int Profundidad(char** argv) {
    std::string fuente;
    esg::Grafico g;
    if (!LeeFuente(g_programa, argv[2], fuente) || !LeeGrafico(fuente, g)) return 1;
    const long ancho = std::strtol(argv[7], nullptr, 10), alto = std::strtol(argv[8], nullptr, 10);
    if (g.camaras.empty() || ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384) return 2;
    CGestorFicheros ficheros;
    ficheros.Init("");
    g_pGestorFicheros = &ficheros;
    CDescripcionMision mision;
    if (!mision.Carga(argv[3], argv[4])) return 1;
    // The near and far values as the streamed background's header will hold them for every view.
    uint8_t cabecera[CPlanosProfundidad::TAM_CABECERA] = {};
    for (int i = 0; i < 4; ++i) {
        le::StoreF32(&cabecera[45 + 4 * i], float(std::atof(argv[5])));
        le::StoreF32(&cabecera[61 + 4 * i], float(std::atof(argv[6])));
    }
    CProfundidadDescripcion planos;
    if (planos.Load(mision.descripcion->GetHijo("ZBUFFER"), cabecera) == 1) {
        fprintf(stderr, "%s: %s has no ZBUFFER\n", g_programa, argv[4]);
        return 1;
    }
    const std::vector<uint16_t> capa = CapaProfundidad(g, 0, planos, uint32_t(ancho), uint32_t(alto));
    std::vector<uint8_t> datos(8 + 2 * capa.size());
    le::Store32(&datos[0], uint32_t(ancho));
    le::Store32(&datos[4], uint32_t(alto));
    for (size_t i = 0; i < capa.size(); ++i)
        le::Store16(&datos[8 + 2 * i], capa[i]);
    return Escribe(argv[9], datos) ? 0 : 1;
}

int Volcar(const char* grafico, const char* objetos) {
    CGestorFicheros ficheros;
    ficheros.Init("");
    g_pGestorFicheros = &ficheros;
    plat::SetCapturaTraza([](const char* texto, void*) { fprintf(stderr, "%s\n", texto); }, nullptr);
    CEscenarioGrafico e;
    if (const int32_t res = e.Load(grafico, 0, nullptr, nullptr, objetos, nullptr, true); res != 0) {
        fprintf(stderr, "%s: %s no se carga (%d)\n", g_programa, grafico, res);
        return 1;
    }
    const CFicheroEscenarioGrafico& f = e.GetFichero();
    printf("VERSION %d ORDEN %u CAMARAS %u ELEMENTOS %u\n", f.GetVersion(), f.GetOrden(), e.GetNumCamaras(),
           e.GetNumElementos());
    for (uint32_t i = 0; i < e.GetNumCamaras(); i++) {
        const CRegistroCamaraFichero& r = f.GetRegistro(i);
        CCamaraEscenario* c = e.GetCamara(int32_t(i));
        printf("CAMARA %u origen %g %g yaw %g pitch %g entradas %u grupos %d\n", i, r.origen[0], r.origen[1],
               r.yaw, r.pitch, r.numEntradas, c->numGrupos);
        for (int32_t g = 0; g < c->numGrupos; g++) {
            const CGrupoMascaras* gr = c->GetGrupo(g);
            const CRectangulo& u = gr->GetUnion();
            printf("  GRUPO %d elemento %td mascaras %u union %d %d %d %d\n", g,
                   gr->GetFuente() - e.GetElemento(0), gr->GetNum(), u.x, u.y, u.ancho, u.alto);
        }
    }
    for (uint32_t i = 0; i < e.GetNumElementos(); i++) {
        const CElementoEscenario* el = e.GetElemento(i);
        if (el->contorno.GetTipo() == CContornoBase::TIPO_CILINDRO)
            printf("ELEMENTO %u CILINDRO %g %g %g radio %g altura %g\n", i, el->pos[0], el->pos[1],
                   el->pos[2], el->contorno.GetRadio(), el->contorno.GetAlturaCilindro());
        else
            printf("ELEMENTO %u POLIGONO %g %g %g puntos %u altura %g\n", i, el->pos[0], el->pos[1],
                   el->pos[2], el->contorno.GetNumPuntos(), el->contorno.GetAlturaPoligono());
    }
    if (objetos) {
        CListasObjetosCamara& o = e.GetListasObjetos();
        printf("PUNTOS %u LISTAS %u\n", o.GetNumPuntos(), o.GetNumCamaras());
        for (uint32_t c = 0; c < o.GetNumCamaras(); c++)
            printf("LISTA %u objetos %zu\n", c, o.GetLista(c).size());
        const CEstadosEscenario& s = e.GetEstados();
        for (int32_t i = 0; i < s.GetNumEstados(); i++)
            printf("ESTADO %d %s\n", i, s.GetEstado(i).nombre);
        for (int32_t a : s.GetActivos())
            printf("ACTIVO %d\n", a);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string orden = argc > 1 ? argv[1] : "";
    std::string fuente;
    if (orden == "grafico" && argc == 5) {
        const int version = std::atoi(argv[4]);
        esg::Grafico g;
        if (version < 0 || version > 3 || !LeeFuente(g_programa, argv[2], fuente) || !LeeGrafico(fuente, g))
            return 1;
        const std::vector<uint8_t> datos = esg::EscribeGrafico(g, uint32_t(version));
        if (datos.empty()) {
            fprintf(stderr, "%s: una mascara no se puede codificar\n", g_programa);
            return 1;
        }
        return Escribe(argv[3], datos) ? 0 : 1;
    }
    if (orden == "objetos" && argc == 4) {
        esg::Objetos ob;
        if (!LeeFuente(g_programa, argv[2], fuente) || !LeeObjetos(fuente, ob)) return 1;
        return Escribe(argv[3], esg::EscribeObjetos(ob)) ? 0 : 1;
    }
    if (orden == "mascara" && argc == 6) {
        const std::string forma = argv[2];
        const int32_t w = std::atoi(argv[3]), h = std::atoi(argv[4]);
        if (w <= 0 || h <= 0 || (forma != "RECTANGULO" && forma != "ELIPSE")) return 1;
        const esg::Mascara m =
            forma == "ELIPSE" ? esg::MascaraElipse(0, 0, 0, w, h) : esg::MascaraRectangulo(0, 0, 0, w, h);
        const std::vector<uint8_t> datos = esg::CodificaDelta(m);
        return !datos.empty() && Escribe(argv[5], datos) ? 0 : 1;
    }
    if (orden == "agua" && (argc == 4 || argc == 7)) {
        const int vistas = std::atoi(argv[2]);
        if (vistas <= 0 || vistas > 8) return 1;
        esg::ItemAgua item{"AGUA", 0, 4, 2};
        if (argc == 7) {
            item.x = float(std::atof(argv[4]));
            item.y = float(std::atof(argv[5]));
            item.lado = float(std::atof(argv[6]));
            if (!(item.lado > 0.0f)) return 1;
        }
        std::vector<std::vector<esg::ItemAgua>> items(size_t(vistas), {item});
        return Escribe(argv[3], esg::EscribeAgua(1, items)) ? 0 : 1;
    }
    if (orden == "volcar" && (argc == 3 || argc == 4)) return Volcar(argv[2], argc == 4 ? argv[3] : nullptr);
    if (orden == "profundidad" && argc == 10) return Profundidad(argv);
    if (orden == "pintura" && argc == 7) return Pintura(argv);
    fprintf(stderr,
            "uso: %s grafico <fuente> <fichero> <version 0-3>\n"
            "     %s objetos <fuente> <fichero>\n"
            "     %s mascara RECTANGULO|ELIPSE <ancho> <alto> <fichero>\n"
            "     %s agua <vistas> <fichero> [x y lado]\n"
            "     %s volcar <fichero grafico> [fichero de objetos]\n"
            "     %s profundidad <fuente grafica> <mision> <escenario> <cerca> <lejos> <ancho> <alto> "
            "<fichero>\n"
            "     %s pintura <fuente grafica> <fuente de sectores> <ancho> <alto> <imagen.bmp>\n",
            g_programa, g_programa, g_programa, g_programa, g_programa, g_programa, g_programa);
    return 2;
}
