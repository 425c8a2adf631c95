// The explosive record that bombs and mines publish as their kind data, and the land mine: armed
// from the start, set off by an enemy's step or a hit, revealed by detectors and sappers, disarmed,
// picked up and laid again.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct CDatosImpacto;

// The part of the explosive record that is saved as one block (31 bytes), then the two units.
struct CDatosExplosivo {
    enum : int32_t { EXPLOTADO = 0x1, INSTANTANEO = 0x2, ARMADO = 0x4 };
    int32_t flags = 0;
    int32_t reservado = 0;
    int32_t cantidad = 1;
    float radio = 0.0f;
    float reservadoF = -1.0f;
    int32_t bandoDueno = -1;
    uint8_t conocidoPorBando[5] = {};
    uint8_t deArcos = 0;
    uint8_t contracarro = 0;
    uint8_t relleno = 0;
    CBicho* manipulador = nullptr;
    CBicho* armador = nullptr;

    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
static_assert(offsetof(CDatosExplosivo, cantidad) == 8 && offsetof(CDatosExplosivo, radio) == 12 &&
              offsetof(CDatosExplosivo, bandoDueno) == 20 &&
              offsetof(CDatosExplosivo, conocidoPorBando) == 24 && offsetof(CDatosExplosivo, deArcos) == 29 &&
              offsetof(CDatosExplosivo, contracarro) == 30);

// The explosives armed now, for the detectors and the units that steer clear of them.
const std::vector<CBicho*>& GetExplosivosArmados();
// An explosive joins or leaves that list (joining twice keeps one entry).
void AddArmado(CBicho* bicho);
void RemoveArmado(CBicho* bicho);
// The death causes that set explosives off: a firearm but the submachine gun, a cannon, a flame, a blast.
bool CausaExplosiva(int32_t codigo);
// No child (of the world's child list) within that distance of the entity.
bool SinNinoEnRadio(const CBicho* bicho, float radio);
// A hit that sets an explosive off: a firearm, a cannon, a flame or a blast, with no child within the
// radius plus 100.
bool ImpactoHaceExplotar(const CBicho* bicho, float radio, const CDatosImpacto* impacto);

class ComporMina : public CComporConRegistro {
public:
    ~ComporMina() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Restaura() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CDatosExplosivo m_datos;
    CBicho* m_pExcluido = nullptr;
    uint8_t m_disparada = 0;
    uint8_t m_detonar = 0;
    uint8_t m_eventoEnviado = 0;
    float m_radioIni = 0, m_altura = 0, m_velExpansion = 0;
    char m_trozos[70] = {};
    int32_t m_duracion = 0, m_numBrazos = 0;
    uint8_t m_primerTick = 1;
    int32_t m_numTrozos = 0;

protected:
    int32_t GetTipoDeclarado() const override { return m_datos.contracarro ? 34 : 33; }
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    // The entity this mine put on the armed list: a load cut short reads over the behaviour's own
    // entity before it is put right, and the list must still let this one go.
    CBicho* m_listada = nullptr;
    void Lista();
    void Deslista();
    void Arma();
    void Desarma();
    void SetBandoConocedor(int32_t bando);
    void Explota();
    void Dispara();
    void AvisaFin();
};
