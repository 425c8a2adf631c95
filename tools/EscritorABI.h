// Writer of ".ABI" model files from a small description (header only, shared by the escritor_abi tool
// and the tests). Description lines, '#' starts a comment:
//   FLAGS <header flags>
//   MATERIAL <name> <width> <height> <key> AJEDREZ <square> <index a> <index b> | LISO <index>
//                                            sizes are powers of two up to 256; a loaded material of
//                                            the same size and key lends its pixels and palette
//   PALETA <index> <r> <g> <b>                one palette entry of the last material
//   NODO <name> <parent or -1> <x> <y> <z> [flags]   a name with spaces goes between double quotes
//   SUBMALLA <name>                          a geometry of its own: a model draws one sub-mesh
//   VERTICE <node> <x> <y> <z>               vertices of a sub-mesh grouped by node, nodes ascending
//   CARA <material record> <vertex> <u> <v> ...   u and v in texture units (0..1), corners in file order
//   CAJA <node> <x0> <y0> <z0> <x1> <y1> <z1> <material record>   a box of 8 vertices and 6 faces on a node
//                                            (boxes of a sub-mesh in ascending node order, like vertices)
//   DISCO <node> <x> <y> <z> <radius x> <radius y> <sides> <material record>   a flat polygon of 3 to 32
//                                            sides round (x, y) at height z, one face seen from above
//   ANIMACION <name> <last frame> <flags>
//   POS <node> <time> <x> <y> <z>            position key of the current animation
//   ROT <node> <time> <x> <y> <z>            rotation key: the quaternion's x, y, z (w derived)
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "utils/LittleEndian.h"

namespace modeloabi {

struct Material {
    std::string nombre;
    uint16_t ancho = 1, alto = 1;
    uint32_t clave = 0;
    std::vector<uint8_t> paleta = std::vector<uint8_t>(768);
    std::vector<uint8_t> pixels;
};
struct Nodo {
    std::string nombre;
    int32_t padre = -1;
    uint32_t flags = 0;
    float pos[3] = {0, 0, 0};
};
struct Esquina {
    int16_t vertice, u, v;
};
struct Cara {
    uint16_t material = 0;
    std::vector<Esquina> esquinas;
};
struct SubMalla {
    std::string nombre;
    std::vector<std::array<float, 3>> vertices;
    std::vector<uint32_t> nodoDe; // node of each vertex
    std::vector<Cara> caras;
};
struct ClavePos {
    uint8_t t;
    int16_t x, y, z;
};
struct ClaveRot {
    uint8_t t;
    int8_t x, y, z;
};
struct Pista {
    std::vector<ClavePos> pos;
    std::vector<ClaveRot> rot;
};
struct Animacion {
    std::string nombre;
    uint32_t ultimoFrame = 0;
    uint32_t flags = 0;
    std::map<uint32_t, Pista> pistas; // by node
};
struct Modelo {
    uint16_t flags = 0;
    std::vector<Material> materiales;
    std::vector<Nodo> nodos;
    std::vector<SubMalla> submallas;
    std::vector<Animacion> animaciones;
};

// The demo palette: index 0 black, the rest spread over the colours.
inline std::vector<uint8_t> PaletaDemo() {
    std::vector<uint8_t> p(768);
    for (int i = 1; i < 256; ++i) {
        p[3 * i] = uint8_t((i * 37) & 255);
        p[3 * i + 1] = uint8_t((i * 91) & 255);
        p[3 * i + 2] = uint8_t((i * 53) & 255);
    }
    return p;
}

namespace detalle {
inline void Pon16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v)), o.push_back(uint8_t(v >> 8));
}
inline void Pon32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        o.push_back(uint8_t(v >> (8 * i)));
}
inline void PonF(std::vector<uint8_t>& o, float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    Pon32(o, u);
}
inline void PonNombre(std::vector<uint8_t>& o, const std::string& s) {
    for (size_t i = 0; i < 32; ++i)
        o.push_back(i < s.size() && i < 31 ? uint8_t(s[i]) : 0);
}
} // namespace detalle

inline std::vector<uint8_t> Escribe(const Modelo& m) {
    using namespace detalle;
    const bool corto = (m.flags & 2) != 0;
    std::vector<uint8_t> mapas, claves;
    for (const Animacion& a : m.animaciones) {
        Pon32(mapas, uint32_t(a.pistas.size()));
        uint32_t canal = 0;
        for (const auto& [nodo, pista] : a.pistas) {
            Pon32(mapas, nodo);
            Pon32(mapas, canal++);
            const size_t inicio = claves.size();
            claves.push_back(uint8_t(pista.pos.size()));
            claves.push_back(uint8_t(pista.rot.size()));
            for (const ClavePos& k : pista.pos) {
                Pon16(claves, uint16_t(k.x));
                Pon16(claves, uint16_t(k.y));
                Pon16(claves, uint16_t(k.z));
            }
            for (const ClavePos& k : pista.pos)
                claves.push_back(k.t);
            for (const ClaveRot& k : pista.rot) {
                claves.push_back(uint8_t(k.x));
                claves.push_back(uint8_t(k.y));
                claves.push_back(uint8_t(k.z));
            }
            for (const ClaveRot& k : pista.rot)
                claves.push_back(k.t);
            if ((claves.size() - inicio) & 1) claves.push_back(0);
        }
    }
    const uint32_t tamMaterial = corto ? 46 : 812;
    uint32_t pos = 40 + uint32_t(m.materiales.size()) * tamMaterial + uint32_t(m.nodos.size()) * 52 +
                   uint32_t(m.submallas.size()) * 42 + uint32_t(m.animaciones.size()) * 52 +
                   uint32_t(mapas.size()) + uint32_t(claves.size());
    std::vector<uint32_t> offsetsMaterial;
    for (const Material& mat : m.materiales) {
        offsetsMaterial.push_back(pos);
        if (!corto) pos += uint32_t(mat.pixels.size());
    }
    std::vector<uint32_t> offsetsSub;
    for (const SubMalla& s : m.submallas) {
        offsetsSub.push_back(pos);
        uint32_t esquinas = 0;
        for (const Cara& c : s.caras)
            esquinas += uint32_t(c.esquinas.size());
        pos += 12 * uint32_t(s.vertices.size()) + 3 * uint32_t(s.caras.size()) + 6 * esquinas +
               8 * uint32_t(m.nodos.size());
    }
    std::vector<uint8_t> o;
    o.insert(o.end(), {'A', 'B', 'I', 0, '1', '0', '1', '1'});
    Pon16(o, m.flags);
    Pon16(o, 0);
    Pon16(o, uint16_t(m.animaciones.size()));
    Pon16(o, uint16_t(m.materiales.size()));
    Pon16(o, uint16_t(m.submallas.size()));
    Pon16(o, uint16_t(m.nodos.size()));
    o.resize(32, 0);
    Pon32(o, uint32_t(mapas.size()));
    Pon32(o, uint32_t(claves.size()));
    for (size_t i = 0; i < m.materiales.size(); ++i) {
        const Material& mat = m.materiales[i];
        Pon16(o, mat.ancho);
        Pon16(o, mat.alto);
        if (corto) {
            Pon16(o, 0);
            PonNombre(o, mat.nombre);
            Pon32(o, mat.clave);
            Pon32(o, 0);
            continue;
        }
        o.insert(o.end(), mat.paleta.begin(), mat.paleta.end());
        PonNombre(o, mat.nombre);
        Pon32(o, mat.clave);
        Pon32(o, offsetsMaterial[i]);
    }
    for (const Nodo& n : m.nodos) {
        Pon32(o, uint32_t(n.padre));
        Pon32(o, n.flags);
        for (float f : n.pos)
            PonF(o, f);
        PonNombre(o, n.nombre);
    }
    for (size_t i = 0; i < m.submallas.size(); ++i) {
        const SubMalla& s = m.submallas[i];
        uint32_t esquinas = 0;
        for (const Cara& c : s.caras)
            esquinas += uint32_t(c.esquinas.size());
        Pon16(o, uint16_t(s.vertices.size()));
        Pon16(o, uint16_t(s.caras.size()));
        Pon16(o, uint16_t(esquinas));
        PonNombre(o, s.nombre);
        Pon32(o, offsetsSub[i]);
    }
    for (const Animacion& a : m.animaciones) {
        PonNombre(o, a.nombre);
        Pon32(o, a.ultimoFrame);
        Pon32(o, a.flags);
        for (int k = 0; k < 3; ++k)
            Pon32(o, 0);
    }
    o.insert(o.end(), mapas.begin(), mapas.end());
    o.insert(o.end(), claves.begin(), claves.end());
    if (!corto)
        for (const Material& mat : m.materiales)
            o.insert(o.end(), mat.pixels.begin(), mat.pixels.end());
    for (const SubMalla& s : m.submallas) {
        for (const auto& v : s.vertices)
            for (float f : v)
                PonF(o, f);
        for (const Cara& c : s.caras) {
            o.push_back(uint8_t(c.esquinas.size()));
            Pon16(o, c.material);
            for (const Esquina& e : c.esquinas) {
                Pon16(o, uint16_t(e.vertice));
                Pon16(o, uint16_t(e.u));
                Pon16(o, uint16_t(e.v));
            }
        }
        for (uint32_t n = 0; n < m.nodos.size(); ++n) {
            uint32_t primero = 0, fin = 0;
            bool visto = false;
            for (uint32_t k = 0; k < s.nodoDe.size(); ++k)
                if (s.nodoDe[k] == n) {
                    if (!visto) primero = k;
                    visto = true;
                    fin = k + 1;
                }
            Pon32(o, visto ? primero : 0);
            Pon32(o, visto ? fin : 0);
        }
    }
    return o;
}

// Parses a description; false with a message on the first line it cannot take.
inline bool Parse(const std::string& texto, Modelo& m, std::string& error) {
    std::istringstream in(texto);
    std::string linea;
    int numero = 0;
    auto falla = [&](const std::string& que) {
        error = "line " + std::to_string(numero) + ": " + que;
        return false;
    };
    while (std::getline(in, linea)) {
        ++numero;
        const size_t c = linea.find('#');
        if (c != std::string::npos) linea.resize(c);
        std::istringstream l(linea);
        std::string clave;
        if (!(l >> clave)) continue;
        if (clave == "FLAGS") {
            if (!(l >> m.flags)) return falla("FLAGS <n>");
        } else if (clave == "MATERIAL") {
            Material mat;
            std::string patron;
            if (!(l >> mat.nombre >> mat.ancho >> mat.alto >> mat.clave >> patron)) return falla("MATERIAL");
            // The engine refuses any other size: the material's faces would not be drawn.
            for (uint32_t lado : {uint32_t(mat.ancho), uint32_t(mat.alto)})
                if (lado == 0 || lado > 256 || (lado & (lado - 1)) != 0)
                    return falla("MATERIAL " + mat.nombre + ": sizes are powers of two up to 256");
            mat.paleta = PaletaDemo();
            mat.pixels.assign(size_t(mat.ancho) * mat.alto, 0);
            if (patron == "AJEDREZ") {
                int casilla, a, b;
                if (!(l >> casilla >> a >> b) || casilla <= 0) return falla("AJEDREZ <square> <a> <b>");
                for (uint32_t y = 0; y < mat.alto; ++y)
                    for (uint32_t x = 0; x < mat.ancho; ++x)
                        mat.pixels[y * mat.ancho + x] = uint8_t(((x / casilla + y / casilla) & 1) ? b : a);
            } else if (patron == "LISO") {
                int a;
                if (!(l >> a)) return falla("LISO <index>");
                for (auto& p : mat.pixels)
                    p = uint8_t(a);
            } else {
                return falla("unknown pattern " + patron);
            }
            m.materiales.push_back(std::move(mat));
        } else if (clave == "PALETA") {
            int i, r, g, b;
            if (m.materiales.empty() || !(l >> i >> r >> g >> b) || i < 0 || i > 255) return falla("PALETA");
            uint8_t* p = &m.materiales.back().paleta[3 * size_t(i)];
            p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b);
        } else if (clave == "NODO") {
            Nodo n;
            if (!(l >> std::quoted(n.nombre) >> n.padre >> n.pos[0] >> n.pos[1] >> n.pos[2])) return falla("NODO");
            l >> n.flags;
            m.nodos.push_back(n);
        } else if (clave == "SUBMALLA") {
            SubMalla s;
            if (!(l >> s.nombre)) return falla("SUBMALLA <name>");
            m.submallas.push_back(s);
        } else if (clave == "VERTICE") {
            uint32_t nodo;
            std::array<float, 3> v;
            if (m.submallas.empty() || !(l >> nodo >> v[0] >> v[1] >> v[2])) return falla("VERTICE");
            m.submallas.back().vertices.push_back(v);
            m.submallas.back().nodoDe.push_back(nodo);
        } else if (clave == "CARA") {
            Cara cara;
            if (m.submallas.empty() || !(l >> cara.material)) return falla("CARA");
            int v;
            float u, w;
            while (l >> v >> u >> w)
                cara.esquinas.push_back(
                    Esquina{int16_t(v), int16_t(std::lround(u * 4096)), int16_t(std::lround(w * 4096))});
            m.submallas.back().caras.push_back(cara);
        } else if (clave == "CAJA") {
            uint32_t nodo;
            float a[3], b[3];
            uint16_t material;
            if (m.submallas.empty() || !(l >> nodo >> a[0] >> a[1] >> a[2] >> b[0] >> b[1] >> b[2] >> material))
                return falla("CAJA <node> <x0> <y0> <z0> <x1> <y1> <z1> <material>");
            SubMalla& s = m.submallas.back();
            const int16_t base = int16_t(s.vertices.size());
            for (int z = 0; z < 2; ++z)
                for (int k = 0; k < 4; ++k) {
                    const bool x1 = k == 1 || k == 2, y1 = k >= 2;
                    s.vertices.push_back({x1 ? b[0] : a[0], y1 ? b[1] : a[1], z ? b[2] : a[2]});
                    s.nodoDe.push_back(nodo);
                }
            // Bottom, top and the four sides, each seen from outside.
            static const int caras[6][4] = {{1, 2, 3, 0}, {7, 6, 5, 4}, {4, 5, 1, 0},
                                            {5, 6, 2, 1}, {6, 7, 3, 2}, {7, 4, 0, 3}};
            static const int16_t uv[4][2] = {{0, 4096}, {4096, 4096}, {4096, 0}, {0, 0}};
            for (const auto& c : caras) {
                Cara cara;
                cara.material = material;
                for (int k = 0; k < 4; ++k)
                    cara.esquinas.push_back(Esquina{int16_t(base + c[k]), uv[k][0], uv[k][1]});
                s.caras.push_back(cara);
            }
        } else if (clave == "DISCO") {
            uint32_t nodo;
            float c[3], r[2];
            int lados;
            uint16_t material;
            const bool leido = !m.submallas.empty() &&
                               bool(l >> nodo >> c[0] >> c[1] >> c[2] >> r[0] >> r[1] >> lados >> material);
            if (!leido || lados < 3 || lados > 32)
                return falla("DISCO <node> <x> <y> <z> <radius x> <radius y> <sides 3..32> <material>");
            SubMalla& s = m.submallas.back();
            const int16_t base = int16_t(s.vertices.size());
            Cara cara;
            cara.material = material;
            // Clockwise seen from above, as the top of a box.
            for (int k = 0; k < lados; ++k) {
                const double a = -2.0 * 3.14159265358979323846 * k / lados;
                const float cs = float(std::cos(a)), sn = float(std::sin(a));
                s.vertices.push_back({c[0] + r[0] * cs, c[1] + r[1] * sn, c[2]});
                s.nodoDe.push_back(nodo);
                cara.esquinas.push_back(Esquina{int16_t(base + k), int16_t(std::lround(2048 + 2048 * cs)),
                                                int16_t(std::lround(2048 - 2048 * sn))});
            }
            s.caras.push_back(cara);
        } else if (clave == "ANIMACION") {
            Animacion a;
            if (!(l >> a.nombre >> a.ultimoFrame >> a.flags)) return falla("ANIMACION");
            m.animaciones.push_back(a);
        } else if (clave == "POS" || clave == "ROT") {
            uint32_t nodo, t;
            float x, y, z;
            if (m.animaciones.empty() || !(l >> nodo >> t >> x >> y >> z)) return falla(clave);
            Pista& p = m.animaciones.back().pistas[nodo];
            if (clave == "POS")
                p.pos.push_back(ClavePos{uint8_t(t), int16_t(std::lround(x * 256)),
                                         int16_t(std::lround(y * 256)), int16_t(std::lround(z * 256))});
            else
                p.rot.push_back(ClaveRot{uint8_t(t), int8_t(std::lround(x * 128)),
                                         int8_t(std::lround(y * 128)), int8_t(std::lround(z * 128))});
        } else {
            return falla("unknown key " + clave);
        }
    }
    return true;
}

} // namespace modeloabi
