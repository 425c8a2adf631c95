// Packing and unpacking of batches, in fixed areas reused from one batch to the next.
#include "Red/CEmpaquetador.h"

#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

struct CEmpaquetador::CFlujos {
    z_stream deflate{};
    z_stream inflate{};
    bool hayDeflate = false, hayInflate = false;
    ~CFlujos() {
        if (hayDeflate) deflateEnd(&deflate);
        if (hayInflate) inflateEnd(&inflate);
    }
};

CEmpaquetador::CEmpaquetador()
    : m_flujos(std::make_unique<CFlujos>()), m_plano(AREA_RECEPCION), m_compactado(compressBound(AREA_RECEPCION)) {}

CEmpaquetador::~CEmpaquetador() = default;

bool CEmpaquetador::Comprime(uint32_t tam, uint32_t* salida) {
    z_stream& z = m_flujos->deflate;
    if (!m_flujos->hayDeflate) {
        // The fastest level: a turn's batch must leave within the frame, and a few bytes more on a
        // local network cost less than the time; the reader takes any level.
        if (deflateInit(&z, Z_BEST_SPEED) != Z_OK) return false;
        m_flujos->hayDeflate = true;
    } else if (deflateReset(&z) != Z_OK) {
        return false;
    }
    z.next_in = m_plano.data();
    z.avail_in = tam;
    z.next_out = m_compactado.data();
    z.avail_out = uInt(m_compactado.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) return false;
    *salida = uint32_t(z.total_out);
    return true;
}

bool CEmpaquetador::Descomprime(const uint8_t* datos, uint32_t tam, uint32_t* salida) {
    z_stream& z = m_flujos->inflate;
    if (!m_flujos->hayInflate) {
        if (inflateInit(&z) != Z_OK) return false;
        m_flujos->hayInflate = true;
    } else if (inflateReset(&z) != Z_OK) {
        return false;
    }
    z.next_in = const_cast<uint8_t*>(datos);
    z.avail_in = tam;
    z.next_out = m_plano.data();
    z.avail_out = uInt(m_plano.size());
    // The whole stream must end inside the area: a stream that wants more room is as bad as a broken one.
    if (inflate(&z, Z_FINISH) != Z_STREAM_END) return false;
    *salida = uint32_t(z.total_out);
    return true;
}

uint32_t CEmpaquetador::Empaqueta(const std::vector<const CMensajeRed*>& mensajes, uint32_t area,
                                  CMensajeRed* lote) {
    if (!lote) return 0;
    area = std::min<uint32_t>(area, AREA_RECEPCION);
    uint32_t n = 0, usado = 0;
    for (const CMensajeRed* m : mensajes) {
        const uint32_t tam = m ? m->GetTam() : 0;
        // A message that does not fit waits; one that could never fit is not a batch's to carry.
        if (tam == 0 || tam > 0xFFFF || usado + 2 + tam + 2 > area) break;
        le::Store16(&m_plano[usado], uint16_t(tam));
        std::memcpy(&m_plano[usado + 2], m->GetImagen().data(), tam);
        usado += 2 + tam;
        ++n;
    }
    if (n == 0) return 0;
    le::Store16(&m_plano[usado], 0);
    usado += 2;
    uint32_t compactado = 0;
    if (!Comprime(usado, &compactado)) {
        plat::Traza("Red: no se pudo comprimir un lote de %u bytes", usado);
        return 0;
    }
    if (lote->SetTipo(CMensajeRed::PAQUETE_COMPACTADO, 0, 0, uint32_t(compactado)) != 0) return 0;
    lote->SetI32(5, int32_t(compactado));
    lote->SetI32(9, int32_t(usado));
    lote->SetBloque(CMensajeRed::INICIO_COMPACTADOS, m_compactado.data(), uint32_t(compactado));
    return n;
}

int32_t CEmpaquetador::Desempaqueta(const CMensajeRed& lote, std::vector<std::unique_ptr<CMensajeRed>>* salida) {
    const auto malo = [this](const char* por) {
        ++m_rechazados;
        plat::Traza("Red: lote rechazado (%s); %u rechazados", por, m_rechazados);
        return 1;
    };
    if (!salida || lote.GetTipo() != CMensajeRed::PAQUETE_COMPACTADO) return malo("no es un lote");
    const uint32_t compactado = uint32_t(lote.GetI32(5)), declarado = uint32_t(lote.GetI32(9));
    if (compactado != lote.GetTam() - CMensajeRed::INICIO_COMPACTADOS) return malo("longitud comprimida");
    if (declarado < 2 || declarado > AREA_RECEPCION) return malo("longitud descomprimida");
    uint32_t plano = 0;
    if (!Descomprime(lote.GetDatos(CMensajeRed::INICIO_COMPACTADOS), compactado, &plano) || plano != declarado)
        return malo("datos comprimidos");
    std::vector<std::unique_ptr<CMensajeRed>> leidos;
    uint32_t p = 0;
    for (;;) {
        if (p + 2 > plano) return malo("tramo cortado");
        const uint32_t l = le::Load16(&m_plano[p]);
        p += 2;
        if (l == 0) break;
        if (l > plano - p) return malo("tramo largo");
        auto m = std::make_unique<CMensajeRed>();
        // A batch inside a batch is never made: one would only be a way to nest work.
        if (m->SetBytes(&m_plano[p], l, lote.GetRemitente(), lote.GetDestino()) != 0 ||
            m->GetTipo() == CMensajeRed::PAQUETE_COMPACTADO)
            return malo("mensaje malformado");
        leidos.push_back(std::move(m));
        p += l;
    }
    if (p != plano) return malo("bytes tras el final");
    for (auto& m : leidos)
        salida->push_back(std::move(m));
    return 0;
}
