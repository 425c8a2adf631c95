// The facade route tool: asks the facade network's search for a climbing route to a point of a facade,
// lays it on the walls, and has the route feeder hand its legs one by one to the creature's engine; at
// the end, the final move over the element the target stands at (a fence, a gutter, an exit). The live
// tools are kept in one global array of fixed capacity.
#pragma once

#include "Juego/Caminos/CRutaFachadas.h"

#include <cstdint>
#include <memory>

class CBicho;
class CFlujoGrabacion;

// Hands a facade route's legs to the engine: each leg climbs to its entry point and on onto its facade,
// and the last order climbs to the route's end. States: 0 idle, 1 moving, 2 arrived, 3 failed.
class CAlimentadorRuta {
public:
    int32_t SetBicho(CBicho* bicho);
    void SetRuta(CRutaFachadas* ruta);
    void Start();
    void Update();
    void Stop();
    int32_t GetEstado() const { return m_estado; }
    CBicho* GetBicho() const { return m_pBicho; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    float velocidad = 0.0f;
    uint8_t entregado = 0;

private:
    void Emite();
    bool Muerto() const;

    uint8_t m_inicializado = 0;
    int32_t m_estado = 0;
    uint8_t m_enMarcha = 0;
    CBicho* m_pBicho = nullptr;
    CRutaFachadas* m_ruta = nullptr;
    int32_t m_siguiente = 0;
    int32_t m_reservado = 0;
    uint8_t m_finEmitido = 0;
};

class CPathToolFachadas {
public:
    enum : int32_t { FIN_NINGUNO = 0, FIN_VALLA = 1, FIN_CANALON = 2, FIN_SALIDA = 3 };

    int32_t Init();
    void Free();
    int32_t SetBicho(CBicho* bicho);
    CBicho* GetBicho() const;
    // A route from the facade the creature hangs on to the point of the target facade (flags bit 0: the
    // point as it lies, no element taken); 0 when the creature is under way, else 1 (the feeder stopped
    // and failed once the search was asked).
    int32_t RequestRutaAFachada(const float* punto, CInfoFachada* fachada, float velocidad, uint32_t flags);
    // A route to the element of the target facade at the point, and its final move there.
    int32_t RequestRutaAElemento(const float* punto, CInfoFachada* fachada, float velocidad);
    void Update();
    void Stop();
    int32_t GetEstado() const { return m_estado; }
    const CRutaFachadas* GetRuta() const { return m_ruta.get(); }
    // Its route is being fed to the creature.
    bool IsRutaEnMarcha() const { return m_rutaEnMarcha != 0; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t registrado = 0;
    int32_t indice = -1;

private:
    int32_t Pide(const float* punto, CInfoFachada* fachada, float velocidad, uint32_t flags, bool elemento);
    void Falla();

    uint8_t m_inicializado = 0;
    uint8_t m_vinculado = 0;
    int32_t m_estado = 0;
    std::unique_ptr<CRutaFachadas> m_ruta;
    std::unique_ptr<CAlimentadorRuta> m_alimentador;
    uint8_t m_rutaEnMarcha = 0;
    uint8_t m_finEnMarcha = 0;
    int32_t m_tipoFin = FIN_NINGUNO;
    void* m_objetoFin = nullptr;
};

// The facade whose climbers list the creature; null when it hangs on none.
CInfoFachada* GetFachadaDeBicho(const CBicho* bicho);

// The live array: Init releases the old one (1 for no capacity); Create fails with 1 when it is full or
// missing; Destroy moves the last tool into the freed slot and deletes the tool, nulling the pointer.
int32_t InitPathToolsFachadas(int32_t capacidad);
void FreePathToolsFachadas();
int32_t CreatePathToolFachadas(CPathToolFachadas** salida);
void DestroyPathToolFachadas(CPathToolFachadas** tool);
// A loaded tool back in its saved slot; ignored when null, past the capacity or without the array.
void RestorePathToolFachadas(int32_t indice, CPathToolFachadas* tool);
int32_t GetNumPathToolsFachadas();
CPathToolFachadas* GetPathToolFachadas(int32_t indice);
