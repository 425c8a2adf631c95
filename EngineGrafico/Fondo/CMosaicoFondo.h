// The tile view of a large background picture: a fixed set of 64 x 64 tile slots a little larger than
// the view, filled from the tile source as tiles come into view, decoded into a colour texture and a
// depth-mask texture per slot and drawn as quads; it answers depth queries from the tiles' heights.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Fondo/CCacheFondo.h"
#include "EngineGrafico/Fondo/CNieblaFondo.h"
#include "EngineGrafico/Fondo/CRejillaTeselas.h"
#include "Plataforma/MemoriaCero.h"

class CFuenteMosaico;
class CMosaicoFondo;
class CSuperficieDibujo;

// Offsets inside a slot's tile data.
constexpr uint32_t TESELA_BLOQUES = 8;
constexpr uint32_t TESELA_ALTURAS1 = 3592;
constexpr uint32_t TESELA_ALTURAS2 = 11784;
constexpr uint32_t TESELA_MAXIMOS = 19976;
constexpr uint32_t TESELA_MINIMOS = 20104;
constexpr uint16_t ALTURA_CODIFICADA = 65000; // a first height above this: the layers are still coded

enum EstadoTesela : uint8_t {
    TESELA_LIBRE = 2,
    TESELA_PEDIDA = 4,
    TESELA_LEIDA = 8,
    TESELA_LISTA = 16,
};

// One tile read request, copied by value into the source's queue.
struct CPeticionTesela {
    CMosaicoFondo* vista;
    uint32_t offset;
    uint32_t longitud;
    uint32_t sello;
    uint16_t columna, fila;
    uint8_t viva;
};

struct EstadoRanura {
    uint8_t estado;
    uint8_t imagenNivel; // picture (high nibble), level entry (low nibble)
    int32_t columna, fila;
    uint32_t sello;
};

// What the source reported for a slot since the view last took its arrivals in.
struct LlegadaTesela {
    uint32_t sello; // of the request; 0: nothing arrived
    uint32_t bytes;
    uint8_t leida;
};

struct RanuraTesela {
    uint8_t* datos;
    int32_t texturaColor;
    int32_t texturaMascara;
    uint8_t hasDatos;
    uint8_t alturasListas; // `alturas` holds this tile's expanded heights
    uint32_t bytesLeidos;
    uint16_t* alturas; // ALTURAS_RANURA values
};

// A slot's expanded heights: layer 1, layer 2 (64 x 64 each, row by row; 0 nearest), then the 64 row
// maxima and the 64 row minima over both layers.
constexpr uint32_t ALTURAS_CAPA = 64 * 64;
constexpr uint32_t ALTURAS_RANURA = 2 * ALTURAS_CAPA + 128;

// Expands a tile's heights from the bytes that were read: coded layers (ramp, runs, copies) or layers
// stored expanded. Heights that the data does not reach stay 0.
void DecodeAlturas(const uint8_t* datos, uint32_t bytesLeidos, uint16_t* alturas);

// The lighting a view sets for the conversion of its tiles: the scenario's light level, the depth under
// the view's corner, the ratio of the camera's picture scale to the view's, the light colour, the view's
// height and the camera's two light values.
struct CIluminacionMosaico {
    float nivel = 0.0f;
    float profundidad = 0.0f;
    float razon = 1.0f;
    uint8_t color[3] = {255, 255, 255};
    float altoVista = 0.0f;
    float luz[2] = {};
};

class CMosaicoFondo {
public:
    CMosaicoFondo() = default;
    ~CMosaicoFondo() { Free(); }
    CMosaicoFondo(const CMosaicoFondo&) = delete;
    CMosaicoFondo& operator=(const CMosaicoFondo&) = delete;

    // Valid when the source is open; a data-only view keeps heights and makes no textures.
    bool Init(CFuenteMosaico* fuente, bool soloDatos);
    void Free();
    void SetTamano(int32_t ancho, int32_t alto);
    // Picture set (the file key), picture (camera) and zoom; true when the level's grid exists.
    bool SetImagen(int32_t conjunto, int32_t imagen, float zoom, bool forzar);
    // Position in full-resolution picture pixels; true when tiles were requested.
    bool SetPosicion(float x, float y);
    // Decodes the slots the source has read (codebook: 0 plain colours, 1 transformed).
    void ConvertTeselas(int32_t eleccion);
    // The picture's top-left corner at (x, y) of the surface.
    void Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, uint32_t flags);
    bool IsCompleto() const;
    bool HasNivel(uint32_t indiceZoom) const;
    bool GetTamanoImagen(int32_t conjunto, int32_t imagen, float zoom, uint32_t* ancho, uint32_t* alto);
    void ReloadTesela(int32_t imagen, int32_t nivel, uint32_t columna, uint32_t fila);
    void SetParametros(float efecto, float offset, float pendiente, float altoVista, float bias,
                       float escala);
    void SetEfecto(bool efecto) { m_efecto = efecto; }
    // The view's lighting of this frame: the light colour becomes the fog colour, and the fog record is
    // built from the level (its mode), the depth under the view's corner (its reference), the ratio (its
    // step per picture row), the view's height and the camera's two light values (fog offset and scale).
    // The fog textures of the tiles already converted follow a change of the depth fog. The view is unlit
    // until SetIluminado.
    void SetIluminacion(const CIluminacionMosaico& i);
    const CIluminacionMosaico& GetIluminacion() const { return m_iluminacion; }
    // A lit view draws its tiles under the fog: the fog colour weighted by the drifting screen gradient
    // at the tiles' corners less the depth fog of each pixel.
    void SetIluminado() { m_iluminado = true; }
    bool IsIluminado() const { return m_iluminado; }
    // Depth values 0..255.
    int32_t GetValorMascara(int32_t x, int32_t y);
    int32_t GetValorAltura(float altura, int32_t fila) const;
    bool GetAlturasFila(int32_t x, int32_t y, float paso, int32_t cuenta, uint16_t* capa1, uint16_t* capa2);
    void Restore();
    // The next draw redraws every tile and copies their masks again.
    void PideRedibujo() { m_forzarRedibujo = true; }
    // The slot states of the tiles a row span crosses (also known as GetMosaicosFila); `salida` has room
    // for the window's columns + 2.
    bool GetSlotsFila(int32_t x0, int32_t x1, int32_t y, EstadoRanura* salida, int32_t* saltadasIzq,
                      int32_t* saltadasDer) const;
    int32_t GetTexturaMascara() const { return s_texturaMascara; }

    // For the source. A source reading on a thread of its own calls IsPeticionValida, GetBufferTesela and
    // RecibeTesela on that thread, holding its view lock; the view takes the arrivals in on its own thread
    // (RecogeLlegadas, also done by ConvertTeselas and SetPosicion), so that nothing the frame reads is
    // written by the reader.
    bool IsPeticionValida(const CPeticionTesela& p) const;
    void ClearPeticiones() { m_peticiones.clear(); }
    // Drops the first n requests (those a source has taken).
    void QuitaPeticiones(size_t n);
    const std::vector<CPeticionTesela>& GetPeticiones() const { return m_peticiones; }
    int32_t GetClave() const { return m_conjunto; }
    // The data buffer of the slot of a tile in the window (null outside).
    uint8_t* GetBufferTesela(uint32_t columna, uint32_t fila);
    // The outcome of a request: its bytes are in the slot's buffer (leida), or the read failed.
    void RecibeTesela(const CPeticionTesela& p, uint32_t bytes, bool leida);
    // Arrived tiles become read (state TESELA_LEIDA); a failed read becomes an empty tile, with a line on
    // the trace channel. An arrival whose slot was asked for again since is dropped.
    void RecogeLlegadas();
    // The last SetPosicion asked for the whole window (first position, new picture, jump).
    bool IsVentanaPedida() const { return m_ventanaPedida; }

    // The slot of a tile of the window, or null; it is the tile's only when its column and row match.
    const EstadoRanura* GetEstadoRanura(uint32_t columna, uint32_t fila) const;
    const RanuraTesela* GetRanura(uint32_t columna, uint32_t fila) const;
    // Expands a slot's coded heights (also known as PreparaProfundidad).
    void PreparaProfundidad(RanuraTesela& ranura);
    // The expanded heights (ALTURAS_RANURA values) of a tile that has arrived, or null.
    const uint16_t* GetAlturasTesela(int32_t columna, int32_t fila);

    bool IsValido() const { return m_valido; }
    float GetFactorNivel() const { return m_factor; }
    float GetZoomEfectivo() const { return m_zoomEfectivo; }
    uint32_t GetAnchoImagen() const { return m_anchoImagen; }
    uint32_t GetAltoImagen() const { return m_altoImagen; }
    int32_t GetRanurasAncho() const { return m_ranurasAncho; }
    int32_t GetRanurasAlto() const { return m_ranurasAlto; }
    int32_t GetColumna0() const { return m_col0; }
    int32_t GetFila0() const { return m_fila0; }
    int32_t GetActivasAncho() const { return m_activasAncho; }
    int32_t GetActivasAlto() const { return m_activasAlto; }
    CNieblaFondo* GetNiebla() { return m_parametros.get(); }

private:
    bool IsEfecto() const { return m_efecto || m_iluminado; }
    // The fog textures of every converted tile, again from the current record.
    void RellenaNiebla();
    void FreeRanuras();
    void ResetRanuras();
    void Cancela();
    void Ventana(int32_t x, int32_t y, int32_t& c0, int32_t& f0) const;
    void PideVentana();
    void PideTesela(int32_t columna, int32_t fila);
    void ActualizaZoom();
    int32_t Ranura(int32_t columna, int32_t fila) const;
    bool IsTeselaLista(int32_t columna, int32_t fila) const;
    void RangoVisible(int32_t& c0, int32_t& c1, int32_t& f0, int32_t& f1) const;
    void ConvierteRanura(int32_t r, const uint16_t* codebook);
    void AceptaTesela(int32_t r, const LlegadaTesela& llegada);
    // One tile's quad inside `recorte` (x0, y0, x1, y1), drawn when `dibuja`, its mask copied when
    // `copiaMascara`; -1 when the tile is missing (not ready, no texture), 0 when its quad is empty, 1
    // when drawn. `extension` grows by the quad.
    int32_t DrawTesela(int32_t c, int32_t f, float x, float y, float lado, const float* recorte, int32_t destX,
                    int32_t destY, bool dibuja, bool copiaMascara, float* extension);
    // What a tile's quad is drawn from, onto the kept picture's words; false when it cannot be kept.
    bool ClaveTesela(int32_t c, int32_t f, std::vector<uint64_t>& clave) const;

    bool m_valido = false;
    bool m_soloDatos = false;
    CFuenteMosaico* m_fuente = nullptr;
    int32_t m_conjunto = -1, m_imagen = 0, m_nivel = 0;
    uint32_t m_cambiosVistos = 0;
    const CNivelMosaico* m_entrada = nullptr;
    const CRejillaTeselas* m_rejilla = nullptr;
    uint32_t m_anchoImagen = 0, m_altoImagen = 0;
    int32_t m_teselasAncho = 0, m_teselasAlto = 0;
    float m_factor = 1.0f, m_invFactor = 1.0f;
    int32_t m_anchoVista = 0, m_altoVista = 0;
    float m_zoom = 1.0f, m_zoomEfectivo = 1.0f, m_invZoomEfectivo = 1.0f;
    float m_vistaTeselasAncho = 0, m_vistaTeselasAlto = 0;
    float m_posX = 0, m_posY = 0;
    bool m_reposiciona = false;
    bool m_posicionada = false;
    bool m_repide = false; // a request was refused by a full list: ask again while the view stands still
    int32_t m_ranurasAncho = 0, m_ranurasAlto = 0, m_numRanuras = 0;
    int32_t m_activasAncho = 0, m_activasAlto = 0;
    float m_margenAncho = 0, m_margenAlto = 0;
    int32_t m_col0 = 0, m_fila0 = 0;
    std::vector<int32_t> m_mapaColumnas, m_mapaFilas;
    std::vector<EstadoRanura> m_estados;
    std::vector<RanuraTesela> m_ranuras;
    // The slots' data and heights (13 MB for an 800 x 600 view): zero pages from the system, which cost
    // nothing until a tile arriving in a slot writes its part.
    plat::CMemoriaCero m_bloqueDatos, m_bloqueAlturas;
    std::vector<CPeticionTesela> m_peticiones;
    // Written by the source under its view lock, taken in by the view under the same lock.
    std::vector<LlegadaTesela> m_llegadas;
    uint32_t m_numLlegadas = 0;
    uint32_t m_sello = 0;
    bool m_ventanaPedida = false;
    bool m_cambiado = false, m_forzarRedibujo = false;
    int32_t m_ultimoX = INT32_MIN, m_ultimoY = INT32_MIN;
    std::unique_ptr<CNieblaFondo> m_parametros;
    // The tiles a frame draws, and the picture they made when nothing they are drawn from changed since.
    struct CTeselaVisible {
        int32_t c, f;
        float x, y;
    };
    std::vector<CTeselaVisible> m_visibles;
    CCacheFondo m_cache;
    bool m_efecto = false;
    CIluminacionMosaico m_iluminacion;
    bool m_iluminado = false;

    static int32_t s_texturaMascara;
};
