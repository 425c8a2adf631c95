// A network message: a kind byte, a turn stamp and a payload laid out by the kind, with the fixed
// table of the 50 kinds. Every image is zeroed when made, so no stale memory goes on the wire, and an
// image that comes from another machine is accepted only when its kind and size agree with the table.
#pragma once

#include <cstdint>
#include <vector>

class CMensajeRed {
public:
    enum ETipo : int32_t {
        CHAT = 0,
        SINCRONIZACION = 1,
        ENTRADA_EN_SINCRONIZACION = 2,
        SALIDA_DE_SINCRONIZACION = 3,
        SET_MANEJABLE_ESCOGIDO = 4,
        SET_DATOS_JUGADOR = 5,
        SET_COLOR_JUGADOR = 6,
        SET_DATOS_PARTIDA = 7,
        SET_DATOS_PARTIDA_CVSCVSA = 8,
        SET_DATOS_JUGADOR_CVSCVSA = 9,
        PET_IR_A_TEAM = 10,
        PET_SEL_MANEJABLE = 11,
        EMPEZAR_PARTIDA = 12,
        SET_DATOS_CHEATS = 13,
        CAMBIA_BANDO = 14,
        SWITCH_CHEAT = 15,
        SET_CHEAT = 16,
        SALVAR_PARTIDA = 17,
        CARGAR_PARTIDA = 18,
        PARTIDA_CARGADA = 19,
        REANUDAR_DESPUES_DE_PARTIDA_CARGADA = 20,
        RESTART_MISION = 21,
        MISION_RESTARTEADA = 22,
        REANUDAR_DESPUES_DE_RESTART_MISION = 23,
        SALIR_DE_BRIEFING = 24,
        ABANDONAR_JUEGO = 25,
        JUEGO_ABANDONADO = 26,
        PAUSAR_JUEGO = 27,
        DESPAUSAR_JUEGO = 28,
        ORDENES_USUARIO = 29,
        MISION_FRACASADA = 30,
        RESTART_MISION_FRACASADA = 31,
        SEND_ID_QUICKSAVE = 32,
        REFRESCAR = 33,
        FIN_WAVE = 34,
        MISION_TERMINADA = 35,
        SEND_CRC = 36,
        DESPEDIR_JUGADOR = 37,
        COMPRAR_UNIDAD = 38,
        DEVOLVER_UNIDAD = 39,
        BORRAR_TODO = 40,
        TERMINADO = 41,
        SET_DATOS_PARTIDA_CON_CHUSMAS = 42,
        SET_DATOS_PARTIDA_COMCOM1POREQUIPO = 43,
        START_SESION_RED = 44,
        SET_DATOS_SESION_RED = 45,
        FUERA_LOS_TARDONES = 46,
        SERVER_OUT = 47,
        EXPULSADO = 48,
        PAQUETE_COMPACTADO = 49,
    };
    static constexpr int32_t NUM_TIPOS = 50;
    static constexpr uint32_t TAM_CABECERA = 5;
    // Ids of the addressee: every player, and the server player on the host.
    static constexpr int32_t ID_TODOS = 0;
    static constexpr int32_t ID_SERVIDOR = 1;
    // The order bytes of ORDENES_USUARIO start here.
    static constexpr uint32_t INICIO_ORDENES = 14;
    // The host's echo of a SEND_CRC answers with the sender's slot in the player table from this byte
    // on (one byte for each of the table's slots), so that every machine's desync line can name whose
    // checksum differs.
    static constexpr uint8_t CRC_CONTESTADO_DESDE = 16, CRC_CONTESTADO_SLOTS = 13;
    // The packed bytes of PAQUETE_COMPACTADO start here.
    static constexpr uint32_t INICIO_COMPACTADOS = 13;
    // No image is larger: the largest unpacked batch, also the bound of every variable part.
    static constexpr uint32_t TAM_MAXIMO = 20000;

    struct CFilaTipo {
        int32_t tipo;
        const char* nombre;
        uint8_t flags;
        uint16_t tam;     // the whole image; for a variable kind without its variable part
        uint8_t variable; // the kind carries a variable part after its fixed size
    };
    // The row of a kind; null outside 0-49.
    static const CFilaTipo* GetFila(int32_t tipo);
    // The image size of a kind with its variable part; 5 for a kind outside the table.
    static uint32_t GetTamano(int32_t tipo, uint32_t extra);

    CMensajeRed() = default;
    // A copy keeps the image and both ids.
    CMensajeRed(const CMensajeRed&) = default;
    CMensajeRed& operator=(const CMensajeRed&) = default;

    // A zeroed image of the kind's size, turn -1; 0, or 1 for a kind outside the table or a variable
    // part above the largest image.
    int32_t SetTipo(int32_t tipo, int32_t remitente = 0, int32_t destino = 0, uint32_t extra = 0);
    // A copy of bytes from elsewhere; 0, or 1 (the message left empty) when the kind is outside the
    // table or the length is not the kind's size (a variable kind: below its fixed size or above the
    // largest image; a packed batch whose packed length disagrees with the image).
    int32_t SetBytes(const uint8_t* bytes, uint32_t tam, int32_t remitente, int32_t destino);

    bool IsVacio() const { return m_imagen.empty(); }
    // The kind byte; -1 for an empty message.
    int32_t GetTipo() const { return m_imagen.empty() ? -1 : int8_t(m_imagen[0]); }
    int32_t GetTurno() const;
    void SetTurno(int32_t turno);
    uint8_t GetFlagsTipo() const;
    const char* GetNombreTipo() const;

    const std::vector<uint8_t>& GetImagen() const { return m_imagen; }
    uint32_t GetTam() const { return uint32_t(m_imagen.size()); }
    int32_t GetRemitente() const { return m_remitente; }
    int32_t GetDestino() const { return m_destino; }
    void SetRemitente(int32_t id) { m_remitente = id; }
    void SetDestino(int32_t id) { m_destino = id; }

    // Payload fields by image offset. A read outside the image gives 0 and a write there does nothing:
    // the kind's size already bounds every fixed offset, so this only guards a caller's mistake.
    int32_t GetI32(uint32_t offset) const;
    void SetI32(uint32_t offset, int32_t valor);
    uint8_t GetU8(uint32_t offset) const;
    void SetU8(uint32_t offset, uint8_t valor);
    // Copies n bytes into the image at the offset; false when they do not fit.
    bool SetBloque(uint32_t offset, const void* datos, uint32_t n);
    const uint8_t* GetDatos(uint32_t offset = TAM_CABECERA) const {
        return offset <= m_imagen.size() ? m_imagen.data() + offset : nullptr;
    }

    // A terminated 8-bit text of at most max characters at the offset, cut where the image ends.
    void GetTexto(uint32_t offset, uint32_t max, char* salida, uint32_t tamSalida) const;
    void SetTexto(uint32_t offset, uint32_t max, const char* texto);

    // The answered byte's offset of a request kind; 0 for a kind without one.
    static uint32_t GetOffsetContestado(int32_t tipo);
    bool IsContestado() const;
    void SetContestado(bool si);

    // ORDENES_USUARIO: its orders and their count (never more than one order per byte of orders).
    uint32_t GetTamOrdenes() const { return GetTam() > INICIO_ORDENES ? GetTam() - INICIO_ORDENES : 0; }
    int32_t GetNumOrdenes() const;

private:
    std::vector<uint8_t> m_imagen;
    int32_t m_remitente = 0;
    int32_t m_destino = 0;
};
