// Writers of the scenario files (header only, shared by the escritor_escenario tool and the tests):
// the graphic file in versions 0 to 3 with its masks run-length or delta coded, and the object
// file with its point objects, camera lists and scenery states.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "EngineGrafico/Escenario/CMascaraGraficaDelta.h"
#include "EngineGrafico/Escenario/CMascaraGraficaTramos.h"
#include "utils/LittleEndian.h"

namespace esg {

// A mask of one element on a camera's background: coverage 0, 1 or 2 per pixel, row by row.
struct Mascara {
    uint32_t elemento = 0;
    int32_t x = 0, y = 0, ancho = 0, alto = 0;
    std::vector<uint8_t> px;
};

struct Camara {
    float origen[2] = {};
    float yaw = 0.0f, pitch = 40.0f; // degrees
    std::vector<Mascara> mascaras;   // entries in file order; an element's masks follow each other
};

struct Elemento {
    float pos[3] = {};
    bool cilindro = true;
    float radio = 0.0f, altura = 0.0f;
    float plano[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    std::vector<float> puntos; // (x, y) pairs
};

struct Grafico {
    std::vector<Camara> camaras;
    std::vector<Elemento> elementos;
    uint8_t orden = 1; // the stored-order byte of versions 2 and 3
    // The painted colour beyond the sectors (red, green, blue); negative: the fields go on, greyer.
    int32_t fondo[3] = {-1, -1, -1};
};

struct CambiosCamara {
    std::vector<int32_t> quita, anade, oculta, muestra;
};
struct Estado {
    std::string nombre;
    std::vector<CambiosCamara> camaras; // one per camera list
};
struct Punto {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int32_t a = 0, b = 0;
};
struct Objetos {
    std::vector<Punto> puntos;
    std::vector<std::vector<uint32_t>> listas; // one per camera
    std::vector<Estado> estados;
    std::vector<int32_t> activos;
    std::vector<std::vector<int32_t>> ocultos; // per camera, entry positions
};

// A rectangle of coverage: 2 inside, 1 on its one-pixel border.
inline Mascara MascaraRectangulo(uint32_t elemento, int32_t x, int32_t y, int32_t ancho, int32_t alto) {
    Mascara m{elemento, x, y, ancho, alto, std::vector<uint8_t>(size_t(ancho) * size_t(alto), 2)};
    for (int32_t f = 0; f < alto; f++)
        for (int32_t c = 0; c < ancho; c++)
            if (f == 0 || c == 0 || f == alto - 1 || c == ancho - 1)
                m.px[size_t(f) * size_t(ancho) + size_t(c)] = 1;
    return m;
}

// An ellipse filling the rectangle: 2 inside, 1 on its rim, 0 outside.
inline Mascara MascaraElipse(uint32_t elemento, int32_t x, int32_t y, int32_t ancho, int32_t alto) {
    Mascara m{elemento, x, y, ancho, alto, std::vector<uint8_t>(size_t(ancho) * size_t(alto), 0)};
    const double rx = ancho / 2.0, ry = alto / 2.0;
    for (int32_t f = 0; f < alto; f++)
        for (int32_t c = 0; c < ancho; c++) {
            const double dx = (c + 0.5 - rx) / rx, dy = (f + 0.5 - ry) / ry, d = dx * dx + dy * dy;
            m.px[size_t(f) * size_t(ancho) + size_t(c)] = d <= 0.8 ? 2 : d <= 1.0 ? 1 : 0;
        }
    return m;
}

// Row table (one int32 offset per row into the runs) and runs whose values cycle 0, 1, 2, 1, each
// at most 255 long; a value the cycle has not reached is reached through zero-length runs.
inline std::vector<uint8_t> CodificaTramos(const Mascara& m) {
    std::vector<uint8_t> tabla(size_t(m.alto) * 4), runs;
    static constexpr uint8_t VALOR[4] = {0, 1, 2, 1};
    for (int32_t f = 0; f < m.alto; f++) {
        le::Store32(&tabla[size_t(f) * 4], uint32_t(runs.size()));
        const uint8_t* p = m.px.data() + size_t(f) * size_t(m.ancho);
        int32_t x = 0, k = 0;
        while (x < m.ancho) {
            uint8_t n = 0;
            while (x < m.ancho && n < 255 && p[x] == VALOR[k & 3])
                ++x, ++n;
            runs.push_back(n);
            ++k;
        }
    }
    tabla.insert(tabla.end(), runs.begin(), runs.end());
    return tabla;
}

// The run-length mask the engine reads, for converting and comparing.
inline bool ATramos(const Mascara& m, CMascaraGraficaTramos& t) {
    const std::vector<uint8_t> d = CodificaTramos(m);
    const size_t tabla = size_t(m.alto) * 4;
    if (t.Create({m.x, m.y, m.ancho, m.alto}, uint32_t(d.size() - tabla)) != 0) return false;
    for (int32_t f = 0; f < m.alto; f++)
        t.offsets[size_t(f)] = le::LoadI32(&d[size_t(f) * 4]);
    memcpy(t.datos.data(), d.data() + tabla, d.size() - tabla);
    return t.Valida();
}

// The delta-coded block of a mask; empty when it cannot be encoded.
inline std::vector<uint8_t> CodificaDelta(const Mascara& m) {
    CMascaraGraficaTramos t;
    CMascaraGraficaDelta d;
    if (!ATramos(m, t) || !d.Build(t)) return {};
    return std::vector<uint8_t>(d.Datos(), d.Datos() + d.Tam());
}

namespace detalle {
inline void U32(std::vector<uint8_t>& o, uint32_t v) {
    const size_t p = o.size();
    o.resize(p + 4);
    le::Store32(&o[p], v);
}
inline void F32(std::vector<uint8_t>& o, float v) {
    const size_t p = o.size();
    o.resize(p + 4);
    le::StoreF32(&o[p], v);
}
inline void Parchea(std::vector<uint8_t>& o, size_t pos, uint32_t v) {
    le::Store32(&o[pos], v);
}
} // namespace detalle

// The graphic file in version 0, 1, 2 or 3: masks run-length coded in 0 and 1, delta coded after.
// Empty when a mask cannot be encoded.
inline std::vector<uint8_t> EscribeGrafico(const Grafico& g, uint32_t version) {
    using namespace detalle;
    const bool bloque24 = version >= 1, reservadoB = version == 0, palabra8 = version >= 1,
               delta = version >= 2, ordenado = version >= 2, palabra15 = version == 3;
    const uint32_t nc = uint32_t(g.camaras.size());
    std::vector<uint8_t> o;
    U32(o, version);
    if (bloque24) o.resize(o.size() + 24, 0);
    if (ordenado) o.push_back(g.orden);
    U32(o, nc);
    U32(o, uint32_t(g.elementos.size()));
    for (int i = 0; i < 4; i++)
        U32(o, 0);
    const size_t posElementos = o.size();
    U32(o, 0);
    const size_t posBaseEntradas = o.size();
    U32(o, 0);
    if (reservadoB) U32(o, 0);
    const size_t posBaseDatos = o.size();
    U32(o, 0);
    U32(o, 0);
    const size_t posFormas = o.size();
    U32(o, 0);
    // Camera records in file order: without stored order the last camera comes first.
    std::vector<size_t> posRegistro(nc);
    for (uint32_t k = 0; k < nc; k++) {
        const uint32_t i = ordenado ? k : (k + nc - 1) % nc;
        const Camara& c = g.camaras[i];
        posRegistro[i] = o.size();
        F32(o, c.origen[0]);
        F32(o, c.origen[1]);
        F32(o, c.yaw);
        F32(o, c.pitch);
        U32(o, uint32_t(c.mascaras.size()));
        U32(o, 0); // entries offset, patched below
        U32(o, 0);
        if (palabra8) U32(o, 0);
        if (reservadoB) {
            U32(o, 0);
            U32(o, 0);
        }
        U32(o, 0); // data offset
        U32(o, 0); // data size
        U32(o, 0);
        U32(o, 0);
        if (palabra15) U32(o, 0);
    }
    const uint32_t palabrasAntesDatos = 7 + (palabra8 ? 1 : 0) + (reservadoB ? 2 : 0);
    // Mask entries and data, camera by camera; both bases are the start of their areas.
    std::vector<std::vector<uint8_t>> datosCamara(nc);
    std::vector<std::vector<uint8_t>> entradasCamara(nc);
    for (uint32_t i = 0; i < nc; i++) {
        for (const Mascara& m : g.camaras[i].mascaras) {
            std::vector<uint8_t> cuerpo = delta ? CodificaDelta(m) : CodificaTramos(m);
            if (cuerpo.empty()) return {};
            std::vector<uint8_t>& d = datosCamara[i];
            const uint32_t off = uint32_t(d.size());
            for (int32_t v : {m.x, m.y, m.ancho, m.alto})
                U32(d, uint32_t(v));
            d.insert(d.end(), cuerpo.begin(), cuerpo.end());
            while (d.size() % 4)
                d.push_back(0);
            std::vector<uint8_t>& e = entradasCamara[i];
            U32(e, m.elemento);
            U32(e, 0);
            for (int32_t v : {m.x, m.y, m.ancho, m.alto})
                U32(e, uint32_t(v));
            U32(e, off);
            U32(e, uint32_t(16 + cuerpo.size()));
        }
    }
    const uint32_t baseEntradas = uint32_t(o.size());
    Parchea(o, posBaseEntradas, baseEntradas);
    for (uint32_t i = 0; i < nc; i++) {
        Parchea(o, posRegistro[i] + 20, uint32_t(o.size()) - baseEntradas);
        o.insert(o.end(), entradasCamara[i].begin(), entradasCamara[i].end());
    }
    const uint32_t baseDatos = uint32_t(o.size());
    Parchea(o, posBaseDatos, baseDatos);
    for (uint32_t i = 0; i < nc; i++) {
        Parchea(o, posRegistro[i] + 4 * palabrasAntesDatos, uint32_t(o.size()) - baseDatos);
        Parchea(o, posRegistro[i] + 4 * palabrasAntesDatos + 4, uint32_t(datosCamara[i].size()));
        o.insert(o.end(), datosCamara[i].begin(), datosCamara[i].end());
    }
    // Element table, then the shape data to the end of the file.
    Parchea(o, posElementos, uint32_t(o.size()));
    std::vector<uint8_t> formas;
    for (const Elemento& e : g.elementos) {
        U32(o, e.cilindro ? 0 : uint32_t(e.puntos.size() / 2));
        for (float v : e.pos)
            F32(o, v);
        U32(o, uint32_t(formas.size()));
        U32(o, 0);
        U32(o, 0);
        if (e.cilindro) {
            F32(formas, e.radio);
            F32(formas, e.altura);
        } else {
            U32(formas, 0);
            for (float v : e.plano)
                F32(formas, v);
            for (float v : e.puntos)
                F32(formas, v);
        }
    }
    Parchea(o, posFormas, uint32_t(o.size()));
    o.insert(o.end(), formas.begin(), formas.end());
    return o;
}

// The object file: "FDES", "0100", eight header words, then points, camera lists, states, the
// initially active states and the hidden elements per camera.
inline std::vector<uint8_t> EscribeObjetos(const Objetos& ob) {
    using namespace detalle;
    const size_t cab = 8;
    std::vector<uint8_t> o(cab + 32, 0);
    std::memcpy(o.data(), "FDES0100", cab);
    const uint32_t nc = uint32_t(ob.listas.size());
    auto lista = [&](const std::vector<int32_t>& v) {
        U32(o, uint32_t(v.size()));
        for (int32_t x : v)
            U32(o, uint32_t(x));
    };
    Parchea(o, cab + 0, uint32_t(o.size()));
    for (const Punto& p : ob.puntos) {
        U32(o, 0);
        F32(o, p.x);
        F32(o, p.y);
        F32(o, p.z);
        U32(o, uint32_t(p.a));
        U32(o, uint32_t(p.b));
        U32(o, 0);
        U32(o, 0);
    }
    Parchea(o, cab + 8, uint32_t(o.size()));
    for (const auto& l : ob.listas) {
        U32(o, uint32_t(l.size()));
        for (uint32_t x : l)
            U32(o, x);
    }
    Parchea(o, cab + 4, uint32_t(o.size()));
    for (const Estado& e : ob.estados) {
        char nombre[32] = {};
        memcpy(nombre, e.nombre.data(), std::min<size_t>(32, e.nombre.size()));
        o.insert(o.end(), nombre, nombre + 32);
        for (uint32_t c = 0; c < nc; c++) {
            static const CambiosCamara vacio;
            const CambiosCamara& cc = c < e.camaras.size() ? e.camaras[c] : vacio;
            lista(cc.quita);
            lista(cc.anade);
            lista(cc.oculta);
            lista(cc.muestra);
        }
    }
    Parchea(o, cab + 12, uint32_t(o.size()));
    lista(ob.activos);
    Parchea(o, cab + 16, uint32_t(o.size()));
    for (uint32_t c = 0; c < nc; c++)
        lista(c < ob.ocultos.size() ? ob.ocultos[c] : std::vector<int32_t>{});
    Parchea(o, cab + 20, nc);
    Parchea(o, cab + 24, uint32_t(ob.puntos.size()));
    Parchea(o, cab + 28, uint32_t(ob.estados.size()));
    return o;
}

} // namespace esg

namespace esg {

// A water overlay file: per view a list of items, each one quad of two triangles over one tile.
struct ItemAgua {
    std::string nombre;
    uint32_t tesela = 0;
    uint32_t vertices = 4, triangulos = 2;
    float x = 0.0f, y = 0.0f, lado = 64.0f; // where the vertex grid lies on the view, two vertices a row
};
inline std::vector<uint8_t> EscribeAgua(uint32_t teselas, const std::vector<std::vector<ItemAgua>>& vistas) {
    using namespace detalle;
    std::vector<uint8_t> o;
    U32(o, uint32_t(vistas.size()));
    U32(o, teselas);
    const size_t posVistas = o.size();
    o.resize(o.size() + 4 * vistas.size());
    for (uint32_t t = 0; t < teselas; t++)
        for (uint32_t i = 0; i < 65536; i++)
            o.push_back(uint8_t(i + t));
    for (uint32_t t = 0; t < teselas * 256; t++) {
        U32(o, 0);
        le::Store16(&o[o.size() - 4], uint16_t(t * 97));
    }
    for (size_t v = 0; v < vistas.size(); v++) {
        Parchea(o, posVistas + 4 * v, uint32_t(o.size()));
        U32(o, uint32_t(vistas[v].size()));
        for (const ItemAgua& it : vistas[v]) {
            char nombre[8] = {};
            memcpy(nombre, it.nombre.data(), std::min<size_t>(8, it.nombre.size()));
            o.insert(o.end(), nombre, nombre + 8);
            U32(o, it.vertices);
            U32(o, it.triangulos);
            U32(o, it.tesela);
            for (uint32_t k = 0; k < it.vertices; k++) {
                for (float f : {it.x + float(k & 1) * it.lado, it.y + float(k >> 1) * it.lado,
                                float(k & 1) * 255, float(k >> 1) * 255, 1.0f, 2.0f})
                    F32(o, f);
                o.push_back(200);
                F32(o, 0.0f);
                F32(o, 0.0f);
                o.resize(o.size() + 8, 0);
            }
            // The vertices make a strip two wide: each pair of rows is two triangles.
            for (uint32_t t = 0; t < it.triangulos; t++) {
                const uint32_t b = t / 2 * 2;
                const uint32_t esquinas[2][3] = {{b, b + 1, b + 2}, {b + 2, b + 1, b + 3}};
                for (uint32_t e : esquinas[t & 1]) {
                    o.push_back(uint8_t(e % it.vertices));
                    o.push_back(0);
                }
            }
        }
    }
    return o;
}

} // namespace esg
