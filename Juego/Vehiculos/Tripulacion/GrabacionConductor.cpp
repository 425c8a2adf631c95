// The enemy driver's saved form.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// Saves or restores an enemy driver field by field, with the same calls in the same order for both
// directions: a nonzero e writes, zero reads. Yes-or-no bytes must be 0 or 1, and optional owned
// parts go behind a presence word and are created on reading when needed. States, counts and waits
// are checked against their ranges, and a bad value ends the work through falla, which hands
// Libera to FallaRegistro. Links between parts are made last, once all of them have been read.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

// An owned part behind its presence word.
template <class T, class Crea> int32_t Parte(int32_t e, T*& p, const Crea& crea, CFlujoGrabacion* f) {
    // When writing, this tells whether the part exists; when reading, the record's answer replaces
    // it.
    bool hay = p != nullptr;
    if (SerializePresencia(e, &hay, f) != 0) return 1;
    if (!hay) return 0;
    // A part already held is reused. The pointer is a reference, so a newly made part reaches its
    // owner even if reading its contents then fails.
    if (!e && !p) p = crea();
    return p->Serialize(e, f);
}

} // namespace

int32_t ComporConductorAleman::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t resultado = 0;
    const auto limpia = [this] { Libera(); };
    if (!AbreRegistro(e, f, limpia, &resultado)) return resultado;
    const auto falla = [&] { return FallaRegistro(limpia); };
    int32_t r = SerializeI32(e, &m_estado, f) | SerializeI32(e, &m_subestado, f);
    if (r || m_estado < NO_EMPEZADO || m_estado > ESPERANDO_PASAJEROS || m_subestado < 0 || m_subestado > 4 ||
        SerializeRefBichoReferencia(e, &m_vehiculo, f) != 0)
        return falla();
    // Keeps a place in the record: 0 is written, and what is read is not used.
    uint32_t reservado = 0;
    r = Flag(e, &m_bFantasmaInicial, f) | SerializeU32(e, &m_eventoAutismo, f) | SerializeI32(e, &m_estadoRecordado, f) |
        Flag(e, &m_bEsperandoAutismo, f) | SerializeU32(e, &m_eventoReaccion, f) | SerializeU32(e, &m_eventoParada, f) |
        SerializeU32(e, &m_mascaraConductor, f) | SerializeU32(e, &m_mascaraVehiculo, f) |
        SerializeU32(e, &m_eventoQuitaSentidos, f) | SerializeU32(e, &m_eventoRecuperaSentidos, f) |
        SerializeU32(e, &m_eventoLibera, f) | SerializeU32(e, &m_eventoRecupera, f) | SerializeU32(e, &reservado, f);
    if (r || m_estadoRecordado < 0 || m_estadoRecordado > ESPERANDO_PASAJEROS || m_objetivo.Serialize(e, f) != 0 ||
        SerializeI32(e, &m_espera, f) != 0 || m_espera < 0)
        return falla();
    // Parte needs a raw pointer it can fill, so the two smart pointers let go for a moment. They
    // take the result back before partes is tested, so a failure leaves both parts owned and
    // Libera can free them.
    CPatrullaRail* patrulla = m_pPatrulla.release();
    CPeticionRuta* peticion = m_pPeticion.release();
    const int32_t partes = Parte(e, patrulla, [] { return new CPatrullaRail; }, f) |
                           Parte(e, peticion, [] { return new CPeticionRuta; }, f);
    m_pPatrulla.reset(patrulla);
    m_pPeticion.reset(peticion);
    if (partes || Parte(e, m_pSentidos, [] { return new CSentidos; }, f) != 0) return falla();
    // Starts from the generator's present state, so a record without a seed hands that same value
    // back below. The second word is written as 0 and ignored on reading.
    uint32_t semilla = m_aleatorio.GetEstado(), otra = 0;
    if (Flag(e, &m_bHayAleatorio, f) != 0 ||
        (m_bHayAleatorio && (SerializeU32(e, &semilla, f) != 0 || SerializeU32(e, &otra, f) != 0)))
        return falla();
    if (!e) m_aleatorio.SetEstado(semilla);
    int32_t n = int32_t(m_eventosRuta.size());
    bool hay = n > 0;
    // The count is checked before it sizes the vector, as a negative one would turn into a huge
    // size_t. It must also agree with the presence word: a count of 3 marked absent is refused.
    if (Flag(e, &m_bSinVista, f) != 0 || SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_EVENTOS ||
        SerializePresencia(e, &hay, f) != 0 || hay != (n > 0))
        return falla();
    // Sizes the list so that the loop below reads exactly n codes; when writing, the loop runs
    // over those already there.
    if (!e) m_eventosRuta.assign(size_t(n), 0u);
    for (uint32_t& c : m_eventosRuta)
        if (SerializeU32(e, &c, f) != 0) return falla();
    r = Flag(e, &m_bParado, f) | Flag(e, &m_bNoTorreta, f) | Flag(e, &m_bArmaLista, f) |
        SerializeI32(e, &m_estadoTropa, f);
    if (r || m_estadoTropa < TROPA_NADA || m_estadoTropa > TROPA_PERDIDA) return falla();
    // Empty places are saved too, so no count is needed and each soldier returns to his own place
    // number.
    for (CRefBicho& p : m_puestos)
        if (SerializeRefBichoReferencia(e, &p, f) != 0) return falla();
    // Two bytes that hold their place in the record: written as 0, not used after reading.
    uint8_t relleno[2] = {};
    r = SerializeI32(e, &m_cuentaCalma, f) | SerializeDato12(e, m_lugarTropa, &m_sectorTropa, f) |
        SerializeU32(e, &reservado, f) | Flag(e, &m_bEsperaPasajeros, f) | SerializeI32(e, &m_estadoEspera, f) |
        Flag(e, &m_bSinVistaEsperando, f) | SerializeTextoFijo(e, m_secuenciaArranque, sizeof(m_secuenciaArranque), f) |
        Flag(e, &m_bLiberados, f) | Flag(e, &m_bPrimerTick, f) | SerializeU8(e, &relleno[0], f) |
        SerializeU8(e, &relleno[1], f) | SerializeU32(e, &m_eventoMeParan, f);
    if (r || m_cuentaCalma < 0 || m_estadoEspera < 0 || m_estadoEspera > ESPERANDO_PASAJEROS) return falla();
    // The request comes after the patrol in the record, so the two can be joined only now. Senses
    // are bound only if the driver already has his creature.
    if (!e) {
        // The patrol drives through the request it was saved with.
        if (m_pPatrulla) m_pPatrulla->SetPeticionRuta(m_pPeticion.get());
        if (m_pSentidos && m_pBicho) m_pSentidos->SetBicho(m_pBicho);
        if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_CONDUCTOR_SCRIPT, nullptr);
    }
    return 0;
}
