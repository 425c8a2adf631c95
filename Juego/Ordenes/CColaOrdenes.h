// The one way the player's orders reach units: in a single-player game each order is checked and
// delivered at once as unit message 4; in a network game it becomes a self-contained byte message that
// waits until the turn loop sends it, and every machine decodes and delivers it when its turn runs.
#pragma once

#include "utils/CBufferMemoria.h"

#include <cstdint>
#include <deque>
#include <memory>

class CBicho;
struct COrdenBicho;

class CColaOrdenes {
public:
    // Room for the largest message: a kind-14 order names four units of up to 31 characters.
    static constexpr uint32_t TAM_MENSAJE = 256;
    static constexpr int32_t MSG_ORDEN = 4;
    // The sector words of a point without a sector.
    static constexpr int32_t SIN_SECTOR_A = -1;
    static constexpr int32_t SIN_SECTOR_B = -4947;

    CColaOrdenes() = default;
    ~CColaOrdenes() { Free(); }
    CColaOrdenes(const CColaOrdenes&) = delete;
    CColaOrdenes& operator=(const CColaOrdenes&) = delete;

    // 0, or 1 when the verb table does not hold each verb at its own index (orders still flow).
    int32_t Init(bool red);
    void Free();
    bool IsInicializada() const { return m_bInicializada != 0; }
    bool IsRed() const { return m_bRed != 0; }

    // Checks the order, then delivers or queues it; 0 when it went on, 1 when it was refused (traced).
    int32_t AddOrden(CBicho* unidad, const COrdenBicho& orden);
    // The order byte message; null when the unit or verb cannot be written.
    std::unique_ptr<CBufferMemoria> EncodeOrden(CBicho* unidad, const COrdenBicho& orden) const;
    // Appends the pending messages, oldest first, at the buffer's position; false, with nothing
    // taken, when they do not all fit.
    bool FlushOrdenes(CBufferMemoria* salida);
    // Decodes the order at the buffer's position and delivers it when its unit and references are
    // known here; 1 when the message is cut short or malformed (the position is then left as it was).
    int32_t RunOrdenRed(CBufferMemoria* buffer);

    int32_t GetNumPendientes() const { return int32_t(m_pendientes.size()); }
    uint32_t GetBytesPendientes() const { return m_bytesPendientes; }

    // The cell a kind-19 order's sender saw its inventory entry at; taken into the world only once the
    // order passed every check.
    struct CCeldaEnviada {
        bool hay = false;
        int32_t columna = 0;
        int32_t fila = 0;
        uint8_t girado = 0;
        uint8_t levantado = 0;
    };

    // Reads one order message: 0 with the position after it, 1 with the position unchanged. Names and
    // references are found in the running world; what it does not know comes back null. Nothing in
    // the world changes.
    static int32_t DecodeOrden(CBufferMemoria* buffer, CBicho** unidad, COrdenBicho* orden,
                               CCeldaEnviada* celda = nullptr);
    // The units an order names as its arguments (a kind-19 order: its entry's object), up to four;
    // how many.
    static int32_t GetUnidadesArgumento(const COrdenBicho& orden, const CBicho* unidades[4]);
    // Whether an order may be given to that unit: the unit and every unit and sector the order names
    // must be in the running world, its points within the box of the world's ground (with a margin).
    // Null when it may, else why not.
    static const char* CompruebaOrden(const CBicho* unidad, const COrdenBicho& orden);

private:
    uint8_t m_bInicializada = 0;
    uint8_t m_bRed = 0;
    uint32_t m_bytesPendientes = 0;
    std::deque<std::unique_ptr<CBufferMemoria>> m_pendientes;
};
