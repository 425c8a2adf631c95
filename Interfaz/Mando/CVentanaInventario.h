// The exchange window: the in-game screen on which the player looks into a unit's inventory grid,
// rearranges it, hands objects to a unit standing close by, drops them on the ground, uses a medical
// kit and searches a body. It owns the windows it adds to the mission's root window while open (the
// panel, three buttons, one or two grids, the portrait row) and never changes an inventory itself:
// every move is an order to the controller of the unit that holds the object, and the window waits
// for the unit's notice that the order was carried out before it takes more input.
#pragma once

#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CBicho;
class CBotonInventario;
class CFlujoGrabacion;
class CImagen;
class CPanelInventario;
class CSuperficieDibujo;
class CVentanaCaraInventario;
class CVentanaRejillaInventario;
class V_Ventana;
struct CEventoEntrada;
struct COrdenBicho;

// The drop test's answer: at most one flag is set.
struct CResultadoSoltar {
    bool unir = false;
    bool colocar = false;
    bool imposible = false;
    bool alSuelo = false;
};

class CVentanaInventario : public IVentanaInventario {
public:
    enum EModo : int32_t { MODO_QUIETO = 0, MODO_COMPANERO = 2, MODO_USAR = 3, MODO_ARRASTRE = 4 };
    enum EEmparejamiento : int32_t { UNA_PROPIA = 1, UNA_AJENA = 2, DOS_PROPIA = 3, DOS_AJENA = 4 };
    enum EBoton : int32_t { BOTON_INTERCAMBIAR = 1, BOTON_SALIR = 3, BOTON_USAR = 4 };
    static constexpr int32_t ID_PANEL = 498, ID_REJILLA_DERECHA = 499, ID_REJILLA_IZQUIERDA = 500,
                             ID_CARA = 500, ID_BOTON = 510;
    static constexpr int32_t CELDA = 51, MARGEN_X = 17, MARGEN_Y = 40;
    static constexpr int32_t CURSOR_COMPANERO = 41, CURSOR_USAR = 43, CURSOR_CURAR = 12;
    // Two units farther apart than this (squared) cannot exchange.
    static constexpr float ALCANCE_CUADRADO = kAlcanceIntercambioCuadrado;

    CVentanaInventario();
    ~CVentanaInventario() override;
    CVentanaInventario(const CVentanaInventario&) = delete;
    CVentanaInventario& operator=(const CVentanaInventario&) = delete;

    // The holder's calls. Open: 0, or 1 when a window or a sound could not be made (nothing kept).
    int32_t Open();
    bool IsAbierta() const { return m_bAbierta; }
    int32_t SetBichoIzquierda(CBicho* bicho);
    int32_t SetBichoDerecha(CBicho* bicho);
    void BuildCaras(const std::vector<CBicho*>& bichos, int32_t indiceSeleccionado);
    void Update();
    void Draw(CSuperficieDibujo* superficie);
    bool OnTecla(const CEventoEntrada& evento);
    // False while an object is carried in a single-player game.
    bool Close();
    // The window's own part of a saved game: the mode and its state, then the two units by name; on
    // reading the windows are made again and the grids reopened. 0, or 1 with the window closed.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Its windows' calls.
    void OnBoton(int32_t numero);
    void Cancel();
    void OnCara(CBicho* bicho);
    void OnCelda(CVentanaRejillaInventario* rejilla, int32_t x, int32_t y, bool dividir, int32_t columna,
                 int32_t fila);
    void OnCeldaBoton2(CVentanaRejillaInventario* rejilla, const CEventoEntrada& evento, int32_t columna,
                       int32_t fila);
    void OnMoverRaton(CVentanaRejillaInventario* rejilla, int32_t x, int32_t y);
    // The unit's notice that the inventory order was carried out.
    void OrdenHecha() override;
    // IVentanaInventario: the carried object left its inventory.
    void SueltaObjeto(CBicho* objeto) override;

    // The drop test of the carried object at the remembered corner point.
    CResultadoSoltar TestSoltar() const;
    // The cell of a carried object's top-left corner in a grid; false when it lies outside.
    void TrazaSobre();
    bool GetCeldaEsquina(const CVentanaRejillaInventario* rejilla, int32_t x, int32_t y, int32_t* columna,
                         int32_t* fila) const;
    // The exchange window's picture of that name, or none.
    const CImagen* GetImagen(const char* nombre) const;
    // Whether the left unit may handle the object.
    bool PuedeManejar(const CBicho* objeto) const;
    // Whether the holder may put the object down on the ground next to him.
    bool PuedeSoltar(const CBicho* objeto) const;

    int32_t GetModo() const { return m_modo; }
    int32_t GetEmparejamiento() const { return m_emparejamiento; }
    bool IsEsperando() const { return m_bEsperando != 0; }
    CBicho* GetBichoIzquierda() const { return m_izquierda.Get(); }
    CBicho* GetBichoDerecha() const { return m_derecha.Get(); }
    CVentanaRejillaInventario* GetRejillaIzquierda() const { return m_rejillaIzquierda; }
    CVentanaRejillaInventario* GetRejillaDerecha() const { return m_rejillaDerecha; }
    const std::vector<CVentanaCaraInventario*>& GetCaras() const { return m_caras; }
    CBotonInventario* GetBoton(int32_t numero) const;
    CCeldaItem* GetEntradaArrastrada() const { return m_entradaArrastrada; }
    CVentanaRejillaInventario* GetRejillaOrigen() const { return m_rejillaOrigen; }
    int32_t GetCursor() const { return m_cursor; }
    const int32_t* GetPosArrastre() const { return m_posArrastre; }

    // Where the orders go: the holding unit's controller through the command interface, unless a
    // test hands its own.
    using DestinoOrdenes = std::function<void(CBicho*, const COrdenBicho&)>;
    void SetDestinoOrdenes(DestinoOrdenes destino) { m_destino = std::move(destino); }
    // Where the window's sounds go (a trace line without a world to play them in).
    using DestinoSonidos = std::function<void(uint32_t)>;
    void SetDestinoSonidos(DestinoSonidos destino) { m_sonido = std::move(destino); }
    // The units the window may offer as partners; the command interface's controllers unless a test
    // hands its own.
    using FuenteCompaneros = std::function<std::vector<CBicho*>()>;
    void SetFuenteCompaneros(FuenteCompaneros fuente) { m_companeros = std::move(fuente); }
    // The root window the windows join; the mission's unless a test hands its own.
    void SetRaiz(V_Ventana* raiz) { m_pRaiz = raiz; }

    // In a scenario of the world (not gone from it, nor only listed).
    static bool IsEnMundo(const CBicho* b);
    static bool IsAlcanceIntercambio(const CBicho* a, const CBicho* b);
    static bool IsCompanneroIntercambio(const CBicho* candidato, const CBicho* izquierda);

private:
    friend class CGestorVentanaInventario;

    void Limpia();
    V_Ventana* Raiz() const;
    int32_t CreateBotones();
    void BorraVentanas();
    // The windows join the root through here, and leave it and are deleted through here, unless the
    // root went first and deleted them itself.
    void Anade(V_Ventana* raiz, V_Ventana* v);
    template <class T> void Quita(T*& ventana);
    void BorraRejillaDerecha(bool desmarca);
    void BorraCaras();
    void SueltaBoton();
    void Suena(uint32_t codigo);
    // Sends the order to the controller of the unit that holds the object (else of the other grid's
    // unit); both grids hold the object back from drawing until the order is done.
    void Envia(CBicho* bicho, const COrdenBicho& orden, CBicho* objeto);
    void EnviaAlControlador(CBicho* bicho, const COrdenBicho& orden);
    bool IsAble(const CBicho* b) const;
    std::vector<CBicho*> GetCompaneros() const;
    bool IsCompaneroAceptable(const CBicho* candidato, const CBicho* izquierda) const;
    CVentanaRejillaInventario* GetOtraRejilla(const CVentanaRejillaInventario* r) const;
    // Object moves.
    void EmpiezaArrastre(CVentanaRejillaInventario* rejilla, CCeldaItem* entrada);
    void TerminaArrastre();
    void Coge(CVentanaRejillaInventario* rejilla, int32_t x, int32_t y, bool dividir, int32_t columna,
              int32_t fila);
    void Deja();
    void SoltarEnMundo();
    void ActualizaSelecciones();

    bool m_bAbierta = false;
    int32_t m_modo = MODO_QUIETO;
    int32_t m_emparejamiento = UNA_PROPIA;
    CPanelInventario* m_panel = nullptr;
    CBotonInventario* m_botonIntercambiar = nullptr;
    CBotonInventario* m_botonSalir = nullptr;
    CBotonInventario* m_botonUsar = nullptr;
    CBotonInventario* m_botonPulsado = nullptr;
    CVentanaRejillaInventario* m_rejillaIzquierda = nullptr;
    CVentanaRejillaInventario* m_rejillaDerecha = nullptr;
    CRefBicho m_izquierda, m_derecha;
    uint8_t m_vivoIzquierda = 0, m_vivoDerecha = 0;
    std::vector<CVentanaCaraInventario*> m_caras;
    CVentanaCaraInventario* m_caraResaltada = nullptr;
    CCeldaItem* m_entradaArrastrada = nullptr;
    CVentanaRejillaInventario* m_rejillaOrigen = nullptr;
    int32_t m_posArrastre[2] = {};
    int32_t m_posRaton[2] = {};
    // The grid and cell the carried object was last shown over, for its trace line only.
    const CVentanaRejillaInventario* m_rejillaSobre = nullptr;
    int32_t m_celdaSobre[2] = {-1, -1};
    int32_t m_desplazamiento[2] = {};
    int32_t m_cursor = 0;
    uint8_t m_bEsperando = 0, m_bOrdenHecha = 0, m_bDerechaNoJugador = 0;
    int32_t m_modoDivision = 0;
    int32_t m_cursorTeclado[2] = {};
    uint8_t m_bCursorIzquierda = 1;
    std::u16string m_textoSalir, m_textoIntercambiar, m_textoUsar;

    DestinoOrdenes m_destino;
    DestinoSonidos m_sonido;
    FuenteCompaneros m_companeros;
    V_Ventana* m_pRaiz = nullptr;
    std::vector<V_Ventana*> m_anadidas;
};
