// Handling points: the TIPO texts, the keys each type reads and the saved form.
#include "Juego/Movimiento/CPuntoManejo.h"

#include "Juego/Contratos/PuntoManejoBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>
#include <vector>

namespace {

// The texts in the order they are compared; the first exact match wins.
constexpr struct {
    const char* texto;
    int32_t tipo;
} kTipos[] = {
    {"SOLIDO_SIMPLE", PM_SOLIDO_SIMPLE},
    {"SOLIDO_SIMPLE_CON_ALTURA", PM_SOLIDO_SIMPLE_CON_ALTURA},
    {"SOLIDO_SIMPLE_FLOTANTE_AGUA", PM_SOLIDO_SIMPLE_FLOTANTE_AGUA},
    {"SOLIDO_SIMPLE_ASEGURA_LLEGADA", PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA},
    {"SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO", PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO},
    {"ZODIAC", PM_ZODIAC},
    {"PRECONFIGURADO", PM_PRECONFIGURADO},
    {"PRECONFIGURADO_3D", PM_PRECONFIGURADO_3D},
    {"PRECONFIGURADO_HABITACULO", PM_PRECONFIGURADO_HABITACULO},
    {"ASCENSOR", PM_ASCENSOR},
    {"ESCONDITE", PM_ESCONDITE},
    {"APROXIMACION", PM_APROXIMACION},
    {"APROXIMACION_A_PELO", PM_APROXIMACION_A_PELO},
    {"ESCALA_DESENROLLABLE", PM_ESCALA_DESENROLLABLE},
    {"GANCHO", PM_GANCHO},
    {"VENTANA", PM_VENTANA},
    {"ESCALA_AUTOMATICA", PM_ESCALA_AUTOMATICA},
};

// More points than any handling point lists; a saved count beyond it is corrupt.
constexpr int32_t kMaxPuntos = 4096;

} // namespace

int32_t CPuntoManejo::TipoDeTexto(const char* texto) {
    if (!texto) return PM_NINGUNO;
    for (const auto& t : kTipos)
        if (std::strcmp(texto, t.texto) == 0) return t.tipo;
    return PM_NINGUNO;
}

const char* CPuntoManejo::TextoDeTipo(int32_t tipo) {
    for (const auto& t : kTipos)
        if (t.tipo == tipo) return t.texto;
    return nullptr;
}

void CPuntoManejo::ClearCampos() {
    m_tipo = PM_NINGUNO;
    m_numPuntos = 0;
    m_angulo = 0;
    m_altura = 0.0f;
    m_distanciaRecalculo = m_distanciaRecalculo2 = 0.0f;
}

void CPuntoManejo::Reset() {
    m_bCargado = 0;
    m_puntos.reset(); // a point list is never left without an owner
    ClearCampos();
    for (int i = 0; i < 3; i++)
        m_posAbajo[i] = m_posArriba[i] = 0.0f;
}

void CPuntoManejo::FreePuntos() {
    m_puntos.reset();
    m_numPuntos = 0;
}

void CPuntoManejo::Free() {
    if (!m_bCargado) return;
    FreePuntos();
    m_bCargado = 0;
}

int32_t CPuntoManejo::ParseTipo(const char* texto) {
    FreePuntos();
    ClearCampos();
    m_tipo = TipoDeTexto(texto);
    m_bCargado = m_tipo != PM_NINGUNO;
    return m_bCargado ? 0 : 1;
}

void CPuntoManejo::SetDefecto() {
    FreePuntos();
    ClearCampos();
    m_tipo = PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA;
    m_bCargado = 1;
}

int32_t CPuntoManejo::LoadPuntos(const CNodoEtiqueta* nodo, bool conAsiento) {
    const CNodoEtiqueta* lista = nodo->GetHijo("PUNTOS");
    const int32_t n = lista ? lista->GetNumItems() : 0;
    if (n <= 0) return 1;
    CPuntoManejoPunto* puntos = new (std::nothrow) CPuntoManejoPunto[size_t(n)];
    if (!puntos) return 1;
    m_puntos.reset(puntos);
    m_numPuntos = n;
    for (int32_t i = 0; i < n; i++) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item) continue;
        item->GetVector3("POS", puntos[i].pos, 0.0f, 0.0f, 0.0f);
        if (conAsiento) puntos[i].asiento = item->GetInt("ASIENTO", 0);
    }
    return 0;
}

int32_t CPuntoManejo::Load(const CNodoEtiqueta* nodo) {
    Free();
    Reset();
    if (!nodo) return 1;
    char texto[TAM_TIPO];
    nodo->GetCadena("TIPO", texto, TAM_TIPO, "DESCONOCIDO");
    int32_t r = ParseTipo(texto);
    if (r == 0) {
        switch (m_tipo) {
        case PM_SOLIDO_SIMPLE_CON_ALTURA:
            if (!nodo->GetHijo("ALTURA_Z"))
                r = 1;
            else
                m_altura = nodo->GetFloat("ALTURA_Z", 0.0f);
            break;
        case PM_SOLIDO_SIMPLE_ASEGURA_LLEGADA_CON_ANGULO:
            if (!nodo->GetHijo("ANGULO"))
                r = 1;
            else
                m_angulo = GradosAAngulo(nodo->GetFloat("ANGULO", 0.0f));
            break;
        case PM_ZODIAC:
        case PM_PRECONFIGURADO_HABITACULO:
            r = LoadPuntos(nodo, true);
            break;
        case PM_PRECONFIGURADO:
        case PM_PRECONFIGURADO_3D:
            r = LoadPuntos(nodo, false);
            break;
        case PM_ASCENSOR:
            if (!nodo->GetHijo("POS_ABAJO") || !nodo->GetHijo("POS_ARRIBA")) r = 1;
            nodo->GetVector3("POS_ABAJO", m_posAbajo, 0.0f, 0.0f, 0.0f);
            nodo->GetVector3("POS_ARRIBA", m_posArriba, 0.0f, 0.0f, 0.0f);
            break;
        case PM_ESCONDITE:
            m_distanciaRecalculo = nodo->GetFloat("DISTANCIA_RECALCULO", 0.0f);
            m_distanciaRecalculo2 = m_distanciaRecalculo * m_distanciaRecalculo;
            break;
        default:
            break;
        }
    } else {
        plat::Traza("PUNTOMANEJO: \"%s\" no es un tipo", texto);
    }
    if (r != 0) {
        FreePuntos();
        m_bCargado = 0;
        return 1;
    }
    return 0;
}

int32_t CPuntoManejo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (bEscribe) {
        uint8_t cargado = m_bCargado;
        if (SerializeU8(1, &cargado, flujo) != 0) return 1;
        if (!cargado) return 0;
        // The points pointer is stored as a presence word: 1 when points follow.
        int32_t presente = m_puntos && m_numPuntos > 0 ? 1 : 0;
        int32_t n = presente ? m_numPuntos : 0;
        if (SerializeI32(1, &m_tipo, flujo) != 0 || SerializeI32(1, &n, flujo) != 0 ||
            SerializeI32(1, &presente, flujo) != 0)
            return 1;
        for (int32_t i = 0; i < n; i++)
            if (SerializeF32s(1, m_puntos[i].pos, 3, flujo) != 0 ||
                SerializeI32(1, &m_puntos[i].asiento, flujo) != 0)
                return 1;
        int32_t angulo = int32_t(m_angulo);
        return SerializeI32(1, &angulo, flujo) | SerializeF32(1, &m_altura, flujo) |
               SerializeF32(1, &m_distanciaRecalculo, flujo) |
               SerializeF32(1, &m_distanciaRecalculo2, flujo) | SerializeF32s(1, m_posAbajo, 3, flujo) |
               SerializeF32s(1, m_posArriba, 3, flujo);
    }
    // Everything is read aside first, so that a corrupt form leaves this point as it was.
    uint8_t cargado = 0;
    if (SerializeU8(0, &cargado, flujo) != 0) return 1;
    if (!cargado) {
        Free();
        Reset();
        return 0;
    }
    int32_t tipo = 0, n = 0, presente = 0;
    if (SerializeI32(0, &tipo, flujo) != 0 || SerializeI32(0, &n, flujo) != 0 ||
        SerializeI32(0, &presente, flujo) != 0)
        return 1;
    if (tipo < 1 || tipo > MAX_TIPO || n < 0 || n > kMaxPuntos || (presente != 0 && presente != 1) ||
        (presente == 1) != (n > 0)) {
        plat::Traza("Punto de manejo corrupto en la partida (tipo %d, %d puntos)", tipo, n);
        return 1;
    }
    std::vector<CPuntoManejoPunto> leidos;
    for (int32_t i = 0; i < n; i++) {
        CPuntoManejoPunto p;
        if (SerializeF32s(0, p.pos, 3, flujo) != 0 || SerializeI32(0, &p.asiento, flujo) != 0) return 1;
        leidos.push_back(p);
    }
    int32_t angulo = 0;
    float altura = 0, distancia = 0, distancia2 = 0, abajo[3], arriba[3];
    if ((SerializeI32(0, &angulo, flujo) | SerializeF32(0, &altura, flujo) |
         SerializeF32(0, &distancia, flujo) | SerializeF32(0, &distancia2, flujo) |
         SerializeF32s(0, abajo, 3, flujo) | SerializeF32s(0, arriba, 3, flujo)) != 0)
        return 1;
    CPuntoManejoPunto* puntos = nullptr;
    if (n > 0) {
        puntos = new (std::nothrow) CPuntoManejoPunto[size_t(n)];
        if (!puntos) {
            Free();
            return 1;
        }
        for (int32_t i = 0; i < n; i++)
            puntos[i] = leidos[size_t(i)];
    }
    Free();
    Reset();
    m_puntos.reset(puntos);
    m_bCargado = 1;
    m_tipo = tipo;
    m_numPuntos = n;
    m_angulo = uint32_t(angulo);
    m_altura = altura;
    m_distanciaRecalculo = distancia;
    m_distanciaRecalculo2 = distancia2;
    for (int i = 0; i < 3; i++) {
        m_posAbajo[i] = abajo[i];
        m_posArriba[i] = arriba[i];
    }
    return 0;
}

int32_t CBicho::SetPuntoManejo(const char* tipo) {
    auto* punto = new (std::nothrow) CPuntoManejo;
    if (!punto) return 1;
    if (punto->ParseTipo(tipo) != 0) {
        delete punto;
        return 1;
    }
    delete m_pPuntoManejo;
    m_pPuntoManejo = punto;
    return 0;
}

void CBicho::AsignaPuntoManejo(CPuntoManejo* punto) {
    if (punto == m_pPuntoManejo) return;
    delete m_pPuntoManejo;
    m_pPuntoManejo = punto;
}

CPuntoManejo* CreaPuntoManejo() {
    return new (std::nothrow) CPuntoManejo;
}

int32_t LoadPuntoManejo(CPuntoManejo* punto, const CNodoEtiqueta* nodo) {
    return punto->Load(nodo);
}

int32_t SerializePuntoManejo(CPuntoManejo* punto, int32_t bEscribe, CFlujoGrabacion* flujo) {
    return punto->Serialize(bEscribe, flujo);
}

void DeletePuntoManejo(CPuntoManejo* punto) {
    delete punto;
}
