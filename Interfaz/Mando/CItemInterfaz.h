// The buttons of one unit's terminal panel as objects: pressing one activates it; a one-shot button
// sends its verb and stays inactive, the others stay active and lend the controller their tool until
// they are released. Each is made from the item definition tables by name or by key.
#pragma once

#include <cstdint>

class CBicho;
class CFlujoGrabacion;
struct COrdenBicho;

class CItemInterfaz {
public:
    static constexpr int32_t TAM_NOMBRE = 100;
    // Keys of the items that step through the weapons instead of sending a verb.
    static constexpr int32_t CLAVE_ARMA_SIGUIENTE = 107;
    static constexpr int32_t CLAVE_ARMA_ANTERIOR = 108;

    CItemInterfaz() = default;
    virtual ~CItemInterfaz() {
        if (m_bInicializado) CItemInterfaz::Free();
    }
    CItemInterfaz(const CItemInterfaz&) = delete;
    CItemInterfaz& operator=(const CItemInterfaz&) = delete;

    // 0 when initialised; a zero key or item id leaves the item uninitialised and gives 1.
    int32_t Init(const char* nombre, int32_t clave, int32_t idItem);
    virtual void Free() { m_bInicializado = 0; }
    virtual void Activar(CBicho* /*bicho*/) {}
    virtual void Desactivar(CBicho* /*bicho*/) {}
    // The registry slot of the item's tool.
    virtual int32_t GetIndiceAccion() const { return 1; }
    // The initialised byte, then (while set) the 111-byte block and the class's own words.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsInicializado() const { return m_bInicializado != 0; }
    bool IsActivo() const { return m_bActivo != 0; }
    const char* GetNombre() const { return m_nombre; }
    int32_t GetClave() const { return m_clave; }
    int32_t GetIdItem() const { return m_idItem; }

protected:
    // The verb as an order to the command interface's active controller; nothing without one, for
    // verb 0 or without a unit.
    static void Envia(const COrdenBicho& orden, CBicho* bicho);
    static void EnviaVerbo(int32_t verbo, CBicho* bicho);
    // A release sends nothing while the unit is in a state that an order would break.
    static bool IsEstadoSinSoltar(const CBicho* bicho);

    // A record whose own words fail to read leaves the item uninitialised; 1 for a failure.
    int32_t FinLectura(int32_t bEscribe, int32_t fallo) {
        if (fallo && !bEscribe) m_bInicializado = 0;
        return fallo ? 1 : 0;
    }

    uint8_t m_bInicializado = 0;
    uint8_t m_bActivo = 0;
    char m_nombre[TAM_NOMBRE] = {};
    int32_t m_clave = 0;
    int32_t m_idItem = 0;
};

// A one-shot button: its verb, then released at once.
class CItemVerbo : public CItemInterfaz {
public:
    int32_t Init(const char* nombre, int32_t clave, int32_t idItem, int32_t verbo);
    void Activar(CBicho* bicho) override;
    void Desactivar(CBicho*) override { m_bActivo = 0; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetVerbo() const { return m_verbo; }

private:
    int32_t m_verbo = 0;
};

// A button that lends its tool until released; the release may send a verb.
class CItemAccion : public CItemInterfaz {
public:
    int32_t Init(const char* nombre, int32_t clave, int32_t idItem, int32_t indiceAccion, int32_t verboSoltar);
    void Activar(CBicho*) override { m_bActivo = 1; }
    void Desactivar(CBicho* bicho) override;
    int32_t GetIndiceAccion() const override { return m_indiceAccion; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t m_indiceAccion = 0;
    int32_t m_verboSoltar = 0;
};

// A weapon: drawn when pressed, holstered when released, its tool in between.
class CItemArma : public CItemInterfaz {
public:
    int32_t Init(const char* nombre, int32_t clave, int32_t idItem, int32_t verboPulsar, int32_t verboSoltar,
                 int32_t indiceAccion);
    void Activar(CBicho* bicho) override;
    void Desactivar(CBicho* bicho) override;
    int32_t GetIndiceAccion() const override { return m_indiceAccion; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetVerboPulsar() const { return m_verboPulsar; }

private:
    int32_t m_verboPulsar = 0;
    int32_t m_verboSoltar = 0;
    int32_t m_indiceAccion = 0;
};

// The single-unit item of a definition name or key, initialised; none for a name or key no table
// knows.
CItemInterfaz* CreateItemUnidad(const char* nombre);
CItemInterfaz* CreateItemUnidadPorTipo(int32_t clave);
