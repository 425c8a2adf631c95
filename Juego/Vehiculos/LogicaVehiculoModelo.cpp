// What the pose logic puts on the vehicle's model beyond the handed values: the wheel bones it turns
// itself, and the smoke of a damaged vehicle, a special object of the world's list that follows it.
// Neither feeds the simulation: the smoke only shows, and the wheels turn only in the drawing.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kRadianesGrado = 3.14159265358979323846 / 180.0;
constexpr const char* ANIMACION_HUMO = "HUMOTRASEXPLOSION.AN2";
constexpr float RADIO_HUMO = 40.0f, ALTURA_HUMO = 100.0f;
constexpr float ESCALA_HUMO_PESADO = 1.3f, ESCALA_HUMO_LIGERO = 0.9f;

// The cars' wheels in the order of their spins: front-left, front-right, rear-left, rear-right.
constexpr const char* RUEDAS_COCHE[] = {"RuedaFL", "RuedaFR", "RuedaBL", "RuedaBR"};
constexpr const char* RUEDAS_CAMION[] = {"RUEDA_DELANTERA_IZDA", "RUEDA_DELANTERA_DCHA", "RUEDA_TRASERA_IZDA",
                                         "RUEDA_TRASERA_DCHA"};
constexpr const char* RUEDAS_CAMION_JAPO[] = {"CAMION JAP R1", "CAMION JAP R2", "CAMION JAP R3",
                                              "CAMION JAP R4", "CAMION JAP R5", "CAMION JAP R6"};
constexpr const char* RUEDAS_SIDECAR[] = {"rueda_delantera_moto", "rueda_trasera_moto", "rueda_sidecar"};
// The half-track: nine right wheels, then nine left; wheel 0 of each side drives its track.
constexpr const char* RUEDAS_SDK[] = {
    "rueda_der",          "rueda_der_tractora_1", "rueda_cadena_der_2", "rueda_cadena_der_3",
    "rueda_cadena_der_4", "rueda_cadena_der_5",   "rueda_cadena_der_6", "rueda_cadena_der_7",
    "rueda_cadena_der_8", "rueda_izq",            "rueda_izq_tractora_1", "rueda_cadena_izq_2",
    "rueda_cadena_izq_3", "rueda_cadena_izq_4",   "rueda_cadena_izq_5", "rueda_cadena_izq_6",
    "rueda_cadena_izq_7", "rueda_cadena_izq_8"};
constexpr int32_t RUEDAS_POR_CADENA = 9;

struct NombresRuedas {
    const char* const* nombres;
    int32_t n;
};

NombresRuedas Nombres(int32_t tipo) {
    switch (tipo) {
    case LV_WILLIS:
    case LV_KUBEL:
    case LV_SCOUT: return {RUEDAS_COCHE, 4};
    case LV_CAMION: return {RUEDAS_CAMION, 4};
    case LV_CAMION_JAPO: return {RUEDAS_CAMION_JAPO, 6};
    case LV_SIDECAR: return {RUEDAS_SIDECAR, 3};
    case LV_SDK_DESCUBIERTO: return {RUEDAS_SDK, 18};
    default: return {nullptr, 0};
    }
}

float Radianes(uint32_t binario) {
    return AnguloARadianes(int32_t(binario));
}

CEfectosMundo* Efectos() {
    CMundo* mundo = GetMundo();
    return mundo ? mundo->GetEfectos() : nullptr;
}

CObjetoAnim2D* FindHumo(int32_t id) {
    CEfectosMundo* efectos = id >= 0 ? Efectos() : nullptr;
    CObjetoEspecialMapa* o = efectos ? FindObjetoEspecial(*efectos, id) : nullptr;
    return o && o->GetTipo() == TOE_ANIM_2D ? static_cast<CObjetoAnim2D*>(o) : nullptr;
}

} // namespace

void CLogicaVehiculo::Detach() {
    Animador* a = m_pVehiculo ? m_pVehiculo->GetAnimador() : nullptr;
    if (a && a->GetControlPropio() == &m_ruedas) a->SetControlPropio(nullptr);
    m_pVehiculo = nullptr;
}

int32_t CLogicaVehiculo::BindRuedas(const IRecursoFigura* recurso) {
    m_ruedas.Clear();
    // The mine clearer has no wheels this logic can bind.
    if (m_datos.tipo == LV_QUITAMINAS) return 1;
    const NombresRuedas r = Nombres(m_datos.tipo);
    const char* falta = nullptr;
    for (int32_t i = 0; i < r.n; i++) {
        const int32_t nodo = recurso ? recurso->FindNodo(r.nombres[i]) : -1;
        m_ruedas.SetNodo(i, nodo);
        if (nodo < 0 && !falta) falta = r.nombres[i];
        // A wheel the model lacks stands under the entity's own point.
        if (nodo < 0 || !recurso->GetReposoNodo(nodo, m_reposoRuedas[i]))
            m_reposoRuedas[i][0] = m_reposoRuedas[i][1] = m_reposoRuedas[i][2] = 0.0f;
    }
    // A model without the wheel bones is drawn as it is: the values still go to the model type.
    if (falta)
        plat::Traza("CLogicaVehiculo: %s no tiene el hueso \"%s\"; %d de %d ruedas giran en el modelo",
                    m_pVehiculo ? m_pVehiculo->GetNombre() : "?", falta, int(m_ruedas.GetNumLigadas()),
                    int(r.n));
    return 0;
}

void CLogicaVehiculo::AplicaRuedasModelo() {
    CModelo& m = m_pVehiculo->GetTipoModelo();
    const auto& p = m_pose;
    const float* h = m_alturasRuedas;
    const int32_t t = m_datos.tipo;
    const int32_t direccion = int32_t(GradosAAngulo(p.anguloRuedas));
    if (t >= LV_WILLIS && t <= LV_CAMION) {
        // The model's order: front right, front left, rear right, rear left.
        m.SetAnguloDireccion(direccion);
        m.SetGirosRuedas(int32_t(p.giros[1]), int32_t(p.giros[0]), int32_t(p.giros[3]), int32_t(p.giros[2]));
        const bool todas[4] = {true, true, true, true};
        const float alturas[4] = {h[1], h[0], h[3], h[2]};
        m.SetAlturasRuedas(todas, alturas);
    } else if (t == LV_CAMION_JAPO) {
        m.SetAnguloDireccion(direccion);
        m.SetGiroRuedas(int32_t(p.giroComun));
        for (int32_t i = 0; i < 6; i++)
            m.SetAlturaRueda(i, h[i]);
    } else if (t == LV_CANON_ARRASTRABLE) {
        m.SetGirosRuedasCanon(int32_t(p.girosCanon[1]), int32_t(p.girosCanon[0]));
    } else if (t == LV_SIDECAR) {
        // The model's order: front, sidecar, rear.
        m.SetGirosRuedasMoto(int32_t(p.giros[0]), int32_t(p.giros[2]), int32_t(p.giros[1]));
        const bool todas[3] = {true, true, true};
        const float alturas[3] = {h[0], h[2], h[1]};
        m.SetAlturasRuedasMoto(todas, alturas);
    } else if (t == LV_SDK_DESCUBIERTO) {
        m.SetAnguloDireccion(direccion);
        m.SetAlturasRuedasCadenas(h, h + RUEDAS_POR_CADENA);
        m.SetRecorridoCadenaIzq(m_cadenas[0]);
        m.SetRecorridoCadenaDer(m_cadenas[1]);
    }
}

void CLogicaVehiculo::AplicaRuedas() {
    if (m_datos.tipo == LV_CAMION_ROTO || m_datos.tipo == LV_QUITAMINAS) return;
    AplicaRuedasModelo();
    if (m_ruedas.GetNumLigadas() == 0) return;
    const int32_t t = m_datos.tipo;
    const auto& p = m_pose;
    if (t == LV_CAMION_JAPO) {
        for (int32_t i = 0; i < 6; i++)
            m_ruedas.SetGiro(i, 0.0f, Radianes(p.giroComun));
    } else if (t == LV_SIDECAR) {
        for (int32_t i = 0; i < 3; i++)
            m_ruedas.SetGiro(i, 0.0f, Radianes(p.giros[i]));
    } else if (t == LV_SDK_DESCUBIERTO) {
        // The track wheels roll with their track: the second track is the right one.
        for (int32_t i = 0; i < 2 * RUEDAS_POR_CADENA; i++) {
            const int32_t k = i % RUEDAS_POR_CADENA;
            const float radio =
                k == 0 || m_datos.ruedasTraserasRadio == 0.0f ? m_datos.ruedasRadio : m_datos.ruedasTraserasRadio;
            const float avance = m_cadenas[i < RUEDAS_POR_CADENA ? 1 : 0];
            const float giro = radio > 0.0f ? std::fmod(avance / radio, float(2 * 3.14159265358979323846)) : 0.0f;
            m_ruedas.SetGiro(i, 0.0f, std::isfinite(giro) ? giro : 0.0f);
        }
    } else {
        const float direccion = float(p.anguloRuedas * kRadianesGrado);
        for (int32_t i = 0; i < 4; i++)
            m_ruedas.SetGiro(i, i < 2 ? direccion : 0.0f, Radianes(p.giros[i]));
    }
}

void CLogicaVehiculo::StartHumo(bool pesado) {
    if (!m_bCargado || !m_pVehiculo) return;
    m_escalaHumo = pesado ? ESCALA_HUMO_PESADO : ESCALA_HUMO_LIGERO;
    BorraHumo();
    CEfectosMundo* efectos = Efectos();
    if (!efectos) return;
    std::unique_ptr<CObjetoEspecialMapa> o = CreateObjetoEspecial(TOE_ANIM_2D);
    auto* humo = static_cast<CObjetoAnim2D*>(o.get());
    const float* p = m_pVehiculo->GetPosicion();
    const float* d = m_datos.posHumillo;
    const float pos[3] = {p[0] + d[0], p[1] + d[1], p[2] + d[2]};
    if (!humo) return;
    humo->SetId(efectos->NuevoIdEspecial());
    if (humo->CreateAnim2D(m_pVehiculo->GetEscenario(), pos, m_pVehiculo->GetAngulo(), RADIO_HUMO, ALTURA_HUMO, 0.0f,
                           ANIMACION_HUMO) != 0) {
        plat::Traza("CLogicaVehiculo: %s no puede humear (%s)", m_pVehiculo->GetNombre(), ANIMACION_HUMO);
        return;
    }
    humo->GetAnimador().SetEscala(m_escalaHumo);
    const int32_t id = humo->GetId();
    if (efectos->AddObjetoEspecial(std::move(o)) != 0) return;
    m_idHumo = id;
    plat::Traza("CLogicaVehiculo: %s humea (%s), humo %d", m_pVehiculo->GetNombre(), pesado ? "denso" : "ligero",
                int(id));
}

void CLogicaVehiculo::SigueHumo() {
    if (m_idHumo < 0) return;
    CObjetoAnim2D* humo = FindHumo(m_idHumo);
    // The world let it go (its animation ended, or the world's objects were freed).
    if (!humo) {
        m_idHumo = -1;
        return;
    }
    // The smoke rises straight up: its offset stays in world axes as the vehicle turns. The world's list
    // steps it with every other special object.
    const float* d = m_datos.posHumillo;
    const float pos[3] = {m_pos[0] + d[0], m_pos[1] + d[1], m_pos[2] + d[2]};
    humo->SetPosicion(pos);
}

void CLogicaVehiculo::BorraHumo() {
    // Closing it ends it: the world's list drops it at its next step.
    if (CObjetoAnim2D* humo = FindHumo(m_idHumo)) humo->Free();
    m_idHumo = -1;
}
