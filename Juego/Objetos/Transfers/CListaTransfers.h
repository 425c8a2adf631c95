// The world's automatic transfers ("AUTOTRANSFERS"): passages whose origin sector carries a
// pedestrian or a vehicle that steps on it to a point, sector and scenario on the other side.
#pragma once

#include "Juego/Caminos/CPasosCamino.h"

#include <cstdint>
#include <memory>
#include <vector>

class CMundo;
class CNodoEtiqueta;
class CSector;

struct CTransfer {
    // Crossing flags.
    static constexpr uint32_t PEATONES = 0x1, VEHICULOS = 0x2;
    // Bytes of the saved record after the two sector references.
    static constexpr int32_t TAM_DATOS = 29;

    CSector* origen = nullptr;
    CSector* destino = nullptr;
    int32_t escenarioDestino = -1;
    float puntoDestino[3] = {};
    uint32_t anguloOrigen = 0;
    uint32_t anguloDestino = 0;
    uint32_t flags = 0;
    // Set while a unit looks through the transfer; not part of its saved bytes.
    uint8_t enUso = 0;
};

class CListaTransfers {
public:
    CListaTransfers() = default;
    ~CListaTransfers() { Free(); }
    CListaTransfers(const CListaTransfers&) = delete;
    CListaTransfers& operator=(const CListaTransfers&) = delete;

    // Reads every item of the block (absent: the list stays empty), flags the kept entries' origin
    // sectors and enters them for the path search. Always 0: bad items are dropped one by one, each
    // counted in the load report.
    int32_t Load(CMundo& mundo, const CNodoEtiqueta* nodo);
    void Free();
    // The first transfer, in reading order, whose origin is that sector; null for none or a null sector.
    const CTransfer* FindTransfer(const CSector* sector) const;
    // After a saved game put the entries back: the path search hears of them again.
    void Registra();

    uint8_t cargada = 0;
    std::vector<CTransfer> registros;
    // Items dropped by the last read.
    int32_t descartados = 0;

private:
    void Desregistra();
    std::vector<std::unique_ptr<CTransferCamino>> m_caminos;
};
