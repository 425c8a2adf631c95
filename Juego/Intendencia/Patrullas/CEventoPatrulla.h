// A patrol's event: what one of its soldiers perceived or what a message told it, with a kind that is
// its urgency (the lower, the more urgent), and the patrol's event manager that classifies the
// soldiers' perceptions into events, queues them by urgency, remembers the handled ones and collects
// the threats of the tick.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/Patrulla/CAvistamiento.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;
class CFlujoGrabacion;
class EntePatrulla;
struct CRuido;
struct CEntradaPercibida;

struct CEventoPatrulla {
    static constexpr int32_t NINGUNO = 60;
    static constexpr int32_t REPOSO = 58;
    static constexpr int32_t NUM_TIPOS = 59;
    static constexpr int32_t VIDA = 1500;

    // Weak: a remembered event outlives the creatures it names.
    CRefBicho bicho;
    CRefBicho objeto;
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
    int32_t tipo = NINGUNO;
    uint32_t dato = 0;
    int32_t vida = VIDA;
    uint8_t valido = 0;

    void Clear() { *this = CEventoPatrulla(); }
    void SetReposo() {
        Clear();
        tipo = REPOSO;
        valido = 1;
    }
    void SetTipo(int32_t t) {
        tipo = t;
        valido = t != NINGUNO;
    }
    bool IsIgual(const CEventoPatrulla& o) const;
    bool IsLeve() const { return tipo >= 26; }
    int32_t GetPrioridad() const { return REPOSO - tipo; }
    // Valid byte, then the rest when valid; creatures by name. 1 on a damaged record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class CGestorEventosPatrulla {
public:
    static constexpr int32_t NIVEL_MAX = 33;

    void Reset(EntePatrulla* patrulla);
    void Free();
    void SetPatrulla(EntePatrulla* patrulla) { m_pPatrulla = patrulla; }

    // Queue.
    void Push(const CEventoPatrulla& evento);
    bool IsPendiente(const CEventoPatrulla& evento) const;
    void Ordena();
    CEventoPatrulla Pop();
    bool IsVacia() const { return m_eventos.empty(); }
    int32_t GetNumEventos() const { return int32_t(m_eventos.size()); }
    const CEventoPatrulla& GetEvento(int32_t i) const { return m_eventos[size_t(i)]; }
    void CerrarTick();

    void SetNivel(int32_t nivel) { m_nivel = nivel > 32 ? NIVEL_MAX : nivel; }
    int32_t GetNivel() const { return m_nivel; }
    void SetDesactivado(int32_t tipo, bool si) {
        if (tipo >= 0 && tipo < CEventoPatrulla::NUM_TIPOS) m_desactivados[tipo] = si ? 1 : 0;
    }
    bool IsDesactivado(int32_t tipo) const {
        return tipo < 0 || tipo >= CEventoPatrulla::NUM_TIPOS || m_desactivados[tipo] != 0;
    }
    // Raised only while the acceptance level lets the kind through and it is not disabled.
    bool IsAdmisible(int32_t tipo) const { return !IsDesactivado(tipo) && m_nivel <= CEventoPatrulla::REPOSO - tipo; }

    // Classifiers: each fills the event and answers whether a kind was found.
    bool FromBichoVisto(CEventoPatrulla& ev, CBicho* x, const float* pos, CSector* sector);
    bool FromObjetoPercibido(CEventoPatrulla& ev, CBicho* objeto, const float* pos, CSector* sector);
    bool FromRuido(CEventoPatrulla& ev, const CRuido& ruido);
    bool FromEstimulo(CEventoPatrulla& ev, const CRegistroEstimulo& estimulo);

    void PercibirListas(const CEntradaPercibida* vistos, int32_t numVistos, const CEntradaPercibida* objetos,
                        int32_t numObjetos, const CRuido* const* ruidos, int32_t numRuidos);
    void PercibirEstimulo(const CRegistroEstimulo& estimulo);
    void PrepararTick();

    void RecordarEvento(const CEventoPatrulla& evento);
    int32_t GetNumRecordados() const { return int32_t(m_memoria.size()); }
    void AddIgnorado(CBicho* bicho);
    bool IsIgnorado(const CBicho* bicho) const;
    bool IsAvisado(const CBicho* bicho) const;

    std::vector<CRegistroEstimulo>& GetEstimulos() { return m_estimulos; }
    bool IsInicializado() const { return m_inicializado != 0; }
    // Never given a creature to follow, so it never holds a sighting.
    const CAvistamiento& GetAvistamiento() const { return m_avistamiento; }

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Encola(const CEventoPatrulla& ev);
    bool Amenaza(CBicho* x, bool lejana) const;
    bool Cerca(CBicho* x) const;
    bool VistoPorMiembro(CBicho* x) const;
    bool Usable(const CBicho* x) const;
    bool Enemigo(const CBicho* x) const;
    bool Amigo(const CBicho* x) const;
    void ClasificaContenido(CBicho* x);
    void ClasificaPortado(CBicho* x);

    EntePatrulla* m_pPatrulla = nullptr;
    std::vector<CEventoPatrulla> m_eventos;
    std::vector<CRegistroEstimulo> m_estimulos;
    std::vector<CEventoPatrulla> m_memoria;
    std::vector<CRefBicho> m_avisados;
    std::vector<CRefBicho> m_ignorados;
    int32_t m_nivel = 0;
    uint8_t m_desactivados[CEventoPatrulla::NUM_TIPOS] = {};
    CAvistamiento m_avistamiento;
    uint8_t m_inicializado = 0;
    // Set while the queue is walked: nothing is added meanwhile.
    uint8_t m_bloqueo = 0;
};
