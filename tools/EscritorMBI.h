// Builds 3D background files ("MBI1", "MBI2", "MBIN") from a model in memory or from a text description,
// for tests, fuzz seeds and the demo. Every number is written little-endian, field by field.
//
// Text lines ('#' starts a comment):
//   TAG MBI1|MBI2|MBIN
//   VERTICE x y z
//   CARA <kind> <texture> v u w [v u w ...]   kind: OPACA, AGUA, TRANSLUCIDA or a number 0..15
//   BLOQUE <name> cx cy cz <first face> <end face>
//   TEXTURA <name> <width> <height>           then the texture's COLOR and FILA lines
//   COLOR <index> r g b                       palette entries (the others are black)
//   FILA i i i ...                            one row of palette indices
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "utils/LittleEndian.h"

namespace mbi {

// Turns a text description of a 3D background into the bytes of an MBI file, with an in-memory
// model as the meeting point. Parse reads the text line by line and appends to a Modelo; Escribe
// then walks that Modelo once, front to back, and returns the byte buffer, with the Pon functions
// each adding one field at its end. The two halves share nothing but the Modelo, so a caller can
// also fill one by hand. Checks on corner counts and texture sizes live in Parse alone, and
// Escribe writes what it is given. The tag decides which optional parts the output has.
struct Esquina {
    uint16_t vertice;
    int16_t u, v;
};
struct Cara {
    uint8_t tipo = 0;
    uint16_t textura = 0;
    std::vector<Esquina> esquinas;
};
struct Bloque {
    std::string nombre;
    float centro[3] = {};
    int32_t primera = 0, fin = 0;
};
struct Textura {
    std::string nombre;
    int32_t ancho = 0, alto = 0;
    // Number of zero words written ahead of the texture's width; Parse leaves it at 0, so only a
    // model built in memory can set it.
    int32_t saltos = 0;
    uint8_t paleta[768] = {};
    // One palette index per pixel, row after row; Escribe writes no length for it, so it must hold
    // exactly ancho * alto bytes.
    std::vector<uint8_t> indices;
};
struct Modelo {
    // MBI2 unless a TAG line changes it. Stored little-endian, its bytes appear in the file in
    // reverse order, as "2IBM".
    uint32_t tag = 0x4D424932;
    std::vector<float> vertices; // x, y, z each
    std::vector<Cara> caras;
    std::vector<Bloque> bloques;
    std::vector<Textura> texturas;
};

inline void Pon32(std::vector<uint8_t>& o, uint32_t v) {
    o.resize(o.size() + 4);
    le::Store32(o.data() + o.size() - 4, v);
}
inline void Pon16(std::vector<uint8_t>& o, uint16_t v) {
    uint8_t b[2];
    le::Store16(b, v);
    o.insert(o.end(), b, b + 2);
}
inline void PonF(std::vector<uint8_t>& o, float f) {
    uint8_t b[4];
    le::StoreF32(b, f);
    o.insert(o.end(), b, b + 4);
}
// Fills a fixed field of 32 bytes: a shorter name is padded with zeros, a longer one is cut, and
// one of exactly 32 has no terminating zero.
inline void PonNombre(std::vector<uint8_t>& o, const std::string& n) {
    for (size_t i = 0; i < 32; ++i)
        o.push_back(i < n.size() ? uint8_t(n[i]) : 0);
}

inline std::vector<uint8_t> Escribe(const Modelo& m) {
    std::vector<uint8_t> o;
    Pon32(o, m.tag);
    // The count is in vertices, not floats, so the vector's size must stay a multiple of three.
    Pon32(o, uint32_t(m.vertices.size() / 3));
    Pon32(o, uint32_t(m.caras.size()));
    for (float f : m.vertices)
        PonF(o, f);
    for (const Cara& c : m.caras) {
        // Kind in the high four bits, corner count in the low four: a kind 2 face with 4 corners
        // gives 0x24.
        o.push_back(uint8_t((c.tipo << 4) | (c.esquinas.size() & 0x0F)));
        Pon16(o, c.textura);
        for (const Esquina& e : c.esquinas) {
            Pon16(o, e.vertice);
            Pon16(o, uint16_t(e.u));
            Pon16(o, uint16_t(e.v));
        }
    }
    // MBIN has no block section at all, not even a zero count.
    if (m.tag != 0x4D42494E) {
        Pon32(o, uint32_t(m.bloques.size()));
        for (const Bloque& b : m.bloques) {
            PonNombre(o, b.nombre);
            for (float c : b.centro)
                PonF(o, c);
            Pon32(o, uint32_t(b.primera));
            Pon32(o, uint32_t(b.fin));
        }
    }
    Pon32(o, uint32_t(m.texturas.size()));
    for (const Textura& t : m.texturas) {
        Pon32(o, uint32_t(t.saltos));
        for (int32_t i = 0; i < t.saltos; ++i)
            Pon32(o, 0);
        Pon32(o, uint32_t(t.ancho));
        Pon32(o, uint32_t(t.alto));
        // Only MBI2 stores texture names; the other tags go straight from the height to the
        // palette.
        if (m.tag == 0x4D424932) PonNombre(o, t.nombre);
        o.insert(o.end(), t.paleta, t.paleta + 768);
        o.insert(o.end(), t.indices.begin(), t.indices.end());
    }
    return o;
}

// Adds to whatever the model already holds, and on failure leaves in it the items read so far.
inline bool Parse(const std::string& texto, Modelo& m, std::string& error) {
    std::istringstream in(texto);
    std::string linea;
    int num = 0;
    // Takes num by reference, so the message carries the line being read at the time of the call.
    auto falla = [&](const std::string& motivo) {
        error = "line " + std::to_string(num) + ": " + motivo;
        return false;
    };
    while (std::getline(in, linea)) {
        ++num;
        const size_t c = linea.find('#');
        if (c != std::string::npos) linea.resize(c);
        std::istringstream l(linea);
        std::string clave;
        if (!(l >> clave)) continue;
        if (clave == "TAG") {
            std::string t;
            l >> t;
            if (t == "MBI1")
                m.tag = 0x4D424931;
            else if (t == "MBI2")
                m.tag = 0x4D424932;
            else if (t == "MBIN")
                m.tag = 0x4D42494E;
            else
                return falla("unknown tag " + t);
        } else if (clave == "VERTICE") {
            float x, y, z;
            if (!(l >> x >> y >> z)) return falla("VERTICE needs x y z");
            m.vertices.insert(m.vertices.end(), {x, y, z});
        } else if (clave == "CARA") {
            std::string tipo;
            Cara cara;
            int textura;
            if (!(l >> tipo >> textura)) return falla("CARA needs a kind and a texture");
            cara.tipo = tipo == "AGUA"          ? 2
                        : tipo == "TRANSLUCIDA" ? 4
                        : tipo == "OPACA"       ? 0
                                                : uint8_t(std::stoi(tipo));
            cara.textura = uint16_t(textura);
            int v, u, w;
            while (l >> v >> u >> w)
                cara.esquinas.push_back({uint16_t(v), int16_t(u), int16_t(w)});
            // Fifteen is the most that fits the four-bit count in the file; 16 would be written as
            // 0.
            if (cara.esquinas.size() < 3 || cara.esquinas.size() > 15)
                return falla("a face needs 3 to 15 corners");
            m.caras.push_back(cara);
        } else if (clave == "BLOQUE") {
            Bloque b;
            if (!(l >> b.nombre >> b.centro[0] >> b.centro[1] >> b.centro[2] >> b.primera >> b.fin))
                return falla("BLOQUE needs name cx cy cz first end");
            m.bloques.push_back(b);
        } else if (clave == "TEXTURA") {
            Textura t;
            if (!(l >> t.nombre >> t.ancho >> t.alto) || t.ancho <= 0 || t.alto <= 0)
                return falla("TEXTURA needs name width height");
            m.texturas.push_back(t);
        } else if (clave == "COLOR") {
            int i, r, g, b;
            if (m.texturas.empty() || !(l >> i >> r >> g >> b) || i < 0 || i > 255)
                return falla("COLOR needs a texture and index r g b");
            // Colours go to the latest TEXTURA. Index 255 lands on bytes 765 to 767, the last of
            // the palette.
            uint8_t* p = m.texturas.back().paleta + i * 3;
            p[0] = uint8_t(r);
            p[1] = uint8_t(g);
            p[2] = uint8_t(b);
        } else if (clave == "FILA") {
            if (m.texturas.empty()) return falla("FILA before TEXTURA");
            Textura& t = m.texturas.back();
            int i, n = 0;
            while (l >> i) {
                t.indices.push_back(uint8_t(i));
                ++n;
            }
            if (n != t.ancho) return falla("a row must hold the texture's width");
        } else {
            return falla("unknown key " + clave);
        }
    }
    // Row counts can only be judged once all the text is read: a 4 by 2 texture needs 8 indices,
    // and missing or extra FILA lines both fail here.
    for (const Textura& t : m.texturas)
        if (t.indices.size() != size_t(t.ancho) * size_t(t.alto))
            return falla("texture " + t.nombre + " lacks rows");
    return true;
}

} // namespace mbi
