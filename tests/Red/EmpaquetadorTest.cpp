// Packed batches: the unpacked layout, random message sets through pack and unpack, and received
// batches that are corrupt, cut or oversized, which are dropped whole and counted.
#include "Red/CEmpaquetador.h"

#include "utils/LittleEndian.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

namespace {

// The pointers aim into v's own storage, so v must outlive the result and must not be resized
// while it is in use.
std::vector<const CMensajeRed*> Punteros(const std::vector<CMensajeRed>& v) {
    std::vector<const CMensajeRed*> p;
    for (const CMensajeRed& m : v)
        p.push_back(&m);
    return p;
}

// A batch made by hand from an unpacked form.
CMensajeRed Lote(const std::vector<uint8_t>& plano, uint32_t declarado) {
    // compressBound gives the worst-case size; compress then overwrites n with the real length,
    // and only those n bytes go into the message although z stays longer.
    uLongf n = compressBound(uLong(plano.size()));
    std::vector<uint8_t> z(n);
    EXPECT_EQ(compress(z.data(), &n, plano.data(), uLong(plano.size())), Z_OK);
    CMensajeRed l;
    l.SetTipo(CMensajeRed::PAQUETE_COMPACTADO, 0, 0, uint32_t(n));
    l.SetI32(5, int32_t(n));
    // The unpacked length is the caller's claim, not plano.size(), so a test can make a batch that
    // lies about it.
    l.SetI32(9, int32_t(declarado));
    l.SetBloque(13, z.data(), uint32_t(n));
    return l;
}

} // namespace

TEST(Empaquetador, TwoMessagesMakeTheirRunsAndTheEndAndComeBackWithTheBatchsIds) {
    std::vector<CMensajeRed> v(2);
    v[0].SetTipo(CMensajeRed::PAUSAR_JUEGO);
    v[0].SetTurno(12);
    v[1].SetTipo(CMensajeRed::SET_MANEJABLE_ESCOGIDO);
    v[1].SetI32(5, -3);
    CEmpaquetador e;
    CMensajeRed lote;
    ASSERT_EQ(e.Empaqueta(Punteros(v), CEmpaquetador::AREA_TODOS, &lote), 2u);
    EXPECT_EQ(lote.GetTurno(), -1);
    // Each run is a two-byte length and the message image: 6 bytes for the first message, 9 for
    // the second (5 of type and turn, 4 of value). A zero length of two bytes ends the list, 21 in
    // all.
    EXPECT_EQ(lote.GetI32(9), 2 + 6 + 2 + 9 + 2);
    EXPECT_EQ(uint32_t(lote.GetI32(5)), lote.GetTam() - 13);
    CMensajeRed recibido;
    // The ids come with the reception, not from the bytes: each unpacked message must take sender
    // 0x11 and destination 1 from its batch.
    ASSERT_EQ(recibido.SetBytes(lote.GetImagen().data(), lote.GetTam(), 0x11, 1), 0);
    std::vector<std::unique_ptr<CMensajeRed>> salida;
    ASSERT_EQ(e.Desempaqueta(recibido, &salida), 0);
    ASSERT_EQ(salida.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(salida[i]->GetImagen(), v[i].GetImagen());
        EXPECT_EQ(salida[i]->GetRemitente(), 0x11);
        EXPECT_EQ(salida[i]->GetDestino(), 1);
    }
    EXPECT_EQ(salida[0]->GetTurno(), 12);
    EXPECT_EQ(e.Empaqueta({}, CEmpaquetador::AREA_TODOS, &lote), 0u) << "an empty queue makes no batch";
}

TEST(Empaquetador, RandomMessageSetsComeBackAsTheyWentAndWhatDoesNotFitWaits) {
    // The fixed seed gives the same messages on each run, so a failure can be repeated.
    std::mt19937 azar(1234);
    CEmpaquetador e;
    for (int ronda = 0; ronda < 200; ++ronda) {
        std::vector<CMensajeRed> v(1 + azar() % 40);
        for (CMensajeRed& m : v) {
            // Kinds 0 to 48 only: 49 is the batch itself, which is refused inside another batch.
            int32_t tipo = int32_t(azar() % 49);
            const uint32_t extra = azar() % 300;
            ASSERT_EQ(m.SetTipo(tipo, 0, 0, extra), 0);
            m.SetTurno(int32_t(azar()));
            // Starts at 5 to keep the type byte and the four turn bytes just set.
            for (uint32_t i = 5; i < m.GetTam(); ++i)
                m.SetU8(i, uint8_t(azar()));
        }
        // The small area on even rounds makes long queues split over several batches; the limit is
        // on the unpacked length, not the compressed one.
        const uint32_t area = ronda % 2 ? CEmpaquetador::AREA_TODOS : 600;
        std::vector<const CMensajeRed*> cola = Punteros(v);
        size_t vistos = 0;
        while (!cola.empty()) {
            CMensajeRed lote;
            const uint32_t n = e.Empaqueta(cola, area, &lote);
            // Must stop the test here: with n at 0 the queue would never shrink and the loop would
            // not end.
            ASSERT_GT(n, 0u);
            EXPECT_LE(uint32_t(lote.GetI32(9)), area);
            std::vector<std::unique_ptr<CMensajeRed>> salida;
            ASSERT_EQ(e.Desempaqueta(lote, &salida), 0);
            ASSERT_EQ(salida.size(), n);
            // vistos is the count already returned by earlier batches. If the first took 25
            // messages, the second batch's message 0 is compared with v[25].
            for (uint32_t i = 0; i < n; ++i)
                ASSERT_EQ(salida[i]->GetImagen(), v[vistos + i].GetImagen());
            vistos += n;
            cola.erase(cola.begin(), cola.begin() + n);
        }
        EXPECT_EQ(vistos, v.size());
    }
    EXPECT_EQ(e.GetRechazados(), 0u);
}

TEST(Empaquetador, CorruptCutAndOversizedBatchesAreDroppedWholeAndCounted) {
    // One sound run: length 6 in little endian, kind 17, turn -1, one data byte, then the zero
    // length that ends it. Most cases below change one thing in it.
    std::vector<uint8_t> bien{6, 0, 17, 0xff, 0xff, 0xff, 0xff, 1, 0, 0};
    struct Caso {
        const char* que;
        CMensajeRed lote;
    };
    std::vector<Caso> casos;
    {
        CMensajeRed l = Lote(bien, uint32_t(bien.size()));
        // Flip bits in the deflate stream.
        std::vector<uint8_t> img = l.GetImagen();
        img[img.size() - 3] ^= 0x5a;
        // The compressed data starts at 13 with zlib's two-byte header, so 15 is the first byte
        // after it. The length fields at 5 and 9 stay true.
        img[15] ^= 0xff;
        CMensajeRed x;
        x.SetBytes(img.data(), uint32_t(img.size()), 0, 0);
        casos.push_back({"corrupt stream", x});
    }
    casos.push_back({"inflated length not the declared", Lote(bien, uint32_t(bien.size()) + 1)});
    casos.push_back({"declared above the area", Lote(bien, CEmpaquetador::AREA_RECEPCION + 1)});
    // The declared 8 matches the bytes given, so the length check passes and the missing end is
    // what gets it refused.
    casos.push_back({"no end run", Lote({6, 0, 17, 0xff, 0xff, 0xff, 0xff, 1}, 8)});
    casos.push_back({"run past the data", Lote({40, 0, 17, 0xff, 0xff, 0xff, 0xff, 1, 0, 0}, 10)});
    casos.push_back({"run with a bad kind", Lote({6, 0, 77, 0xff, 0xff, 0xff, 0xff, 1, 0, 0}, 10)});
    // Kind 17 takes 6 bytes; here the run is consistent at 5 and the end follows it properly, but
    // the message lacks its data byte.
    casos.push_back({"run the wrong size for its kind", Lote({5, 0, 17, 0xff, 0xff, 0xff, 0xff, 0, 0}, 9)});
    casos.push_back({"bytes after the end", Lote({6, 0, 17, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 9}, 11)});
    {
        // A batch inside a batch.
        std::vector<uint8_t> plano{13, 0, 49, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        casos.push_back({"nested batch", Lote(plano, uint32_t(plano.size()))});
    }
    {
        // Larger than the receiving area once inflated: zeros compress very well.
        std::vector<uint8_t> enorme(CEmpaquetador::AREA_RECEPCION + 100, 0);
        casos.push_back({"inflates past the area", Lote(enorme, uint32_t(enorme.size()))});
    }
    // One unpacker takes all the cases, so the count must rise by exactly one for each batch.
    CEmpaquetador e;
    uint32_t rechazados = 0;
    for (Caso& c : casos) {
        SCOPED_TRACE(c.que);
        std::vector<std::unique_ptr<CMensajeRed>> salida;
        EXPECT_EQ(e.Desempaqueta(c.lote, &salida), 1);
        EXPECT_TRUE(salida.empty());
        EXPECT_EQ(e.GetRechazados(), ++rechazados);
    }
    std::vector<std::unique_ptr<CMensajeRed>> salida;
    // The unaltered bytes are accepted by the same unpacker after all the refusals: the cases
    // failed for their changes, and a refusal leaves nothing behind that spoils the next batch.
    EXPECT_EQ(e.Desempaqueta(Lote(bien, uint32_t(bien.size())), &salida), 0);
    EXPECT_EQ(salida.size(), 1u);
}
