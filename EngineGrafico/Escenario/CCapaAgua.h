// The water overlay of a picture scenario: 256 x 256 paletted tiles and, per camera view, the
// animated water meshes laid over the background.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCurvasColor;
class CPaleta;
class CSuperficieDibujo;
struct CVistaTeselasOndulada;

struct CVerticeAgua {
    float x = 0.0f, y = 0.0f; // relative to the view
    float u = 0.0f, v = 0.0f; // current texture position, pixels of the tile
    float uReposo = 0.0f, vReposo = 0.0f;
    float velocidad[2] = {}; // degrees per frame of the two phases
    uint8_t alfa = 0;
    float fase[2] = {}; // degrees
    uint8_t extra[8] = {};
};

struct CItemAgua {
    char nombre[9] = {};
    uint32_t tesela = 0;
    std::vector<CVerticeAgua> vertices;
    std::vector<uint16_t> triangulos; // three vertex indices each
    float velocidad[2] = {};          // of the texture offset, per frame
    float desplazamiento[2] = {};
    uint8_t factorAlfa = 0, sesgoAlfa = 0, refAlfa = 0;
};

struct CVistaAgua {
    uint32_t numItems = 0;
    uint32_t offset = 0;
    std::vector<CItemAgua> items;
    float velocidad[4][2] = {};
    uint8_t factorAlfa[4] = {}, sesgoAlfa[4] = {}, refAlfa[4] = {};
    bool cargada = false;
};

class CCapaAgua {
public:
    static constexpr uint32_t TAM_TESELA = 256;
    static constexpr int32_t CONTADOR_INICIAL = 4660;

    static constexpr int32_t FORMATO_NINGUNO = -1, FORMATO_PALETA = 41, FORMATO_RGB565 = 23;

    CCapaAgua();
    ~CCapaAgua();
    CCapaAgua(const CCapaAgua&) = delete;
    CCapaAgua& operator=(const CCapaAgua&) = delete;

    // 1 on failure, everything freed, the file's name on the trace channel.
    int32_t Load(const char* nombre);
    // Reads view v's items (again); 1 on failure (the view keeps none).
    int32_t LoadItems(uint32_t vista);
    void LiberaItems(uint32_t vista);
    // Stores the settings of the first item of view v named so (8 characters, any case).
    void SetItem(uint32_t vista, const char* nombre, const float* velocidad, uint8_t factorAlfa,
                 uint8_t sesgoAlfa, uint8_t refAlfa);
    void Update();
    void Free();

    // The tiles on the device (drawing through the device only): one 256 x 256 texture per tile, 8-bit
    // paletted when the device takes that format, else RGB565 through the tile's palette. Creating fills
    // them; 0 on success or off the device path, 1 when a texture could not be made (none are kept).
    int32_t CreaTexturas();
    int32_t RellenaTexturas();
    void LiberaTexturas();
    // After a device reset: the textures made and filled again.
    int32_t ActualizaTexturas() { return CreaTexturas(); }
    // Every tile palette's second row through the background's colour curves (null: the plain colours);
    // the tiles' textures take the same colours, now and whenever they are made again.
    void SetFondo(const CCurvasColor* curvas);
    // The view's water meshes over the tile view, their corner at the origin rounded down, positions
    // times the scale; each frame drawn moves their texture coordinates on. Device path only.
    void Draw(CSuperficieDibujo* superficie, uint32_t vista, const float* origen,
              const CVistaTeselasOndulada& teselas, float escala);
    int32_t GetFormato() const { return m_formato; }
    // Texture slot of tile t, -1 without.
    int32_t GetTextura(uint32_t t) const { return t < m_texturas.size() ? m_texturas[t] : -1; }
    // Tile t's palette: row 0 its colours, row 1 through the background's curves.
    const CPaleta* GetPaletaTesela(uint32_t t) const;

    bool IsCargada() const { return !m_datos.empty(); }
    uint32_t GetNumVistas() const { return uint32_t(m_vistas.size()); }
    const CVistaAgua& GetVista(uint32_t v) const { return m_vistas[v]; }
    uint32_t GetNumTeselas() const { return m_numTeselas; }
    // 256 x 256 palette indices of tile t.
    const uint8_t* GetTesela(uint32_t t) const {
        return m_datos.data() + m_offsetTeselas + size_t(t) * 65536;
    }
    // Tile t's 256 colours, RGB565 as stored.
    const uint16_t* GetPaleta(uint32_t t) const { return m_paletas.data() + size_t(t) * 256; }
    // The generator of the items' random phases, shared by every overlay.
    static void SetSemilla(uint32_t estado);
    int32_t GetContador() const { return m_contador; }
    void SetContador(int32_t c) { m_contador = c; }
    const std::string& GetNombre() const { return m_nombre; }

private:
    int32_t BuscaItem(uint32_t vista, const char* nombre) const;
    bool BuildPaletas();
    // Tile t's 256 device colours, alpha 255: through the background's curves when it has them.
    void ColoresDispositivo(uint32_t t, uint32_t colores[256]) const;
    void DrawItem(CItemAgua& item, const CSuperficieDibujo& superficie, float ox, float oy,
                  const CVistaTeselasOndulada& teselas, float escala);

    std::string m_nombre;
    std::vector<uint8_t> m_datos; // the whole file
    std::vector<CVistaAgua> m_vistas;
    uint32_t m_numTeselas = 0;
    size_t m_offsetTeselas = 0;
    std::vector<uint16_t> m_paletas;
    int32_t m_contador = CONTADOR_INICIAL;
    std::unique_ptr<CPaleta[]> m_paletasTesela;
    std::vector<uint8_t> m_coloresCurva; // 768 bytes a tile through the curves, empty without them
    int32_t m_formato = FORMATO_NINGUNO;
    std::vector<int32_t> m_texturas;
    int8_t m_estado43 = -1; // whether the device draws render-state block 43; -1 not asked since the load
};
