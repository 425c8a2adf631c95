// The window record's services and its saved form.
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
// A hook thrown from farther above or below than this does not hold.
constexpr float DESNIVEL_GANCHO = 314.0f;

CInfoVentana* Registro(CBicho* b) {
    return b ? GetInfoVentana(b) : nullptr;
}

bool Transitable(const CSector* s) {
    return s && s->HasFlags(FlagSector::TRANSITABLE);
}

int32_t SerializeLugar(int32_t e, CLugar& l, CFlujoGrabacion* f) {
    return SerializeF32s(e, l.pos, 3, f) | SerializeRefEnte(e, &l.sector, f);
}

// A cable by its presence word and its 32-character name. Reading keeps the name only: the world's
// cables of the saved game may not be read yet, so the window finds its cables again by name once the
// whole world is back (ComporVentana::Restaura).
int32_t SerializeCable(int32_t e, CCable** cable, char* nombreGuardado, CFlujoGrabacion* f) {
    char nombre[32] = {};
    if (e) std::snprintf(nombre, sizeof nombre, "%s", *cable ? (*cable)->GetNombre() : nombreGuardado);
    uint32_t hay = nombre[0] ? 1u : 0u;
    if (SerializeU32(e, &hay, f) != 0 || SerializeNombre32(e, nombre, f) != 0) return 1;
    if (!e) {
        *cable = nullptr;
        std::snprintf(nombreGuardado, 32, "%s", hay ? nombre : "");
    }
    return 0;
}

} // namespace

CInfoVentana* GetInfoVentana(const CBicho* ventana) {
    if (!ventana || ventana->GetTipoObjeto() != TPB_VENTANA) return nullptr;
    auto* c = dynamic_cast<ComporVentana*>(ventana->GetComportamiento());
    return c ? &c->GetInfo() : nullptr;
}

void CInfoVentana::SincronizaInterfaz() {
    ocupada = fueraDeUso;
    ocupada2 = enUso;
    fachada = idFachada != -1 ? FindFachadaMundo(idFachada) : nullptr;
    clon = contraparte;
    marco = contraparte;
    gancho = unidadGancho;
    escalaColgada = escala;
    // A cable not found keeps its name: the interface asks the world for it by that name.
    if (pCable) std::snprintf(cable, sizeof cable, "%s", pCable->GetNombre());
    if (pCanalon) std::snprintf(canalon, sizeof canalon, "%s", pCanalon->GetNombre());
    lugarPie = frente.sector ? frente : posicion;
    angulo = tieneMejorAngulo ? mejorAngulo : anguloVentana;
    anguloFijo = tieneMejorAngulo && mejorAnguloForzado ? 1 : 0;
    escenarioRegistrado = escenario;
    escenarioDestino = contraparte ? contraparte->GetEscenario() : escenario;
}

// --- facade -----------------------------------------------------------------------------------

bool CInfoVentana::GetPuntoFachada(const CInfoFachada* f, float d, float salida[3]) const {
    const CInfoVentana* otra = contraparte ? GetInfoVentana(contraparte) : nullptr;
    if (!f) return false;
    // A clone has no frame of its own: the frame of the pair is then the authored window's. A window
    // without a twin stands on the facade by its own frame.
    const CInfoVentana* conMarco = otra && otra->tieneMarco ? otra : this;
    if (!conMarco->tieneMarco) return false;
    float c[3];
    for (int i = 0; i < 3; i++)
        c[i] = (conMarco->puntosMarco[0][i] + conMarco->puntosMarco[1][i]) * 0.5f;
    c[2] -= d;
    CPunto2D p, q;
    f->GetBase(&p, &q);
    const double ux = double(q.x) - p.x, uy = double(q.y) - p.y;
    const double num = (double(c[0]) - p.x) * ux + (double(c[1]) - p.y) * uy, den = ux * ux + uy * uy;
    const double t = num != 0 && den > 1e-12 ? num / den : 0.0;
    const float proy[3] = {float(p.x + t * ux), float(p.y + t * uy), c[2]};
    f->GetPuntoDelante(proy, salida);
    return true;
}

void CInfoVentana::AttachFachada(const CInfoFachada* f) {
    if (!f) return;
    idFachada = f->numero;
    GetPuntoFachada(f, 29.9f, puntoFachada);
    if (GetPuntoFachada(f, 44.29f, puntoSueloFachada)) {
        // The floor point rests on a floor that lies within the 44.29 units below the frame's middle.
        const float z = puntoSueloFachada[2];
        CServiciosMundo* m = GetServiciosMundo();
        CSector* s = m->GetSectorBajo(f->escenario, puntoSueloFachada);
        if (!s) s = m->GetSectorEncima(f->escenario, puntoSueloFachada);
        if (s) {
            const float h = m->GetAlturaPlano(s, puntoSueloFachada[0], puntoSueloFachada[1]);
            if (h > z && h < z + 44.29f) puntoSueloFachada[2] = h;
        }
    }
    SincronizaInterfaz();
}

CInfoFachada* CInfoVentana::GetInfoFachada() const {
    return idFachada != -1 ? FindFachadaMundo(idFachada) : nullptr;
}

// --- out of use ---------------------------------------------------------------------------------

bool CInfoVentana::IsDisabled() const {
    const CInfoVentana* otra = Registro(contraparte);
    return fueraDeUso || enUso || (otra && (otra->fueraDeUso || otra->enUso));
}

void CInfoVentana::Disable() {
    if (IsDisabled()) return;
    CMundo* m = GetMundo();
    fueraDeUso = 1;
    SincronizaInterfaz();
    if (m && propia) m->RemoveBichoListas(propia, CMundo::CAT_SELE);
    if (CInfoVentana* otra = Registro(contraparte)) {
        otra->fueraDeUso = 1;
        otra->SincronizaInterfaz();
        if (m) m->RemoveBichoListas(contraparte, CMundo::CAT_SELE);
    }
}

void CInfoVentana::Enable() {
    CInfoVentana* otra = Registro(contraparte);
    if (!IsDisabled()) return;
    CMundo* m = GetMundo();
    fueraDeUso = 0;
    SincronizaInterfaz();
    if (m && propia) m->AddBichoListas(propia, CMundo::CAT_SELE);
    if (otra) {
        otra->fueraDeUso = 0;
        otra->SincronizaInterfaz();
        if (m) m->AddBichoListas(contraparte, CMundo::CAT_SELE);
    }
}

// --- access and places --------------------------------------------------------------------------

int32_t CInfoVentana::GetTipoAcceso() const {
    return pCable ? 3 : pCanalon ? 2 : 1;
}

bool CInfoVentana::PuedeColgarEscala() const {
    return escalaPermitida && Transitable(colgado.sector);
}

bool CInfoVentana::PuedeColgarGancho() const {
    return ganchoPermitido && Transitable(origenGancho.sector);
}

bool CInfoVentana::PuedeColgarGanchoDesde() const {
    return PuedeColgarGancho() && propia &&
           std::fabs(origenGancho.pos[2] - propia->GetPosicion()[2]) < DESNIVEL_GANCHO;
}

bool CInfoVentana::GetPosicionPropia(const CBicho* unidad, float* punto, CSector** sector,
                                     uint32_t* ang) const {
    if (!unidad || !punto || !sector || !ang || !propia) return false;
    std::memcpy(punto, propia->GetPosicion(), 3 * sizeof(float));
    *sector = propia->GetSector();
    *ang = propia->GetAngulo() + MEDIA_VUELTA;
    return true;
}

bool CInfoVentana::GetPuntoInicioSalto(const CBicho* unidad, float* punto, CSector** sector,
                                       uint32_t* ang) const {
    if (!unidad || !punto || !sector || !ang || !propia) return false;
    *ang = propia->GetAngulo() + MEDIA_VUELTA;
    CMundo* m = GetMundo();
    CEscenario* esc = m ? m->GetEscenario(propia->GetEscenario()) : nullptr;
    const float* p = propia->GetPosicion();
    const CPunto3D desde{p[0], p[1], p[2]}, hasta{inicioSalto[0], inicioSalto[1], 0.0f};
    CSector* s = propia->GetSector();
    CPunto3D fin = hasta;
    if (esc && s) {
        CSector* alcanzado = nullptr;
        CPunto3D parada;
        if (!esc->IsLineaLibre(desde, hasta, s, 0, 0, &alcanzado, &parada, nullptr)) fin = parada;
        if (alcanzado) s = alcanzado;
    }
    punto[0] = fin.x;
    punto[1] = fin.y;
    punto[2] = s ? s->GetAltura(fin.x, fin.y) : 0.0f;
    *sector = s;
    return true;
}

bool CInfoVentana::GetPuntoSalto(const CBicho* unidad, float* punto, CSector** sector, uint32_t* ang) const {
    // The jump animation's own travel is not known to the world here: the jump starts where its run-up
    // ends, which is the same place the start query gives.
    return GetPuntoInicioSalto(unidad, punto, sector, ang);
}

// --- saved form ---------------------------------------------------------------------------------

int32_t CInfoVentana::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t relleno[3] = {};
    uint16_t flags16 = flags;
    // 64 bytes: placed .. gutter place.
    int32_t r = SerializeU8(e, &colocada, f) | SerializeU8(e, &relleno[0], f) |
                SerializeDatos(f, e, &flags16, 2) | SerializeU8(e, &autorada, f) |
                SerializeU8(e, &tieneMarco, f) | SerializeDatos(f, e, relleno, 2) |
                SerializeF32(e, &alturaMarco, f) | SerializeF32s(e, &puntosMarco[0][0], 6, f) |
                SerializeU8(e, &tieneRefAsomado, f) | SerializeDatos(f, e, relleno, 3) |
                SerializeF32s(e, refAsomado, 3, f) | SerializeF32s(e, canalonLugar.pos, 3, f);
    if (r) return 1;
    // The record's flags use the low byte only: any other bit is a damaged record.
    if (!e) {
        if (flags16 > 0xFF) return 1;
        flags = uint8_t(flags16);
    }
    r = SerializeRefEnte(e, &canalonLugar.sector, f) | SerializeU8(e, &tieneInicioSalto, f) |
        SerializeDatos(f, e, relleno, 3) | SerializeF32s(e, inicioSalto, 3, f) |
        SerializeF32s(e, salto.pos, 3, f) | SerializeRefEnte(e, &salto.sector, f) |
        SerializeLugar(e, aterrizaje, f) | SerializeCable(e, &pCable, cable, f) |
        SerializeCable(e, &pCanalon, canalon, f) | SerializeU8(e, &escalaPermitida, f) |
        SerializeLugar(e, frente, f) | SerializeRefBicho(e, &escala, f) | SerializeLugar(e, colgado, f) |
        SerializeU32(e, &anguloColgado, f) | SerializeLugar(e, pieEscala, f) |
        SerializeU32(e, &anguloEspalda, f) | SerializeU8(e, &ganchoPermitido, f) |
        SerializeLugar(e, origenGancho, f) | SerializeRefBicho(e, &unidadGancho, f) |
        SerializeLugar(e, lugarGancho, f) | SerializeU32(e, &anguloGancho, f);
    if (r) return 1;
    int32_t nivel = nivelAltura;
    r = SerializeI32(e, &nivel, f) | SerializeLugar(e, pieGancho, f) |
        SerializeU32(e, &anguloEspaldaGancho, f) | SerializeRefEnte(e, &posicion.sector, f);
    if (r) return 1;
    // 64 bytes: position .. facade id.
    r = SerializeF32s(e, posicion.pos, 3, f) | SerializeI32(e, &escenario, f) |
        SerializeU32(e, &anguloVentana, f) | SerializeU8(e, &fueraDeUso, f) | SerializeU8(e, &colarse, f) |
        SerializeU8(e, &tieneDummy, f) | SerializeU8(e, &soloCanijos, f) | SerializeU8(e, &enUso, f) |
        SerializeU8(e, &tieneMejorAngulo, f) | SerializeU8(e, &mejorAnguloForzado, f) |
        SerializeU8(e, &relleno[0], f) | SerializeU32(e, &mejorAngulo, f) |
        SerializeF32s(e, puntoFachada, 3, f) | SerializeF32s(e, puntoSueloFachada, 3, f) |
        SerializeI32(e, &nivelAltura, f) | SerializeI32(e, &idFachada, f);
    if (r) return 1;
    if (!e && (nivel != nivelAltura || nivelAltura < 0 || nivelAltura > 3 || idFachada < -1)) {
        plat::Traza("Ventana: registro dañado en la partida (nivel %d, fachada %d)", nivelAltura, idFachada);
        return 1;
    }
    r = SerializeRefBicho(e, &contraparte, f) | SerializeRefBicho(e, &propia, f);
    if (r) return 1;
    if (!e) {
        SincronizaInterfaz();
        // The facade list may still be the one being replaced: the window finds its facade on restore.
        fachada = nullptr;
    }
    return 0;
}
