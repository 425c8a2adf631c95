// The packed batch: the messages queued for one addressee, each as a 16-bit length and its image,
// ended by a zero length, compressed with zlib (at its fastest level) into one PAQUETE_COMPACTADO.
// Unpacking trusts nothing: the packed length, the inflated length, every run and every message are
// checked before use, and a batch with any fault is dropped whole and counted.
#pragma once

#include "Red/CMensajeRed.h"

#include <cstdint>
#include <memory>
#include <vector>

class CEmpaquetador {
public:
    // The unpacked areas: to the server, to every player, and on receipt.
    static constexpr uint32_t AREA_SERVIDOR = 20000;
    static constexpr uint32_t AREA_TODOS = 5000;
    static constexpr uint32_t AREA_RECEPCION = CMensajeRed::TAM_MAXIMO;

    CEmpaquetador();
    ~CEmpaquetador();
    CEmpaquetador(const CEmpaquetador&) = delete;
    CEmpaquetador& operator=(const CEmpaquetador&) = delete;

    // Packs messages from the first, as many whole ones as fit in the area, into a batch. Gives the
    // number taken (0: nothing to send, no batch made); the caller keeps the rest for the next batch.
    uint32_t Empaqueta(const std::vector<const CMensajeRed*>& mensajes, uint32_t area, CMensajeRed* lote);
    // Unpacks a received batch: 0 with every message appended (each with the batch's ids), or 1 with
    // nothing appended when the batch is malformed.
    int32_t Desempaqueta(const CMensajeRed& lote, std::vector<std::unique_ptr<CMensajeRed>>* salida);

    uint32_t GetRechazados() const { return m_rechazados; }

private:
    // zlib's compress and uncompress, with their streams made once and reset for each batch: the
    // same bytes, without setting up the compressor's tables every time.
    bool Comprime(uint32_t tam, uint32_t* salida);
    bool Descomprime(const uint8_t* datos, uint32_t tam, uint32_t* salida);

    struct CFlujos;
    std::unique_ptr<CFlujos> m_flujos;
    std::vector<uint8_t> m_plano;
    std::vector<uint8_t> m_compactado;
    uint32_t m_rechazados = 0;
};
