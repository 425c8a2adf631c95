// A climbable facade: a vertical wall face standing on a base segment ("FACHADAS" of the world section),
// with its outline, the side climbers hang on, what stands on its top edges, the rectangles that
// interrupt it, the facades that continue it round its corners, who climbs it and who may.
#pragma once

#include "Juego/Objetos/Fachadas/FachadaMap.h"
#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CNodoEtiqueta;
class CBicho;
class CFlujoGrabacion;
class CProyeccion;

class CInfoFachada {
public:
    // "FLAGS": the base cannot be reached from the ground at its foot, the face can be climbed with
    // hands or with crampons; bit 16, the facade is in use.
    static constexpr uint32_t BASE_INACCESIBLE = 0x1, ESCALABLE = 0x2, CRAMPEABLE = 0x4, EN_USO = 0x10000;
    // Element kinds on the top edges.
    enum : int32_t { ELEM_VALLA = 1, ELEM_CANALON = 2, ELEM_SALIDA = 3 };
    // What a saved facade may hold.
    static constexpr int32_t MAX_PUNTOS = 4096, MAX_CONEXIONES = 64, MAX_ELEMENTOS = 256;

    struct CConexion {
        float esquinaBaja[3] = {};
        float esquinaAlta[3] = {};
        float uvBaja[2] = {};
        float uvAlta[2] = {};
        float desplaz[2] = {};
        uint8_t interior = 0;
        uint32_t anguloApertura = 0;
        CInfoFachada* fachada = nullptr;
        int32_t idFachada = -1;
        CConexion* contraparte = nullptr;
        int32_t reservado = 0;
    };
    struct CElemento {
        int32_t arista = 0;
        int32_t tipo = 0;
        void* objeto = nullptr;
        std::string nombre; // the fence's or the cable's name, which the saved form keeps
    };

    CInfoFachada();
    ~CInfoFachada();
    CInfoFachada(const CInfoFachada&) = delete;
    CInfoFachada& operator=(const CInfoFachada&) = delete;

    // One facade item; 0 when valid, 1 otherwise (the world drops an invalid facade).
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // The mission-load steps, in the world's order over its list.
    void ResuelveAsociaciones();
    void CalculaEsquinas();
    void MarcaGrupo(int32_t n);
    void ResuelveConexiones();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    int32_t SetOcupante(CBicho* bicho);
    int32_t ClearOcupante(CBicho* bicho);
    int32_t GetNumOcupantes() const { return int32_t(m_ocupantes.size()); }
    const std::vector<CBicho*>& GetOcupantes() const { return m_ocupantes; }

    void GetBase(CPunto2D* a, CPunto2D* b) const;
    void GetBase3D(CPunto3D* a, CPunto3D* b) const;
    float* GetDireccionBase2D(float* salida) const;
    float GetAlturaBase(float t) const;
    void GetPuntoDelante(const float punto[3], float salida[3]) const;
    // Whether one of this facade's left (right) connections leads to that facade.
    bool IsConectadaIzquierda(const CInfoFachada* f) const;
    bool IsConectadaDerecha(const CInfoFachada* f) const;
    const CElemento* FindElementoArista(int32_t arista) const;
    const CElemento* FindElementoObjeto(const void* objeto) const;
    void MarcaVisitada();
    bool IsVisitada() const;

    // On the face: within the outline, in the wall's own coordinates.
    bool IsPuntoEnCara(const CPunto3D& p) const;
    // The nearest allowed point of the wall for a unit standing at p (the map's adjustment).
    void AjustaPunto(const CPunto3D& p, CPunto3D* salida, int32_t* indice) const;
    CFachadaMap* GetMapa() const { return m_mapa.get(); }

    // Climbing queries: world points in, hanging positions (12 units out of the wall) out. Each refuses
    // null arguments and a facade without map (1, false or none).
    int32_t GetCoordBicho(const CBicho* bicho, float uv[2]) const;
    // Where a creature at the foot of the wall takes hold.
    void AjustaABase(const float punto[3], float salida[3], bool siempreFuera) const;
    // The hanging position of the next straight-line target towards hasta; 1 when no way round was found.
    int32_t RodeaHacia(const float desde[3], const float hasta[3], float salida[3]) const;
    // A sideways move: its target and, round a corner onto the next facade, the second target there.
    int32_t GetDesplazamientoLateral(const CBicho* dueno, const float inicio[3], bool derecha,
                                     float objetivo[3], float objetivo2[3], CInfoFachada** siguiente,
                                     bool* esquina, bool* detras) const;
    // A vertical move: 0 when it found its end; upwards, the element of the top edge reached lowers it.
    int32_t GetDesplazamientoVertical(const CBicho* bicho, const float inicio[3], bool arriba,
                                      float objetivo[3], int32_t* tipo, void** objeto, bool* suelo,
                                      bool* baja) const;
    // Picks through a view: whether the pick's sight line meets the wall's top zone above the base
    // (with that point), and whether the first top edge it crosses ends in an exit or carries a fence.
    bool IsPickSobreBorde(const int32_t* punto, const CProyeccion& camara, float salida[3]) const;
    bool IsSalidaEnPick(const int32_t* punto, const CProyeccion& camara) const;
    bool IsVallaEnPick(const int32_t* punto, const CProyeccion& camara) const;
    bool IsPuntoLibre(const float punto[3]) const;
    bool IsPuntoDentro(const float punto[3]) const;
    void AjustaPuntoElemento(const CBicho* bicho, const float punto[3], float salida[3], int32_t* tipo,
                             void** objeto, bool colgado) const;
    // The element of the top edge straight above the point (or under it, for a point on or over the
    // edge) and where a climber hangs to go over it; kind 0 when that edge carries none.
    void AjustaPuntoBajoElemento(const CBicho* bicho, const float punto[3], float salida[3], int32_t* tipo,
                                 void** objeto) const;
    // The element of the top edge in front of the point, and where it is.
    const CElemento* FindElementoFrente(const float punto[3], float salida[3]) const;
    bool PuedeBajarAlSuelo(const CBicho* bicho) const;
    int32_t GetPuntoArriba(const CBicho* bicho, float salida[3]) const;
    // How far a hanging creature's hands are above its position.
    static float GetAlturaManos(const CBicho* bicho);

    int32_t GetNumConexionesIzq() const { return int32_t(m_izquierda.size()); }
    int32_t GetNumConexionesDer() const { return int32_t(m_derecha.size()); }
    const CConexion& GetConexionIzquierda(int32_t i) const { return m_izquierda[size_t(i)]; }
    const CConexion& GetConexionDerecha(int32_t i) const { return m_derecha[size_t(i)]; }
    int32_t GetNumElementos() const { return int32_t(m_elementos.size()); }
    uint32_t GetAnguloFuera() const { return m_anguloFuera; }
    uint32_t GetAnguloFrente() const { return m_anguloFrente; }
    float GetLargoBase() const { return m_largoBase; }
    const float* GetNormalFuera() const { return m_normalFuera; }

    // The outline: left base, right base, top of the right side, the intermediate top points, top of
    // the left side.
    std::vector<CPunto3D> vertices;
    int32_t escenario = 0;
    int32_t numero = -1; // "ID"
    int32_t grupo = -1;
    uint8_t activa = 0; // the description loaded completely
    uint8_t zonaSelCrece = 0;
    uint8_t pequena = 0;
    uint8_t reservada = 0;
    uint32_t flags = 0;

private:
    int32_t LoadGeometria(const CNodoEtiqueta* nodo);
    int32_t LoadRectangulos(const CNodoEtiqueta* nodo);
    void CalculaDerivados();
    void PuntosConexion(CConexion& c, bool izquierda);
    // The first element on a top edge gives its kind and object and lowers the point for it.
    void ElementoArista(const CBicho* bicho, int32_t arista, float punto[3], int32_t* tipo, void** objeto,
                        bool soloAltura) const;

    float m_centro[3] = {};
    float m_normalFuera[2] = {};
    float m_normalDentro[2] = {};
    uint32_t m_anguloFuera = 0, m_anguloFrente = 0;
    float m_largoBase = 0;
    std::vector<CConexion> m_izquierda, m_derecha;
    std::vector<CElemento> m_elementos;
    std::unique_ptr<CFachadaMap> m_mapa;
    std::vector<CBicho*> m_ocupantes;
    struct CPendiente {
        std::string nombre;
        int32_t rectangulo;
    };
    std::vector<CPendiente> m_pendientes;
    int32_t m_visita = 0;
};

// The world's search counter the facades' visit stamps compare with.
int32_t& ContadorVisitasFachadas();
