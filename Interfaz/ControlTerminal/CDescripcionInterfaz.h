// The terminal's layout: "INTERFAZ.MSB" read once per mission, the element trees built from it on
// demand for each of the 200 owners (0 the general terminal, the others one controller each), and the
// routing of clicks, shortcuts, per-frame item states and group switches to those elements.
#pragma once

#include "Interfaz/ControlTerminal/CEstadoItemInterfaz.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBicho;
class CElementoTerminal;
class CFicheroEtiquetas;
class CFlujoGrabacion;
class CLibreriaGrafica;
class CNodoEtiqueta;
class V_Ventana;
struct CEventoEntrada;

// What the layout asks of the command interface that owns it.
class IReceptorTerminal {
public:
    virtual ~IReceptorTerminal() = default;
    virtual void OnClickItem(int32_t dueno, int32_t item) = 0;
    virtual void OnClickDerechoItem(int32_t dueno, int32_t item) = 0;
    // Whether a mapped-action event carries the action of an element's shortcut.
    virtual bool IsAccionEnEvento(const CEventoEntrada& evento, int32_t accion) const = 0;
    // The mapped action of that name; -1 when there is none.
    virtual int32_t FindAccion(const char* /*nombre*/) const { return -1; }
    // The quoted names of the inputs bound to an action (empty for none).
    virtual std::string GetNombresTeclas(int32_t /*accion*/) const { return {}; }
    // A tooltip of the command interface's own for an element's item; false to keep the element's.
    virtual bool GetTextoAyudaItem(int32_t /*dueno*/, int32_t /*item*/, const char16_t* /*texto*/,
                                   int32_t /*tecla*/, std::u16string* /*salida*/) {
        return false;
    }
    // What the minimap marks: the units selected now, and whether the player commands a unit.
    virtual std::vector<CBicho*> GetSeleccionTerminal() const { return {}; }
    virtual bool IsBichoDelJugador(CBicho* /*bicho*/) { return false; }
};

// One button set of "BOTONES": per picture state four picture names (the first and the third are
// drawn), and the library under DATA\INTERFAZ\ that holds them.
struct CInfoBoton {
    std::string nombre;
    std::vector<std::array<std::string, 4>> entradas;
    std::string libreria;
    bool usarLibreria = false;
};

class CDescripcionInterfaz {
public:
    static constexpr int32_t NUM_DUENOS = 200;
    static constexpr int32_t NUM_GRUPOS_DUENOS = 4;
    // The layout file's own limits: more entries than this are a damaged file, not a bigger terminal.
    static constexpr int32_t MAX_ENTRADAS_GRUPO = 1024;
    static constexpr int32_t MAX_BOTONES = 512;
    static constexpr int32_t MAX_ESTADOS_BOTON = 64;
    static constexpr int32_t MAX_TEXTO = 255;
    static constexpr const char* FICHERO = "DATA\\INTERFAZ\\INTERFAZ.MSB";
    static constexpr const char* LIBRERIA_TERMINAL = "DATA\\INTERFAZ\\TERMINAL.GRL";

    CDescripcionInterfaz();
    ~CDescripcionInterfaz();
    CDescripcionInterfaz(const CDescripcionInterfaz&) = delete;
    CDescripcionInterfaz& operator=(const CDescripcionInterfaz&) = delete;

    // Reads the file (or, when given, that text in its place), checks every entry and builds the
    // general terminal. 0 on success; a damaged file fails naming the file and the entry.
    int32_t Load(IReceptorTerminal* receptor, const char* texto = nullptr);
    // The element tree of one item for an owner from the entry of that owner group; 1 once the document
    // is released, else 0 (also when no entry names the item).
    int32_t BuildItem(int32_t dueno, int32_t grupo, int32_t item);
    CElementoTerminal* BuildElemento(int32_t dueno, int32_t grupo, const CNodoEtiqueta* entrada);
    const CNodoEtiqueta* FindDueno(int32_t grupo, int32_t item) const;
    // The screen size applied to every anchored widget; the document is released.
    void FinishLoad(int32_t ancho, int32_t alto);
    void Free();
    bool IsCargada() const { return m_bCargada; }
    // The open option list of each owner, then each owner's chosen option per item; reading loads the
    // file again first (only the bytes without a receptor).
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, IReceptorTerminal* receptor);

    // Lookups in the document's sections (null once it is released).
    const CNodoEtiqueta* GetLayout(const char* nombre) const { return Seccion("LAYOUT", nombre); }
    const CNodoEtiqueta* GetPosElem(const char* nombre) const { return Seccion("POSELEM", nombre); }
    const CNodoEtiqueta* GetTamElem(const char* nombre) const { return Seccion("TAMELEM", nombre); }
    const CNodoEtiqueta* GetPosLetra(const char* nombre) const { return Seccion("POSLETRA", nombre); }
    const CInfoBoton* FindBoton(const char* nombre) const;

    // Routing to the elements of one owner.
    void ShowPanel(int32_t dueno, bool mostrado);
    bool IsPanelMostrado(int32_t dueno) const { return Valido(dueno) && m_mostrado[size_t(dueno)]; }
    void UpdatePanel(int32_t dueno, const CEstadoItemInterfaz* estados, int32_t cuenta);
    void SetPresenteElemento(int32_t dueno, int32_t item, bool presente);
    void SetDisponibleItem(int32_t grupo, bool activo);
    void SendCodigo(int32_t dueno, int32_t item, int32_t codigo, const int32_t* datos);
    void ClickElemento(int32_t dueno, int32_t item);
    void ClickDerechoElemento(int32_t dueno, int32_t item);
    // A mapped-action event: every shown, present and enabled element whose shortcut it carries is
    // clicked. True when one was.
    // Presses the shown elements whose key's action the event carries, but for those whose action the
    // caller answers itself (`accionPropia`), which would act twice.
    bool OnTeclaMapeada(const CEventoEntrada& evento, bool (*accionPropia)(int32_t) = nullptr);
    void OnClickItem(int32_t dueno, int32_t item);
    int32_t FindAccion(const char* nombre) const { return m_receptor ? m_receptor->FindAccion(nombre) : -1; }
    std::string GetNombresTeclas(int32_t accion) const {
        return m_receptor ? m_receptor->GetNombresTeclas(accion) : std::string();
    }
    bool GetTextoAyuda(int32_t dueno, int32_t item, const char16_t* texto, int32_t tecla, std::u16string* salida) const {
        return m_receptor && m_receptor->GetTextoAyudaItem(dueno, item, texto, tecla, salida);
    }
    void OnClickDerechoItem(int32_t dueno, int32_t item);
    void SetResolucion(int32_t ancho, int32_t alto);
    void GetPantalla(int32_t* ancho, int32_t* alto) const {
        *ancho = m_pantalla[0];
        *alto = m_pantalla[1];
    }

    // Option lists: one open per owner, and the option each option element shows.
    bool AbreOpciones(const CElementoTerminal* e);
    bool CierraOpciones(const CElementoTerminal* e);
    void ResetOpciones(int32_t dueno);
    int32_t GetOpcionAbierta(int32_t dueno) const {
        return Valido(dueno) && size_t(dueno) < m_abierta.size() ? m_abierta[size_t(dueno)] : 0;
    }
    void SetOpcionGuardada(const CElementoTerminal* e, int32_t opcion);
    int32_t GetOpcionGuardada(int32_t dueno, int32_t item) const;

    // The owner's option element of that item: its current option, and the next or previous one it
    // offers after `desde`; 0 without such an element.
    int32_t GetOpcionActual(int32_t item, int32_t dueno) const;
    int32_t GetSiguienteOpcion(int32_t item, int32_t dueno, int32_t desde) const;
    int32_t GetAnteriorOpcion(int32_t item, int32_t dueno, int32_t desde) const;
    CElementoTerminal* FindElemento(int32_t dueno, int32_t item) const;
    const std::vector<std::unique_ptr<CElementoTerminal>>& GetElementos(int32_t dueno) const;
    bool GetPosicionElemento(int32_t item, int32_t dueno, int32_t* x, int32_t* y) const;

    // The drawing switches the command interface sets.
    void SetEncendido(bool encendido) { m_bEncendido = encendido; }
    void SetOcultoTemporal(bool oculto) { m_bOculto = oculto; }
    bool IsVisible() const { return m_bEncendido && !m_bOculto; }

    // The window the widgets hang from; none: elements are built but nothing shows.
    void SetRaiz(V_Ventana* raiz) { m_raiz = raiz; }
    V_Ventana* GetRaiz() const { return m_raiz; }
    IReceptorTerminal* GetReceptor() const { return m_receptor; }
    // Where the file came from, for messages.
    const char* GetNombreFichero() const { return m_fichero.c_str(); }
    // Why the last load failed.
    const std::string& GetError() const { return m_error; }

private:
    static bool Valido(int32_t dueno) { return dueno >= 0 && dueno < NUM_DUENOS; }
    const CNodoEtiqueta* Seccion(const char* seccion, const char* nombre) const;
    int32_t Comprueba();
    int32_t CompruebaGrupo(const CNodoEtiqueta* grupo, int32_t indice);
    int32_t LoadBotones();
    int32_t Falla(const std::string& motivo);
    void SueltaDocumento();
    void IndexaEntradas();
    CElementoTerminal* Construye(int32_t dueno, int32_t grupo, const CNodoEtiqueta* entrada, int32_t profundidad);

    bool m_bCargada = false;
    bool m_bEncendido = true, m_bOculto = false;
    IReceptorTerminal* m_receptor = nullptr;
    std::vector<CInfoBoton> m_botones;
    std::vector<std::vector<std::unique_ptr<CElementoTerminal>>> m_duenos;
    std::vector<uint8_t> m_mostrado;
    std::vector<int32_t> m_abierta;
    std::vector<int32_t> m_guardadas; // owner-major, NUM_ITEMS_INTERFAZ per owner
    CFicheroEtiquetas* m_documento = nullptr;
    bool m_bDocumentoPropio = false;
    std::string m_texto; // the text a test gave, read again by a restore
    const CNodoEtiqueta* m_raizDoc = nullptr;
    // Per group of the document's owners, the first entry of each item (null when it has none).
    std::vector<std::vector<const CNodoEtiqueta*>> m_entradas;
    CLibreriaGrafica* m_terminal = nullptr;
    V_Ventana* m_raiz = nullptr;
    int32_t m_pantalla[2] = {};
    std::string m_fichero = FICHERO;
    std::string m_error;
};
