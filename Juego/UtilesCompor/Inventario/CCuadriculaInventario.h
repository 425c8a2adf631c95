// The picture grid of an inventory: every held object takes a block of cells of its own size. It
// says whether an object fits, where the next free place is and what lies under a cell.
#pragma once

#include <cstdint>
#include <vector>

// How near (squared distance) two units stand for their inventories to be laid open to an exchange.
constexpr float kAlcanceIntercambioCuadrado = 5000.0f;

class CBicho;
class CFlujoGrabacion;

struct CCeldaItem {
    int32_t columna = 0;
    int32_t fila = 0;
    uint8_t girado = 0;    // width and height exchanged for the fit tests and the window
    uint8_t levantado = 0; // held by the exchange window: the cell lookups skip it
    CBicho* objeto = nullptr;
};

// The exchange window's hook: told when a lifted object's place goes.
class IVentanaInventario {
public:
    virtual ~IVentanaInventario() = default;
    virtual void SueltaObjeto(CBicho* objeto) = 0;
    // The unit carried out the window's inventory order.
    virtual void OrdenHecha() {}
};

class CCuadriculaInventario {
public:
    static constexpr int32_t TIPO_NINGUNO = 5;

    CCuadriculaInventario() { Clear(); }
    ~CCuadriculaInventario() { Free(); }
    CCuadriculaInventario(const CCuadriculaInventario&) = delete;
    CCuadriculaInventario& operator=(const CCuadriculaInventario&) = delete;

    int32_t Init(CBicho* duenio, int32_t columnas, int32_t filas, int32_t tipo);
    void Free();
    void Clear();
    bool IsInicializado() const { return m_bInicializado != 0; }
    int32_t GetColumnas() const { return m_columnas; }
    int32_t GetFilas() const { return m_filas; }
    int32_t GetTipo() const { return m_tipo; }
    CBicho* GetDuenio() const { return m_pDuenio; }

    // The first free place, rows outer; the rotated output is left as the caller set it.
    bool FindHueco(const CBicho* objeto, int32_t* columna, int32_t* fila, uint8_t* girado) const;
    // Whether the block fits with at most one other object in the way (the blocker, null when free).
    bool Cabe(const CBicho* objeto, int32_t columna, int32_t fila, bool girado, CBicho** bloqueo,
              const CBicho* otro) const;
    // Not forced: at the free place FindHueco finds, else 1. Forced: at (0, 0).
    int32_t Add(CBicho* objeto, bool forzado);
    int32_t AddEn(CBicho* objeto, int32_t columna, int32_t fila, bool girado);
    int32_t Move(const CBicho* objeto, int32_t columna, int32_t fila, bool girado);
    int32_t Remove(const CBicho* objeto);
    CCeldaItem* EntryAt(int32_t columna, int32_t fila) const;
    CCeldaItem* EntryAtExcept(int32_t columna, int32_t fila, const CBicho* objeto, const CBicho* otro) const;
    CCeldaItem* FindEntry(const CBicho* objeto) const;
    const std::vector<CCeldaItem*>& GetLista() const { return m_celdas; }
    void FreeEntradas();
    // Initialised byte; then columns, rows, kind, owner, count and places {column, row, rotated,
    // object}; 0, or 1 with every place freed and the grid not initialised.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    static void SetVentana(IVentanaInventario* ventana) { s_pVentana = ventana; }
    static IVentanaInventario* GetVentana() { return s_pVentana; }

private:
    uint8_t m_bInicializado = 0;
    int32_t m_columnas = 0;
    int32_t m_filas = 0;
    int32_t m_tipo = TIPO_NINGUNO;
    CBicho* m_pDuenio = nullptr;
    std::vector<CCeldaItem*> m_celdas;
    static inline IVentanaInventario* s_pVentana = nullptr;
};
