// The buttons of the multiple selection's panel as objects: the same shapes as a single unit's, but
// each remembers the multiple-selection controller that made it and gives its orders through it, so
// that every selected unit receives them.
#pragma once

#include <cstdint>

class CBicho;
class CControladorMultiple;
class CFlujoGrabacion;

class CItemInterfazMultiple {
public:
    static constexpr int32_t TAM_NOMBRE = 100;

    CItemInterfazMultiple() = default;
    virtual ~CItemInterfazMultiple() {
        if (m_bInicializado) CItemInterfazMultiple::Free();
    }
    CItemInterfazMultiple(const CItemInterfazMultiple&) = delete;
    CItemInterfazMultiple& operator=(const CItemInterfazMultiple&) = delete;

    // 0 when initialised; a zero key or item id leaves the item uninitialised and gives 1.
    int32_t Init(CControladorMultiple* controlador, const char* nombre, int32_t clave, int32_t idItem);
    virtual void Free() { m_bInicializado = 0; }
    virtual void Activar(CBicho* /*bicho*/) {}
    virtual void Desactivar(CBicho* /*bicho*/) {}
    // The slot of the item's group tool.
    virtual int32_t GetIndiceAccion() const { return 1; }
    // The initialised byte, then (while set) 101 bytes (active flag and name), the key and the item
    // id, and the class's own words. The controller is not saved.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    // Serialize, and on reading the controller it belongs to again.
    int32_t SerializeConControlador(int32_t bEscribe, CFlujoGrabacion* flujo, CControladorMultiple* controlador);

    bool IsInicializado() const { return m_bInicializado != 0; }
    bool IsActivo() const { return m_bActivo != 0; }
    const char* GetNombre() const { return m_nombre; }
    int32_t GetClave() const { return m_clave; }
    int32_t GetIdItem() const { return m_idItem; }
    CControladorMultiple* GetControlador() const { return m_controlador; }

protected:
    // The verb through the controller to all its units; nothing without a controller or for verb 0.
    void EnviaVerbo(int32_t verbo);

    // A record whose own words fail to read leaves the item uninitialised; 1 for a failure.
    int32_t FinLectura(int32_t bEscribe, int32_t fallo) {
        if (fallo && !bEscribe) m_bInicializado = 0;
        return fallo ? 1 : 0;
    }

    uint8_t m_bInicializado = 0;
    uint8_t m_bActivo = 0;
    char m_nombre[TAM_NOMBRE] = {};
    CControladorMultiple* m_controlador = nullptr;
    int32_t m_clave = 0;
    int32_t m_idItem = 0;
};

// A one-shot button: its verb to every unit that may be ordered, then released.
class CItemVerboMultiple : public CItemInterfazMultiple {
public:
    int32_t Init(CControladorMultiple* controlador, const char* nombre, int32_t clave, int32_t idItem,
                 int32_t verbo);
    void Activar(CBicho* bicho) override;
    void Desactivar(CBicho*) override { m_bActivo = 0; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    // Crouch or stand for a group with that many crouched and standing units: down unless all are
    // crouched or the crouched are not more than the others.
    static int32_t GetVerboAgachaLevanta(int32_t agachados, int32_t otros);

private:
    int32_t m_verbo = 0;
};

class CItemAccionMultiple : public CItemInterfazMultiple {
public:
    int32_t Init(CControladorMultiple* controlador, const char* nombre, int32_t clave, int32_t idItem,
                 int32_t indiceAccion, int32_t verboSoltar);
    void Activar(CBicho*) override { m_bActivo = 1; }
    void Desactivar(CBicho*) override;
    int32_t GetIndiceAccion() const override { return m_indiceAccion; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t m_indiceAccion = 0;
    int32_t m_verboSoltar = 0;
};

class CItemArmaMultiple : public CItemInterfazMultiple {
public:
    int32_t Init(CControladorMultiple* controlador, const char* nombre, int32_t clave, int32_t idItem,
                 int32_t verboPulsar, int32_t verboSoltar, int32_t indiceAccion);
    void Activar(CBicho*) override;
    void Desactivar(CBicho*) override;
    int32_t GetIndiceAccion() const override { return m_indiceAccion; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    int32_t m_verboPulsar = 0;
    int32_t m_verboSoltar = 0;
    int32_t m_indiceAccion = 0;
};

// The group item of a definition name or key for the controller, initialised; none for a name or
// key no table knows.
CItemInterfazMultiple* CreateItemMultiple(CControladorMultiple* controlador, const char* nombre);
CItemInterfazMultiple* CreateItemMultiplePorTipo(CControladorMultiple* controlador, int32_t clave);
