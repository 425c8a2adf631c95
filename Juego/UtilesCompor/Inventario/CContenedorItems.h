// A unit's inventory: the objects it holds, oldest first. Entering takes an object out of the
// world's lists and hides it; leaving puts it back with the lists it had.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CFlujoGrabacion;
struct CEntradaRemolque;

struct CEntradaItem {
    CBicho* objeto = nullptr;
    uint16_t listas = 0; // the world's category bits the object had when it entered
    int32_t flags = 0;   // bit 0: set aside, hidden from every search
};

class CContenedorItems {
public:
    static constexpr int32_t FLAG_APARTADO = 0x1;

    CContenedorItems() = default;
    ~CContenedorItems() { Free(); }
    CContenedorItems(const CContenedorItems&) = delete;
    CContenedorItems& operator=(const CContenedorItems&) = delete;

    int32_t Init(CBicho* duenio);
    void Free();
    bool IsInicializado() const { return m_bInicializado != 0; }
    CBicho* GetDuenio() const { return m_pDuenio; }
    // Objects that follow their carrier stand where the owner stands.
    void Update();

    // The caller checks that the object is not inside already.
    int32_t Add(CBicho* objeto);
    // Out without going back to the world: the caller places it.
    int32_t Take(CBicho* objeto);
    // Out and back into the world where it stands.
    int32_t Remove(CBicho* objeto);
    // Out and into the world at that place, facing 45 degrees.
    void Drop(CBicho* objeto, const float* pos, CSector* superficie, CSector* sector);
    // The entry moves with its saved lists; 1 when the object has no entry here that is not set aside.
    int32_t Transfer(CContenedorItems* otro, CBicho* objeto);

    CEntradaItem* FindEntrada(const CBicho* objeto) const;
    CBicho* FindItem(int32_t tipo, const CBicho* excluido = nullptr) const;
    bool HasItem(int32_t tipo) const { return FindItem(tipo) != nullptr; }
    int32_t CountItems(int32_t tipo) const;
    int32_t CountItemsLibres() const;
    CBicho* FirstItemLibre() const;
    CBicho* FindArmaConMunicion(int32_t tipo, const CBicho* excluido, bool saltaIlimitadas) const;
    CBicho* FindItemLimitado(int32_t tipo, const CBicho* excluido) const;
    CBicho* FindItemIlimitado(int32_t tipo, const CBicho* excluido) const;
    CBicho* FindCargadorDeArma(int32_t tipoArma, const CBicho* excluido) const;
    CBicho* FindTrapos(int32_t traje, const CBicho* excluido) const;
    CBicho* FindUniforme(int32_t traje, const CBicho* excluido) const;
    CBicho* FindTrajePorDato(int32_t valor, const CBicho* excluido) const;
    bool HasTrajePorDato(int32_t valor) const { return FindTrajePorDato(valor, nullptr) != nullptr; }
    // Every entry, set aside or not.
    int32_t GetPesoTotal() const;
    bool IsPesoMenor(int32_t limite) const;
    void SetApartado(const CBicho* objeto, bool on);
    bool IsApartado(const CBicho* objeto) const;
    const std::vector<CEntradaItem*>& GetLista() const { return m_entradas; }
    void FreeEntradas();

    // The initialised byte, then owner, count and entries {object, 2-byte lists}; 0, or 1 with the
    // container emptied and not initialised.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    template <class F> CBicho* Busca(int32_t tipo, const CBicho* excluido, F condicion) const;
    // The first entry of the object that is not set aside, and its position.
    size_t Posicion(const CBicho* objeto) const;

    uint8_t m_bInicializado = 0;
    CBicho* m_pDuenio = nullptr;
    std::vector<CEntradaItem*> m_entradas;
};

// The world's lists of the saved bits, back for an object that leaves a container.
void VuelveAListas(CBicho* objeto, uint16_t listas);
// Out of the lists of the mask; answers the bits the object had.
uint16_t SacaDeListas(CBicho* objeto, uint32_t mascara);
// One entry {object, 2-byte lists} in a saved game; shared by both containers.
int32_t SerializeListaBits(int32_t bEscribe, CBicho** objeto, uint16_t* listas, CFlujoGrabacion* flujo);
// A container's saved form: initialised byte, then owner, count and entries. Reading frees the old
// entries first; any failure leaves the list empty and the container not initialised (1).
int32_t SerializeContenedor(int32_t bEscribe, uint8_t* inicializado, CBicho** duenio,
                            std::vector<CEntradaItem*>* items, std::vector<CEntradaRemolque*>* remolque,
                            CFlujoGrabacion* flujo);
